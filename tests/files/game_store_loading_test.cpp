/*
 * Tests how opening a deal file builds the game store beside it. The fixture installs fake PBN and
 * LIN readers that record what they are handed and write game 1. Its open() builds a store over a
 * file in a temporary folder with those readers, a fake user port and a fresh seat array. Each
 * test writes input files, opens one, and checks the store's state, what the readers received, the
 * port's messages and what lies on disk afterwards. All loading happens inside the store's
 * constructor, so every check runs after open() returns.
 */
#include "engine/seat.h"
#include "files/rodizi_ini.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace rq {
namespace {

// Reads the whole file as raw bytes, so a test can check that a file it expects left alone is
// unchanged byte for byte.
std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps the CRLF endings exactly as written, so tests can check that readers get
    // lines with those endings stripped.
    std::ofstream(file, std::ios::binary) << text;
}

// Loading a file into the store: what reaches the readers, and what happens
// to a store file that is already there.
class GameStoreLoading : public ::testing::Test {
protected:
    GameStoreLoading() {
        // The fake PBN reader keeps the lines, stores the first line whole as the Event tag and
        // adds a Data tag before writing game 1. It uses front() without a check, so it relies on
        // the loader never calling it for a file with no lines.
        readers.ReadPBN = [this](TRodiziINI& store, TDealFileLines& file) {
            pbnLines = file.Lines;
            store.StoreTag("1", "Event", file.Lines.front());
            store.StoreTag("1", "Annotator", "me");
            store.WriteGame("1", store.FillRecord, true);
        };
        // The fake LIN reader gets the store, the record to fill and the date the loader chose. It
        // keeps the lines and the date, and writes the date into game 1 so ReadGame can see it.
        readers.ReadLinLines = [this](TDealFileLines& file, TBDB& store, const std::string&,
                                      const std::string& date, TFillRecord& record) {
            linLines = file.Lines;
            linDate = date;
            store.SetTag("1", "Date", date, record);
            store.WriteGame("1", record, true);
        };
    }
    // Each call builds a new store over the named file in the temporary folder with the fixture's
    // readers. The captured lines are set by the time it returns.
    std::unique_ptr<TRodiziINI> open(const std::string& name) {
        return std::make_unique<TRodiziINI>(dir / name, port, seats, readers);
    }

    test::TempDir dir;
    // Gathers every message the store shows the user; tests compare their count and exact text.
    test::FakeUserPort port;
    TSeatArray seats = MakeSeatArray();
    TGameFileReaders readers;
    // Only the fake readers fill these, so an empty vector proves that reader was not called.
    std::vector<std::string> pbnLines, linLines;
    std::string linDate;
};

TEST_F(GameStoreLoading, APbnFileGoesToItsReaderAndIntoAStoreBesideIt) {
    writeFile(dir / "club.pbn", "[Event \"Club\"]\r\n[Board \"1\"]\r\n");
    auto store = open("club.pbn");
    ASSERT_TRUE(store->IsUsable());
    EXPECT_FALSE(store->IsSQL());
    // The store for a .pbn input sits beside it with the same stem and a .sql extension. The input
    // itself is not the store, so IsSQL is false.
    EXPECT_EQ(store->StorePath(), dir / "club.sql");
    // Each CRLF line end is stripped before the reader sees the line.
    EXPECT_EQ(pbnLines, (std::vector<std::string>{"[Event \"Club\"]", "[Board \"1\"]"}));
    EXPECT_EQ(store->GameCount(), 1);
    EXPECT_TRUE(port.messages.empty());
    // The store is released before a second connection opens the same file and counts the Data
    // rows.
    store.reset();

    SqliteConnection db(dir / "club.sql"); // committed by the store
    SqliteStatement count(db, "SELECT count(*) FROM Data");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.columnInt(0), 1);
}

