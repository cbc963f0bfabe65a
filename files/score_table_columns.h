#pragma once
// The columns a score table of an event (PBN ScoreTable, TotalScoreTable or an
// HTML results table) can have.

#include <array>
#include <string>
#include <string_view>

namespace rq {

enum tCols : int {
    tcContract,
    tcDec,
    tcResult,
    tcScore_NS,
    tcScore_EW,
    tcMP_NS,
    tcMP_EW,
    tcIMP_NS,
    tcIMP_S,
    tcIMP_EW,
    tcLead,
    tcMade,
    tcScores,
    tcScore,
    tcMP,
    tcMP_S,
    tcMP_E,
    tcNames,
    tcName,
    tcNames_NS,
    tcNames_EW,
    tcPlayerID,
    tcPlayerID_N,
    tcPlayerID_E,
    tcPlayerID_S,
    tcPlayerID_W,
    tcPairID_NS,
    tcPairID_EW,
    tcPairs,
    tcPair,
    tcPairID,
    tcSect,
    tcRank,
    tcTable,
    tcBoards,
    tcClub,
    trDir,
    tcTotMP,
    tcTotIMP,
    tcTotPct,
    tcStrata,
    tcPlace,
    tcPris,
    tcHCP1,
    tcHCP2,
    tcScoreHCP,
    tcRankNoHCP,
    tcMPScoreNoHCP,
    tcPctNoHCP,
    tcEnd
};

inline constexpr int ScoreColumnCount = tcEnd + 1;

// The column names as written in a section header.
inline const std::array<std::string, ScoreColumnCount> ScoreColumnNames = {
    "Contract",
    "Declarer",
    "Result",
    "Score_NS",
    "Score_EW",
    "MP_NS",
    "MP_EW",
    "IMP_NS",
    "IMP_South",
    "IMP_EW",
    "Lead",
    "Made",
    "Scores",
    "Score",
    "Matchpoints",
    "MP_South",
    "MP_East",
    "Names",
    "Name",
    "Names_NS",
    "Names_EW",
    "PlayerID",
    "PlayerID_North",
    "PlayerID_East",
    "PlayerID_South",
    "PlayerID_West",
    "PairID_NS",
    "PairID_EW",
    "Pairs",
    "Pair",
    "PairID",
    "Section",
    "Rank",
    "Table",
    "NrBoards",
    "Club",
    "Direction",
    "TotalScoreMP",
    "TotalScoreIMP",
    "TotalPercentage",
    "Strata",
    "Place",
    "Pris",
    "HandicapPercentage1",
    "HandicapPercentage2",
    "ScoreHandicap",
    "RankWithoutHcp",
    "TotalScoreMPWithoutHcp",
    "TotalPercentageWithoutHcp",
    "?END?"};

// Short headings of the shown columns.
inline const std::array<std::string, ScoreColumnCount> ScoreColumnHeaders = {
    "Bid",      "Dec",    "Result", "NS",       "EW",       "MP_NS",    "MP_EW",       "IMP_NS",
    "IMPs",     "IMP_EW", "Lead",   "Made",     "Scores",   "Score",    "MP",          "MP_NS",
    "MP_EW",    "Names",  "Name",   "Names_NS", "Names_EW", "#",        "N#",          "E#",
    "#S",       "W#",     "NS #",   "EW #",     "Pairs",    "Pair",     "#",           "Sct",
    "Rnk",      "Tbl",    "Bds",    "Club",     "Dir",      "Tot_MP",   "Tot_IMP",     "Tot_%",
    "Strata",   "Place",  "Pris",   "Hcp-1",    "Hcp-2",    "Hcp-Pair", "Rank no Hcp", "MP no Hcp",
    "% no Hcp", "?End?"};

// Whether the column is kept in the displayed rows.
bool IsShownColumn(tCols code);

// The code of a header field: the part before its first "\" compared with the
// column names without regard to case; tcEnd when none matches.
tCols ColumnFromName(std::string_view name);

// The columns the total-score evaluation looks for.
enum TTSTCode : int {
    ttPairIDNS,
    ttPairIDEW,
    ttPairID,
    ttPlayerID,
    ttRank,
    ttSection,
    ttTable,
    ttDirection,
    ttTotMP,
    ttTotIMP,
    ttTotPct,
    ttBoards,
    ttClub,
    ttName,
    ttName1,
    ttName2,
    ttNameNS,
    ttNameEW
};

inline constexpr int TotalScoreColumnCount = ttNameEW + 1;

inline const std::array<std::string, TotalScoreColumnCount> TotalScoreColumnNames = {
    "pairid_ns", "pairid_ew",    "pairid",        "playerid",        "rank",     "section", "table",
    "direction", "totalscoremp", "totalscoreimp", "totalpercentage", "nrboards", "club",    "name",
    "name1",     "name2",        "names_ns",      "names_ew"};

} // namespace rq
