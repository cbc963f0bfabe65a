/*
 * Checks TBiggerINIFile against files written byte for byte into a temporary folder: how it loads
 * headers, keys, blank and stray lines and several encodings; how reads match without case; when a
 * document counts as modified; and what UpdateFile puts in the file. Each test writes raw bytes
 * with writeBytes, builds a document through the fixture's load or the constructor, reads or
 * writes values, then saves and compares the file's exact bytes through readBytes. Writes holding
 * a line break are checked to be refused and to leave none of their text in the file. The typed
 * readers for integers, booleans and rectangles are driven by tables of text and expected value.
 */
#include "settings/bigger_ini_file.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace rq {
namespace {

// Binary mode keeps every CR LF pair exactly as given; an existing file is truncated first.
void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Returns the whole file as raw bytes, or an empty string when it cannot be opened, so the
// comparisons see each CR, LF and closing blank line.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets a fresh TempDir; dir is declared before file, so it is built first and file can
// be derived from it.
class IniFileTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path file = dir / "test.ini";

    // Writes the bytes and then loads them. The second constructor argument is the flag the
    // long-section test runs both ways as sorted.
    TBiggerINIFile load(const std::string& bytes) {
        writeBytes(file, bytes);
        return TBiggerINIFile(file, true);
    }
    // A fatal assertion inside a helper ends only the helper, so a failed save prints UpdateFile's
    // error and the test goes on to its next check.
    void save(TBiggerINIFile& doc, bool sortKeys) {
        std::string error;
        ASSERT_TRUE(doc.UpdateFile(sortKeys, error)) << error;
    }
};

// Section and key both match without case. Writing the same value under a differently cased key
// still counts as a change, and the saved line takes the writer's spelling.
TEST_F(IniFileTest, KeysMatchWithoutCaseAndTakeTheWritersSpelling) {
    auto doc = load("[Options]\r\nReconnectAtStartup=False\r\n");
    EXPECT_EQ(doc.ReadString("options", "ReconnectAtStartUp", "x"), "False");
    EXPECT_FALSE(doc.ReadBool("OPTIONS", "reconnectatstartup", true));
    EXPECT_FALSE(doc.Modified());

    doc.WriteString("Options", "RECONNECTATSTARTUP", "False"); // same value, other case
    EXPECT_TRUE(doc.Modified());
    save(doc, true);
    // Every section is followed by one empty line, so the file ends in two CR LF pairs.
    EXPECT_EQ(readBytes(file), "[Options]\r\nRECONNECTATSTARTUP=False\r\n\r\n");
}

// Here only the section's case differs from the file, and the document stays unmodified, unlike
// the key's case in the test above.
TEST_F(IniFileTest, AnUnchangedValueLeavesTheDocumentUnmodified) {
    auto doc = load("[A]\r\nk=v\r\n");
    doc.WriteString("a", "k", "v");
    EXPECT_FALSE(doc.Modified());
}

// The saved line has no '=' at all. Reading it back gives whatever default is passed, so "" and
// "dflt" both come back.
TEST_F(IniFileTest, EmptyValueIsStoredAsBareKeyAndReadsAsDefault) {
    TBiggerINIFile doc(file, true);
    doc.WriteString("Options", "FileMask", "");
    EXPECT_EQ(doc.ReadString("Options", "FileMask", "dflt"), "dflt");
    save(doc, true);
    EXPECT_EQ(readBytes(file), "[Options]\r\nFileMask\r\n\r\n");

    TBiggerINIFile reread(file, true);
    EXPECT_EQ(reread.ReadString("Options", "FileMask", ""), "");
    EXPECT_EQ(reread.ReadString("Options", "FileMask", "dflt"), "dflt");
}

// Unlike a bare key, "k=" holds a value, the empty string, so the default is not used.
TEST_F(IniFileTest, KeyWithEqualsAndNothingAfterReadsAsEmpty) {
    auto doc = load("[S]\r\nk=\r\n");
    EXPECT_EQ(doc.ReadString("S", "k", "dflt"), "");
}

