#include "engine/card_codes.h"
#include "engine/define_session.h"
#include "engine/engine_state.h"
#include "engine/hand_compiler.h"
#include "hand_fixture.h"
#include "support/fake_user_port.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace rq {
namespace {

namespace pf = PatternField;
using test::Line;

class DefineSession : public ::testing::Test {
protected:
    TEngineState state;
    test::FakeUserPort port;

    DefineSession() { state.SuitNames = {"Clubs", "Diamonds", "Hearts", "Spades"}; }

    TSeat& seat(int s) { return state.DefinedSeats[static_cast<std::size_t>(s)]; }
    void useCards(int s, std::array<std::string, 4> holdings) {
        seat(s).UsePatterns = false;
        seat(s).SuitCards = std::move(holdings);
        CompileHandDefinition(seat(s));
    }
    void usePatterns(int s, std::vector<std::string> lines) {
        seat(s).UsePatterns = true;
        seat(s).PatternLines = std::move(lines);
    }
    static int bit(int rank) { return 1 << rank; }
};

TEST_F(DefineSession, OtherSeatsFixedAndRequiredCardsAreTaken) {
    useCards(North, {"", "", "", "AKQ"}); // spades A K Q
    // East needs the heart ace in every pattern, the heart king in only one.
    usePatterns(East,
                {Line({{pf::AlwaysCards(heart), "AK"}}), Line({{pf::AlwaysCards(heart), "A"}})});
    // West needs the club two in its only pattern but is not compiled.
    usePatterns(West, {Line({{pf::AlwaysCards(club), "2"}})});
    TDefineSession session(state, South);
    EXPECT_EQ(session.TakenCards[spade], bit(14) | bit(13) | bit(12));
    EXPECT_EQ(session.TakenCards[heart], bit(14));
    EXPECT_EQ(session.TakenCards[club], bit(2));
    EXPECT_TRUE(session.IsTaken(heart, 14));
    EXPECT_FALSE(session.IsTaken(heart, 13));
    // A taken card can not be chosen.
    EXPECT_FALSE(session.ToggleCard(spade, 14));
    EXPECT_FALSE(session.IsChosen(spade, 14));
    EXPECT_TRUE(session.ToggleCard(heart, 13));
    EXPECT_TRUE(session.IsChosen(heart, 13));
    EXPECT_TRUE(session.ToggleCard(heart, 13));
    EXPECT_FALSE(session.IsChosen(heart, 13));
}

TEST_F(DefineSession, StartsFromTheHoldingsAndGivesAnEmptySeatOnePattern) {
    useCards(South, {"32", "", "", "AK"});
    seat(South).PatternLines.clear();
    TDefineSession session(state, South);
    EXPECT_EQ(session.ChosenCards[club], bit(3) | bit(2));
    EXPECT_EQ(session.ChosenCards[spade], bit(14) | bit(13));
    EXPECT_EQ(session.PatternCount(), 1);
    EXPECT_EQ(session.PatternLine(0), EmptyPatternLine());
}

TEST_F(DefineSession, StoringCardsWritesHoldingsAndShape) {
    TDefineSession session(state, North);
    session.ToggleCard(spade, 14);
    session.ToggleCard(spade, 10);
    session.ToggleCard(club, 2);
    session.StoreCards("mine");
    EXPECT_EQ(seat(North).SuitCards[spade], "AT");
    EXPECT_EQ(seat(North).SuitCards[club], "2");
    EXPECT_EQ(seat(North).Shape, "2001");
    EXPECT_EQ(seat(North).CardCount(), 3);
    EXPECT_EQ(seat(North).PatternSetName, "mine");
    EXPECT_EQ(session.ChosenCount(), 3);
}

TEST_F(DefineSession, FinishingCardsNeedsNoneOrThirteen) {
    TDefineSession session(state, West);
    EXPECT_TRUE(session.FinishCards(port));
    for (int rank = 14; rank >= 3; --rank)
        session.ToggleCard(spade, rank);
    EXPECT_FALSE(session.FinishCards(port));
    EXPECT_EQ(port.messages, std::vector<std::string>{"West must have exactly 13 cards."});
    session.ToggleCard(heart, 2);
    session.StoreCards("");
    EXPECT_TRUE(session.FinishCards(port));
    EXPECT_EQ(seat(West).Suits[spade].FixedMask, session.ChosenCards[spade]);
}

TEST_F(DefineSession, EachClashingSeatAndSuitIsReported) {
    TDefineSession session(state, South);
    // Thirteen cards chosen while nobody else holds any.
    for (int rank = 14; rank >= 8; --rank)
        session.ToggleCard(spade, rank);
    for (int rank = 14; rank >= 9; --rank)
        session.ToggleCard(heart, rank);
    session.StoreCards("");
    // Then North and East turn out to hold some of them (the definitions
    // changed under a session made before).
    useCards(North, {"", "", "A", "A"});
    usePatterns(East, {Line({{pf::AlwaysCards(spade), "K"}})});
    TDefineSession again(state, South);
    again.ChosenCards = session.ChosenCards;
    EXPECT_FALSE(again.FinishCards(port));
    EXPECT_EQ(port.messages,
              (std::vector<std::string>{"North and South have the same card in Spades",
                                        "North and South have the same card in Hearts",
                                        "East and South have the same card in Spades"}));
}

TEST_F(DefineSession, CancelPutsBackCardsPatternsAndModeExactly) {
    useCards(East, {"5432", "5432", "432", "AK"});
    const std::string line = Line({{pf::HCP, "12-14"}});
    seat(East).PatternLines = {line};
    seat(East).PatternSetName = "old";
    const TSeat before = seat(East);

    TDefineSession session(state, East);
    session.ToggleCard(spade, 12);
    session.ToggleCard(spade, 11);
    session.StoreCards("typed");
    // A refused OK (15 cards) must not keep the cards as the saved ones.
    EXPECT_FALSE(session.FinishCards(port));
    seat(East).UsePatterns = true;
    session.StorePattern(0, Line({{pf::HCP, "20"}}));
    session.AppendPattern(EmptyPatternLine());
    session.Restore();

    EXPECT_EQ(seat(East).SuitCards, before.SuitCards);
    EXPECT_EQ(seat(East).PatternLines, before.PatternLines);
    EXPECT_FALSE(seat(East).UsePatterns);
    for (int suit = club; suit <= spade; ++suit) {
        EXPECT_EQ(seat(East).Suits[suit].RankMask, before.Suits[suit].RankMask);
        EXPECT_EQ(seat(East).Suits[suit].FixedMask, before.Suits[suit].FixedMask);
    }
    EXPECT_EQ(seat(East).PatternSetName, "typed"); // a typed name stays
}

TEST_F(DefineSession, CancelAfterAPatternSetWasReadGoesBackToTheOpening) {
    // East empty (no cards, no name), as at the start of a new project.
    useCards(East, {"", "", "", ""});
    const TSeat before = seat(East);
    TDefineSession session(state, East);
    // What a library read writes into the seat: patterns, cards and name.
    seat(East).UsePatterns = true;
    seat(East).PatternLines = {Line({{pf::HCP, "20-21"}})};
    seat(East).SuitCards = {"", "", "", "AK"};
    seat(East).SavedSuitCards = seat(East).SuitCards;
    seat(East).PatternSetName = "Two NT";
    session.Restart();
    EXPECT_EQ(session.ChosenCards[spade], 0) << "the read set is shown by its patterns";
    session.StorePattern(0, Line({{pf::HCP, "22-23"}}));
    session.Restore();

    EXPECT_FALSE(seat(East).UsePatterns);
    EXPECT_EQ(seat(East).PatternLines, before.PatternLines);
    EXPECT_EQ(seat(East).SuitCards, before.SuitCards);
    EXPECT_EQ(seat(East).SavedSuitCards, before.SavedSuitCards);
    EXPECT_EQ(seat(East).PatternSetName, "") << "the read set's name goes with it";
    EXPECT_EQ(session.ChosenCards, (std::array<int, SuitCount>{}));

    // A name typed after the read stays, as a typed name always does.
    TDefineSession again(state, East);
    seat(East).PatternSetName = "Two NT";
    again.Restart();
    seat(East).PatternSetName = "Mine";
    again.Restore();
    EXPECT_EQ(seat(East).PatternSetName, "Mine");
}

// Reset, Erase all patterns and Clear all cards empty the name; Cancel puts
// the opening name back, unless a name was typed after.
TEST_F(DefineSession, CancelPutsBackANameTheDialogEmptied) {
    const std::vector<std::function<void(TDefineSession&)>> erasers = {
        [](TDefineSession& s) { s.EraseName(); }, [](TDefineSession& s) { s.EraseAllPatterns(); },
        [](TDefineSession& s) { s.ClearCards(); }};
    usePatterns(North, {Line({{pf::HCP, "12-14"}})});
    for (std::size_t n = 0; n < erasers.size(); ++n) {
        seat(North).PatternSetName = "weaknt";
        TDefineSession session(state, North);
        erasers[n](session);
        EXPECT_EQ(seat(North).PatternSetName, "") << n;
        session.Restore();
        EXPECT_EQ(seat(North).PatternSetName, "weaknt") << n;

        TDefineSession typed(state, North);
        erasers[n](typed);
        seat(North).PatternSetName = "strong"; // typed into the name box
        typed.Restore();
        EXPECT_EQ(seat(North).PatternSetName, "strong") << n;
    }
}

TEST_F(DefineSession, WhatWasTypedIntoARefusedPatternFollowsItsPattern) {
    usePatterns(North, {"a", "b", "c"});
    TDefineSession session(state, North);
    TPatternFields typed(EmptyPatternLine());
    typed.Set(48, "xxxx");
    session.KeepRefused(2, typed);
    EXPECT_EQ(session.FirstRefused(), 2);
    EXPECT_EQ(seat(North).PatternLines[2], "c") << "the seat only holds checked lines";
    session.DeletePattern(0); // the patterns after it move up
    ASSERT_NE(session.Refused(1), nullptr);
    EXPECT_EQ((*session.Refused(1))[48], "xxxx");
    EXPECT_EQ(session.Refused(2), nullptr);
    session.StorePattern(1, EmptyPatternLine()); // stored once it passes
    EXPECT_EQ(session.FirstRefused(), -1);
    session.KeepRefused(0, typed);
    session.Restore();
    EXPECT_EQ(session.FirstRefused(), -1);
    EXPECT_EQ(seat(North).PatternLines, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(DefineSession, CancelOfAnEmptySeatLeavesItEmpty) {
    seat(North).PatternLines.clear();
    TDefineSession session(state, North);
    session.Restore();
    EXPECT_TRUE(seat(North).PatternLines.empty());
}

TEST_F(DefineSession, DefinitionChangedFollowsCardsPatternsAndMode) {
    {
        TDefineSession session(state, North);
        session.UpdateDefinitionChanged();
        EXPECT_FALSE(session.DefinitionChanged); // the added empty pattern is no change
    }
    {
        TDefineSession session(state, North);
        session.ToggleCard(club, 5);
        session.UpdateDefinitionChanged();
        EXPECT_TRUE(session.DefinitionChanged);
    }
    {
        TDefineSession session(state, North);
        session.StorePattern(0, Line({{pf::Included, "1"}}));
        session.UpdateDefinitionChanged();
        EXPECT_TRUE(session.DefinitionChanged);
        EXPECT_TRUE(seat(North).NoIncludedPattern || !seat(North).UsePatterns);
    }
    {
        TDefineSession session(state, North);
        seat(North).UsePatterns = !seat(North).UsePatterns;
        session.UpdateDefinitionChanged();
        EXPECT_TRUE(session.DefinitionChanged);
    }
}

// South on patterns, put on its kept cards as the dialog opens (the Leads
// mode): OK keeps a change even with the cards untouched, going back to the
// patterns is none, and Cancel gives South its patterns and its own cards.
TEST_F(DefineSession, AnOpeningThatChangedTheSeatCountsFromTheSeatBeforeIt) {
    usePatterns(South, {Line({{pf::HCP, "15-17"}})});
    seat(South).SuitCards = {"AQJ", "K7", "KJ6", "T8543"};
    const TSeat before = seat(South);
    const auto putOnCards = [this] { useCards(South, {"962", "A4", "Q73", "KJ852"}); };
    {
        putOnCards();
        TDefineSession session(state, South, &before);
        EXPECT_EQ(session.ChosenCount(), 13);
        session.UpdateDefinitionChanged();
        EXPECT_TRUE(session.DefinitionChanged);
    }
    {
        putOnCards();
        TDefineSession session(state, South, &before);
        seat(South).UsePatterns = true;
        session.UpdateDefinitionChanged();
        EXPECT_FALSE(session.DefinitionChanged);
        session.Restore();
        EXPECT_TRUE(seat(South).UsePatterns);
        EXPECT_EQ(seat(South).SuitCards, before.SuitCards);
        EXPECT_EQ(seat(South).PatternLines, before.PatternLines);
    }
}

TEST_F(DefineSession, PatternListOperations) {
    usePatterns(North, {"a", "b", "c"});
    TDefineSession session(state, North);
    EXPECT_EQ(session.DeletePattern(2), 1); // the last one: the one before is shown
    EXPECT_EQ(session.DeletePattern(0), 0);
    EXPECT_EQ(seat(North).PatternLines, std::vector<std::string>{"b"});
    EXPECT_EQ(session.DeletePattern(0), 0); // the only one becomes the empty pattern
    EXPECT_EQ(seat(North).PatternLines, std::vector<std::string>{EmptyPatternLine()});
    EXPECT_TRUE(session.DefinitionChanged);

    seat(North).PatternSetName = "set";
    session.EraseAllPatterns();
    EXPECT_EQ(seat(North).PatternSetName, "");

    for (int k = 1; k < TDefineSession::PatternLimit; ++k)
        EXPECT_TRUE(session.AppendPattern(EmptyPatternLine()));
    EXPECT_FALSE(session.AppendPattern(EmptyPatternLine()));
    EXPECT_EQ(session.PatternCount(), TDefineSession::PatternLimit);
}

} // namespace
} // namespace rq
