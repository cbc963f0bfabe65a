// Export and import of the library and of projects between databases.
#include "engine/pattern_line.h"
#include "projects/import_copy.h"
#include "projects/maintenance_fixture.h"
#include "projects/project_io.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/db_adjustments.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"
#include "support/file_permissions_enforced.h"
#include "support/full_disk.h"
#include "support/read_only_folder.h"
#include "support/temporary_folder.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace rq {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using test::MaintenanceFixture;

// Builds the text of one pattern line from empty fields with only the HCP field set. Tests compare
// stored lines with the same text the engine writes, so line("8-16") and line("17+") are two
// different lines of one item.
std::string line(const std::string& hcp) {
    TPatternFields fields = EmptyPatternFields();
    fields.Set(PatternField::HCP, hcp);
    return fields.Text();
}

// What an import that failed tells: nothing of it was kept, and why.
std::string importStopped(const std::string& cause) {
    // The expected message is the stopped text, a blank line, then the cause. Tests compare whole
    // messages, so the two newlines are part of what is checked.
    return Tx(TextId::sb_dbm_import_stopped) + "\n\n" + cause;
}

// Reads the whole file into a string so a file can be compared byte for byte before and after an
// operation.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The main database holds three typed projects, two library items, one adjustment, the unnamed
// project and a parked board snapshot, so every export has something to leave out.
class Export : public MaintenanceFixture {
protected:
    Export() {
        SqliteConnection& db = *storage.DBConnection;
        // The arguments after the name give the application type (0, 1, 2) and the board count.
        // Leads has 2 boards, and the later checks of its 2 boardplayed rows rely on this.
        leads = makeProject(db, "Leads", 0, 2);
        bidding = makeProject(db, "Bidding", 1, 2);
        practice = makeProject(db, "Practice", 2, 1);
        // Opening has one line and Overcall has two. The library export test counts 3 pattern rows
        // and 2 hand rows, one per item.
        makeLibraryItem(db, "Opening", {line("12-14")});
        makeLibraryItem(db, "Overcall", {line("8-16"), line("17+")});
        db.execute("insert into adjustments (tpaname, adjustmentfields) values ('mine', '1')");
        db.commit();
        // The unnamed project and a parked snapshot of the open project's boards.
        TDBProject scratch(db);
        // Insert gives the project no name of its own; the export test later finds it as no_name
        // with its 1 board. With the three above, the database holds 4 projects. The snapshot
        // below is not counted as a fifth.
        scratch.Insert();
        test::InsertBoards(db, scratch.GetProjectId(), 1);
        TProjectBoards list(db);
        list.SetProject(leads);
        // A parked copy of Leads's boards under LastSave. Project exports must not carry it as
        // extra boards, and Leads still goes out with exactly 2 boardplayed rows.
        list.CopyBoardsTo(leads, db, TBoardPlace::LastSave);
        db.commit();
    }
    // Drives the export dialog as the user would. The first three boxes pick application types 0,
    // 1 and 2, and the fourth picks the open project, as the tests below use them. OK returns the
    // dialog result, and the form is closed before the caller reads the file.
    TDialogResult exportProjects(std::array<bool, 5> boxes) {
        form.DatabaseAction = daExportProjects;
        form.FormShow();
        form.Controls.Edit2 = target.string();
        form.Controls.CheckBoxChecked = boxes;
        const TDialogResult result = form.OKBtnClick();
        form.FormClose();
        return result;
    }

    std::uint32_t leads = 0, bidding = 0, practice = 0;
    fs::path target = dir / "export.db3";
};