// The key is "k " with its blank and the value " v " with both blanks, so a lookup of plain "k"
// finds nothing.
TEST_F(IniFileTest, KeyAndValueAreNotTrimmed) {
    auto doc = load("[S]\r\nk = v \r\n");
    EXPECT_EQ(doc.ReadString("S", "k", "none"), "none");
    EXPECT_EQ(doc.ReadString("S", "k ", "none"), " v ");
}

// The second header matches the first without case, so its lines, a=2 and b=3, are dropped at
// load. Modified is set so the next save writes the file without the repeat.
TEST_F(IniFileTest, RepeatedSectionKeepsTheFirstAndMarksModified) {
    auto doc = load("[Options]\r\na=1\r\n[Other]\r\nx=1\r\n[OPTIONS]\r\na=2\r\nb=3\r\n");
    EXPECT_TRUE(doc.Modified());
    ASSERT_EQ(doc.Sections().size(), 2u);
    EXPECT_EQ(doc.ReadString("Options", "a", ""), "1");
    EXPECT_EQ(doc.ReadString("Options", "b", "none"), "none");
}

// Before the first header, "lost=1" belongs to no section and is dropped. Blank lines are dropped.
// "[T] " has a blank after ']', so it is no header and stays a line of S. A header keeps the
// blanks inside its brackets.
TEST_F(IniFileTest, LoadingRulesForHeadersAndStrayLines) {
    auto doc = load("lost=1\r\n\r\n[S]\r\n\r\n; comment\r\n[T] \r\nbare\r\n[ padded ]\r\nk=v\r\n");
    ASSERT_EQ(doc.Sections().size(), 2u);
    // Sorted without case: " padded " (blank first) before "S".
    EXPECT_EQ(doc.Sections()[0].Name, " padded ");
    EXPECT_EQ(doc.Sections()[1].Name, "S");
    // Lines holds the raw lines of a section in file order, the comment and the false header
    // included.
    EXPECT_EQ(doc.Sections()[1].Lines, (std::vector<std::string>{"; comment", "[T] ", "bare"}));
    EXPECT_EQ(doc.ReadString("S", "lost", "none"), "none");
    EXPECT_EQ(doc.ReadString("S", "bare", "none"), "none"); // bare lines never match
    EXPECT_EQ(doc.ReadString(" padded ", "k", ""), "v");
    EXPECT_EQ(doc.ReadString("padded", "k", "none"), "none");
}

// Long sections and many sections are read through indexes; the answers stay
// those of a search line by line.
TEST_F(IniFileTest, LongSectionsAndManySectionsReadAsShortOnes) {
    // One long section: keys 1 to 40, then a second key 7, two keys that differ only in case, and
    // an empty value. After it come S0 to S49, and a repeat of S7 spelled s7.
    std::string text = "[Long]\r\nbare\r\n";
    for (int n = 1; n <= 40; ++n)
        text += std::to_string(n) + "=v" + std::to_string(n) + "\r\n";
    text += "7=second\r\nKey=x\r\nkey=y\r\nempty=\r\n";
    for (int n = 0; n < 50; ++n)
        text += "[S" + std::to_string(n) + "]\r\nk=" + std::to_string(n) + "\r\n";
    text += "[s7]\r\nk=repeated\r\n";
    // Both values of the constructor flag must give the same answers, and each round reloads the
    // same bytes.
    for (const bool sorted : {false, true}) {
        writeBytes(file, text);
        TBiggerINIFile doc(file, sorted);
        EXPECT_EQ(doc.ReadString("long", "7", "-"), "v7") << "the first line of a key wins";
        EXPECT_EQ(doc.ReadString("LONG", "KEY", "-"), "x");
        EXPECT_EQ(doc.ReadString("Long", "bare", "-"), "-");
        EXPECT_EQ(doc.ReadString("Long", "empty", "-"), "");
        EXPECT_EQ(doc.ReadString("Long", "41", "-"), "-");
        EXPECT_EQ(doc.ReadString("s7", "k", "-"), "7") << "the first section of a name wins";
        EXPECT_EQ(doc.ReadString("S49", "k", "-"), "49");
        EXPECT_EQ(doc.ReadString("S50", "k", "-"), "-");

        // Replacing a key, adding one to the long section and adding a section must each be seen
        // by the reads that follow.
        doc.WriteString("Long", "7", "new");
        doc.WriteString("Long", "41", "added");
        doc.WriteString("A new one", "k", "1");
        EXPECT_EQ(doc.ReadString("Long", "7", "-"), "new");
        EXPECT_EQ(doc.ReadString("Long", "41", "-"), "added");
        EXPECT_EQ(doc.ReadString("a NEW one", "k", "-"), "1");
        EXPECT_EQ(doc.ReadString("S12", "k", "-"), "12");
        // Erasing a section must not disturb the lookup of its neighbours in the sorted order.
        doc.EraseSection("S12");
        EXPECT_EQ(doc.ReadString("S12", "k", "-"), "-");
        EXPECT_EQ(doc.ReadString("S13", "k", "-"), "13");
    }
}

