#include "controls/caption_wrap.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

std::string shown(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == kCaptionLineBreak) c = '|';
    return out;
}

TEST(CaptionWrap, BreaksAfterTheFirstBlankAtOrBeyondTheLimit) {
    EXPECT_EQ(CaptionColumnLimit(90), 10);
    EXPECT_EQ(shown(WrapCaption("1!s 2!h 3!d 4!c", 10, false)), "1!s 2!h 3!d |4!c");
}

TEST(CaptionWrap, Cases) {
    struct Case {
        const char* text;
        int limit;
        bool commaOnly;
        const char* wrapped;
    };
    const Case cases[] = {
        {"1!s 2!h 3!d 4!c", 10, true, "1!s 2!h 3!d 4!c"}, // no comma: not broken
        {"aaaa,bbbb,cccc,dddd", 6, true, "aaaa,bbbb,|cccc,dddd"},
        {"abcdefghijklmnop", 4, false, "abcdefghijklmnop"},            // no break character
        {"ab \"cd ef gh\" ij kl", 4, false, "ab \"cd ef gh\" |ij kl"}, // quotes passed over
        {"ab\x16 cd ef gh", 4, false, "ab| cd |ef gh"}, // an existing break ends a line
        {"a b c d e f", 2, false, "a |b |c |d |e |f"},
        {"", 10, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(WrapCaption(c.text, c.limit, c.commaOnly)), c.wrapped) << c.text;
}

// Lines as wide as the room: here a line fits when it has at most `room`
// characters (the painter measures pixels).
TEST(CaptionWrap, ToWidthTakesPiecesWhileTheLineFits) {
    struct Case {
        const char* text;
        std::size_t room;
        bool commaOnly;
        const char* wrapped;
    };
    const Case cases[] = {
        {"11-15 HCP, 6-8 LTC, Shapes: 4333,4432", 11, false,
         "11-15 HCP, |6-8 LTC, |Shapes: |4333,4432"},
        {"aaaa,bbbb,cccc,dddd", 10, true, "aaaa,bbbb,|cccc,dddd"},
        {"abcdefghijklmnop", 4, false, "abcdefghijklmnop"},             // one piece stays whole
        {"ab \"cd ef gh\" ij kl", 6, false, "ab |\"cd ef gh\" |ij kl"}, // quotes passed over
        {"ab\x16"
         "cd ef gh",
         5, false, "ab|cd ef |gh"}, // an existing break ends a line
        {"short", 40, false, "short"},
        {"", 10, false, ""},
    };
    for (const auto& c : cases) {
        const auto fits = [&](const std::string& line) { return line.size() <= c.room; };
        EXPECT_EQ(shown(WrapCaptionToWidth(c.text, fits, c.commaOnly)), c.wrapped) << c.text;
    }
}

TEST(CaptionWrap, LinesSplitAtBreaks) {
    EXPECT_EQ(CaptionLines(""), std::vector<std::string>{""});
    EXPECT_EQ(CaptionLines("4!S"), std::vector<std::string>{"4!S"});
    EXPECT_EQ(CaptionLines("!s\x16!h"), (std::vector<std::string>{"!s", "!h"}));
    EXPECT_EQ(CaptionLines("!s\x16"), std::vector<std::string>{"!s"});
    EXPECT_EQ(CaptionLines("\x16!h"), (std::vector<std::string>{"", "!h"}));
}

} // namespace
} // namespace rq
