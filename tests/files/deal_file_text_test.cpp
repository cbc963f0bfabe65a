#include "files/deal_file_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace rq {
namespace {

// What both deal file readers read of a file's bytes: each joined file in its
// own encoding, its byte order mark no text (but where a joined PBN file
// begins); mail text decoded where it is unmistakably mail text, any other
// "=" read as written; a mail's source that can be read only in part
// refused (nothing).
struct TextCase {
    const char* name;
    TDealFileKind kind;
    std::string bytes;
    std::optional<std::string> text;
    bool mailText = false;
    std::vector<int> wordCutLines = {};
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class DealFileTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(DealFileTexts, AreReadAsTheFileMeantThem) {
    const TextCase& c = GetParam();
    const std::optional<TDealFileText> file = DealFileText(c.bytes, c.kind);
    ASSERT_EQ(file.has_value(), c.text.has_value());
    if (!file) return;
    EXPECT_EQ(file->Text, *c.text);
    EXPECT_EQ(file->MailText, c.mailText);
    EXPECT_EQ(file->WordCutLines, c.wordCutLines);
}

constexpr TDealFileKind kLin = TDealFileKind::Lin;
constexpr TDealFileKind kPbn = TDealFileKind::Pbn;

// The bytes of a literal, its NUL bytes too.
template <std::size_t N> std::string bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DealFileTexts,
    ::testing::Values(
        // Byte order marks and files joined by "cat".
        TextCase{"AMarkAtTheStart", kLin, "\xEF\xBB\xBFqx|o1|\n", "qx|o1|\n"},
        TextCase{"LinFilesJoinedWithTheirMarks", kLin,
                 "\xEF\xBB\xBFqx|o1|\r\n\xEF\xBB\xBFqx|o2|\xEF\xBB\xBFqx|o3|",
                 "qx|o1|\r\nqx|o2|qx|o3|"},
        // In a PBN file a joined file begins a game: the mark stays there.
        TextCase{"PbnFilesJoinedWithTheirMarks", kPbn,
                 "\xEF\xBB\xBF[Board \"1\"]\r\n\xEF\xBB\xBF[Board \"2\"]\xEF\xBB\xBF[Board \"3\"]",
                 "[Board \"1\"]\r\n\xEF\xBB\xBF[Board \"2\"]\xEF\xBB\xBF[Board \"3\"]"},
        TextCase{"Utf16FilesJoinedWithTheirMarks", kLin,
                 bytes("\xFF\xFE"
                       "a\0\n\0\xFF\xFE"
                       "b\0"),
                 "a\nb"},
        TextCase{"AUtf16FileThenAUtf8File", kLin,
                 bytes("\xFF\xFEq\0x\0|\0\r\0\n\0\xEF\xBB\xBFqx|o27|\xC3\xA9"),
                 "qx|\r\nqx|o27|\xC3\xA9"},
        TextCase{"AUtf8FileThenABigEndianUtf16File", kPbn,
                 bytes("\xEF\xBB\xBF[A]\n\xFE\xFF\0[\0B\0]"), "[A]\n\xEF\xBB\xBF[B]"},
        TextCase{"LittleThenBigEndianUtf16", kLin,
                 bytes("\xFF\xFE"
                       "a\0\n\0\xFE\xFF\0b"),
                 "a\nb"},
        // Mail text: escapes that are UTF-8 letters, in capitals or small
        // letters; an escaped "=" after no call; soft breaks that cut what
        // reads only joined.
        TextCase{"EscapedLetters", kLin, "pn|Ren=C3=A9,W|ah|Board=\r\n 3|an|=3D1=3D|\r\n",
                 "pn|Ren\xC3\xA9,W|ah|Board 3|an|=1=|\r\n", true},
        TextCase{"EscapedLettersInSmallLetters", kLin, "pn|Ren=c3=a9e,W|mb|=\np|\n",
                 "pn|Ren\xC3\xA9"
                 "e,W|mb|p|\n",
                 true},
        TextCase{"AnEscapedEqualsSignOfANote", kPbn, "1S =3D1=3D Pass\n", "1S =1= Pass\n", true},
        TextCase{"AnEscapedEqualsSignInSmallLetters", kPbn, "1S =3d1=3d Pass=20\n",
                 "1S =1= Pass \n", true},
        TextCase{"ATagCutBySoftBreaks", kPbn,
                 "[North \"Morgan-Pry=\nce\"]\n[Note \"1:=\r\n5 =\r\ncards\"]\n",
                 "[North \"Morgan-Pryce\"]\n[Note \"1:5 cards\"]\n", true},
        // Blanks at the end of a line are the mail's; "=20" is the text's.
        TextCase{"Windows1252WithADealCutBySoftBreaks", kPbn,
                 "[West \"Ren=E9=20\"]  \n[Deal \"N:AKQJ.T98.765.432 =\n"
                 "T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765\"]\n",
                 "[West \"Ren\xC3\xA9 \"]\n[Deal \"N:AKQJ.T98.765.432 T98.765.432.AKQJ "
                 "765.432.AKQJ.T98 432.AKQJ.T98.765\"]\n",
                 true},
        TextCase{"ACallCutInAnAuction", kPbn, "[Auction \"N\"]\n1S Pass 2=\nNT Pass\n",
                 "[Auction \"N\"]\n1S Pass 2NT Pass\n", true},
        TextCase{"LinValuesCutBySoftBreaks", kLin, "qx|o1|md|3S=\nAK|ah|Bo=\nard 1|pc|S=\r\n4|\n",
                 "qx|o1|md|3SAK|ah|Board 1|pc|S4|\n", true},
        // Ordinary files: "4S=" (made exactly) at a line end, results in a
        // comment, a note's "=", an "=" before digits, a lone escape.
        TextCase{"LinTagNamesCutBySoftBreaks", kLin, "qx|o1|pn|A,B,C,D|m=\nb|1S|=\nmb|p|\n",
                 "qx|o1|pn|A,B,C,D|mb|1S|mb|p|\n", true},
        TextCase{"MadeExactlyAtLineEndsBeforeTags", kPbn,
                 "; Open room 4S=\n[Contract \"4S\"]\n; Closed room 3NT=\n[Dealer \"E\"]\n",
                 "; Open room 4S=\n[Contract \"4S\"]\n; Closed room 3NT=\n[Dealer \"E\"]\n"},
        TextCase{"ResultsInAComment", kPbn,
                 "{Table 1: 4H=\r\nTable 2: 4H+1\r\nTable 3: 3nt=\r\n}\r\n[Board \"1\"]\r\n",
                 "{Table 1: 4H=\r\nTable 2: 4H+1\r\nTable 3: 3nt=\r\n}\r\n[Board \"1\"]\r\n"},
        TextCase{"ScoresAtLineEnds", kPbn, "; NS +420=\n; 12 IMPs=\n[Result \"10\"]\n",
                 "; NS +420=\n; 12 IMPs=\n[Result \"10\"]\n"},
        TextCase{"LinCommentaryEndingInMadeExactly", kLin,
                 "nt|4S=\n|an|1NT=\n15-17|an|2C=\nStayman|\n",
                 "nt|4S=\n|an|1NT=\n15-17|an|2C=\nStayman|\n"},
        TextCase{"NotesOfAnAuction", kPbn, "1S =1= Pass =12= 2S =3D=\n",
                 "1S =1= Pass =12= 2S =3D=\n"},
        TextCase{"AnEqualsSignBeforeDigits", kLin, "an|1NT=15-17|\n", "an|1NT=15-17|\n"},
        TextCase{"AnEscapeAfterACall", kPbn, "{after 2NT: 3C=3D}\n", "{after 2NT: 3C=3D}\n"},
        TextCase{"AByteEscapedAlone", kPbn, "[West \"Ren=E9\"]\n{4N=ACE}\n",
                 "[West \"Ren=E9\"]\n{4N=ACE}\n"},
        TextCase{"EscapesInSmallLettersThatAreNoLetter", kLin, "an|2N=bal|\n", "an|2N=bal|\n"},
        // Tags cut by a wrap: one that an "=" ends is the wrap's too.
        TextCase{"TagsCutByAWrap", kPbn, "[Event \"Club 4S=\n1\"]\n[Site \"Town\nhall\"]\n",
                 "[Event \"Club 4S=\n1\"]\n[Site \"Town\nhall\"]\n"},
        // One "=" inside a word, nothing else of mail text: read as written
        // and told.
        TextCase{"ANameCutByOneEqualsSign",
                 kLin,
                 "qx|o1|\npn|Morgan-Pry=\nce,B,C,D|\n",
                 "qx|o1|\npn|Morgan-Pry=\nce,B,C,D|\n",
                 false,
                 {2}},
        // Each joined file is mail text or not on its own signs.
        TextCase{"AnOrdinaryFileJoinedToMailText", kPbn,
                 "; 4S=\n[Contract \"4S\"]\n\xEF\xBB\xBF[West \"Ren=C3=A9\"]\n",
                 "; 4S=\n[Contract \"4S\"]\n\xEF\xBB\xBF[West \"Ren\xC3\xA9\"]\n", true},
        TextCase{"AWordCutAfterMailText",
                 kLin,
                 "pn|Ren=C3=A9|\n\xEF\xBB\xBFqx|o1|\npn|Mac=\nDonald|\n",
                 "pn|Ren\xC3\xA9|\nqx|o1|\npn|Mac=\nDonald|\n",
                 true,
                 {3}},
        // A mail's source that only part of could be read: refused.
        TextCase{"AMailsSourceWithItsHeaders", kLin,
                 "Content-Type: text/plain; charset=\"utf-8\"\n"
                 "Content-Transfer-Encoding: quoted-printable\n\npn|Ren=C3=A9|\n",
                 std::nullopt},
        TextCase{"LettersEscapedBesideAnEqualsSignThatIsNone", kPbn,
                 "[West \"Ren=C3=A9\"]\n1S =1= Pass\n", std::nullopt}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(DealFileText, JoinedFilePiecesAreTheTextBetweenTheMarks) {
    EXPECT_EQ(JoinedFilePieces("AP"), std::vector<std::string_view>{"AP"});
    EXPECT_EQ(JoinedFilePieces("AP\xEF\xBB\xBF[Event \"x\"]\xEF\xBB\xBF"),
              (std::vector<std::string_view>{"AP", "[Event \"x\"]", ""}));
}

} // namespace
} // namespace rq