// A library export carries no project, player, board, setting or adjustment rows, only library
// items with their pattern sets, patterns and hands. Every pattern set must belong to a library
// item.
TEST_F(Export, LibraryExportHoldsTheLibraryOnly) {
    EXPECT_EQ(run(daExportLibrary, target), TDialogResult::OK);
    SqliteConnection out(target);
    for (const char* table : {"project", "player", "adjustments", "board", "boardplayed",
                              "biddingdecision", "genericData"})
        EXPECT_EQ(count(out, std::string("select count(*) from ") + table), 0) << table;
    EXPECT_EQ(names(out, "select itemname from library order by itemname"),
              (Names{"Opening", "Overcall"}));
    EXPECT_EQ(count(out, "select count(*) from patternset where libraryid is null"), 0);
    EXPECT_EQ(count(out, "select count(*) from pattern"), 3);
    EXPECT_EQ(count(out, "select count(*) from hand"), 2);
    EXPECT_EQ(itemLines(out, "Overcall"), (Names{line("8-16"), line("17+")}));
    // The connected database keeps everything.
    EXPECT_EQ(count("select count(*) from project"), 4);
    EXPECT_EQ(port.messages, Names{"Done."});
}

// Only box 0 is checked, so only Leads, application type 0, goes out. It carries four player rows,
// its own boards and decisions, and its settings. All adjustments go along, as many as the
// connected database holds.
TEST_F(Export, ProjectExportKeepsTheCheckedTypes) {
    EXPECT_EQ(exportProjects({true, false, false, false, false}), TDialogResult::OK);
    SqliteConnection out(target);
    EXPECT_EQ(names(out, "select projectname from project"), Names{"Leads"});
    EXPECT_EQ(count(out, "select count(*) from library"), 0);
    EXPECT_EQ(count(out, "select count(*) from patternset where libraryid > 0"), 0);
    EXPECT_EQ(count(out, "select count(*) from player"), 4);
    // Only the kept project's boards and settings go out.
    const std::string others = " where projectid <> " + std::to_string(leads);
    for (const char* table : {"board", "boardplayed", "biddingdecision"})
        EXPECT_EQ(count(out, std::string("select count(*) from ") + table + others), 0) << table;
    EXPECT_EQ(count(out, "select count(*) from boardplayed"), 2);
    EXPECT_EQ(names(out, "select cValue from genericData"), Names{"Leads"});
    EXPECT_EQ(count(out, "select count(*) from adjustments"),
              count("select count(*) from adjustments"));
}

// With no box checked, the file is still written (OK) but holds no project and no boards. A second
// export to the same path, with the three type boxes checked, then brings the three typed
// projects.
TEST_F(Export, ProjectExportWithNoTypeKeepsNoProject) {
    EXPECT_EQ(exportProjects({false, false, false, false, false}), TDialogResult::OK);
    SqliteConnection out(target);
    EXPECT_EQ(count(out, "select count(*) from project"), 0);
    EXPECT_EQ(count(out, "select count(*) from boardplayed"), 0);

    EXPECT_EQ(exportProjects({true, true, true, false, false}), TDialogResult::OK);
    SqliteConnection second(target);
    EXPECT_EQ(names(second, "select projectname from project order by projectname"),
              (Names{"Bidding", "Leads", "Practice"}));
}

// The open project goes out as the database holds it, with its boards, the
// unnamed one too: a change on the screen that was not saved stays behind.
TEST_F(Export, CurrentProjectGoesOutAsStoredWithItsBoardsEvenUnnamed) {
    // Binds the loader to the screen's project state, seat definitions, current adjustments and
    // boards.
    TProjectIO io{project, engine.DefinedSeats, *storage.CurrentAdjustments, *storage.ProjectBoards,
                  options};
    ASSERT_TRUE(LoadProjectSettings(io, bidding, *storage.DBProject));
    const int stored = project.Settings.DealsToCreate;
    // Changes the deal count on screen only. The export must read nrofdeals from the database, so
    // the file still holds the stored value and not stored + 7.
    project.Settings.DealsToCreate = stored + 7;
    EXPECT_EQ(exportProjects({false, false, false, true, false}), TDialogResult::OK);
    {
        SqliteConnection out(target);
        // The exported file is made at the program's current schema version.
        EXPECT_EQ(count(out, "select deltaVersion from deltaDB"), TQnDeltaWorker::kSchemaVersion);
        EXPECT_EQ(names(out, "select projectname from project"), Names{"Bidding"});
        EXPECT_EQ(count(out, "select applicationtype from project"), 1);
        EXPECT_EQ(count(out, "select nrofdeals from project"), stored);
        EXPECT_EQ(count(out, "select count(*) from boardplayed"), 2);
        EXPECT_EQ(count(out, "select count(*) from biddingdecision"), 2);
    }

    // Opens the unnamed project that the fixture inserted with its 1 board, to show that the
    // fourth box exports it under its stored name too.
    ASSERT_TRUE(
        LoadProjectSettings(io, storage.DBProject->FindByName("no_name"), *storage.DBProject));
    EXPECT_EQ(exportProjects({false, false, false, true, false}), TDialogResult::OK);
    SqliteConnection out(target);
    EXPECT_EQ(names(out, "select projectname from project"), Names{"no_name"});
    EXPECT_EQ(count(out, "select count(*) from boardplayed"), 1);
}

