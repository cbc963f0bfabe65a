#include "mainwindow/database_start.h"

#include "engine/user_port.h"
#include "mainwindow/app_context.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/damaged_file.h"
#include "storage/database_factory.h"
#include "storage/same_file.h"
#include "storage/sqlite_error.h"

#include <string>
#include <system_error>

namespace rq {
namespace {

constexpr const char* kObsoleteDealsFile = "deals.db3";

// A file that never went through the schema steps is no database of this
// program; running them would rebuild somebody else's file.
bool IsProgramDatabase(const std::filesystem::path& file) {
    TDatabaseFactory probe;
    SqliteConnection connection(file);
    return probe.TableExistsIn(connection, "deltaDB");
}

bool upgrade(TAppContext& context, const std::filesystem::path& file) {
    return context.Storage.DeltaWorker.RunDeltas(context.Storage.DBFactory, file.parent_path(),
                                                 file.filename().string(),
                                                 TQnDeltaWorker::kDatabaseKind);
}

} // namespace

bool OpenDatabases(TAppContext& context) {
    const std::filesystem::path file = context.ApplicationDatabasePath();
    std::error_code ignored;
    std::filesystem::remove(context.Engine.AppFolder / kObsoleteDealsFile, ignored);

    try {
        upgrade(context, file);
        if (context.Storage.DeltaWorker.DBVersion < 0) {
            std::string why;
            const auto keptAs = MoveDamagedFileAside(file, &why);
            if (!keptAs) {
                context.Port.ShowMessage(Tx(TextId::sb_damagednotmoved) + "\n" + why);
                return false;
            }
            upgrade(context, file);
            context.Port.ShowMessage(Tx(TextId::sb_recovery) + "\n\n" +
                                     FormatText(Tx(TextId::sb_damagedkeptas), {keptAs->string()}));
        }
    } catch (const SqliteError& error) {
        context.Port.ShowMessage(Tx(TextId::sb_dbcannotopen) + "\n" + file.string() + "\n" +
                                 error.what());
        return false;
    }
    context.Storage.OpenDatabase(file);
    return true;
}

TReconnectResult ReconnectDatabases(TAppContext& context) {
    TProgramOptions& options = context.Options;
    if (!options.ReconnectAtStartup) return TReconnectResult::Stayed;
    const std::filesystem::path last = options.LastDatabase;
    std::error_code ec;
    if (last.empty() || !std::filesystem::is_regular_file(last, ec)) {
        options.LastDatabase.clear();
        return TReconnectResult::Forgotten;
    }
    if (SameFile(last, context.ConnectedFile())) return TReconnectResult::Stayed;
    try {
        if (!IsProgramDatabase(last)) return TReconnectResult::Stayed;
        upgrade(context, last);
    } catch (const SqliteError&) {
        return TReconnectResult::Stayed;
    }
    if (context.Storage.DeltaWorker.DBVersion <= 0) return TReconnectResult::Stayed;
    context.Storage.OpenDatabase(last);
    return TReconnectResult::Reconnected;
}

} // namespace rq
