#include "storage/database_file_names.h"
#include "storage/database_locks.h"
#include "storage/storage_state.h"
#include "storage/storage_test_support.h"
#include "support/fake_user_port.h"
#include "support/other_process.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

namespace fs = std::filesystem;

// A second copy of the program that takes the lock of `file` and keeps it
// until it ends.
test::OtherProcess copyWorkingOn(const fs::path& file) {
    return test::OtherProcess([file] {
        const auto* held = new std::shared_ptr<TDatabaseLock>(TDatabaseLocks().Take(file));
        return *held != nullptr;
    });
}

class DatabaseLocks : public ::testing::Test {
protected:
    DatabaseLocks() { fs::create_directories(club.parent_path()); }

    test::TempDir dir;
    // A database in a folder of its own, not the program's data folder.
    fs::path club = dir / "elsewhere" / "club.db3";
};

TEST_F(DatabaseLocks, AnotherProgramOnADatabaseOfAnyFolderKeepsThisOneOut) {
    TDatabaseLocks locks;
    {
        test::OtherProcess other = copyWorkingOn(club);
        ASSERT_TRUE(other.Started());
        EXPECT_TRUE(fs::exists(dir / "elsewhere" / "club.db3.lock"));
        EXPECT_EQ(locks.Take(club), nullptr);
        EXPECT_TRUE(locks.HeldElsewhere(club));
    }
    const std::shared_ptr<TDatabaseLock> lock = locks.Take(club);
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->Held());
    EXPECT_FALSE(locks.HeldElsewhere(club));
}

TEST_F(DatabaseLocks, OneProgramTakesAFileOnceAndSharesThatLock) {
    TDatabaseLocks locks;
    {
        const std::shared_ptr<TDatabaseLock> first = locks.Take(club);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(locks.Take(dir / "elsewhere" / ".." / "elsewhere" / "club.db3"), first);
        EXPECT_FALSE(locks.HeldElsewhere(club)) << "its own lock is nobody else's";
        test::OtherProcess other = copyWorkingOn(club);
        EXPECT_FALSE(other.Started());
    }
    // Let go once nobody in the program holds it.
    test::OtherProcess other = copyWorkingOn(club);
    EXPECT_TRUE(other.Started());
    other.End();

    // The single-instance check's lock is the application database's.
    const auto program = std::make_shared<TDatabaseLock>(dir.path());
    ASSERT_EQ(program->TryLock(), TDatabaseLock::TResult::Taken);
    locks.Keep(program);
    EXPECT_EQ(locks.Take(ApplicationDatabasePath(dir.path())), program);

    // Nobody works where there is no lock file, and asking makes none.
    EXPECT_FALSE(locks.HeldElsewhere(dir / "fresh.db3"));
    EXPECT_FALSE(fs::exists(dir / "fresh.db3.lock"));
}

// Connecting is refused, with the connected database kept, while another
// program works on the file; the lock goes with the connection.
TEST_F(DatabaseLocks, ConnectingADatabaseAnotherProgramWorksOnChangesNothing) {
    test::FakeUserPort port;
    TStorageState storage(port);
    test::NewDatabase(dir / "quillon.db3");
    test::NewDatabase(club);
    ASSERT_TRUE(storage.OpenDatabase(dir / "quillon.db3"));
    {
        test::OtherProcess other = copyWorkingOn(club);
        ASSERT_TRUE(other.Started());
        EXPECT_FALSE(storage.OpenDatabase(club));
        EXPECT_EQ(storage.DBConnection->DatabaseName(), dir / "quillon.db3");
    }
    ASSERT_TRUE(storage.OpenDatabase(club));
    EXPECT_EQ(storage.DBConnection->DatabaseName(), club);
    test::OtherProcess next = copyWorkingOn(dir / "quillon.db3");
    EXPECT_TRUE(next.Started()) << "the database left is free for others";
    test::OtherProcess refused = copyWorkingOn(club);
    EXPECT_FALSE(refused.Started());
}

} // namespace
} // namespace rq
