#pragma once
// The projects of a database as the project picker lists them, and the
// picker's deletion of one of them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class SqliteConnection;
class TDBProject;
class UserPort;
enum class TextId : int;

// What the picker is shown for; the values are those of ProjectSearchMode.
enum class TProjectSearchMode { Open = 0, Delete = 1, OtherWithBoards = 2 };

struct TProjectListRow {
    std::string Name;
    std::string LastUsed; // "yyyy-mm-dd hh:mm:ss"
};

inline constexpr std::size_t MaxListedProjects = 99999;

// The named projects whose name contains `filter` (any case; "%" and "_" are
// plain characters). Open and Delete list every project, most recently used
// first; OtherWithBoards lists, by name, the projects other than
// `openProjectId` that have at least one board. Commits.
std::vector<TProjectListRow> LoadProjectList(SqliteConnection& connection, TProjectSearchMode mode,
                                             std::string_view filter, std::uint32_t openProjectId);

// The listed name that `typed` names: an exact match, else one that differs
// only in case. None when no row carries it.
std::optional<std::string> ValidProject(const std::vector<std::string>& listedNames,
                                        std::string_view typed);

enum class TDeleteOutcome { NotFound, Declined, Deleted, Failed };

// "Delete this project? (name)"; the unnamed project has no name to give.
std::string DeleteProjectQuestion(const std::string& name);

// Deletes the project with its boards and settings, all or nothing. A
// failure (a full disk) is told: the command's caption `command`, that the
// project was not deleted, and why. False then.
bool DeleteProjectOrTell(TDBProject& project, TextId command, UserPort& port);

// Asks "Delete this project? (name)" and deletes it with its boards and
// settings on Yes (Delete projects). NotFound when no project has that name
// (any more); Failed, told, when the deletion failed.
TDeleteOutcome DeleteListedProject(SqliteConnection& connection, const std::string& name,
                                   UserPort& port);

} // namespace rq
