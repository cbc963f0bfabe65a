/*
 * Builds the project picker's rows with one of two queries, finds the listed name that typed text
 * stands for, and deletes a listed project after asking. LoadProjectList commits after reading.
 * DeleteListedProject looks the name up again, asks through the port, and leaves the deletion to
 * DeleteProjectOrTell, which turns a thrown error into a message and a false result.
 */
#include "projects/project_list.h"

#include "engine/ascii_text.h"
#include "engine/user_port.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_trouble.h"
#include "storage/db_project.h"
#include "storage/like_pattern.h"
#include "storage/scratch_name.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"

#include <exception>

namespace rq {
namespace {

// Stamps are cut to their first 19 characters, yyyy-mm-dd hh:mm:ss, so anything after the seconds
// is dropped.
constexpr std::size_t kStampLength = 19; // to the second

} // namespace

std::vector<TProjectListRow> LoadProjectList(SqliteConnection& connection, TProjectSearchMode mode,
                                             std::string_view filter, std::uint32_t openProjectId) {
    const bool withBoards = mode == TProjectSearchMode::OtherWithBoards;
    // The join drops projects without boards, and ?2 leaves out the open one; the other modes bind
    // no ?2 and sort by last use.
    SqliteStatement select(
        connection,
        withBoards ? "select projectname, lastused, count(board.projectid) as nrofboards "
                     "from project join board on (board.projectid = project.projectid) "
                     "where lower(projectname) like ?1 escape '\\' and project.projectid <> ?2 "
                     "group by board.projectid order by projectname asc"
                   : "select projectname, lastused from project "
                     "where lower(projectname) like ?1 escape '\\' order by lastused desc");
    select.bindText(1, ContainsLikePattern(filter));
    if (withBoards) select.bindInt(2, openProjectId);

    std::vector<TProjectListRow> rows;
    // Reading stops at MaxListedProjects rows; skipped unnamed rows do not count toward it.
    while (select.step() && rows.size() < MaxListedProjects) {
        std::string name = select.columnText(0);
        if (name.empty() || name == no_name) continue;
        rows.push_back({std::move(name), select.columnText(1).substr(0, kStampLength)});
    }
    select.reset();
    connection.commit();
    return rows;
}

std::optional<std::string> ValidProject(const std::vector<std::string>& listedNames,
                                        std::string_view typed) {
    for (const std::string& name : listedNames)
        if (name == typed) return name;
    // Exact matches are tried first, so with "Deals" and "deals" both listed, typing "deals" gives
    // "deals".
    for (const std::string& name : listedNames)
        if (SameText(name, typed)) return name;
    return std::nullopt;
}

std::string DeleteProjectQuestion(const std::string& name) {
    if (name.empty() || name == no_name) return Tx(TextId::sb_deleteproject);
    return Tx(TextId::sb_deleteproject) + " (" + name + ")";
}

bool DeleteProjectOrTell(TDBProject& project, TextId command, UserPort& port) {
    try {
        project.Delete();
    } catch (const std::exception& error) {
        port.ShowMessage(FormatText(Tx(TextId::sb_projectnotdeleted), {Tx(command)}) + "\n\n" +
                         DatabaseTroubleText(error));
        return false;
    }
    return true;
}

TDeleteOutcome DeleteListedProject(SqliteConnection& connection, const std::string& name,
                                   UserPort& port) {
    TDBProject project(connection);
    const std::uint32_t id = project.FindByName(name);
    // The id is looked up again because the name may be gone since the list was loaded; 0 means
    // not found.
    if (id == 0) return TDeleteOutcome::NotFound;
    if (!port.AskYesNo(DeleteProjectQuestion(name))) return TDeleteOutcome::Declined;
    project.projectid = id;
    if (!DeleteProjectOrTell(project, TextId::mw_deleteprojects, port))
        return TDeleteOutcome::Failed;
    return TDeleteOutcome::Deleted;
}

} // namespace rq
