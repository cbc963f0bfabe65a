#pragma once
// The pieces of a PBN file as the import reads them: the items of a line
// (tags, section text, comments), and the token forms of calls, contracts,
// cards, dates and IMP scores. The game store's reader reads tag values with
// the same escapes.

#include "files/deal_file_text.h"
#include "files/pbn_keys.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

// One item of a line: a tag (Name and its unescaped Value) or a run of
// section text outside tags and comments (Name empty).
struct TPbnItem {
    std::string Name;
    std::string Value;
    bool IsTag() const { return !Name.empty(); }
};

struct TPbnLine {
    std::vector<TPbnItem> Items;
    // The line ended inside a "{" comment.
    bool InComment = false;
    // That comment opened on this line.
    bool CommentOpened = false;
    // The line ended inside a remark that runs to its end (";", a "%" line).
    bool InRemark = false;
    // A tag without its closing quote or bracket; the rest of the line is lost.
    bool Unclosed = false;
    // The name of that tag, as far as it could be read.
    std::string UnclosedName;
};

// A tag as it stands from its "[" on: its name, its value and where it ends,
// or why it cannot be read. Both PBN readers read tags so.
enum class TPbnTagFault {
    None,
    NoName,
    // The value's quote is never closed.
    NoClosingQuote,
    // No "]" closes the tag on its line.
    NoClosingBracket,
};

struct TPbnTagScan {
    std::string Name;
    // Unescaped, with any blanks inside the quotes; empty for "[Event]".
    std::string Value;
    // The position after the "]".
    std::size_t End = 0;
    TPbnTagFault Fault = TPbnTagFault::None;
};

// Reads the tag whose "[" stands at `open`. A value whose inner quotes are not
// escaped (Joe "the Ace" Bloggs) is read whole where the rest of the line
// shows where it ends.
TPbnTagScan ScanPbnTag(std::string_view line, std::size_t open);

// Text found outside tags, comments and sections, which neither reader reads
// and both tell: anything but blanks, the end mark "*" of a section that has
// ended, a "%" remark and the lines of a web page's <pre> wrapper.
bool PbnStrayText(std::string_view text);

// The position of the quote that closes a tag value starting at `from`, or
// npos; "\"" and "\\" inside the value are escapes.
std::size_t PbnClosingQuote(std::string_view text, std::size_t from);
// A tag value with its escapes "\"" and "\\" read; other backslashes stay.
std::string PbnUnescape(std::string_view value);

// Splits a trimmed line. `inComment`: the line starts inside a "{" comment.
// A line starting with "%" holds nothing; ";" comments out the rest of the
// line. In tag values "\"" stands for a double quote and "\\" for a backslash.
TPbnLine ScanPbnLine(std::string_view line, bool inComment);

// A "{" comment that no "}" closes would take the rest of its file: it is
// read as ending at the end of the line it opens on. As no "}" follows it in
// that file, every comment opened after it there ends with its line too.
// Where a file in another encoding begins, the file before ends, and a
// comment open there with it.
class TPbnCommentCuts {
public:
    // From line `from` (0-based) to the line before `until` a comment open
    // at the end of a line ends there. False when that was known already.
    bool Add(std::size_t from, std::size_t until);
    // A comment open at the end of line `line` ends there.
    bool EndsWith(std::size_t line) const;

private:
    std::vector<std::pair<std::size_t, std::size_t>> ranges_;
};

// Those of `lines` (each read trimmed, as ScanPbnLine reads a line, and cut
// where `joinedFiles` begin, as JoinedFilePieces cuts it).
TPbnCommentCuts PbnCommentsLeftOpen(const std::vector<std::string>& lines,
                                    const std::vector<TTextPlace>& joinedFiles);

// Each gives the normalised text, or nothing when the token is not one.
// Contracts: "P", or level, strain ("N" for no trump) and "X" or "XX":
// 3NT -> 3N, Pass -> P, "4 SXX" -> 4SXX.
std::optional<std::string> NormalizeContract(std::string_view text);
// Calls: "P", "X", "XX" or level and strain; "Pass", "NT", "D!", "R!", "Dbl"
// and "Rdbl" are read too.
std::optional<std::string> NormalizeCall(std::string_view token);
// Cards: suit letter and rank ("SA", "h10" -> "HT").
std::optional<std::string> NormalizeCard(std::string_view token);
// Dates: "yyyy.mm.dd" with "?" for unknown digits as it is; a date written
// yyyy-mm-dd or mm-dd-yy found in the text as yyyy.mm.dd; empty stays empty.
std::optional<std::string> NormalizePbnDate(std::string_view text);
// Vulnerability: "None" ("none", "Love", "-"), "NS", "EW" or "All" ("Both").
std::optional<std::string> NormalizeVulnerable(std::string_view text);
// A seat (dealer, declarer): "N", "E", "S" or "W" in either case.
std::optional<std::string> NormalizeSeat(std::string_view text);
// A result: the tricks declarer took, a whole number from 0 to 13.
std::optional<int> NormalizeResult(std::string_view text);

// The tags whose values a board is refused for when they are none the tag
// can have (an empty value, or "?", is no such fault), in the order in which
// they are checked. Both PBN readers refuse the same boards for them. A board
// number that is no whole number is no fault: the board is numbered by its
// place in the file; one below 1 is.
inline constexpr std::array<tPBNKey, 7> kPbnCheckedKeys = {
    tpBoard, tpVulnerable, tpDeclarer, tpDealer, tpResult, tpContract, tpDeal};
// Whether `value` is a value of `key` a board can keep (any value for a key
// not in kPbnCheckedKeys).
bool PbnValueFits(tPBNKey key, std::string_view value);

// An auction or play token without its annotations: note references "=k="
// (their numbers in `notes`), "$k" glyphs and the suffixes "!" and "?".
struct TPbnToken {
    std::string Core;
    std::vector<int> Notes;
    // The annotations as written, in order ("=1=!").
    std::string Marks;
};
TPbnToken SplitPbnToken(std::string_view token);

// The tokens of a text separated by blanks.
std::vector<std::string_view> PbnTokens(std::string_view text);

// A line of an auction (`auction`) or a play (`scan`: `line` as ScanPbnLine
// reads it) whose section text runs to the line's end, an "=" there cutting
// a token in two as a mail program's soft line break does: the token before
// it is none as it stands (no call or card, end mark, "-" or annotations
// alone, with every note reference "=k=" whole: "D=", "1=", "Pa=", "=1=="),
// and `nextLine`, the line after, goes on with its rest ("ss 2S"). A token
// that a whole note reference ends ("1NT=1=", "=12=") is the file's own, as
// is an "=" in a comment or a remark; an "=" after a blank cuts nothing,
// and nor does one before an empty line, a blank, a tag, a comment or a
// remark ("4S Pass Pass Pass =", "1S Pass =A=" as a result mark).
bool PbnSectionTokenCut(std::string_view line, const TPbnLine& scan, bool auction,
                        std::string_view nextLine);

// A ScoreIMP tag as North-South's IMPs: "NS 3" 3, "EW 3" -3, "NS -2 EW 2" -2;
// a value without side counts for the declarer's side (`declarerEastWest`).
// 0 when the text holds no number. "," is read as the decimal point when
// there is no ".".
double NormalizeScoreIMP(std::string_view text, bool declarerEastWest);

} // namespace rq
