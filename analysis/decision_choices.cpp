/*
 * Turns the window's decision choices into what the decision tabs work from: the contracts with
 * contract W and the accept threshold, the settings text that tells whether stored rows are
 * current, and North's or South's measure column. GetGlobalTabVars is the common start;
 * GetBiddingDecisionsSettings and the row builders call it, and GetInvFld clamps the game try and
 * suit before it indexes the column tables.
 */
#include "analysis/decision_choices.h"

#include "engine/numbers.h"
#include "storage/board_data.h"

#include <array>

namespace rq {

TDecisionContracts GetGlobalTabVars(const TDecisionChoices& choices) {
    TDecisionContracts c;
    c.ContractA = choices.ABoxCode;
    c.StrainA = ContractStrain(c.ContractA);
    c.DeclarerA = choices.ADeclarer;
    c.ContractB = choices.BBoxCode;
    c.ContractBUndoubled = UndoubledContract(c.ContractB);
    c.StrainB = ContractStrain(c.ContractB);
    // Example: for B = 4 hearts, W is 3 hearts in the same strain, undoubled.
    c.ContractBelowB =
        UndoubledContract(MakeContract(ContractLevel(c.ContractB) - 1, c.StrainB, 0));
    c.DeclarerB = choices.BDeclarer;
    // The conditional takes the whole || test: Advanced Mode or the -1 marker gives 0; otherwise
    // the chosen value stays, e.g. 7.5 gives 7.5.
    c.AcceptThreshold =
        choices.AdvancedMode || choices.SelectedAccept == -1.0 ? 0 : choices.SelectedAccept;
    return c;
}

int ValidGameTryType(int type) {
    // Example: 6 or -1 reads as gtHCP, while 3 stays 3.
    return type >= 0 && type < GameTryCount ? type : gtHCP;
}

int ValidGameTrySuit(int suit) {
    return suit >= club && suit <= spade ? suit : spade;
}

std::string GetBiddingDecisionsSettings(const TDecisionChoices& choices,
                                        const tPlayerNames& seatLetters,
                                        const std::string& passOutText) {
    const TDecisionContracts c = GetGlobalTabVars(choices);
    // The field order and formatting are part of the comparison with the stored BD_created text,
    // so any change to them makes every project rebuild once.
    return std::to_string(choices.GameTryType) + "," + std::to_string(choices.GameTrySuit) + "," +
           (choices.XIfDown2 ? "-1" : "0") + "," +
           ContractDeclarerText(choices.ABoxCode, choices.ADeclarer, seatLetters, passOutText) +
           "," +
           ContractDeclarerText(choices.BBoxCode, choices.BDeclarer, seatLetters, passOutText) +
           "," + std::to_string(choices.VulnerabilityIndex) + "," + RealToText(c.AcceptThreshold);
}

std::string_view GetInvFld(int gameTryType, int gameTrySuit, bool south) {
    // South's columns by try type; the strength, long-suit and short-suit tries share one column.
    static constexpr std::array<std::string_view, GameTryCount> southColumns = {
        "shcp", "stp", "stp", "stp", "szar", "sltc"};
    const int type = ValidGameTryType(gameTryType);
    if (south) return southColumns[static_cast<std::size_t>(type)];
    // Spades give 0 and clubs 3, so the per-suit columns follow dbLSS and dbSSS in spade-first
    // order.
    const int fromSpades = spade - ValidGameTrySuit(gameTrySuit);
    switch (type) {
    case gtStrength:
        return InvFieldNames[dbTPN];
    case gtLongSuit:
        return InvFieldNames[static_cast<std::size_t>(dbLSS + fromSpades)];
    case gtShortSuit:
        return InvFieldNames[static_cast<std::size_t>(dbSSS + fromSpades)];
    case gtCoverCards:
        return InvFieldNames[dbCC];
    case gtLTC:
        return InvFieldNames[dbLTC];
    // gtHCP lands here, and so does any type ValidGameTryType clamped.
    default:
        return InvFieldNames[dbHCP];
    }
}

} // namespace rq
