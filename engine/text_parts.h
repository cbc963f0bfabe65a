#pragma once
// Files joined by "cat" make one text of several parts, each in the encoding
// its own byte order mark gives. A mark counts only as a whole character of
// the encoding being read, so the same bytes inside a text are text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

enum class TTextEncoding { Unmarked, Utf8, Utf16LE, Utf16BE };

bool IsUtf16(TTextEncoding encoding);

struct TTextPart {
    std::string_view Bytes; // without its mark
    TTextEncoding Encoding = TTextEncoding::Unmarked;
    // Where in Bytes UTF-16 text begins that holds no ASCII character (no
    // code unit with a NUL byte) up to the part's end, and does not begin as
    // an 8-bit file would: a file of another encoding joined without its
    // mark reads so where it is short or its first bytes hold a character
    // beyond ASCII, and rarely UTF-16 text in another script does. It is
    // read as UTF-16, and is to be told. npos where there is none.
    std::size_t DoubtfulFrom = std::string_view::npos;
};

// The bytes of ASCII text that begin an 8-bit file joined after UTF-16 text
// without a mark of its own. UTF-16 text of other scripts (CJK, kana) gives
// as many code units that each read as two ASCII characters in a row only
// with a chance too small to count; a shorter run it gives often (two kana
// that end a sentence read as "g0Y0"), so such a run is read as UTF-16 and
// told.
inline constexpr std::size_t kJoinedAsciiRun = 64;

// The text cut where each joined file begins.
// - 8-bit text (UTF-8, Windows-1252): the UTF-8 mark begins a file wherever
//   it stands; a UTF-16 mark only where the code unit after it holds a NUL
//   byte, as UTF-16 text of a deal file does ("Sm\xFF\xFEth" is a name).
// - UTF-16 text: a code unit U+FEFF begins a file of the same byte order,
//   U+FFFE one of the other. Bytes without a NUL byte after a code unit that
//   holds one, up to the end or to a UTF-16 mark as 8-bit text reads it,
//   are an 8-bit file where they begin with the UTF-8 mark or with
//   kJoinedAsciiRun bytes of ASCII text (tab, line ends, printable), or
//   where that mark falls between two code units; otherwise they are
//   DoubtfulFrom on. So each file of three in three encodings is read in its
//   own, and the bytes of a UTF-8 mark inside UTF-16 text are text.
// The first part is what stands before the first mark (none when the text
// begins with one).
std::vector<TTextPart> SplitAtByteOrderMarks(std::string_view bytes);
// A part as valid UTF-8: UTF-16 by its byte order, else DecodeUnmarkedText.
std::string DecodeTextPart(const TTextPart& part);

} // namespace rq
