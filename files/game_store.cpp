/*
 * Keeps games in an SQLite store file: the constructor either opens and upgrades an existing
 * ".sql" file or empties and rebuilds the file beside another name, and every method then works
 * through the one connection_, which stays null when that failed. Readers call SetTag per tag,
 * which sends Data tags straight to the Data table and collects Game columns in a TFillRecord
 * until another game's ID appears. At that point WriteGame inserts the collected row; the last
 * game's row is written only when the caller calls WriteGame itself. bufferedGameID_ and dirty_
 * track the game being collected, and Commit or the destructor ends the shared transaction.
 */
#include "files/game_store.h"

#include "engine/ascii_text.h"
#include "engine/numbers.h"
#include "engine/user_port.h"
#include "engine/utilities.h"
#include "files/fill_record.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/damaged_file.h"
#include "storage/database_trouble.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_error.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace rq {
namespace {

// The key (ID,Key) lets INSERT OR REPLACE in WriteData overwrite a tag given twice for one game
// instead of adding a row.
constexpr std::string_view kDataTableSql =
    "CREATE TABLE Data (ID int, Key,Value COLLATE NOCASE, PRIMARY KEY (ID,Key));";
// Every table a store file holds or once held (TempGame is left by an upgrade
// that stopped halfway).
constexpr std::array<const char*, 4> kStoreTables = {"Game", "Data", "Player", "TempGame"};

// Game IDs are whole numbers held as text; the ID columns are integers.
void bindGameID(SqliteStatement& statement, int index, const std::string& gameID) {
    // For example "12" is bound as the integer 12; text that TryTextToInt rejects, such as "12a",
    // is bound unchanged as text.
    int number = 0;
    if (TryTextToInt(gameID, number))
        statement.bindInt(index, number);
    else
        statement.bindText(index, gameID);
}

// The Game column of a tag name, as the table spells it; empty for none.
std::string gameColumn(std::string_view name) {
    // Names that are not game keys give an empty result, so UpdateGameField never puts a caller's
    // text into its SQL; the spelling returned is PBNKeyNames', not the caller's.
    const tPBNKey key = PbnKeyOfName(name);
    if (!IsGameKey(key)) return {};
    return PBNKeyNames[key];
}

// Each run of blanks becomes one blank: "a   b" gives "a b", and "  x" keeps one leading blank, "
// x"; tabs are left alone.
std::string squeezeBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

} // namespace

// Columns follow key order from FirstGameKey to LastGameKey, which the positional VALUES list in
// WriteGame depends on; only Auction gets a declared length, and every column compares case-blind.
std::string GameTableSql(std::string_view tableName) {
    std::string sql = "CREATE TABLE ";
    sql += tableName;
    sql += " (ID int";
    for (int k = FirstGameKey; k <= LastGameKey; ++k) {
        sql += "," + PBNKeyNames[static_cast<std::size_t>(k)];
        sql += k == tpAuction ? " VARCHAR(1000) COLLATE NOCASE " : " COLLATE NOCASE ";
    }
    sql += ", PRIMARY KEY (ID));";
    return sql;
}

std::optional<bool> IsGameStoreFile(const std::filesystem::path& file, std::string* error) {
    // The length 16 keeps the terminating NUL, so the comparison covers all 16 header bytes.
    static constexpr std::string_view header("SQLite format 3\0", 16);
    std::array<char, 16> start{};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    }
    // Only an SQLite file is opened as one: SQLite must not touch anything else.
    if (!in.read(start.data(), start.size()) || std::string_view(start.data(), 16) != header)
        return false;
    try {
        SqliteConnection connection(file);
        SqliteStatement tables(connection, "SELECT name FROM sqlite_master WHERE type = 'table'");
        bool any = false;
        while (tables.step()) {
            // A single table outside kStoreTables marks the database as someone else's.
            if (std::find(kStoreTables.begin(), kStoreTables.end(), tables.columnText(0)) ==
                kStoreTables.end())
                return false;
            any = true;
        }
        // Only reads happened, so the transaction is rolled back rather than committed.
        connection.rollback();
        // A database with no tables at all counts as not ours.
        return any;
    } catch (const SqliteError& failure) {
        // A damaged SQLite file is reported as foreign, so PrepareStoreBeside refuses to empty it;
        // any other failure gives nothing with its reason.
        if (failure.isDamage()) return false;
        if (error) *error = DatabaseTroubleText(failure);
        return std::nullopt;
    }
}

TBDB::TBDB(const std::filesystem::path& fileName, UserPort& port) : port_(port) {
    // The extension is tested before it is replaced: "deals.pbn" gives isSQL_ false and the store
    // "<absolute dir>/deals.sql", while "Deals.SQL" gives isSQL_ true and the path "Deals.sql".
    storePath_ = std::filesystem::absolute(fileName);
    isSQL_ = SameText(storePath_.extension().string(), ".sql");
    storePath_.replace_extension(".sql");
    if (isSQL_)
        OpenStoreFile();
    else
        PrepareStoreBeside();
}

