#include "files/deal_file_text.h"

#include "engine/text_encoding.h"
#include "reader_test_support.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace rq {
namespace {

const std::string kMark = "\xEF\xBB\xBF";

// A place as "line:column".
std::vector<std::string> placesOf(const std::vector<TTextPlace>& places) {
    std::vector<std::string> texts;
    for (const TTextPlace& place : places)
        texts.push_back(std::to_string(place.Line) + ":" + std::to_string(place.Column));
    return texts;
}

// What the readers get of a file's bytes: its lines in its encoding, the
// marks of joined files no text, and where each joined file begins.
struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    std::vector<std::string> joinedFiles = {};
    std::optional<std::size_t> doubtfulUtf16From = std::nullopt;
};

// A failure names the case, not its bytes.
void PrintTo(const LinesCase& c, std::ostream* out) {
    *out << c.name;
}

class DealFileLinesOf : public ::testing::TestWithParam<LinesCase> {};

TEST_P(DealFileLinesOf, ReadEachJoinedFileInItsEncodingAndTellWhereItBegins) {
    const LinesCase& c = GetParam();
    const TDealFileLines file = DealFileLines(c.bytes);
    EXPECT_EQ(file.Lines, c.lines);
    EXPECT_EQ(placesOf(file.JoinedFiles), c.joinedFiles);
    EXPECT_EQ(file.DoubtfulUtf16From, c.doubtfulUtf16From);
}

const std::string kAsciiBoard =
    "qx|o27|md|3S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C432,|mb|1S|pg||";
const std::string kPlayersBeyondAscii = "pn|M\xC3\xBCller,Wu,Ng,Lee|";

