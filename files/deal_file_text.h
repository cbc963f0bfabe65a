#pragma once
// The text of a deal file (PBN, LIN) as the readers take it: its lines, read
// in the file's character encoding and nothing else (UTF-8, UTF-16 by its
// byte order mark, stray bytes as Windows-1252).
//
// Files joined by "cat" are read each in the encoding its own mark gives
// (SplitAtByteOrderMarks); the marks are no text, and where each joined file
// begins is handed to the readers as a place in the lines, never as a
// character. A file that a mail program wrote is read as written, told where
// it holds escapes or a wrap cuts a tag or a value, and refused only where it
// begins with a mail's headers (mail_text.h).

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
    // Where a joined file begins: it is in another encoding than the text
    // before (8-bit and UTF-16, or the two byte orders of UTF-16), so a file
    // begins there for certain, whatever the text before left open.
    bool NewEncoding = false;
};

struct TDealFileLines {
    // The file's name without its folder, for messages (empty where the
    // lines were not loaded from a file).
    std::string Name;
    // Valid UTF-8, split as SplitTextLines splits a text.
    std::vector<std::string> Lines;
    // Where each joined file after the first begins, in order.
    std::vector<TTextPlace> JoinedFiles;
    // The first line (1-based) from which text read as UTF-16 holds no ASCII
    // character up to its end or the next joined file (TTextPart::
    // DoubtfulFrom): perhaps a file joined without its mark, which is to be
    // told.
    std::optional<std::size_t> DoubtfulUtf16From;
};

// The places of line `line` where a joined file begins.
std::vector<TTextPlace> JoinsOnLine(const std::vector<TTextPlace>& joinedFiles, std::size_t line);
// Whether a joined file in another encoding begins at the start of line `line`.
bool NewEncodingAt(const std::vector<TTextPlace>& joinedFiles, std::size_t line);

// The lines of a deal file's bytes.
TDealFileLines DealFileLines(std::string_view bytes);

// A piece of a PBN line: its text, and whether the joined file it begins
// (every piece but the first begins one) is in another encoding.
struct TLinePiece {
    std::string_view Text;
    bool NewEncoding = false;
    // Only blanks stand before it on its line: the joined file begins a line.
    bool BeginsLine = false;
};

// A line of a PBN file cut where a joined file begins (`joins`, its places
// on the line). A file in another encoding begins wherever it stands, also
// inside a tag or a comment, which it cuts. A mark of the same encoding
// begins one outside tags and comments, and inside a remark (";", a "%"
// line), which is one line and ends there; inside a tag or a comment
// (`inComment`: a "{" comment open where the line begins) it was no text.
std::vector<TLinePiece> JoinedFilePieces(std::string_view line,
                                         const std::vector<TTextPlace>& joins, bool inComment);

// The line ends in "=" (blanks after it aside), as a line that a mail
// program wraps does. A reader tells such a line where the text it cuts (a
// tag, a value, a card) goes on in the next line.
bool EndsInSoftBreak(std::string_view line);
// That told of line `line` (1-based) of `fileName`.
std::string SoftBreakNotice(std::size_t line, const std::string& fileName);
// `text` added to a notice of how a file was read.
void AddNotice(std::string& notice, const std::string& text);

// Loads a deal file. False, with `error` set, when it cannot be read or
// begins with a mail's headers; `notice` tells what the user is to know of
// how it was read (escapes of mail text read as written, text read as
// UTF-16 that may be another file), or is empty.
bool LoadDealFileLines(TDealFileLines& file, std::string& notice,
                       const std::filesystem::path& fileName, std::string& error);

} // namespace rq
