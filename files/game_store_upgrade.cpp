// Bringing a game store made by an older version of the program up to date.

#include "engine/ascii_text.h"
#include "files/game_store.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_savepoint.h"
#include "storage/sqlite_statement.h"

#include <set>

namespace rq {

void TBDB::UpgradeDatabase() {
    if (!IsUsable()) return;
    // An old Player table has another layout; nothing reads it any more.
    if (ColumnExists("Player", "StripSeq") || !ColumnExists("Player", "PNorth"))
        DropTable("Player");

    SqliteConnection& connection = *connection_;
    if (TableExists("Game")) {
        // Dates "2021-03-04" and "03.04.2021" become "2021.03.04".
        connection.execute("UPDATE Game SET Date = substr(Date,1,4)||'.'||substr(Date,6,2)||'.'||"
                           "substr(Date,9,2) WHERE Date LIKE '____-__-__'");
        connection.execute("UPDATE Game SET Date = substr(Date,7,4)||'.'||substr(Date,1,5) "
                           "WHERE Date LIKE '__.__.____'");
        connection.execute("UPDATE Game SET Date = '' WHERE Date='?'");
        // Lead cards ("SA") are data: only a column that is new gets the mark.
        if (!ColumnExists("Game", "Lead")) {
            connection.execute("ALTER TABLE Game ADD Lead");
            connection.execute("UPDATE Game SET Lead='X'");
        }
        connection.commit();
    }

    SqliteStatement creation(
        connection, "SELECT sql FROM sqlite_master WHERE type='table' AND tbl_name='Game'");
    const std::string sql = creation.step() ? creation.columnText(0) : std::string();
    creation.reset();
    if (TableExists("Game") && sql.find("NOCASE") == std::string::npos) RebuildGameNoCase();
    connection.commit();
}

// Makes Game again with case-blind columns, keeping its rows. Only the
// columns both tables have are copied, so a table of an older layout
// survives too.
void TBDB::RebuildGameNoCase() {
    SqliteConnection& connection = *connection_;
    SqliteSavepoint savepoint(connection);
    connection.execute("DROP TABLE IF EXISTS TempGame");
    connection.execute(GameTableSql("TempGame"));

    std::set<std::string> existing;
    SqliteStatement columns(connection, "SELECT name FROM pragma_table_info('Game')");
    while (columns.step())
        existing.insert(AsciiLower(columns.columnText(0)));
    std::string shared = existing.contains("id") ? "ID" : "";
    for (int k = FirstGameKey; k <= LastGameKey; ++k) {
        const std::string& name = PBNKeyNames[static_cast<std::size_t>(k)];
        if (existing.contains(AsciiLower(name))) shared += (shared.empty() ? "" : ",") + name;
    }
    if (!shared.empty())
        connection.execute("INSERT OR REPLACE INTO TempGame (" + shared + ") SELECT " + shared +
                           " FROM Game");
    connection.execute("DROP TABLE Game");
    connection.execute("ALTER TABLE TempGame RENAME TO Game");
    connection.execute(GameDealIndexSql);
    savepoint.release();
}

} // namespace rq