// A file already at the target path must survive an export that fails.
TEST_F(Export, FailedExportLeavesTheOldFile) {
    std::ofstream(target) << "keep me";
    // The connected database cannot be read: nothing to copy.
    ASSERT_TRUE(storage.OpenDatabase(dir / "missing" / "gone.db3"));
    // Queues one yes answer for the port, so the dialog can go on to the point where the copy
    // fails.
    port.answers = {true};
    EXPECT_EQ(run(daExportLibrary, target), TDialogResult::None);
    // The message names the export, the target that was not written, and the cause: the connected
    // file could not be used, with the system's text for a missing file.
    EXPECT_EQ(
        port.messages,
        Names{Tx(TextId::sb_dbm_library_export) + " was not carried out: " + target.string() +
              " could not be written. " +
              FormatText(Tx(TextId::sb_filenotused),
                         {(dir / "missing" / "gone.db3").string(),
                          std::make_error_code(std::errc::no_such_file_or_directory).message()})});
    EXPECT_EQ(bytesOf(target), "keep me");
}

class Import : public MaintenanceFixture {
protected:
    // Each import test starts from an empty source file at the current schema. Tests fill it
    // through sourceDb before calling import.
    Import() {
        auto db = test::NewDatabase(source);
        sourceDb = std::move(db);
    }
    // Closes the source connection first, so every write made to it is in the file before the file
    // is read. After the dialog, it checks that the import left the source file byte for byte as
    // it was. Every import test thus also checks that the source is only read.
    TDialogResult import(int action, TClashMode mode) {
        sourceDb->close();
        const std::string before = bytesOf(source);
        form.DatabaseAction = action;
        form.FormShow();
        form.Controls.Edit2 = source.string();
        form.Controls.ClashMode = mode;
        const TDialogResult result = form.OKBtnClick();
        form.FormClose();
        EXPECT_EQ(bytesOf(source), before) << "the source file was changed";
        return result;
    }
    SqliteConnection& main() { return *storage.DBConnection; }

    fs::path source = dir / "source.db3";
    std::unique_ptr<SqliteConnection> sourceDb;
};

// Skip keeps main's Opening (12-14) and adds Weak two. Each Rename run then finds both names taken
// and adds the next suffix: _1 on the first run and _2 on the second, so there are six items.
// Opening_2 holds the source's 15-17. Overwrite then replaces the lines of Opening and Weak two in
// place, so the count stays 6.
TEST_F(Import, LibraryClashRules) {
    makeLibraryItem(main(), "Opening", {line("12-14")});
    makeLibraryItem(*sourceDb, "Opening", {line("15-17")});
    makeLibraryItem(*sourceDb, "Weak two", {line("6-10")});

    EXPECT_EQ(import(daImportLibrary, TClashMode::Skip), TDialogResult::OK);
    EXPECT_EQ(itemLines(main(), "Opening"), Names{line("12-14")});
    EXPECT_EQ(itemLines(main(), "Weak two"), Names{line("6-10")});

    EXPECT_EQ(import(daImportLibrary, TClashMode::Rename), TDialogResult::OK);
    EXPECT_EQ(import(daImportLibrary, TClashMode::Rename), TDialogResult::OK);
    EXPECT_EQ(names(main(), "select itemname from library order by itemname"),
              (Names{"Opening", "Opening_1", "Opening_2", "Weak two", "Weak two_1", "Weak two_2"}));
    EXPECT_EQ(itemLines(main(), "Opening_2"), Names{line("15-17")});

    EXPECT_EQ(import(daImportLibrary, TClashMode::Overwrite), TDialogResult::OK);
    EXPECT_EQ(itemLines(main(), "Opening"), Names{line("15-17")});
    EXPECT_EQ(count(main(), "select count(*) from library"), 6);
    // The screen's definitions are not the carrier.
    EXPECT_TRUE(engine.DefinedSeats[3].PatternLines.empty());
}

