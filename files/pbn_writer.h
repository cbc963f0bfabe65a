#pragma once
// The PBN 2.1 file of a project's boards: tags in the standard's order, the
// auction with its notes, the play, the par score and the trick table.

#include "files/file_writer.h"

#include <array>
#include <string>
#include <string_view>

namespace rq {

class SqliteStatement;

class TPbnWriter : public TFileWriter {
public:
    // Settings are not used.
    bool Write(TProjectBoards& boards, const TSettings* settings) override;

private:
    void InitRepeatTags();
    void WriteHeader();
    void WriteBoard(const SqliteStatement& row);
    // One tag line; the value escaped, "?" when empty, "#" when it repeats
    // the previous board's value of a repeatable tag.
    void WriteTag(std::string_view name, std::string_view value);
    void WriteAuction(std::string_view auctionText, std::string_view dealer);
    void WritePlay(std::string_view playText, char leader);
    void WriteOptimumResultTable(std::string_view tableText);

    // Event, Site, Date, North, East, South, West: the value last written.
    std::array<std::string, 7> RepeatValues;
};

// A tag value with "\" and the double quote escaped as PBN writes them, and
// line breaks and other control characters as blanks.
std::string PbnEscape(std::string_view value);

// The Result tag of a board: "?" when it has no contract, or when its result
// 0 is the field's default rather than a result (the score is not the score
// of no tricks).
std::string PbnResultText(std::string_view contract, std::string_view declarer, int result,
                          std::string_view vulnerability, std::string_view score);

} // namespace rq
