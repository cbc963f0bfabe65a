// The transfer half of TDatabaseMaintenance: library and project exports and
// imports, a new empty database and the deletion of project deals.
#include "engine/engine_state.h"
#include "engine/user_port.h"
#include "projects/database_maintenance.h"
#include "projects/import_copy.h"
#include "projects/project_io.h"
#include "projects/project_name.h"
#include "projects/seat_pattern_set.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/program_options.h"
#include "storage/committed_work.h"
#include "storage/database_file_names.h"
#include "storage/database_trouble.h"
#include "storage/db_adjustments.h"
#include "storage/db_library.h"
#include "storage/db_project.h"
#include "storage/delta_worker.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"
#include "storage/scratch_name.h"
#include "storage/sqlite_backup.h"
#include "storage/sqlite_error.h"
#include "storage/sqlite_statement.h"
#include "storage/sqlite_whole_work.h"
#include "storage/staged_file.h"
#include "storage/storage_state.h"

#include <functional>
#include <optional>
#include <system_error>
#include <utility>

namespace rq {

namespace fs = std::filesystem;

namespace {

// An item or project of the source file; a project's last use too.
struct TSourceRow {
    std::uint32_t id = 0;
    std::string name;
    std::string lastUsed;
};

// Rows of (id, name[, last use]) read to their end, so that the commits of the
// import cannot cut the reading short.
std::vector<TSourceRow> sourceRows(SqliteConnection& connection, const std::string& sql) {
    std::vector<TSourceRow> rows;
    {
        SqliteStatement select(connection, sql);
        while (select.step())
            rows.push_back({static_cast<std::uint32_t>(select.columnInt64(0)), select.columnText(1),
                            select.columnCount() > 2 ? select.columnText(2) : std::string()});
    }
    connection.commit();
    return rows;
}

// Boards that belong to no project of the file: rows outside their project's
// own place (parked copies, boards set aside) and boards of projects deleted
// by earlier versions.
void deleteStrayBoards(SqliteConnection& connection) {
    TProjectBoards::DeleteTemporaryBoards(connection);
    TProjectBoards(connection).DeleteOrphanBoards();
}

// Where an imported item goes: the name it takes and the item of that name it
// overwrites (0 for none); nothing when the clash mode leaves it out.
struct ImportTarget {
    std::string name;
    std::uint32_t existing = 0;
};

using TFindByName = std::function<std::uint32_t(const std::string&)>;

// The first free rename candidate; nothing when all are taken.
std::optional<ImportTarget> renamedTarget(const std::string& name, const TFindByName& findByName) {
    auto candidate =
        RenameCandidate(name, [&](const std::string& n) { return findByName(n) != 0; });
    if (!candidate) return std::nullopt;
    return ImportTarget{std::move(*candidate), 0};
}

std::optional<ImportTarget> importTarget(const std::string& name, TClashMode mode,
                                         const TFindByName& findByName) {
    const std::uint32_t existing = findByName(name);
    if (existing != 0 && mode == TClashMode::Skip) return std::nullopt;
    if (existing != 0 && mode == TClashMode::Rename) return renamedTarget(name, findByName);
    return ImportTarget{name, existing};
}

} // namespace

bool TDatabaseMaintenance::putInPlace(TStagedFile& staged) {
    if (!RemoveExistingFile(DealsTwinName(staged.target()))) return false;
    if (staged.Commit()) return true;
    c_.Port.ShowMessage(!staged.Refusal().empty() ? staged.Refusal()
                                                  : FormatText(Tx(TextId::sb_dbm_delete_error),
                                                               {staged.target().string()}));
    return false;
}

bool TDatabaseMaintenance::CreateDB(const fs::path& FileName, const fs::path& shownName) {
    // A step that fails is told here, with the command and the file the user
    // named, not the file the program builds it in.
    TDeltaWorker& worker = c_.Storage.DeltaWorker;
    worker.TellsStepFailure = false;
    bool built = false;
    std::string cause;
    try {
        // An empty file (a staged one, claimed by this program) is built on.
        std::error_code ec;
        if (fs::exists(FileName, ec) && fs::file_size(FileName, ec) != 0 &&
            !fs::remove(FileName, ec))
            throw fs::filesystem_error("remove", FileName, ec);
        built = UpgradeDB(FileName);
        cause = worker.LastStepError;
    } catch (const std::exception& error) {
        cause = DatabaseTroubleText(error);
    }
    worker.TellsStepFailure = true;
    if (built) return true;
    if (!cause.empty()) {
        c_.Port.ShowMessage(FormatText(Tx(TextId::sb_dbm_copy_failed),
                                       {Controls.ActionLabel, shownName.string(), cause}));
        return false;
    }
    c_.Port.ShowMessage(Tx(TextId::sb_fileopened));
    return false;
}

bool TDatabaseMaintenance::CreateStagedDB(const TStagedFile& staged) {
    if (!staged.Made()) {
        c_.Port.ShowMessage(
            FormatText(Tx(TextId::sb_dbm_copy_failed),
                       {Controls.ActionLabel, staged.target().string(), staged.NotMadeText()}));
        return false;
    }
    return CreateDB(staged.path(), staged.target());
}

TDatabaseMaintenance::Outcome TDatabaseMaintenance::createAction(const fs::path& target) {
    TStagedFile staged(target);
    if (!CreateStagedDB(staged)) return Outcome::Stay;
    {
        SqliteConnection created(staged.path());
        TDBProject(created).Insert();
    }
    return putInPlace(staged) ? Outcome::Done : Outcome::Stay;
}

bool TDatabaseMaintenance::Export_Library(const fs::path& target) {
    TStagedFile staged(target, TCopyOf{connected().DatabaseName()});
    if (!MakeBackup(connected(), staged)) return false;
    {
        SqliteConnection exported(staged.path());
        CommitWork(exported, [&] {
            exported.execute(
                "delete from board; delete from boardplayed; delete from biddingdecision;"
                "delete from pattern where patternsetid in "
                "(select patternsetid from patternset where playerid > 0);"
                "delete from hand where patternsetid in "
                "(select patternsetid from patternset where playerid > 0);"
                "delete from patternset where playerid > 0; delete from player;"
                "delete from adjustments; delete from project;"
                // The projects' own settings go with them.
                "delete from genericData;");
        });
        TDatabaseFactory::Vacuum(exported);
    }
    return putInPlace(staged);
}

bool TDatabaseMaintenance::Export_Projects(const fs::path& target) {
    TStagedFile staged(target, TCopyOf{connected().DatabaseName()});
    if (!MakeBackup(connected(), staged)) return false;
    {
        SqliteConnection exported(staged.path());
        CommitWork(exported, [&] {
            exported.execute("delete from pattern where patternsetid in "
                             "(select patternsetid from patternset where libraryid > 0);"
                             "delete from hand where patternsetid in "
                             "(select patternsetid from patternset where libraryid > 0);"
                             "delete from patternset where libraryid > 0; delete from library;");
        });
        TDBProject project(exported);
        project.DeleteByName(no_name);
        // The checked types stay; a project goes with its boards and settings.
        for (int type = 0; type < 3; ++type) {
            if (Controls.CheckBoxChecked[static_cast<std::size_t>(type)]) continue;
            std::vector<std::uint32_t> ids;
            {
                SqliteStatement select(exported,
                                       "select projectid from project where applicationtype = ?1");
                select.bindInt(1, type);
                while (select.step())
                    ids.push_back(static_cast<std::uint32_t>(select.columnInt64(0)));
            }
            exported.commit();
            for (const std::uint32_t id : ids) {
                project.projectid = id;
                project.Delete();
            }
        }
        deleteStrayBoards(exported);
        TDatabaseFactory::Vacuum(exported);
    }
    return putInPlace(staged);
}

bool TDatabaseMaintenance::Export_Current_Project(const fs::path& target) {
    // What the database holds of the project is as private as the database.
    TStagedFile staged(target, TCopyOf{connected().DatabaseName()});
    if (!CreateStagedDB(staged)) return false;
    {
        // The open project as the command left it in the database (one left
        // unsaved as it was last saved), carried by scratch settings, seats
        // and adjustments: the screen's stay as they are.
        SqliteConnection& main = connected();
        TProjectState carried;
        TSeatArray seats = MakeSeatArray();
        TDBAdjustments adjustments(main);
        TProjectBoards boards(main);
        TDBProject stored(main);
        TProjectIO io{carried, seats, adjustments, boards, c_.Options};
        const StoreResult loaded =
            LoadProjectSettings(io, c_.Storage.DBProject->GetProjectId(), stored);
        if (!loaded) {
            c_.Port.ShowMessage(loaded.message);
            return false;
        }
        SqliteConnection exported(staged.path());
        TDBProject project(exported);
        project.Insert();
        const StoreResult saved = SaveProjectSettings(io, project);
        if (!saved) c_.Port.ShowMessage(saved.message);
        boards.CopyBoardsTo(project.projectid, exported, TBoardPlace::Own);
        exported.commit();
        main.commit();
    }
    return putInPlace(staged);
}

TDatabaseMaintenance::Outcome
TDatabaseMaintenance::importFromCopy(const fs::path& source,
                                     std::vector<std::string> (TDatabaseMaintenance::*import)()) {
    const fs::path& appFolder = c_.Engine.AppFolder;
    std::vector<std::string> notes;
    const std::optional<std::string> failure = importThroughCopy(source, import, notes);
    // The working folder is there only while an import works: it goes with
    // the copy, however the import ended, before anything waits for a click.
    RemoveImportCopyFolderIfEmpty(appFolder);
    if (failure) {
        // Nothing was imported; the cause names what the user can act on.
        c_.Port.ShowMessage(Tx(TextId::sb_dbm_import_stopped) + "\n\n" + *failure);
        return Outcome::Stay;
    }
    for (const std::string& note : notes)
        c_.Port.ShowMessage(note);
    return Outcome::Done;
}

std::optional<std::string>
TDatabaseMaintenance::importThroughCopy(const fs::path& source,
                                        std::vector<std::string> (TDatabaseMaintenance::*import)(),
                                        std::vector<std::string>& notes) {
    // The user's file is only read: an older one is brought up to date in a
    // copy, never in place. The copy is private, in a folder of the
    // program's own, where the next import or start removes it should this
    // one be killed.
    const fs::path& appFolder = c_.Engine.AppFolder;
    const fs::path workingFolder = ImportCopyFolder(appFolder);
    // A failure of the working copy names the data folder it is in, not the
    // copy.
    const auto causeOf = [&](const std::exception& error) {
        const auto* sqlite = dynamic_cast<const SqliteError*>(&error);
        return sqlite && IsInFolder(sqlite->file(), workingFolder)
                   ? WorkingFileTroubleText(error, appFolder)
                   : DatabaseTroubleText(error);
    };
    RemoveCutOffImportCopies(appFolder);
    if (const int trouble = MakeImportCopyFolder(appFolder))
        return FileTroubleText(workingFolder, trouble);
    TStagedFile copy(ImportCopyTarget(appFolder), TCopyOf{source, 0600});
    if (!copy.Made()) return FileTroubleText(workingFolder, copy.FailureErrno(), copy.Refusal());
    try {
        SqliteBackupInto(*FileConnection, copy.path());
    } catch (const std::exception& error) {
        return causeOf(error);
    }
    FileConnection->close();
    if (!UpgradeDB(copy.path())) return Tx(TextId::sb_dbm_upgrade_failed);
    pointFileConnection(copy.path());
    try {
        // Carried out whole or not at all: a failure at any item (a full disk
        // at the second project) keeps nothing of the import, and every item
        // it would have overwritten stays as it was.
        SqliteWholeWork whole(connected());
        notes = (this->*import)();
        whole.Commit();
        FileConnection->commit();
    } catch (const std::exception& error) {
        pointFileConnection(source);
        return causeOf(error);
    }
    pointFileConnection(source);
    return std::nullopt;
}

std::vector<std::string> TDatabaseMaintenance::Import_Library() {
    std::vector<std::string> notes;
    const TClashMode mode = Controls.ClashMode;
    const auto items =
        sourceRows(*FileConnection, "select libraryid, itemname from library order by itemname");
    const auto findByName = [&](const std::string& name) { return MainLibrary->FindByName(name); };
    // A seat of its own carries each item: the screen's definitions stay.
    TSeatArray carriers = MakeSeatArray();
    TSeat& carrier = carriers[3];
    for (const TSourceRow& item : items) {
        const auto placed = importTarget(item.name, mode, findByName);
        if (!placed) continue;
        const auto& [name, existing] = *placed;
        FileLibrary->Load(item.id);
        PatternSetToSeat(FileLibrary->PatternSet, carrier);
        if (existing != 0)
            MainLibrary->Load(existing);
        else
            MainLibrary->Insert(carrier.UsePatterns);
        MainLibrary->Row.SetText("itemname", name);
        const StoreResult stored = SeatToPatternSet(carrier, MainLibrary->PatternSet);
        MainLibrary->Save();
        if (!stored) notes.push_back(stored.message);
    }
    return notes;
}

std::vector<std::string> TDatabaseMaintenance::Import_Projects() {
    std::vector<std::string> notes;
    const TClashMode mode = Controls.ClashMode;
    // A copy that an import into the file left without a name (cut off) is
    // nobody's work.
    const auto projects =
        sourceRows(*FileConnection,
                   "select projectid, projectname, lastused from project where projectname <> ''");
    SqliteConnection& main = connected();
    TDBProject target(main);
    // A copy an import cut off in this session left would stand in the way of
    // the first one staged here: project names, the empty one too, are unique.
    target.DeleteStagedProjects();
    const auto findByName = [&](const std::string& name) { return target.FindByName(name); };

    // Scratch settings, seats and adjustments carry each project: the open
    // project on the screen stays as it is.
    TProjectState carried;
    TSeatArray seats = MakeSeatArray();
    TDBAdjustments adjustments(*FileConnection);
    TProjectIO io{carried, seats, adjustments, *FileBoards, c_.Options};
    // A copy keeps the last use it had in the file, and the project the
    // window opens afterwards, the last used one, is the one open before (or
    // the copy that overwrote it).
    std::uint32_t reopened = target.LastUsedId();

    for (const auto& [sourceId, projectName, lastUsed] : projects) {
        // The file's unnamed project comes in under a name of its own, whatever
        // the clash mode: the scratch name belongs to this database's unnamed
        // project, the user's open work, never skipped for nor replaced.
        const auto placed = projectName == no_name ? renamedTarget(projectName, findByName)
                                                   : importTarget(projectName, mode, findByName);
        if (!placed) continue;
        const auto& [name, existing] = *placed;
        if (!LoadProjectSettings(io, sourceId, *FileProject)) continue;

        // The copy is staged as a project of its own and takes its name (and
        // the place of the project it overwrites) once it is complete.
        carried.Settings.CurrentProjectName.clear();
        target.InsertStaged();
        const std::uint32_t newId = target.projectid;
        const StoreResult saved = SaveProjectSettings(io, target);
        if (!saved) notes.push_back(saved.message);
        FileBoards->CopyBoardsTo(newId, main, TBoardPlace::Own);
        target.projectid = newId;
        target.TakeName(name, existing, lastUsed);
        if (existing != 0 && existing == reopened) reopened = newId;
    }
    if (reopened != 0) target.Open(reopened);
    return notes;
}

bool TDatabaseMaintenance::Delete_Project_Deals() {
    std::string condition;
    if (Controls.CheckBoxChecked[0]) condition = " pgmboardscreated = 0";
    if (Controls.CheckBoxChecked[1])
        condition += std::string(condition.empty() ? "" : " or") + " pgmboardscreated = 1";
    if (condition.empty()) return true;
    SqliteConnection& main = connected();
    CommitWork(main, [&] {
        for (const std::string table : {"biddingdecision", "board", "boardplayed"})
            main.execute("delete from " + table + " where " + table + "id in (select " + table +
                         "." + table + "id from " + table +
                         " join project on (project.projectid = " + table + ".projectid) where" +
                         condition + ")");
    });
    // The deletion is committed: the compaction's failure (a full disk) takes
    // nothing back, and the command stands as carried out.
    try {
        TDatabaseFactory::Vacuum(main);
    } catch (const SqliteError& error) {
        c_.Port.ShowMessage(Tx(TextId::sb_dbm_deals_deleted_notcompacted) + "\n\n" +
                            DatabaseTroubleText(error));
    }
    return true;
}

} // namespace rq