// Full and Full_1 to Full_99 take every suffix the rename tries, so the source's Full is dropped,
// 100 + 1 rows. The import still ends OK and brings Zed after it.
TEST_F(Import, RenameGivesUpAfterNinetyNine) {
    makeLibraryItem(main(), "Full", {line("1-2")});
    for (int k = 1; k <= 99; ++k)
        main().execute("insert into library (itemname) values ('Full_" + std::to_string(k) + "')");
    main().commit();
    makeLibraryItem(*sourceDb, "Full", {line("3-4")});
    makeLibraryItem(*sourceDb, "Zed", {line("5-6")});
    EXPECT_EQ(import(daImportLibrary, TClashMode::Rename), TDialogResult::OK);
    EXPECT_EQ(count(main(), "select count(*) from library"), 101);
    EXPECT_EQ(itemLines(main(), "Zed"), Names{line("5-6")});
}

TEST_F(Import, OverwriteThatFailsKeepsTheOldItem) {
    makeLibraryItem(main(), "Opening", {line("12-14")});
    makeLibraryItem(*sourceDb, "Opening", {line("15-17")});
    // Every insert and every update of a pattern row aborts, so an overwrite cannot write the new
    // lines whichever way it stores them.
    main().execute("create trigger full_disk before insert on pattern "
                   "begin select raise(abort, 'disk full'); end;"
                   "create trigger still_full before update on pattern "
                   "begin select raise(abort, 'disk full'); end");
    main().commit();
    // A failed overwrite ends with None and the database-error cause naming the app database.
    // Opening keeps its old line, so the replacement is all or nothing.
    EXPECT_EQ(import(daImportLibrary, TClashMode::Overwrite), TDialogResult::None);
    EXPECT_EQ(port.messages.back(),
              importStopped(FormatText(Tx(TextId::sb_dberror), {appDatabase.string()})));
    EXPECT_EQ(itemLines(main(), "Opening"), Names{line("12-14")});
}

// The data folder has no room for the working copy the import reads, or
// takes no file: the message says that nothing was imported and names the
// data folder, the user's, not the working copy (the user asked for no
// backup); nothing was imported, and the working folder is gone.
TEST_F(Import, AWorkingCopyThatCannotBeWrittenImportsNothingAndSaysWhy) {
    makeLibraryItem(*sourceDb, "Opening", {line("12-14")});
    const std::string folder = engine.AppFolder.string();
    // Runs the same check twice: once with a full disk and once with a read-only data folder.
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "a full disk" : "a read-only folder");
        port.messages.clear();
        {
            // Only one of these conditions is made per pass. Each stays in force until the block
            // ends, so the checks below run with the folder writable again.
            std::optional<test::FullDisk> disk;
            std::optional<test::ReadOnlyFolder> readOnly;
            std::optional<test::FilePermissionsEnforced> asAnyUser;
            if (full) {
                disk.emplace(engine.AppFolder);
            } else {
                readOnly.emplace(engine.AppFolder);
                asAnyUser.emplace();
            }
            EXPECT_EQ(import(daImportLibrary, TClashMode::Skip), TDialogResult::None);
        }
        // The cause names the data folder itself, with the full-disk or read-only text to match
        // the pass.
        EXPECT_EQ(port.messages,
                  Names{importStopped(FormatText(
                      Tx(full ? TextId::sb_dbdiskfull : TextId::sb_dbreadonly), {folder}))});
        EXPECT_EQ(count(main(), "select count(*) from library"), 0);
        EXPECT_FALSE(fs::exists(ImportCopyFolder(engine.AppFolder)));
    }
}

