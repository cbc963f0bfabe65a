/*
 * Checks the tests run before deals are created. Each seat's definition is checked on its own,
 * then suit totals, the same card required by two seats, and required-card conflicts across seats.
 * The fixture keeps one TEngineState and a FakeUserPort whose messages list records every report,
 * so tests compare exact text and counts. Seats are put in pattern mode or cards mode and compiled
 * before checking. CheckHandDefinition takes a report flag: some messages appear only when it is
 * on, others regardless. The suit-count test checks every seat before counting the suits.
 */
#include "engine/engine_state.h"
#include "engine/hand_compiler.h"
#include "engine/prerun_checks.h"
#include "hand_fixture.h"
#include "support/fake_user_port.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

using test::Line;
namespace pf = PatternField;

class PrerunChecks : public ::testing::Test {
protected:
    TEngineState state;
    test::FakeUserPort port;

    // Suit names are stored clubs first, giving the messages that name a suit, such as Too few
    // Spades dealt, their text.
    PrerunChecks() { state.SuitNames = {"Clubs", "Diamonds", "Hearts", "Spades"}; }

    // Returns a reference into the state, so changes made through it are what the checks see.
    TSeat& seat(THand s) { return state.DefinedSeats[s]; }

    // Switches the seat to pattern mode, replaces its lines and compiles them into Patterns; no
    // check runs yet.
    void usePatterns(THand s, std::vector<std::string> lines) {
        seat(s).UsePatterns = true;
        seat(s).PatternLines = std::move(lines);
        CompileHandDefinition(seat(s));
    }

    // Switches the seat to cards mode with one holding per suit, clubs first, so the last entry is
    // spades.
    void useCards(THand s, std::array<std::string, 4> holdings) {
        seat(s).UsePatterns = false;
        seat(s).SuitCards = std::move(holdings);
        CompileHandDefinition(seat(s));
    }

    // Every seat unrestricted, then compiled and checked as the run does.
    void openDefinitions() {
        for (int s = North; s <= West; ++s)
            usePatterns(static_cast<THand>(s), {EmptyPatternLine()});
    }

    // Stops at the first seat that fails, with reporting on.
    bool checkAllSeats() {
        for (int s = North; s <= West; ++s)
            if (!CheckHandDefinition(state, s, true, port)) return false;
        return true;
    }
};

// Twelve cards fail. With the report flag off the failure is silent; with it on, exactly one
// message names the seat.
TEST_F(PrerunChecks, CardsModeNeedsThirteenCards) {
    useCards(North, {"AKQ", "AKQ", "AKQ", "AKQ"});
    EXPECT_FALSE(CheckHandDefinition(state, North, false, port));
    EXPECT_TRUE(port.messages.empty()); // report off: silent
    EXPECT_FALSE(CheckHandDefinition(state, North, true, port));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], "North must have exactly 13 cards.");

    // A seat with no cards at all gets a message pointing to pattern mode instead of the count
    // message.
    useCards(East, {"", "", "", ""});
    EXPECT_FALSE(CheckHandDefinition(state, East, true, port));
    EXPECT_EQ(port.messages.back(),
              "The East hand is defined as having specific cards. Add cards or change its type to "
              "'use patterns' by clicking on the East button.");

    // Thirteen cards pass and add no message, so the count stays at two.
    useCards(South, {"AKQJ", "AKQ", "AKQ", "AKQ"});
    EXPECT_TRUE(CheckHandDefinition(state, South, true, port));
    EXPECT_EQ(port.messages.size(), 2u);
}

TEST_F(PrerunChecks, LengthRangesMustAllowThirteenCards) {
    // Two suits of at least six leave at most seven for each and at most one for each other suit.
    // The check stores these tightened ranges and the seat's minimum and maximum suit lengths.
    usePatterns(North, {Line({{pf::Length(spade), "6-13"}, {pf::Length(heart), "6-13"}})});
    EXPECT_TRUE(CheckHandDefinition(state, North, true, port));
    const TIntRange spades = seat(North).Patterns[0].LengthRange[spade];
    EXPECT_EQ(spades.Low, 6);
    EXPECT_EQ(spades.High, 7); // tightened: the hearts take at least six
    EXPECT_EQ(seat(North).Patterns[0].LengthRange[club].High, 1);
    EXPECT_EQ(seat(North).MaxSuitLength[club], 1);
    EXPECT_EQ(seat(North).MinSuitLength[heart], 6);

    // Pattern numbers in messages count from 1. Seven plus seven is 14 cards, which cannot fit,
    // and this is reported even with the report flag off.
    usePatterns(North, {EmptyPatternLine(),
                        Line({{pf::Length(spade), "7-13"}, {pf::Length(heart), "7-13"}})});
    EXPECT_FALSE(CheckHandDefinition(state, North, false, port)); // shown even with report off
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], "Too many cards dealt to North, pattern 2");

    // Four suits of at most three cards hold 12 at most, one too few.
    usePatterns(West, {Line({{pf::Length(club), "0-3"},
                             {pf::Length(diamond), "0-3"},
                             {pf::Length(heart), "0-3"},
                             {pf::Length(spade), "0-3"}})});
    EXPECT_FALSE(CheckHandDefinition(state, West, true, port));
    EXPECT_EQ(port.messages.back(), "Too few cards dealt to West, pattern 1");
}

