/*
 * Checks that CheckDDSDeal reads a PBN deal text and returns kDDSSuccess, or the solver return
 * code naming what is wrong. Cases cover deals the solver can take, cards given twice, hands of
 * unequal length, empty hands and unreadable texts.
 */
#include "engine/dds_deal_check.h"
#include "engine/dds_records.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(CheckDDSDeal, AcceptsWhatTheSolverCanTakeAndNamesTheFault) {
    // Lower case, trailing blanks and hands of fewer than 13 cards are accepted if all hands are
    // equal in length. Three readable hands give RETURN_CARD_COUNT, while a fifth hand or a fifth
    // suit gives RETURN_PBN_FAULT.
    const std::pair<const char*, int> cases[] = {
        {"N:AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 6543.876.876.876 2.5432.5432.5432", kDDSSuccess},
        {"E:AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 6543.876.876.876 2.5432.5432.5432", kDDSSuccess},
        {"n:akqj.akq.akq.akq t987.jt9.jt9.jt9 6543.876.876.876 2.5432.5432.5432", kDDSSuccess},
        {"N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432   ", kDDSSuccess},
        {"W:A.-.-.- K... Q... J...", kDDSSuccess}, // one card each, voids written "-"
        // A card given to two seats.
        {"N:AKQJT98765432... AKQJT98765432... ..AKQJT98765432. ...AKQJT98765432",
         RETURN_DUPLICATE_CARDS},
        {"N:AA... K... Q... J...", RETURN_DUPLICATE_CARDS},
        // Hands of different lengths.
        {"N:AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 6543.876.876.876 2.5432.5432.543", RETURN_CARD_COUNT},
        {"N:A... K... Q...", RETURN_CARD_COUNT},
        {"N:... ... ... ...", RETURN_ZERO_CARDS},
        {"N:", RETURN_ZERO_CARDS},
        // Unreadable.
        {"", RETURN_PBN_FAULT},
        {"X:A... K... Q... J...", RETURN_PBN_FAULT},
        {"N A... K... Q... J...", RETURN_PBN_FAULT},
        {"N:A... K... Q... J... 2...", RETURN_PBN_FAULT}, // a fifth hand
        {"N:A.K.Q.J.T K... Q... J...", RETURN_PBN_FAULT}, // a fifth suit
        {"N:A1.. K... Q... J...", RETURN_PBN_FAULT},
    };
    for (const auto& [deal, code] : cases)
        EXPECT_EQ(CheckDDSDeal(deal), code) << deal;
}

} // namespace
} // namespace rq
