#pragma once
// The game store: games (boards with their results) kept as PBN tag values in
// an SQLite file. Table Game holds one row per game with a column per standard
// tag (Event..Lead), table Data every other tag as key and value.
//
// Made over a ".sql" name the store opens that file, creating or upgrading it
// (a damaged file is moved aside and a new one made). Made over any other name
// ("deals.pbn") the store file is that name with ".sql" and starts empty, ready
// for a reader to load the file into it. An existing file of that name is
// emptied only when this program made it; any other file, and a link, folder,
// pipe or device of that name, is left untouched and the store stays unusable. Problems are shown
// through the UserPort; a store that could not be opened or made answers every operation with its
// default (false, "0", no rows).
//
// All writes of a load share the connection's one transaction until Commit().
// A write that fails rolls that transaction back, shows "File handling error
// of deal:" with the game and SQLite's reason, and returns false: the reader
// stops, and the program goes on.

#include "files/pbn_keys.h"
#include "storage/sqlite_statement.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rq {

class SqliteConnection;
class TFillRecord;
class UserPort;

class TBDB {
public:
    TBDB(const std::filesystem::path& fileName, UserPort& port);
    virtual ~TBDB();
    TBDB(const TBDB&) = delete;
    TBDB& operator=(const TBDB&) = delete;

    // True when the store file is open and has its tables.
    bool IsUsable() const { return connection_ != nullptr; }
    const std::filesystem::path& StorePath() const { return storePath_; }
    std::string StoreName() const { return storePath_.filename().string(); }
    // The name the store was made over has the extension ".sql" (any case).
    bool IsSQL() const { return isSQL_; }

    // ---- Schema ---------------------------------------------------------------
    bool TableExists(const std::string& name);
    // Letter case of the column counts.
    bool ColumnExists(const std::string& table, const std::string& column);
    // Commits, then drops the table when it exists.
    void DropTable(const std::string& name);
    // Creates whichever of Game (with its index aDeal) and Data is missing.
    void CreateTables();
    // Brings a store made by an older version up to date (dates written
    // yyyy.mm.dd, a Lead column, case-blind columns, no Player table).
    void UpgradeDatabase();

    // ---- Writing games (the readers' side) -------------------------------------
    // The tag key of a name (any case); tpData for a tag that is no column.
    static tPBNKey TagIndex(std::string_view name);
    // A tag of a game: a Game column is collected in `record` until the first
    // Game tag of another game arrives (or WriteGame); any other tag goes to
    // Data at once. False when a write failed.
    bool SetTag(const std::string& gameID, const std::string& name, const std::string& value,
                TFillRecord& record);
    // Writes the collected Game row of `gameID` (nothing when none is pending).
    // With `reset` the record's tags Event..Play become "" and Room..Lead "?".
    bool WriteGame(const std::string& gameID, TFillRecord& record, bool reset);
    // The record's tags as a game starts: Event..Play "" and Room..Lead "?".
    static void ResetGameTags(TFillRecord& record);
    // One Data row; blanks in ScoreTable and TotalScoreTable are squeezed and
    // an empty value is stored as "?".
    bool WriteData(const std::string& gameID, const std::string& key, std::string value);
    // Removes a game from both tables (one a reader refused); a game still
    // collected in `record` is dropped. False when that failed.
    bool DeleteGame(const std::string& gameID, TFillRecord& record);
    // Sets one Game column (a tag name from Event to Lead, any case) of a game.
    bool UpdateGameField(const std::string& gameID, std::string_view column,
                         const std::string& value);
    // Shows the games that have a contract but no declarer, if any.
    void CheckMissingDeclarers();
    // Commits the writes so far; false (after the message) when that failed.
    bool Commit();

    // ---- Reading games ------------------------------------------------------
    // The value of a Data tag (key in any case); `defaultValue` when the game
    // ID is empty or there is no such row.
    std::string GetData(const std::string& gameID, const std::string& key,
                        const std::string& defaultValue);
    // The highest game ID, "0" for an empty store.
    std::string GetLastID();
    int GameCount();
    // The game IDs in ascending order.
    std::vector<std::string> GameIDs();
    // The Game tags of a game (ID included); false when there is no such game.
    bool ReadGame(const std::string& gameID, TPBNTags& tags);
    // The Data tags of a game (key, value) in key order: the extra tags that
    // the board evaluation record reads.
    std::vector<std::pair<std::string, std::string>> ReadData(const std::string& gameID);
    // A query over all games in ID order whose columns carry the tag names,
    // for TFillRecord::Fill; step() it to the first row. Nothing when the
    // store is unusable.
    std::optional<SqliteStatement> SelectGames();
    // Removes every game; false when that failed.
    bool ClearGames();

    // A text list the readers use for splitting lines.
    std::vector<std::string> WorkList;
    // How the file being read was read where the user is to know it
    // (LoadDealFileLines): the readers' report begins with it.
    std::string ReadNotice;

    // Where the store and its readers show their messages.
    UserPort& Port() { return port_; }

private:
    void OpenStoreFile();
    void PrepareStoreBeside();
    void OpenAndUpgrade();
    void RebuildGameNoCase();
    // Rolls the open transaction back and shows the failure of a write.
    bool WriteFailed(const std::string& gameID, const std::string& reason);

    UserPort& port_;
    std::filesystem::path storePath_;
    bool isSQL_ = false;
    std::unique_ptr<SqliteConnection> connection_;
    std::string bufferedGameID_;
    bool dirty_ = false;
};

// The statement that creates table Game, under `tableName`.
std::string GameTableSql(std::string_view tableName);
// The statement that creates the index of table Game on its deals.
inline constexpr std::string_view GameDealIndexSql = "CREATE INDEX aDeal ON Game(Deal);";

// Whether `file` is an SQLite database whose tables are all ones the game
// store makes (Game, Data, and the Player table of older versions). Nothing,
// with `error` set, when the file cannot be read now (locked, no permission).
std::optional<bool> IsGameStoreFile(const std::filesystem::path& file,
                                    std::string* error = nullptr);

} // namespace rq
