#include "app_fixture.h"
#include "mainwindow/database_start.h"
#include "mainwindow/program_shutdown.h"
#include "mainwindow/program_start.h"
#include "mainwindow/project_session.h"
#include "projects/recent_projects.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_lock.h"
#include "storage/project_boards.h"
#include "storage/storage_test_support.h"
#include "support/other_process.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

namespace fs = std::filesystem;

// Copy A works with its data folder; this test's context is copy B, with a
// data folder of its own, whose options name A's database (as Database >
// Connect database leaves them).
class TwoCopies : public test::AppFixture {
protected:
    TwoCopies() {
        fs::create_directories(aFolder);
        auto db = test::NewDatabase(aDatabase);
        TDBProject projects(*db);
        clubId = test::NamedProject(projects, "club", "", 5);
        // A has the project open: its undo copy is parked under -id.
        TProjectBoards boards(*db);
        boards.SetProject(clubId);
        boards.CopyBoardsTo(clubId, *db, TBoardPlace::LastSave);
        db->commit();
    }

    // Copy A: the single-instance check's lock on its data folder, held
    // until the test ends.
    test::OtherProcess startCopyA() {
        return test::OtherProcess([folder = aFolder] {
            return (new TDatabaseLock(folder))->TryLock() == TDatabaseLock::TResult::Taken;
        });
    }

    // Copy B from its start to its exit, with the options asking for A's file.
    void runCopyB() {
        writeFile(OptionsFilePath(context->Engine),
                  "[Options]\nLastDatabase=" + aDatabase.string() + "\nReconnectAtStartup=True\n");
        ASSERT_TRUE(OpenDatabases(*context));
        ReadProgramOptions(*context, {1366, 850}, 700, 1000);
        if (ReconnectDatabases(*context) == TReconnectResult::Reconnected)
            ReadProgramOptions(*context, {1366, 850}, 700, 1000);
        MakeGameStore(*context);
        LoadRecentProjects(context->Project.RecentProjects, *context->Storage.DBProject);
        const StoreResult opened = OpenLastUsedProject(*context);
        ASSERT_TRUE(opened) << opened.message;
        TShutdownRequest request;
        request.EnsureProjectName = [] { return true; };
        ShutDown(*context, request);
    }

    long long inA(const std::string& sql) {
        SqliteConnection a(aDatabase);
        return test::CountOf(a, sql);
    }

    fs::path aFolder = dir / "a-data" / "Rodizi Quillon";
    fs::path aDatabase = aFolder / "quillon.db3";
    std::uint32_t clubId = 0;
};

TEST_F(TwoCopies, ASecondCopyLeavesTheDatabaseOfTheFirstAlone) {
    const std::string parked =
        "select count(*) from boardplayed where projectid = -" + std::to_string(clubId);
    const std::string own =
        "select count(*) from boardplayed where projectid = " + std::to_string(clubId);
    ASSERT_EQ(inA(parked), 5);
    const std::string bytes = readFile(aDatabase);
    {
        test::OtherProcess copyA = startCopyA();
        ASSERT_TRUE(copyA.Started());
        runCopyB();
        // B was told and stayed on its own database; the user's choice of
        // database stays for B's next start.
        ASSERT_EQ(port.messages.size(), 1u);
        EXPECT_EQ(port.messages[0],
                  FormatText(Tx(TextId::sb_dbinusestay),
                             {aDatabase.string(), context->ApplicationDatabasePath().string()}));
        EXPECT_EQ(context->Options.LastDatabase, aDatabase.string());
        EXPECT_NE(
            readFile(OptionsFilePath(context->Engine)).find("LastDatabase=" + aDatabase.string()),
            std::string::npos);
        EXPECT_EQ(readFile(aDatabase), bytes) << "B wrote into A's database";
        EXPECT_EQ(inA(parked), 5);
        EXPECT_EQ(inA(own), 5);
    }

    // Once A has ended, B may work on that file.
    context = std::make_unique<TAppContext>(port);
    makeFolders();
    port.messages.clear();
    runCopyB();
    EXPECT_TRUE(port.messages.empty()) << port.messages[0];
    EXPECT_EQ(context->Options.LastDatabase, aDatabase.string());
    EXPECT_EQ(inA(parked), 0) << "B's exit clears its own parked boards";
    EXPECT_EQ(inA(own), 5);
}

// The application database's own lock: a copy on the same data folder (from
// another session, say) is refused before it touches a file.
TEST_F(TwoCopies, TheApplicationDatabaseOfAnotherCopyIsNotOpened) {
    test::OtherProcess copyA([folder = appFolder()] {
        return (new TDatabaseLock(folder))->TryLock() == TDatabaseLock::TResult::Taken;
    });
    ASSERT_TRUE(copyA.Started());
    EXPECT_FALSE(OpenDatabases(*context));
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_secondcopy)});
    EXPECT_FALSE(fs::exists(context->ApplicationDatabasePath()));
    EXPECT_EQ(context->Storage.DBConnection, nullptr);
}

} // namespace
} // namespace rq
