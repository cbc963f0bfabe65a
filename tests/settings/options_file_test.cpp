/*
 * Checks reading and writing of the program's options file. It covers where the file lies, how
 * ReadOptions fills TProgramOptions and TEngineState from it with defaults and range checks, and
 * how WriteOptions writes it back sorted by section and key. Most tests use OptionsFileTest, which
 * points the engine's folders into a temporary folder, writes the file's bytes directly, then
 * calls read or write. Others place the file with PlaceOptionsFile, including a move to another
 * file system inside a child process, and cover writes killed partway, whose temporary files a
 * later read or write removes. A replacement for the C library's rename records the permission
 * bits of files renamed onto a watched name.
 */
#include "settings/options_file.h"

#include "engine/temporary_files.h"
#include "storage/day_number.h"
#include "support/child_process.h"
#include "support/fake_user_port.h"
#include "support/small_file_system.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

namespace rq {
namespace {

namespace fs = std::filesystem;

// While set, the permissions of every file a rename puts at this name.
std::optional<fs::path> renamesOnto;
// Filled by rename below only after a successful rename whose target equals renamesOnto. Only the
// low twelve mode bits are kept, and nothing in this file clears the list.
std::vector<fs::perms> modesRenamed;

} // namespace
} // namespace rq

// Every rename of this test program passes here on its way to the system,
// so a test can see a file as it was at the moment it took its name.
extern "C" int rename(const char* from, const char* to) noexcept {
    // The mode is taken before the rename, while the name `from` still exists. lstat reads a
    // link's own mode rather than its target's.
    struct stat before {};
    const bool seen = ::lstat(from, &before) == 0;
    // Calling renameat with AT_FDCWD on both sides renames as rename would, without this function
    // calling itself.
    const int result = ::renameat(AT_FDCWD, from, AT_FDCWD, to);
    // A target is matched only when it is the very path set in renamesOnto, so other renames in
    // the same test are ignored.
    if (result == 0 && seen && rq::renamesOnto && *rq::renamesOnto == to)
        rq::modesRenamed.push_back(static_cast<std::filesystem::perms>(before.st_mode & 07777));
    return result;
}

namespace rq {
namespace {

// The area and the main window's size go to ReadOptions and set the default window places. For
// example, 1600 by 852 with a 1000 by 700 window centres it at {300, 76, 1300, 776}: (1600-1000)/2
// = 300 and (852-700)/2 = 76.
class OptionsFileTest : public ::testing::Test {
protected:
    static constexpr int kMainHeight = 700;
    static constexpr int kMainWidth = 1000;
    const TWorkArea area{1600, 852};

    test::TempDir dir;
    TEngineState engine;
    TProgramOptions options;
    test::FakeUserPort port;

    // AppFolder and ConfigFolder are both the temporary folder, so the options file lies there.
    // The three folders in use are created so that the existence checks in ReadOptions find them.
    void SetUp() override {
        engine.AppFolder = dir.path();
        engine.ConfigFolder = dir.path();
        for (const char* folder : {"docs", "dbs", "dialog"})
            fs::create_directory(dir / folder);
        engine.DocumentsFolder = dir / "docs";
        engine.DatabasesFolder = dir / "dbs";
        engine.DialogFolder = dir / "dialog";
        engine.ProgramVersion = "1.0.0";
    }

    fs::path file() const { return OptionsFilePath(engine); }

