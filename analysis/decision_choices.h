#pragma once
// What the Bidding Decisions statistics depend on: the window's contract
// boxes, vulnerability, "X if -2", game try and accept value, and what follows
// from them (contracts A, B and W, the accept threshold, the measure columns).

#include "engine/call_codes.h"
#include "engine/vocabulary.h"

#include <string>
#include <string_view>

namespace rq {

// The game-try kinds of the radio groups, in item order.
enum TGameTry : int { gtHCP, gtStrength, gtLongSuit, gtShortSuit, gtCoverCards, gtLTC };
inline constexpr int GameTryCount = 6;

struct TDecisionChoices {
    BidCode ABoxCode = NoBidCode; // as chosen, doubled or not
    int ADeclarer = North;
    BidCode BBoxCode = NoBidCode;
    int BDeclarer = North;
    int VulnerabilityIndex = 0; // 0 None, 1 N-S, 2 E-W, 3 Both
    bool XIfDown2 = false;
    int GameTryType = gtHCP;
    int GameTrySuit = spade; // the long- or short-suit try's suit, 3 spades .. 0 clubs
    bool AdvancedMode = false;
    // The accept value chosen in the list; -1 for none.
    double SelectedAccept = -1;
};

// The contract fields of the decision tabs.
struct TDecisionContracts {
    BidCode ContractA = NoBidCode;
    int StrainA = NT;
    int DeclarerA = North;
    BidCode ContractB = NoBidCode;
    BidCode ContractBUndoubled = NoBidCode;
    int StrainB = NT;
    // Contract W: one level below B in B's strain, undoubled (pass below level 1).
    BidCode ContractBelowB = NoBidCode;
    int DeclarerB = North;
    // 0 in Advanced Mode or without an accept value.
    double AcceptThreshold = 0;
};

TDecisionContracts GetGlobalTabVars(const TDecisionChoices& choices);

// A game try or suit outside its range (a damaged project row) reads as the
// HCP try and spades.
int ValidGameTryType(int type);
int ValidGameTrySuit(int suit);

// The rows' settings text: game try, suit, "X if -2" ("-1" or "0"), contracts
// A and B with their declarers, vulnerability and accept threshold, joined by
// ",". The rows are rebuilt when it differs from the stored one.
std::string GetBiddingDecisionsSettings(const TDecisionChoices& choices,
                                        const tPlayerNames& seatLetters,
                                        const std::string& passOutText);

// The column of North's measure for the game try in table biddingdecision,
// or with `south` the column of South's measure in table board.
std::string_view GetInvFld(int gameTryType, int gameTrySuit, bool south);

} // namespace rq
