#pragma once

#include "storage/database_factory.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rq {

class UserPort;

// Brings a database file to the current schema by running its numbered
// upgrade steps ("delta" steps): step N takes a file from version N-1 to N,
// each in its own transaction together with the new version number in deltaDB.
// A subclass names the kinds of database, their target versions and steps.
class TDeltaWorker {
public:
    explicit TDeltaWorker(UserPort& port) : port_(port) {}
    virtual ~TDeltaWorker() = default;
    TDeltaWorker(const TDeltaWorker&) = delete;
    TDeltaWorker& operator=(const TDeltaWorker&) = delete;

    // Brings folder/fileName to the current schema of database kind `dbName`
    // (case-sensitive), creating the file when missing. An unknown kind does
    // nothing. Afterwards DBVersion is the file's version: the target when
    // every step ran, the last good step when one failed (reported to the
    // user, the run stops there), a newer file's own version (nothing run),
    // -1 when the file is damaged (not a database) or
    // TDatabaseFactory::kForeignDatabase when it is another program's (nothing
    // written). Other errors opening the file (locked, no permission) are
    // thrown as SqliteError. True when the file is at the target version or
    // newer.
    bool RunDeltas(TDatabaseFactory& factory, const std::filesystem::path& folder,
                   const std::string& fileName, const std::string& dbName);

    // True when `list` holds exactly AppVersion steps; otherwise tells the user.
    bool CheckDefinitions(const std::vector<std::string>& list);
    // Runs the steps DBVersion+1 .. AppVersion in order; stops at the first
    // that fails. True when all ran.
    bool ApplyDeltas(const std::vector<std::string>& list);
    // Runs one step and records its number, or rolls both back.
    bool ExecuteDelta(int n, const std::string& sql);

    int DBVersion = 0;
    int AppVersion = 0;
    // SQLite's message for the step that failed last; empty when none did.
    std::string LastStepError;
    // Whether a step that fails is told to the user; a caller that tells it
    // in its own words (a new file that could not be written) turns it off.
    bool TellsStepFailure = true;

protected:
    // Fills DBNames and DeltaVersions.
    virtual void DefineDatabases() = 0;
    // The steps of kind `index`, one line "deltaN=SQL" per step.
    virtual std::vector<std::string> GetDefinitions(int index) = 0;

    std::vector<std::string> DBNames;
    std::vector<int> DeltaVersions;
    // The connection of the run in progress.
    std::unique_ptr<SqliteConnection> Connection;

private:
    UserPort& port_;
};

} // namespace rq
