/*
 * Tests the engine's file helpers: reading a text file of any of several encodings as UTF-8 lines,
 * deleting files by extension, reading file dates, creating the program folders in a TEngineState,
 * splitting text into lines, and building the texts of a save dialog. Each test works in its own
 * test::TempDir. writeBytes puts exact bytes on disk so that encodings and line ends reach the
 * loader unchanged.
 */
#include "engine/engine_state.h"
#include "engine/file_utilities.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace rq {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the stream from translating line ends, which the CR and CR LF cases depend on.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

TEST(FileUtilities, LoadFileAsUTF8DetectsTheEncoding) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A byte order mark is dropped and CR LF, LF or a lone CR each end a line, so "\r\r" gives an
    // empty line. Windows-1252 bytes are converted to UTF-8, and UTF-16 is read in either byte
    // order. The UTF-16 strings are built with an explicit length because they hold NUL bytes.
    // Conversion goes line by line, so valid UTF-8 lines in a mixed file stay as they are. A
    // cut-off sequence makes its line read as Windows-1252, and an empty file gives no lines.
    const Case cases[] = {
        {"bom.pbn",
         "\xEF\xBB\xBF[Event \"\xC3\xA9t\xC3\xA9\"]\r\n",
         {"[Event \"\xC3\xA9t\xC3\xA9\"]"}},
        {"utf8.pbn",
         "K\xC3\xB8"
         "benhavn\nline 2",
         {"K\xC3\xB8"
          "benhavn",
          "line 2"}},
        {"cp1252.pbn",
         "K\xF8"
         "benhavn \x80\x93\r\rend\r\n",
         {"K\xC3\xB8"
          "benhavn \xE2\x82\xAC\xE2\x80\x9C",
          "", "end"}},
        {"utf16le.pbn",
         std::string("\xFF\xFE"
                     "A\0\xE9\0\n\0B\0",
                     10),
         {"A\xC3\xA9", "B"}},
        {"utf16be.pbn", std::string("\xFE\xFF\0A\x26\x60", 6), {"A\xE2\x99\xA0"}},
        // A Windows-1252 line leaves the UTF-8 ones as they are.
        {"mixed.pbn",
         "Caf\xC3\xA9\r\nM\xFC"
         "nchen \x80\r\n\r\n\xE2\x99\xA0\n",
         {"Caf\xC3\xA9",
          "M\xC3\xBC"
          "nchen \xE2\x82\xAC",
          "", "\xE2\x99\xA0"}},
        {"empty.pbn", "", {}},
        {"cut.pbn", "abc\xE2\x99", {"abc\xC3\xA2\xE2\x84\xA2"}}, // a cut-off sequence is not UTF-8
    };
    for (const Case& c : cases) {
        writeBytes(dir / c.name, c.bytes);
        // The preset entry shows that the loader replaces the vector instead of appending to it.
        std::vector<std::string> lines{"left over"};
        ASSERT_TRUE(LoadFileAsUTF8(lines, dir / c.name)) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(FileUtilities, LoadFileAsUTF8ReportsAMissingFile) {
    test::TempDir dir;
    std::vector<std::string> lines{"x"};
    std::string error;
    // On failure the lines are cleared and the error text contains the file name. A folder path
    // fails as well.
    EXPECT_FALSE(LoadFileAsUTF8(lines, dir / "none.pbn", &error));
    EXPECT_TRUE(lines.empty());
    EXPECT_NE(error.find("none.pbn"), std::string::npos);
    EXPECT_FALSE(LoadFileAsUTF8(lines, dir.path(), &error)); // a folder is no file
}

TEST(FileUtilities, DeleteFilesOfType) {
    test::TempDir dir;
    fs::create_directories(dir / "sub");
    for (const char* name : {"a.tmp", "b.tmp", "keep.tmpx", "sub/c.tmp", "sub/d.txt"})
        writeBytes(dir / name, "x");

    // An empty extension or an empty folder gives -1. Without recursion, only top-level names
    // ending exactly in ".tmp" go (two), and "keep.tmpx" is kept. The recursive call then finds
    // only sub/c.tmp, and a missing folder counts as zero deletions, not as an error.
    EXPECT_EQ(DeleteFilesOfType(dir.path(), "", true), -1);
    EXPECT_EQ(DeleteFilesOfType("", "tmp", true), -1);
    EXPECT_EQ(DeleteFilesOfType(dir.path(), "tmp", false), 2);
    EXPECT_TRUE(fs::exists(dir / "sub/c.tmp"));
    EXPECT_TRUE(fs::exists(dir / "keep.tmpx"));
    EXPECT_EQ(DeleteFilesOfType(dir.path(), "tmp", true), 1);
    EXPECT_FALSE(fs::exists(dir / "sub/c.tmp"));
    EXPECT_TRUE(fs::exists(dir / "sub/d.txt"));
    EXPECT_EQ(DeleteFilesOfType(dir / "missing", "tmp", true), 0);
}

TEST(FileUtilities, GetFileDate) {
    test::TempDir dir;
    writeBytes(dir / "f.lin", "x");
    const auto date = GetFileDate(dir / "f.lin");
    ASSERT_TRUE(date.has_value());
    // One hour of tolerance, taken with abs in either direction, allows for clock and file-system
    // time differences.
    EXPECT_LT(std::chrono::abs(std::chrono::system_clock::now() - *date), std::chrono::hours(1));
    EXPECT_FALSE(GetFileDate(dir / "missing.lin").has_value());
}

TEST(FileUtilities, ProgramFolders) {
    test::TempDir dir;
    TEngineState state;
    std::string error;
    // Each base gets the program's folder name appended, the databases folder is created under the
    // documents folder, and the dialog folder starts equal to the documents folder.
    ASSERT_TRUE(MakeProgramFolders(state, dir / "data", dir / "docs", error));
    EXPECT_EQ(state.AppFolder, dir / "data" / "Rodizi Quillon");
    EXPECT_EQ(state.DocumentsFolder, dir / "docs" / "Rodizi Quillon");
    EXPECT_EQ(state.DatabasesFolder, dir / "docs" / "Rodizi Quillon" / "databases");
    EXPECT_EQ(state.DialogFolder, state.DocumentsFolder);
    EXPECT_TRUE(fs::is_directory(state.DatabasesFolder));

    // A file where a folder should be: documents fall back, the data folder fails.
    writeBytes(dir / "blocked", "x");
    TEngineState other;
    // A plain file where the data folder must go makes the call fail with "Cannot create:" and the
    // full path. The same block under the documents base does not fail: documents and databases
    // both fall back to the base path itself.
    EXPECT_FALSE(MakeProgramFolders(other, dir / "blocked", dir / "docs", error));
    EXPECT_EQ(error, "Cannot create:\n" + (dir / "blocked" / "Rodizi Quillon").string());
    ASSERT_TRUE(MakeProgramFolders(other, dir / "data", dir / "blocked", error));
    EXPECT_EQ(other.DocumentsFolder, dir / "blocked");
    EXPECT_EQ(other.DatabasesFolder, dir / "blocked");
}

TEST(FileUtilities, SplitTextLinesTakesCrCrLfAsOneLineEnd) {
    // CR CR LF comes from a CR LF text converted once more; CR CR stays an empty line.
    std::vector<std::string> lines;
    // Traced: "a\r\r\n" gives "a", "\r\r\n" alone gives "", and "c\r\rd" gives "c", "" and "d",
    // because two CRs not followed by LF are two line ends.
    SplitTextLines("a\r\r\nb\r\n\r\r\nc\r\rd\ne\r\r\n", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "", "c", "", "d", "e"}));
}

TEST(FileUtilities, SaveDialogTexts) {
    // Characters not allowed in file names are dropped, not replaced. The question gets ": ", the
    // bare file name without its folder, and "?". Exactly one trailing slash or backslash is
    // removed, and a path without one is returned unchanged.
    EXPECT_EQ(CleanDefaultFileName("a/b:c"), "abc");
    EXPECT_EQ(CleanDefaultFileName("x\\y*z?\"<q>"), "xyzq");
    EXPECT_EQ(ReplaceFileQuestion("Replace this existing file", "/home/u/deals.csv"),
              "Replace this existing file: deals.csv?");
    EXPECT_EQ(StripTrailingSlash("/a/b/"), "/a/b");
    EXPECT_EQ(StripTrailingSlash("c:\\x\\"), "c:\\x");
    EXPECT_EQ(StripTrailingSlash("/a"), "/a");
}

} // namespace
} // namespace rq
