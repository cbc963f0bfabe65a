#pragma once
// The storage objects that live as long as the program (or a test): the
// factory, the schema worker, the connection of the open database and the
// stores made on it, and the locks of the program. The main window owns one;
// tests make their own.

#include "engine/error_log.h"
#include "storage/board_data.h"
#include "storage/database_factory.h"
#include "storage/database_locks.h"
#include "storage/db_adjustments.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/schema_steps.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_error.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rq {

class UserPort;

struct TStorageState {
    explicit TStorageState(UserPort& port) : DeltaWorker(port) {}
    ~TStorageState() { CloseDatabase(); }
    TStorageState(const TStorageState&) = delete;
    TStorageState& operator=(const TStorageState&) = delete;

    // The lock to work on `file` under, taken before anything touches the
    // file (TDatabaseLocks::Take); null when another program works on it or
    // when that cannot be told (`refusal` then says why).
    std::shared_ptr<TDatabaseLock> LockDatabase(const std::filesystem::path& file,
                                                std::string* refusal = nullptr) {
        return Locks.Take(file, refusal);
    }
    // Makes DBConnection on `file` and the stores on it, after freeing the
    // previous ones; `lock` (from LockDatabase) is held while it is
    // connected, and now holds the file itself too (made or replaced since
    // it was taken, or reached by a link that leads elsewhere now). What a
    // command the program's end cut off left is settled, whichever way the
    // file is opened: the nameless copies an import of projects left are
    // removed, the boards a Database command set aside go back to their
    // projects (the command was not carried out), and the projects left open
    // get their boards back as last saved (ProjectsGivenBack: those whose
    // boards had changed since). False,
    // with nothing changed, when another program holds that file or its lock
    // file cannot be used (lock->Refusal() says why). The file should have
    // been brought up to date with DeltaWorker.RunDeltas first.
    [[nodiscard]] bool OpenDatabase(const std::filesystem::path& file,
                                    std::shared_ptr<TDatabaseLock> lock) {
        if (!lock->LockCurrentFile()) return false;
        CloseDatabase();
        DatabaseLock = std::move(lock);
        DBConnection = TDatabaseFactory::NewConnection(file);
        MakeStores();
        removeStagedProjects();
        takeBackBoardsLeftAside();
        takeBackLastSavedBoards();
        return true;
    }
    // The same, taking the lock first; false, with nothing changed, when
    // another program works on the file or when that cannot be told.
    [[nodiscard]] bool OpenDatabase(const std::filesystem::path& file,
                                    std::string* refusal = nullptr) {
        std::shared_ptr<TDatabaseLock> lock = LockDatabase(file, refusal);
        if (!lock) return false;
        if (OpenDatabase(file, lock)) return true;
        if (refusal) *refusal = lock->Refusal();
        return false;
    }
    // The stores made afresh on the open connection, as it is opened: no
    // project open, no board list, no total points loaded. Reads nothing.
    void MakeStores() {
        ProjectBoards = std::make_unique<TProjectBoards>(*DBConnection);
        DBProject = std::make_unique<TDBProject>(*DBConnection);
        CurrentAdjustments = std::make_unique<TDBAdjustments>(*DBConnection);
    }
    // Frees the stores, then the connection (an open transaction rolls back),
    // then its lock.
    void CloseDatabase() {
        CurrentAdjustments.reset();
        DBProject.reset();
        ProjectBoards.reset();
        DBConnection.reset();
        DatabaseLock.reset();
    }

    // The projects the program's end had cut off whose boards had changed
    // since their last save, given back as last saved when the database was
    // opened, for the user to be told.
    std::vector<std::uint32_t> ProjectsGivenBack;

    // The current board of the open project's board list; valid until the list
    // changes project, connection or makes a new board.
    TBoardData* CurrentBoard() { return ProjectBoards ? &ProjectBoards->GetBoardData() : nullptr; }

    TDatabaseFactory DBFactory;
    TQnDeltaWorker DeltaWorker;
    TDatabaseLocks Locks;
    // The lock of the connected database.
    std::shared_ptr<TDatabaseLock> DatabaseLock;
    // Declared before the stores so that they are freed first.
    std::unique_ptr<SqliteConnection> DBConnection;
    std::unique_ptr<TProjectBoards> ProjectBoards;
    std::unique_ptr<TDBProject> DBProject;
    // The adjustment values in force: total points read them by index.
    std::unique_ptr<TDBAdjustments> CurrentAdjustments;

private:
    // Copies of an import cut off before they got their names are nobody's
    // work: they go whenever a database is opened.
    void removeStagedProjects() {
        try {
            DBProject->DeleteStagedProjects();
        } catch (const SqliteError& error) {
            // Tried again at the next open; nothing of the user's waits on it.
            LogError(std::string("unnamed import copies not removed: ") + error.what());
        }
    }
    void takeBackLastSavedBoards() {
        try {
            ProjectsGivenBack = TProjectBoards::TakeBackLastSavedBoards(*DBConnection);
        } catch (const SqliteError& error) {
            // The boards stay as the program's end left them; the project opens.
            ProjectsGivenBack.clear();
            LogError(std::string("boards not given back as last saved: ") + error.what());
        }
    }
    void takeBackBoardsLeftAside() {
        try {
            TProjectBoards::TakeBackBoardsLeftAside(*DBConnection);
        } catch (const SqliteError& error) {
            // They stay set aside and go as parked boards do; the project opens.
            LogError(std::string("boards left aside not taken back: ") + error.what());
        }
    }
};

} // namespace rq
