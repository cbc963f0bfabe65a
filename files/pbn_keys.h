#pragma once
// The PBN tags a game is held in: the tag keys, their names, and which of them
// are columns of the game store's table Game.

#include <array>
#include <string>
#include <string_view>

namespace rq {

// Order matters: Event..Lead are the Game columns in table order.
enum tPBNKey : int {
    tpHeading,
    tpID,
    tpEvent,
    tpSite,
    tpDate,
    tpBoard,
    tpWest,
    tpNorth,
    tpEast,
    tpSouth,
    tpDealer,
    tpVulnerable,
    tpDeal,
    tpScoring,
    tpDeclarer,
    tpContract,
    tpResult,
    tpAuction,
    tpPlay,
    tpRoom,
    tpScore,
    tpScoreIMP,
    tpScoreMP,
    tpScorePct,
    tpInc,
    tpOptResult,
    tpOptScore,
    tpOptTable,
    tpDDLead,
    tpData
};

inline constexpr int PBNKeyCount = tpData + 1;
inline constexpr tPBNKey FirstGameKey = tpEvent;
inline constexpr tPBNKey LastGameKey = tpDDLead;

// A tag of a game (not a heading, an ID or another tag the store keeps as data).
constexpr bool IsGameKey(tPBNKey key) {
    return key >= FirstGameKey && key <= LastGameKey;
}

inline const std::array<std::string, PBNKeyCount> PBNKeyNames = {
    "Heading",      "ID",
    "Event",        "Site",
    "Date",         "Board",
    "West",         "North",
    "East",         "South",
    "Dealer",       "Vulnerable",
    "Deal",         "Scoring",
    "Declarer",     "Contract",
    "Result",       "Auction",
    "Play",         "Room",
    "Score",        "ScoreIMP",
    "ScoreMP",      "ScorePercentage",
    "Inc",          "OptimumResult",
    "OptimumScore", "OptimumResultTable",
    "Lead",         "Data"};

using TPBNTags = std::array<std::string, PBNKeyCount>;

// The key whose name equals `name` without regard to case; tpData when none.
tPBNKey PbnKeyOfName(std::string_view name);

} // namespace rq
