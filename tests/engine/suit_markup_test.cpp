/*
 * Checks the suit markup of texts, where '!' and a strain letter stand for a suit symbol or the
 * no-trump text, and checks the colour of each strain per scheme. A measurer with fixed widths
 * lets every run's position and every layout width be worked out by hand. Each run carries its
 * text, position, line, strain (-1 for plain text), colour choice and size.
 */
#include "engine/suit_colors.h"
#include "engine/suit_markup.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

// Every character 7 pixels wide (6 at the smaller size), lines 12 high.
class FixedWidthMeasurer : public MarkupMeasurer {
public:
    int TextWidth(std::string_view text, bool smaller) const override {
        // Counts characters rather than bytes, so a multi-byte suit symbol measures as one
        // character.
        int characters = 0;
        for (char c : text)
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters; // UTF-8 starts
        return characters * (smaller ? 6 : 7);
    }
    int TextHeight(std::string_view) const override { return 12; }
};

const FixedWidthMeasurer kMeasurer;

MarkupLayout layout(std::string_view text, MarkupStyle style = {}, MarkupOrigin origin = {}) {
    return LayoutMarkupText(text, origin, style, kMeasurer);
}

struct PlacedRun {
    std::string text;
    int x;
    int strain;
};

std::vector<PlacedRun> runsOf(const MarkupLayout& l) {
    std::vector<PlacedRun> runs;
    for (const auto& r : l.runs)
        runs.push_back({r.text, r.x, r.strain});
    return runs;
}

bool operator==(const PlacedRun& a, const PlacedRun& b) {
    return a.text == b.text && a.x == b.x && a.strain == b.strain;
}

void PrintTo(const PlacedRun& r, std::ostream* os) {
    *os << "{" << r.text << " @" << r.x << " s" << r.strain << "}";
}

TEST(SuitMarkup, SymbolsAndTheNoTrumpTextOfTheCardLanguage) {
    // Strains 0 to 3 give suit symbols. Strain 4 gives a no-trump text chosen by the language
    // number, with 99 falling back to NT, and strain 5 gives nothing.
    EXPECT_EQ(StrainSymbol(0, 0), "\u2663");
    EXPECT_EQ(StrainSymbol(3, 0), "\u2660");
    EXPECT_EQ(StrainSymbol(4, 0), "NT");
    EXPECT_EQ(StrainSymbol(4, 3), "SA");
    EXPECT_EQ(StrainSymbol(4, 22), "Sz");
    EXPECT_EQ(StrainSymbol(4, 99), "NT");
    EXPECT_EQ(StrainSymbol(5, 0), "");

    const std::pair<char, int> letters[] = {{'C', 0}, {'d', 1}, {'H', 2}, {'s', 3},
                                            {'N', 4}, {'n', 4}, {'T', 5}, {'!', 5}};
    for (const auto& [c, strain] : letters)
        EXPECT_EQ(StrainFromLetter(c), strain) << c;
}

TEST(SuitMarkup, StripGivesPlainLetters) {
    // A mark becomes its letter in upper case, and the no-trump mark becomes NT. A following T is
    // absorbed only when its case matches the N's, so '3!Nt' keeps its t. Unknown and trailing
    // marks stay as written.
    const std::pair<const char*, const char*> cases[] = {
        {"4!S", "4S"},
        {"4!s", "4S"},
        {"1!c 2!d 3!h", "1C 2D 3H"},
        {"3!N", "3NT"},
        {"3!NT", "3NT"},
        {"3!nt", "3NT"},
        {"3!Nt", "3NTt"},
        {"!x and !", "!x and !"},
        {"", ""},
    };
    for (const auto& [marked, plain] : cases)
        EXPECT_EQ(StripSuitMarkup(marked), plain) << marked;
}

