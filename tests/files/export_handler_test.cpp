/*
 * Tests TExportHandler::Export through DealFilesFixture. Each test adds sample boards to a project
 * in a fresh database, exports into the fixture's temporary folder, and checks the written bytes,
 * the messages the fake user port received, and what is left on disk. The cases are: a longer old
 * file replaced, a target folder that does not exist, a target's permissions and a symlink to it,
 * a pipe or folder of the target's name, an unknown kind, a failing database read, and a
 * transaction still open when the export runs.
 */
#include "files/export_handler.h"

#include "files/deal_files_fixture.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/sqlite_statement.h"
#include "support/time_limit.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace rq {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ExportHandler : public test::DealFilesFixture {};

TEST_F(ExportHandler, ASecondExportReplacesALongerFileWhole) {
    for (int n = 1; n <= 3; ++n)
        addBoard(test::SampleBoard(n));
    ASSERT_TRUE(exportAs("pbn"));
    const std::string three = fileText(dir / "out.txt");
    // With every board deleted, the second export writes only the three header lines, so nothing
    // of the longer first file may remain after them.
    boards->DeleteAllBoards();
    boards->LoadBoardList();
    ASSERT_TRUE(exportAs("pbn"));
    EXPECT_EQ(fileText(dir / "out.txt"),
              "% PBN 2.1\r\n% Export\r\n% Rodizi Quillon PBN writer\r\n");
    // The three-board file was over 200 bytes, so the equality above shows the old tail was
    // dropped.
    EXPECT_GT(three.size(), 200u);
    // Nothing but the file is left in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 2); // the database and the export
}

TEST_F(ExportHandler, AFileThatCannotBeMadeGivesFalseAndNoOtherFile) {
    addBoard(test::SampleBoard(1));
    std::string error;
    const auto target = dir / "no such folder" / "deals.pbn";
    EXPECT_FALSE(TExportHandler::Export("pbn", target, *boards, true, nullptr, port, &error));
    EXPECT_THAT(error, HasSubstr("deals.pbn"));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], error);
    // The missing parent folder is not made as a side effect, and the single message shown is the
    // same text returned in error.
    EXPECT_FALSE(std::filesystem::exists(target.parent_path()));
}

// The target keeps its mode; a link keeps leading to the file, which gets
// the export.
TEST_F(ExportHandler, TheTargetKeepsItsPermissionsAndALinkItsFile) {
    namespace fs = std::filesystem;
    addBoard(test::SampleBoard(1));
    const fs::path file = dir / "private.pbn";
    std::ofstream(file) << "old";
    const fs::perms privateMode = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(file, privateMode, fs::perm_options::replace);
    fs::create_symlink("private.pbn", dir / "link.pbn");
    // The target is reset to "old" before each pass; through the link the export must write into
    // private.pbn, leaving the link itself in place.
    for (const char* name : {"private.pbn", "link.pbn"}) {
        std::ofstream(file) << "old";
        ASSERT_TRUE(exportAs("pbn", nullptr, name)) << name;
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, privateMode) << name;
        EXPECT_THAT(fileText(file), HasSubstr("[Board \"1\"]")) << name;
    }
    EXPECT_TRUE(fs::is_symlink(dir / "link.pbn"));
}

TEST_F(ExportHandler, APipeOrFolderOfTheTargetsNameIsRefusedAndKept) {
    namespace fs = std::filesystem;
    addBoard(test::SampleBoard(1));
    ASSERT_EQ(::mkfifo((dir / "pipe.csv").c_str(), 0600), 0);
    fs::create_directories(dir / "folder.csv");
    for (const char* name : {"pipe.csv", "folder.csv"}) {
        port.messages.clear();
        // The export runs under test::kWaitLimit because opening a FIFO for writing blocks while
        // no reader has it open.
        EXPECT_FALSE(test::FinishesWithin(test::kWaitLimit, [&] {
            return exportAs("csv", nullptr, name);
        })) << name;
        ASSERT_EQ(port.messages.size(), 1u) << name;
        EXPECT_THAT(port.messages[0], HasSubstr(name));
    }
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.csv"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.csv"));
}

TEST_F(ExportHandler, AnUnknownKindWritesNothing) {
    std::string error;
    EXPECT_FALSE(
        TExportHandler::Export("html", dir / "x.html", *boards, false, nullptr, port, &error));
    EXPECT_THAT(error, HasSubstr("html"));
    EXPECT_TRUE(port.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "x.html"));
}

TEST_F(ExportHandler, AFailedReadKeepsTheOldFileAndShowsTheDatabaseText) {
    addBoard(test::SampleBoard(1));
    std::ofstream(dir / "deals.csv", std::ios::binary) << "old";
    // Renaming a table the export reads makes its database query fail after the target already
    // holds "old".
    db->execute("alter table biddingdecision rename to decisions");
    db->commit();
    TSettings settings;
    EXPECT_FALSE(TExportHandler::Export("csv", dir / "deals.csv", *boards, true, &settings, port));
    // The database that failed; SQLite's words and the statement go to the log.
    EXPECT_THAT(port.messages,
                ElementsAre(FormatText(Tx(TextId::sb_dberror), {db->DatabaseName().string()})));
    EXPECT_EQ(fileText(dir / "deals.csv"), "old");
}

TEST_F(ExportHandler, AnExportCommitsNothingThatWasPending) {
    addBoard(test::SampleBoard(1));
    // The update is left uncommitted; the export must see it inside the open transaction and
    // neither commit nor roll it back.
    db->execute("update boardplayed set event = 'pending'");
    ASSERT_TRUE(db->inTransaction());
    ASSERT_TRUE(exportAs("pbn"));
    EXPECT_THAT(fileText(dir / "out.txt"), HasSubstr("[Event \"pending\"]"));
    ASSERT_TRUE(db->inTransaction());
    // Rolling back after the export shows the change was never stored: the event read back is not
    // "pending".
    db->rollback();
    SqliteStatement event(*db, "select event from boardplayed");
    ASSERT_TRUE(event.step());
    EXPECT_NE(event.columnText(0), "pending");
}

} // namespace
} // namespace rq
