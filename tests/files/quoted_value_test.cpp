/*
 * QuotedValue keeps a value of up to 80 characters as it is and cuts a longer one to its first 80
 * with "..." appended, counting UTF-8 characters rather than bytes.
 */
#include "files/quoted_value.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(QuotedValue, AMessageQuotesEightyCharactersOfAValue) {
    const std::string eighty(80, 'x');
    EXPECT_EQ(QuotedValue(""), "");
    EXPECT_EQ(QuotedValue(eighty), eighty);
    EXPECT_EQ(QuotedValue(eighty + "y"), eighty + "...");
    EXPECT_EQ(QuotedValue(std::string(600000, 'z')), std::string(80, 'z') + "...");
    // Characters, not bytes: "é" is two bytes and never cut in half.
    std::string accented;
    for (int i = 0; i < 80; ++i)
        accented += "\xC3\xA9";
    EXPECT_EQ(QuotedValue(accented), accented);
    EXPECT_EQ(QuotedValue(accented + "\xE2\x82\xAC"), accented + "...");
    // 79 letters and a three-byte euro sign make 80 characters; the y is the 81st.
    EXPECT_EQ(QuotedValue(std::string(79, 'x') + "\xE2\x82\xAC" + "y"),
              std::string(79, 'x') + "\xE2\x82\xAC" + "...");
}

} // namespace
} // namespace rq