TEST_F(GameStoreLoading, AStoreLeftByAnEarlierLoadIsEmptiedNotDeleted) {
    writeFile(dir / "club.pbn", "[Event \"Second\"]\r\n");
    {
        auto first = open("club.sql");
        for (const char* id : {"1", "2", "3"})
            first->StoreTag(id, "Event", "First");
        // Writing game 3 flushes the collected tags, so this earlier store holds three games when
        // it closes.
        first->WriteGame("3", first->FillRecord, true);
        ASSERT_EQ(first->GameCount(), 3);
    }
    // Opening the PBN finds that store beside it and empties it without deleting the file, so only
    // the reader's game 1 remains.
    auto store = open("club.pbn");
    ASSERT_TRUE(store->IsUsable());
    EXPECT_EQ(store->GameIDs(), std::vector<std::string>{"1"});
    TPBNTags tags;
    ASSERT_TRUE(store->ReadGame("1", tags));
    // The fake reader stored the whole first line, brackets and quotes included, as the Event tag.
    EXPECT_EQ(tags[tpEvent], "[Event \"Second\"]");
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(GameStoreLoading, AFileOfTheStoreNameThatIsNotAStoreIsLeftAlone) {
    writeFile(dir / "club.pbn", "[Event \"Club\"]\r\n");
    const std::vector<std::string> foreign = {
        "SELECT * FROM members;\n", // a script the user keeps beside the deals
        "",                         // an empty file
    };
    // Messages and captured lines are cleared on each pass, so each pass checks only its own open.
    for (const std::string& content : foreign) {
        port.messages.clear();
        pbnLines.clear();
        writeFile(dir / "club.sql", content);
        auto store = open("club.pbn");
        EXPECT_FALSE(store->IsUsable());
        EXPECT_TRUE(pbnLines.empty());
        // The foreign file keeps its exact bytes, even when empty, so the store neither wrote to
        // it nor truncated it.
        EXPECT_EQ(fileBytes(dir / "club.sql"), content);
        ASSERT_EQ(port.messages.size(), 1u);
        EXPECT_EQ(port.messages[0],
                  FormatText(Tx(TextId::fs_foreignstorefile), {(dir / "club.sql").string()}));
        // A store that is not usable reports no games and refuses writes.
        EXPECT_EQ(store->GameCount(), 0);
        EXPECT_FALSE(store->StoreTag("1", "Event", "x"));
    }
}

// The store beside the input is emptied: a link there would empty the store
// it leads to, a pipe would hold the load for ever.
TEST_F(GameStoreLoading, AStoreNameTakenByALinkOrNoFileIsLeftAlone) {
    namespace fs = std::filesystem;
    writeFile(dir / "club.pbn", "[Event \"Club\"]\r\n");
    fs::create_directories(dir / "kept");
    {
        // A real store in a subfolder gives the first link a target whose game must survive.
        auto other = open("kept/other.sql");
        other->StoreTag("1", "Event", "Kept");
        other->WriteGame("1", other->FillRecord, true);
    }
    port.messages.clear();
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"link to a store",
         [&](const fs::path& at) { fs::create_symlink(dir / "kept" / "other.sql", at); }},
        {"link to nothing", [&](const fs::path& at) { fs::create_symlink(dir / "gone.sql", at); }},
        {"pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"folder", [](const fs::path& at) { fs::create_directories(at); }},
    };
    const fs::path storeFile = dir / "club.sql";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        port.messages.clear();
        pbnLines.clear();
        // Each case puts a different thing that is not a plain file at the store's name. The
        // second link points at a path that is never created.
        c.make(storeFile);
        // An open that read or truncated a pipe would block, so the open runs under a time limit.
        auto store = test::FinishesWithin(test::kWaitLimit, [&] { return open("club.pbn"); });
        EXPECT_FALSE(store->IsUsable());
        EXPECT_TRUE(pbnLines.empty());
        ASSERT_EQ(port.messages.size(), 1u);
        EXPECT_EQ(port.messages[0], FormatText(Tx(TextId::fs_storenotafile), {storeFile.string()}));
        store.reset();
        // The thing is removed after each case so the next case can make its own at the same name.
        fs::remove(storeFile);
    }
    // The dangling link was not followed to create its target.
    EXPECT_FALSE(fs::exists(dir / "gone.sql"));
    auto other = open("kept/other.sql");
    // The linked store still holds its one game, so it was not emptied through the link.
    EXPECT_EQ(other->GameCount(), 1);
}

TEST_F(GameStoreLoading, AnotherProgramsDatabaseIsLeftAlone) {
    writeFile(dir / "club.pbn", "[Event \"Club\"]\r\n");
    {
        SqliteConnection other(dir / "club.sql");
        // A database whose only table is of a foreign layout stands for another program's file.
        other.execute("CREATE TABLE members (name); INSERT INTO members VALUES ('Ann')");
        other.commit();
    }
    const std::string before = fileBytes(dir / "club.sql");
    auto store = open("club.pbn");
    EXPECT_FALSE(store->IsUsable());
    // Equal raw bytes show the store did not even add its own tables.
    EXPECT_EQ(fileBytes(dir / "club.sql"), before);
    ASSERT_EQ(port.messages.size(), 1u);
}

TEST_F(GameStoreLoading, AStoreInUseIsReportedOnceAndNothingLoaded) {
    writeFile(dir / "club.pbn", "[Event \"Club\"]\r\n");
    { TRodiziINI(dir / "club.sql", port, seats); }
    SqliteConnection other(dir / "club.sql");
    // A second connection holds an exclusive transaction while the store opens, so the store
    // cannot empty the file.
    other.executeWithoutTransaction("BEGIN EXCLUSIVE");

    auto store = open("club.pbn");
    EXPECT_FALSE(store->IsUsable());
    EXPECT_TRUE(pbnLines.empty());
    ASSERT_EQ(port.messages.size(), 1u);
    // rfind at position 0 is a prefix test: the message starts with the close-file text followed
    // at once by the path. Anything after the path is not checked.
    EXPECT_EQ(port.messages[0].rfind(Tx(TextId::fs_closefile) + (dir / "club.sql").string(), 0),
              0u);
    // Rolling back releases the lock before the connection goes out of scope.
    other.rollback();
}

