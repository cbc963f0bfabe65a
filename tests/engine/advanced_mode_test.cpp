/*
 * Checks CheckAdvancedMode, which looks at North's pattern lines and decides whether Advanced Mode
 * is on: either every included pattern names an Advanced Mode bid or none does, and a pass as that
 * bid is refused. The one-argument form returns a TAdvancedModeCheck. The other form writes the
 * mode and the pattern count into the caller's variables, returns whether the check passed and
 * shows any refusal through the user port. Patterns marked excluded are skipped and not counted.
 */
#include "engine/advanced_mode.h"
#include "engine/seat.h"
#include "hand_fixture.h"
#include "support/fake_user_port.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace rq {
namespace {

namespace pf = PatternField;

// An included pattern with the bid (none when empty); `excluded` marks it "1".
std::string pattern(const std::string& bid, bool excluded = false) {
    return test::Line({{pf::AdvancedModeBid, bid}, {pf::Included, excluded ? "1" : "0"}});
}

TSeat northWith(std::vector<std::string> lines) {
    TSeat north(North);
    north.UsePatterns = true;
    north.PatternLines = std::move(lines);
    return north;
}

// One table row holds the pattern lines to check and the expected OK flag, Advanced Mode flag,
// count of included patterns looked at, and refusal text, if any.
struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool ok;
    bool advancedMode;
    int count;
    std::optional<TextId> refusal;
};

TEST(AdvancedMode, BidsOnEveryIncludedPatternOrNone) {
    const std::vector<Case> cases = {
        {"no bids at all", {pattern(""), pattern("")}, true, false, 2, std::nullopt},
        {"every included pattern bids",
         {pattern("1NN"), pattern("2CS")},
         true,
         true,
         2,
         std::nullopt},
        {"two of three bid",
         {pattern("1NN"), pattern(""), pattern("4SN")},
         false,
         true,
         3,
         TextId::sb_patternerror},
        {"an excluded pattern without a bid is ignored",
         {pattern("1NN"), pattern("", true), pattern("3NS")},
         true,
         true,
         2,
         std::nullopt},
        // The count stops at the pass.
        {"a pass is refused at once",
         {pattern(""), pattern("P"), pattern("1NN")},
         false,
         false,
         2,
         TextId::sb_patternpasserror},
        {"an excluded pass is ignored",
         {pattern("P", true), pattern("")},
         true,
         false,
         1,
         std::nullopt},
    };
    for (const Case& c : cases) {
        const TAdvancedModeCheck check = CheckAdvancedMode(northWith(c.lines));
        EXPECT_EQ(check.OK, c.ok) << c.name;
        EXPECT_EQ(check.AdvancedMode, c.advancedMode) << c.name;
        EXPECT_EQ(check.NorthPatternCount, c.count) << c.name;
        EXPECT_EQ(check.Refusal, c.refusal) << c.name;
    }
}

TEST(AdvancedMode, TheCheckStoresItsOutcomeAndShowsItsRefusal) {
    test::FakeUserPort port;
    bool advancedMode = true;
    int count = 9;
    TSeat north = northWith({pattern("1NN"), pattern(""), pattern("4SN")});
    // The check is refused, yet the mode and count are still written back: two bids among three
    // patterns set the mode, and the 9 put in count is overwritten with 3.
    EXPECT_FALSE(CheckAdvancedMode(north, advancedMode, count, port));
    EXPECT_TRUE(advancedMode);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0],
              "If one pattern defines an Advanced Mode bid, all patterns for that hand must.");

    // Both bids removed: no Advanced Mode, nothing to say.
    north.PatternLines = {pattern(""), pattern(""), pattern("")};
    // A passing check shows no message, so the message count stays at one.
    EXPECT_TRUE(CheckAdvancedMode(north, advancedMode, count, port));
    EXPECT_FALSE(advancedMode);
    EXPECT_EQ(port.messages.size(), 1u);
}

} // namespace
} // namespace rq
