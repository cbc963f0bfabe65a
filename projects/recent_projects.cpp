/*
 * Fills the fixed-size recent-projects array from the project table in last-use order, and moves a
 * project to the front once it has been used. Both routines skip empty names and the unnamed
 * project's scratch name. The loader also creates an unnamed project when the table holds no row.
 */
#include "projects/recent_projects.h"

#include "storage/db_project.h"
#include "storage/scratch_name.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"

#include <vector>

namespace rq {
namespace {

bool listable(const std::string& name) {
    return !name.empty() && name != no_name;
}

} // namespace

void LoadRecentProjects(TRecentProjects& RecentProjects, TDBProject& DBProject) {
    SqliteConnection& connection = DBProject.Connection();
    // Two extra rows leave room for the unnamed and an empty-named project.
    std::vector<TRecentProject> rows;
    {
        SqliteStatement select(connection, "select projectname, projectid from project "
                                           "order by lastused desc limit 13");
        while (select.step())
            rows.push_back({select.columnText(0), std::to_string(select.columnInt64(1))});
    }
    // The array is cleared first, so slots beyond the listable rows end up empty.
    RecentProjects.fill({});
    std::size_t filled = 0;
    for (const TRecentProject& row : rows) {
        if (filled == RecentProjects.size()) break;
        if (listable(row.Name)) RecentProjects[filled++] = row;
    }
    // Only a table with no row at all gets a new project; a table whose rows are all skipped does
    // not.
    if (rows.empty()) DBProject.Insert();
    connection.commit();
}

void AddRecentProject(TRecentProjects& RecentProjects, const std::string& Name,
                      const std::string& Id) {
    TRecentProjects updated{};
    updated[0] = {Name, Id};
    std::size_t filled = 1;
    for (const TRecentProject& entry : RecentProjects) {
        if (filled == updated.size()) break;
        // The entry with the new name gives up its old place, so A, B, C with B added becomes B,
        // A, C. When the name was not listed and the array is full, the last entry falls off.
        if (entry.Name != Name && listable(entry.Name)) updated[filled++] = entry;
    }
    RecentProjects = updated;
}

} // namespace rq
