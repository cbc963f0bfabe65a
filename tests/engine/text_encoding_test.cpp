#include "engine/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace rq {
namespace {

// Valid UTF-8 is kept wherever it stands; each other byte is read as
// Windows-1252 on its own, so the result is always valid UTF-8.
TEST(TextEncoding, ValidSequencesAreKeptAndEachStrayByteIsReadAsWindows1252) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"utf-8", "Caf\xC3\xA9 \xE2\x99\xA0 \xF0\x9F\x82\xA1",
         "Caf\xC3\xA9 \xE2\x99\xA0 \xF0\x9F\x82\xA1"},
        {"windows-1252", "M\xFCller \x80\x93x\x94 \xFF",
         "M\xC3\xBCller \xE2\x82\xAC\xE2\x80\x9Cx\xE2\x80\x9D \xC3\xBF"},
        {"a mark, then a windows-1252 line",
         "\xEF\xBB\xBF"
         "Caf\xC3\xA9\r\nM\xFCller\r\n",
         "Caf\xC3\xA9\r\nM\xC3\xBCller\r\n"},
        {"a mark alone", "\xEF\xBB\xBF", ""},
        {"one stray byte in a utf-8 line", "M\xC3\xBCller \xE9t\xE9",
         "M\xC3\xBCller \xC3\xA9t\xC3\xA9"},
        {"cut off at the line end", "abc\xE2\x99\nnext \xC3\xA9",
         "abc\xC3\xA2\xE2\x84\xA2\nnext \xC3\xA9"},
        // A wrap that counts bytes cuts a character in two: it follows the
        // line end whole, so a value that goes on over the line end is whole.
        {"cut in two by a line end",
         "Jos\xC3\n\xA9 Garc\xC3\xAD"
         "a",
         "Jos\n\xC3\xA9 Garc\xC3\xAD"
         "a"},
        {"cut after two bytes by a CR LF", "\xE2\x99\r\n\xA0!", "\r\n\xE2\x99\xA0!"},
        {"cut after one byte of four", "\xF0\n\x9F\x82\xA1", "\n\xF0\x9F\x82\xA1"},
        {"cut by two line ends", "\xC3\n\n\xA9", "\xC3\x83\n\n\xC2\xA9"},
        // In a Windows-1252 text the bytes around a line end are its own.
        {"windows-1252 letters around a line end", "GRO\xDF\n\x84Zitat\x93",
         "GRO\xC3\x9F\n\xE2\x80\x9EZitat\xE2\x80\x9C"},
        {"cut off at the text end", "\xF0\x9F\x82", "\xC3\xB0\xC5\xB8\xE2\x80\x9A"},
        {"cut off before a whole sequence", "\xE2\x99\xC3\xA9", "\xC3\xA2\xE2\x84\xA2\xC3\xA9"},
        {"a lead byte before a lead byte", "\xC3\xC3\xA9", "\xC3\x83\xC3\xA9"},
        {"overlong", "\xC0\xAF\xE0\x80\xAF", "\xC3\x80\xC2\xAF\xC3\xA0\xE2\x82\xAC\xC2\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
        {"no lead byte of any length", "\xF8\xFE", "\xC3\xB8\xC3\xBE"},
        // The bytes Windows-1252 leaves unassigned become the C1 controls.
        {"unassigned", "\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"utf-16 with a broken surrogate",
         std::string("\xFF\xFE"
                     "A\0\x00\xD8"
                     "B\0",
                     8),
         "A\xEF\xBF\xBD"
         "B"},
    };
    for (const Case& c : cases) {
        const std::string text = DecodeTextBytes(c.bytes);
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_TRUE(IsValidUtf8(text)) << c.name;
    }
}

TEST(TextEncoding, Utf8Validation) {
    EXPECT_TRUE(IsValidUtf8("plain \xE2\x99\xA0 \xF0\x9F\x82\xA1 \xF4\x8F\xBF\xBF"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));         // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));     // surrogate
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80")); // above U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\x80"));
    EXPECT_FALSE(IsValidUtf8("a\xE2\x99")); // cut off
}

} // namespace
} // namespace rq
