#include "mainwindow/database_start.h"

#include "engine/atomic_file.h"
#include "engine/user_port.h"
#include "mainwindow/app_context.h"
#include "projects/database_backups.h"
#include "projects/database_verification.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/damaged_file.h"
#include "storage/database_factory.h"
#include "storage/database_file_names.h"
#include "storage/database_trouble.h"
#include "storage/sqlite_error.h"

#include <string>
#include <system_error>

namespace rq {
namespace {

namespace fs = std::filesystem;

constexpr const char* kObsoleteDealsFile = "deals.db3";

// A file that never went through the schema steps is no database of this
// program; running them would rebuild somebody else's file.
bool IsProgramDatabase(const fs::path& file) {
    TDatabaseFactory probe;
    SqliteConnection connection(file);
    return probe.TableExistsIn(connection, "deltaDB");
}

bool upgrade(TAppContext& context, const fs::path& file) {
    return context.Storage.DeltaWorker.RunDeltas(context.Storage.DBFactory, file.parent_path(),
                                                 file.filename().string(),
                                                 TQnDeltaWorker::kDatabaseKind);
}

// The database needs its folder (for its journal) and itself writable.
bool writable(const fs::path& path) {
    std::error_code ec;
    return !fs::exists(path, ec) || WriteAccessError(path) == 0;
}

// A database of an older layout; it may hold boards, so it is kept.
void moveObsoleteDealsFile(TAppContext& context) {
    const fs::path obsolete = context.Engine.AppFolder / kObsoleteDealsFile;
    std::error_code ec;
    if (fs::exists(obsolete, ec)) MoveLeftoverAside(obsolete, context.Engine.DatabasesFolder);
}

// Moves the application database aside and makes an empty one in its place;
// false, after a message, when the file cannot be moved.
bool replaceDatabase(TAppContext& context, const fs::path& file, bool foreign) {
    std::string why;
    const auto keptAs =
        foreign ? MoveForeignFileAside(file, &why) : MoveDamagedFileAside(file, &why);
    if (!keptAs) {
        context.Port.ShowMessage(Tx(TextId::sb_damagednotmoved) + "\n" + why);
        return false;
    }
    upgrade(context, file);
    {
        SqliteConnection fresh(file);
        MarkMadeAfterDamage(fresh, *keptAs);
    }
    if (foreign)
        context.Port.ShowMessage(
            FormatText(Tx(TextId::sb_foreigndb), {file.string(), keptAs->string()}));
    else
        context.Port.ShowMessage(Tx(TextId::sb_recovery) + "\n\n" +
                                 FormatText(Tx(TextId::sb_damagedkeptas), {keptAs->string()}));
    return true;
}

bool quickCheckPasses(const fs::path& file) {
    SqliteConnection connection(file);
    return QuickCheckPasses(connection);
}

} // namespace

bool OpenDatabases(TAppContext& context) {
    const fs::path file = context.ApplicationDatabasePath();
    // Before anything touches the folder: another copy may work in it.
    std::string refusal;
    std::shared_ptr<TDatabaseLock> lock = context.Storage.LockDatabase(file, &refusal);
    if (!lock) {
        context.Port.ShowMessage(refusal.empty() ? Tx(TextId::sb_secondcopy) : refusal);
        return false;
    }
    if (!writable(file.parent_path()) || !writable(file)) {
        context.Port.ShowMessage(
            FormatText(Tx(TextId::sb_dbreadonly), {file.parent_path().string()}));
        return false;
    }
    moveObsoleteDealsFile(context);
    RemoveCutOffCopies(context.Engine.AppFolder, context.Engine.DatabasesFolder);

    const TDeltaWorker& worker = context.Storage.DeltaWorker;
    try {
        upgrade(context, file);
        if (worker.DBVersion < 0) {
            if (!replaceDatabase(context, file,
                                 worker.DBVersion == TDatabaseFactory::kForeignDatabase))
                return false;
        } else if (worker.DBVersion > worker.AppVersion) {
            const std::string question =
                FormatText(Tx(TextId::sb_dbnewer), {file.string(), std::to_string(worker.DBVersion),
                                                    std::to_string(worker.AppVersion)});
            if (!context.Port.AskYesNo(question)) return false;
        }
        // Damage that still lets the file open is found here, before the
        // program works on it and before any backup is made of it.
        if (!quickCheckPasses(file) && !replaceDatabase(context, file, false)) return false;
    } catch (const SqliteError& error) {
        // The cause in the user's words; SQLite's own go to the log.
        const std::string text = DatabaseTroubleText(error);
        context.Port.ShowMessage(TroubleOf(error) == TDatabaseTrouble::Other
                                     ? Tx(TextId::sb_dbcannotopen) + "\n" + file.string()
                                     : text);
        return false;
    }
    // Made or replaced above: another copy may have reached the new file first.
    if (!context.Storage.OpenDatabase(file, lock)) {
        context.Port.ShowMessage(lock->Refusal().empty() ? Tx(TextId::sb_secondcopy)
                                                         : lock->Refusal());
        return false;
    }
    return true;
}

TReconnectResult ReconnectDatabases(TAppContext& context) {
    TProgramOptions& options = context.Options;
    if (!options.ReconnectAtStartup) return TReconnectResult::Stayed;
    const fs::path last = options.LastDatabase;
    std::error_code ec;
    if (last.empty() || !fs::is_regular_file(last, ec)) {
        options.LastDatabase.clear();
        return TReconnectResult::Forgotten;
    }
    if (SameDatabaseFile(last, context.ConnectedFile())) return TReconnectResult::Stayed;
    // Another copy works on it (with a data folder of its own): this one
    // must neither upgrade it nor, at its exit, clear what that copy keeps
    // there.
    std::string refusal;
    std::shared_ptr<TDatabaseLock> lock = context.Storage.LockDatabase(last, &refusal);
    const auto refused = [&] {
        context.Port.ShowMessage(refusal.empty()
                                     ? FormatText(Tx(TextId::sb_dbinusestay),
                                                  {last.string(), context.ConnectedFile().string()})
                                     : refusal);
        context.KeepLastDatabase = true;
        return TReconnectResult::Stayed;
    };
    if (!lock) return refused();
    const TDeltaWorker& worker = context.Storage.DeltaWorker;
    const auto damaged = [&] {
        context.Port.ShowMessage(DamagedDatabaseNotConnected(last, context.ConnectedFile()));
        return TReconnectResult::Stayed;
    };
    try {
        if (!IsProgramDatabase(last)) return TReconnectResult::Stayed;
        // Before the schema steps, which may write: a damaged file is not
        // this program's to mend, so nothing is written to it.
        if (!quickCheckPasses(last)) return damaged();
        upgrade(context, last);
    } catch (const SqliteError& error) {
        // Damage to the file's header or its list of tables stops even the
        // first look.
        if (error.isDamage()) return damaged();
        return TReconnectResult::Stayed;
    }
    if (worker.DBVersion <= 0) return TReconnectResult::Stayed;
    if (worker.DBVersion > worker.AppVersion &&
        !context.Port.AskYesNo(
            FormatText(Tx(TextId::sb_dbnewer), {last.string(), std::to_string(worker.DBVersion),
                                                std::to_string(worker.AppVersion)})))
        return TReconnectResult::Stayed;
    if (!context.Storage.OpenDatabase(last, lock)) {
        refusal = lock->Refusal();
        return refused();
    }
    return TReconnectResult::Reconnected;
}

} // namespace rq
