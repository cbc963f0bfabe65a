#pragma once
// Conversions of text bytes to UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace rq {

bool IsValidUtf8(std::string_view bytes);
// The length of the line end at `at` as SplitTextLines reads it (CR CR LF,
// which is a CR LF text converted once more, CR LF, LF or CR); 0 where none
// stands.
std::size_t LineEndLength(std::string_view bytes, std::size_t at);
// One code point (at most U+10FFFF) appended as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);
// Text without a byte order mark as valid UTF-8: every valid UTF-8 sequence
// is kept and every other byte is read as Windows-1252 (the usual encoding of
// older PBN files), so one stray byte changes nothing around it. Overlong
// forms, surrogates, code points above U+10FFFF and cut-off sequences are
// stray bytes; the five bytes Windows-1252 leaves unassigned (81, 8D, 8F, 90,
// 9D) become the C1 controls of the same number. A sequence that one line end
// cuts in two (a wrap that counts bytes cut "\xC3" LF "\xA9") is read as its
// character after the line end, unless the text holds stray bytes and no other
// UTF-8 sequence beyond ASCII (a Windows-1252 text).
std::string DecodeUnmarkedText(std::string_view bytes);
// UTF-16 without its byte order mark; an odd trailing byte is dropped and a
// broken surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);
// The text as valid UTF-8, judged by its byte order mark: UTF-16 by its
// mark, anything else (a UTF-8 mark or none) by DecodeUnmarkedText. Every
// text read from outside the program goes through here.
std::string DecodeTextBytes(std::string_view bytes);

} // namespace rq