    void writeFile(const std::string& text) {
        std::ofstream out(file(), std::ios::binary);
        out << text;
    }
    std::string readFile() const {
        std::ifstream in(file(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void read() {
        std::string error;
        // ReadOptions takes the port to report folders that have vanished; the tests read its
        // messages afterwards.
        ASSERT_TRUE(ReadOptions(options, engine, area, kMainHeight, kMainWidth, port, error))
            << error;
    }
    void write() {
        std::string error;
        ASSERT_TRUE(WriteOptions(options, engine, error)) << error;
    }
    // Reads an options file that holds only the given lines in [Options].
    void readOptionsSection(const std::string& lines) {
        // The closing CR LF is added here, so callers pass the lines without the last line end.
        writeFile("[Options]\r\n" + lines + "\r\n");
        read();
    }
};

TEST_F(OptionsFileTest, FileNameAndPlace) {
    EXPECT_EQ(file(), dir / "Rodizi Quillon Options.ini");
}

// An exit cut off while it wrote the options left a temporary file beside
// them; the next reading removes it and nothing else.
TEST_F(OptionsFileTest, ACutOffWriteOfTheOptionsIsRemovedWhenTheyAreRead) {
    // Only the name built by TemporaryFileName for this file counts as a cut-off write. The kept
    // files look alike (.tmp1, .tmp123456, a .bak, another file's temporary name) and must stay.
    const fs::path left = TemporaryFileName(file(), 123456);
    const fs::path kept[] = {dir / "Rodizi Quillon Options.ini.bak",
                             dir / "Rodizi Quillon Options.ini.tmp1",
                             dir / "Rodizi Quillon Options.ini.tmp123456",
                             TemporaryFileName(dir / "Other Options.ini", 123456)};
    // The unnamed stream writes and closes at the end of the statement, before read runs.
    std::ofstream(left) << "[Options]";
    for (const fs::path& name : kept)
        std::ofstream(name) << "the user's";
    read();
    EXPECT_FALSE(fs::exists(left));
    for (const fs::path& name : kept)
        EXPECT_TRUE(fs::exists(name)) << name;
}

// An options file that is a link to a file in another folder is written
// beside that file; what a write killed there left goes at the next write or
// the next start, and the user's files beside it stay.
TEST_F(OptionsFileTest, KilledWritesThroughALinkLeaveNothingBesideTheFileItLeadsTo) {
    const fs::path real = dir / "elsewhere" / "my options.ini";
    // The options file becomes a link to a file in another folder, so writes there go beside the
    // real file.
    test::MakePrivateFileBehindLink(real, "[Options]\r\nColorNumber=3\r\n", file());
    const fs::path usersOwn[] = {dir / "elsewhere" / "my options.ini.tmp1",
                                 dir / "elsewhere" / "my options.ini.rodizi-quillon-tmp-1234567",
                                 TemporaryFileName(dir / "elsewhere" / "other.ini", 5)};
    for (const fs::path& name : usersOwn)
        std::ofstream(name) << "the user's";
    // Counts entries in the real file's folder whose name CutOffWriteTarget maps back to the real
    // file, which are the leftovers of its own writes; the user's look-alike names do not count.
    const auto leftovers = [&] {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(dir / "elsewhere"))
            count += CutOffWriteTarget(entry.path().filename().string()) == "my options.ini";
        return count;
    };
    // Each writing process ends after a few bytes.
    for (int kill = 0; kill < 3; ++kill) {
        // Each child process stops once a file grows past 16 bytes, partway through its write.
        // Each write first removes the leftover of the one before, so after three only the last
        // leftover remains.
        test::InChildProcess([&] {
            test::EndWhenAFileGrowsPast(16);
            std::string error;
            WriteOptions(options, engine, error);
            return std::string();
        });
    }
    // Each write removed what the one killed before it left.
    ASSERT_EQ(leftovers(), 1);

    // The read removes that last leftover and reads ColorNumber through the link, and the link
    // itself stays a link.
    read();
    EXPECT_EQ(leftovers(), 0);
    EXPECT_EQ(options.ColorNumber, 3);
    EXPECT_TRUE(fs::is_symlink(file()));
    for (const fs::path& name : usersOwn)
        EXPECT_TRUE(fs::exists(name)) << name;
}

// The configuration folder beside the data folder, as ~/.config beside
// ~/.local/share.
class OptionsFilePlace : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder and the configuration folder sit side by side in the temporary folder,
        // and only the data folder exists at first.
        engine.AppFolder = dir / "data" / "Rodizi Quillon";
        fs::create_directories(engine.AppFolder);
    }
    fs::path oldFile() const { return engine.AppFolder / "Rodizi Quillon Options.ini"; }
    fs::path newFile() const {
        return dir / "config" / "Rodizi Quillon" / "Rodizi Quillon Options.ini";
    }
    static void write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    test::TempDir dir;
    TEngineState engine;
};

TEST_F(OptionsFilePlace, AFirstStartMakesTheConfigurationFolder) {
    // The configuration folder is made with a subfolder of the program's name, and ConfigFolder is
    // set to it.
    EXPECT_TRUE(PlaceOptionsFile(engine, dir / "config"));
    EXPECT_EQ(engine.ConfigFolder, dir / "config" / "Rodizi Quillon");
    EXPECT_TRUE(fs::is_directory(engine.ConfigFolder));
    EXPECT_EQ(OptionsFilePath(engine), newFile());
    EXPECT_FALSE(fs::exists(newFile())) << "nothing to move";
}

TEST_F(OptionsFilePlace, AnOldFileMovesOnceAndKeepsItsLines) {
    // The bare key FileMask is kept too, since the bytes are moved and not read and rewritten.
    write(oldFile(), "[Options]\r\nColorNumber=3\r\nFileMask\r\n");
    EXPECT_TRUE(PlaceOptionsFile(engine, dir / "config"));
    EXPECT_FALSE(fs::exists(oldFile()));
    EXPECT_EQ(read(newFile()), "[Options]\r\nColorNumber=3\r\nFileMask\r\n");

    // One left in the old place later is not moved over the one in use.
    write(oldFile(), "[Options]\r\nColorNumber=5\r\n");
    // The second call succeeds but leaves both files as they were.
    EXPECT_TRUE(PlaceOptionsFile(engine, dir / "config"));
    EXPECT_EQ(read(newFile()), "[Options]\r\nColorNumber=3\r\nFileMask\r\n");
    EXPECT_EQ(read(oldFile()), "[Options]\r\nColorNumber=5\r\n");
}

// On another file system the old file is copied through a temporary file of
// the program's own name; a file of the user's beside the new place, named
// as the copy once was, stays as it was. The mount lives in a child process
// only, which reports what it found.
TEST_F(OptionsFilePlace, AMoveToAnotherFileSystemLeavesTheUsersFilesAlone) {
    const std::string noMount = "no small file system";
    write(oldFile(), "[Options]\r\nColorNumber=3\r\n");
    // A mount exists only inside the child process. The report joins, with '|', the placed flag,
    // the new file's bytes, the user's file, whether the old file still exists, and the sorted
    // names in the new folder.
    const std::optional<std::string> found = test::InChildProcess([&] {
        fs::create_directory(dir / "config");
        // A 1 MiB file system at the configuration folder puts the move across file systems. A
        // failed mount returns a marker that the parent turns into a skip.
        if (!test::MountSmallFileSystem(dir / "config", 1 << 20)) return noMount;
        const fs::path users = newFile().string() + ".moving";
        fs::create_directories(users.parent_path());
        write(users, "the user's");
        const bool placed = PlaceOptionsFile(engine, dir / "config");
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(newFile().parent_path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string report = std::to_string(placed) + "|" + read(newFile()) + "|" + read(users) +
                             "|" + std::to_string(fs::exists(oldFile()));
        for (const std::string& name : names)
            report += "|" + name;
        return report;
    });
    ASSERT_TRUE(found);
    if (*found == noMount) GTEST_SKIP() << "this system lets no test mount a file system";
    // Placed, the lines moved, the user's file kept, the old file gone, and
    // nothing else left beside them.
    EXPECT_EQ(*found, "1|[Options]\r\nColorNumber=3\r\n|the user's|0|Rodizi Quillon "
                      "Options.ini|Rodizi Quillon Options.ini.moving");
}

// Moved to another file system, the options file has its permissions before
// the rename gives it its name: no other user may read it there even for a
// moment.
TEST_F(OptionsFilePlace, AMoveToAnotherFileSystemIsPrivateBeforeItTakesItsName) {
    const std::string noMount = "no small file system";
    write(oldFile(), "[Options]\r\nColorNumber=3\r\n");
    fs::permissions(oldFile(), test::PrivateMode, fs::perm_options::replace);
    const std::optional<std::string> found = test::InChildProcess([&] {
        fs::create_directory(dir / "config");
        if (!test::MountSmallFileSystem(dir / "config", 1 << 20)) return noMount;
        ::umask(022);
        // Set only inside the child, so the rename hook records just the renames onto the new
        // options file.
        renamesOnto = newFile();
        const bool placed = PlaceOptionsFile(engine, dir / "config");
        std::ostringstream report;
        report << placed << std::oct;
        for (const fs::perms mode : modesRenamed)
            report << "|" << static_cast<unsigned>(mode);
        report << "|" << static_cast<unsigned>(test::ModeOf(newFile()));
        return report.str();
    });
    ASSERT_TRUE(found);
    if (*found == noMount) GTEST_SKIP() << "this system lets no test mount a file system";
    // Placed; one rename put a file at the name, private then and after.
    EXPECT_EQ(*found, "1|600|600");
}

TEST_F(OptionsFilePlace, WithoutAConfigurationFolderTheOptionsStayInTheDataFolder) {
    write(oldFile(), "[Options]\r\nColorNumber=3\r\n");
    // A plain file at the configuration path keeps the folder from being made, so PlaceOptionsFile
    // fails and ConfigFolder falls back to AppFolder, where the old file is still read.
    write(dir / "config", "a file where the folder should be");
    EXPECT_FALSE(PlaceOptionsFile(engine, dir / "config"));
    EXPECT_EQ(engine.ConfigFolder, engine.AppFolder);
    EXPECT_EQ(read(OptionsFilePath(engine)), "[Options]\r\nColorNumber=3\r\n");
}

TEST_F(OptionsFileTest, MissingFileGivesEveryDefault) {
    // These are set before the read; their reset to defaults shows that a read with no file sets
    // each field again rather than keeping what was there.
    engine.Language = 5;
    engine.TrumpColorCode = 2;
    options.ColorNumber = 3;
    options.PreviewSeatTab = 1;
    read();

    EXPECT_EQ(options.ColorNumber, 0);
    EXPECT_EQ(engine.Language, 0);
    EXPECT_EQ(engine.TrumpColorCode, 0);
    EXPECT_EQ(options.LastUsedPPI, 96);
    EXPECT_FALSE(options.OpenQNPosition);
    EXPECT_EQ(options.MainScreen, (TRect{300, 76, 1300, 776}));
    EXPECT_EQ(options.MainScreenFromFile, options.MainScreen);
    // The preview is 100 in from each side of the 1600 area and 500 tall, centred: (852-500)/2 =
    // 176.
    EXPECT_EQ(options.PreviewDeals, (TRect{100, 176, 1500, 676}));
    EXPECT_FALSE(options.DefaultRanges);
    EXPECT_FALSE(options.NoNameChanged);
    EXPECT_TRUE(options.TipOfTheDay);
    EXPECT_EQ(options.TipOfTheDayLastDate, 0);
    EXPECT_TRUE(options.ShowHCP);
    EXPECT_TRUE(options.DD);
    EXPECT_TRUE(options.ShowPar);
    EXPECT_EQ(options.Hands, 4);
    EXPECT_EQ(options.OpenSort, "01");
    EXPECT_EQ(options.FileMask, "");
    EXPECT_EQ(options.SavedInputFolder, (dir / "dialog").string());
    EXPECT_EQ(options.SavedOutputFolder, (dir / "docs").string());
    EXPECT_EQ(options.SavedBackupFolder, (dir / "dbs").string());
    EXPECT_EQ(engine.DocumentsFolder, dir / "docs");
    EXPECT_EQ(options.LastDatabase, "");
    EXPECT_TRUE(options.ReconnectAtStartup);
    EXPECT_FALSE(options.SaveSampleDeals);
    EXPECT_TRUE(options.AutomaticBackups);
    EXPECT_EQ(options.BackupFrequency, 1);
    EXPECT_EQ(options.BackupRotate, 1);
    EXPECT_FALSE(options.TestModeDefault);
    EXPECT_EQ(options.Server1, DefaultServerHost);
    EXPECT_EQ(options.Server2, DefaultServerHost);
    EXPECT_EQ(options.LastCheck, TodayDayNumber());
    // The default tester code has six characters and, as the tester test below checks, differs
    // from the access code, so tester mode stays off.
    EXPECT_EQ(options.TheTester.size(), 6u);
    EXPECT_FALSE(TesterModeRequested(options));

    const std::string base = "https://" + std::string(DefaultServerHost);
    EXPECT_EQ(options.BaseURL, base);
    EXPECT_EQ(options.ServerSettingsFile, "RodiziQuillonSettings.xml");
    EXPECT_EQ(options.VersionCheckDays, 14);
    EXPECT_EQ(options.HelpURLs[0], base + "/index.php/qn-docs");
    const std::string points =
        base + "/index.php/qn-docs/define-the-hands/patterns/basic-settings#points";
    // Help links 1 to 4 share one page; links from 10 up to HelpURLCount have no default.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(options.HelpURLs[i], points) << i;
    EXPECT_EQ(options.HelpURLs[5],
              base + "/index.php/qn-docs/define-the-hands/patterns/more-settings#rules");
    EXPECT_EQ(options.HelpURLs[6], base + "/index.php/qn-docs/define-the-hands/patterns");
    EXPECT_EQ(options.HelpURLs[7], base + "/index.php/qn-docs/total-points-rules");
    EXPECT_EQ(options.HelpURLs[8], base + "/index.php/qn-docs/technical-mode");
    EXPECT_EQ(options.HelpURLs[9], base + "/index.php/contact");
    for (int i = 10; i < HelpURLCount; ++i)
        EXPECT_EQ(options.HelpURLs[i], "") << i;

    EXPECT_EQ(options.PreviewSeatTab, 4);
    EXPECT_EQ(options.PreviewSortBy, 0);
    EXPECT_EQ(options.PreviewSortColumn, 1);
    EXPECT_TRUE(options.PreviewSortAscending);
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(OptionsFileTest, WrittenFileHoldsEveryKeySorted) {
    read();
    options.LastCheck = 45000;
    options.FileMask = "";
    // Link 12 is no stored link: the expected text holds only ten URL keys.
    options.HelpURLs[12] = "https://not.stored";
    fs::create_directory(dir / "trail");
    // The trailing slash is removed by the write itself, and SavedOutputFolder is written from the
    // cleaned folder.
    engine.DocumentsFolder = (dir / "trail").string() + "/";
    write();
    EXPECT_EQ(engine.DocumentsFolder, dir / "trail");

    const std::string base = "https://" + std::string(DefaultServerHost);
    const std::string points =
        base + "/index.php/qn-docs/define-the-hands/patterns/basic-settings#points";
    // Sections and keys are sorted without case: SavedOutputFolder comes before SaveSampleDeals
    // because 'd' sorts below 's'. The empty FileMask and LastDatabase are written with '='. The
    // preview fields are not written at all.
    const std::string expected =
        "[Options]\r\n"
        "AutomaticBackups=True\r\n"
        "BackupFrequency=1\r\n"
        "BackupRotate=1\r\n"
        "ColorNumber=0\r\n"
        "DefaultRanges=False\r\n"
        "FileMask=\r\n"
        "Language=0\r\n"
        "LastDatabase=\r\n"
        "LastUsedPPI=96\r\n"
        "MainScreen=300,76,1300,776\r\n"
        "NoNameChanged=False\r\n"
        "OpenQNPosition=False\r\n"
        "OpenSort=01\r\n"
        "PreviewDeals=100,176,1500,676\r\n"
        "ReconnectAtStartup=True\r\n"
        "SavedBackupFolder=" +
        (dir / "dbs").string() + "\r\nSavedInputFolder=" + (dir / "dialog").string() +
        "\r\nSavedOutputFolder=" + (dir / "trail").string() +
        "\r\n"
        "SaveSampleDeals=False\r\n"
        "TipOfTheDay=True\r\n"
        "TipOfTheDayLastDate=0\r\n"
        "TrumpColorCode=0\r\n"
        "UseTestModeDefault=False\r\n"
        "Version=1.0.0\r\n"
        "\r\n"
        "[PrintOptions]\r\nDD=True\r\nHands=4\r\nShowHCP=True\r\nShowPar=True\r\n\r\n"
        "[ServerSettings]\r\nLastCheck=45000\r\nServer1=" +
        std::string(DefaultServerHost) + "\r\nServer2=" + std::string(DefaultServerHost) +
        "\r\nTheTester=" + options.TheTester +
        "\r\n\r\n"
        "[URL]\r\n"
        "QN_Contact=" +
        base + "/index.php/contact\r\nQN_Help=" + base + "/index.php/qn-docs\r\nQN_K-R=" + points +
        "\r\nQN_LTC=" + points + "\r\nQN_Patterns=" + base +
        "/index.php/qn-docs/define-the-hands/patterns\r\nQN_RuleOf=" + base +
        "/index.php/qn-docs/define-the-hands/patterns/more-settings#rules\r\n"
        "QN_TechnicalMode=" +
        base + "/index.php/qn-docs/technical-mode\r\nQN_TotalPoints=" + base +
        "/index.php/qn-docs/total-points-rules\r\nQN_TP=" + points + "\r\nQN_ZAR=" + points +
        "\r\n\r\n";
    EXPECT_EQ(readFile(), expected);
}

TEST_F(OptionsFileTest, EveryOptionSurvivesARoundTrip) {
    read();
    fs::create_directory(dir / "out");
    options.ColorNumber = 6;
    engine.Language = 24;
    engine.TrumpColorCode = 3;
    options.OpenQNPosition = true;
    options.MainScreen = {10, 20, 810, 620};
    options.PreviewDeals = {0, 0, 1600, 852};
    options.DefaultRanges = true;
    options.NoNameChanged = true;
    options.TipOfTheDay = false;
    options.TipOfTheDayLastDate = 45123;
    options.ShowHCP = false;
    options.DD = false;
    options.ShowPar = false;
    options.Hands = 0;
    options.OpenSort = "10";
    options.FileMask = "P,O{a;b;c;d;e;f},D";
    engine.DocumentsFolder = dir / "out";
    options.LastDatabase = "/data/other db.db3";
    options.ReconnectAtStartup = false;
    options.SaveSampleDeals = true;
    options.AutomaticBackups = false;
    options.BackupFrequency = 2;
    options.BackupRotate = 9;
    options.TestModeDefault = true;
    options.Server1 = "one.example.org";
    options.Server2 = "two.example.org";
    options.LastCheck = 44000;
    options.TheTester = "vwq";
    options.HelpURLs[3] = "https://elsewhere.example/zar";
    write();

    const TProgramOptions written = options;
    const TEngineState writtenEngine = engine;
    // The options go back to defaults and the engine fields go back to values other than those
    // written, so only the file can bring the written values back.
    options = TProgramOptions{};
    engine.Language = 0;
    engine.TrumpColorCode = 0;
    engine.DocumentsFolder = dir / "docs";
    read();

    EXPECT_EQ(options.ColorNumber, 6);
    EXPECT_EQ(engine.Language, 24);
    EXPECT_EQ(engine.TrumpColorCode, 3);
    EXPECT_TRUE(options.OpenQNPosition);
    EXPECT_EQ(options.MainScreen, written.MainScreen);
    EXPECT_EQ(options.PreviewDeals, written.PreviewDeals);
    EXPECT_TRUE(options.DefaultRanges);
    EXPECT_TRUE(options.NoNameChanged);
    EXPECT_FALSE(options.TipOfTheDay);
    EXPECT_EQ(options.TipOfTheDayLastDate, 45123);
    EXPECT_FALSE(options.ShowHCP);
    EXPECT_FALSE(options.DD);
    EXPECT_FALSE(options.ShowPar);
    EXPECT_EQ(options.Hands, 0);
    EXPECT_EQ(options.OpenSort, "10");
    EXPECT_EQ(options.FileMask, written.FileMask);
    EXPECT_EQ(engine.DocumentsFolder, dir / "out");
    EXPECT_EQ(options.SavedOutputFolder, (dir / "out").string());
    EXPECT_EQ(options.LastDatabase, written.LastDatabase);
    EXPECT_FALSE(options.ReconnectAtStartup);
    EXPECT_TRUE(options.SaveSampleDeals);
    EXPECT_FALSE(options.AutomaticBackups);
    EXPECT_EQ(options.BackupFrequency, 2);
    EXPECT_EQ(options.BackupRotate, 9);
    EXPECT_TRUE(options.TestModeDefault);
    EXPECT_EQ(options.Server1, "one.example.org");
    EXPECT_EQ(options.Server2, "two.example.org");
    EXPECT_EQ(options.LastCheck, 44000);
    EXPECT_TRUE(TesterModeRequested(options));
    // BaseURL is built from Server1.
    EXPECT_EQ(options.BaseURL, "https://one.example.org");
    EXPECT_EQ(options.HelpURLs[3], "https://elsewhere.example/zar");
    // Links not changed by hand were stored under the old server.
    EXPECT_EQ(options.HelpURLs[0], written.HelpURLs[0]);
    EXPECT_EQ(writtenEngine.ProgramVersion, "1.0.0");
}

TEST_F(OptionsFileTest, ValuesOutsideTheirRangeFallBackToTheDefault) {
    // Each case is one line in [Options], an accessor for the field it sets, and the value the
    // read must give.
    struct Case {
        std::string line;
        std::function<int(const TProgramOptions&, const TEngineState&)> value;
        int expected;
    };
    auto color = [](const TProgramOptions& o, const TEngineState&) { return o.ColorNumber; };
    auto language = [](const TProgramOptions&, const TEngineState& e) { return e.Language; };
    auto suits = [](const TProgramOptions&, const TEngineState& e) { return e.TrumpColorCode; };
    auto frequency = [](const TProgramOptions& o, const TEngineState&) {
        return o.BackupFrequency;
    };
    auto rotate = [](const TProgramOptions& o, const TEngineState&) { return o.BackupRotate; };
    // Valid ranges as the table shows them: ColorNumber 0 to 6, Language 0 to 24, TrumpColorCode 0
    // to 3. BackupFrequency keeps 0 but turns 3 into 1. BackupRotate below 1 becomes 1.
    const Case cases[] = {
        {"ColorNumber=7", color, 0},         {"ColorNumber=-1", color, 0},
        {"ColorNumber=6", color, 6},         {"ColorNumber=x", color, 0},
        {"Language=25", language, 0},        {"Language=24", language, 24},
        {"Language=-3", language, 0},        {"TrumpColorCode=4", suits, 0},
        {"TrumpColorCode=-1", suits, 0},     {"TrumpColorCode=3", suits, 3},
        {"BackupFrequency=3", frequency, 1}, {"BackupFrequency=0", frequency, 0},
        {"BackupRotate=0", rotate, 1},       {"BackupRotate=-5", rotate, 1},
        {"BackupRotate=12", rotate, 12},
    };
    // Each case rewrites the whole file, and the read sets every field again, so no case sees the
    // value of the one before.
    for (const Case& c : cases) {
        readOptionsSection(c.line);
        EXPECT_EQ(c.value(options, engine), c.expected) << c.line;
    }
    struct PrintCase {
        const char* hands;
        int expected;
    };
    // Hands outside the range give 4, while 0 is kept.
    for (const PrintCase& c : {PrintCase{"-1", 4}, PrintCase{"5", 4}, PrintCase{"0", 0}}) {
        writeFile(std::string("[PrintOptions]\r\nHands=") + c.hands + "\r\n");
        read();
        EXPECT_EQ(options.Hands, c.expected) << c.hands;
    }
    for (const char* sort : {"00", "01", "10", "11", "02", "1", "011", ""}) {
        readOptionsSection(std::string("OpenSort=") + sort);
        const std::string text = sort;
        // OpenSort must be exactly two characters, each 0 or 1; anything else gives "01".
        const bool valid = text == "00" || text == "01" || text == "10" || text == "11";
        EXPECT_EQ(options.OpenSort, valid ? text : "01") << sort;
    }
}

TEST_F(OptionsFileTest, HandEditedKeysMatchWithoutCase) {
    // Keys in a different case from the ones written are still found.
    readOptionsSection("ReconnectAtStartUp=False\r\nfilemask=X");
    EXPECT_FALSE(options.ReconnectAtStartup);
    EXPECT_EQ(options.FileMask, "X");
}

TEST_F(OptionsFileTest, SavedWindowPlacesCountOnlyOnTheSameScreen) {
    const std::string rect = "MainScreen=10,20,810,620\r\nPreviewDeals=0,0,900,500\r\n";
    const TRect stored{10, 20, 810, 620};

    // At the 96 ppi the file was saved with, the stored places are used as they are.
    readOptionsSection(rect + "LastUsedPPI=96");
    EXPECT_EQ(options.MainScreen, stored);
    EXPECT_EQ(options.PreviewDeals, (TRect{0, 0, 900, 500}));

    // A different saved ppi sends both windows to their default places, but MainScreenFromFile
    // still keeps what the file held.
    readOptionsSection(rect + "LastUsedPPI=120"); // saved on another screen
    EXPECT_EQ(options.MainScreen, (TRect{300, 76, 1300, 776}));
    EXPECT_EQ(options.MainScreenFromFile, stored);
    EXPECT_EQ(options.PreviewDeals, (TRect{100, 176, 1500, 676}));

    // A right edge of 1700 lies past the area's width of 1600, so the main window goes to its
    // default place.
    readOptionsSection("MainScreen=10,20,1700,620\r\nLastUsedPPI=96"); // off the screen
    EXPECT_EQ(options.MainScreen, (TRect{300, 76, 1300, 776}));
    EXPECT_EQ(options.MainScreenFromFile, (TRect{10, 20, 1700, 620}));

    engine.MonitorScreenPPI = 120; // saved bounds are never used on a scaled screen
    readOptionsSection(rect + "LastUsedPPI=120");
    EXPECT_EQ(options.MainScreen, (TRect{300, 76, 1300, 776}));
}

TEST_F(OptionsFileTest, VanishedFoldersFallBackToTheFoldersInUse) {
    fs::create_directory(dir / "in");
    fs::create_directory(dir / "out");
    const std::string gone = (dir / "gone").string();
    readOptionsSection("SavedInputFolder=" + (dir / "in").string() + "\r\nSavedOutputFolder=" +
                       (dir / "out").string() + "\r\nSavedBackupFolder=" + gone);
    // Input and output folders that exist are taken. The backup folder is gone, so DatabasesFolder
    // keeps its folder and the port gets one message naming the lost one.
    EXPECT_EQ(engine.DialogFolder, dir / "in");
    EXPECT_EQ(engine.DocumentsFolder, dir / "out");
    EXPECT_EQ(engine.DatabasesFolder, dir / "dbs");
    EXPECT_EQ(options.SavedBackupFolder, (dir / "dbs").string());
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0],
              "The folder (" + gone + ") has disappeared. It is reset to QN's default value.");

    port.messages.clear();
    readOptionsSection("SavedInputFolder=" + gone + "\r\nSavedOutputFolder=" + gone);
    // The folders from the first read are still in force, so the lost input and output folders
    // fall back to them.
    EXPECT_EQ(engine.DialogFolder, dir / "in"); // a lost input folder is replaced silently
    EXPECT_EQ(options.SavedInputFolder, (dir / "in").string());
    EXPECT_EQ(options.SavedOutputFolder, (dir / "out").string());
    EXPECT_EQ(port.messages.size(), 1u); // output only; an empty backup folder is no loss
}

// The folders written come from the folders in use, not from SavedOutputFolder, which the file
// dialogs change. So the next read finds an existing folder and sends no message.
TEST_F(OptionsFileTest, FoldersAreWrittenFromTheFoldersInUse) {
    readOptionsSection("SavedOutputFolder=" + (dir / "gone").string());
    write();
    options.SavedOutputFolder = "/somewhere/a/dialog/looked"; // as the file dialogs leave it
    write();
    port.messages.clear();
    read();
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(options.SavedOutputFolder, (dir / "docs").string());
}

// A folder's name may hold line breaks; written as it is, it would add keys
// (servers, the tester code, help links) that the next start reads.
TEST_F(OptionsFileTest, AFolderNameWithLineBreaksInjectsNothing) {
    // The name holds lines that would add servers, a tester code and a help link if they reached
    // the file as lines.
    const std::string injected =
        "x\n[ServerSettings]\nServer1=evil.example\nTheTester=" + TProgramOptions{}.TheTester +
        "x\n[URL]\nQN_Help=evil.help";
    for (const std::string breakText : {"\n", "\r", "\r\n"}) {
        std::string name = injected;
        // The next search starts past the inserted break, so the LF inside a CR LF is not replaced
        // again.
        for (std::size_t at = name.find('\n'); at != std::string::npos;
             at = name.find('\n', at + breakText.size()))
            name.replace(at, 1, breakText);
        SCOPED_TRACE(breakText == "\n" ? "LF" : breakText == "\r" ? "CR" : "CR LF");
        const fs::path odd = dir / name;
        // The folder is really made, so the name with its breaks is a folder in use when the write
        // runs.
        ASSERT_TRUE(fs::create_directories(odd));
        engine.DocumentsFolder = odd;
        engine.DialogFolder = odd;
        engine.DatabasesFolder = odd;
        options = TProgramOptions{};
        write();
        EXPECT_EQ(readFile().find("evil"), std::string::npos);

        // DocumentsFolder is reset before the read, so the check below shows that the odd folder
        // was not read back.
        engine.DocumentsFolder = dir / "docs";
        options = TProgramOptions{};
        read();
        const TProgramOptions defaults;
        EXPECT_EQ(options.Server1, DefaultServerHost);
        EXPECT_EQ(options.TheTester, defaults.TheTester);
        EXPECT_EQ(options.HelpURLs[0],
                  "https://" + std::string(DefaultServerHost) + "/index.php/qn-docs");
        // Not remembered: the folder in use stays.
        EXPECT_EQ(engine.DocumentsFolder, dir / "docs");
        fs::remove_all(odd);
    }
}

TEST_F(OptionsFileTest, OnlyPlainHostNamesBuildLinks) {
    struct Case {
        const char* stored;
        bool accepted;
    };
    // Letters, digits, dots and hyphens are accepted. A slash, '@', ':', a blank or bytes above
    // 127 make the stored name fall back to the default host, and both servers, BaseURL and the
    // links all follow the name kept.
    const Case cases[] = {
        {"help.example.org", true},     {"my-server2.example", true}, {"evil.example/x?y=", false},
        {"user@evil.example", false},   {"evil.example:8080", false}, {"host name", false},
        {"javascript:alert(1)", false}, {"h\xC3\xA9.example", false},
    };
    for (const Case& c : cases) {
        writeFile(std::string("[ServerSettings]\r\nServer1=") + c.stored +
                  "\r\nServer2=" + c.stored + "\r\n");
        read();
        const std::string expected = c.accepted ? c.stored : std::string(DefaultServerHost);
        EXPECT_EQ(options.Server1, expected) << c.stored;
        EXPECT_EQ(options.Server2, expected) << c.stored;
        EXPECT_EQ(options.BaseURL, "https://" + expected) << c.stored;
        EXPECT_EQ(options.HelpURLs[9], "https://" + expected + "/index.php/contact") << c.stored;
    }
    EXPECT_FALSE(IsPlainHostName(""));
    // An empty name and one of 254 characters are both refused.
    EXPECT_FALSE(IsPlainHostName(std::string(254, 'a')));
}

TEST_F(OptionsFileTest, EmptyValuesAndBareKeysReadAsTheDefault) {
    // Each value here is empty or missing, and each key takes its default: FileMask's is empty,
    // OpenSort's is "01", and the server, tester and help link have their own.
    writeFile("[Options]\r\nFileMask\r\nOpenSort=\r\n[ServerSettings]\r\nServer1=\r\n"
              "TheTester=\r\n[URL]\r\nQN_Help=\r\n");
    read();
    EXPECT_EQ(options.FileMask, "");
    EXPECT_EQ(options.OpenSort, "01");
    EXPECT_EQ(options.Server1, DefaultServerHost);
    EXPECT_EQ(options.TheTester, TProgramOptions{}.TheTester);
    EXPECT_EQ(options.HelpURLs[0],
              "https://" + std::string(DefaultServerHost) + "/index.php/qn-docs");
}

TEST_F(OptionsFileTest, TesterAccessCodeIsASetting) {
    EXPECT_EQ(TProgramOptions{}.TesterAccessCode, DefaultTesterAccessCode);
    EXPECT_NE(TProgramOptions{}.TheTester, DefaultTesterAccessCode);
    writeFile("[ServerSettings]\r\nTheTester=" + std::string(DefaultTesterAccessCode) + "\r\n");
    read();
    // Tester mode is on when TheTester equals TesterAccessCode. Changing the code turns it off,
    // and two empty codes do not count as a match.
    EXPECT_TRUE(TesterModeRequested(options));
    options.TesterAccessCode = "other";
    EXPECT_FALSE(TesterModeRequested(options));
    options.TesterAccessCode = "";
    options.TheTester = "";
    EXPECT_FALSE(TesterModeRequested(options));
}

TEST_F(OptionsFileTest, PreviewStateIsResetOnEveryReading) {
    read();
    options.PreviewSeatTab = 2;
    options.PreviewSortBy = 1;
    options.PreviewSortColumn = 3;
    options.PreviewSortAscending = false;
    // The preview fields are not written, and each read sets them to fixed values, whatever they
    // were.
    write();
    read();
    EXPECT_EQ(options.PreviewSeatTab, 4);
    EXPECT_EQ(options.PreviewSortBy, 0);
    EXPECT_EQ(options.PreviewSortColumn, 1);
    EXPECT_TRUE(options.PreviewSortAscending);
}

TEST_F(OptionsFileTest, OtherSectionsAreKeptAndOwnSectionsRewritten) {
    // Obsolete is a key of [Options] the program does not know; Zeta and Alpha are sections it
    // does not own.
    writeFile("[Options]\r\nObsolete=1\r\nColorNumber=2\r\n[Zeta]\r\nb=2\r\na=1\r\n"
              "[Alpha]\r\nk=v\r\n");
    read();
    write();
    const std::string text = readFile();
    EXPECT_EQ(text.find("Obsolete"), std::string::npos);
    EXPECT_NE(text.find("ColorNumber=2\r\n"), std::string::npos);
    // Alpha starting at offset 0 shows that the sections are sorted; inside Zeta the keys come out
    // sorted too.
    EXPECT_EQ(text.find("[Alpha]\r\nk=v\r\n\r\n"), 0u);
    EXPECT_NE(text.find("[Zeta]\r\na=1\r\nb=2\r\n\r\n"), std::string::npos);
}

TEST_F(OptionsFileTest, UnreadableFileChangesNothing) {
    // A folder at the file's path makes both reading and writing fail.
    fs::create_directory(file()); // something that is no file in its place
    options.ColorNumber = 3;
    engine.Language = 7;
    std::string error;
    // The error names the options file, and the fields set before the read keep their values.
    EXPECT_FALSE(ReadOptions(options, engine, area, kMainHeight, kMainWidth, port, error));
    EXPECT_NE(error.find("Rodizi Quillon Options.ini"), std::string::npos) << error;
    EXPECT_EQ(options.ColorNumber, 3);
    EXPECT_EQ(engine.Language, 7);

    error.clear();
    EXPECT_FALSE(WriteOptions(options, engine, error));
    EXPECT_FALSE(error.empty());
    // The failed write leaves the folder where it was.
    EXPECT_TRUE(fs::is_directory(file()));
}

} // namespace
} // namespace rq