TBDB::~TBDB() {
    // Nothing can be shown any more: a commit that fails rolls back.
    if (!connection_) return;
    try {
        // Writes not yet committed are committed here; an exception must not leave a destructor,
        // so it is swallowed.
        connection_->commit();
    } catch (const std::exception&) {
    }
}

void TBDB::OpenAndUpgrade() {
    connection_ = std::make_unique<SqliteConnection>(storePath_);
    // The upgrade runs before CreateTables, so an old store is converted first and only the tables
    // still missing are then made.
    UpgradeDatabase();
    CreateTables();
    connection_->commit();
}

void TBDB::OpenStoreFile() {
    try {
        OpenAndUpgrade();
        return;
    } catch (const SqliteError& error) {
        // Any failure leaves connection_ null, which keeps the store unusable; only damage leads
        // on to the retry below.
        connection_.reset();
        if (!error.isDamage()) {
            port_.ShowMessage(FormatText(Tx(TextId::fs_storeunusable),
                                         {storePath_.string(), DatabaseTroubleText(error)}));
            return;
        }
    }
    std::string reason;
    // On success moved holds the new path of the damaged file, which the message shows; the retry
    // then makes a new file at storePath_.
    const auto moved = MoveDamagedFileAside(storePath_, &reason);
    if (!moved) {
        port_.ShowMessage(FormatText(Tx(TextId::fs_storeunusable), {storePath_.string(), reason}));
        return;
    }
    port_.ShowMessage(FormatText(Tx(TextId::fs_storedamaged), {moved->string()}));
    try {
        OpenAndUpgrade();
    } catch (const SqliteError& error) {
        connection_.reset();
        port_.ShowMessage(FormatText(Tx(TextId::fs_storeunusable),
                                     {storePath_.string(), DatabaseTroubleText(error)}));
    }
}

void TBDB::PrepareStoreBeside() {
    // The store is emptied: only a plain file of its own name may be, never
    // what a link leads to; opening a pipe would wait for ever.
    std::error_code ec;
    // symlink_status does not follow a link, so a link is seen as a link rather than as the file
    // it points to.
    const std::filesystem::file_status status = std::filesystem::symlink_status(storePath_, ec);
    if (std::filesystem::is_symlink(status) ||
        (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))) {
        port_.ShowMessage(FormatText(Tx(TextId::fs_storenotafile), {storePath_.string()}));
        return;
    }
    if (std::filesystem::exists(status)) {
        std::string reason;
        // Nothing means the file could not be read, and false means it is not a store; both leave
        // connection_ null.
        const std::optional<bool> ours = IsGameStoreFile(storePath_, &reason);
        if (!ours) {
            port_.ShowMessage(Tx(TextId::fs_closefile) + storePath_.string() + "\n" + reason);
            return;
        }
        if (!*ours) {
            port_.ShowMessage(FormatText(Tx(TextId::fs_foreignstorefile), {storePath_.string()}));
            return;
        }
    }
    try {
        // A store left by an earlier load is emptied through SQLite rather than
        // deleted, so that a journal beside it is played back, not orphaned.
        connection_ = std::make_unique<SqliteConnection>(storePath_);
        // All four tables are dropped, including Player and TempGame, but CreateTables makes only
        // Game and Data again.
        for (const char* table : kStoreTables)
            connection_->execute(std::string("DROP TABLE IF EXISTS ") + table);
        CreateTables();
        connection_->commit();
    } catch (const SqliteError& error) {
        // The rollback undoes drops made before the failure, and then the store is left unusable.
        if (connection_) connection_->rollbackQuietly();
        connection_.reset();
        port_.ShowMessage(Tx(TextId::fs_closefile) + storePath_.string() + "\n" +
                          DatabaseTroubleText(error));
    }
}

bool TBDB::TableExists(const std::string& name) {
    if (!connection_) return false;
    SqliteStatement query(*connection_,
                          "SELECT name FROM sqlite_master WHERE type='table' AND name=?1");
    query.bindText(1, name);
    return query.step();
}

bool TBDB::ColumnExists(const std::string& table, const std::string& column) {
    if (!TableExists(table)) return false;
    SqliteStatement query(*connection_, "SELECT name FROM pragma_table_info(?1)");
    query.bindText(1, table);
    while (query.step())
        if (query.columnText(0) == column) return true;
    return false;
}

void TBDB::DropTable(const std::string& name) {
    if (!connection_) return;
    connection_->commit();
    // Table names are the store's own; quoted all the same.
    connection_->execute("DROP TABLE IF EXISTS \"" + ReplaceAll(name, "\"", "\"\"") + "\"");
}