TEST_F(PrerunChecks, ExcludedLinesAreNotTightened) {
    // Included set to 1 marks the second line as excluded. Its 14 required cards are neither
    // reported nor tightened, and its HCP range stays out of the seat's bounds.
    usePatterns(North, {Line({{pf::HCP, "12-14"}}), Line({{pf::Included, "1"},
                                                          {pf::Length(spade), "7-13"},
                                                          {pf::Length(heart), "7-13"},
                                                          {pf::HCP, "0-5"}})});
    EXPECT_TRUE(CheckHandDefinition(state, North, true, port));
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(seat(North).MinHCP, 12); // the excluded line's HCP do not widen the bounds
    EXPECT_EQ(seat(North).MaxHCP, 14);
}

TEST_F(PrerunChecks, BoundsOverTheIncludedLines) {
    // Seat bounds span the included lines: the lowest minimum is 15 and the highest maximum is 37,
    // from 20+. The spade length stays 0 to 13 because the first line sets no length.
    usePatterns(South, {Line({{pf::HCP, "15-17"}, {pf::SingletonHonour(heart), "1"}}),
                        Line({{pf::HCP, "20+"}, {pf::Length(spade), "5-6"}})});
    EXPECT_TRUE(CheckHandDefinition(state, South, true, port));
    EXPECT_EQ(seat(South).MinHCP, 15);
    EXPECT_EQ(seat(South).MaxHCP, 37);
    EXPECT_EQ(seat(South).MinSuitLength[spade], 0);
    EXPECT_EQ(seat(South).MaxSuitLength[spade], 13);
    // The singleton-honour flag is compiled for each line, not for the seat.
    EXPECT_TRUE(seat(South).Patterns[0].SingletonHonour[heart]);
    EXPECT_FALSE(seat(South).Patterns[1].SingletonHonour[heart]);

    // A seat whose only line is excluded keeps the full ranges.
    usePatterns(East, {Line({{pf::Included, "1"}, {pf::HCP, "0-5"}})});
    EXPECT_TRUE(CheckHandDefinition(state, East, true, port));
    EXPECT_EQ(seat(East).MinHCP, 0);
    EXPECT_EQ(seat(East).MaxHCP, 37);
    EXPECT_EQ(seat(East).MaxSuitLength[club], 13);
}

TEST_F(PrerunChecks, UnreadableValuesAreNamed) {
    // An unreadable value is reported with the seat, the pattern number from 1 and the field's
    // name, even with the report flag off.
    usePatterns(East, {EmptyPatternLine(), Line({{pf::HCP, "5-"}})});
    EXPECT_FALSE(CheckHandDefinition(state, East, false, port));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], "East, pattern 2: the value \"5-\" for HCP can not be read. "
                                "Correct the pattern before creating deals.");

    // Length fields are named by their suit, using the fixture's SuitNames.
    usePatterns(West, {Line({{pf::Included, "1"}, {pf::Length(heart), "x"}})});
    EXPECT_FALSE(CheckHandDefinition(state, West, true, port));
    EXPECT_EQ(port.messages.back(), "West, pattern 1: the value \"x\" for the length of Hearts "
                                    "can not be read. Correct the pattern before creating deals.");
}

TEST_F(PrerunChecks, MoreThanFiftyPatternsAreRefused) {
    // Compiling keeps all 51 lines; the check is what refuses more than 50, and exactly 50 passes.
    usePatterns(North, std::vector<std::string>(51, EmptyPatternLine()));
    EXPECT_EQ(seat(North).Patterns.size(), 51u);
    EXPECT_FALSE(CheckHandDefinition(state, North, true, port));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], "The North hand has 51 patterns, but at most 50 can be used. "
                                "Delete some of them before creating deals.");
    usePatterns(North, std::vector<std::string>(50, EmptyPatternLine()));
    EXPECT_TRUE(CheckHandDefinition(state, North, true, port));
}

