/*
 * Sets up the files and seeded rows that the database maintenance tests work on, and gives small
 * helpers to write to and read from an SQLite connection. The constructor makes an application
 * folder and a databases folder under a temporary directory, creates the application database and
 * opens it through the storage state, so every test starts with an open connection. run drives the
 * maintenance form through the steps a user takes. makeProject and the read helpers commit once
 * they finish, so they leave no transaction open on the connection.
 */
#include "projects/maintenance_fixture.h"

#include "engine/pattern_line.h"
#include "storage/db_library.h"
#include "storage/db_project.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"

namespace rq::test {

namespace fs = std::filesystem;

MaintenanceFixture::MaintenanceFixture() {
    engine.AppFolder = dir / "app";
    engine.DatabasesFolder = dir / "databases";
    // Both folders must exist before the application database path is derived and the new database
    // file is created inside the application folder.
    fs::create_directories(engine.AppFolder);
    fs::create_directories(engine.DatabasesFolder);
    appDatabase = ApplicationDatabasePath(engine.AppFolder);
    NewDatabase(appDatabase);
    // A failed open is reported here but does not stop construction, so a test can still run
    // against a storage state with no open database.
    EXPECT_TRUE(storage.OpenDatabase(appDatabase));
}

MaintenanceFixture::~MaintenanceFixture() = default;

// The action is set before FormShow and the file name after it. OK is then pressed, and its result
// is kept and returned after the form is closed.
TDialogResult MaintenanceFixture::run(int action, const fs::path& file) {
    form.DatabaseAction = action;
    form.FormShow();
    form.Controls.Edit2 = file.string();
    const TDialogResult result = form.OKBtnClick();
    form.FormClose();
    return result;
}

std::uint32_t MaintenanceFixture::makeProject(SqliteConnection& connection, const std::string& name,
                                              int type, int boards) {
    TDBProject created(connection);
    created.Insert();
    const std::uint32_t id = created.GetProjectId();
    // Parameter ?2 appears twice, so applicationtype and pgmboardscreated both receive the same
    // `type` value.
    SqliteStatement rename(connection, "update project set projectname = ?1, applicationtype = "
                                       "?2, pgmboardscreated = ?2 where projectid = ?3");
    rename.bindText(1, name);
    rename.bindInt(2, type);
    rename.bindInt(3, id);
    rename.run();
    // The renamed project row is committed before any boards are inserted for its id. A `boards`
    // value of zero or less inserts none.
    connection.commit();
    if (boards > 0) InsertBoards(connection, id, boards);
    created.SetSetting("ddleads", std::to_string(id), name);
    return id;
}

std::uint32_t MaintenanceFixture::makeLibraryItem(SqliteConnection& connection,
                                                  const std::string& name,
                                                  const std::vector<std::string>& lines) {
    TDBLibrary item(connection);
    // The row text, the pattern set's description and its lines are all filled in before Save. The
    // id returned is the one the item holds after Save.
    item.Insert(true);
    item.Row.SetText("itemname", name);
    item.PatternSet.Row.SetText("description", name);
    item.PatternSet.SetPatterns(lines);
    item.Save();
    return item.libraryid;
}

long long MaintenanceFixture::count(SqliteConnection& connection, const std::string& sql) {
    return CountCommitted(connection, sql);
}

std::vector<std::string> MaintenanceFixture::names(SqliteConnection& connection,
                                                   const std::string& sql) {
    std::vector<std::string> found;
    {
        SqliteStatement select(connection, sql);
        // Only the first column of each row is collected, and a query that returns no rows gives
        // an empty vector.
        while (select.step())
            found.push_back(select.columnText(0));
    }
    connection.commit();
    return found;
}

std::vector<std::string> MaintenanceFixture::itemLines(SqliteConnection& connection,
                                                       const std::string& name) {
    TDBLibrary item(connection);
    // FindByName's result is passed straight to Load. Each pattern then gives one line through
    // PatternString, in the order the pattern set holds them.
    item.Load(item.FindByName(name));
    std::vector<std::string> lines;
    for (const auto& pattern : item.PatternSet.Patterns)
        lines.push_back(pattern->PatternString());
    connection.commit();
    return lines;
}

} // namespace rq::test