// The source is recreated at schema version 16, and its item is written with plain SQL against
// that older schema.
TEST_F(Import, OlderSourceIsUpgradedInACopyOnly) {
    sourceDb.reset();
    fs::remove(source);
    test::MakeDatabaseAtVersion(source, 16);
    {
        SqliteConnection old(source);
        old.execute(
            "insert into library (libraryid, itemname) values (1, 'Old item');"
            "insert into patternset (patternsetid, libraryid, nrofpatterns, usepatterns, "
            "description) values (1, 1, 1, 1, 'Old item');"
            "insert into pattern (patternsetid, serialnumber, patternstring) values (1, 1, '" +
            line("10-12") +
            "');"
            "insert into hand (patternsetid) values (1);");
        old.commit();
    }
    // Reopened because import() closes sourceDb before reading the file.
    sourceDb = std::make_unique<SqliteConnection>(source);
    // A temporary folder of this test's own, to see that the copy goes.
    const fs::path temporary = dir / "tmp";
    {
        // Points temporary files at this test's own folder, so the check below sees whether the
        // upgraded copy was removed.
        const test::TemporaryFolder shared(temporary);
        EXPECT_EQ(import(daImportLibrary, TClashMode::Skip), TDialogResult::OK);
    }
    EXPECT_TRUE(fs::is_empty(temporary));
    EXPECT_FALSE(fs::exists(ImportCopyFolder(engine.AppFolder))) << "the working copy goes";
    EXPECT_EQ(itemLines(main(), "Old item"), Names{line("10-12")});
    SqliteConnection old(source);
    // The source is still at version 16: the upgrade was made in the copy only.
    EXPECT_EQ(count(old, "select deltaVersion from deltaDB"), 16);
}

class ImportProjects : public Import {
protected:
    // The clashing name holds double quotes, a comma and an apostrophe. It has 1 board in main and
    // 3 in the source; New one has 2. The screen's project name is set to check that no import
    // changes it.
    ImportProjects() {
        existing = makeProject(main(), "Club \"night\", it's", 0, 1);
        makeProject(main(), "Club", 1, 1);
        makeProject(*sourceDb, "Club \"night\", it's", 2, 3);
        makeProject(*sourceDb, "New one", 1, 2);
        project.Settings.CurrentProjectName = "On screen";
    }
    // Counts boardplayed rows of a project by name, with the name bound as a parameter so quotes
    // in it need no escaping. The statement is finished in its own block before main() commits.
    long long boardsOf(const std::string& name) {
        long long n = 0;
        {
            SqliteStatement select(main(), "select count(*) from boardplayed join project "
                                           "using (projectid) where projectname = ?1");
            select.bindText(1, name);
            select.step();
            n = select.columnInt64(0);
        }
        main().commit();
        return n;
    }
    std::uint32_t existing = 0;
};

// Skip keeps the existing project with its 1 board and adds New one with 2. That gives 1 + 1 + 2
// decisions, 12 players (four per project across three projects) and New one's application type 1.
TEST_F(ImportProjects, SkipKeepsTheExistingProject) {
    EXPECT_EQ(import(daImportProjects, TClashMode::Skip), TDialogResult::OK);
    EXPECT_EQ(names(main(), "select projectname from project order by projectname"),
              (Names{"Club", "Club \"night\", it's", "New one"}));
    EXPECT_EQ(boardsOf("Club \"night\", it's"), 1);
    EXPECT_EQ(boardsOf("New one"), 2);
    EXPECT_EQ(count(main(), "select count(*) from biddingdecision"), 1 + 1 + 2);
    EXPECT_EQ(count(main(), "select count(*) from player"), 12);
    EXPECT_EQ(names(main(), "select applicationtype from project where projectname = 'New one'"),
              Names{"1"});
    EXPECT_EQ(project.Settings.CurrentProjectName, "On screen");
}

