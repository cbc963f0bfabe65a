/*
 * Checks how failures in database work become what the user reads. TroubleOf sorts an SqliteError
 * into a kind by its SQLite code and, where given, its system error number. DatabaseTroubleText
 * turns that error into a message naming the folder or the file, and writes SQLite's own text and
 * the statement to stderr as the log. TDatabaseTroubleReport gathers reports and notes over a
 * sequence and hands one message to the user port only on Flush. TDatabaseLock lets one holder at
 * a time lock a folder's application database.
 */
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_lock.h"
#include "storage/database_trouble.h"
#include "storage/sqlite_error.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <system_error>

namespace rq {
namespace {

namespace fs = std::filesystem;

TEST(DatabaseTrouble, TheCauseAndTheFolderAreNamed) {
    const fs::path file = "/home/user/.local/share/Rodizi Quillon/quillon.db3";
    const std::string folder = file.parent_path().string();
    // The system error can change the kind: SQLITE_IOERR with ENOSPC counts as Full, and
    // SQLITE_CANTOPEN with EROFS or EACCES counts as ReadOnly. Full and read-only troubles name
    // the folder, since space and write rights belong to it; locked, damaged and other troubles
    // name the file.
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
        // Only checks that the name appears somewhere in the text, not how it is worded.
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
    }
    // rfind from position 0 matches only at the start, so this checks that the text begins with
    // the phrase.
    EXPECT_EQ(DatabaseTroubleText(SqliteError(SQLITE_FULL, "x", file)).rfind("The disk holding", 0),
              0u);
    const std::string damaged = DatabaseTroubleText(SqliteError(SQLITE_CORRUPT, "malformed", file));
    // The damage text offers a restore but leaves SQLite's own words out.
    EXPECT_EQ(damaged.find("malformed"), std::string::npos) << "SQLite's words go to the log";
    EXPECT_NE(damaged.find("Restore"), std::string::npos);
}

// Whatever failed (SQLite, the program's own checks, a file), the user reads
// the cause and the file; SQLite's words and the statement are in the log.
TEST(DatabaseTrouble, StatementsAndLibraryWordsGoToTheLogNotTheMessage) {
    const fs::path file = "/data/Rodizi Quillon/quillon.db3";
    const std::string insert = "insert into boardplayed (projectid,sequenceid) values (?1,?2)";
    const struct {
        const char* name;
        // The message is built inside the lambda so that whatever it logs lands between
        // CaptureStderr and GetCapturedStderr in the loop below.
        std::function<std::string()> message; // called while the log is captured
        std::string raw;                      // what the log keeps
        std::string told;
    } cases[] = {
        {"full disk",
         [&] {
             return DatabaseTroubleText(SqliteError(
                 SQLITE_FULL, "database or disk is full [" + insert + "]", file, ENOSPC));
         },
         "database or disk is full [" + insert + "]",
         FormatText(Tx(TextId::sb_dbdiskfull), {file.parent_path().string()})},
        {"constraint",
         [&] {
             return DatabaseTroubleText(
                 SqliteError(SQLITE_CONSTRAINT, "UNIQUE failed [" + insert + "]", file));
         },
         "UNIQUE failed [" + insert + "]", FormatText(Tx(TextId::sb_dberror), {file.string()})},
        {"broken invariant",
         [] {
             // A logic_error from the program's own checks gives the general internal-error text,
             // and its words reach only the log.
             return DatabaseTroubleText(
                 std::logic_error("SQLite query read after its transaction ended [select 1]"));
         },
         "SQLite query read after its transaction ended [select 1]", Tx(TextId::sb_internalerror)},
        {"file",
         [] {
             // A filesystem_error is told by its path and the system error's message text, not by
             // its own what() text.
             return DatabaseTroubleText(std::filesystem::filesystem_error(
                 "cannot remove", "/data/old.db3",
                 std::make_error_code(std::errc::permission_denied)));
         },
         "cannot remove",
         FormatText(
             Tx(TextId::sb_filenotused),
             {"/data/old.db3", std::make_error_code(std::errc::permission_denied).message()})},
        {"the program's own words",
         [] { return DatabaseTroubleText(std::runtime_error("Please try again")); },
         "Please try again", "Please try again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        const std::string told = c.message();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(told, c.told);
        // In every case, no statement keyword may reach the message.
        EXPECT_EQ(told.find("insert"), std::string::npos);
        EXPECT_EQ(told.find("select"), std::string::npos);
        EXPECT_NE(log.find(c.raw), std::string::npos) << log;
    }
}

TEST(DatabaseTrouble, ASequenceTellsEachKindOnceInOneMessage) {
    test::FakeUserPort port;
    TDatabaseTroubleReport trouble(port);
    const SqliteError full(SQLITE_FULL, "database or disk is full", "/data/quillon.db3");
    // The same error twice, then the same kind in other words, still gives one mention of Full.
    // The note comes after a blank line in the message.
    trouble.Report(full);
    trouble.Report(full);
    trouble.Report(TDatabaseTrouble::Full, "the program's own words");
    trouble.Note("The options could not be saved");
    EXPECT_TRUE(trouble.Reported(TDatabaseTrouble::Full));
    EXPECT_FALSE(trouble.Reported(TDatabaseTrouble::Damaged));
    EXPECT_TRUE(port.messages.empty()) << "told at the end of the sequence";
    // The first Flush sends the gathered message; the second finds nothing new and sends nothing.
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
        // The lock file is quillon.db3.lock inside the given folder.
        EXPECT_EQ(first.File(), dir / "quillon.db3.lock");
        TDatabaseLock second(dir.path());
        EXPECT_EQ(second.TryLock(), TDatabaseLock::TResult::HeldByOther);
        EXPECT_FALSE(second.Held());
    }
    // Leaving the block destroys both holders and lets go of first's lock, so a new holder gets
    // Taken.
    TDatabaseLock next(dir.path());
    EXPECT_EQ(next.TryLock(), TDatabaseLock::TResult::Taken);
    // A missing folder gives Failed rather than HeldByOther, and Error names the path.
    TDatabaseLock nowhere(dir / "missing");
    EXPECT_EQ(nowhere.TryLock(), TDatabaseLock::TResult::Failed);
    EXPECT_NE(nowhere.Error().find("missing"), std::string::npos);
}

} // namespace
} // namespace rq