INSTANTIATE_TEST_SUITE_P(
    Files, DealFileLinesOf,
    ::testing::Values(
        LinesCase{"AMarkAtTheStart", kMark + "qx|o1|\r\n", {"qx|o1|"}},
        LinesCase{"FilesJoinedWithAndWithoutALineEndBefore",
                  kMark + "[Board \"1\"]\r\n" + kMark + "[Board \"2\"]" + kMark + "[Board \"3\"]\n",
                  {"[Board \"1\"]", "[Board \"2\"][Board \"3\"]"},
                  {"1:0", "1:11"}},
        // The mark is never text: where it stands inside a value, the reader
        // of the file's kind decides that no file begins there.
        LinesCase{
            "AMarkInsideAValue", "[West \"" + kMark + "Smith\"]\n", {"[West \"Smith\"]"}, {"0:7"}},
        LinesCase{"AFileThatBeginsInsideALineEnd", "a\r" + kMark + "\nb\n", {"a", "b"}, {"0:1"}},
        LinesCase{"MarksThatBeginNothing",
                  kMark + kMark + "a\n" + kMark + kMark + "b\n" + kMark,
                  {"a", "b"},
                  {"1:0"}},
        LinesCase{"AUtf16FileThenAnAsciiFileWithoutAMark",
                  test::Utf16LEFile("qx|o26|pg||\r\n") + kAsciiBoard + "\r\n",
                  {"qx|o26|pg||", kAsciiBoard},
                  {"1:0"}},
        // Read as UTF-16, as written, and told from its line on.
        LinesCase{"AUtf16FileThenAFileThatBeginsBeyondAscii",
                  test::Utf16LEFile("qx|o26|\r\npg||\r\n") + kPlayersBeyondAscii + kAsciiBoard,
                  {"qx|o26|", "pg||", Utf16ToUtf8(kPlayersBeyondAscii + kAsciiBoard, false)},
                  {},
                  3},
        LinesCase{"Windows1252AfterAUtf8Mark",
                  kMark + "[North \"M\xFC" + "ller\"]\n",
                  {"[North \"M\xC3\xBCller\"]"}}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

// A PBN line is cut where a joined file begins, but not inside a tag or a
// comment: the mark there was no text.
struct PiecesCase {
    const char* name;
    std::string line;
    std::vector<std::size_t> joins;
    bool inComment;
    std::vector<std::string> pieces;
};

void PrintTo(const PiecesCase& c, std::ostream* out) {
    *out << c.name;
}

class PbnLinePieces : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(PbnLinePieces, BeginAJoinedFileOnlyOutsideTagsAndComments) {
    const PiecesCase& c = GetParam();
    const std::vector<std::string_view> pieces = JoinedFilePieces(c.line, c.joins, c.inComment);
    EXPECT_EQ(std::vector<std::string>(pieces.begin(), pieces.end()), c.pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PbnLinePieces,
    ::testing::Values(
        PiecesCase{"NoJoin", "[Board \"1\"]", {}, false, {"[Board \"1\"]"}},
        PiecesCase{"AfterACallAndAfterATag",
                   "1S Pass[Event \"x\"][Site \"y\"]",
                   {7, 18},
                   false,
                   {"1S Pass", "[Event \"x\"]", "[Site \"y\"]"}},
        PiecesCase{
            "AtTheStartAndTheEnd", "[Event \"x\"]", {0, 11}, false, {"", "[Event \"x\"]", ""}},
        PiecesCase{"InsideAValue", "[West \"Smith\"]", {7}, false, {"[West \"Smith\"]"}},
        PiecesCase{"InsideAValueAfterAJoin",
                   "AP[West \"Smith\"]",
                   {2, 9},
                   false,
                   {"AP", "[West \"Smith\"]"}},
        PiecesCase{"InsideATagsName", "[Ev ent \"x\"]", {3}, false, {"[Ev ent \"x\"]"}},
        PiecesCase{"InsideABraceComment", "{a b} 1S", {2}, false, {"{a b} 1S"}},
        PiecesCase{"InsideACommentOpenBeforeTheLine", "a b} 1S", {1}, true, {"a b} 1S"}},
        PiecesCase{"AfterACommentClosed", "a} [Deal \"x\"]", {3}, true, {"a} ", "[Deal \"x\"]"}},
        PiecesCase{
            "InsideARemark", "[Result \"9\"] ; 3NT=", {18}, false, {"[Result \"9\"] ; 3NT="}},
        PiecesCase{"InsideAPercentLine", "% PBN 2.1", {6}, false, {"% PBN 2.1"}}),
    [](const ::testing::TestParamInfo<PiecesCase>& info) { return std::string(info.param.name); });

// Loading tells once what the user is to know of how the file was read, and
// refuses a mail program's text as a whole.
TEST(DealFileText, LoadingTellsEscapesAndADoubtfulEndAndRefusesMailText) {
    test::TempDir dir;
    const auto load = [&dir](const std::string& bytes, std::string& notice, std::string& error) {
        std::ofstream(dir / "in.pbn", std::ios::binary) << bytes;
        TDealFileLines file;
        const bool loaded = LoadDealFileLines(file, notice, dir / "in.pbn", error);
        EXPECT_EQ(loaded, !file.Lines.empty());
        return loaded;
    };
    std::string notice, error;
    ASSERT_TRUE(load("[Event \"x\"]\n[North \"Andr=E9\"]\n", notice, error));
    EXPECT_EQ(notice, FormatText(Tx(TextId::fs_mailescapes), {"2", "in.pbn"}));
    ASSERT_TRUE(load(test::Utf16LEFile("[Event \"x\"]\r\n[North \"Ren=C3=A9\"]\r\n") +
                         kPlayersBeyondAscii + kAsciiBoard,
                     notice, error));
    EXPECT_EQ(notice, FormatText(Tx(TextId::fs_doubtfulutf16end), {"3", "in.pbn"}) + "\n\n" +
                          FormatText(Tx(TextId::fs_mailescapes), {"2", "in.pbn"}));
    ASSERT_TRUE(load("[Event \"x\"]\n; 4S=\n", notice, error));
    EXPECT_EQ(notice, "");
    EXPECT_FALSE(load("MIME-Version: 1.0\n\n[Event \"x\"]\n", notice, error));
    EXPECT_EQ(error, FormatText(Tx(TextId::fs_mailsource), {"in.pbn"}));
    EXPECT_EQ(notice, "");
}

} // namespace
} // namespace rq
