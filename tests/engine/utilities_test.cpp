/*
 * Checks the small text and number helpers: padding, replacing, matching and splitting strings,
 * rounding and comparing numbers, and parsing integers and reals. The real-number tests switch to
 * a locale with a decimal comma to show that stored numbers always use the point. The parsers
 * report success by their result and write the number to an out parameter.
 */
#include "engine/numbers.h"
#include "engine/utilities.h"

#include <gtest/gtest.h>

#include <clocale>

namespace rq {
namespace {

TEST(Utilities, TextHelpers) {
    EXPECT_EQ(ZeroPad(1, 2), "01");
    // Padding only adds zeros: a number wider than the width is kept whole, and a minus sign goes
    // before the zeros.
    EXPECT_EQ(ZeroPad(123, 2), "123");
    EXPECT_EQ(ZeroPad(-5, 3), "-005");
    EXPECT_EQ(ReplaceAll("a-b-c", "-", "--"), "a--b--c");
    // Matches are replaced left to right without overlap, so "aaa" gives one "b" and a leftover
    // "a"; an empty pattern leaves the text as it is.
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("Abc", "a", "x"), "Abc"); // case-sensitive
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    // Matching ignores case and gives the index of the first match, or -1 when nothing matches.
    EXPECT_EQ(IndexOfText("pass", {"Dbl", "Pass"}), 1);
    EXPECT_EQ(IndexOfText("PASS", {"pass"}), 0);
    EXPECT_EQ(IndexOfText("x", {}), -1);
    EXPECT_EQ(RemoveChar(' ', " a b "), "ab");
    EXPECT_TRUE(CharInSet('3', "0123456789"));
    EXPECT_FALSE(CharInSet('x', "0123456789"));
    EXPECT_STREQ(BoolToText(true), "true");
    EXPECT_STREQ(BoolToText(false), "false");
    // Runs of separators make no empty fields, so a text of separators only gives an empty list.
    EXPECT_EQ(SplitText(' ', "  a bc   d "), (std::vector<std::string>{"a", "bc", "d"}));
    EXPECT_TRUE(SplitText(',', ",,").empty());
}

TEST(Utilities, SqueezeToWidthRemovesEveryBlank) {
    auto tenPerChar = [](const std::string& text) { return 10 * static_cast<int>(text.size()); };
    EXPECT_EQ(SqueezeToWidth("A K 2", 50, tenPerChar), "A K 2");
    // "A K 10 2" is 8 characters, 80 units, over the width of 50, so every blank goes; "A K 2" is
    // exactly 50 and is kept.
    EXPECT_EQ(SqueezeToWidth("A K 10 2", 50, tenPerChar), "AK102");
}

TEST(Utilities, NumberHelpers) {
    // A negative second argument rounds to that many places after the point; a positive one rounds
    // to that power of ten (1234 to 1200). Halves go away from zero: 12.5 to 13, -2.345 to -2.35.
    EXPECT_DOUBLE_EQ(RoundDecimals(2.345, -2), 2.35);
    EXPECT_DOUBLE_EQ(RoundDecimals(-2.345, -2), -2.35);
    EXPECT_DOUBLE_EQ(RoundDecimals(2.344, -2), 2.34);
    EXPECT_DOUBLE_EQ(RoundDecimals(12.5, 0), 13);
    EXPECT_DOUBLE_EQ(RoundDecimals(1234, 2), 1200);
    // The result codes the order: 0 for less, 1 for equal, 2 for greater.
    EXPECT_EQ(CompareOrder(1, 2), 0);
    EXPECT_EQ(CompareOrder(2, 2), 1);
    EXPECT_EQ(CompareOrder(2.5, 2.0), 2);
    EXPECT_EQ(AmountAbove(5, 3), 2);
    EXPECT_EQ(AmountAbove(3, 5), 0);
    EXPECT_EQ(AddPercent(200, 15), 230);
    // 96 screen units give 600 printer units, a factor of 6.25, so 1 unit rounds to 6.
    EXPECT_EQ(ToPrinterUnits(96), 600);
    EXPECT_EQ(ToPrinterUnits(1), 6);
}

TEST(Numbers, TryTextToIntNeverThrows) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Blanks anywhere are dropped before parsing, so " 1 2 " reads as 12; any failure, including a
    // value too large for an int, sets the value to 0 in place of the 42 it started with.
    const Case cases[] = {{" 1 2 ", true, 12}, {"-7", true, -7},  {"+7", true, 7},
                          {"", false, 0},      {"   ", false, 0}, {"abc", false, 0},
                          {"12a", false, 0},   {"1.5", false, 0}, {"99999999999", false, 0},
                          {"+", false, 0},     {"+-3", false, 0}};
    for (const Case& c : cases) {
        int value = 42;
        EXPECT_EQ(TryTextToInt(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(Numbers, RealsUseThePointInEveryLocale) {
    // A locale with a decimal comma must not change stored numbers.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;

    EXPECT_EQ(RealToText(2.35), "2.35");
    EXPECT_EQ(RealToText(13), "13");
    EXPECT_EQ(RealToText(-0.5), "-0.5");
    EXPECT_EQ(RealToText(-0.0), "0");
    // Output is short enough to hide binary rounding: 0.1 + 0.2 prints as "0.3", and negative zero
    // prints as "0".
    EXPECT_EQ(RealToText(0.1 + 0.2), "0.3");
    double value = 0;
    EXPECT_TRUE(TextToReal("6.5", value));
    EXPECT_DOUBLE_EQ(value, 6.5);
    EXPECT_TRUE(TextToReal("1e3", value));
    EXPECT_DOUBLE_EQ(value, 1000);
    EXPECT_FALSE(TextToReal("6,5", value));
    EXPECT_FALSE(TextToReal("nan", value));
    EXPECT_FALSE(TextToReal("", value));
    // Blanks inside are dropped as for integers, and a failed parse sets the value to 0.
    EXPECT_TRUE(TryTextToFloat(" -1 2.5 ", value));
    EXPECT_DOUBLE_EQ(value, -12.5);
    EXPECT_FALSE(TryTextToFloat("x", value));
    EXPECT_EQ(value, 0);
    // Each printed value must read back to within a relative error of 1e-14.
    for (double x : {0.1, 1.0 / 3, 123456.789, -2.35, 1e-7})
        EXPECT_TRUE(TextToReal(RealToText(x), value) && std::abs(value - x) < 1e-14 * std::abs(x));

    if (german) std::setlocale(LC_ALL, saved.c_str());
}

TEST(Numbers, ListSeparatorFollowsTheDecimalPoint) {
    // A decimal comma takes a semicolon as list separator; a decimal point takes a comma.
    EXPECT_EQ(ListSeparatorFor(','), ';');
    EXPECT_EQ(ListSeparatorFor('.'), ',');
}

} // namespace
} // namespace rq
