#include "storage_test_support.h"

#include "storage/database_factory.h"
#include "storage/sqlite_statement.h"
#include "support/fake_user_port.h"

#include <algorithm>
#include <stdexcept>

namespace rq::test {

std::vector<std::string> ColumnNames(SqliteConnection& connection, const std::string& table) {
    SqliteStatement info(connection, "select name from pragma_table_info(?1)");
    info.bindText(1, table);
    std::vector<std::string> names;
    while (info.step())
        names.push_back(info.columnText(0));
    return names;
}

std::vector<std::string> SchemaDump(SqliteConnection& connection) {
    std::vector<std::string> lines;
    SqliteStatement tables(connection, "select name from sqlite_master where type = 'table'");
    std::vector<std::string> names;
    while (tables.step())
        names.push_back(tables.columnText(0));
    for (const std::string& table : names) {
        SqliteStatement columns(
            connection, "select cid, name, type, dflt_value, pk from pragma_table_info(?1)");
        columns.bindText(1, table);
        while (columns.step())
            lines.push_back(table + " " + columns.columnText(0) + " " + columns.columnText(1) +
                            " " + columns.columnText(2) + " " + columns.columnText(3) + " " +
                            columns.columnText(4));
        SqliteStatement indexes(
            connection, "select name, [unique] from pragma_index_list(?1) where origin = 'c'");
        indexes.bindText(1, table);
        std::vector<std::pair<std::string, std::string>> found;
        while (indexes.step())
            found.emplace_back(indexes.columnText(0), indexes.columnText(1));
        for (const auto& [index, unique] : found) {
            SqliteStatement parts(connection, "select name, desc from pragma_index_xinfo(?1) "
                                              "where key = 1 order by seqno");
            parts.bindText(1, index);
            std::string line = "index " + table + " " + index + " unique=" + unique + ":";
            while (parts.step())
                line += " " + parts.columnText(0) + "/" + parts.columnText(1);
            lines.push_back(line);
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

long long CountOf(SqliteConnection& connection, const std::string& sql) {
    SqliteStatement query(connection, sql);
    if (!query.step()) throw std::runtime_error("no row: " + sql);
    return query.columnInt64(0);
}

void MakeDatabaseAtVersion(const std::filesystem::path& file, int version) {
    FakeUserPort port;
    TDatabaseFactory factory;
    ScriptedDeltaWorker worker(port);
    worker.target = version;
    worker.RunDeltas(factory, file.parent_path(), file.filename().string(),
                     TQnDeltaWorker::kDatabaseKind);
    if (worker.DBVersion != version) throw std::runtime_error("could not make the test file");
}

std::vector<std::string> ScriptedDeltaWorker::GetDefinitions(int index) {
    ++definitionCalls;
    if (!replaced.empty()) return replaced;
    std::vector<std::string> list = TQnDeltaWorker::GetDefinitions(index);
    if (static_cast<int>(list.size()) > target) list.resize(static_cast<std::size_t>(target));
    return list;
}

void ScriptedDeltaWorker::DefineDatabases() {
    DBNames = {kDatabaseKind};
    DeltaVersions = {target};
}

} // namespace rq::test
