#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_file_names.h"
#include "storage/day_number.h"
#include "storage/project_boards.h"
#include "storage/storage_test_support.h"
#include "support/file_permissions_enforced.h"
#include "support/full_disk.h"
#include "window_fixture.h"

#include <algorithm>
#include <chrono>

namespace rq {
namespace {

namespace fs = std::filesystem;

class ExitBackup : public test::WindowFixture {
protected:
    fs::path databases() const { return dir / "Documents" / "Rodizi Quillon" / "databases"; }
    std::vector<fs::path> backups() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(databases()))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    // An exit whose disk fills up before it: the boards kept only for
    // undoing (deals set aside as a command left the project) cannot be
    // removed. The full disk is told first, once, as the project is
    // settled; `port` keeps what the exit told after it.
    void exitWithBoardsKeptForUndoing() {
        start();
        const fs::path database = context().ConnectedFile();
        {
            SqliteConnection& db = *context().Storage.DBConnection;
            const std::uint32_t id = context().Storage.DBProject->GetProjectId();
            test::InsertBoards(db, id, 3);
            TProjectBoards::SetBoardsAside(id, db);
            db.close();
        }
        {
            const test::FullDisk full(database.parent_path());
            window->close();
            window->FormDestroy();
        }
        window.reset();
        ASSERT_FALSE(port.messages.empty());
        EXPECT_EQ(port.messages.front(),
                  FormatText(Tx(TextId::sb_dbdiskfull), {database.parent_path().string()}));
        port.messages.erase(port.messages.begin());
    }
};

// The backup folder turned read-only while the program ran, and a backup is
// due: the window's exit tells one message that names the folder and the
// cause, and the older backup is kept.
TEST_F(ExitBackup, ABackupFolderThatIsReadOnlyIsToldAtTheExit) {
    start();
    const std::chrono::sys_days made = LocalToday() - std::chrono::days{10};
    context().Today = [made] { return made; };
    window->close();
    window->FormDestroy();
    window.reset();
    const fs::path older = databases() / AutomaticBackupFileName(made);

    start();
    ASSERT_TRUE(port.messages.empty()) << port.messages.front();
    fs::permissions(databases(), fs::perms::owner_write, fs::perm_options::remove);
    {
        test::FilePermissionsEnforced asAnyUser;
        window->close();
        window->FormDestroy();
    }
    fs::permissions(databases(), fs::perms::owner_write, fs::perm_options::add);
    const std::string cause = FormatText(Tx(TextId::sb_dbreadonly), {databases().string()});
    EXPECT_EQ(port.messages, std::vector<std::string>{FormatText(Tx(TextId::sb_autobackupfailed),
                                                                 {databases().string(), cause})});
    EXPECT_EQ(backups(), std::vector<fs::path>{older});
}

// Boards kept only for undoing are in the database when its disk fills up
// before the exit: the exit cannot remove them, so it makes no automatic
// backup that would give them back when restored, and says so. The next
// start says that the project the exit could not close is back as last
// saved, and the next exit, with room, makes the backup, which holds none
// of them.
TEST_F(ExitBackup, NoBackupHoldsBoardsKeptForUndoing) {
    exitWithBoardsKeptForUndoing();
    EXPECT_EQ(backups(), std::vector<fs::path>{});
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_autobackupnotclean)});

    port.messages.clear();
    start();
    EXPECT_EQ(port.messages,
              std::vector<std::string>{FormatText(Tx(TextId::sb_givenbackaslastsaved),
                                                  {context().ConnectedFile().string()})});
    port.messages.clear();
    window->close();
    window->FormDestroy();
    window.reset();
    EXPECT_EQ(port.messages, std::vector<std::string>{});
    const std::vector<fs::path> made = backups();
    ASSERT_EQ(made.size(), 1u);
    SqliteConnection backup(made[0]);
    EXPECT_EQ(test::CountCommitted(backup, "select count(*) from boardplayed where projectid not "
                                           "in (select projectid from project)"),
              0);
}

// The same on a day with no backup due (weekly, one made that day): no
// backup was kept from being made, and nothing is said of one.
TEST_F(ExitBackup, NoWordOfABackupOnADayWithNoneDue) {
    start();
    window->close();
    window->FormDestroy();
    window.reset();
    const std::vector<fs::path> made = backups();
    ASSERT_EQ(made.size(), 1u);

    exitWithBoardsKeptForUndoing();
    EXPECT_EQ(port.messages, std::vector<std::string>{});
    EXPECT_EQ(backups(), made);
}

} // namespace
} // namespace rq
