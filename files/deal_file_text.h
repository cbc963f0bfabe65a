#pragma once
// The text of a deal file (PBN, LIN) as both readers of it take it.
//
// Files joined by "cat", each beginning with its byte order mark, are read
// each as its mark says (UTF-16 of either byte order, UTF-8), and a mark is no
// text wherever it stands. In a PBN file each joined file begins a game of its
// own: its text keeps kJoinedFileMark where a file after the first begins.
//
// A file saved from a mail's source is quoted-printable. A file (each joined
// file alone) is decoded only where it is unmistakably mail text
// (QuotedPrintableForm): escapes that are UTF-8 letters, an escaped "=" after
// no call, or soft breaks that cut what reads only joined: a PBN tag left open
// that the joined line closes, a call or a card of an auction or a play; a LIN
// call, card, deal or other value of a shape of its own. Any other "=" is the
// file's own and read as written ("4S=" at a line end). A mail's source of
// which only part could be read (its headers, or escaped letters beside an
// "=" that is none) is refused.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

enum class TDealFileKind { Pbn, Lin };

// Where a joined file begins in a PBN file's text: the UTF-8 byte order mark.
inline constexpr std::string_view kJoinedFileMark = "\xEF\xBB\xBF";

struct TDealFileText {
    // Valid UTF-8.
    std::string Text;
    // A file of it was read as mail text.
    bool MailText = false;
    // The lines (1-based) that end in "=" inside a word ("Morgan-Pry=" then
    // "ce") where nothing else is mail text: read as written, and told.
    std::vector<int> WordCutLines;
};

// The file's text; nothing when it is a mail's source that cannot be read
// whole.
std::optional<TDealFileText> DealFileText(std::string_view bytes, TDealFileKind kind);

// The pieces of a line of a PBN file's text: a joined file begins with each
// piece after the first.
std::vector<std::string_view> JoinedFilePieces(std::string_view line);

// What the readers tell of how the file named `fileName` was read: as mail
// text, or with lines that end in "=" inside a word read as written. Empty
// when there is nothing to tell.
std::string DealFileNotice(const TDealFileText& text, const std::string& fileName);

// The lines of a deal file, split as SplitTextLines splits them, and its
// notice. False, with `error` set, when the file cannot be read or is a mail's
// source that cannot be read whole.
bool LoadDealFileLines(std::vector<std::string>& lines, std::string& notice,
                       const std::filesystem::path& fileName, TDealFileKind kind,
                       std::string& error);

} // namespace rq
