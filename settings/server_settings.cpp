/*
 * Reads a downloaded server settings file into TServerSettings. ReadServerSettings checks the size
 * and the root tag line and decodes the bytes. It then has XmlReader build a tree of XmlElement
 * values and takes its fields from the root's direct children. XmlReader is a recursive-descent
 * parser over one string_view with a single cursor, pos_, that each step moves forward. Any false
 * return drops the whole document, so a partly read tree is never used; attributes are checked for
 * form and skipped.
 */
#include "settings/server_settings.h"

#include "engine/text_encoding.h"
#include "settings/program_options.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace rq {
namespace {

struct XmlElement {
    std::string Name;
    std::string Text; // the text of the element and its descendants
    std::vector<XmlElement> Children;
};

// The root counts as depth 1, so elements nest at most 16 levels. Deeper input is refused, which
// also bounds the recursion of element().
constexpr int kMaxDepth = 16;

bool isXmlBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

// Reads one document; every method returns false on the first fault.
class XmlReader {
public:
    explicit XmlReader(std::string_view text) : text_(text) {}

    std::optional<XmlElement> Document() {
        // A leading UTF-8 byte order mark is skipped.
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
        if (!skipMisc()) return std::nullopt;
        XmlElement root;
        // After the root, only blanks, comments and processing instructions may follow. Any other
        // trailing text leaves pos_ short of the end and rejects the document.
        if (!element(root, 1) || !skipMisc() || pos_ != text_.size()) return std::nullopt;
        return root;
    }

private:
    bool at(std::string_view s) const { return text_.substr(pos_).starts_with(s); }
    void skipBlanks() {
        while (pos_ < text_.size() && isXmlBlank(text_[pos_]))
            ++pos_;
    }
    // Moves past the next `end`; false when there is none.
    bool skipPast(std::string_view end) {
        const std::size_t found = text_.find(end, pos_);
        if (found == std::string_view::npos) return false;
        pos_ = found + end.size();
        return true;
    }
    // Blanks, comments and processing instructions around the root.
    bool skipMisc() {
        for (;;) {
            skipBlanks();
            if (at("<!--")) {
                if (!skipPast("-->")) return false;
            } else if (at("<?")) {
                if (!skipPast("?>")) return false;
            } else if (at("<!")) {
                return false; // a document type: never needed, never read
            } else {
                return true;
            }
        }
    }
    // Takes the longest run of name characters, possibly none; each caller treats an empty name as
    // a fault.
    std::string name() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && isNameChar(text_[pos_]))
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }
    bool attributes(bool& empty) {
        for (;;) {
            const std::size_t before = pos_;
            skipBlanks();
            if (at("/>")) {
                pos_ += 2;
                empty = true;
                return true;
            }
            if (at(">")) {
                ++pos_;
                empty = false;
                return true;
            }
            // An attribute needs a blank before it. In <a b="1"c="2"> nothing is skipped before c,
            // so pos_ equals before and the tag is refused.
            if (pos_ == before || name().empty()) return false;
            skipBlanks();
            if (!at("=")) return false;
            ++pos_;
            skipBlanks();
            if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\'')) return false;
            const char quote = text_[pos_++];
            // The value is skipped up to the next matching quote and not kept, so references
            // inside it are not checked.
            const std::size_t end = text_.find(quote, pos_);
            if (end == std::string_view::npos) return false;
            pos_ = end + 1;
        }
    }
    bool reference(std::string& out) {
        const std::size_t end = text_.find(';', pos_);
        // pos_ is on the "&", and the ";" must come within ten characters. The name between them
        // is therefore at most nine long, as in "#x10FFFF".
        if (end == std::string_view::npos || end - pos_ > 10) return false;
        const std::string_view ref = text_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        if (ref == "amp")
            out += '&';
        else if (ref == "lt")
            out += '<';
        else if (ref == "gt")
            out += '>';
        else if (ref == "quot")
            out += '"';
        else if (ref == "apos")
            out += '\'';
        else if (ref.starts_with('#') && ref.size() > 1) {
            // Only a lower-case "x" marks hex. "#x41" is read as hex 41, while "#X41" fails
            // because from_chars gets "X41".
            const bool hex = ref[1] == 'x';
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            std::uint32_t code = 0;
            const auto [ptr, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // Only Unicode scalar values are taken: zero, anything above 0x10FFFF and the
            // surrogate range are refused. Empty or partly numeric digit strings are refused too.
            if (digits.empty() || error != std::errc() || ptr != digits.data() + digits.size() ||
                code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                return false;
            AppendUtf8(out, static_cast<char32_t>(code));
        } else {
            return false;
        }
        return true;
    }
    bool element(XmlElement& e, int depth) {
        if (depth > kMaxDepth || !at("<")) return false;
        ++pos_;
        e.Name = name();
        bool empty = false;
        if (e.Name.empty() || !attributes(empty)) return false;
        if (empty) return true;
        for (;;) {
            if (pos_ >= text_.size()) return false;
            if (at("</")) {
                pos_ += 2;
                // The closing name must match exactly; blanks may stand before its ">".
                if (name() != e.Name) return false;
                skipBlanks();
                if (!at(">")) return false;
                ++pos_;
                return true;
            }
            if (at("<!--")) {
                if (!skipPast("-->")) return false;
            } else if (at("<![CDATA[")) {
                const std::size_t start = pos_ + 9;
                if (!skipPast("]]>")) return false;
                // pos_ now stands past "]]>", so the content runs from start to pos_ - 3. It is
                // taken verbatim, without reference handling.
                e.Text += text_.substr(start, pos_ - 3 - start);
            } else if (at("<?")) {
                if (!skipPast("?>")) return false;
            } else if (at("<")) {
                XmlElement child;
                if (!element(child, depth + 1)) return false;
                // For example, <a>x<b>y</b>z</a> gives a Text of "xyz".
                e.Text += child.Text;
                e.Children.push_back(std::move(child));
            } else if (at("&")) {
                if (!reference(e.Text)) return false;
            } else {
                e.Text += text_[pos_++];
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string trimmed(std::string_view text) {
    while (!text.empty() && isXmlBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isXmlBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::optional<std::string> hostName(const XmlElement& e) {
    std::string host = trimmed(e.Text);
    if (!IsPlainHostName(host)) return std::nullopt;
    return host;
}

} // namespace

bool IsServerSettingsText(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // One trailing carriage return is dropped, so files with CRLF line ends still match. For
        // example, "<?xml version="1.0"?>\r\n<RodiziQuillon>\r\n" matches on its second line.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line == ServerSettingsRootLine) return true;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return false;
}

std::optional<TServerSettings> ReadServerSettings(std::string_view bytes) {
    if (bytes.size() > ServerSettingsMaxBytes) return std::nullopt;
    const std::string text = DecodeTextBytes(bytes);
    if (!IsServerSettingsText(text)) return std::nullopt;
    const std::optional<XmlElement> root = XmlReader(text).Document();
    if (!root || root->Name != "RodiziQuillon") return std::nullopt;

    TServerSettings settings;
    bool haveVersion = false;
    bool haveName = false;
    bool haveServer1 = false;
    const auto& children = root->Children;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const XmlElement& child = children[i];
        // Only the first Version, VersionName and Server1 child counts; repeats are ignored.
        if (child.Name == "Version" && !haveVersion) {
            const std::string digits = trimmed(child.Text);
            const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(),
                                                      settings.LatestVersionNumber);
            // from_chars rejects a leading "+" and overflow; "-3" parses and is then refused by
            // the sign test.
            if (digits.empty() || error != std::errc() || ptr != digits.data() + digits.size() ||
                settings.LatestVersionNumber < 0)
                return std::nullopt;
            haveVersion = true;
        } else if (child.Name == "VersionName" && !haveName) {
            settings.VersionName = trimmed(child.Text);
            haveName = true;
        } else if (child.Name == "Server1" && !haveServer1) {
            haveServer1 = true;
            settings.Server1 = hostName(child);
            // Server2 comes from the sibling right after the first Server1, whatever its name.
            // When Server1 is the last child, Server2 stays none.
            if (i + 1 < children.size()) settings.Server2 = hostName(children[i + 1]);
        }
    }
    // Version is the one required child; a missing VersionName stays empty and missing servers
    // stay none.
    if (!haveVersion) return std::nullopt;
    return settings;
}

} // namespace rq
