#include "dealing_fixture.h"
#include "engine/can_create_file.h"
#include "engine/deal_filter.h"
#include "literal_dealer.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <limits>
#include <random>

namespace rq {
namespace {

using test::Balanced;
using test::DealingSetup;
using test::DefineCards;
using test::DefinePatterns;
using test::Line;
namespace pf = PatternField;

constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

// Definitions that take the dealer down each of its roads.
const std::vector<std::pair<const char*, std::function<void(DealingSetup&)>>>& scenarios() {
    static const std::vector<std::pair<const char*, std::function<void(DealingSetup&)>>> table = {
        {"free", [](DealingSetup&) {}},
        {"balanced North",
         [](DealingSetup& s) { DefinePatterns(s.seat(North), {Balanced("15-17")}); }},
        {"two weighted seats",
         [](DealingSetup& s) {
             DefinePatterns(
                 s.seat(North),
                 {Line({{pf::Length(spade), "5+"}, {pf::Length(heart), "5+"}, {pf::HCP, "8-12"}})});
             DefinePatterns(s.seat(South), {Line({{pf::Length(heart), "0-2"}, {pf::HCP, "13+"}})});
             DefinePatterns(s.seat(East), {Balanced("12-14")});
         }},
        {"fixed South",
         [](DealingSetup& s) {
             DefineCards(s.seat(South), "KQ5.T98.7432.A64");
             DefinePatterns(s.seat(East), {Balanced("15-17")});
             DefinePatterns(s.seat(West), {Line({{pf::HCP, "8-9"}})});
         }},
        {"weighted seats around a fixed one",
         [](DealingSetup& s) {
             DefineCards(s.seat(West), "AKQ2.32.5432.432");
             DefinePatterns(s.seat(North), {Line({{pf::Length(spade), "5+"}})});
             DefinePatterns(s.seat(South), {Line({{pf::Length(heart), "6+"}})});
         }},
        {"always-card",
         [](DealingSetup& s) {
             DefinePatterns(s.seat(North),
                            {Line({{pf::AlwaysCards(spade), "A"}, {pf::HCP, "12+"}})});
             DefinePatterns(s.seat(South), {Line({{pf::Length(heart), "6+"}})});
         }},
        {"second weighted seat without the first",
         [](DealingSetup& s) {
             DefinePatterns(s.seat(North), {Line({{pf::Length(spade), "6+"}})});
             DefinePatterns(s.seat(South), {Line({{pf::Length(heart), "6+"}})});
             DefinePatterns(s.seat(East), {Line({{pf::NeverCards(club), "A"}})});
         }},
        {"excluded lines and pairs",
         [](DealingSetup& s) {
             DefinePatterns(
                 s.seat(North),
                 {Line({{pf::Included, "1"}, {pf::HCP, "0-9"}}),
                  Line({{pf::HCP, "12-14"}, {pf::PairHCP, "25+"}, {pf::TP, "13+"}}),
                  Line({{pf::HCP, "15-17"}, {pf::PairTP, "26+"}, {pf::TrumpForTP, "3"}})});
         }},
    };
    return table;
}

TEST(Dealer, ShufflesAsTheRulesSay) {
    DealingSetup s;
    DealingSetup literalSetup;
    test::LiteralDealer literal(literalSetup.state, literalSetup.dealer);
    const std::string shuffled = s.dealer.ShuffleCards("ABCDEFGHIJKLM");
    EXPECT_EQ(shuffled, literal.ShuffleCards("ABCDEFGHIJKLM"));
    EXPECT_EQ(shuffled, "BGJEILCHKMAFD");
    EXPECT_EQ(s.state.DealSeed, -1234568); // the complement of 1234567
    EXPECT_EQ(literalSetup.state.DealSeed, -1234568);
}

// The dealer keeps hands as bit sets and skips what it need not deal; the
// cards, their order and the draws must stay those of the rules.
TEST(Dealer, DealsTheSameCardsAsTheRules) {
    for (const auto& [name, define] : scenarios()) {
        DealingSetup fast, slow;
        define(fast);
        define(slow);
        ASSERT_TRUE(fast.Prepare()) << name;
        ASSERT_TRUE(slow.Prepare()) << name;
        test::LiteralDealer literal(slow.state, slow.dealer);
        for (int deal = 0; deal < 300; ++deal) {
            fast.dealer.DealOneDeal();
            literal.DealOneDeal();
            for (int seat = North; seat <= West; ++seat)
                ASSERT_EQ(fast.state.DealtSeats[seat].Cards, slow.state.DealtSeats[seat].Cards)
                    << name << ", deal " << deal << ", seat " << seat;
            ASSERT_EQ(fast.state.DealSeed, slow.state.DealSeed) << name;
        }
    }
}

// DealUntilMatch gives up early on hopeless attempts, yet finds the deals,
// the counts and the pattern numbers of the plain loop.
TEST(Dealer, SearchEqualsTheLoopOfDealAndFilter) {
    for (const auto& [name, define] : scenarios()) {
        DealingSetup fast, slow;
        define(fast);
        define(slow);
        ASSERT_TRUE(fast.Prepare()) << name;
        ASSERT_TRUE(slow.Prepare()) << name;
        for (int board = 0; board < 20; ++board) {
            const TDealSearch search = fast.dealer.DealUntilMatch(kNoLimit);
            std::int64_t attempts = 0;
            bool matched = false;
            while (!matched) {
                slow.dealer.DealOneDeal();
                ++attempts;
                matched = slow.dealer.DealMatchesDefinitions();
            }
            ASSERT_TRUE(search.Matched);
            ASSERT_EQ(search.Attempts, attempts) << name << ", board " << board;
            ASSERT_EQ(fast.Deal(), slow.Deal()) << name;
            ASSERT_EQ(fast.state.DealSeed, slow.state.DealSeed) << name;
            for (int seat = North; seat <= West; ++seat) {
                const TSeat& a = fast.state.DealtSeats[seat];
                const TSeat& b = slow.state.DealtSeats[seat];
                ASSERT_EQ(a.MatchedPattern, b.MatchedPattern) << name;
                ASSERT_EQ(a.TrumpForTP, b.TrumpForTP) << name;
                ASSERT_EQ(a.DummyPoints, b.DummyPoints) << name;
            }
        }
    }
}

TEST(Dealer, SearchStopsAfterItsAttempts) {
    DealingSetup s;
    DefinePatterns(s.seat(North), {Line({{pf::HCP, "30+"}})});
    ASSERT_TRUE(s.Prepare());
    const TDealSearch search = s.dealer.DealUntilMatch(500);
    EXPECT_FALSE(search.Matched);
    EXPECT_EQ(search.Attempts, 500);
    EXPECT_EQ(s.state.DealSeed, -1234568); // the generator goes on from where it was
}

TEST(Dealer, SameSeedSameDeals) {
    auto run = [](std::int32_t seed) {
        DealingSetup s;
        DefinePatterns(s.seat(North), {Balanced("15-17")});
        EXPECT_TRUE(s.Prepare());
        s.state.DealSeed = seed;
        std::vector<std::string> deals;
        for (int i = 0; i < 20; ++i) {
            s.dealer.DealUntilMatch(kNoLimit);
            deals.push_back(s.Deal());
        }
        return deals;
    };
    const auto first = run(1234567);
    EXPECT_EQ(run(1234567), first);
    EXPECT_NE(run(7654321), first);
    // Pinned, so that a change of the random sequence shows.
    EXPECT_EQ(first[0], "N:73.AQJ82.KQ6.A72 KJT.43.AT942.K96 A86542.K96.J5.Q4 Q9.T75.873.JT853");
}

TEST(Dealer, FourFixedSeatsAreDealtInTheirOrder) {
    DealingSetup s;
    DefineCards(s.seat(North), "AKQJ.T98.765.432");
    DefineCards(s.seat(East), "T98.AKQJ.432.765");
    DefineCards(s.seat(South), "765.432.AKQJ.T98");
    DefineCards(s.seat(West), "432.765.T98.AKQJ");
    ASSERT_TRUE(s.Prepare());
    EXPECT_EQ(s.dealer.SeatDealOrder(), (std::array<int, 4>{North, East, South, West}));
    EXPECT_FALSE(s.dealer.UseWeightFirst());
    const std::string layout =
        "N:AKQJ.T98.765.432 T98.AKQJ.432.765 765.432.AKQJ.T98 432.765.T98.AKQJ";
    for (int i = 0; i < 5; ++i) {
        s.dealer.DealOneDeal();
        EXPECT_TRUE(s.dealer.DealMatchesDefinitions());
        EXPECT_EQ(s.Deal(), layout);
    }
}

TEST(Dealer, LeastLikelySeatFirstEarlierSeatOnTies) {
    DealingSetup s;
    DefinePatterns(s.seat(East), {Line({{pf::Length(spade), "5+"}})});
    DefinePatterns(s.seat(West), {Line({{pf::Length(spade), "5+"}})});
    DefinePatterns(s.seat(South), {Line({{pf::Length(club), "7+"}})});
    DefineCards(s.seat(North), "AKQ.AKQ.AKQ.AKQJ");
    ASSERT_TRUE(s.Prepare());
    EXPECT_EQ(s.dealer.SeatProbability(East), s.dealer.SeatProbability(West));
    EXPECT_EQ(s.dealer.SeatProbability(North), 2.0);
    EXPECT_EQ(s.dealer.SeatDealOrder(), (std::array<int, 4>{South, East, West, North}));
    EXPECT_TRUE(s.dealer.UseWeightFirst());
    EXPECT_TRUE(s.dealer.UseWeightSecond());
    for (int i = 0; i < 50; ++i) {
        s.dealer.DealOneDeal();
        s.dealer.DealMatchesDefinitions();
        EXPECT_GE(s.state.DealtSeats[South].Suits[club].Length, 7);
        EXPECT_GE(s.state.DealtSeats[East].Suits[spade].Length, 5);
    }
}

TEST(Dealer, AlwaysCardsTurnTheWeightingOff) {
    DealingSetup s;
    DefinePatterns(s.seat(North), {Line({{pf::AlwaysCards(spade), "A"}, {pf::Length(heart), "6+"}}),
                                   Line({{pf::AlwaysCards(spade), "AK"}})});
    ASSERT_TRUE(s.Prepare());
    EXPECT_FALSE(s.dealer.UseWeightFirst());
    EXPECT_TRUE(s.dealer.ShapeList().Empty());
    for (int i = 0; i < 100; ++i) {
        s.dealer.DealOneDeal();
        EXPECT_NE(s.state.DealtSeats[North].Cards.find(DeckChar(spade, 14)), std::string::npos);
    }
}

// Only the first seat's weighting is turned off by a seat's never-cards; the
// second seat, no longer dealt by the pick, must still get its thirteen cards.
TEST(Dealer, EverySeatGetsThirteenCards) {
    DealingSetup s;
    for (const auto& [name, define] : scenarios())
        if (std::string_view(name) == "second weighted seat without the first") define(s);
    ASSERT_TRUE(s.Prepare());
    EXPECT_FALSE(s.dealer.UseWeightFirst());
    EXPECT_TRUE(s.dealer.UseWeightSecond());
    for (int i = 0; i < 100; ++i) {
        s.dealer.DealOneDeal();
        TCardMask all = 0;
        for (const TSeat& seat : s.state.DealtSeats) {
            ASSERT_EQ(seat.Cards.size(), 13u);
            all |= CardMaskOf(seat.Cards);
        }
        EXPECT_EQ(all, (TCardMask{1} << 52) - 1);
    }
}

TEST(Dealer, ImpossibleHand) {
    DealingSetup s;
    DefineCards(s.seat(West), "AKQJT98.AKQJT9..");
    DefinePatterns(s.seat(North),
                   {Line({{pf::Length(spade), "7+"}}), Line({{pf::Length(heart), "8+"}})});
    EXPECT_FALSE(s.Prepare());
    ASSERT_EQ(s.port.messages.size(), 1u);
    EXPECT_EQ(s.port.messages[0], "North\n\nThis hand is impossible to deal!");
}

TEST(Dealer, TesterFilesOnTheDesktop) {
    test::TempDir desktop;
    DealingSetup s;
    DefinePatterns(s.seat(North), {Line({{pf::Length(spade), "5+"}, {pf::Length(heart), "5+"}})});
    DefinePatterns(s.seat(South), {Line({{pf::Length(heart), "0-1"}})});
    s.dealer.TesterMode = true;
    s.dealer.DiagnosticsFolder = desktop.path();
    ASSERT_TRUE(s.Prepare());
    EXPECT_TRUE(std::filesystem::is_empty(desktop.path())) << "written once the run goes ahead";
    s.dealer.WriteTesterFiles(s.port);
    EXPECT_TRUE(s.port.messages.empty());

    auto readLines = [&](const char* name) {
        std::ifstream in(desktop / name);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    };
    // The last seat examined was South: one line per allowed length set.
    const auto probabilities = readLines("GetShapeProb.csv");
    ASSERT_FALSE(probabilities.empty());
    EXPECT_EQ(probabilities[0].substr(26), ",2,0,0,0,13");
    const auto list = readLines("ShapeList.csv");
    ASSERT_EQ(list.size(), s.dealer.ShapeList().Entries.size() + 1);
    EXPECT_EQ(list.front().substr(0, 27), "0.000000000000000000000000=");
    EXPECT_EQ(list.back(), FormatWeightKey(s.dealer.ShapeList().TotalWeight) + "=Total");
    EXPECT_EQ(s.dealer.ShapeList().Lines(false).back(), list[list.size() - 2]);
}

// A tester table that cannot be written is told once a run (not for each
// restricted seat), and the other table is written all the same: without the
// Desktop folder both are told; with a folder in the place of one, the other
// is there.
TEST(Dealer, EachTesterTableIsWrittenOrToldOnceARun) {
    test::TempDir home;
    const std::filesystem::path desktop = home / "Desktop";
    const std::filesystem::path probabilities = desktop / "GetShapeProb.csv";
    const std::filesystem::path list = desktop / "ShapeList.csv";
    DealingSetup s;
    DefinePatterns(s.seat(North), {Line({{pf::Length(spade), "5+"}, {pf::Length(heart), "5+"}})});
    DefinePatterns(s.seat(East), {Line({{pf::Length(club), "4+"}})});
    DefinePatterns(s.seat(South), {Line({{pf::Length(heart), "0-1"}})});
    s.dealer.TesterMode = true;
    s.dealer.DiagnosticsFolder = desktop;
    const auto run = [&s] {
        s.port.messages.clear();
        ASSERT_TRUE(s.Prepare());
        EXPECT_TRUE(s.dealer.UseWeightFirst());
        s.dealer.WriteTesterFiles(s.port);
    };
    const std::vector<std::string> both = {CannotCreateFileText(probabilities, ENOENT),
                                           CannotCreateFileText(list, ENOENT)};
    for (int n = 1; n <= 2; ++n) {
        run();
        EXPECT_EQ(s.port.messages, both) << "run " << n;
    }

    std::filesystem::create_directories(probabilities);
    run();
    EXPECT_EQ(s.port.messages,
              std::vector<std::string>{CannotCreateFileText(probabilities, EISDIR)});
    EXPECT_TRUE(std::filesystem::is_regular_file(list));
}

TEST(Dealer, TesterCanTurnTheWeightingOff) {
    DealingSetup s;
    DefinePatterns(s.seat(North), {Line({{pf::Length(spade), "6+"}})});
    ASSERT_TRUE(s.Prepare());
    EXPECT_TRUE(s.dealer.UseWeightFirst());
    s.dealer.TesterMode = true;
    s.dealer.UseShapeOptimization = false;
    ASSERT_TRUE(s.Prepare());
    EXPECT_FALSE(s.dealer.UseWeightFirst());
}

} // namespace
} // namespace rq
