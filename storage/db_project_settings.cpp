// The genericData half of TDBProject: small per-project settings by name and key.
#include "storage/db_project.h"

#include "storage/sqlite_connection.h"
#include "storage/sqlite_savepoint.h"
#include "storage/sqlite_statement.h"

namespace rq {
namespace {

// Only A to Z are folded, so other bytes, including UTF-8 sequences, are stored unchanged.
std::string asciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

void deleteSettingRows(SqliteConnection& connection, const std::string& name,
                       const std::string& key) {
    SqliteStatement remove(connection);
    // An empty name deletes the key under every name: key "7" with name "" removes each row whose
    // keyname is 7.
    if (name.empty()) {
        remove.setSql("delete from genericData where keyname = ?1");
        remove.bindText(1, key);
    } else {
        remove.setSql("delete from genericData where tablename = ?1 and keyname = ?2");
        remove.bindText(1, name);
        remove.bindText(2, key);
    }
    remove.run();
}

} // namespace

void TDBProject::SetSetting(std::string_view Name, std::string_view Key, std::string_view Value) {
    const std::string name = asciiLower(Name);
    const std::string key = asciiLower(Key);
    SqliteSavepoint savepoint(connection_);
    // Deleting first leaves exactly one row for the pair after the insert.
    deleteSettingRows(connection_, name, key);
    SqliteStatement insert(
        connection_, "insert into genericData (tablename, keyname, cValue) values (?1, ?2, ?3)");
    insert.bindText(1, name);
    insert.bindText(2, key);
    insert.bindText(3, Value);
    insert.run();
    savepoint.release();
    if (savepoint.beganTransaction()) connection_.commit();
}

std::string TDBProject::GetSetting(std::string_view Name, std::string_view Key,
                                   std::string_view Default) {
    // Whether a transaction was open is checked before the select, so only a transaction opened by
    // this read is committed or rolled back.
    const bool began = !connection_.inTransaction();
    std::string value(Default);
    try {
        SqliteStatement select(connection_, "select cValue from genericData where tablename = ?1 "
                                            "and keyname = ?2 limit 1");
        select.bindText(1, asciiLower(Name));
        select.bindText(2, asciiLower(Key));
        // An empty stored value is returned as it is, not replaced by Default.
        if (select.step()) value = select.columnText(0);
    } catch (...) {
        if (began) connection_.rollbackQuietly();
        throw;
    }
    if (began) connection_.commit();
    return value;
}

void TDBProject::DeleteSetting(std::string_view Name, std::string_view Key) {
    SqliteSavepoint savepoint(connection_);
    // Name and key are lowered here too, so the delete matches what SetSetting stored.
    deleteSettingRows(connection_, asciiLower(Name), asciiLower(Key));
    savepoint.release();
    if (savepoint.beganTransaction()) connection_.commit();
}

} // namespace rq
