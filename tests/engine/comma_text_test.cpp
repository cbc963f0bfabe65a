#include "engine/comma_text.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

using Items = std::vector<std::string>;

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
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommaText(c.text), c.items) << "text: " << c.text;
}

TEST(CommaText, StrictSplitSeparatesAtCommasOnly) {
    EXPECT_EQ(SplitCommaTextStrict(""), Items{});
    EXPECT_EQ(SplitCommaTextStrict("a b, c,,\"d"), (Items{"a b", " c", "", "\"d"}));
    EXPECT_EQ(SplitCommaTextStrict("x,"), (Items{"x", ""}));
}

TEST(CommaText, JoinQuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(JoinCommaText({}), "");
    EXPECT_EQ(JoinCommaText({"a", "", "b"}), "a,,b");
    EXPECT_EQ(JoinCommaText({"a b", "c,d", "e\"f", "\t"}), "\"a b\",\"c,d\",\"e\"\"f\",\"\t\"");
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
