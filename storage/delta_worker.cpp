#include "storage/delta_worker.h"

#include "engine/user_port.h"
#include "resources/texts.h"
#include "storage/database_trouble.h"
#include "storage/sqlite_error.h"
#include "storage/sqlite_statement.h"

#include <algorithm>
#include <map>

namespace rq {

namespace {

// The steps by name: "delta7=SQL" gives "delta7" -> "SQL" (the SQL may hold "=").
std::map<std::string, std::string> stepsByName(const std::vector<std::string>& list) {
    std::map<std::string, std::string> steps;
    for (const std::string& line : list) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        steps.emplace(line.substr(0, eq), line.substr(eq + 1));
    }
    return steps;
}

} // namespace

bool TDeltaWorker::RunDeltas(TDatabaseFactory& factory, const std::filesystem::path& folder,
                             const std::string& fileName, const std::string& dbName) {
    DefineDatabases();
    const auto found = std::find(DBNames.begin(), DBNames.end(), dbName);
    if (found == DBNames.end()) return false;
    const auto index = static_cast<std::size_t>(found - DBNames.begin());
    AppVersion = DeltaVersions.at(index);
    LastStepError.clear();

    const std::filesystem::path path = folder / fileName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) TDatabaseFactory::CreateDatabase(path);
    Connection = TDatabaseFactory::NewConnection(path);
    try {
        DBVersion = factory.GetDeltaVersion(*Connection);
    } catch (const SqliteError& error) {
        Connection.reset();
        if (!error.isDamage()) throw;
        // The caller's signal to move the damaged file aside.
        DBVersion = -1;
        return false;
    }

    // A negative version marks a damaged or a foreign file; the caller
    // decides. A newer file is left as it is.
    if (DBVersion >= 0 && DBVersion < AppVersion) {
        const std::vector<std::string> list = GetDefinitions(static_cast<int>(index));
        if (CheckDefinitions(list)) ApplyDeltas(list);
    }
    Connection.reset();
    return DBVersion >= AppVersion;
}

bool TDeltaWorker::CheckDefinitions(const std::vector<std::string>& list) {
    if (static_cast<int>(list.size()) == AppVersion) return true;
    port_.ShowMessage(Tx(TextId::sb_deltadefinitions) + "\r\n" + Tx(TextId::sb_deltaappversion) +
                      std::to_string(AppVersion) + "\r\n" + Tx(TextId::sb_deltacount) +
                      std::to_string(list.size()) + ".");
    return false;
}

bool TDeltaWorker::ApplyDeltas(const std::vector<std::string>& list) {
    const auto steps = stepsByName(list);
    while (DBVersion < AppVersion) {
        const int next = DBVersion + 1;
        const auto step = steps.find("delta" + std::to_string(next));
        const bool ran = step != steps.end() ? ExecuteDelta(next, step->second)
                                             : (LastStepError = "missing step", false);
        if (!ran) {
            // A skipped step would leave the file with a higher version and an
            // incomplete schema for good; stop and say so instead.
            if (TellsStepFailure)
                port_.ShowMessage(Tx(TextId::sb_deltastepfailed) + " " + std::to_string(DBVersion) +
                                  ".\n" + Connection->DatabaseName().string() + "\ndelta" +
                                  std::to_string(next) + ": " + LastStepError);
            return false;
        }
        DBVersion = next;
    }
    return true;
}

bool TDeltaWorker::ExecuteDelta(int n, const std::string& sql) {
    try {
        Connection->startTransaction();
        Connection->execute(sql);
        SqliteStatement version(*Connection, "update deltaDB set deltaVersion = ?1");
        version.bindInt(1, n);
        version.run();
        Connection->commit();
        return true;
    } catch (const SqliteError& error) {
        Connection->rollbackQuietly();
        // The step is a schema statement: it goes to the log, not to the user.
        LastStepError = DatabaseTroubleText(error);
        return false;
    }
}

} // namespace rq
