/*
 * Tests seat swapping in two layers. ExchangeSeatDefinitions swaps two seats' hand definitions,
 * while each position keeps its own identity fields. ExchangeHands is the command around it: it
 * refuses the same seat twice, and it asks through a user port before it deletes a project's
 * stored deals. defineSeats gives every seat a distinct set name so each move can be traced. The
 * command tests start from a project with three stored deals and a fake port whose scripted
 * answers decide each question and which records every message and question.
 */
#include "engine/hand_fixture.h"
#include "projects/hand_exchange.h"
#include "projects/project_io_fixture.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/project_settings.h"
#include "support/fake_user_port.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rq {
namespace {

// A recognisable definition for each seat: North by patterns with a set
// name, the others by fixed cards.
void defineSeats(TSeatArray& seats) {
    seats[North].UsePatterns = true;
    // North is defined by two balanced pattern lines under one set name.
    seats[North].PatternLines = {test::Balanced("15-17"), test::Balanced("20-21")};
    seats[North].PatternSetName = "strong NT";
    for (int seat : {East, South, West}) {
        seats[seat].UsePatterns = false;
        // Indexing "AKQ" by seat - 1 gives East 'A', South 'K' and West 'Q' in the last suit. The
        // expectations on "cards 1" to "cards 3" show that East, South and West are 1, 2 and 3.
        seats[seat].SuitCards = {"", "", "", std::string(1, "AKQ"[seat - 1])};
        seats[seat].PatternSetName = "cards " + std::to_string(seat);
    }
}

// Checks the fields that belong to a position rather than to a definition, so they must not move
// in a swap.
void expectIdentity(const TSeat& seat, int index, int partner, int left, int right,
                    const char* name) {
    EXPECT_EQ(seat.Seat, index);
    EXPECT_EQ(seat.Partner, partner);
    EXPECT_EQ(seat.LeftHandOpponent, left);
    EXPECT_EQ(seat.RightHandOpponent, right);
    EXPECT_EQ(seat.SeatName, name);
}

TEST(ExchangeSeatDefinitions, TheDefinitionsMoveAndTakeTheirNewSeatsIdentity) {
    TSeatArray seats = MakeSeatArray();
    defineSeats(seats);
    ExchangeSeatDefinitions(seats, North, East);

    EXPECT_EQ(seats[East].PatternSetName, "strong NT");
    EXPECT_TRUE(seats[East].UsePatterns);
    EXPECT_EQ(seats[East].PatternLines.size(), 2u);
    // "cards 1" and the ace are East's former definition, now at North.
    EXPECT_EQ(seats[North].PatternSetName, "cards 1");
    EXPECT_FALSE(seats[North].UsePatterns);
    EXPECT_EQ(seats[North].SuitCards[3], "A");
    // East's partner is West, its neighbours South (left) and North (right).
    expectIdentity(seats[East], East, West, South, North, "East");
    expectIdentity(seats[North], North, South, East, West, "North");
    // The others are untouched.
    EXPECT_EQ(seats[South].PatternSetName, "cards 2");
    expectIdentity(seats[South], South, North, West, East, "South");
}

TEST(ExchangeSeatDefinitions, NorthAndSouthBecomeEachOthersPartners) {
    TSeatArray seats = MakeSeatArray();
    defineSeats(seats);
    ExchangeSeatDefinitions(seats, North, South);
    EXPECT_EQ(seats[South].PatternSetName, "strong NT");
    EXPECT_EQ(seats[South].Partner, North);
    EXPECT_EQ(seats[North].PatternSetName, "cards 2");
    EXPECT_EQ(seats[North].Partner, South);
    // Twice is the start again.
    ExchangeSeatDefinitions(seats, South, North);
    EXPECT_EQ(seats[North].PatternSetName, "strong NT");
    expectIdentity(seats[North], North, South, East, West, "North");
}

class ExchangeHandsCommand : public test::ProjectIOFixture {
protected:
    void SetUp() override {
        // The project starts with three stored deals.
        const std::uint32_t id = test::NamedProject(DBProject, "P", "", 3);
        boards.SetProject(id);
        boards.LoadBoardList();
        defineSeats(seats);
    }
    // Counts the project's rows in boardplayed in the database itself, not in the loaded list.
    long long storedBoards() {
        return count("select count(*) from boardplayed where projectid = " +
                     std::to_string(boards.GetProjectId()));
    }
    test::FakeUserPort port;
};

TEST_F(ExchangeHandsCommand, TheSameSeatTwiceIsToldAndChangesNothing) {
    // The same seat gives one error message, asks nothing and changes nothing.
    EXPECT_EQ(ExchangeHands(seats, state, boards, port, West, West), TExchangeEnd::SameSeat);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], Tx(TextId::sb_pd_switch_error));
    EXPECT_TRUE(port.questions.empty());
    EXPECT_EQ(seats[West].PatternSetName, "cards 3");
    EXPECT_FALSE(state.ProjectChanged);
    EXPECT_EQ(storedBoards(), 3);
}