void TBDB::CreateTables() {
    if (!connection_) return;
    if (!TableExists("Game")) {
        connection_->execute(GameTableSql("Game"));
        // The index is created only together with a new Game table; an existing Game keeps the
        // indexes it has.
        connection_->execute(GameDealIndexSql);
    }
    if (!TableExists("Data")) connection_->execute(kDataTableSql);
    connection_->commit();
}

tPBNKey TBDB::TagIndex(std::string_view name) {
    return PbnKeyOfName(name);
}

bool TBDB::SetTag(const std::string& gameID, const std::string& name, const std::string& value,
                  TFillRecord& record) {
    if (!connection_) return false;
    const tPBNKey key = TagIndex(name);
    if (key == tpData) return WriteData(gameID, name, value);
    bool written = true;
    // Example: tags of game "1" are collected, and the first Game tag of "2" writes "1" with reset
    // before "2" starts collecting; a failed write still records the new tag.
    if (gameID != bufferedGameID_ && !bufferedGameID_.empty())
        written = WriteGame(bufferedGameID_, record, true);
    bufferedGameID_ = gameID;
    record.Tags[key] = value;
    dirty_ = true;
    return written;
}

bool TBDB::WriteGame(const std::string& gameID, TFillRecord& record, bool reset) {
    if (!dirty_) return true;
    // dirty_ is cleared before the insert, so after a failure a later call returns true without
    // writing this row again.
    dirty_ = false;
    record.Tags[tpID] = gameID;
    bool written = connection_ != nullptr;
    if (connection_) {
        // The ID takes ?1 and each game key k takes ?k.
        std::string sql = "INSERT OR REPLACE INTO Game VALUES(?1";
        for (int k = FirstGameKey; k <= LastGameKey; ++k)
            sql += ",?" + std::to_string(k);
        sql += ");";
        try {
            SqliteStatement insert(*connection_, sql);
            bindGameID(insert, 1, gameID);
            for (int k = FirstGameKey; k <= LastGameKey; ++k)
                insert.bindText(k, record.Tags[static_cast<std::size_t>(k)]);
            insert.run();
        } catch (const SqliteError& error) {
            // WriteFailed rolls back every uncommitted write of the load, not only this row.
            written = WriteFailed(gameID, DatabaseTroubleText(error));
        }
    }
    // The record is reset even when the write failed.
    if (reset) ResetGameTags(record);
    return written;
}

void TBDB::ResetGameTags(TFillRecord& record) {
    for (int k = tpEvent; k <= tpPlay; ++k)
        record.Tags[static_cast<std::size_t>(k)].clear();
    for (int k = tpRoom; k <= tpDDLead; ++k)
        record.Tags[static_cast<std::size_t>(k)] = "?";
}

bool TBDB::WriteData(const std::string& gameID, const std::string& key, std::string value) {
    if (!connection_) return false;
    if (key == "ScoreTable" || key == "TotalScoreTable") value = squeezeBlanks(value);
    if (value.empty()) value = "?";
    try {
        // A repeated (ID, Key) pair replaces the earlier value.
        SqliteStatement insert(*connection_, "INSERT OR REPLACE INTO Data VALUES (?1,?2,?3);");
        bindGameID(insert, 1, gameID);
        insert.bindText(2, key);
        insert.bindText(3, value);
        insert.run();
        return true;
    } catch (const SqliteError& error) {
        return WriteFailed(gameID, DatabaseTroubleText(error));
    }
}

bool TBDB::DeleteGame(const std::string& gameID, TFillRecord& record) {
    if (!connection_) return false;
    // A game still being collected is discarded without a write, so the next SetTag of another
    // game does not insert it.
    if (gameID == bufferedGameID_) {
        dirty_ = false;
        bufferedGameID_.clear();
        ResetGameTags(record);
    }
    try {
        // Both deletes share the open transaction; a failure in either rolls the whole transaction
        // back.
        for (const char* sql :
             {"DELETE FROM Game WHERE ID = ?1", "DELETE FROM Data WHERE ID = ?1"}) {
            SqliteStatement remove(*connection_, sql);
            bindGameID(remove, 1, gameID);
            remove.run();
        }
        return true;
    } catch (const SqliteError& error) {
        return WriteFailed(gameID, DatabaseTroubleText(error));
    }
}

bool TBDB::UpdateGameField(const std::string& gameID, std::string_view column,
                           const std::string& value) {
    const std::string name = gameColumn(column);
    // An unknown column returns false without a message, unlike a failed update.
    if (!connection_ || name.empty()) return false;
    try {
        SqliteStatement update(*connection_, "UPDATE Game SET " + name + "=?1 WHERE ID =?2");
        update.bindText(1, value);
        bindGameID(update, 2, gameID);
        update.run();
        return true;
    } catch (const SqliteError& error) {
        return WriteFailed(gameID, DatabaseTroubleText(error));
    }
}