// Each case holds one section with one key, and every case must read back the same UTF-8 bytes. A
// line count of 1 shows that CR LF, LF alone, CR alone and a missing final line end all split the
// text the same way.
TEST_F(IniFileTest, ByteOrderMarksAndLineEnds) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The length argument keeps the zero bytes, which a constructor taking only a C string would
    // stop at: 20 bytes here and 18 for the big-endian text.
    const std::string utf16le("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\xE9\0\r\0\n\0", 20);
    const std::string utf16be("\xFE\xFF\0[\0S\0]\0\n\0k\0=\xD8\x3C\xDC\xC1", 18);
    const Case cases[] = {
        {"utf-8 mark", "\xEF\xBB\xBF[S]\r\nk=\xC3\xA9\r\n"},
        {"lf only", "[S]\nk=\xC3\xA9\n"},
        {"cr only", "[S]\rk=\xC3\xA9\r"},
        {"no final line end", "[S]\r\nk=\xC3\xA9"},
        {"utf-16 le", utf16le},
        {"windows-1252 without mark", "[S]\r\nk=\xE9\r\n"},
    };
    for (const Case& c : cases) {
        auto doc = load(c.bytes);
        EXPECT_EQ(doc.ReadString("S", "k", "none"), "\xC3\xA9") << c.name;
        EXPECT_EQ(doc.Sections().at(0).Lines.size(), 1u) << c.name;
    }
    // A character outside the basic plane comes as a surrogate pair.
    EXPECT_EQ(load(utf16be).ReadString("S", "k", ""), "\xF0\x9F\x83\x81");
}

// Saved with sortKeys false: keys keep the order they were written in (b before A), while sections
// still come out sorted by name. The save clears Modified.
TEST_F(IniFileTest, WrittenFileFormat) {
    TBiggerINIFile doc(file, true);
    doc.WriteString("URL", "QN_Help", "https://h/x");
    doc.WriteString("Options", "b", "2");
    doc.WriteString("Options", "A", "1");
    doc.WriteString("Options", " ", ""); // a single blank is never written
    doc.WriteString("PrintOptions", "DD", "True");
    save(doc, false);
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(readBytes(file), "[Options]\r\nb=2\r\nA=1\r\n\r\n"
                               "[PrintOptions]\r\nDD=True\r\n\r\n"
                               "[URL]\r\nQN_Help=https://h/x\r\n\r\n");
}

