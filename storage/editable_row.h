#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rq {

class SqliteConnection;
class SqliteStatement;

// One table row a store has loaded for its callers to read and change column by
// column. Writing a column marks the row changed, even with the same value;
// the store writes the changed columns back. Column names compare without
// regard to case.
//
// A row that was never loaded (its table row is missing) reads as empty texts
// and zeros; a loaded row refuses a column its table does not have.
class TEditableRow {
public:
    // Copies the current row of `query`.
    void Load(SqliteStatement& query);
    // Forgets the row: not loaded, nothing changed.
    void Clear();
    bool IsLoaded() const { return loaded_; }
    bool Changed() const { return !written_.empty(); }

    std::string GetText(std::string_view column) const;
    std::int64_t GetInt(std::string_view column) const;
    // Any non-zero number is true.
    bool GetBool(std::string_view column) const;
    bool IsNull(std::string_view column) const;

    void SetText(std::string_view column, std::string value);
    void SetInt(std::string_view column, std::int64_t value);
    // Stored as 1 or 0.
    void SetBool(std::string_view column, bool value);

    // Runs "update <table> set <written columns> where <keyColumn> = key" with
    // bound values, then counts the written values as loaded. Nothing happens
    // when no column was written.
    void WriteChanges(SqliteConnection& connection, std::string_view table,
                      std::string_view keyColumn, std::int64_t key);

private:
    using Value = std::variant<std::monostate, std::int64_t, std::string>;
    struct Column {
        std::string name;
        Value value;
    };

    const Value* find(std::string_view column) const;
    const Value& read(std::string_view column) const;
    void write(std::string_view column, Value value);

    std::vector<Column> columns_; // as loaded
    std::vector<Column> written_; // in the order first written
    bool loaded_ = false;
};

} // namespace rq