TEST(SuitMarkup, SymbolFollowsTheTextWithOneExtraPixel) {
    const MarkupLayout l = layout("4!S");
    // '4' is 7 wide, so the symbol starts at 7 and takes 7 plus one extra pixel, which gives a
    // width of 15.
    EXPECT_EQ(runsOf(l), (std::vector<PlacedRun>{{"4", 0, -1}, {"\u2660", 7, 3}}));
    EXPECT_EQ(l.width, 7 + 7 + 1);
    EXPECT_EQ(l.runs[1].color, MarkupColor::Strain);
    EXPECT_EQ(l.runs[0].color, MarkupColor::Font);
}

TEST(SuitMarkup, UnknownMarksAndATrailingMarkAreText) {
    EXPECT_EQ(runsOf(layout("!x")), (std::vector<PlacedRun>{{"!", 0, -1}, {"x", 7, -1}}));
    EXPECT_EQ(layout("!x").width, 14);
    EXPECT_EQ(runsOf(layout("4!")), (std::vector<PlacedRun>{{"4", 0, -1}, {"!", 7, -1}}));
    EXPECT_EQ(layout("!").width, 7);
    EXPECT_TRUE(layout("").runs.empty());
    EXPECT_EQ(layout("").width, 0);
}

TEST(SuitMarkup, NoTrumpIsSmallerAndOnePixelRight) {
    // Only the upper-case "!NT" is folded into "!N".
    const MarkupLayout upper = layout("3!NT");
    // NT starts one pixel after the 7-wide '3', at 8. It is measured at the smaller size, 2 × 6 =
    // 12, and is followed by one more pixel: 7 + 1 + 12 + 1 = 21.
    EXPECT_EQ(runsOf(upper), (std::vector<PlacedRun>{{"3", 0, -1}, {"NT", 8, 4}}));
    EXPECT_TRUE(upper.runs[1].smaller);
    EXPECT_EQ(upper.width, 7 + 1 + 12 + 1);
    EXPECT_EQ(layout("3!N").width, upper.width);

    // Lower-case '!nt' is not folded, so only '!n' becomes NT at x 1, and the t stays plain text
    // at 1 + 12 + 1 = 14.
    EXPECT_EQ(runsOf(layout("!nt")), (std::vector<PlacedRun>{{"NT", 1, 4}, {"t", 14, -1}}));

    EXPECT_EQ(layout("!N", {.language = 3}).runs[0].text, "SA");
    EXPECT_EQ(layout("!N", {.language = 22}).runs[0].text, "Sz");
}

TEST(SuitMarkup, SymbolColourFollowsActivityAndGreyText) {
    // An inactive layout gives symbols the inactive colour. A grey font colour makes symbols take
    // the font colour whether the layout is active or not, and any other font colour leaves the
    // strain colour.
    EXPECT_EQ(layout("!H", {.active = false}).runs[0].color, MarkupColor::Inactive);
    for (RgbColor grey : {InactiveGrey, InactiveDarkGrey}) {
        EXPECT_EQ(layout("!H", {.active = true, .fontColor = grey}).runs[0].color,
                  MarkupColor::Font);
        EXPECT_EQ(layout("!H", {.active = false, .fontColor = grey}).runs[0].color,
                  MarkupColor::Font);
    }
    EXPECT_EQ(layout("!H", {.fontColor = RgbColor{0, 0, 128}}).runs[0].color, MarkupColor::Strain);
}

TEST(SuitMarkup, ABlankAfterASymbolTightensOnlyInLists) {
    // Two marks: the piece " 5" moves back one pixel.
    EXPECT_EQ(runsOf(layout("4!S 5!H")),
              (std::vector<PlacedRun>{
                  {"4", 0, -1}, {"\u2660", 7, 3}, {" 5", 15, -1}, {"\u2665", 28, 2}}));
    // The heart is at 28, not 15 + 14 = 29, because the piece after the first symbol loses a pixel
    // only when another mark follows; the width is 28 + 7 + 1.
    EXPECT_EQ(layout("4!S 5!H").width, 36);
    // One mark: no change.
    EXPECT_EQ(layout("4!S 5").width, 7 + 8 + 14);
}

