#include "engine/text_encoding.h"

#include <array>
#include <cstdint>

namespace rq {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// 0x80..0x9F of Windows-1252; the five unassigned bytes keep their C1 code.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The length of the valid UTF-8 sequence that starts at `at`; 0 when the byte
// there starts none (an overlong form, a surrogate, a code point above
// U+10FFFF, a cut-off sequence or a lone continuation byte).
std::size_t utf8SequenceAt(std::string_view bytes, std::size_t at) {
    const auto b = static_cast<unsigned char>(bytes[at]);
    std::size_t extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (b < 0x80)
        return 1;
    else if ((b & 0xE0) == 0xC0)
        extra = 1, cp = b & 0x1F, minimum = 0x80;
    else if ((b & 0xF0) == 0xE0)
        extra = 2, cp = b & 0x0F, minimum = 0x800;
    else if ((b & 0xF8) == 0xF0)
        extra = 3, cp = b & 0x07, minimum = 0x10000;
    else
        return 0;
    if (at + extra >= bytes.size()) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(bytes[at + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return extra + 1;
}

// A valid UTF-8 sequence that one line end cuts in two, as a wrap that counts
// bytes leaves it: the lengths of its part before the line end (0 when no
// such sequence begins at `at`), of the line end and of its part after it.
struct TCutSequence {
    std::size_t Head = 0, LineEnd = 0, Tail = 0;
};

TCutSequence cutSequenceAt(std::string_view bytes, std::size_t at) {
    const auto b = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = (b & 0xE0) == 0xC0   ? 2
                               : (b & 0xF0) == 0xE0 ? 3
                               : (b & 0xF8) == 0xF0 ? 4
                                                    : 0;
    if (length == 0) return {};
    std::size_t head = 1;
    while (head < length && at + head < bytes.size() &&
           (static_cast<unsigned char>(bytes[at + head]) & 0xC0) == 0x80)
        ++head;
    const std::size_t lineEnd = head < length ? LineEndLength(bytes, at + head) : 0;
    if (lineEnd == 0) return {};
    const std::size_t tail = length - head;
    const std::size_t tailAt = at + head + lineEnd;
    if (tailAt + tail > bytes.size()) return {};
    std::string whole(bytes.substr(at, head));
    whole += bytes.substr(tailAt, tail);
    if (utf8SequenceAt(whole, 0) != length) return {};
    return {head, lineEnd, tail};
}

// Sequences cut by line ends are read whole, unless the text is one of
// Windows-1252: stray bytes, and no sequence of UTF-8 other than the cut ones.
bool readsCutSequencesWhole(std::string_view bytes) {
    bool cut = false;
    bool utf8 = false;
    bool stray = false;
    for (std::size_t i = 0; i < bytes.size();) {
        if (const std::size_t length = utf8SequenceAt(bytes, i); length > 0) {
            utf8 = utf8 || length > 1;
            i += length;
        } else if (const TCutSequence sequence = cutSequenceAt(bytes, i); sequence.Head > 0) {
            cut = true;
            i += sequence.Head + sequence.LineEnd + sequence.Tail;
        } else {
            stray = true;
            ++i;
        }
    }
    return cut && (utf8 || !stray);
}

void appendCp1252(std::string& out, unsigned char b) {
    AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char32_t{b});
}

} // namespace

std::size_t LineEndLength(std::string_view bytes, std::size_t at) {
    if (bytes.substr(at, 3) == "\r\r\n") return 3;
    if (bytes.substr(at, 2) == "\r\n") return 2;
    return at < bytes.size() && (bytes[at] == '\n' || bytes[at] == '\r') ? 1 : 0;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8SequenceAt(bytes, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string DecodeUnmarkedText(std::string_view bytes) {
    const bool wholeCuts = readsCutSequencesWhole(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    std::size_t kept = 0; // start of the valid run not yet copied
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8SequenceAt(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        out += bytes.substr(kept, i - kept);
        if (const TCutSequence cut = wholeCuts ? cutSequenceAt(bytes, i) : TCutSequence{};
            cut.Head > 0) {
            // The line end stays where it was; the character follows it whole,
            // so a value that goes on over the line end is whole again.
            out += bytes.substr(i + cut.Head, cut.LineEnd);
            out += bytes.substr(i, cut.Head);
            out += bytes.substr(i + cut.Head + cut.LineEnd, cut.Tail);
            kept = i += cut.Head + cut.LineEnd + cut.Tail;
            continue;
        }
        appendCp1252(out, static_cast<unsigned char>(bytes[i]));
        kept = ++i;
    }
    out += bytes.substr(kept);
    return out;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    auto unitAt = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8) | b : (b << 8) | a;
    };
    const std::size_t units = bytes.size() / 2;
    for (std::size_t u = 0; u < units; ++u) {
        char32_t cp = unitAt(2 * u);
        if (cp >= 0xD800 && cp <= 0xDBFF && u + 1 < units) {
            const char32_t low = unitAt(2 * (u + 1));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                ++u;
            } else {
                cp = kReplacement;
            }
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::string DecodeTextBytes(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return DecodeUnmarkedText(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return Utf16ToUtf8(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return Utf16ToUtf8(bytes.substr(2), true);
    return DecodeUnmarkedText(bytes);
}

} // namespace rq
