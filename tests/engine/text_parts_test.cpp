#include "engine/text_encoding.h"
#include "engine/text_parts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rq {
namespace {

// The bytes of UTF-16 text in either byte order, without a mark.
std::string utf16(std::u16string_view text, bool bigEndian = false) {
    std::string bytes;
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

const std::string kLittleMark = "\xFF\xFE";
const std::string kBigMark = "\xFE\xFF";
const std::string kUtf8Mark = "\xEF\xBB\xBF";

// A LIN board of ASCII text, as an 8-bit file holds it.
const std::string kAsciiBoard =
    "qx|o27|md|3S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C432,|mb|1S|pg||\r\n";

// A LIN file of one deal, 59 bytes.
const std::string kShortAsciiFile = "md|3S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C432|";

// Commentary as Japanese and Chinese players write it, in kanji, kana and
// their punctuation, none of whose code units holds a NUL byte.
const std::u16string kCjkText =
    u"今日の練習会では、北が１ハートを開いて南が２クラブで応じた。東西は終わりまでパスを続け、"
    u"北の４ハートは１回のダウンだった。リードはスペードのキングで、ディクレアラーは切り札を"
    u"早く抜きすぎたと反省している。それはとてもたのしいことだとおもいましたがきょうはあめが"
    u"ふっていたのでいえでしずかにほんをよんですごしました。今天的比赛中，北家叫了１红心，南家"
    u"应叫２梅花。东西方始终没有叫牌，北家的４红心宕了１墩。";

// Each part as "encoding:text", its text decoded; a doubtful end after "?".
std::vector<std::string> partsOf(const std::string& bytes) {
    std::vector<std::string> parts;
    for (const TTextPart& part : SplitAtByteOrderMarks(bytes)) {
        const char* encoding = part.Encoding == TTextEncoding::Unmarked  ? "-"
                               : part.Encoding == TTextEncoding::Utf8    ? "8"
                               : part.Encoding == TTextEncoding::Utf16LE ? "L"
                                                                         : "B";
        std::string text = std::string(encoding) + ":";
        if (part.DoubtfulFrom == std::string_view::npos) {
            text += DecodeTextPart(part);
        } else {
            text += DecodeTextPart({part.Bytes.substr(0, part.DoubtfulFrom), part.Encoding});
            text += "?" + DecodeTextPart({part.Bytes.substr(part.DoubtfulFrom), part.Encoding});
        }
        parts.push_back(text);
    }
    return parts;
}

struct PartsCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> parts;
};

// A failure names the case, not its bytes.
void PrintTo(const PartsCase& c, std::ostream* out) {
    *out << c.name;
}

class TextParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(TextParts, BeginWhereAMarkOfTheEncodingBeingReadStands) {
    EXPECT_EQ(partsOf(GetParam().bytes), GetParam().parts);
}

// UTF-16 of the text, read as the part it makes.
std::string asUtf16(std::u16string_view text) {
    return Utf16ToUtf8(utf16(text), false);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, TextParts,
    ::testing::Values(
        PartsCase{"AMarkAtTheStart", kUtf8Mark + "ab", {"8:ab"}},
        PartsCase{"Utf8MarksAnywhereIn8BitText",
                  "a" + kUtf8Mark + "b\r\n" + kUtf8Mark + "c",
                  {"-:a", "8:b\r\n", "8:c"}},
        PartsCase{"Utf16FilesJoinedWithTheirMarks",
                  kLittleMark + utf16(u"a\n") + kLittleMark + utf16(u"b"),
                  {"L:a\n", "L:b"}},
        PartsCase{"LittleThenBigEndianUtf16",
                  kLittleMark + utf16(u"a\n") + kBigMark + utf16(u"b", true),
                  {"L:a\n", "B:b"}},
        PartsCase{
            "An8BitFileThenAUtf16File", "x\n" + kLittleMark + utf16(u"[y]"), {"-:x\n", "L:[y]"}},
        PartsCase{"AUtf8FileThenABigEndianUtf16File",
                  kUtf8Mark + "[A]\n" + kBigMark + utf16(u"[B]", true),
                  {"8:[A]\n", "B:[B]"}},
        // The bytes of a UTF-16 mark in 8-bit text before no NUL byte are
        // letters of Windows-1252.
        PartsCase{"TheBytesOfUtf16MarksInAWindows1252Name",
                  "[West \"Sm\xFF\xFEth\"]\n[North \"Ho\xFE\xFFy\"]\n",
                  {"-:[West \"Sm\xC3\xBF\xC3\xBEth\"]\n[North \"Ho\xC3\xBE\xC3\xBFy\"]\n"}},
        // After UTF-16 text, an 8-bit file with its mark or of ASCII text.
        PartsCase{"AUtf16FileThenAUtf8FileWithItsMark",
                  kLittleMark + utf16(u"q|\r\n") + kUtf8Mark + "qx|o27|\xC3\xA9",
                  {"L:q|\r\n", "8:qx|o27|\xC3\xA9"}},
        PartsCase{"AUtf16FileThenAnAsciiFileWithoutAMark",
                  kLittleMark + utf16(u"qx|o26|pg||\r\n") + kAsciiBoard + kAsciiBoard,
                  {"L:qx|o26|pg||\r\n", "-:" + kAsciiBoard + kAsciiBoard}},
        PartsCase{"ABigEndianUtf16FileThenAnAsciiFileWithoutAMark",
                  kBigMark + utf16(u"qx|o26|", true) + kAsciiBoard,
                  {"B:qx|o26|", "-:" + kAsciiBoard}},
        // Inside UTF-16 text the bytes of a UTF-8 mark are text: U+BBEF
        // and a unit whose low byte is BF.
        PartsCase{"TheBytesOfAUtf8MarkInUtf16Text",
                  kLittleMark + utf16(u"[West \"\uBBEF\u41BF\"]\r\n"),
                  {"L:" + asUtf16(u"[West \"\uBBEF\u41BF\"]\r\n")}},
        // The bytes of a mark that straddle two code units are no mark.
        PartsCase{"AMarkStraddlingTwoLittleEndianUnits",
                  kLittleMark + utf16(u"A\uFF41\u30FEB"),
                  {"L:" + asUtf16(u"A\uFF41\u30FEB")}},
        PartsCase{"AMarkStraddlingTwoBigEndianUnits",
                  kBigMark + utf16(u"A\u41FE\uFF30B", true),
                  {"B:" + asUtf16(u"A\u41FE\uFF30B")}},
        // Kanji and kana read as UTF-16, where a comment ends and at the end
        // of the file; there, as a joined file without its mark, told.
        PartsCase{"CjkAndKanaCommentary",
                  kLittleMark + utf16(u"{" + kCjkText + u"}\r\n;" + kCjkText),
                  {"L:" + asUtf16(u"{" + kCjkText + u"}\r\n;") + "?" + asUtf16(kCjkText)}},
        PartsCase{
            "AnUnmarkedFileThatBeginsBeyondAsciiAfterUtf16",
            kLittleMark + utf16(u"pg||\r\n") + "pn|M\xC3\xBCller,Wu,Ng,Lee|" + kAsciiBoard,
            {"L:pg||\r\n?" + Utf16ToUtf8("pn|M\xC3\xBCller,Wu,Ng,Lee|" + kAsciiBoard, false)}},
        // An unmarked file shorter than kJoinedAsciiRun after UTF-16 text
        // reads as kana and kanji do: read as UTF-16, told.
        PartsCase{"AShortAsciiFileAfterUtf16",
                  kLittleMark + utf16(u"pg||\r\n") + kShortAsciiFile,
                  {"L:pg||\r\n?" + Utf16ToUtf8(kShortAsciiFile, false)}},
        PartsCase{"AnAsciiFileJustLongEnoughAfterUtf16",
                  kLittleMark + utf16(u"pg||\r\n") + kShortAsciiFile + "|mb|p|",
                  {"L:pg||\r\n", "-:" + kShortAsciiFile + "|mb|p|"}},
        // Three files of three encodings: the 8-bit file between the UTF-16
        // files ends where the next one's mark stands, whether that falls
        // between code units or on one.
        PartsCase{"LittleEndianThenUtf8ThenBigEndian",
                  kLittleMark + utf16(u"[A]\r\n") + kUtf8Mark + "[B]\r\n" + kBigMark +
                      utf16(u"[C]\r\n", true),
                  {"L:[A]\r\n", "8:[B]\r\n", "B:[C]\r\n"}},
        PartsCase{"LittleEndianThenUtf8OfEvenLengthThenBigEndian",
                  kLittleMark + utf16(u"[A]\r\n") + kUtf8Mark + "[BB]\r\n" + kBigMark +
                      utf16(u"[C]\r\n", true),
                  {"L:[A]\r\n", "8:[BB]\r\n", "B:[C]\r\n"}},
        PartsCase{"BigEndianThenAsciiThenLittleEndian",
                  kBigMark + utf16(u"qx|o26|pg||\r\n", true) + kAsciiBoard + kLittleMark +
                      utf16(u"qx|o28|pg||\r\n"),
                  {"B:qx|o26|pg||\r\n", "-:" + kAsciiBoard, "L:qx|o28|pg||\r\n"}},
        // UTF-16 text that ends in kana, then a UTF-16 file: told, and the
        // file after both read as its end says.
        PartsCase{"KanaAtTheEndOfAUtf16FileBeforeAnother",
                  kLittleMark + utf16(u"{x}\r\n;\u3067\u3059") + kLittleMark + utf16(u"[B]\r\n") +
                      kAsciiBoard,
                  {"L:" + asUtf16(u"{x}\r\n;") + "?" + asUtf16(u"\u3067\u3059"), "L:[B]\r\n",
                   "-:" + kAsciiBoard}}),
    [](const ::testing::TestParamInfo<PartsCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace rq
