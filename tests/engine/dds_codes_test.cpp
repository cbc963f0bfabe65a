/*
 * Checks the translations into and out of solver codes: vulnerability texts to par modes, suit
 * indexes to the solver's strain order, and return codes to message texts. It also checks that
 * ShowDDSError hands those texts to a user port, here a test::FakeUserPort that keeps each
 * message.
 */
#include "engine/dds_codes.h"
#include "support/fake_user_port.h"

#include <gtest/gtest.h>

#include <climits>

namespace rq {
namespace {

TEST(DDSCodes, VulnerabilityTextsMapToParModes) {
    // Some spellings are matched in lower case too ("ns", "none"), and the empty text gives 0, the
    // same mode as "None".
    const std::pair<const char*, int> cases[] = {
        {"NS", 2},   {"N-S", 2},  {"N_S", 2},  {"ns", 2},   {"E-W", 3},  {"EW", 3}, {"All", 1},
        {"both", 1}, {"Both", 1}, {"None", 0}, {"none", 0}, {"Love", 0}, {"", 0},
    };
    for (const auto& [text, mode] : cases)
        EXPECT_EQ(DDSVulnerability(text), mode) << text;
}

TEST(DDSCodes, StrainsCountFromSpadesAndNoTrumpStays) {
    EXPECT_EQ(DDSStrain(0), 3);
    EXPECT_EQ(DDSStrain(1), 2);
    EXPECT_EQ(DDSStrain(2), 1);
    EXPECT_EQ(DDSStrain(3), 0);
    EXPECT_EQ(DDSStrain(4), 4);
    // Suits 0 to 3 map in reverse order and 4 stays 4, so mapping twice gives each suit back.
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(DDSStrain(DDSStrain(s)), s);
}

TEST(DDSCodes, ErrorTextsByAbsoluteCode) {
    EXPECT_EQ(DDSErrorText(-1), "No valid card");
    EXPECT_EQ(DDSErrorText(-2), "Number of cards=0");
    EXPECT_EQ(DDSErrorText(-11), "DDS needs at least 512 MB RAM to solve this difficult hand");
    EXPECT_EQ(DDSErrorText(-12), "Suit or rank value out of range for Suit or Rank");
    // The text is chosen by the code's absolute value, so 12 reads like -12. Codes without a text
    // get the fallback with the number in full, even INT_MIN.
    EXPECT_EQ(DDSErrorText(12), "Suit or rank value out of range for Suit or Rank");
    EXPECT_EQ(DDSErrorText(-13), "Access error");
    EXPECT_EQ(DDSErrorText(-14), "Unknown Double Dummy Solver error no.: -14");
    EXPECT_EQ(DDSErrorText(-15), "Unknown Double Dummy Solver error no.: -15");
    EXPECT_EQ(DDSErrorText(-99), "Unknown Double Dummy Solver error no.: -99");
    EXPECT_EQ(DDSErrorText(INT_MIN), "Unknown Double Dummy Solver error no.: -2147483648");
}

TEST(DDSCodes, ShowDDSErrorSendsTheTextToTheUser) {
    test::FakeUserPort port;
    ShowDDSError(port, -12);
    ShowDDSError(port, -15);
    // One message is sent per call, in call order.
    ASSERT_EQ(port.messages.size(), 2u);
    EXPECT_EQ(port.messages[0], "Suit or rank value out of range for Suit or Rank");
    EXPECT_EQ(port.messages[1], "Unknown Double Dummy Solver error no.: -15");
}

} // namespace
} // namespace rq
