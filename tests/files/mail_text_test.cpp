#include "files/mail_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace rq {
namespace {

// Whether a file's lines are a mail program's text: refused as a whole where
// a mail's headers stand at its top, told at the first line that holds an
// escape, or ordinary, however many of its lines end in "=".
struct MailCase {
    const char* name;
    std::vector<std::string> lines;
    bool refused;
    std::optional<std::size_t> escapeLine = std::nullopt;
};

// A failure names the case, not its lines.
void PrintTo(const MailCase& c, std::ostream* out) {
    *out << c.name;
}

class MailTexts : public ::testing::TestWithParam<MailCase> {};

TEST_P(MailTexts, AreToldOrRefusedOnlyOnTheirOwnSigns) {
    const MailCase& c = GetParam();
    const TMailText mail = ReadMailText(c.lines);
    EXPECT_EQ(mail.Refused, c.refused);
    EXPECT_EQ(mail.EscapeLine, c.escapeLine);
}

// A LIN board wrapped at 76 characters by a mail program: most lines end in
// a soft break. The readers tell where one cuts a value.
const std::vector<std::string> kWrappedLin = {
    "pn|Ren=C3=A9,Wu,Ng,Lee|st||md|3S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJ=",
    "HT98D765C432,|rh||ah|Board 1|sv|o|mb|1S|mb|p|mb|p|mb|p|pc|SK|pc|S2|pc|S3=",
    "|pc|S4|pc|HA|pc|H2|pc|H3|pc|H4|mc|10|pg||",
    "qx|o2|md|3S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C432,|mb|1S|m=",
    "b|p|mb|p|mb|p|pg||"};

// A results file: each board's ScoreTable rows end in the Result column,
// "=" for a contract made exactly.
std::vector<std::string> resultsFile() {
    std::vector<std::string> lines = {"[Board \"1\"]", "[Contract \"3NT\"]", "[Result \"9\"]",
                                      "[ScoreTable \"Rank\\2R;Contract\\4L;Declarer\\1R;"
                                      "Score_NS\\5R;Result\\3R\"]"};
    for (int row = 1; row <= 15; ++row)
        lines.push_back("  " + std::to_string(row) + " 3NT  S   400  =");
    lines.push_back(" 16 4S   N   420  +1");
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Files, MailTexts,
    ::testing::Values(
        // Ordinary files, "=" wherever people write it, at the end of most
        // lines too.
        MailCase{"ScoreTableRowsEndingInTheResult", resultsFile(), false},
        MailCase{"ParProblemsEndingInMadeExactly",
                 {"% Par problems", "[Board \"1\"][Deal \"N:AKQ...\"] ; par NS 620 =", "",
                  "[Board \"2\"][Deal \"N:JT9...\"] ; par NS 620 =", "",
                  "[Board \"3\"][Deal \"N:876...\"] ; par EW 420 ="},
                 false},
        MailCase{"ResultsAtLineEnds",
                 {"{Table 1: 4S=", "Table 2: 3NT=", "Table 3: 5DX=", "Table 4: 3NTXX=",
                  "Table 5: 4\xE2\x99\xA5=", "Table 6: 2!h=", "Table 7: 1nt=}", "[Result \"9\"]"},
                 false},
        MailCase{"EqualsSignsOfNotesAlertsAndRanges",
                 {"1S =1= Pass =12= 2S", "an|1NT=15-17|an|2N=bal|an|4N=ACE|", "[Note \"1:=\"]",
                  "[Result \"10\"]"},
                 false},
        MailCase{"AnEventTypedOverTwoLines",
                 {"[Event \"Summer teams, best: EW 4H=", "NS 5C-2\"]", "[Board \"1\"]",
                  "[Result \"9\"]"},
                 false},
        MailCase{"ATagCutByAWrapAfterAnEqualsSign",
                 {"[Event \"Heat 2H=", "3\"]", "[Board \"1\"]"},
                 false},
        MailCase{"HeadersWithoutMimeAreText",
                 {"Subject: club hands", "From: Ann", "", "[Board \"1\"]"},
                 false},
        // Escapes of letters beyond ASCII and of "=": read as written, told.
        MailCase{"AnOrdinaryFileThatWritesEscapesInAComment",
                 {"{Note: in mail \"=\" turns into =3D and a trailing blank into =20}",
                  "[Contract \"3NT\"] ; 3NT=", "[Result \"9\"]"},
                 false,
                 1},
        MailCase{"Windows1252LettersEscaped",
                 {"[Board \"1\"]", "[North \"Andr=E9 Fr=E8re\"]"},
                 false,
                 2},
        MailCase{"AnEscapedEqualsSignInALinAlert",
                 {"qx|o1|pn|A,B,C,D|", "mb|2H!|an|2H=3Dweak|mb|p|"},
                 false,
                 2},
        MailCase{"Utf8LettersEscaped", {"pn|Ren=C3=A9 M=C3=BCller,B,C,D|"}, false, 1},
        MailCase{"AWrappedLinFile", kWrappedLin, false, 1},
        // A mail's headers: refused.
        MailCase{
            "AMailHeaderLineAlone",
            {"Content-Transfer-Encoding: quoted-printable", "", "[Board \"1\"]",
             "[Deal \"N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765\"]"},
            true},
        MailCase{"AMailsSource",
                 {"From - Mon Mar 03 10:00:00 2025", "Return-Path: <ann@example.org>",
                  "Received: from mail.example.org", "\tby mx.example.net; Mon, 3 Mar 2025",
                  "MIME-Version: 1.0", "Content-Type: multipart/mixed; boundary=\"b1\"", "", "--b1",
                  "Content-Type: application/octet-stream; name=\"club.pbn\"",
                  "Content-Transfer-Encoding: base64", "", "WzE6Qm9hcmQgIjEiXQ=="},
                 true}),
    [](const ::testing::TestParamInfo<MailCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace rq