TEST_F(PrerunChecks, SuitCountsOverTheFourSeats) {
    for (int s = North; s <= West; ++s)
        usePatterns(static_cast<THand>(s), {Line({{pf::Length(spade), "0-3"}})});
    ASSERT_TRUE(checkAllSeats());
    EXPECT_FALSE(CheckSuitCardCounts(state, port));
    EXPECT_EQ(port.messages.back(), "Too few Spades dealt");

    for (int s = North; s <= West; ++s)
        usePatterns(static_cast<THand>(s), {Line({{pf::Length(diamond), "4-13"}})});
    ASSERT_TRUE(checkAllSeats());
    EXPECT_FALSE(CheckSuitCardCounts(state, port));
    EXPECT_EQ(port.messages.back(), "Too many Diamonds dealt");

    // Unrestricted seats allow any split, so the totals pass.
    openDefinitions();
    ASSERT_TRUE(checkAllSeats());
    EXPECT_TRUE(CheckSuitCardCounts(state, port));
}

TEST_F(PrerunChecks, SameCardForTwoSeats) {
    openDefinitions();
    // North holds the spade ace in cards mode and South needs it in both its lines, so every deal
    // would give it to both.
    useCards(North, {"5432", "5432", "5432", "A"});
    usePatterns(South,
                {Line({{pf::AlwaysCards(spade), "A"}}), Line({{pf::AlwaysCards(spade), "AK"}})});
    EXPECT_FALSE(CheckDuplicateCards(state, port));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], "Spades : Same card dealt to two hands");

    // Needed in only one of South's lines: no duplicate, but a conflict.
    usePatterns(South, {Line({{pf::AlwaysCards(spade), "A"}}), EmptyPatternLine()});
    // With South needing the ace in only one line, no duplicate is reported.
    EXPECT_TRUE(CheckDuplicateCards(state, port));
}

TEST_F(PrerunChecks, RequiredCardConflictsInBothDirections) {
    openDefinitions();
    // North needs the heart king in one of its two lines and East in its only line; the message
    // names North before East.
    usePatterns(North, {Line({{pf::AlwaysCards(heart), "K"}}), EmptyPatternLine()});
    usePatterns(East, {Line({{pf::AlwaysCards(heart), "K"}})});
    EXPECT_FALSE(CheckRequiredCardConflicts(state, port));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], "\u2665K can not be dealt to both North and East.");

    // The same with the seats the other way round is the same conflict.
    port.messages.clear();
    // Moving the optional line to the other seat gives the same message, in the same seat order.
    usePatterns(North, {Line({{pf::AlwaysCards(heart), "K"}})});
    usePatterns(East, {Line({{pf::AlwaysCards(heart), "K"}}), EmptyPatternLine()});
    EXPECT_FALSE(CheckRequiredCardConflicts(state, port));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], "\u2665K can not be dealt to both North and East.");

    // Every pair is looked at; a spade is named with the spade symbol.
    port.messages.clear();
    openDefinitions();
    usePatterns(South, {Line({{pf::AlwaysCards(spade), "Q"}}), EmptyPatternLine()});
    usePatterns(West, {Line({{pf::AlwaysCards(spade), "Q"}})});
    usePatterns(East, {Line({{pf::AlwaysCards(club), "2"}}), EmptyPatternLine()});
    usePatterns(North, {Line({{pf::AlwaysCards(club), "2"}})});
    // Both pairs are reported, the club conflict first, with the club symbol for clubs.
    EXPECT_FALSE(CheckRequiredCardConflicts(state, port));
    EXPECT_EQ(port.messages,
              (std::vector<std::string>{"\u26632 can not be dealt to both North and East.",
                                        "\u2660Q can not be dealt to both South and West."}));

    // Cards-mode seats and excluded lines take no part.
    port.messages.clear();
    openDefinitions();
    useCards(North, {"5432", "5432", "5432", "A"});
    usePatterns(East, {Line({{pf::AlwaysCards(spade), "A"}}), EmptyPatternLine()});
    usePatterns(South,
                {EmptyPatternLine(), Line({{pf::Included, "1"}, {pf::AlwaysCards(spade), "K"}})});
    usePatterns(West, {Line({{pf::AlwaysCards(spade), "K"}})});
    // East needing the ace North holds in cards mode, and West needing the king that only South's
    // excluded line asks for, both go unreported.
    EXPECT_TRUE(CheckRequiredCardConflicts(state, port));
    EXPECT_TRUE(port.messages.empty());
}

// Each suit takes thirteen consecutive character codes upward from 'A', clubs first and two to
// ace, so 'I' is the club ten, 'Z' the diamond ace and 't' the spade ace.
TEST(DeckCharName, SuitSymbolAndRankLetter) {
    EXPECT_EQ(DeckCharName('A'), "\u26632");
    EXPECT_EQ(DeckCharName('I'), "\u2663T");
    EXPECT_EQ(DeckCharName('Z'), "\u2666A");
    EXPECT_EQ(DeckCharName('f'), "\u2665K");
    EXPECT_EQ(DeckCharName('t'), "\u2660A");
}

} // namespace
} // namespace rq
