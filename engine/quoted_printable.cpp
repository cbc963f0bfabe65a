#include "engine/quoted_printable.h"

#include "engine/ascii_text.h"
#include "engine/text_encoding.h"

#include <algorithm>
#include <optional>

namespace rq {
namespace {

constexpr std::size_t npos = std::string_view::npos;

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// The byte an escape "=HH" at `at` stands for. Text holds no control
// characters but tabs and line ends: "=15" in "1NT=15-17" is none.
std::optional<int> escapeAt(std::string_view bytes, std::size_t at) {
    if (at + 2 >= bytes.size() || bytes[at] != '=') return std::nullopt;
    const auto high = hexDigit(bytes[at + 1]);
    const auto low = hexDigit(bytes[at + 2]);
    if (!high || !low) return std::nullopt;
    const int byte = *high * 16 + *low;
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return std::nullopt;
    return byte;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Where the blanks from `at` end.
std::size_t afterBlanks(std::string_view bytes, std::size_t at) {
    while (at < bytes.size() && isBlank(bytes[at]))
        ++at;
    return at;
}

// An "=" at `at` that only blanks follow up to the line end or the text's end.
bool joinsLinesAt(std::string_view bytes, std::size_t at) {
    const std::size_t next = afterBlanks(bytes, at + 1);
    return next == bytes.size() || LineEndLength(bytes, next) > 0;
}

// A mail header line "Content-Transfer-Encoding: quoted-printable".
bool namesTheEncoding(std::string_view bytes) {
    constexpr std::string_view kHeader = "content-transfer-encoding:";
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == npos) end = bytes.size();
        const std::string line = AsciiLower(Trim(bytes.substr(start, end - start)));
        if (line.starts_with(kHeader) && Trim(line.substr(kHeader.size())) == "quoted-printable")
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

TQuotedPrintable QuotedPrintableForm(std::string_view bytes) {
    int high = 0;    // escapes of bytes beyond ASCII
    int letters = 0; // runs of escapes that are UTF-8 letters beyond ASCII ("=C3=A9")
    int equals = 0;  // escapes "=3D"
    int joins = 0;
    int others = 0; // an "=" that is neither an escape nor joins lines
    for (std::size_t at = bytes.find('='); at != npos; at = bytes.find('=', at)) {
        if (escapeAt(bytes, at)) {
            // A run of escapes: the bytes of one letter or more.
            std::string run;
            for (auto byte = escapeAt(bytes, at); byte; byte = escapeAt(bytes, at += 3))
                run += static_cast<char>(*byte);
            const bool beyondAscii = std::any_of(run.begin(), run.end(), [](char c) {
                return static_cast<unsigned char>(c) >= 0x80;
            });
            high += beyondAscii ? 1 : 0;
            letters += beyondAscii && IsValidUtf8(run) ? 1 : 0;
            equals += run.find('=') != std::string::npos ? 1 : 0;
            continue;
        }
        if (joinsLinesAt(bytes, at))
            ++joins;
        else
            ++others;
        ++at;
    }
    if (namesTheEncoding(bytes)) return TQuotedPrintable::Mixed;
    // One "=" at a line end may be a value's own, cut there by a wrap.
    if (others == 0 && (high > 0 || equals > 0 || joins > 1)) return TQuotedPrintable::Whole;
    if (others > 0 && letters > 0) return TQuotedPrintable::Mixed;
    return TQuotedPrintable::None;
}

std::string DecodeQuotedPrintable(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const char c = bytes[at];
        if (c == '=') {
            if (const auto byte = escapeAt(bytes, at)) {
                out += static_cast<char>(*byte);
                at += 3;
            } else if (joinsLinesAt(bytes, at)) {
                const std::size_t end = afterBlanks(bytes, at + 1);
                at = end + LineEndLength(bytes, end);
            } else {
                out += c;
                ++at;
            }
        } else if (isBlank(c)) {
            const std::size_t end = afterBlanks(bytes, at);
            if (end < bytes.size() && LineEndLength(bytes, end) == 0)
                out += bytes.substr(at, end - at);
            at = end;
        } else {
            out += c;
            ++at;
        }
    }
    return out;
}

} // namespace rq
