#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_file_names.h"
#include "storage/database_locks.h"
#include "storage/storage_state.h"
#include "storage/storage_test_support.h"
#include "support/fake_user_port.h"
#include "support/file_permissions_enforced.h"
#include "support/other_process.h"
#include "support/test_paths.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>

namespace rq {
namespace {

namespace fs = std::filesystem;

// A second copy of the program that takes the lock of `file` and keeps it
// until it ends.
test::OtherProcess copyWorkingOn(const fs::path& file,
                                 const TFileSystemTypeOf& typeOf = FileSystemTypeOf) {
    return test::OtherProcess([file, typeOf] {
        TDatabaseLocks locks;
        locks.FileSystemType = typeOf;
        const auto* held = new std::shared_ptr<TDatabaseLock>(locks.Take(file));
        return *held != nullptr;
    });
}

// Whether another descriptor of `file` meets a lock there, as SQLite's own
// reads and writes would on a file system that makes the lock mandatory.
bool fileItselfLocked(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return locked;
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

// A symbolic or a hard link leads to the file's one lock: a copy that came
// by one name keeps out a copy that comes by another, and one program holds
// the file once whatever name it uses.
TEST_F(DatabaseLocks, EveryNameOfAFileLeadsToItsOneLock) {
    std::ofstream(club) << "data";
    fs::create_directories(dir / "links");
    const fs::path soft = dir / "links" / "soft.db3";
    const fs::path hard = dir / "links" / "hard.db3";
    fs::create_symlink(club, soft);
    fs::create_hard_link(club, hard);
    const fs::path names[] = {club, soft, hard};
    TDatabaseLocks locks;
    for (const fs::path& taken : names) {
        test::OtherProcess other = copyWorkingOn(taken);
        ASSERT_TRUE(other.Started());
        for (const fs::path& name : names) {
            SCOPED_TRACE(taken.filename().string() + " then " + name.filename().string());
            EXPECT_EQ(locks.Take(name), nullptr);
            EXPECT_TRUE(locks.HeldElsewhere(name));
        }
    }
    const std::shared_ptr<TDatabaseLock> lock = locks.Take(hard);
    ASSERT_NE(lock, nullptr);
    for (const fs::path& name : names) {
        SCOPED_TRACE(name.filename().string());
        EXPECT_EQ(locks.Take(name), lock);
        EXPECT_FALSE(locks.HeldElsewhere(name)) << "its own lock is nobody else's";
        EXPECT_FALSE(copyWorkingOn(name).Started());
    }
}

// The name was a link and now leads to another file (the link moved aside, a
// new file made): locking the current file moves the whole lock there, or,
// while another program holds that file, leaves it as it was.
TEST_F(DatabaseLocks, ALockFollowsItsNameToTheFileItLeadsToNow) {
    std::ofstream(club) << "data";
    const fs::path name = dir / "quillon.db3";
    const fs::path linkAside = dir / "quillon-damaged.db3";
    fs::create_symlink(club, name);
    TDatabaseLocks locks;
    const std::shared_ptr<TDatabaseLock> lock = locks.Take(name);
    ASSERT_NE(lock, nullptr);
    fs::rename(name, linkAside);
    std::ofstream(name) << "new";
    {
        test::OtherProcess other = copyWorkingOn(name);
        ASSERT_TRUE(other.Started());
        EXPECT_FALSE(lock->LockCurrentFile());
        EXPECT_FALSE(copyWorkingOn(club).Started()) << "the lock is as it was";
    }
    EXPECT_TRUE(lock->LockCurrentFile());
    EXPECT_TRUE(SameDatabaseFile(lock->DatabaseFile(), name));
    EXPECT_EQ(locks.Take(name), lock);
    EXPECT_FALSE(copyWorkingOn(name).Started());
    EXPECT_TRUE(copyWorkingOn(club).Started()) << "the file left is free for others";
}

// Where the lock file may only be read (a start under another user left it),
// the lock is taken and checked through that; where it cannot be opened at
// all, nobody can tell whether another copy works on the database: refused
// with the message, never taken as free. No database file here: the lock file
// alone tells.
TEST_F(DatabaseLocks, ALockFileThatCannotBeWrittenStillTells) {
    const test::FilePermissionsEnforced modes;
    const fs::path lockFile = DatabaseLockFileName(club);
    TDatabaseLocks locks;
    {
        test::OtherProcess other = copyWorkingOn(club);
        ASSERT_TRUE(other.Started());
        fs::permissions(lockFile,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        std::string refusal;
        EXPECT_EQ(locks.Take(club, &refusal), nullptr);
        EXPECT_TRUE(locks.HeldElsewhere(club, &refusal));
        EXPECT_EQ(refusal, "") << "held by the other copy, which could be told";
    }
    {
        const std::shared_ptr<TDatabaseLock> lock = locks.Take(club);
        ASSERT_NE(lock, nullptr);
        EXPECT_TRUE(lock->Held());
        EXPECT_FALSE(copyWorkingOn(club).Started());
    }

    fs::permissions(lockFile, fs::perms::none);
    const std::string told = FormatText(Tx(TextId::sb_lockunusable), {lockFile.string()});
    std::string refusal;
    EXPECT_EQ(locks.Take(club, &refusal), nullptr);
    EXPECT_EQ(refusal, told);
    refusal.clear();
    EXPECT_TRUE(locks.HeldElsewhere(club, &refusal));
    EXPECT_EQ(refusal, told);
}

// A lock file that is a pipe, a link (leading nowhere or to a file) or a
// folder is refused with the message naming it, at once: it is not opened
// through the link, nor left waiting for the pipe's other end.
TEST_F(DatabaseLocks, ALockFileThatIsNoPlainFileIsRefusedAtOnce) {
    const fs::path lockFile = DatabaseLockFileName(club);
    const fs::path aim = dir / "aim";
    const std::pair<const char*, std::function<void()>> kinds[] = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(lockFile.c_str(), 0600), 0); }},
        {"link leading nowhere", [&] { fs::create_symlink(aim, lockFile); }},
        {"link to a file", [&] { fs::create_symlink(club, lockFile); }},
        {"folder", [&] { fs::create_directory(lockFile); }},
    };
    std::ofstream(club) << "data";
    const std::string told = FormatText(Tx(TextId::sb_locknotfile), {lockFile.string()});
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        make();
        TDatabaseLocks locks;
        test::FinishesWithin(test::kWaitLimit, [&] {
            std::string refusal;
            EXPECT_TRUE(locks.HeldElsewhere(club, &refusal));
            EXPECT_EQ(refusal, told);
            refusal.clear();
            EXPECT_EQ(locks.Take(club, &refusal), nullptr);
            EXPECT_EQ(refusal, told);
        });
        EXPECT_FALSE(fs::exists(aim)) << "made where the link leads";
        fs::remove(lockFile);
    }
}

