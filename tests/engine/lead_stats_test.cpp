/*
 * Checks how solver results for opening leads become text items, how an item is parsed back, and
 * how TLeadStats turns a South hand into lead groups and averages boards. LeadItemsText writes
 * "card_tricks" items from a futureTricks answer, and LeadTricks reads one back. The fixture sets
 * the heading and the contract before any board is added. After that, AddBoard accumulates items,
 * Numbers reports the averages for a group index, and ClearSums and ClearGroups reset the two
 * halves.
 */
#include "engine/call_codes.h"
#include "engine/lead_items.h"
#include "engine/lead_stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq {
namespace {

// Card-language indices as passed to LeadsHeading.
constexpr int kEnglish = 0;
constexpr int kFrench = 3;

TEST(LeadItems, SolverAnswerBecomesItemsBestFirst) {
    // Zero-initialized so that entries past the three set below stay zero.
    futureTricks f{};
    f.cards = 3;
    // The library's suits: 0 spades, 1 hearts, 3 clubs; its score is the defence's.
    const int suits[] = {0, 1, 3}, ranks[] = {13, 4, 2}, scores[] = {4, 3, 3};
    for (int i = 0; i < 3; ++i) {
        f.suit[i] = suits[i];
        f.rank[i] = ranks[i];
        f.score[i] = scores[i];
    }
    // Declarer's tricks are 13 minus the defence's score, so a score of 4 gives "_9"; ranks 13, 4
    // and 2 print as K, 4 and 2.
    EXPECT_EQ(LeadItemsText(f), "SK_9,H4_10,C2_10");
    // The result is the trick count of the first item, the best lead.
    EXPECT_EQ(LeadResult(f), 9);

    // A single rank that is no card empties the whole text.
    f.rank[1] = 15;
    EXPECT_EQ(LeadItemsText(f), "") << "a card that does not exist";
    f.cards = 0;
    EXPECT_EQ(LeadItemsText(f), "");
    EXPECT_EQ(LeadResult(f), 0);
}

TEST(LeadItems, ItemGivesCardAndTricks) {
    // A rejected item gives -1 tricks and an empty card; card starts as "old" to show it is
    // overwritten even on failure.
    struct Case {
        const char* item;
        int tricks;
        const char* card;
    };
    // Items are refused without an underscore, with an unknown suit letter, with rank "1", with
    // non-numeric tricks or with more than 13 tricks.
    const Case cases[] = {{"SK_9", 9, "SK"}, {"HT_10", 10, "HT"}, {"C2_0", 0, "C2"},
                          {"", -1, ""},      {"SK9", -1, ""},     {"XK_9", -1, ""},
                          {"S1_9", -1, ""},  {"SK_x", -1, ""},    {"SK_14", -1, ""}};
    for (const Case& c : cases) {
        std::string card = "old";
        EXPECT_EQ(LeadTricks(c.item, card), c.tricks) << c.item;
        EXPECT_EQ(card, c.card) << c.item;
    }
}

class LeadStats : public ::testing::Test {
protected:
    void SetUp() override {
        // South: spades A K Q, hearts T 9 8, diamonds 7, clubs 5 4 3 2.
        stats.LeadsHeading({"5432", "7", "T98", "AKQ"}, kEnglish);
        // The false flag is non-vulnerable; the vulnerability test calls SetContract again with
        // true.
        stats.SetContract(MakeContract(4, spade, 0), false);
    }
    TLeadStats stats;
};

TEST_F(LeadStats, TouchingCardsMakeOneGroupClubsFirstHighestFirst) {
    // LeadCardText returns the group index that holds the card, -1 for a card not held or a text
    // with no rank.
    EXPECT_EQ(stats.LeadNames(),
              (std::vector<std::string>{"!C 5 4 3 2", "!D 7", "!H 10 9 8", "!S A K Q"}));
    EXPECT_EQ(stats.LeadCardText("C2"), 0);
    EXPECT_EQ(stats.LeadCardText("D7"), 1);
    EXPECT_EQ(stats.LeadCardText("HT"), 2);
    EXPECT_EQ(stats.LeadCardText("SK"), 3);
    EXPECT_EQ(stats.LeadCardText("SJ"), -1);
    EXPECT_EQ(stats.LeadCardText("S"), -1);

    // The king lies elsewhere: ace and queen are no group.
    stats.LeadsHeading({"", "-", "", "AQ"}, kEnglish);
    EXPECT_EQ(stats.LeadNames(), (std::vector<std::string>{"!S A", "!S Q"}));
    // Names follow the card language; the cards are found all the same.
    stats.LeadsHeading({"", "", "T98", "AKQ"}, kFrench);
    EXPECT_EQ(stats.LeadNames(), (std::vector<std::string>{"!H 10 9 8", "!S A R D"}));
    EXPECT_EQ(stats.LeadCardText("SK"), 1);

    stats.ClearGroups();
    EXPECT_EQ(stats.GroupCount(), 0);
}

// Down and Best are percentages of boards, where Best means the lead gave the fewest tricks on
// that board; Tricks is the mean; Imps is the mean loss against the best lead of each board.
TEST_F(LeadStats, SumsGiveAveragesOverTheBoardsAdded) {
    // Four spades by East: 9 tricks go down one (+50 to North-South), 10 make
    // (-420), 11 make with an overtrick (-450).
    ASSERT_TRUE(stats.AddBoard("SA_9,HT_10,D7_10,C5_11"));
    ASSERT_TRUE(stats.AddBoard("HT_9,SA_9,D7_10,C5_10"));
    EXPECT_EQ(stats.BoardCount(), 2);

    const TLeadNumbers spades = stats.Numbers(3);
    EXPECT_DOUBLE_EQ(spades.Down, 100.0);
    EXPECT_DOUBLE_EQ(spades.Tricks, 9.0);
    EXPECT_DOUBLE_EQ(spades.Best, 100.0);
    EXPECT_DOUBLE_EQ(spades.Imps, 0.0) << "as good as the best lead on every board";

    const TLeadNumbers hearts = stats.Numbers(2);
    EXPECT_DOUBLE_EQ(hearts.Down, 50.0);
    EXPECT_DOUBLE_EQ(hearts.Tricks, 9.5);
    EXPECT_DOUBLE_EQ(hearts.Best, 50.0);
    EXPECT_DOUBLE_EQ(hearts.Imps, 5.0); // 10 IMPs (470) on the first board

    const TLeadNumbers clubs = stats.Numbers(0);
    EXPECT_DOUBLE_EQ(clubs.Tricks, 10.5);
    EXPECT_DOUBLE_EQ(clubs.Imps, 10.5); // 11 (500) and 10 (470)
}

TEST_F(LeadStats, VulnerabilityAndRoundingEnterTheNumbers) {
    // Vulnerable, the score swing is larger, so fewer boards are needed for the same IMP total.
    stats.SetContract(MakeContract(4, spade, 0), true);
    // -620 against +100: 720, 12 IMPs.
    stats.AddBoard("SA_9,HT_10");
    stats.AddBoard("SA_10,HT_10");
    stats.AddBoard("SA_10,HT_10");
    // Hearts lose 12 IMPs on the first board and none on the other two: 12 / 3 = 4.
    EXPECT_DOUBLE_EQ(stats.Numbers(2).Imps, 4.0);
    // One board down in three is 33.333..., and the mean of 9, 10 and 10 is 9.666...; both are
    // kept to two decimals.
    EXPECT_DOUBLE_EQ(stats.Numbers(3).Down, 33.33);
    EXPECT_DOUBLE_EQ(stats.Numbers(3).Tricks, 9.67);
}

TEST_F(LeadStats, BoardsWithoutResultsAndUnknownCardsCountNothing) {
    // One unreadable item rejects the whole board, even with a valid item next to it.
    EXPECT_FALSE(stats.AddBoard(""));
    EXPECT_FALSE(stats.AddBoard("garbage,SA_9"));
    EXPECT_EQ(stats.BoardCount(), 0);
    // With no boards, the averages stay 0.
    EXPECT_DOUBLE_EQ(stats.Numbers(3).Tricks, 0.0);

    // A card South does not hold goes into no row.
    ASSERT_TRUE(stats.AddBoard("SJ_8,SA_9"));
    EXPECT_DOUBLE_EQ(stats.Numbers(3).Tricks, 9.0);
    // The 8 tricks of the jack make it the best lead of that board, so the ace is never best; an
    // index past the groups gives zeros.
    EXPECT_DOUBLE_EQ(stats.Numbers(3).Best, 0.0);
    EXPECT_DOUBLE_EQ(stats.Numbers(9).Tricks, 0.0);

    stats.ClearSums();
    EXPECT_EQ(stats.BoardCount(), 0);
    // ClearSums drops the boards but keeps the four groups.
    EXPECT_EQ(stats.GroupCount(), 4);
}

} // namespace
} // namespace rq