bool TBDB::WriteFailed(const std::string& gameID, const std::string& reason) {
    // Everything since the last commit is lost, and clearing bufferedGameID_ keeps the next game's
    // first tag from writing a row.
    connection_->rollbackQuietly();
    bufferedGameID_.clear();
    port_.ShowMessage(Tx(TextId::fs_filehandlingerror) + "\n" + gameID + "\n\n" + reason);
    return false;
}

void TBDB::CheckMissingDeclarers() {
    if (!connection_) return;
    // A passed-out game ("P", "Pass") has no declarer by nature.
    SqliteStatement query(*connection_,
                          "SELECT ID FROM Game WHERE Declarer='' AND (Contract<>'' AND "
                          "Contract<>'Pass' AND Contract<>'P') ORDER BY ID");
    std::string ids;
    while (query.step())
        ids += (ids.empty() ? "" : ", ") + query.columnText(0);
    if (!ids.empty()) port_.ShowMessage(Tx(TextId::fs_missingdeclarers) + "\n" + ids);
}

bool TBDB::Commit() {
    if (!connection_) return false;
    try {
        connection_->commit();
        return true;
    } catch (const SqliteError& error) {
        // The message names the game currently being collected, which may be empty.
        port_.ShowMessage(Tx(TextId::fs_filehandlingerror) + "\n" + bufferedGameID_ + "\n\n" +
                          DatabaseTroubleText(error));
        return false;
    }
}

std::string TBDB::GetData(const std::string& gameID, const std::string& key,
                          const std::string& defaultValue) {
    if (gameID.empty() || !connection_) return defaultValue;
    SqliteStatement query(*connection_,
                          "SELECT CAST(Value AS BLOB) FROM Data WHERE ID = ?1 AND lower(Key) = ?2");
    bindGameID(query, 1, gameID);
    query.bindText(2, AsciiLower(key));
    return query.step() ? query.columnText(0) : defaultValue;
}

std::string TBDB::GetLastID() {
    // An unusable store and an empty Game table both give "0".
    if (!connection_) return "0";
    // Integer IDs sort as numbers, so "10" comes after "9".
    SqliteStatement query(*connection_, "SELECT ID FROM Game ORDER BY ID DESC LIMIT 1");
    return query.step() ? query.columnText(0) : "0";
}

int TBDB::GameCount() {
    if (!connection_) return 0;
    SqliteStatement query(*connection_, "SELECT count(*) FROM Game");
    return query.step() ? query.columnInt(0) : 0;
}

std::vector<std::string> TBDB::GameIDs() {
    std::vector<std::string> ids;
    if (!connection_) return ids;
    SqliteStatement query(*connection_, "SELECT ID FROM Game ORDER BY ID");
    while (query.step())
        ids.push_back(query.columnText(0));
    return ids;
}

bool TBDB::ReadGame(const std::string& gameID, TPBNTags& tags) {
    if (!connection_) return false;
    SqliteStatement query(*connection_, "SELECT * FROM Game WHERE ID = ?1");
    bindGameID(query, 1, gameID);
    if (!query.step()) return false;
    // Columns are read by name, so this does not depend on their order in the table.
    tags[tpID] = query.columnText("ID");
    for (int k = FirstGameKey; k <= LastGameKey; ++k)
        tags[static_cast<std::size_t>(k)] =
            query.columnText(PBNKeyNames[static_cast<std::size_t>(k)]);
    return true;
}

std::vector<std::pair<std::string, std::string>> TBDB::ReadData(const std::string& gameID) {
    std::vector<std::pair<std::string, std::string>> rows;
    if (!connection_) return rows;
    SqliteStatement query(*connection_,
                          "SELECT Key, CAST(Value AS BLOB) FROM Data WHERE ID = ?1 ORDER BY Key");
    bindGameID(query, 1, gameID);
    while (query.step())
        rows.emplace_back(query.columnText(0), query.columnText(1));
    return rows;
}

std::optional<SqliteStatement> TBDB::SelectGames() {
    if (!connection_) return std::nullopt;
    // The statement is returned before its first step() and runs on this store's connection.
    return SqliteStatement(*connection_, "SELECT * FROM Game ORDER BY ID");
}

bool TBDB::ClearGames() {
    if (!connection_) return false;
    try {
        // Both tables are cleared in one call and then committed; the game being collected is
        // dropped with them.
        connection_->execute("DELETE FROM Game; DELETE FROM Data;");
        connection_->commit();
        bufferedGameID_.clear();
        dirty_ = false;
        return true;
    } catch (const SqliteError& error) {
        // There is no single game to name, so the message carries an empty ID.
        return WriteFailed("", DatabaseTroubleText(error));
    }
}

} // namespace rq
