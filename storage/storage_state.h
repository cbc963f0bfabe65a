#pragma once
// The storage objects that live as long as the program (or a test): the
// factory, the schema worker, the connection of the open database and the
// stores made on it. The main window owns one; tests make their own.

#include "storage/board_data.h"
#include "storage/database_factory.h"
#include "storage/db_adjustments.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/schema_steps.h"
#include "storage/sqlite_connection.h"

#include <filesystem>
#include <memory>

namespace rq {

class UserPort;

struct TStorageState {
    explicit TStorageState(UserPort& port) : DeltaWorker(port) {}
    ~TStorageState() { CloseDatabase(); }
    TStorageState(const TStorageState&) = delete;
    TStorageState& operator=(const TStorageState&) = delete;

    // Makes DBConnection on `file` and the stores on it, after freeing the
    // previous ones. The file should have been brought up to date with
    // DeltaWorker.RunDeltas first.
    void OpenDatabase(const std::filesystem::path& file) {
        CloseDatabase();
        DBConnection = TDatabaseFactory::NewConnection(file);
        ProjectBoards = std::make_unique<TProjectBoards>(*DBConnection);
        DBProject = std::make_unique<TDBProject>(*DBConnection);
        CurrentAdjustments = std::make_unique<TDBAdjustments>(*DBConnection);
    }
    // Frees the stores, then the connection (an open transaction rolls back).
    void CloseDatabase() {
        CurrentAdjustments.reset();
        DBProject.reset();
        ProjectBoards.reset();
        DBConnection.reset();
    }

    // The current board of the open project's board list; valid until the list
    // changes project, connection or makes a new board.
    TBoardData* CurrentBoard() { return ProjectBoards ? &ProjectBoards->GetBoardData() : nullptr; }

    TDatabaseFactory DBFactory;
    TQnDeltaWorker DeltaWorker;
    // Declared before the stores so that they are freed first.
    std::unique_ptr<SqliteConnection> DBConnection;
    std::unique_ptr<TProjectBoards> ProjectBoards;
    std::unique_ptr<TDBProject> DBProject;
    // The adjustment values in force: total points read them by index.
    std::unique_ptr<TDBAdjustments> CurrentAdjustments;
};

} // namespace rq
