#pragma once
// The text of a deal file (PBN, LIN) as both readers of it take it.
//
// A file saved from a mail's source is quoted-printable: written so as a
// whole, it is decoded; a mail's source of which only part could be read (its
// headers, or escapes beside other "=") is refused. Byte order marks are no
// text wherever they stand: files joined by "cat", each beginning with its
// mark, read as each alone, whether a line end stood between them or not.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

// The file's text as valid UTF-8 (DecodeTextBytes); nothing when it is a
// mail's source that cannot be read whole.
std::optional<std::string> DealFileText(std::string_view bytes);

// The lines of a deal file, split as SplitTextLines splits them. False, with
// `error` set, when the file cannot be read or is a mail's source that
// cannot be read whole.
bool LoadDealFileLines(std::vector<std::string>& lines, const std::filesystem::path& fileName,
                       std::string& error);

} // namespace rq
