#pragma once
// One board of a project in memory: every value of its board, boardplayed and
// biddingdecision rows, and the text forms those rows keep (deal, auction and
// play grids, tilde lists, sortable holdings). Nothing here touches the
// database; the row stores fill and write it.

#include "engine/vocabulary.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rq {

// Index of the 28 bidding-decision values; the order is stored and fixed.
enum TInvFlds : int {
    dbNtrump,
    dbTPN,
    dbLSS,
    dbLSH,
    dbLSD,
    dbLSC,
    dbSSS,
    dbSSH,
    dbSSD,
    dbSSC,
    dbCC,
    dbLTC,
    dbTPS,
    dbKR,
    dbA,
    dbW,
    dbB,
    dbImp,
    dbIMPA,
    dbIMPW,
    dbIMPWA,
    dbIMPB,
    dbPTs,
    dbTPF,
    dbSTrmp,
    dbFrac,
    dbHCP,
    dbAcceptValue
};
inline constexpr int InvFieldCount = 28;

// Column of table biddingdecision for each TInvFlds value. dbSSS is "SSSS":
// the column "SSS" was dropped by a schema step.
inline constexpr std::array<std::string_view, InvFieldCount> InvFieldNames = {
    "NTrump", "TPN",  "LSS", "LSH", "LSD",    "LSC",    "SSSS",   "SSH",        "SSD",  "SSC",
    "CC",     "LTC",  "TPS", "KR",  "ScoreA", "ScoreW", "ScoreB", "IMP",        "IMPA", "IMPW",
    "IMPWA",  "IMPB", "PTs", "TPF", "STrump", "Frac",   "HCP",    "AcceptValue"};

// The facts of one hand. Its board columns are the seat letter in lower case
// followed by the field name ("nhcp", "ess", "wsortedshape").
class THandData {
public:
    std::string c, d, h, s;     // holdings, a void is empty
    std::string ss, hs, ds, cs; // sortable holdings, see SortableHolding
    int hcp = 0;
    int zar = 0;
    double tp = 0, kr = 0, ltc = 0;
    std::string shape;       // suit lengths, spades first
    std::string sortedshape; // suit lengths, longest first
};

// A hand's holding of one suit (clubs 0 .. spades 3).
const std::string& HoldingOf(const THandData& hand, int suit);

class TBoardData {
public:
    // board
    std::uint32_t boardid = 0;
    std::string deal;
    std::string dealer; // "N", "E", "S" or "W"
    std::int32_t boardnumber = 0;
    std::string vulnerability;      // "None", "NS", "EW" or "All"
    std::string optimumresult;      // par contracts
    std::string optimumscore;       // par score
    std::string optimumresulttable; // double-dummy table, 20 characters
    bool hasddscores = false;
    std::string patno;                            // pattern numbers N~E~S~W
    std::string pattrump;                         // strain letters N~E~S~W
    std::array<THandData, SeatCount> HandRecords; // indexed by THand
    // boardplayed (also the keys of the other two rows)
    std::uint32_t boardplayedid = 0;
    std::uint32_t projectid = 0;
    std::int32_t sequenceid = 0; // place in the project, from 1
    std::string event, site, date, north, east, south, west, scoring, room, declarer, contract,
        lead;
    std::string ddleads; // opening-lead analysis; empty when not analysed
    std::int32_t result = 0;
    std::string auction; // see AuctionToText
    std::string play;    // see PlayToText
    std::string score;
    double scoreimp = 0, scoremp = 0, scorepercentage = 0;
    // biddingdecision
    std::uint32_t biddingdecisionid = 0;
    std::array<double, InvFieldCount> DecisionValues{};

    // "N:" and the hands North, East, South, West, each as its spade, heart,
    // diamond and club holdings joined by ".", separated by blanks.
    std::string DealText() const;
    // Rewrites the sixteen holdings in canonical form (upper case, "10" as
    // "T", highest first) hand by hand; stops with false at the first hand
    // without 13 cards (later hands stay as they were). True when the four
    // hands hold every card exactly once.
    bool CheckDeal();
    // Recomputes every hand's sortable holdings from its holdings.
    void ComputeSortableHoldings();

    // Grid texts: cells separated by chr(1), rows by chr(2); the auction text
    // is the calls part, chr(3), the notes part. Only the call grid decides
    // how many rows are written, so notes below the last call are dropped.
    static std::string AuctionToText(const TAuctionArray& calls, const TAuctionArray& notes);
    static void TextToAuction(std::string_view text, TAuctionArray& calls, TAuctionArray& notes);
    // A play cell is written only when it is exactly two characters (a card).
    static std::string PlayToText(const TPlayArray& play);
    static void TextToPlay(std::string_view text, TPlayArray& play);
    // Number of the last row with a non-empty cell, 0 when all are empty.
    static int AuctionRowCount(const TAuctionArray& grid);
    static int PlayRowCount(const TPlayArray& grid);
    static void ClearAuctionGrid(TAuctionArray& grid);
    static void ClearPlayGrid(TPlayArray& grid);
    // Fills rows 1, 2, ... of `grid` from one part of a grid text, verbatim;
    // rows and cells beyond the grid are ignored.
    static void SplitGridText(std::string_view part, TAuctionArray& grid);
    static void SplitGridText(std::string_view part, TPlayArray& grid);
};

// Field `index` (from 0) of a text whose fields are separated by "~"; empty
// when there is no such field.
std::string TildeField(std::string_view text, int index);

// The holding with its first "A" replaced by "W", first "K" by "R" and first
// "T" by "B": compared as texts, such holdings order by their top cards.
std::string SortableHolding(std::string_view holding);

} // namespace rq
