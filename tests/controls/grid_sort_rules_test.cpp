/*
 * Checks numeric sort keys, row ordering and direction toggling for grid sorting, and the
 * thousands grouping of cell numbers, under English, German and C locales. SortedRowOrder returns
 * the original row indices in sorted order, and rows with equal keys keep their original order.
 */
#include "controls/cell_number_format.h"
#include "controls/grid_sort_rules.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

// The two locales swap separators. English groups with a comma and uses a decimal point; German
// groups with a dot and uses a decimal comma.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

TEST(GridSortRules, NumericKeys) {
    EXPECT_DOUBLE_EQ(NumericSortKey("1,200", kEnglish), 1200);
    EXPECT_DOUBLE_EQ(NumericSortKey("12.5", kEnglish), 12.5);
    EXPECT_DOUBLE_EQ(NumericSortKey("-450", kEnglish), -450);
    // Text that does not read as a number, including empty text, gets the key 0.
    EXPECT_DOUBLE_EQ(NumericSortKey("word", kEnglish), 0);
    EXPECT_DOUBLE_EQ(NumericSortKey("", kEnglish), 0);
    // A decimal comma is a decimal comma, not a thousands separator.
    EXPECT_DOUBLE_EQ(NumericSortKey("12,5", kGerman), 12.5);
    EXPECT_DOUBLE_EQ(NumericSortKey("1.200", kGerman), 1200);
}

TEST(GridSortRules, NumericSortPutsNumbersInValueOrder) {
    QStringList texts{"1,200", "950", "x", "-5", "10"};
    auto order = SortedRowOrder(texts, kSortNumeric, true, kEnglish);
    EXPECT_EQ(order, (std::vector<int>{3, 2, 4, 1, 0})); // -5, x (=0), 10, 950, 1,200
    auto down = SortedRowOrder(texts, kSortNumeric, false, kEnglish);
    // Descending is the exact reverse of ascending here, because no keys tie.
    EXPECT_EQ(down, (std::vector<int>{0, 1, 4, 2, 3}));
}

TEST(GridSortRules, TextSortIgnoresCase) {
    QStringList texts{"beta", "Alpha", "alpha2", "Gamma"};
    EXPECT_EQ(SortedRowOrder(texts, kSortTextNoCase, true, kEnglish),
              (std::vector<int>{1, 2, 0, 3}));
    // Letters that differ in case only keep their order.
    EXPECT_EQ(SortedRowOrder({"B", "b", "A", "a"}, kSortText, true, kEnglish),
              (std::vector<int>{2, 3, 0, 1}));
    // kSortText ignores case as well: "B" and "b" tie and keep their order, as do "A" and "a".
    EXPECT_EQ(CompareCellTexts("abc", "ABC", kSortText, true, kEnglish), 0);
    EXPECT_LT(CompareCellTexts("a", "B", kSortText, true, kEnglish), 0);
    // Sorting descending flips the sign of the comparison.
    EXPECT_GT(CompareCellTexts("a", "B", kSortText, false, kEnglish), 0);
}

TEST(GridSortRules, EqualRowsKeepTheirOrder) {
    QStringList texts{"1", "2", "1", "2", "1"};
    // The three "1" rows come out as 0, 2, 4 and the "2" rows as 1, 3, each group in its original
    // order.
    EXPECT_EQ(SortedRowOrder(texts, kSortNumeric, true, kEnglish),
              (std::vector<int>{0, 2, 4, 1, 3}));
}

TEST(GridSortRules, ToggledDirection) {
    // When the two column arguments match, the direction flips; otherwise the direction passed in
    // is kept.
    EXPECT_TRUE(ToggledSortAscending(0, 0, false));  // first click on column 0: ascending
    EXPECT_FALSE(ToggledSortAscending(0, 2, false)); // other column: keeps descending
    EXPECT_FALSE(ToggledSortAscending(2, 2, true));
}

TEST(CellNumberFormat, EnglishCases) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {{"1234567", "1,234,567"}, {"12", "12"},       {"1,234", "1,234"},
                          {"word", "word"},         {"12.5%", "12.5%"}, {"-987654", "-987654"},
                          {"-4500", "-4,500"},      {"999", "999"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatCellNumber(c.text, kEnglish), QString(c.shown)) << c.text;
}

TEST(CellNumberFormat, DecimalCommaIsNotDropped) {
    // The German decimal comma is read as a decimal point, and 12.5 is shown rounded to 13.
    EXPECT_EQ(FormatCellNumber("12,5", kGerman), "13");
    EXPECT_EQ(FormatCellNumber("1234567", kGerman), "1.234.567");
}

TEST(CellNumberFormat, CLocaleStillGroupsThousands) {
    // The C locale still gets comma grouping.
    EXPECT_EQ(FormatCellNumber("1234567", QLocale::c()), "1,234,567");
}

} // namespace
} // namespace rq
