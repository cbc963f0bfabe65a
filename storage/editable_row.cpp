/*
 * Keeps a loaded copy of one row's columns and, apart from it, the list of columns written since;
 * every read looks in the written list first, so an unsaved change wins over the loaded value. In
 * a loaded row a write must name a loaded column and takes that column's stored spelling.
 * WriteChanges turns the written list into one update with numbered parameters, then merges the
 * written values into the loaded copy and empties the list, after which Changed is false.
 */
#include "storage/editable_row.h"

#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"

#include <charconv>
#include <stdexcept>
#include <strings.h>

namespace rq {
namespace {

// Case-insensitive for ASCII letters; the sizes are compared first because strncasecmp looks at
// a.size() bytes only, so "Name" equals "NAME" but not "Names".
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Tries the whole text as an integer, then as a floating number cut toward zero, else 0: "12"
// gives 12, "3.9" gives 3, "-2.5" gives -2, "12abc", " 12" and "" give 0.
std::int64_t textToInt(const std::string& text) {
    const char* end = text.data() + text.size();
    std::int64_t whole = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, whole);
    if (ec == std::errc() && ptr == end) return whole;
    double real = 0;
    auto [rptr, rec] = std::from_chars(text.data(), end, real);
    if (rec == std::errc() && rptr == end) return static_cast<std::int64_t>(real);
    return 0;
}

// Identifiers come from the table itself; quoting keeps a column that shares
// its name with a keyword usable.
std::string quotedName(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

} // namespace

// Clear first, so any write pending from an earlier row is dropped; a NULL column stays empty and
// every other column is kept as text, so numbers read back through textToInt.
void TEditableRow::Load(SqliteStatement& query) {
    Clear();
    const int count = query.columnCount();
    columns_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Column column{query.columnName(i), std::monostate{}};
        if (!query.columnIsNull(i)) column.value = query.columnText(i);
        columns_.push_back(std::move(column));
    }
    loaded_ = true;
}

void TEditableRow::Clear() {
    columns_.clear();
    written_.clear();
    loaded_ = false;
}

// Linear search through the written list and then the loaded columns; nullptr when neither has the
// name.
const TEditableRow::Value* TEditableRow::find(std::string_view column) const {
    for (const Column& c : written_)
        if (sameName(c.name, column)) return &c.value;
    for (const Column& c : columns_)
        if (sameName(c.name, column)) return &c.value;
    return nullptr;
}

// A column missing from a loaded row is a logic_error; in a row never loaded it reads as the
// shared empty value, so GetText gives "" and GetInt 0.
const TEditableRow::Value& TEditableRow::read(std::string_view column) const {
    static const Value empty;
    if (const Value* value = find(column)) return *value;
    if (loaded_) throw std::logic_error("no column " + std::string(column) + " in this row");
    return empty;
}

// Integers written by SetInt or SetBool come back as decimal text; NULL gives "".
std::string TEditableRow::GetText(std::string_view column) const {
    const Value& value = read(column);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    return {};
}

std::int64_t TEditableRow::GetInt(std::string_view column) const {
    const Value& value = read(column);
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
    if (const auto* text = std::get_if<std::string>(&value)) return textToInt(*text);
    return 0;
}

// Text is read as a floating number: "0.0" and "yes" are false, "0.5" is true.
bool TEditableRow::GetBool(std::string_view column) const {
    const Value& value = read(column);
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number != 0;
    if (const auto* text = std::get_if<std::string>(&value)) {
        double real = 0;
        const char* end = text->data() + text->size();
        auto [ptr, ec] = std::from_chars(text->data(), end, real);
        return ec == std::errc() && ptr == end && real != 0;
    }
    return false;
}

// Also true for a column of an unloaded row that was never written.
bool TEditableRow::IsNull(std::string_view column) const {
    return std::holds_alternative<std::monostate>(read(column));
}

// In an unloaded row any name is taken as given. A second write to the same column replaces the
// value and keeps its first place in the list.
void TEditableRow::write(std::string_view column, Value value) {
    std::string name(column);
    if (loaded_) {
        bool known = false;
        for (const Column& c : columns_)
            if (sameName(c.name, column)) {
                name = c.name;
                known = true;
            }
        if (!known) throw std::logic_error("no column " + name + " in this row");
    }
    for (Column& c : written_)
        if (sameName(c.name, column)) {
            c.value = std::move(value);
            return;
        }
    written_.push_back({std::move(name), std::move(value)});
}

void TEditableRow::SetText(std::string_view column, std::string value) {
    write(column, std::move(value));
}

void TEditableRow::SetInt(std::string_view column, std::int64_t value) {
    write(column, value);
}

// Kept as an integer, so WriteChanges binds it as an integer.
void TEditableRow::SetBool(std::string_view column, bool value) {
    write(column, std::int64_t{value ? 1 : 0});
}

void TEditableRow::WriteChanges(SqliteConnection& connection, std::string_view table,
                                std::string_view keyColumn, std::int64_t key) {
    if (written_.empty()) return;
    // Written "Name" then "Score", table players, key id: update "players" set "Name" = ?1,
    // "Score" = ?2 where "id" = ?3.
    std::string sql = "update " + quotedName(table) + " set ";
    for (std::size_t i = 0; i < written_.size(); ++i) {
        if (i > 0) sql += ", ";
        sql += quotedName(written_[i].name) + " = ?" + std::to_string(i + 1);
    }
    // The key takes the parameter number one past the last written column.
    const int keyIndex = static_cast<int>(written_.size()) + 1;
    sql += " where " + quotedName(keyColumn) + " = ?" + std::to_string(keyIndex);

    SqliteStatement update(connection, sql);
    for (std::size_t i = 0; i < written_.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        const Value& value = written_[i].value;
        // Each value is bound by its alternative; an empty value binds NULL.
        if (const auto* text = std::get_if<std::string>(&value))
            update.bindText(index, *text);
        else if (const auto* number = std::get_if<std::int64_t>(&value))
            update.bindInt(index, *number);
        else
            update.bindNull(index);
    }
    update.bindInt(keyIndex, key);
    // Should run throw, the merge below is not reached and the written values stay pending.
    update.run();

    // Written values replace loaded ones of the same name; in an unloaded row they are appended to
    // the columns, while loaded_ stays false.
    for (Column& w : written_) {
        bool merged = false;
        for (Column& c : columns_)
            if (sameName(c.name, w.name)) {
                c.value = std::move(w.value);
                merged = true;
            }
        if (!merged) columns_.push_back(std::move(w));
    }
    written_.clear();
}

} // namespace rq
