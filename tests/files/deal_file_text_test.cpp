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

// A place as "line:column", and "new" after it where a file in another
// encoding begins.
std::vector<std::string> placesOf(const std::vector<TTextPlace>& places) {
    std::vector<std::string> texts;
    for (const TTextPlace& place : places)
        texts.push_back(std::to_string(place.Line) + ":" + std::to_string(place.Column) +
                        (place.NewEncoding ? " new" : ""));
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
// A LIN file of one deal, shorter than kJoinedAsciiRun.
const std::string kShortLinFile = "md|3S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C432|";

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
                  {"1:0 new"}},
        // Each of three files in three encodings in its own: the UTF-8 file
        // between two UTF-16 files, whichever its length.
        LinesCase{"ThreeFilesInThreeEncodings",
                  test::Utf16LEFile("[Board \"1\"]\r\n") + kMark + "[Board \"2\"]\r\n" +
                      test::Utf16BEFile("[Board \"3\"]\r\n"),
                  {"[Board \"1\"]", "[Board \"2\"]", "[Board \"3\"]"},
                  {"1:0 new", "2:0 new"}},
        LinesCase{"ThreeFilesInThreeEncodingsTheMiddleOfOddLength",
                  test::Utf16LEFile("[Board \"1\"]\r\n") + kMark + "[Board \"22\"]\r\n" +
                      test::Utf16BEFile("[Board \"3\"]\r\n"),
                  {"[Board \"1\"]", "[Board \"22\"]", "[Board \"3\"]"},
                  {"1:0 new", "2:0 new"}},
        LinesCase{"AnUnmarkedAsciiFileBetweenTwoUtf16Files",
                  test::Utf16LEFile("qx|o26|pg||\r\n") + kAsciiBoard + "\r\n" +
                      test::Utf16BEFile("qx|o28|pg||\r\n"),
                  {"qx|o26|pg||", kAsciiBoard, "qx|o28|pg||"},
                  {"1:0 new", "2:0 new"}},
        // A mark of the encoding being read begins a file of the same one.
        LinesCase{"Utf16FilesOfOneByteOrder",
                  test::Utf16LEFile("[Board \"1\"]\r\n") + test::Utf16LEFile("[Board \"2\"]"),
                  {"[Board \"1\"]", "[Board \"2\"]"},
                  {"1:0"}},
        LinesCase{"Utf16FilesOfTwoByteOrders",
                  test::Utf16LEFile("[Board \"1\"]\r\n") + test::Utf16BEFile("[Board \"2\"]"),
                  {"[Board \"1\"]", "[Board \"2\"]"},
                  {"1:0 new"}},
        // Read as UTF-16, as written, and told from its line on.
        LinesCase{"AUtf16FileThenAFileThatBeginsBeyondAscii",
                  test::Utf16LEFile("qx|o26|\r\npg||\r\n") + kPlayersBeyondAscii + kAsciiBoard,
                  {"qx|o26|", "pg||", Utf16ToUtf8(kPlayersBeyondAscii + kAsciiBoard, false)},
                  {},
                  3},
        // An ASCII file too short to tell from UTF-16 text of another script.
        LinesCase{"AUtf16FileThenAShortAsciiFile",
                  test::Utf16LEFile("qx|o26|\r\npg||\r\n") + kShortLinFile,
                  {"qx|o26|", "pg||", Utf16ToUtf8(kShortLinFile, false)},
                  {},
                  3},
        LinesCase{"Windows1252AfterAUtf8Mark",
                  kMark + "[North \"M\xFC" + "ller\"]\n",
                  {"[North \"M\xC3\xBCller\"]"}}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

// A PBN line is cut where a joined file begins: a file in another encoding
// wherever it stands; a mark of the same encoding outside tags and comments,
// and inside a remark, which is one line; inside a tag or a comment that
// mark was no text.
struct PiecesCase {
    const char* name;
    std::string line;
    std::vector<TTextPlace> joins;
    bool inComment;
    // Each piece, after "new: " where it begins a file in another encoding.
    std::vector<std::string> pieces;
};

void PrintTo(const PiecesCase& c, std::ostream* out) {
    *out << c.name;
}

class PbnLinePieces : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(PbnLinePieces, BeginAJoinedFileWhereTheMarkIsNoPastedText) {
    const PiecesCase& c = GetParam();
    std::vector<std::string> pieces;
    for (const TLinePiece& piece : JoinedFilePieces(c.line, c.joins, c.inComment))
        pieces.push_back((piece.NewEncoding ? "new: " : "") + std::string(piece.Text));
    EXPECT_EQ(pieces, c.pieces);
}

// A join at `column` of the same encoding, and one of another.
TTextPlace same(std::size_t column) {
    return {0, column, false};
}
TTextPlace other(std::size_t column) {
    return {0, column, true};
}

INSTANTIATE_TEST_SUITE_P(
    Files, PbnLinePieces,
    ::testing::Values(
        PiecesCase{"NoJoin", "[Board \"1\"]", {}, false, {"[Board \"1\"]"}},
        PiecesCase{"AfterACallAndAfterATag",
                   "1S Pass[Event \"x\"][Site \"y\"]",
                   {same(7), other(18)},
                   false,
                   {"1S Pass", "[Event \"x\"]", "new: [Site \"y\"]"}},
        PiecesCase{"AtTheStartAndTheEnd",
                   "[Event \"x\"]",
                   {same(0), same(11)},
                   false,
                   {"", "[Event \"x\"]", ""}},
        PiecesCase{"InsideAValue", "[West \"Smith\"]", {same(7)}, false, {"[West \"Smith\"]"}},
        PiecesCase{"InsideAValueAfterAJoin",
                   "AP[West \"Smith\"]",
                   {same(2), same(9)},
                   false,
                   {"AP", "[West \"Smith\"]"}},
        PiecesCase{"InsideATagsName", "[Ev ent \"x\"]", {same(3)}, false, {"[Ev ent \"x\"]"}},
        PiecesCase{"InsideABraceComment", "{a b} 1S", {same(2)}, false, {"{a b} 1S"}},
        PiecesCase{"InsideACommentOpenBeforeTheLine", "a b} 1S", {same(1)}, true, {"a b} 1S"}},
        PiecesCase{
            "AfterACommentClosed", "a} [Deal \"x\"]", {same(3)}, true, {"a} ", "[Deal \"x\"]"}},
        // A remark ends at a mark of any encoding.
        PiecesCase{"InsideARemark",
                   "[Result \"9\"] ; 3NT=[Event \"x\"]",
                   {same(19)},
                   false,
                   {"[Result \"9\"] ; 3NT=", "[Event \"x\"]"}},
        PiecesCase{"InsideAPercentLine", "% PBN 2.1", {same(6)}, false, {"% PBN ", "2.1"}},
        // A file in another encoding cuts what it finds open.
        PiecesCase{"AnotherEncodingInsideAValue",
                   "[Contract \"3N[Board \"2\"]",
                   {other(13)},
                   false,
                   {"[Contract \"3N", "new: [Board \"2\"]"}},
        PiecesCase{"AnotherEncodingInsideAComment",
                   "{a b [Board \"2\"] {c}",
                   {other(5), same(17)},
                   false,
                   {"{a b ", "new: [Board \"2\"] ", "{c}"}},
        PiecesCase{"AnotherEncodingInsideACommentOpenBeforeTheLine",
                   "a b[Board \"2\"]",
                   {other(3)},
                   true,
                   {"a b", "new: [Board \"2\"]"}}),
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
