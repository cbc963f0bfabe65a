/*
 * Tests the comma-text reader and writer. SplitCommaText splits at commas and blanks, keeps quoted
 * items whole and reads a doubled quote as one quote; SplitCommaTextStrict splits at commas only;
 * JoinCommaText quotes only the items that need it. A join followed by a split is expected to give
 * back the same list, including items holding a NUL byte.
 */
#include "engine/comma_text.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

using Items = std::vector<std::string>;

// The cases show how the edges differ. A bare trailing comma adds an empty item ("a," gives two
// items), but a trailing comma followed by a blank adds none ("a, " gives one). An unclosed quote
// runs to the end of the text, so "\"open" gives "open".
TEST(CommaText, SplitsAtCommasAndBlanksAndKeepsQuotedItems) {
    const struct {
        const char* text;
        Items items;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a,b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {",", {"", ""}},
        {",,,", {"", "", "", ""}},
        {"a,", {"a", ""}},
        {"a, ", {"a"}},
        {" a , b ", {"a", "b"}},
        {"a b", {"a", "b"}},
        {"a, ,b", {"a", "", "b"}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"x,y\"", {"x,y"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"\"", {""}},
        {"\"open", {"open"}},
        {"\"-", {"-"}},
    };
    // The text is streamed with each failure so the failing case is named.
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommaText(c.text), c.items) << "text: " << c.text;
}

// A NUL byte in a stored text once stopped the reader for good, with empty
// items piling up; it separates items as a blank does.
TEST(CommaText, ANulByteSeparatesLikeABlankAndNeverStopsTheReader) {
    using namespace std::string_literals;
    // std::string with the s suffix keeps the embedded NUL bytes; built from a plain char pointer,
    // the text would end at the first NUL.
    const struct {
        std::string text;
        Items items;
    } cases[] = {
        {"\0"s, {}},      {"1,\0,2"s, {"1", "", "2"}},     {"3\0\0004"s, {"3", "4"}},
        {"a,\0"s, {"a"}}, {"\"x\0y\",z"s, {"x\0y"s, "z"}},
    };
    for (const auto& c : cases) {
        // Each split runs through test::FinishesWithin with test::kWaitLimit, and the items it
        // returns are compared.
        const Items items =
            test::FinishesWithin(test::kWaitLimit, [&] { return SplitCommaText(c.text); });
        EXPECT_EQ(items, c.items);
    }
    EXPECT_EQ(SplitCommaText(JoinCommaText({"a\0b"s})), Items{"a\0b"s});
    // "3,2\0,1" holds '3', ',', '2' and then the NUL at index 3; a text without one gives npos.
    EXPECT_EQ(FindUnreadableByte("3,2\0,1"s), 3u);
    EXPECT_EQ(FindUnreadableByte("3,2,1"), std::string_view::npos);
}

// Blanks and quote marks stay inside the items here, so " c" keeps its blank and "\"d" keeps its
// quote.
TEST(CommaText, StrictSplitSeparatesAtCommasOnly) {
    EXPECT_EQ(SplitCommaTextStrict(""), Items{});
    EXPECT_EQ(SplitCommaTextStrict("a b, c,,\"d"), (Items{"a b", " c", "", "\"d"}));
    EXPECT_EQ(SplitCommaTextStrict("x,"), (Items{"x", ""}));
}

TEST(CommaText, JoinQuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(JoinCommaText({}), "");
    EXPECT_EQ(JoinCommaText({"a", "", "b"}), "a,,b");
    EXPECT_EQ(JoinCommaText({"a b", "c,d", "e\"f", "\t"}), "\"a b\",\"c,d\",\"e\"\"f\",\"\t\"");
    // A lone empty item is written as two quotes, because an empty text splits into no items; two
    // empty items need only the comma between them.
    EXPECT_EQ(JoinCommaText({""}), "\"\"");
    EXPECT_EQ(JoinCommaText({"", ""}), ",");
}

TEST(CommaText, JoinedListsSplitBackUnchanged) {
    const Items lists[] = {{"a", "", "b"},          {""},          {"", ""},
                           {"a b", "c,d", "\"q\""}, {"", "x", ""}, {"4-4", "0-37"}};
    for (const Items& items : lists)
        EXPECT_EQ(SplitCommaText(JoinCommaText(items)), items) << JoinCommaText(items);
}

} // namespace
} // namespace rq
