#include "engine/text_parts.h"

#include "engine/text_encoding.h"

#include <algorithm>
#include <optional>

namespace rq {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool isUtf16(TTextEncoding encoding) {
    return encoding == TTextEncoding::Utf16LE || encoding == TTextEncoding::Utf16BE;
}

// A file's first bytes are its mark whatever follows them.
std::optional<TTextEncoding> leadingMark(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) return TTextEncoding::Utf8;
    if (bytes.starts_with("\xFF\xFE")) return TTextEncoding::Utf16LE;
    if (bytes.starts_with("\xFE\xFF")) return TTextEncoding::Utf16BE;
    return std::nullopt;
}

// The UTF-16 mark at `at` of 8-bit text: one where the code unit after it
// holds a NUL byte (its high byte).
std::optional<TTextEncoding> utf16MarkAt(std::string_view bytes, std::size_t at) {
    if (at + 4 > bytes.size()) return std::nullopt;
    const std::string_view mark = bytes.substr(at, 2);
    if (mark == "\xFF\xFE" && bytes[at + 3] == '\0') return TTextEncoding::Utf16LE;
    if (mark == "\xFE\xFF" && bytes[at + 2] == '\0') return TTextEncoding::Utf16BE;
    return std::nullopt;
}

bool isAsciiText(char c) {
    return c == '\t' || c == '\n' || c == '\r' || (c >= ' ' && c <= '~');
}

// The end of the UTF-16 text from `start` that holds no code unit with a
// NUL byte: where it begins (npos where it is too short to tell anything),
// and whether it is an 8-bit file.
struct TUtf16End {
    std::size_t At = std::string_view::npos;
    bool EightBit = false;
};

TUtf16End utf16End(std::string_view bytes, std::size_t start) {
    std::size_t after = start; // after the last code unit that holds a NUL byte
    for (std::size_t at = start; at + 1 < bytes.size(); at += 2)
        if (bytes[at] == '\0' || bytes[at + 1] == '\0') after = at + 2;
    const std::string_view rest = bytes.substr(after);
    if (rest.starts_with(kUtf8Mark)) return {after, true};
    if (rest.size() < kJoinedAsciiRun) return {};
    return {after, std::all_of(rest.begin(), rest.begin() + kJoinedAsciiRun, isAsciiText)};
}

// The encoding of the file that begins at `at` of text in `encoding`, and
// the length of its mark; nothing where none begins.
struct TMark {
    TTextEncoding Encoding;
    std::size_t Length;
};

std::optional<TMark> markAt(std::string_view bytes, std::size_t at, TTextEncoding encoding) {
    if (!isUtf16(encoding)) {
        if (bytes.substr(at).starts_with(kUtf8Mark)) return TMark{TTextEncoding::Utf8, 3};
        if (const auto utf16 = utf16MarkAt(bytes, at)) return TMark{*utf16, 2};
        return std::nullopt;
    }
    if (at + 2 > bytes.size()) return std::nullopt;
    const std::string_view unit = bytes.substr(at, 2);
    const bool little = encoding == TTextEncoding::Utf16LE;
    // U+FEFF in the byte order being read, or U+FFFE: the other one's mark.
    if (unit == (little ? "\xFF\xFE" : "\xFE\xFF")) return TMark{encoding, 2};
    if (unit == (little ? "\xFE\xFF" : "\xFF\xFE"))
        return TMark{little ? TTextEncoding::Utf16BE : TTextEncoding::Utf16LE, 2};
    return std::nullopt;
}

// The part from `start` to `end` in `encoding`, its doubtful end marked.
TTextPart partOf(std::string_view bytes, std::size_t start, std::size_t end, TTextEncoding encoding,
                 const TUtf16End& utf16) {
    TTextPart part{bytes.substr(start, end - start), encoding};
    if (isUtf16(encoding) && !utf16.EightBit && utf16.At != std::string_view::npos &&
        start <= utf16.At && utf16.At <= end)
        part.DoubtfulFrom = utf16.At - start;
    return part;
}

} // namespace

std::vector<TTextPart> SplitAtByteOrderMarks(std::string_view bytes) {
    std::vector<TTextPart> parts;
    TTextEncoding encoding = TTextEncoding::Unmarked;
    std::size_t start = 0;
    if (const auto first = leadingMark(bytes)) {
        encoding = *first;
        start = *first == TTextEncoding::Utf8 ? kUtf8Mark.size() : 2;
    }
    // UTF-16 parts keep the code units in step, whatever their byte order:
    // the end of them is found once.
    TUtf16End end = isUtf16(encoding) ? utf16End(bytes, start) : TUtf16End{};
    for (std::size_t at = start; at < bytes.size();) {
        std::optional<TMark> mark;
        if (isUtf16(encoding) && at == end.At && end.EightBit)
            mark = bytes.substr(at).starts_with(kUtf8Mark)
                       ? TMark{TTextEncoding::Utf8, kUtf8Mark.size()}
                       : TMark{TTextEncoding::Unmarked, 0};
        else
            mark = markAt(bytes, at, encoding);
        if (!mark) {
            at += isUtf16(encoding) ? 2 : 1;
            continue;
        }
        parts.push_back(partOf(bytes, start, at, encoding, end));
        const bool wasUtf16 = isUtf16(encoding);
        encoding = mark->Encoding;
        start = at += mark->Length;
        if (isUtf16(encoding) && !wasUtf16) end = utf16End(bytes, start);
    }
    parts.push_back(partOf(bytes, start, bytes.size(), encoding, end));
    return parts;
}

std::string DecodeTextPart(const TTextPart& part) {
    switch (part.Encoding) {
    case TTextEncoding::Utf16LE:
        return Utf16ToUtf8(part.Bytes, false);
    case TTextEncoding::Utf16BE:
        return Utf16ToUtf8(part.Bytes, true);
    case TTextEncoding::Unmarked:
    case TTextEncoding::Utf8:
        break;
    }
    return DecodeUnmarkedText(part.Bytes);
}

} // namespace rq
