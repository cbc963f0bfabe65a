#include "engine/text_parts.h"

#include "engine/text_encoding.h"

#include <algorithm>
#include <optional>

namespace rq {

bool IsUtf16(TTextEncoding encoding) {
    return encoding == TTextEncoding::Utf16LE || encoding == TTextEncoding::Utf16BE;
}

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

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

// Where the UTF-16 text from `start` ends: at its first stretch of bytes
// without a NUL byte, after a code unit that holds one (or at `start`), that
// runs to the end of the bytes or to a UTF-16 mark of 8-bit text (whose NUL
// byte ends the stretch) and is no UTF-16 text. It is an 8-bit file where it
// begins with the UTF-8 mark or kJoinedAsciiRun bytes of ASCII, or where the
// mark after it falls between two code units, which UTF-16 text never does;
// otherwise it is read as UTF-16 and doubtful (a short file, or text of
// another script). A stretch that a NUL byte of a code unit ends is text.
// At is npos where no such stretch follows.
struct TUtf16End {
    std::size_t At = std::string_view::npos;
    bool EightBit = false;
};

TUtf16End utf16End(std::string_view bytes, std::size_t start) {
    for (std::size_t at = start; at < bytes.size();) {
        if (at + 1 < bytes.size() && (bytes[at] == '\0' || bytes[at + 1] == '\0')) {
            at += 2;
            continue;
        }
        const std::size_t nul = bytes.find('\0', at);
        if (nul == at) break; // a last byte of its own, NUL
        std::size_t end = bytes.size();
        if (nul != std::string_view::npos) {
            if (nul >= at + 3 && utf16MarkAt(bytes, nul - 3))
                end = nul - 3;
            else if (nul >= at + 2 && utf16MarkAt(bytes, nul - 2))
                end = nul - 2;
            else
                end = at; // no mark: the NUL byte is one of this text's
        }
        if (end == at) {
            // Text, or a UTF-16 mark in step with it: the text goes on.
            at += (nul - at) & ~std::size_t{1};
            continue;
        }
        const std::string_view stretch = bytes.substr(at, end - at);
        const bool eightBit =
            stretch.starts_with(kUtf8Mark) || (end < bytes.size() && stretch.size() % 2 == 1) ||
            (stretch.size() >= kJoinedAsciiRun &&
             std::all_of(stretch.begin(), stretch.begin() + kJoinedAsciiRun, isAsciiText));
        return {at, eightBit};
    }
    return {};
}

// The encoding of the file that begins at `at` of text in `encoding`, and
// the length of its mark; nothing where none begins.
struct TMark {
    TTextEncoding Encoding;
    std::size_t Length;
};

std::optional<TMark> markAt(std::string_view bytes, std::size_t at, TTextEncoding encoding) {
    if (!IsUtf16(encoding)) {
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
    if (IsUtf16(encoding) && !utf16.EightBit && utf16.At != std::string_view::npos &&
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
    // their end is found once, and again only past a doubtful end.
    TUtf16End end = IsUtf16(encoding) ? utf16End(bytes, start) : TUtf16End{};
    for (std::size_t at = start; at < bytes.size();) {
        std::optional<TMark> mark;
        if (IsUtf16(encoding) && at == end.At && end.EightBit)
            mark = bytes.substr(at).starts_with(kUtf8Mark)
                       ? TMark{TTextEncoding::Utf8, kUtf8Mark.size()}
                       : TMark{TTextEncoding::Unmarked, 0};
        else
            mark = markAt(bytes, at, encoding);
        if (!mark) {
            at += IsUtf16(encoding) ? 2 : 1;
            continue;
        }
        parts.push_back(partOf(bytes, start, at, encoding, end));
        const bool wasUtf16 = IsUtf16(encoding);
        encoding = mark->Encoding;
        start = at += mark->Length;
        // UTF-16 text read on past a doubtful end has its end further on.
        if (IsUtf16(encoding) &&
            (!wasUtf16 || (end.At != std::string_view::npos && start > end.At)))
            end = utf16End(bytes, start);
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