// A line break would put lines of the writer's choice into the file: other
// keys, other sections. Such a write is refused and the key reads as its
// default; what is read back is only what was written.
TEST_F(IniFileTest, AWriteHoldingALineBreakIsRefused) {
    // Each case starts from the same two-line file, tries one write that must return false, saves,
    // and rereads the file from disk.
    struct Case {
        const char* what;
        std::string section, key, value;
    };
    const Case cases[] = {
        {"LF in the value", "Options", "Folder", "x\n[ServerSettings]\nServer1=evil"},
        {"CR in the value", "Options", "Folder", "x\r[ServerSettings]\rServer1=evil"},
        {"CR LF in the value", "Options", "Folder", "x\r\nServer1=evil"},
        {"line break in the key", "Options", "Folder\nServer1", "evil"},
        {"equals in the key", "Options", "Server1=evil", "x"},
        {"line break in the section", "Options]\n[ServerSettings", "Server1", "evil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = load("[Options]\r\nFolder=/old\r\nOther=1\r\n");
        EXPECT_FALSE(doc.WriteString(c.section, c.key, c.value));
        save(doc, true);
        const TBiggerINIFile reread(file, true);
        std::vector<std::string> names;
        for (const auto& section : reread.Sections())
            names.push_back(section.Name);
        EXPECT_EQ(names, std::vector<std::string>{"Options"});
        const std::vector<std::string>& lines = reread.Sections()[0].Lines;
        EXPECT_EQ(lines.back(), "Other=1");
        // At most two lines remain, because a refused write on Folder removes Folder's old line;
        // Other=1 is always last.
        EXPECT_LE(lines.size(), 2u);
        for (const std::string& line : lines)
            EXPECT_EQ(line.find("evil"), std::string::npos) << line;
        EXPECT_EQ(reread.ReadString("ServerSettings", "Server1", "default"), "default");
    }
    // A refused value takes the key's old line with it.
    auto doc = load("[Options]\r\nFolder=/old\r\n");
    EXPECT_FALSE(doc.WriteString("Options", "Folder", "a\nb"));
    EXPECT_EQ(doc.ReadString("Options", "Folder", "default"), "default");
    // After a refusal the key still takes a later write that holds no line break.
    EXPECT_TRUE(doc.WriteString("Options", "Folder", "/new"));
    EXPECT_EQ(doc.ReadString("Options", "Folder", "default"), "/new");
    // The document names the first refusal, not a later one.
    EXPECT_FALSE(doc.WriteString("Other", "Key", "c\rd"));
    // The refusal at Options/Folder came first, so the later refusal at Other/Key does not replace
    // it.
    ASSERT_TRUE(doc.FirstRefused());
    EXPECT_EQ(doc.FirstRefused()->Section, "Options");
    EXPECT_EQ(doc.FirstRefused()->Key, "Folder");
}

// Whole lines are compared without case. ';' sorts before letters, so the comment comes first.
// "b=1" sorts before "bare" because '=' is below 'a'. The new c=3 takes its place among them.
TEST_F(IniFileTest, SortKeysSortsWholeLinesWithoutCase) {
    auto doc = load("[S]\r\nb=1\r\n; note\r\nA=2\r\nbare\r\n");
    doc.WriteString("S", "c", "3");
    save(doc, true);
    EXPECT_EQ(readBytes(file), "[S]\r\n; note\r\nA=2\r\nb=1\r\nbare\r\nc=3\r\n\r\n");
}

// The write to Full marks the document modified so the save runs. [Empty] had no lines and is left
// out of the file.
TEST_F(IniFileTest, SectionWithoutLinesIsNotWritten) {
    auto doc = load("[Empty]\r\n[Full]\r\nk=v\r\n");
    ASSERT_EQ(doc.Sections().size(), 2u);
    doc.WriteString("Full", "k", "w");
    save(doc, true);
    EXPECT_EQ(readBytes(file), "[Full]\r\nk=w\r\n\r\n");
}

// Erasing a missing section changes nothing. The read of "c" makes C the last section found, and C
// is erased right after that read.
TEST_F(IniFileTest, EraseSectionAndEmptyKey) {
    auto doc = load("[A]\r\nk=1\r\n[B]\r\nk=2\r\n[C]\r\nk=3\r\n");
    doc.EraseSection("missing");
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.ReadString("c", "k", ""), "3"); // remembers the last section found
    doc.EraseSection("C");
    EXPECT_TRUE(doc.Modified());
    // The size check below shows that a write with an empty key to an existing section drops that
    // whole section: A, B and C, less C, then less B, leaves one.
    doc.WriteString("b", "", "ignored");
    ASSERT_EQ(doc.Sections().size(), 1u);
    EXPECT_EQ(doc.ReadString("A", "k", ""), "1");
    // The read of A after the insert checks that A is still found once the sections behind it have
    // shifted.
    doc.WriteString("0", "k", "new"); // a new section goes to its sorted place
    EXPECT_EQ(doc.Sections().front().Name, "0");
    EXPECT_EQ(doc.ReadString("A", "k", ""), "1");
}

