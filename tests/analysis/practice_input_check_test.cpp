/*
 * Tests the checks on the practice-deal dialog input and the text form of the create settings.
 * CheckPracticeInput takes a TPracticeInput filled as the dialog would fill it, and returns the
 * text id of a fault or nothing when the input can be used. Each test sets only the fields one
 * action reads, showing which checks belong to which action.
 */
#include "analysis/practice_input_check.h"
#include "analysis/practice_numbering.h"
#include "analysis/practice_state.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

// A range input over a 16-board project whose board numbers 1 to 16 are already valid, so only the
// deal range or the action's own fields decide the result.
TPracticeInput range(int action, const char* from, const char* to) {
    TPracticeInput input;
    input.Action = action;
    input.DealFrom = from;
    input.DealTo = to;
    input.BoardsFrom = "1";
    input.BoardsTo = "16";
    input.BoardCount = 16;
    return input;
}

TEST(PracticeInput, DealRangeMustLieAmongTheBoards) {
    struct Case {
        const char* from;
        const char* to;
        std::optional<TextId> error;
    };
    // The deal range must be integers with 1 ≤ from ≤ to ≤ BoardCount. Blanks around the digits,
    // as in " 1 ", are accepted, while empty or non-numeric text is refused.
    const Case cases[] = {
        {"5", "5", std::nullopt},
        {" 1 ", "16", std::nullopt},
        {"3", "2", TextId::sb_pd_deal_error},
        {"0", "4", TextId::sb_pd_deal_error},
        {"1", "17", TextId::sb_pd_deal_error},
        {"", "4", TextId::sb_pd_deal_error},
        {"1", "x", TextId::sb_pd_deal_error},
    };
    // The same rule holds for each of the four range actions listed.
    for (const Case& c : cases)
        for (const int action : {paBoardNumbers, paDealer, paVulnerability, paBidding}) {
            SCOPED_TRACE(std::string(c.from) + " to " + c.to);
            EXPECT_EQ(CheckPracticeInput(range(action, c.from, c.to)), c.error);
        }
}

TEST(PracticeInput, ActionsCheckTheirOwnControls) {
    TPracticeInput numbers = range(paBoardNumbers, "1", "16");
    numbers.BoardsTo = "";
    EXPECT_EQ(CheckPracticeInput(numbers), TextId::sb_pd_board_error);
    numbers.BoardsFrom = "8";
    numbers.BoardsTo = "4";
    EXPECT_EQ(CheckPracticeInput(numbers), std::nullopt) << "any integers number boards";

    TPracticeInput dealer = range(paDealer, "1", "1");
    dealer.BoardsTo = "";
    EXPECT_EQ(CheckPracticeInput(dealer), std::nullopt) << "board numbers are not used";

    TPracticeInput sameSeat = range(paSwitchHands, "1", "2");
    // The seats are left as range() leaves them, and the switch is refused; setting seat B to 2
    // makes the two seats differ.
    EXPECT_EQ(CheckPracticeInput(sameSeat), TextId::sb_pd_switch_error);
    sameSeat.SwitchSeatB = 2;
    EXPECT_EQ(CheckPracticeInput(sameSeat), std::nullopt);

    // The settings range is 1 to the deals to create: none to create is the fault.
    TPracticeInput settings = range(paCreateSettings, "1", "0");
    settings.BoardCount = 0;
    EXPECT_EQ(CheckPracticeInput(settings), TextId::sb_atleast1);
    settings.DealTo = "24";
    EXPECT_EQ(CheckPracticeInput(settings), std::nullopt) << "the project's boards do not count";
}

TEST(PracticeInput, CopyNeedsASourceWithBoardsAndTheChosenSelectionText) {
    TPracticeInput copy;
    copy.Action = paCopyDeals;
    copy.RandomText = "4";
    copy.ListText = "1, 3-5, 8";
    // Without source boards the empty project is reported before any check of the selection.
    EXPECT_EQ(CheckPracticeInput(copy), TextId::sb_pd_projectempty);
    copy.SourceBoardCount = 6;
    EXPECT_EQ(CheckPracticeInput(copy), TextId::sb_pd_randomempty) << "no selection type";
    copy.SelectionType = 1;
    EXPECT_EQ(CheckPracticeInput(copy), std::nullopt);
    copy.ListText = "";
    EXPECT_EQ(CheckPracticeInput(copy), TextId::sb_pd_randomempty) << "the list chosen is empty";
    // The list box shows only an example until something is typed: a random
    // choice needs no list.
    copy.SelectionType = 0;
    EXPECT_EQ(CheckPracticeInput(copy), std::nullopt);
    copy.RandomText = "";
    EXPECT_EQ(CheckPracticeInput(copy), TextId::sb_pd_randomempty);
}

TEST(CreateSettings, TextRoundTrip) {
    EXPECT_EQ(CreateSettingsText({5, 12, 0, 3}), "5;12;0;3");
    // A negative first number survives the trip through text.
    const TCreateSettings read = ParseCreateSettings(CreateSettingsText({-2, 8, 4, 1}));
    EXPECT_EQ(read.FirstNumber, -2);
    EXPECT_EQ(read.VulnerabilityRule, 1);
}

} // namespace
} // namespace rq
