#pragma once
// Conversions of text bytes to UTF-8.

#include <string>
#include <string_view>

namespace rq {

bool IsValidUtf8(std::string_view bytes);
// One code point (at most U+10FFFF) appended as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);
// Windows-1252 (the usual encoding of older PBN files) to UTF-8.
std::string Cp1252ToUtf8(std::string_view bytes);
// UTF-16 without its byte order mark; an odd trailing byte is dropped and a
// broken surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);
// The text as UTF-8, judged by its byte order mark, then by its validity:
// without a mark, each line that is not valid UTF-8 is read as Windows-1252.
std::string DecodeTextBytes(std::string_view bytes);

} // namespace rq