// Overwrite gives the name the source's 3 boards under a new id. Nothing stays under the old id,
// neither boards nor settings, and no board row is left without a project.
TEST_F(ImportProjects, OverwriteReplacesBoardsAndSettings) {
    EXPECT_EQ(import(daImportProjects, TClashMode::Overwrite), TDialogResult::OK);
    EXPECT_EQ(count(main(), "select count(*) from project"), 3);
    EXPECT_EQ(boardsOf("Club \"night\", it's"), 3);
    EXPECT_EQ(boardsOf("Club"), 1);
    const std::string old = std::to_string(existing);
    EXPECT_EQ(count(main(), "select count(*) from boardplayed where projectid = " + old), 0);
    EXPECT_EQ(count(main(), "select count(*) from genericData where keyname = '" + old + "'"), 0);
    EXPECT_EQ(count(main(), "select count(*) from boardplayed where projectid not in "
                            "(select projectid from project)"),
              0);
}

// Rename leaves the existing project with 1 board and brings the source's 3 boards in under the
// name with _1 added.
TEST_F(ImportProjects, RenameAddsASuffix) {
    EXPECT_EQ(import(daImportProjects, TClashMode::Rename), TDialogResult::OK);
    EXPECT_EQ(boardsOf("Club \"night\", it's"), 1);
    EXPECT_EQ(boardsOf("Club \"night\", it's_1"), 3);
    EXPECT_EQ(boardsOf("New one"), 2);
}

// Cut off between replacing the old project and naming the new one, the old
// project must still be there by its name, with its boards, after a restart.
TEST_F(ImportProjects, OverwriteCutOffBeforeTheNameIsTakenKeepsTheOldProject) {
    // Aborts any rename of a project, so the overwrite stops after the old project is replaced and
    // before the copy takes its name.
    main().execute("create trigger cut_off before update of projectname on project "
                   "begin select raise(abort, 'cut off'); end");
    main().commit();
    EXPECT_EQ(import(daImportProjects, TClashMode::Overwrite), TDialogResult::None);
    EXPECT_EQ(boardsOf("Club \"night\", it's"), 1);

    // Reopens the file from disk, as the next start would, to see what was actually committed.
    main().close();
    SqliteConnection reopened(appDatabase);
    // The apostrophe is doubled inside the SQL literal; the name is the same as the fixture's.
    EXPECT_EQ(count(reopened, "select count(*) from project where projectname = "
                              "'Club \"night\", it''s'"),
              1);
    EXPECT_EQ(count(reopened, "select count(*) from boardplayed where projectid = " +
                                  std::to_string(existing)),
              1);
}

// What an import cut off between staging a copy and naming it (the program
// ended) leaves: a nameless project with boards and settings rows.
class CutOffImport : public ImportProjects {
protected:
    // The user's unnamed project gets 2 boards and the setting mine. The staged copy gets no name,
    // 3 boards and the setting copy. Settings are keyed by the project id as text.
    CutOffImport() {
        TDBProject unnamed(main());
        unnamed.Insert();
        unnamedId = unnamed.GetProjectId();
        test::InsertBoards(main(), unnamedId, 2);
        unnamed.SetSetting("ddleads", std::to_string(unnamedId), "mine");

        TDBProject staged(main());
        staged.InsertStaged();
        stagedId = std::to_string(staged.GetProjectId());
        test::InsertBoards(main(), staged.GetProjectId(), 3);
        staged.SetSetting("ddleads", stagedId, "copy");
    }
    // Nothing of the nameless copy is left, and the user's unnamed project is
    // as it was.
    void expectOnlyTheCopyGone() {
        // No nameless project is left, and no board, decision or player row points at a project
        // that is gone.
        EXPECT_EQ(count(main(), "select count(*) from project where projectname = ''"), 0);
        for (const char* table : {"board", "boardplayed", "biddingdecision", "player"})
            EXPECT_EQ(count(main(), std::string("select count(*) from ") + table +
                                        " where projectid not in (select projectid from project)"),
                      0)
                << table;
        EXPECT_EQ(
            count(main(), "select count(*) from genericData where keyname = '" + stagedId + "'"),
            0);

        TDBProject projects(main());
        // The unnamed project keeps its id, its 2 boards and its setting.
        EXPECT_EQ(projects.FindByName("no_name"), unnamedId);
        EXPECT_EQ(count(main(), "select count(*) from boardplayed where projectid = " +
                                    std::to_string(unnamedId)),
                  2);
        EXPECT_EQ(projects.GetSetting("ddleads", std::to_string(unnamedId), ""), "mine");
    }

