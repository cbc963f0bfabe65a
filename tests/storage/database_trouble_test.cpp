#include "resources/texts.h"
#include "storage/database_lock.h"
#include "storage/database_trouble.h"
#include "storage/sqlite_error.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cerrno>

namespace rq {
namespace {

namespace fs = std::filesystem;

TEST(DatabaseTrouble, TheCauseAndTheFolderAreNamed) {
    const fs::path file = "/home/user/.local/share/Rodizi Quillon/quillon.db3";
    const std::string folder = file.parent_path().string();
    const struct {
        int code;
        int systemError;
        TDatabaseTrouble kind;
        std::string named;
    } cases[] = {
        {SQLITE_FULL, 0, TDatabaseTrouble::Full, folder},
        {SQLITE_IOERR, ENOSPC, TDatabaseTrouble::Full, folder},
        {SQLITE_READONLY, 0, TDatabaseTrouble::ReadOnly, folder},
        {SQLITE_CANTOPEN, EROFS, TDatabaseTrouble::ReadOnly, folder},
        {SQLITE_CANTOPEN, EACCES, TDatabaseTrouble::ReadOnly, folder},
        {SQLITE_BUSY, 0, TDatabaseTrouble::Locked, file.string()},
        {SQLITE_CORRUPT, 0, TDatabaseTrouble::Damaged, file.string()},
        {SQLITE_NOTADB, 0, TDatabaseTrouble::Damaged, file.string()},
        {SQLITE_CONSTRAINT, 0, TDatabaseTrouble::Other, file.string()},
    };
    for (const auto& c : cases) {
        const SqliteError error(c.code, "sqlite's words", file, c.systemError);
        EXPECT_EQ(TroubleOf(error), c.kind) << c.code << " " << c.systemError;
        const std::string text = DatabaseTroubleText(error);
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
    }
    EXPECT_EQ(DatabaseTroubleText(SqliteError(SQLITE_FULL, "x", file)).rfind("The disk holding", 0),
              0u);
    const std::string damaged = DatabaseTroubleText(SqliteError(SQLITE_CORRUPT, "malformed", file));
    EXPECT_NE(damaged.find("malformed"), std::string::npos);
    EXPECT_NE(damaged.find("Restore"), std::string::npos);
}

TEST(DatabaseTrouble, ASequenceTellsEachKindOnceInOneMessage) {
    test::FakeUserPort port;
    TDatabaseTroubleReport trouble(port);
    const SqliteError full(SQLITE_FULL, "database or disk is full", "/data/quillon.db3");
    trouble.Report(full);
    trouble.Report(full);
    trouble.Report(TDatabaseTrouble::Full, "the program's own words");
    trouble.Note("The options could not be saved");
    EXPECT_TRUE(trouble.Reported(TDatabaseTrouble::Full));
    EXPECT_FALSE(trouble.Reported(TDatabaseTrouble::Damaged));
    EXPECT_TRUE(port.messages.empty()) << "told at the end of the sequence";
    trouble.Flush();
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], DatabaseTroubleText(full) + "\n\nThe options could not be saved");
    trouble.Flush();
    EXPECT_EQ(port.messages.size(), 1u);
}

TEST(DatabaseLock, OneHolderPerFolderUntilItLetsGo) {
    test::TempDir dir;
    {
        TDatabaseLock first(dir.path());
        ASSERT_EQ(first.TryLock(), TDatabaseLock::TResult::Taken);
        EXPECT_TRUE(first.Held());
        EXPECT_EQ(first.File(), dir / "quillon.db3.lock");
        TDatabaseLock second(dir.path());
        EXPECT_EQ(second.TryLock(), TDatabaseLock::TResult::HeldByOther);
        EXPECT_FALSE(second.Held());
    }
    TDatabaseLock next(dir.path());
    EXPECT_EQ(next.TryLock(), TDatabaseLock::TResult::Taken);
    TDatabaseLock nowhere(dir / "missing");
    EXPECT_EQ(nowhere.TryLock(), TDatabaseLock::TResult::Failed);
    EXPECT_NE(nowhere.Error().find("missing"), std::string::npos);
}

} // namespace
} // namespace rq