TEST_F(GameStoreLoading, AFailedWriteIsAMessageAndTheStoreGoesOn) {
    auto store = open("s.sql");
    ASSERT_TRUE(store->StoreTag("1", "Event", "kept"));
    ASSERT_TRUE(store->WriteGame("1", store->FillRecord, true));
    // Game 1 is committed, so it is on disk before the other connection takes the lock.
    ASSERT_TRUE(store->Commit());

    {
        SqliteConnection other(dir / "s.sql");
        other.executeWithoutTransaction("BEGIN EXCLUSIVE");
        // While the file is locked, the write returns false and gives one message; the store stays
        // open.
        EXPECT_FALSE(store->WriteData("2", "Annotator", "me"));
        ASSERT_EQ(port.messages.size(), 1u);
        // The message starts with the file-error text, then the game id between newlines, then an
        // empty line.
        EXPECT_EQ(port.messages[0].rfind(Tx(TextId::fs_filehandlingerror) + "\n2\n\n", 0), 0u);
        other.rollback();
    }
    // Free again: the store writes as before.
    EXPECT_TRUE(store->WriteData("2", "Annotator", "me"));
    // The Data tag name is matched without regard to case.
    EXPECT_EQ(store->GetData("2", "annotator", ""), "me");
    // Data rows are not games, so the count stays at the one game written.
    EXPECT_EQ(store->GameCount(), 1);
}

TEST_F(GameStoreLoading, ALinFileIsDatedByItsNameOrElseByTheFile) {
    writeFile(dir / "match-2019-07-14.lin", "pn|A,B,C,D|\n");
    auto named = open("match-2019-07-14.lin");
    EXPECT_EQ(linLines, std::vector<std::string>{"pn|A,B,C,D|"});
    // The dashed date in the file name reaches the reader in dotted form.
    EXPECT_EQ(linDate, "2019.07.14");
    TPBNTags tags;
    ASSERT_TRUE(named->ReadGame("1", tags));
    EXPECT_EQ(tags[tpDate], "2019.07.14");

    writeFile(dir / "match.lin", "pn|A,B,C,D|\n");
    // Setting the file time far back gives a file date that cannot match the named file's date, so
    // this open must take its date from the file's time.
    const auto stamp = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    std::filesystem::last_write_time(dir / "match.lin", stamp);
    auto dated = open("match.lin");
    // A date taken from the file time keeps the same ten-character form.
    EXPECT_EQ(linDate.size(), 10u);
    EXPECT_EQ(linDate, LinGamesDate(dir / "match.lin"));
    EXPECT_NE(linDate, LinGamesDate(dir / "match-2019-07-14.lin"));
}

TEST_F(GameStoreLoading, MissingFilesAndOtherKindsAreReported) {
    auto missing = open("gone.pbn");
    // A missing input still leaves a usable, empty store; only the message marks the problem.
    EXPECT_TRUE(missing->IsUsable());
    ASSERT_EQ(port.messages.size(), 1u);
    // The not-found text is followed directly by the full path, with no separator.
    EXPECT_EQ(port.messages[0], Tx(TextId::fs_filenotfound) + (dir / "gone.pbn").string());

    port.messages.clear();
    writeFile(dir / "notes.txt", "hello\n");
    auto other = open("notes.txt");
    ASSERT_EQ(port.messages.size(), 1u);
    // An extension other than pbn, lin or sql gets one message and reaches no reader.
    EXPECT_EQ(port.messages[0], Tx(TextId::fs_onlypbnlinsql));
    EXPECT_TRUE(pbnLines.empty());
    EXPECT_TRUE(linLines.empty());
}

TEST_F(GameStoreLoading, AFileThatHoldsNothingIsToldAndReachesNoReader) {
    for (const char* name : {"empty.pbn", "empty.lin"}) {
        // Each name is tried both empty and holding only blank and whitespace lines; both count as
        // holding nothing.
        for (const std::string content : {"", "\r\n  \r\n\t\r\n"}) {
            SCOPED_TRACE(std::string(name) + " of " + std::to_string(content.size()) + " bytes");
            port.messages.clear();
            writeFile(dir / name, content);
            auto store = open(name);
            EXPECT_TRUE(pbnLines.empty());
            EXPECT_TRUE(linLines.empty());
            EXPECT_EQ(store->GameCount(), 0);
            // Exactly one message, which names the file by its bare name rather than its full
            // path.
            EXPECT_EQ(port.messages,
                      std::vector<std::string>{FormatText(Tx(TextId::fs_emptyfile), {name})});
        }
    }
}

TEST_F(GameStoreLoading, AKindWithoutItsReaderSaysSo) {
    writeFile(dir / "club.pbn", "[Event \"Club\"]\r\n");
    // With an empty reader set no PBN reader exists, so the store names the extension it cannot
    // read.
    TRodiziINI store(dir / "club.pbn", port, seats, TGameFileReaders{});
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], FormatText(Tx(TextId::fs_noreader), {".pbn"}));
}

} // namespace
} // namespace rq
