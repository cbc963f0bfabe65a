/*
 * Checks the pattern-line templates and TPatternFields, the comma-separated field list that is
 * indexed by field number and written back with Text(). The tests cover the empty and declarer
 * templates and the default full ranges. They also cover which values count as empty or
 * restricted, reads and writes beyond the stored fields, and ConvertPatternList padding short
 * stored lines to the hundred-field form.
 */
#include "engine/comma_text.h"
#include "engine/pattern_line.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rq {
namespace {

// In the empty template only fields 0, 1, 11, 12 and 65 to 68 carry fixed values; every other
// field must be blank.
TEST(PatternLine, EmptyTemplateHasHundredFieldsWithItsFixedValues) {
    const std::string& line = EmptyPatternLine();
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 99);
    const TPatternFields fields(line);
    ASSERT_EQ(fields.Count(), 100);
    for (int i = 0; i < 100; ++i) {
        const bool set = i == 0 || i == 1 || i == 11 || i == 12 || (i >= 65 && i <= 68);
        EXPECT_EQ(fields[i].empty(), !set) << "field " << i;
    }
    EXPECT_EQ(fields[PatternField::TrumpForTP], "4");
    EXPECT_EQ(fields[PatternField::DummyPoints], "0");
    EXPECT_EQ(fields[PatternField::SingletonHonour(3)], "0");
}

TEST(PatternLine, TemplatesDifferWhereTheyShould) {
    const TPatternFields empty(EmptyPatternLine());
    const TPatternFields declarer(DeclarerPatternLine());
    for (int i = 0; i < 100; ++i) {
        // The declarer template differs from the empty one only in DummyPoints, which is 1 instead
        // of 0.
        if (i != PatternField::DummyPoints) {
            EXPECT_EQ(empty[i], declarer[i]) << i;
        }
    }
    EXPECT_EQ(declarer[PatternField::DummyPoints], "1");

    // DefaultRangeFields gives each field its full range, such as 0-37 for HCP and 16-90 for
    // PairZar; the suit-pair HCP fields have no default range.
    const TPatternFields& ranges = DefaultRangeFields();
    ASSERT_EQ(ranges.Count(), 100);
    EXPECT_EQ(ranges[PatternField::DummyPoints], "1");
    EXPECT_EQ(ranges[PatternField::HCP], "0-37");
    EXPECT_EQ(ranges[PatternField::Zar], "8-58");
    EXPECT_EQ(ranges[PatternField::Length(0)], "0-13");
    EXPECT_EQ(ranges[PatternField::PairZar], "16-90");
    EXPECT_EQ(ranges[PatternField::PairLength(3)], "0-13");
    EXPECT_EQ(ranges[PatternField::SuitPairHCP(0)], "");
    // A new line is the declarer template with its advanced-mode bid set to the second argument.
    EXPECT_EQ(NewPatternLines("1", "4SN"), [] {
        TPatternFields f(DeclarerPatternLine());
        f.Set(PatternField::AdvancedModeBid, "4SN");
        return f.Text();
    }());
}

TEST(PatternLine, EmptyValueForms) {
    // A lone dash, a lone comma and a quote followed by a dash all count as empty; a space, a zero
    // and a double dash do not.
    for (const char* text : {"", "-", ",", "\"-"})
        EXPECT_TRUE(IsEmptyValue(text)) << text;
    for (const char* text : {" ", "0", "--", "0-37"})
        EXPECT_FALSE(IsEmptyValue(text)) << text;
}

// A value restricts only if it is not empty and differs from the full range, so 0-37 for TP lets
// any hand through while 0-36 does not.
TEST(PatternLine, RestrictedMeansNeitherEmptyNorTheFullRange) {
    EXPECT_FALSE(IsRestrictedValue("", PatternField::TP));
    EXPECT_FALSE(IsRestrictedValue("0-37", PatternField::TP));
    EXPECT_TRUE(IsRestrictedValue("0-36", PatternField::TP));
    EXPECT_TRUE(IsRestrictedValue("12+", PatternField::HCP));
}

TEST(PatternLine, FieldsReadPastTheEndAreEmptyAndPaddingUsesTheTemplate) {
    // Reads beyond either end, a negative index included, give an empty string; Set beyond the end
    // grows the list with blank fields up to that index.
    TPatternFields fields("1,2");
    EXPECT_EQ(fields[5], "");
    EXPECT_EQ(fields[-1], "");
    fields.Set(4, "x");
    EXPECT_EQ(fields.Count(), 5);
    EXPECT_EQ(fields.Text(), "1,2,,,x");

    // Padded fills every field after the given ones from the empty template, so fixed values such
    // as TrumpForTP 4 appear.
    const TPatternFields padded = TPatternFields::Padded("1,2");
    ASSERT_EQ(padded.Count(), 100);
    EXPECT_EQ(padded[0], "1");
    EXPECT_EQ(padded[1], "2");
    EXPECT_EQ(padded[PatternField::TrumpForTP], "4");
    EXPECT_EQ(padded[PatternField::SingletonHonour(0)], "0");
}

// Builds count blank fields, joined by the caller into an older, shorter line.
std::vector<std::string> fieldsOf(int count) {
    return std::vector<std::string>(static_cast<std::size_t>(count), "");
}

TEST(PatternLine, ConvertPadsShortListsToHundredFields) {
    // A 78-field line and a three-field line both come back with exactly 100 fields, blank from 78
    // on, and their given values are kept.
    std::vector<std::string> lines = {JoinCommaText(fieldsOf(78)), "0,1,2"};
    ConvertPatternList(lines);
    for (const std::string& line : lines) {
        const TPatternFields fields(line);
        ASSERT_EQ(fields.Count(), 100);
        for (int i = 78; i < 100; ++i)
            EXPECT_EQ(fields[i], "");
    }
    EXPECT_EQ(TPatternFields(lines[1])[2], "2");
}

TEST(PatternLine, ConvertLeavesAListAloneWhenItsFirstLineIsCurrent) {
    // Only the first line decides whether to convert: it already has 100 fields, so the short
    // second line is left alone; an empty list stays empty.
    std::vector<std::string> lines = {EmptyPatternLine(), "0,1"};
    const auto before = lines;
    ConvertPatternList(lines);
    EXPECT_EQ(lines, before);
    std::vector<std::string> none;
    ConvertPatternList(none);
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace rq
