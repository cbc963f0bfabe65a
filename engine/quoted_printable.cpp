#include "engine/quoted_printable.h"

#include "engine/ascii_text.h"
#include "engine/text_encoding.h"
#include "engine/utilities.h"

#include <algorithm>
#include <optional>

namespace rq {
namespace {

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

// How an escape writes its hex letters ("=3D" in capitals, "=3d" in small
// letters, "=20" without any).
enum class THexCase { Digits, Capitals, Small, Mixed };

THexCase hexCase(char high, char low) {
    const auto isSmall = [](char c) { return c >= 'a' && c <= 'f'; };
    const auto isCapital = [](char c) { return c >= 'A' && c <= 'F'; };
    const bool small = isSmall(high) || isSmall(low);
    const bool capital = isCapital(high) || isCapital(low);
    return small && capital ? THexCase::Mixed
           : small          ? THexCase::Small
           : capital        ? THexCase::Capitals
                            : THexCase::Digits;
}

struct TEscape {
    char Byte = 0;
    THexCase Case = THexCase::Digits;
};

// The escape "=HH" at `at`. Text holds no control characters but tabs and
// line ends: "=15" in "1NT=15-17" is none.
std::optional<TEscape> escapeAt(std::string_view bytes, std::size_t at) {
    if (at + 2 >= bytes.size() || bytes[at] != '=') return std::nullopt;
    const auto high = hexDigit(bytes[at + 1]);
    const auto low = hexDigit(bytes[at + 2]);
    if (!high || !low) return std::nullopt;
    const int byte = *high * 16 + *low;
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return std::nullopt;
    return TEscape{static_cast<char>(byte), hexCase(bytes[at + 1], bytes[at + 2])};
}

// A letter of a word: an ASCII letter, or a byte of a character beyond ASCII.
bool isWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Where the blanks from `at` end.
std::size_t afterBlanks(std::string_view bytes, std::size_t at) {
    while (at < bytes.size() && IsSpaceOrTab(bytes[at]))
        ++at;
    return at;
}

// An "=" at `at` that only blanks follow up to the line end or the text's end.
bool joinsLinesAt(std::string_view bytes, std::size_t at) {
    const std::size_t next = afterBlanks(bytes, at + 1);
    return next == bytes.size() || LineEndLength(bytes, next) > 0;
}

// The text before `at` ends in a call: a level and a strain ("4S", "3NT",
// "1nt") after no letter or digit.
bool followsCall(std::string_view bytes, std::size_t at) {
    std::size_t level = at;
    if (level >= 2 && AsciiUpper(bytes.substr(level - 2, 2)) == "NT")
        level -= 2;
    else if (level >= 1 && CharInSet(bytes[level - 1], "CDHSNcdhsn"))
        level -= 1;
    else
        return false;
    if (level == 0 || bytes[level - 1] < '1' || bytes[level - 1] > '7') return false;
    const std::size_t before = level - 1;
    if (before == 0) return true;
    const char c = bytes[before - 1];
    return !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

// A mail header line "Content-Transfer-Encoding: quoted-printable".
bool namesTheEncoding(std::string_view bytes) {
    constexpr std::string_view kHeader = "content-transfer-encoding:";
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string line = AsciiLower(Trim(bytes.substr(start, end - start)));
        if (line.starts_with(kHeader) && Trim(line.substr(kHeader.size())) == "quoted-printable")
            return true;
        start = end + 1;
    }
    return false;
}

// Counts the lines of a text up to a place, moving on from the last place.
class TLineCounter {
public:
    explicit TLineCounter(std::string_view bytes) : bytes_(bytes) {}
    int LineOf(std::size_t at) {
        while (at_ < at) {
            const std::size_t end = LineEndLength(bytes_, at_);
            if (end > 0 && at_ + end <= at) {
                ++line_;
                at_ += end;
            } else {
                ++at_;
            }
        }
        return line_;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    int line_ = 0;
};

} // namespace

TQuotedPrintableMarks ReadQuotedPrintableMarks(std::string_view bytes) {
    TQuotedPrintableMarks marks;
    marks.Header = namesTheEncoding(bytes);
    struct TEscapeAt {
        std::size_t At;
        TEscape Escape;
    };
    std::vector<TEscapeAt> escapes;
    bool smallLetters = false; // letters are escaped in small letters
    bool capitals = false;     // an escape is written in capitals
    TLineCounter lines(bytes);
    for (std::size_t at = bytes.find('='); at != std::string_view::npos; at = bytes.find('=', at)) {
        if (escapeAt(bytes, at)) {
            // A run of escapes: the bytes of one letter or more.
            std::string run;
            bool runCapitals = false, runSmall = false;
            for (auto escape = escapeAt(bytes, at); escape; escape = escapeAt(bytes, at += 3)) {
                escapes.push_back({at, *escape});
                run += escape->Byte;
                runCapitals = runCapitals || escape->Case == THexCase::Capitals;
                runSmall = runSmall || escape->Case == THexCase::Small;
                if (escape->Case == THexCase::Mixed) runCapitals = runSmall = true;
            }
            capitals = capitals || runCapitals;
            const bool beyondAscii = std::any_of(run.begin(), run.end(), [](char c) {
                return static_cast<unsigned char>(c) >= 0x80;
            });
            if (beyondAscii && IsValidUtf8(run) && !(runCapitals && runSmall)) {
                ++marks.Letters;
                smallLetters = smallLetters || runSmall;
            }
            continue;
        }
        if (joinsLinesAt(bytes, at)) {
            ++marks.SoftBreaks;
            const std::size_t end = afterBlanks(bytes, at + 1);
            const std::size_t next = end + LineEndLength(bytes, end);
            if (at > 0 && isWordByte(bytes[at - 1]) && !followsCall(bytes, at) &&
                next < bytes.size() && isWordByte(bytes[next]))
                marks.WordCuts.push_back(lines.LineOf(at));
        } else {
            ++marks.Others;
        }
        ++at;
    }
    // Small letters are a mail program's way where it writes every escape
    // so, or its letters; beside escapes in capitals they are text ("2N=bal").
    const bool smallEscapes = smallLetters || !capitals;
    for (const TEscapeAt& escape : escapes) {
        const THexCase hex = escape.Escape.Case;
        if (hex == THexCase::Mixed || (hex == THexCase::Small && !smallEscapes))
            ++marks.Others;
        else if (escape.Escape.Byte == '=' && !followsCall(bytes, escape.At))
            ++marks.Equals;
    }
    return marks;
}

TQuotedPrintable QuotedPrintableForm(const TQuotedPrintableMarks& marks, int cutsReadJoined) {
    if (marks.Header) return TQuotedPrintable::Mixed;
    if (marks.Letters > 0)
        return marks.Others == 0 ? TQuotedPrintable::Whole : TQuotedPrintable::Mixed;
    if (marks.Others == 0 && (marks.Equals > 0 || cutsReadJoined > 0))
        return TQuotedPrintable::Whole;
    return TQuotedPrintable::None;
}

std::string DecodeQuotedPrintable(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const char c = bytes[at];
        if (c == '=') {
            if (const auto escape = escapeAt(bytes, at)) {
                out += escape->Byte;
                at += 3;
            } else if (joinsLinesAt(bytes, at)) {
                const std::size_t end = afterBlanks(bytes, at + 1);
                at = end + LineEndLength(bytes, end);
            } else {
                out += c;
                ++at;
            }
        } else if (IsSpaceOrTab(c)) {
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