// Nothing was changed, so the save succeeds without touching the file and the outside change
// stays.
TEST_F(IniFileTest, UnmodifiedDocumentDoesNotWrite) {
    auto doc = load("[S]\r\nk=v\r\n");
    writeBytes(file, "changed meanwhile");
    save(doc, true);
    EXPECT_EQ(readBytes(file), "changed meanwhile");
}

// With no file name, UpdateFile succeeds and only clears Modified.
TEST_F(IniFileTest, EmptyFileNameOnlyClearsModified) {
    TBiggerINIFile doc("", true);
    doc.WriteString("S", "k", "v");
    save(doc, true);
    EXPECT_FALSE(doc.Modified());
}

// The table shows that hex takes a 0x, 0X or $ prefix and an optional sign; leading blanks are
// allowed but trailing ones are not. Text that is no whole number, or is out of range, gives the
// default -7. Hex is read as 32 bits, so 0xFFFFFFFF comes back as -1, while decimal 2147483648
// overflows and 0x100000000 needs more than 32 bits.
TEST_F(IniFileTest, ReadInteger) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {{"0x1F", 31},       {"0X1f", 31},
                          {"$1F", 31},        {"12abc", -7},
                          {"42", 42},         {"-5", -5},
                          {"+5", 5},          {" 7", 7},
                          {"7 ", -7},         {"", -7},
                          {"0x", -7},         {"-", -7},
                          {"1.5", -7},        {"2147483647", INT32_MAX},
                          {"2147483648", -7}, {"-2147483648", INT32_MIN},
                          {"0xFFFFFFFF", -1}, {"0x100000000", -7}};
    for (const Case& c : cases) {
        // A document without a file name keeps each case in memory. The empty text becomes a bare
        // key, so it reads as -7.
        TBiggerINIFile doc("", true);
        doc.WriteString("S", "k", c.text);
        EXPECT_EQ(doc.ReadInteger("S", "k", -7), c.expected) << '"' << c.text << '"';
    }
    TBiggerINIFile doc("", true);
    EXPECT_EQ(doc.ReadInteger("S", "missing", 3), 3);
    doc.WriteInteger("S", "n", -12);
    EXPECT_EQ(doc.ReadString("S", "n", ""), "-12");
}

// Only "True" in any case, or "1", reads as true. "-1", "yes", " True" and "0" all read as false.
TEST_F(IniFileTest, ReadBool) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {{"True", true},   {"TRUE", true}, {"true", true}, {"1", true},
                          {"False", false}, {"-1", false},  {"yes", false}, {"", false},
                          {" True", false}, {"0", false}};
    for (const Case& c : cases) {
        TBiggerINIFile doc("", true);
        // The first write makes the key exist, so the empty text of the second write turns an
        // existing line into a bare key.
        doc.WriteString("S", "k", "x");
        doc.WriteString("S", "k", c.text);
        const bool expected = *c.text ? c.expected : true; // bare key: default
        EXPECT_EQ(doc.ReadBool("S", "k", true), expected) << '"' << c.text << '"';
    }
    TBiggerINIFile doc("", true);
    EXPECT_TRUE(doc.ReadBool("S", "missing", true));
    EXPECT_FALSE(doc.ReadBool("S", "missing", false));
    doc.WriteBool("S", "b", true);
    EXPECT_EQ(doc.ReadString("S", "b", ""), "True");
    doc.WriteBool("S", "b", false);
    EXPECT_EQ(doc.ReadString("S", "b", ""), "False");
}

