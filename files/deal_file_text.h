#pragma once
// The text of a deal file (PBN, LIN) as the readers take it: its lines, read
// in the file's character encoding and nothing else (UTF-8, UTF-16 by its
// byte order mark, stray bytes as Windows-1252).
//
// Files joined by "cat" are read each in the encoding its own mark gives
// (SplitAtByteOrderMarks); the marks are no text, and where each joined file
// begins is handed to the readers as a place in the lines, never as a
// character. A file that a mail program wrote is read as written, told where
// it holds escapes, and refused where it is plainly mail text (mail_text.h).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

// A place in a file's lines: the line (0-based) and the byte of it.
struct TTextPlace {
    std::size_t Line = 0;
    std::size_t Column = 0;
};

struct TDealFileLines {
    // Valid UTF-8, split as SplitTextLines splits a text.
    std::vector<std::string> Lines;
    // Where each joined file after the first begins, in order.
    std::vector<TTextPlace> JoinedFiles;
    // The line (1-based) from which the file's end, read as UTF-16, holds no
    // ASCII character (TTextPart::DoubtfulFrom): perhaps a file joined
    // without its mark, which is to be told.
    std::optional<std::size_t> DoubtfulUtf16From;
};

// The columns of line `line` where a joined file begins.
std::vector<std::size_t> JoinsOnLine(const std::vector<TTextPlace>& joinedFiles, std::size_t line);

// The lines of a deal file's bytes.
TDealFileLines DealFileLines(std::string_view bytes);

// A line of a PBN file cut where a joined file begins (at `joins`, its
// columns); a place inside a tag or a comment (`inComment`: a "{" comment
// open where the line begins) begins none: the mark there was no text.
std::vector<std::string_view>
JoinedFilePieces(std::string_view line, const std::vector<std::size_t>& joins, bool inComment);

// Loads a deal file. False, with `error` set, when it cannot be read or is a
// mail program's text as a whole; `notice` tells what the user is to know
// of how it was read (escapes of mail text read as written, an end read as
// UTF-16 that may be another file), or is empty.
bool LoadDealFileLines(TDealFileLines& file, std::string& notice,
                       const std::filesystem::path& fileName, std::string& error);

} // namespace rq
