#pragma once

#include "storage/db_player.h"
#include "storage/editable_row.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rq {

class SqliteConnection;

// The local time as stored in project.lastused, "yyyy-mm-dd hh:mm:ss.zzz", so
// that sorting the texts sorts by time.
std::string LastUsedStamp();

// One project of a database: its project row (the project's settings) and its
// four players N, E, S, W with their pattern sets. Also the key-value settings
// of table genericData.
//
// Every project row has exactly four player rows, each with one pattern set of
// at least one pattern and one hand row. Open, Save, Delete, FindByName and
// LastUsedId commit the connection's one transaction (and with it the pending
// work of every store on it). An operation that fails undoes its own work
// before the error goes on.
class TDBProject {
public:
    explicit TDBProject(SqliteConnection& connection);

    std::uint32_t projectid = 0;
    // The project row after Load; callers read and write its columns by name.
    TEditableRow Row;
    std::array<std::unique_ptr<TDBPlayer>, 4> Players;

    SqliteConnection& Connection() { return connection_; }
    std::uint32_t GetProjectId() const { return projectid; }

    // Replaces the scratch project "no_name" (with its boards and settings) by
    // a new one with four players, commits and sets projectid. The new row is
    // not loaded.
    void Insert();
    // A new project with four players that replaces nothing: it has an empty
    // name and no last use until TakeName completes it, so one left over by a
    // cut-off import is never opened first and goes when the database is next
    // opened (DeleteStagedProjects). Commits and sets projectid; the row is
    // not loaded.
    void InsertStaged();
    // Stamps lastused, commits and loads the project. False, with projectid
    // and the database unchanged, when the project does not exist.
    bool Open(std::uint32_t ProjectId);
    // Loads the project row and the players with their sets; false when the
    // project row is missing.
    bool Load();
    // Writes the players' pattern sets and the changed columns of the project
    // row, then commits.
    void Save();
    // Deletes the project with its players, their sets, its boards and its
    // settings in one commit (after committing what was pending).
    void Delete();
    // Names this project and gives it its last use, deleting the project
    // ReplacedId (as Delete does; none for 0) in the same commit: at every
    // moment one complete project of that name exists.
    void TakeName(std::string_view Name, std::uint32_t ReplacedId, std::string_view LastUsed);
    // Deletes the project of that exact name as Delete does; its id, or 0 when
    // there is none.
    std::uint32_t DeleteByName(std::string_view Name);
    // Deletes every project without a name (copies of an import cut off before
    // TakeName) as Delete does, in one commit; how many went. Writes nothing
    // when there is none.
    int DeleteStagedProjects();
    // The id of the project named exactly Name (case-sensitive); 0 for none.
    std::uint32_t FindByName(std::string_view Name);
    // The project with the latest lastused; 0 for an empty table.
    std::uint32_t LastUsedId();

    // Settings in genericData, one value per (name, key). Name and key are
    // kept in lower case (ASCII), the value as given. When the connection has
    // no open transaction the operation makes and commits its own; otherwise
    // its work becomes permanent with the next commit.
    void SetSetting(std::string_view Name, std::string_view Key, std::string_view Value);
    std::string GetSetting(std::string_view Name, std::string_view Key, std::string_view Default);
    // With an empty Name every setting of the key goes.
    void DeleteSetting(std::string_view Name, std::string_view Key);

private:
    void insertRow(std::string_view Name, std::string_view LastUsed);
    // Delete's work inside the caller's transaction.
    void deleteRows();

    SqliteConnection& connection_;
};

} // namespace rq
