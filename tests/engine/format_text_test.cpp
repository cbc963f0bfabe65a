/*
 * Tests FormatText, which fills %s and %d placeholders in order from a list of strings and turns
 * %% into %, while a placeholder without an argument, an unknown "%x" and a trailing "%" stay as
 * written.
 */
#include "resources/format_text.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(FormatText, FillsPlaceholdersInTurn) {
    EXPECT_EQ(FormatText("Too many cards dealt to %s, pattern %d", {"North", "2"}),
              "Too many cards dealt to North, pattern 2");
    EXPECT_EQ(FormatText("100%% of %s", {"East"}), "100% of East");
    EXPECT_EQ(FormatText("%s and %s", {"one"}), "one and %s"); // missing argument: kept
    EXPECT_EQ(FormatText("%x %s%", {"a"}), "%x a%");
}

} // namespace
} // namespace rq