// The text needs exactly four fields, split by commas or blanks. A field that is no number falls
// back by its place: 10, 10, 100, 100. So "1,x,3,4" gives {1,10,3,4}. Three or five fields, or an
// empty text, give the whole default.
TEST_F(IniFileTest, ReadRect) {
    const TRect def{5, 6, 7, 8};
    struct Case {
        const char* text;
        TRect expected;
    };
    const Case cases[] = {{"1,2,3,4", {1, 2, 3, 4}},
                          {"1,x,3,4", {1, 10, 3, 4}},
                          {"a,b,c,d", {10, 10, 100, 100}},
                          {"1 2 3 4", {1, 2, 3, 4}},
                          {"1, 2, 3, 4", {1, 2, 3, 4}},
                          {"1,,3,4", {1, 10, 3, 4}},
                          {"1,2,3,", {1, 2, 3, 100}},
                          {"1,2,3", def},
                          {"1,2,3,4,5", def},
                          {"", def}};
    for (const Case& c : cases) {
        TBiggerINIFile doc("", true);
        doc.WriteString("S", "r", c.text);
        EXPECT_EQ(doc.ReadRect("S", "r", def), c.expected) << '"' << c.text << '"';
    }
    TBiggerINIFile doc("", true);
    doc.WriteRect("S", "r", {-1, 20, 300, 4000});
    EXPECT_EQ(doc.ReadString("S", "r", ""), "-1,20,300,4000");
    EXPECT_EQ(doc.ReadRect("S", "r", def), (TRect{-1, 20, 300, 4000}));
}

// The folder does not exist, so the write fails. The error names the path, and the document stays
// modified with its values.
TEST_F(IniFileTest, FailedWriteNamesTheFileAndKeepsTheDocument) {
    TBiggerINIFile doc(dir / "missing-folder" / "x.ini", true);
    doc.WriteString("S", "k", "v");
    std::string error;
    EXPECT_FALSE(doc.UpdateFile(true, error));
    EXPECT_NE(error.find("missing-folder/x.ini"), std::string::npos) << error;
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.ReadString("S", "k", ""), "v");
}

// After a save that replaced an existing file, the folder holds one entry, so no temporary file is
// left beside it.
TEST_F(IniFileTest, WriteReplacesTheFileAndLeavesNoTemporaryFile) {
    writeBytes(file, "[S]\r\nk=old\r\n");
    auto doc = TBiggerINIFile(file, true);
    doc.WriteString("S", "k", "new");
    save(doc, true);
    EXPECT_EQ(readBytes(file), "[S]\r\nk=new\r\n\r\n");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);
}

// A folder at the file's path cannot be read as a file: LoadError names the file and the document
// is empty. A file that does not exist gives no error.
TEST_F(IniFileTest, UnreadableFileGivesAnEmptyDocumentAndAMessage) {
    std::filesystem::create_directory(file); // a folder where the file should be
    TBiggerINIFile doc(file, true);
    EXPECT_NE(doc.LoadError().find("test.ini"), std::string::npos) << doc.LoadError();
    EXPECT_TRUE(doc.Sections().empty());

    TBiggerINIFile missing(dir / "none.ini", true);
    EXPECT_TRUE(missing.LoadError().empty());
    EXPECT_TRUE(missing.Sections().empty());
}

} // namespace
} // namespace rq