TEST(SuitMarkup, StartsAtTheOriginNeverLeftOfOrAboveZero) {
    const MarkupLayout l = layout("4!S", {}, {.left = 10, .top = 5, .dx = 3, .dy = 2});
    // Runs start at left + dx and top + dy, so 10 + 3 = 13 and 5 + 2 = 7, and the width does not
    // include the origin.
    EXPECT_EQ(l.runs[0].x, 13);
    EXPECT_EQ(l.runs[0].y, 7);
    EXPECT_EQ(l.runs[1].x, 20);
    EXPECT_EQ(l.width, 15);

    const MarkupLayout clipped = layout("4", {}, {.left = 2, .top = 1, .dx = -5, .dy = -4});
    // Here 2 - 5 and 1 - 4 are negative, so both are held at 0.
    EXPECT_EQ(clipped.runs[0].x, 0);
    EXPECT_EQ(clipped.runs[0].y, 0);
}

TEST(SuitMarkup, LineBreaksStackLinesBelowEachOther) {
    // The caller's dy is not used for texts with line breaks.
    const MarkupLayout l = layout("4!S\r\n10!H\r\nx", {}, {.left = 4, .top = 20, .dx = 1, .dy = 9});
    ASSERT_EQ(l.runs.size(), 5u);
    EXPECT_EQ(l.runs[0].y, 21);
    EXPECT_EQ(l.runs[0].line, 0);
    EXPECT_EQ(l.runs[2].text, "10");
    EXPECT_EQ(l.runs[2].x, 5);
    EXPECT_EQ(l.runs[2].y, 34); // 1 + 12 + 1 below the top
    EXPECT_EQ(l.runs[3].y, 34);
    // Each further line is 13 lower: a 12-pixel line plus one.
    EXPECT_EQ(l.runs[4].y, 47);
    EXPECT_EQ(l.runs[4].line, 2);
    EXPECT_EQ(l.width, 14 + 7 + 1); // the widest line

    const MarkupLayout trailing = layout("4!S\r\n");
    // A trailing line break adds no empty line, so only the two runs of '4!S' remain, with their
    // width of 15.
    EXPECT_EQ(trailing.runs.size(), 2u);
    EXPECT_EQ(trailing.width, 15);
}

TEST(SuitColors, SchemesWithFallbackToTheFirst) {
    EXPECT_EQ(SuitColor(0, 0), (RgbColor{0, 0, 0}));
    EXPECT_EQ(SuitColor(1, 0), (RgbColor{255, 0, 0}));
    EXPECT_EQ(SuitColor(0, 1), (RgbColor{0, 128, 0}));
    EXPECT_EQ(SuitColor(1, 1), (RgbColor{0, 0, 255}));
    EXPECT_EQ(SuitColor(1, 2), (RgbColor{255, 128, 64}));
    EXPECT_EQ(SuitColor(3, 3), (RgbColor{0, 0, 255}));
    // Schemes 7 and -1 fall back to scheme 0, and the no-trump strain has the same colour in
    // schemes 0 to 3.
    for (int strain = 0; strain < StrainCount; ++strain) {
        EXPECT_EQ(SuitColor(strain, 7), SuitColor(strain, 0));
        EXPECT_EQ(SuitColor(strain, -1), SuitColor(strain, 0));
        EXPECT_EQ(SuitColor(4, strain % 4), (RgbColor{0, 0, 128}));
    }
    EXPECT_EQ(SuitColor(5, 0), (RgbColor{0, 0, 0}));
    EXPECT_TRUE(IsInactiveGrey(RgbColor{128, 128, 128}));
    EXPECT_TRUE(IsInactiveGrey(RgbColor{100, 100, 100}));
    EXPECT_FALSE(IsInactiveGrey(RgbColor{0, 0, 128}));
}

} // namespace
} // namespace rq