    std::uint32_t unnamedId = 0;
    std::string stagedId;
};

TEST_F(CutOffImport, TheNamelessCopyGoesAtTheNextOpen) {
    // Opening the database alone removes the staged leftover.
    ASSERT_TRUE(storage.OpenDatabase(appDatabase));
    expectOnlyTheCopyGone();
    EXPECT_EQ(names(main(), "select projectname from project order by projectname"),
              (Names{"Club", "Club \"night\", it's", "no_name"}));
}

// Project names, the empty one too, are unique: the copy left over must not
// stop the next import. One that a cut-off left in the source file is not
// imported.
TEST_F(CutOffImport, TheNextImportIsNotStoppedByTheNamelessCopy) {
    // The source holds a staged copy of its own with 4 boards. The names checked below show it is
    // not brought in.
    TDBProject sourceCopy(*sourceDb);
    sourceCopy.InsertStaged();
    test::InsertBoards(*sourceDb, sourceCopy.GetProjectId(), 4);
    // The leftover copy would clash with a new staged copy if it stayed, so the import must clear
    // it first. With Rename, the source's 3-board project comes in as the name with _1 added.
    EXPECT_EQ(import(daImportProjects, TClashMode::Rename), TDialogResult::OK);
    expectOnlyTheCopyGone();
    EXPECT_EQ(
        names(main(), "select projectname from project order by projectname"),
        (Names{"Club", "Club \"night\", it's", "Club \"night\", it's_1", "New one", "no_name"}));
    EXPECT_EQ(boardsOf("Club \"night\", it's_1"), 3);
    EXPECT_EQ(boardsOf("New one"), 2);
}

TEST_F(ImportProjects, FailedCopyIsRolledBackAndTheOldProjectStays) {
    // Every board insert aborts, so copying the source's boards fails partway.
    main().execute("create trigger full_disk before insert on board "
                   "begin select raise(abort, 'disk full'); end");
    main().commit();
    EXPECT_EQ(import(daImportProjects, TClashMode::Overwrite), TDialogResult::None);
    EXPECT_EQ(port.messages.back(),
              importStopped(FormatText(Tx(TextId::sb_dberror), {appDatabase.string()})));
    // The rollback leaves no New one and keeps the old project with its 1 board. Only the 2
    // original boardplayed rows remain.
    EXPECT_EQ(names(main(), "select projectname from project order by projectname"),
              (Names{"Club", "Club \"night\", it's"}));
    EXPECT_EQ(boardsOf("Club \"night\", it's"), 1);
    EXPECT_EQ(count(main(), "select count(*) from boardplayed"), 2);
}

// What the file holds of a project, read afresh: its seat definitions and
// settings as the program loads them.
struct TStoredProject {
    TProjectState state;
    TSeatArray seats = MakeSeatArray();
};

// Loads a project's settings and seats through fresh objects on the given connection with default
// options, so the result reflects the file and not the screen's state.
TStoredProject storedProject(SqliteConnection& connection, std::uint32_t id) {
    TStoredProject stored;
    TDBProject project(connection);
    TDBAdjustments adjustments(connection);
    TProjectBoards boards(connection);
    const TProgramOptions options;
    TProjectIO io{stored.state, stored.seats, adjustments, boards, options};
    EXPECT_TRUE(LoadProjectSettings(io, id, project));
    return stored;
}

