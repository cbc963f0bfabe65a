#pragma once
// One board held as the values of its PBN tags, and the facts that statistics
// derive from them: the hands as rank masks, the double-dummy trick table, the
// contract with declarer, level and strain, the score, the par and a short
// result text. The game store owns the program's one instance; filling it
// places the board's hands in the dealt seats it was made with.

#include "engine/call_codes.h"
#include "engine/seat.h"
#include "engine/vocabulary.h"
#include "files/html_table_reader.h"
#include "files/pbn_keys.h"
#include "files/pbn_sections.h"
#include "files/score_table_columns.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rq {

class SqliteStatement;
class UserPort;

using THtmlTableParser = std::function<THtmlTable(std::string_view html)>;

// A player of a total score table, looked up by name.
struct TScorePlayer {
    std::string Name;
    std::string Id;
    int Boards = 0;
};

class TFillRecord {
public:
    // `dealtSeats` receives every parsed deal; `port` shows the record's few
    // messages.
    TFillRecord(TSeatArray& dealtSeats, UserPort& port);

    // ---- Reading a board -------------------------------------------------
    // Fills the record from the current row of `query`, whose columns carry
    // the tag names (any case); a query past its last row clears Valid. A
    // missing tag column throws: callers' queries supply every one.
    void Fill(const SqliteStatement& query);
    // The same from any row: `column` gives the text of a column by tag name.
    void FillRow(const std::function<std::string(std::string_view column)>& column);

    // Parses a PBN deal text into HandText, CardCounts, RankMasks and the
    // dealt seats' rank masks; false (and nothing parsed) for a text that is
    // not one.
    bool ParseDeal(const std::string& text);
    // Deal parses and holds each of the 52 cards exactly once, 13 per hand.
    bool DealIsValid();
    // The final contract of a call list whose first entry is the first
    // caller's seat; sets DeclarerSeat, Doubling and Declarer. Calls start at
    // DealerSeat.
    BidCode AnalyseAuction(const std::vector<std::string>& calls);

    // Tags to text fields (IDNumber, VulCode, ResultTricks with them), and back.
    void TagsToFields();
    void FieldsToTags();
    // Event..Lead become "?", the double-dummy table zeros.
    void ClearTags();
    void ClearDDTable();

    // ---- The board as tags ---------------------------------------------
    TPBNTags Tags;

    std::string ID, Event, Site, Date, Board, West, North, East, South, Dealer, Vulnerable, Deal,
        Scoring, Declarer, Contract, Result, Auction, Play, Room, Score, ScoreIMP, ScoreMP,
        ScorePercentage, OptimumResult, OptimumScore, OptimumResultTable, Lead;
    tPlayerNames PlayerNames;

    // ---- Derived facts ---------------------------------------------------
    int IDNumber = 0;
    int ResultTricks = 0;
    TVul VulCode = None;
    int DealerSeat = rq::North;
    int DeclarerSeat = rq::North;
    BidCode ContractCode = PassCode;
    BidCode TableContract = PassCode;
    int BidLevel = 0;
    int TrumpStrain = NT;
    int Doubling = 0;
    int ComputedScore = 0;
    int ParScore = 0;
    int ParTricks = 0;
    int ParDeclarerSeat = rq::North;
    BidCode ParContract = PassCode;
    double ScoreIMPValue = 0;
    double ScorePctValue = 0;
    bool Valid = false;
    bool HasScoreTable = false;
    bool ClosedRoom = false;
    bool MatchpointScoring = false;
    bool ScoreComputed = false;

    std::array<std::string, SeatCount> HandText;
    std::array<int, SeatCount> SeatPoints{};
    std::array<int, SeatCount> SeatZar{};
    std::array<std::array<int, SuitCount>, SeatCount> CardCounts{};
    std::array<std::array<int, SuitCount>, SeatCount> RankMasks{};
    TDDTricks DDTable{};
    std::array<std::array<std::string, SeatCount>, 13> PlayGrid;
    std::string ContractResultText;
    std::string ParText;

    std::vector<std::string> AuctionList;
    std::vector<std::string> PlayList;

    // ---- Score tables of an event ------------------------------------------
    // Extra tags of the board (name, value), read by the score-table
    // evaluations; nothing in the program fills them yet.
    std::vector<std::pair<std::string, std::string>> ExtraTags;
    // The player whose line of a score table is taken; never set yet.
    std::string OwnPlayerName;
    // Reads the results table of an HTML page (tests may supply their own).
    THtmlTableParser ParseHTMLTable = rq::ParseHTMLTable;

    bool EvaluateScoreTable();
    void EvaluateHTMLScores();
    void EvaluateTotalScoreTable(const std::string& text);
    // Fills `names` with the four player names of every row; the row count.
    int ReadHTMLTable(std::string_view html, std::vector<std::string>& names);

    int ScoreRowFound = -1;
    int ScoreColumnFound = -1;
    std::string PlayerIDText;
    std::vector<tCols> ColumnMap;
    std::vector<tCols> ShownColumns;
    std::vector<std::string> ScoreRows;
    std::vector<std::pair<std::string, tCols>> ScoreHeaders;
    std::vector<TScorePlayer> PlayersByName;                    // sorted by name
    std::vector<std::pair<std::string, std::string>> PairNames; // id, name
    std::vector<std::pair<std::string, std::string>> NamesById; // id, name; sorted
    std::vector<std::pair<std::string, std::string>> PercentById;
    std::vector<std::pair<std::string, std::string>> ClubById;

private:
    void ReadRow(const std::function<std::string(std::string_view column)>& column);
    void DeriveFacts();
    // The double-dummy results: the trick table, then the par (which reads the
    // seats' points).
    void LoadDDTable();
    void LoadParResults();
    void ParDeclarer();
    int DeriveDeclarer() const;
    void FillPlayGrid();
    int ComputeScore();

    void ScoreTableHeader(const std::string& line);
    void ResetResultFields();
    // The fields North..West from PlayerNames.
    void PlayerNamesToSeats();
    void ReadScoreRow();
    void ParsePairNames(std::string text, bool northSouth);
    void AddPairName(const std::string& id, const std::string& name, int boards);
    std::string ExtraTag(std::string_view name, bool& found) const;

    TSeatArray& dealtSeats_;
    UserPort& port_;
    std::array<std::string, 2> pairIds_; // of the score line: NS, EW
    THtmlTable htmlTable_;
};

} // namespace rq