// On a network folder a lock on the database file itself would stand in the
// way of SQLite's own access: the lock file alone guards the database there,
// so a copy that comes by a hard link (another lock file) is not caught.
TEST_F(DatabaseLocks, OnANetworkFolderOnlyTheLockFileGuardsTheDatabase) {
    std::ofstream(club) << "data";
    fs::create_directories(dir / "links");
    const fs::path hard = dir / "links" / "hard.db3";
    fs::create_hard_link(club, hard);
    struct Kind {
        const char* name;
        std::uint32_t type;
        bool network;
    };
    const Kind kinds[] = {
        {"SMB/CIFS", CIFS_SUPER_MAGIC, true}, {"SMB 2 and 3", SMB2_SUPER_MAGIC, true},
        {"old smbfs", SMB_SUPER_MAGIC, true}, {"NFS", NFS_SUPER_MAGIC, true},
        {"ext4", EXT4_SUPER_MAGIC, false},    {"tmpfs", TMPFS_MAGIC, false},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const TFileSystemTypeOf typeOf = [type = kind.type](const fs::path&) { return type; };
        TDatabaseLocks locks;
        locks.FileSystemType = typeOf;
        {
            const std::shared_ptr<TDatabaseLock> lock = locks.Take(club);
            ASSERT_NE(lock, nullptr);
            EXPECT_EQ(fileItselfLocked(club), !kind.network);
            EXPECT_FALSE(copyWorkingOn(club, typeOf).Started()) << "the lock file keeps it out";
        }
        EXPECT_FALSE(fileItselfLocked(club)) << "let go";
        test::OtherProcess other = copyWorkingOn(club, typeOf);
        ASSERT_TRUE(other.Started());
        EXPECT_EQ(locks.Take(hard) == nullptr, !kind.network);
        EXPECT_EQ(locks.HeldElsewhere(hard), !kind.network);
    }
}

// The database not made yet lies on its folder's file system.
TEST(FileSystemType, OfAFileNotMadeYetIsItsFolders) {
    test::TempDir dir;
    EXPECT_NE(FileSystemTypeOf(dir.path()), 0u);
    EXPECT_EQ(FileSystemTypeOf(dir / "new.db3"), FileSystemTypeOf(dir.path()));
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