TEST_F(ExchangeHandsCommand, TheDealsGoOnlyAfterAYes) {
    port.answers = {false};
    EXPECT_EQ(ExchangeHands(seats, state, boards, port, North, West), TExchangeEnd::Declined);
    ASSERT_EQ(port.questions.size(), 1u);
    // The question states how many deals would go, here 3.
    EXPECT_NE(port.questions[0].find('3'), std::string::npos) << port.questions[0];
    EXPECT_EQ(seats[North].PatternSetName, "strong NT");
    EXPECT_FALSE(state.ProjectChanged);
    EXPECT_EQ(storedBoards(), 3);

    port.answers = {true};
    // A yes swaps the seats, marks both the project and the settings as changed, and empties the
    // stored deals and the loaded list.
    EXPECT_EQ(ExchangeHands(seats, state, boards, port, North, West), TExchangeEnd::Exchanged);
    EXPECT_EQ(seats[West].PatternSetName, "strong NT");
    EXPECT_EQ(seats[North].PatternSetName, "cards 3");
    EXPECT_TRUE(state.ProjectChanged);
    EXPECT_TRUE(state.SettingsChanged);
    EXPECT_EQ(storedBoards(), 0);
    EXPECT_EQ(boards.GetCount(), 0);
}

// The question names what goes with the project's deals.
struct TExchangeWordsCase {
    const char* name;
    int mainMode;
    int boardsMode;
    bool results;
    TextId question;
};

// Lets gtest print a case by its name.
void PrintTo(const TExchangeWordsCase& c, std::ostream* out) {
    *out << c.name;
}

class ExchangeHandsWords : public ExchangeHandsCommand,
                           public ::testing::WithParamInterface<TExchangeWordsCase> {};

TEST_P(ExchangeHandsWords, TheQuestionSaysWhatGoes) {
    const TExchangeWordsCase& c = GetParam();
    state.Settings.MainMode = c.mainMode;
    state.Settings.BoardsCreatedMode = c.boardsMode;
    if (!c.results) {
        // Clearing these two result columns and committing makes the deals count as having no
        // results.
        db->execute("update board set hasddscores = false; update boardplayed set ddleads = ''");
        db->commit();
    }
    port.answers = {false};
    EXPECT_EQ(ExchangeHands(seats, state, boards, port, North, West), TExchangeEnd::Declined);
    // The exact question expected, filled in with the count of three deals.
    EXPECT_EQ(port.questions, std::vector<std::string>{FormatText(Tx(c.question), {"3"})});
    EXPECT_EQ(storedBoards(), 3);
}

// Sample deals without results ask about deleting deals, and with results about deleting results.
// Deals read from a file or copied get the "kept" question whether they have results or not.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfDeals, ExchangeHandsWords,
    ::testing::Values(TExchangeWordsCase{"SampleDeals", BiddingDecisionsMode, BiddingDecisionsMode,
                                         false, TextId::sb_exchangedeletesdeals},
                      TExchangeWordsCase{"SampleDealsWithResults", LeadsMode, LeadsMode, true,
                                         TextId::sb_exchangedeletesresults},
                      TExchangeWordsCase{"DealsReadFromAFile", PracticeHandsMode,
                                         BoardsReadFromFile, false, TextId::sb_exchangedeleteskept},
                      TExchangeWordsCase{"CopiedDealsWithResults", PracticeHandsMode,
                                         BoardsCopiedOrEdited, true,
                                         TextId::sb_exchangedeleteskept}),
    [](const ::testing::TestParamInfo<TExchangeWordsCase>& info) { return info.param.name; });

TEST_F(ExchangeHandsCommand, WithoutDealsNothingIsAsked) {
    boards.DeleteAllBoards();
    // With no deals stored, the swap happens without any question.
    EXPECT_EQ(ExchangeHands(seats, state, boards, port, East, South), TExchangeEnd::Exchanged);
    EXPECT_TRUE(port.questions.empty());
    EXPECT_EQ(seats[East].PatternSetName, "cards 2");
}

} // namespace
} // namespace rq