// The unnamed project is the user's open work. An import in any clash mode,
// also of a file with an unnamed project of its own, leaves it with its id,
// boards, seat definitions and settings, the one project of its name and the
// project opened next; the file's unnamed project comes in under a name of
// its own, and every copy keeps the last use it had in the file.
TEST_F(ImportProjects, TheUnnamedProjectOutlivesAnImportInEveryClashMode) {
    // The source gets a no_name project of its own with 2 boards. All source projects share one
    // last-use value, to check that it is carried across.
    makeProject(*sourceDb, "no_name", 2, 2);
    const std::string fileLastUse = "2021-03-04 05:06:07.089";
    sourceDb->execute("update project set lastused = '" + fileLastUse + "'");
    sourceDb->commit();

    TDBProject& open = *storage.DBProject;
    // Inserts the user's unnamed project with 4 boards. Every other project gets an older last
    // use, so it is the one opened next.
    open.Insert();
    const std::uint32_t unnamed = open.GetProjectId();
    test::InsertBoards(main(), unnamed, 4);
    main().execute("update project set lastused = '2020-01-01 00:00:00.000' where projectid <> " +
                   std::to_string(unnamed));
    main().commit();
    project.Settings.CurrentProjectName = "no_name";
    project.Settings.MainMode = 2;
    TSeat& north = engine.DefinedSeats[North];
    north.UsePatterns = true;
    north.PatternSetName = "weaknt";
    north.PatternLines = {line("12-14")};
    TProjectIO io{project, engine.DefinedSeats, *storage.CurrentAdjustments, *storage.ProjectBoards,
                  options};
    // Saves main mode 2 and North's pattern set name and line to the unnamed project, so each
    // round can check they survive.
    ASSERT_TRUE(SaveProjectSettings(io, open));

    for (const TClashMode mode : {TClashMode::Skip, TClashMode::Overwrite, TClashMode::Rename}) {
        // The enum value is used only to label failures by round.
        const int round = static_cast<int>(mode);
        ASSERT_EQ(import(daImportProjects, mode), TDialogResult::OK) << round;
        // The file as the next start finds it.
        SqliteConnection reopened(appDatabase);
        const std::string id = std::to_string(unnamed);
        EXPECT_EQ(names(reopened, "select projectid from project where projectname = 'no_name'"),
                  Names{id})
            << round;
        EXPECT_EQ(count(reopened, "select count(*) from boardplayed where projectid = " + id), 4);
        EXPECT_EQ(count(reopened, "select count(*) from board where projectid = " + id), 4);
        EXPECT_EQ(TDBProject(reopened).LastUsedId(), unnamed) << round;
        const TStoredProject stored = storedProject(reopened, unnamed);
        EXPECT_EQ(stored.state.Settings.MainMode, 2);
        EXPECT_EQ(stored.seats[North].PatternSetName, "weaknt") << round;
        EXPECT_EQ(stored.seats[North].PatternLines, Names{line("12-14")}) << round;
        EXPECT_EQ(names(reopened, "select lastused from project where projectname = 'New one'"),
                  Names{fileLastUse});
    }
    // Each round adds one no_name copy: _1 from Skip, _2 from Overwrite, _3 from Rename. Rename
    // also adds the quoted name _1 and New one_1. The user's no_name is never replaced.
    EXPECT_EQ(names(main(), "select projectname from project order by projectname"),
              (Names{"Club", "Club \"night\", it's", "Club \"night\", it's_1", "New one",
                     "New one_1", "no_name", "no_name_1", "no_name_2", "no_name_3"}));
    // The Overwrite round's copy has the file's 2 boards.
    EXPECT_EQ(boardsOf("no_name_2"), 2);
}

// Overwriting the project last used, the one open, puts the copy in its
// place, also as the project opened next.
TEST_F(ImportProjects, TheCopyOverwritingTheOpenProjectIsOpenedNext) {
    // Marks the clashing project as the one used last, so the overwrite replaces the project that
    // would be opened next.
    main().execute("update project set lastused = '2020-01-01 00:00:00.000'");
    main().execute("update project set lastused = '2030-01-01 00:00:00.000' where projectid = " +
                   std::to_string(existing));
    main().commit();
    EXPECT_EQ(import(daImportProjects, TClashMode::Overwrite), TDialogResult::OK);
    TDBProject projects(main());
    // The copy gets a new id and takes over as the project opened next, with the source's 3
    // boards.
    EXPECT_EQ(projects.LastUsedId(), projects.FindByName("Club \"night\", it's"));
    EXPECT_EQ(boardsOf("Club \"night\", it's"), 3);
}

} // namespace
} // namespace rq
