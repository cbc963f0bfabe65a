#include "projects/database_backups.h"
#include "settings/program_options.h"
#include "storage/database_file_names.h"
#include "storage/sqlite_connection.h"
#include "storage/storage_test_support.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace rq {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

class AutomaticBackups : public ::testing::Test {
protected:
    AutomaticBackups() {
        fs::create_directories(appFolder);
        fs::create_directories(databases);
        db = test::NewDatabase(ApplicationDatabasePath(appFolder));
    }

    TDatabaseBackups backups() {
        return TDatabaseBackups(port, options, appFolder, databases, [this] { return today; });
    }
    void exitProgram() { backups().BackupApplicationDBs(*db); }

    // A backup file made on `day` (any content will do for the rotation).
    fs::path oldBackup(sys_days day) {
        const fs::path file = databases / AutomaticBackupFileName(day);
        std::ofstream(file) << "old";
        return file;
    }
    std::vector<std::string> listed() {
        std::vector<std::string> names;
        for (const fs::path& file : backups().GetDatabaseList(AutomaticBackupMask))
            names.push_back(file.filename().string());
        return names;
    }

    test::TempDir dir;
    // Underscores and "deals.db3" in folder names must not matter.
    fs::path appFolder = dir / "app_data";
    fs::path databases = dir.path() / "my_deals.db3" / "data_bases";
    std::unique_ptr<SqliteConnection> db;
    test::FakeUserPort port;
    TProgramOptions options;
    sys_days today = 2025y / 1 / 1;
};

TEST_F(AutomaticBackups, OneBackupOnTheFirstExitOfTheDay) {
    options.BackupRotate = 5;
    exitProgram();
    EXPECT_EQ(listed(), std::vector<std::string>{"QuillonBackup_45658.2025-01-01.db3"});
    SqliteConnection copy(databases / "QuillonBackup_45658.2025-01-01.db3");
    EXPECT_EQ(test::CountOf(copy, "select count(*) from deltaDB"), 1);

    exitProgram();
    EXPECT_EQ(listed().size(), 1u);
    today += days{1};
    options.BackupFrequency = 0;
    exitProgram();
    EXPECT_EQ(listed().size(), 2u);
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(AutomaticBackups, WeeklyBackupAfterSevenDays) {
    options.BackupRotate = 5;
    oldBackup(today - days{6});
    exitProgram();
    EXPECT_EQ(listed().size(), 1u);
    today += days{1};
    exitProgram();
    EXPECT_EQ(listed().back(), AutomaticBackupFileName(today));
}

TEST_F(AutomaticBackups, RotationKeepsTheNewestEvenWithBackupsOff) {
    options.AutomaticBackups = false;
    options.BackupRotate = 3;
    for (int age = 5; age >= 1; --age) {
        const fs::path file = oldBackup(today - days{age});
        std::ofstream(DealsTwinName(file)) << "twin";
    }
    exitProgram();
    EXPECT_EQ(listed(), (std::vector<std::string>{AutomaticBackupFileName(today - days{3}),
                                                  AutomaticBackupFileName(today - days{2}),
                                                  AutomaticBackupFileName(today - days{1})}));
    for (const auto& entry : fs::directory_iterator(databases))
        EXPECT_EQ(entry.path().filename().string().find("_deals"), std::string::npos)
            << entry.path();

    options.BackupRotate = 0;
    exitProgram();
    EXPECT_EQ(options.BackupRotate, 1);
    EXPECT_EQ(listed(), std::vector<std::string>{AutomaticBackupFileName(today - days{1})});
}

TEST_F(AutomaticBackups, ListingDeletesTwinsAndKeepsOtherFiles) {
    oldBackup(today - days{2});
    std::ofstream(databases / "QuillonBackup_45000.2023-03-15_deals.db3") << "twin";
    std::ofstream(databases / "quillon.db3") << "not a backup";
    fs::create_directory(databases / "QuillonBackup_1.db3");
    EXPECT_EQ(listed(), std::vector<std::string>{AutomaticBackupFileName(today - days{2})});
    EXPECT_FALSE(fs::exists(databases / "QuillonBackup_45000.2023-03-15_deals.db3"));
    EXPECT_TRUE(fs::exists(databases / "quillon.db3"));
    EXPECT_TRUE(fs::exists(databases / "QuillonBackup_1.db3"));
}

TEST_F(AutomaticBackups, AnotherDatabaseGetsNoBackupAndNoRotation) {
    options.BackupRotate = 1;
    oldBackup(today - days{40});
    oldBackup(today - days{30});
    auto other = test::NewDatabase(dir / "other.db3");
    backups().BackupApplicationDBs(*other);
    EXPECT_EQ(listed().size(), 2u);

    // The application database under another spelling is still itself.
    SqliteConnection sameFile(appFolder / ".." / "app_data" / "quillon.db3");
    backups().BackupApplicationDBs(sameFile);
    EXPECT_EQ(listed(), std::vector<std::string>{AutomaticBackupFileName(today)});
}

TEST_F(AutomaticBackups, AFailedBackupCostsNoOlderBackup) {
    options.BackupRotate = 2;
    oldBackup(today - days{20});
    oldBackup(today - days{10});
    // The new backup cannot take its name.
    fs::create_directory(databases / AutomaticBackupFileName(today));
    options.BackupFrequency = 0;
    exitProgram();
    EXPECT_EQ(listed(), (std::vector<std::string>{AutomaticBackupFileName(today - days{20}),
                                                  AutomaticBackupFileName(today - days{10})}));
    // Nothing half-written is left behind.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(databases))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 2);
}

TEST_F(AutomaticBackups, NameWithoutDayNumberStopsTheBackup) {
    std::ofstream(databases / "QuillonBackup_zz.db3") << "user file";
    exitProgram();
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], "\"zz\" is an invalid integer");
    EXPECT_EQ(listed(), std::vector<std::string>{"QuillonBackup_zz.db3"});
}

} // namespace
} // namespace rq
