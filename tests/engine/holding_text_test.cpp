#include "engine/holding_text.h"
#include "support/fake_user_port.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

constexpr int A = 1 << 14, K = 1 << 13, Q = 1 << 12, J = 1 << 11, T = 1 << 10;

TEST(HoldingText, ParseHoldingInTheCardLanguage) {
    struct Case {
        const char* text;
        TLang lang;
        int mask;
        int beeps;
    };
    const Case cases[] = {
        {"AK 10 x", 0, A | K | T, 1},
        {"EDK", 1, A | Q | K, 0},     // Danish
        {"kn", 2, J, 0},              // Norwegian jack as typed
        {"D Kn 10", 4, Q | J | T, 0}, // Swedish
        {"K", 2, K, 0},
        {"ARDV", 3, A | K | Q | J, 0},   // French
        {"akqjt98765432", 0, 0x7FFC, 0}, // lower case is read as upper case
        {"AK1", 0, A | K | T, 0},        // a lone 1 is the ten
        {"-", 0, 0, 0},
        {"A_K-Q", 0, A | K | Q, 0},
        {"", 0, 0, 0},
        {"JQKA", 17, J | Q | K | A, 0}, // languages above 9 use English letters
        {"kn", 0, K, 1},                // only Norwegian and Swedish have "kn"
        {"A\u2660", 0, A, 1},           // one tone for one (multi-byte) character
    };
    for (const Case& c : cases) {
        test::FakeUserPort port;
        EXPECT_EQ(ParseHolding(c.text, c.lang, &port), c.mask) << c.text << " lang " << c.lang;
        EXPECT_EQ(static_cast<int>(port.tones.size()), c.beeps) << c.text;
        for (const auto& tone : port.tones)
            EXPECT_EQ(tone, std::make_pair(475, 160));
    }
    EXPECT_EQ(ParseHolding("x", 0, nullptr), 0); // no port: no tone, no crash
}

TEST(HoldingText, FormatHolding) {
    const int at2 = A | T | (1 << 2);
    EXPECT_EQ(FormatHolding(at2, 0, " "), "A 10 2");
    EXPECT_EQ(FormatHolding(at2, 0, ""), "AT2");
    EXPECT_EQ(FormatHolding(J, 4, ""), "kn");
    EXPECT_EQ(FormatHolding(Q | J, 2, " "), "D kn");
    EXPECT_EQ(FormatHolding(A | K | Q | J, 1, ""), "EKDB");
    EXPECT_EQ(FormatHolding(A | K | Q | J, 20, ""), "AKQJ");
    EXPECT_EQ(FormatHolding(0, 0, " "), "");
    EXPECT_EQ(FormatHolding(3, 0, " "), "");
    for (TLang lang = 0; lang < LanguageCount; ++lang) // what is shown reads back
        EXPECT_EQ(ParseHolding(FormatHolding(0x7FFC, lang, " "), lang), 0x7FFC) << lang;
}

} // namespace
} // namespace rq
