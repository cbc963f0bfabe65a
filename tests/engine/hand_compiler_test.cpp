/*
 * Tests how a seat's hand definition is compiled for dealing: parsing of range texts, turning
 * holdings into deck characters, and CompileHandDefinition over pattern lines or, in cards mode,
 * over fixed holdings. Lines are built with test::Line from PatternField numbers and their texts.
 * Compiling writes cleaned fields back into PatternLines, fills one tDealRecord per line in
 * Patterns, and sets seat-wide fixed, always and never cards and suit length bounds. The last test
 * checks that compiling twice changes nothing.
 */
#include "engine/call_codes.h"
#include "engine/hand_compiler.h"
#include "hand_fixture.h"

#include <gtest/gtest.h>

#include <locale>

namespace rq {
namespace {

using test::Line;
namespace pf = PatternField;

// Turns patterns mode on, so CompileHandDefinition reads PatternLines instead of the seat's suit
// holdings.
TSeat patternSeat(std::vector<std::string> lines, THand seat = North) {
    TSeat definition(seat);
    definition.UsePatterns = true;
    definition.PatternLines = std::move(lines);
    return definition;
}

// Against the default "0-37", a missing end takes the default end, and "a+" takes the default top.
// An unreadable end becomes -99 and makes the call return false, as do "5-" and "12.5". "" and "-"
// give the whole default range.
TEST(RangeParsing, IntegerRanges) {
    const struct {
        const char* text;
        int low, high;
        bool readable;
    } cases[] = {
        {"12+", 12, 37, true},    {"5-", 5, -99, false},     {"-7", -99, 7, true},
        {"8", 8, 8, true},        {"", 0, 37, true},         {"-", 0, 37, true},
        {"10-15", 10, 15, true},  {"abc", -99, -99, false},  {"x-4", -99, 4, false},
        {"abc+", -99, 37, false}, {"12.5", -99, -99, false},
    };
    for (const auto& c : cases) {
        TIntRange range;
        EXPECT_EQ(ParseIntRange(c.text, "0-37", range), c.readable) << c.text;
        EXPECT_EQ(range.Low, c.low) << c.text;
        EXPECT_EQ(range.High, c.high) << c.text;
    }
    TIntRange range;
    EXPECT_TRUE(ParseIntRange("3+", "", range)); // no default top: the plus form reads 100
    EXPECT_EQ(range.High, 100);
}

// A numpunct facet with a comma as decimal point, installed globally to check that real ranges
// ignore the locale.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(RangeParsing, RealRangesUseThePointInAnyLocale) {
    // locale::global returns the previous locale, which is restored before any check so a failing
    // check cannot leave the comma locale installed.
    const std::locale before =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    TRealRange range;
    const bool readable = ParseRealRange("6.5-7.5", "0-12", range);
    std::locale::global(before);
    EXPECT_TRUE(readable);
    EXPECT_EQ(range.Low, 6.5);
    EXPECT_EQ(range.High, 7.5);
    // "7.5+" takes the default top of 12. "6,5" fails because only the point is read.
    EXPECT_TRUE(ParseRealRange("7.5+", "0-12", range));
    EXPECT_EQ(range.Low, 7.5);
    EXPECT_EQ(range.High, 12);
    EXPECT_FALSE(ParseRealRange("6,5", "0-12", range));
}

TEST(RangeParsing, SuitPairHCP) {
    TIntRange range;
    // Only a single value or "a-b" is accepted. On failure the range is set to 0..0 rather than
    // left as it was.
    EXPECT_TRUE(ParsePairHCPText("5-9", range));
    EXPECT_EQ(range.Low, 5);
    EXPECT_EQ(range.High, 9);
    EXPECT_TRUE(ParsePairHCPText("7", range));
    EXPECT_EQ(range.Low, 7);
    EXPECT_EQ(range.High, 7);
    EXPECT_FALSE(ParsePairHCPText("5+", range)); // no plus form here: 0..0
    EXPECT_EQ(range.Low, 0);
    EXPECT_EQ(range.High, 0);
}

TEST(HandCompiler, HoldingTextsBecomeDeckCharacters) {
    // Each card becomes one deck character for its suit. Lower case is read, "-" gives nothing,
    // characters such as ">" and "x" are dropped, and a repeated card appears once. FilterCards
    // keeps the characters of its first argument that are also in the second. With an empty first
    // argument and the flag true, it returns the second whole.
    EXPECT_EQ(HoldingToDeckChars(spade, "AK"), "ts");
    EXPECT_EQ(HoldingToDeckChars(spade, "ak"), "ts");
    EXPECT_EQ(HoldingToDeckChars(club, "T2"), "IA");
    EXPECT_EQ(HoldingToDeckChars(heart, "-"), "");
    EXPECT_EQ(HoldingToDeckChars(heart, "A>Kx"), "gf");
    EXPECT_EQ(HoldingToDeckChars(diamond, "AA"), "Z");
    EXPECT_EQ(FilterCards("ts", "sr", false), "s");
    EXPECT_EQ(FilterCards("", "sr", true), "sr");
}

TEST(HandCompiler, AlwaysCardsCommonToEveryLine) {
    // AlwaysCards is the intersection of the lines' always cards (K alone). AnyAlwaysCards holds
    // each line's characters in turn, so the shared card appears twice. MinSuitLength takes the
    // smallest count of always spades over the lines, here 2 in both.
    TSeat seat = patternSeat(
        {Line({{pf::AlwaysCards(spade), "AK"}}), Line({{pf::AlwaysCards(spade), "KQ"}})});
    CompileHandDefinition(seat);
    EXPECT_EQ(seat.AlwaysCards, "s");
    EXPECT_EQ(seat.FixedCards, "s");
    EXPECT_EQ(seat.AnyAlwaysCards, "tssr");
    EXPECT_EQ(seat.FixedSuitCount[spade], 1);
    EXPECT_EQ(seat.MinSuitLength[spade], 2); // both lines need two spades
    EXPECT_EQ(seat.MaxSuitLength[spade], 13);
    EXPECT_EQ(seat.MinSuitLength[heart], 0);
    ASSERT_EQ(seat.Patterns.size(), 2u);
    EXPECT_EQ(seat.Patterns[0].AlwaysCards, CardMaskOf("ts"));
    EXPECT_EQ(seat.Patterns[0].LengthRange[spade].Low, 2);
}

TEST(HandCompiler, ExcludedLinesTakePartInTheIntersection) {
    // Setting Included to "1" makes a line excluded (the record's Included reads false), yet its
    // cards still enter the intersections: A ∩ AK and 2 ∩ 23. AnyAlwaysCards takes only the
    // included line.
    TSeat seat = patternSeat(
        {Line({{pf::AlwaysCards(spade), "AK"}, {pf::NeverCards(heart), "2"}}),
         Line(
             {{pf::Included, "1"}, {pf::AlwaysCards(spade), "A"}, {pf::NeverCards(heart), "23"}})});
    CompileHandDefinition(seat);
    EXPECT_EQ(seat.AlwaysCards, "t");
    EXPECT_EQ(seat.NeverCards, "[");
    EXPECT_EQ(seat.AnyAlwaysCards, "ts"); // the excluded line needs no card
}

// A seat of excluded lines accepts every hand they do not match: the cards
// they name must not become the seat's fixed cards.
TEST(HandCompiler, ExcludedLinesAloneFixNoCards) {
    // With no included line, all seat-wide card sets and counts stay empty, while the line's own
    // record keeps its always card.
    TSeat seat = patternSeat({Line({{pf::Included, "1"},
                                    {pf::AlwaysCards(spade), "A"},
                                    {pf::NeverCards(club), "2"},
                                    {pf::HCP, "20+"}})});
    CompileHandDefinition(seat);
    EXPECT_EQ(seat.FixedCards, "");
    EXPECT_EQ(seat.AlwaysCards, "");
    EXPECT_EQ(seat.NeverCards, "");
    EXPECT_EQ(seat.AnyAlwaysCards, "");
    EXPECT_EQ(seat.FixedSuitCount[spade], 0);
    EXPECT_EQ(seat.Patterns[0].AlwaysCards, CardMaskOf("t")); // the line itself still needs it
}

TEST(HandCompiler, AlwaysCardsRaiseTheLengthFloorEvenPastTheTop) {
    // Three always spades lift the record's low end to 3 though its top stays 2, so the record
    // holds low above high. The seat-wide bounds become 3 to 3.
    TSeat seat = patternSeat({Line({{pf::AlwaysCards(spade), "AKQ"}, {pf::Length(spade), "0-2"}})});
    CompileHandDefinition(seat);
    EXPECT_EQ(seat.Patterns[0].LengthRange[spade].Low, 3);
    EXPECT_EQ(seat.Patterns[0].LengthRange[spade].High, 2);
    EXPECT_EQ(seat.MinSuitLength[spade], 3);
    EXPECT_EQ(seat.MaxSuitLength[spade], 3);
}

TEST(HandCompiler, ShapeFieldsAreCleanedAndStoredBack) {
    // Separators are removed from shape texts and the result is written back, giving "4432". Digit
    // order matters, so 4-4-3-2 is included but 4-3-4-2 is not. The extent fields bound how many
    // shape fields each block reads.
    TSeat seat = patternSeat({Line({{pf::FirstIncludedShape, "4-4=3-2"},
                                    {pf::FirstIncludedShape + 1, "55"},
                                    {pf::LastIncludedShape, "49"},
                                    {pf::FirstExcludedShape, "4333"},
                                    {pf::LastExcludedShape, "56"}})});
    CompileHandDefinition(seat);
    const TPatternFields fields(seat.PatternLines[0]);
    EXPECT_EQ(fields[pf::FirstIncludedShape], "4432");
    const tDealRecord& record = seat.Patterns[0];
    EXPECT_TRUE(record.HasIncludedShapes);
    EXPECT_TRUE(record.IncludedShapes.Contains(ShapeIndex(4, 4, 3, 2)));
    EXPECT_FALSE(record.IncludedShapes.Contains(ShapeIndex(4, 3, 4, 2)));
    EXPECT_TRUE(record.IncludedShapes.Contains(ShapeIndex(1, 5, 2, 5)));
    EXPECT_TRUE(record.ExcludedShapes.Contains(ShapeIndex(4, 3, 3, 3)));
    EXPECT_FALSE(record.ExcludedShapes.Contains(ShapeIndex(3, 4, 3, 3)));
    // -1 means every field was readable.
    EXPECT_EQ(record.UnreadableField, -1);
}

TEST(HandCompiler, ShapeExtentsStayInsideTheirBlocks) {
    // Field 32 pointing into the excluded block must not turn excluded shapes
    // into included ones.
    TSeat seat = patternSeat({Line({{pf::LastIncludedShape, "60"},
                                    {pf::FirstExcludedShape, "4333"},
                                    {pf::LastExcludedShape, "99"},
                                    {pf::FirstIncludedShape + 2, ""}})});
    // The included block reads nothing when its extent reaches into the excluded block, and also
    // when no extent is given, even with a shape filled in.
    CompileHandDefinition(seat);
    const tDealRecord& record = seat.Patterns[0];
    EXPECT_FALSE(record.HasIncludedShapes);
    EXPECT_TRUE(record.ExcludedShapes.Contains(ShapeIndex(4, 3, 3, 3)));

    TSeat none = patternSeat({Line({{pf::FirstIncludedShape, "5431"}})}); // no extent given
    CompileHandDefinition(none);
    EXPECT_FALSE(none.Patterns[0].HasIncludedShapes);
}

TEST(HandCompiler, RecordFieldsFromTheLine) {
    // Ranges not written take defaults: KR tops at 36, Zar starts at 8, key cards top at 5, pair
    // lengths top at 13. A Test flag is set only when its range limits something, so the full TP
    // range leaves TestTP false and an absent Zar leaves TestZar false. "23" in top honours gives
    // a count of 2 and a depth of 3.
    TSeat seat = patternSeat({Line({{pf::Included, "1"},
                                    {pf::RuleIndex, "3"},
                                    {pf::HCP, "12-14"},
                                    {pf::LTC, "6.5-7.5"},
                                    {pf::TP, "0-37"},
                                    {pf::KR, "10+"},
                                    {pf::TrumpForTP, "2"},
                                    {pf::DummyPoints, "1"},
                                    {pf::TopHonours(heart), "23"},
                                    {pf::Balanced, "1"},
                                    {pf::RelativeLength(0), "4"},
                                    {pf::SuitPairHCP(2), "5-9"},
                                    {pf::PairHCP, "25-40"},
                                    {pf::PairLength(spade), "8-13"}})});
    CompileHandDefinition(seat);
    const tDealRecord& r = seat.Patterns[0];
    EXPECT_FALSE(r.Included);
    EXPECT_EQ(r.RuleIndex, 3);
    EXPECT_EQ(r.HCPRange.Low, 12);
    EXPECT_EQ(r.HCPRange.High, 14);
    EXPECT_EQ(r.LTCRange.Low, 6.5);
    EXPECT_TRUE(r.TestLTC);
    EXPECT_FALSE(r.TestTP); // the full range limits nothing
    EXPECT_TRUE(r.TestKR);
    EXPECT_EQ(r.KRRange.High, 36);
    EXPECT_FALSE(r.TestZar);
    EXPECT_EQ(r.ZarRange.Low, 8);
    EXPECT_EQ(r.TrumpForTP, heart);
    EXPECT_FALSE(r.DummyPoints);
    EXPECT_TRUE(r.TestTopHonours[heart]);
    EXPECT_FALSE(r.TestTopHonours[spade]);
    EXPECT_EQ(r.TopHonourCount[heart], 2);
    EXPECT_EQ(r.TopHonourDepth[heart], 3);
    EXPECT_TRUE(r.Balanced);
    EXPECT_EQ(r.RelativeLength[0], 4);
    EXPECT_TRUE(r.HasPairHCPText[2]);
    EXPECT_FALSE(r.HasPairHCPText[0]);
    EXPECT_EQ(r.PairHCPText[2].High, 9);
    EXPECT_TRUE(r.TestPairHCP);
    EXPECT_FALSE(r.TestPairTP);
    EXPECT_EQ(r.PairLengthRange[spade].Low, 8);
    EXPECT_EQ(r.PairLengthRange[club].High, 13);
    EXPECT_EQ(r.KeyCardRange.High, 5);
    EXPECT_EQ(r.UnreadableField, -1);
}

TEST(HandCompiler, IndexesOutsideTheirRangeReadAsNone) {
    // Index texts out of range or unreadable ("7", "9", "x", "-1") fall back to rule 0 and NT
    // without being noted as unreadable.
    TSeat seat = patternSeat({Line({{pf::RuleIndex, "7"}, {pf::TrumpForTP, "9"}}),
                              Line({{pf::RuleIndex, "x"}, {pf::TrumpForTP, "-1"}})});
    CompileHandDefinition(seat);
    for (const tDealRecord& r : seat.Patterns) {
        EXPECT_EQ(r.RuleIndex, 0);
        EXPECT_EQ(r.TrumpForTP, NT);
    }
}

TEST(HandCompiler, UnreadableValuesAreNoted) {
    const struct {
        int field;
        const char* text;
    } cases[] = {{pf::HCP, "5-"},
                 {pf::LTC, "abc"},
                 {pf::Length(club), "4-x"},
                 {pf::PairKR, "1-2-3"},
                 {pf::TopHonours(spade), "ab"},
                 {pf::SuitPairHCP(1), "5+"}};
    for (const auto& c : cases) {
        TSeat seat = patternSeat({Line({{c.field, c.text}})});
        CompileHandDefinition(seat);
        EXPECT_EQ(seat.Patterns[0].UnreadableField, c.field) << c.text;
    }
    TSeat shape =
        patternSeat({Line({{pf::FirstExcludedShape, "44a"}, {pf::LastExcludedShape, "56"}})});
    CompileHandDefinition(shape);
    EXPECT_EQ(shape.Patterns[0].UnreadableField, pf::FirstExcludedShape);
}

// A line of an older or damaged layout is padded from the empty template; the
// rest of the definition stays.
TEST(HandCompiler, ShortLinesArePaddedNotWiped) {
    // "1,0,12-15" has only three comma-separated fields. The rest are taken from the empty
    // template, which supplies "4" for TrumpForTP, and the second line is compiled as well.
    TSeat seat = patternSeat({"1,0,12-15", Line({{pf::HCP, "20+"}})});
    CompileHandDefinition(seat);
    ASSERT_EQ(seat.PatternLines.size(), 2u);
    const TPatternFields padded(seat.PatternLines[0]);
    EXPECT_EQ(padded.Count(), 100);
    EXPECT_EQ(padded[pf::HCP], "12-15");
    EXPECT_EQ(padded[pf::TrumpForTP], "4");
    EXPECT_FALSE(seat.Patterns[0].Included);
    EXPECT_EQ(seat.Patterns[0].HCPRange.High, 15);
    EXPECT_EQ(seat.Patterns[1].HCPRange.Low, 20);
}

TEST(HandCompiler, UnrestrictedOnlyForOneTemplateLine) {
    // Each template counts as unrestricted only as the seat's single line. Two template lines, or
    // one changed field, are not. An empty seat is unrestricted and has its lines set to the
    // default template.
    for (const std::string& line :
         {EmptyPatternLine(), DeclarerPatternLine(), DefaultRangeTemplate()}) {
        TSeat seat = patternSeat({line});
        CompileHandDefinition(seat);
        EXPECT_TRUE(seat.Patterns[0].Unrestricted);
    }
    TSeat two = patternSeat({EmptyPatternLine(), EmptyPatternLine()});
    CompileHandDefinition(two);
    EXPECT_FALSE(two.Patterns[0].Unrestricted);
    EXPECT_FALSE(two.Patterns[1].Unrestricted);

    TSeat changed = patternSeat({Line({{pf::HCP, "10+"}})});
    CompileHandDefinition(changed);
    EXPECT_FALSE(changed.Patterns[0].Unrestricted);

    TSeat empty = patternSeat({});
    EXPECT_TRUE(SeatIsUnrestricted(empty));
    EXPECT_EQ(empty.PatternLines, std::vector<std::string>{DefaultRangeTemplate()});
}

TEST(HandCompiler, AdvancedModeBidOfNorthOnly) {
    // Patterns is sized beforehand so AMDeclarer can be preset. The empty line must then keep 3,
    // showing that compiling leaves that field alone when no bid is given. "4SE" splits into the
    // bid "4S" and declarer East, and "Pass" gives PassCode.
    TSeat north = patternSeat({Line({{pf::AdvancedModeBid, "4SE"}}), EmptyPatternLine(),
                               Line({{pf::AdvancedModeBid, "Pass"}})});
    north.Patterns.resize(3);
    north.Patterns[1].AMDeclarer = 3;
    CompileHandDefinition(north);
    EXPECT_EQ(north.Patterns[0].AMBid, ContractFromText("4S"));
    EXPECT_EQ(north.Patterns[0].AMDeclarer, East);
    EXPECT_EQ(north.Patterns[1].AMBid, NoBidCode);
    EXPECT_EQ(north.Patterns[1].AMDeclarer, 3); // left as it was
    EXPECT_EQ(north.Patterns[2].AMBid, PassCode);

    // The same bid on East gives 0, because only North reads the advanced-mode bid.
    TSeat east = patternSeat({Line({{pf::AdvancedModeBid, "4SE"}})}, East);
    CompileHandDefinition(east);
    EXPECT_EQ(east.Patterns[0].AMBid, 0);
}

TEST(HandCompiler, CardsModeFixesTheHoldings) {
    // In cards mode each holding fixes its cards. SuitCards follows the order clubs, diamonds,
    // hearts, spades, as the checks show. A fixed holding sets both length bounds of its suit. The
    // always cards and the trump choice of patterns mode are cleared.
    TSeat seat(South);
    seat.UsePatterns = false;
    seat.SuitCards = {"a2", "-", "KQJ", "AKQJT98"};
    seat.AlwaysCards = "x";
    seat.TrumpForTP = spade;
    CompileHandDefinition(seat);
    EXPECT_EQ(seat.FixedCards, "MAfedtsrqpon");
    EXPECT_EQ(seat.Suits[club].RankMask, HoldingToMask("A2"));
    EXPECT_EQ(seat.Suits[club].FixedMask, HoldingToMask("A2"));
    EXPECT_EQ(seat.Suits[diamond].RankMask, 0);
    EXPECT_EQ(seat.FixedSuitCount[diamond], 0); // "-" is a void, not a card
    EXPECT_EQ(seat.MinSuitLength[spade], 7);
    EXPECT_EQ(seat.MaxSuitLength[heart], 3);
    EXPECT_EQ(seat.AlwaysCards, "");
    EXPECT_EQ(seat.AnyAlwaysCards, "");
    EXPECT_EQ(seat.TrumpForTP, NT);
}

TEST(HandCompiler, CompilingAgainChangesNothing) {
    // Compiling a second time must leave the rewritten lines equal and still give two records, so
    // the cleaned shape "5431" reads back to the same shape.
    TSeat seat = patternSeat({Line({{pf::HCP, "12-14"},
                                    {pf::FirstIncludedShape, "5-4-3-1"},
                                    {pf::LastIncludedShape, "48"}}),
                              Line({{pf::Included, "1"}, {pf::AlwaysCards(heart), "AQ"}})});
    CompileHandDefinition(seat);
    const std::vector<std::string> lines = seat.PatternLines;
    EXPECT_EQ(TPatternFields(lines[0])[pf::FirstIncludedShape], "5431");
    CompileHandDefinition(seat);
    EXPECT_EQ(seat.PatternLines, lines);
    EXPECT_EQ(seat.Patterns.size(), 2u);
    EXPECT_TRUE(seat.Patterns[0].IncludedShapes.Contains(ShapeIndex(5, 4, 3, 1)));
    // A line as the dialog writes it passes through unchanged.
    TSeat written = patternSeat({Line({{pf::HCP, "12"}, {pf::Length(club), "5-5"}})});
    const std::vector<std::string> before = written.PatternLines;
    // An already clean line, such as "5-5" for a length, is not rewritten.
    CompileHandDefinition(written);
    EXPECT_EQ(written.PatternLines, before);
}

} // namespace
} // namespace rq
