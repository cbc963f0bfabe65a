/*
 * Keeps a project row and its four players consistent in the database. Inserts, renames and
 * deletes each run inside CommitWork, so the project and every dependent row change in one commit.
 * Open stamps lastused before loading, and TakeName completes a staged project while removing the
 * one it replaces. deleteRows is the shared body of every delete path and loads first, so the
 * players know their ids. Settings keyed by the project id are removed with the project.
 */
#include "storage/db_project.h"

#include "engine/utilities.h"
#include "storage/committed_work.h"
#include "storage/first_id.h"
#include "storage/project_boards.h"
#include "storage/scratch_name.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_savepoint.h"
#include "storage/sqlite_statement.h"

#include <chrono>
#include <ctime>
#include <vector>

namespace rq {

std::string LastUsedStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The milliseconds are the remainder of the epoch count: 1234567 ms gives 567, which is padded
    // to three digits.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    // localtime_r is the POSIX reentrant form and fills local rather than a shared buffer.
    localtime_r(&seconds, &local);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, length) + "." + ZeroPad(static_cast<int>(millis), 3);
}

TDBProject::TDBProject(SqliteConnection& connection) : connection_(connection) {
    for (int i = 0; i < 4; ++i)
        Players[static_cast<std::size_t>(i)] = std::make_unique<TDBPlayer>(i, connection);
}

void TDBProject::Insert() {
    // The old scratch project is deleted in its own commit before the new one is inserted.
    DeleteByName(no_name);
    insertRow(no_name, LastUsedStamp());
}

void TDBProject::InsertStaged() {
    insertRow("", "");
}

void TDBProject::insertRow(std::string_view Name, std::string_view LastUsed) {
    std::uint32_t id = 0;
    CommitWork(connection_, [&] {
        SqliteStatement insert(connection_, "insert into project (projectname, lastused) "
                                            "values (?1, ?2)");
        insert.bindText(1, Name);
        insert.bindText(2, LastUsed);
        id = static_cast<std::uint32_t>(insert.runInsert());
        for (auto& player : Players)
            player->Insert(id);
    });
    projectid = id;
    Row.Clear();
}

bool TDBProject::Open(std::uint32_t ProjectId) {
    try {
        SqliteSavepoint savepoint(connection_);
        SqliteStatement stamp(connection_, "update project set lastused = ?1 where projectid = ?2");
        stamp.bindText(1, LastUsedStamp());
        stamp.bindInt(2, ProjectId);
        stamp.run();
        // Nothing of somebody else's pending work is committed for a refusal.
        if (connection_.changes() == 0) return false;
        savepoint.release();
        connection_.commit();
    } catch (...) {
        // Any failure, including one in commit, rolls the transaction back before the error is
        // rethrown.
        connection_.rollbackQuietly();
        throw;
    }
    projectid = ProjectId;
    Load();
    return true;
}

bool TDBProject::Load() {
    SqliteStatement select(connection_, "select * from project where projectid = ?1");
    select.bindInt(1, projectid);
    const bool found = select.step();
    if (found)
        Row.Load(select);
    else
        Row.Clear();
    select.reset();
    for (auto& player : Players)
        player->Load(projectid);
    return found;
}

void TDBProject::Save() {
    CommitWork(connection_, [&] {
        for (auto& player : Players)
            player->Save();
        Row.WriteChanges(connection_, "project", "projectid", projectid);
    });
}

void TDBProject::Delete() {
    if (projectid == 0) return;
    // Pending work is committed first, so when a failed delete undoes its own work, that pending
    // work is not lost with it.
    connection_.commit();
    CommitWork(connection_, [&] { deleteRows(); });
}

void TDBProject::deleteRows() {
    // Loading fills the players' ids and set ids, which their Delete calls use as keys.
    Load();
    // The boards and settings go too: SQLite hands a freed key to the next
    // project, which would otherwise inherit them.
    TProjectBoards::DeleteBoardRows(projectid, connection_);
    for (auto& player : Players)
        player->Delete();
    SqliteStatement remove(connection_, "delete from project where projectid = ?1");
    remove.bindInt(1, projectid);
    remove.run();
    // Settings are stored with the project id as key under any name, so an empty name removes all
    // of them.
    DeleteSetting("", std::to_string(projectid));
}

void TDBProject::TakeName(std::string_view Name, std::uint32_t ReplacedId,
                          std::string_view LastUsed) {
    CommitWork(connection_, [&] {
        // Skipping its own id keeps a rename of the same project from deleting it.
        if (ReplacedId != 0 && ReplacedId != projectid) {
            TDBProject replaced(connection_);
            replaced.projectid = ReplacedId;
            // deleteRows is used instead of Delete, so the removal shares this commit with the
            // rename.
            replaced.deleteRows();
        }
        SqliteStatement rename(connection_, "update project set projectname = ?1, lastused = ?2 "
                                            "where projectid = ?3");
        rename.bindText(1, Name);
        rename.bindText(2, LastUsed);
        rename.bindInt(3, projectid);
        rename.run();
    });
}

std::uint32_t TDBProject::DeleteByName(std::string_view Name) {
    const std::uint32_t id = FindByName(Name);
    if (id != 0) {
        TDBProject doomed(connection_);
        doomed.projectid = id;
        doomed.Delete();
    }
    return id;
}

int TDBProject::DeleteStagedProjects() {
    std::vector<std::uint32_t> staged;
    // The ids are read in one commit and the rows deleted in a second. If one staged project fails
    // to delete, every deletion of that call is undone together.
    CommitWork(connection_, [&] {
        SqliteStatement select(connection_, "select projectid from project where projectname = ''");
        while (select.step())
            staged.push_back(static_cast<std::uint32_t>(select.columnInt64(0)));
    });
    if (staged.empty()) return 0;
    CommitWork(connection_, [&] {
        // One object is reused, and deleteRows reloads it for each id.
        TDBProject doomed(connection_);
        for (const std::uint32_t id : staged) {
            doomed.projectid = id;
            doomed.deleteRows();
        }
    });
    return static_cast<int>(staged.size());
}

std::uint32_t TDBProject::FindByName(std::string_view Name) {
    SqliteStatement select(connection_,
                           "select projectid from project where projectname = ?1 limit 1");
    select.bindText(1, Name);
    return ReadFirstId(connection_, select);
}

std::uint32_t TDBProject::LastUsedId() {
    SqliteStatement select(connection_,
                           "select projectid from project order by lastused desc limit 1");
    return ReadFirstId(connection_, select);
}

} // namespace rq
