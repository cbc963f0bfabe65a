/*
 * Runs SQLite's checks on an open connection and turns their answers into lines the user can read.
 * A healthy database answers its integrity and quick checks with a single row reading "ok", while
 * damage gives one row per problem, so both check functions count rows as well as read the text.
 * VerfiyDatabase runs the integrity check, the foreign key check and a create-and-drop of a table,
 * and any std::exception becomes two closing lines. QuickCheckPasses and VerfiyDatabase end the
 * connection's transaction before they return or rethrow.
 */
#include "projects/database_verification.h"

#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_factory.h"
#include "storage/database_trouble.h"
#include "storage/sqlite_error.h"

#include <exception>

namespace rq {

bool IntegrityCheckPasses(SqliteConnection& connection) {
    SqliteStatement integrity(connection, "PRAGMA integrity_check");
    int rows = 0;
    bool ok = false;
    while (integrity.step()) {
        ++rows;
        // Only the last row's text is kept, so the row count in the return is what makes two or
        // more rows fail even when the last one reads "ok".
        ok = integrity.columnText(0) == "ok";
    }
    return rows == 1 && ok;
}

bool QuickCheckPasses(SqliteConnection& connection) {
    bool ok = false;
    try {
        {
            SqliteStatement check(connection, "PRAGMA quick_check");
            int rows = 0;
            while (check.step())
                ok = ++rows == 1 && check.columnText(0) == "ok";
        }
        connection.commit();
    } catch (const SqliteError& error) {
        connection.rollbackQuietly();
        // A busy database goes up to the caller instead of reading as damaged; any other engine
        // error counts as a failed check.
        if (error.isBusy()) throw;
        return false;
    }
    return ok;
}

std::string DamagedDatabaseNotConnected(const std::filesystem::path& file,
                                        const std::filesystem::path& connected) {
    return FormatText(Tx(TextId::sb_dbdamagedstay), {file.string(), connected.string()});
}

std::vector<std::string> VerfiyDatabase(SqliteConnection& connection) {
    std::vector<std::string> report;
    try {
        if (connection.inTransaction()) connection.commit();
        report.push_back(Tx(IntegrityCheckPasses(connection) ? TextId::sb_verify_integrity_ok
                                                             : TextId::sb_verify_integrity_not_ok));
        {
            SqliteStatement foreignKeys(connection, "PRAGMA foreign_key_check");
            // Only the first row is read: any row at all means a violation, and its first two
            // columns are appended to the line.
            if (foreignKeys.step()) {
                report.push_back(Tx(TextId::sb_verify_fk_errors));
                report.push_back(Tx(TextId::sb_verify_fk_row) + foreignKeys.columnText(0) + " " +
                                 foreignKeys.columnText(1));
            } else {
                report.push_back(Tx(TextId::sb_verify_no_fk_errors));
            }
        }
        // Each statement is committed on its own, so the table is made and dropped in two
        // transactions; a failure in either lands in the catch.
        connection.execute("create table test (xyz integer)");
        connection.commit();
        connection.execute("drop table test");
        connection.commit();
        report.push_back(Tx(TextId::sb_verify_schema_ok));
    } catch (const std::exception& error) {
        report.push_back(Tx(TextId::sb_verify_unexpected));
        report.push_back(Tx(TextId::sb_verify_error_line) + DatabaseTroubleText(error));
    }
    // After an exception a transaction may still be open; it is rolled back so the connection is
    // returned without one.
    if (connection.inTransaction()) connection.rollbackQuietly();
    return report;
}

} // namespace rq
