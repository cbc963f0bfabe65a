/*
 * Works on the adjustments table through TDBAdjustments, turning the dialog's commands into
 * lookups by name or id; replacing and deleting ask the user first and report through
 * TLibraryOutcome.
 */
#include "projects/adjustment_library.h"

#include "engine/user_port.h"
#include "resources/texts.h"
#include "storage/db_adjustments.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"

namespace rq {
namespace {

// Question text followed by the set's name in parentheses.
std::string namedQuestion(TextId id, const std::string& name) {
    return Tx(id) + " (" + name + ")";
}

} // namespace

std::vector<TAdjListRow> LoadAdjustmentList(SqliteConnection& connection) {
    std::vector<TAdjListRow> rows;
    {
        SqliteStatement select(connection, "select adjustmentsid, tpaname, isdefault "
                                           "from adjustments order by adjustmentsid");
        while (select.step())
            rows.push_back({static_cast<std::uint32_t>(select.columnInt64(0)), select.columnText(1),
                            select.columnBool(2)});
    }
    connection.commit();
    return rows;
}

TLibraryOutcome SaveAdjustments(SqliteConnection& connection, const std::string& name,
                                const std::string& fields, UserPort& port) {
    // An empty name is refused before the database is touched.
    if (name.empty()) return TLibraryOutcome::NotFound;
    TDBAdjustments set(connection);
    const std::uint32_t id = set.FindByName(name);
    // FindByName gives 0 when no set has that name; a new set is never stored as the default.
    if (id == 0) {
        set.Insert(fields, name, false);
        return TLibraryOutcome::Done;
    }
    if (!port.AskYesNo(namedQuestion(TextId::sb_replacelib, name)))
        return TLibraryOutcome::Declined;
    // The existing row is loaded and only its fields are replaced, so its id and default mark stay
    // as they were.
    set.Load(id);
    set.SetFields(fields);
    set.Save();
    return TLibraryOutcome::Done;
}

std::optional<std::string> ReadAdjustments(SqliteConnection& connection, const std::string& name) {
    TDBAdjustments set(connection);
    // An empty name gives none without a lookup.
    const std::uint32_t id = name.empty() ? 0 : set.FindByName(name);
    if (id == 0) return std::nullopt;
    set.Load(id);
    return set.FieldsText;
}

TLibraryOutcome DeleteAdjustments(SqliteConnection& connection, std::uint32_t id, UserPort& port) {
    TDBAdjustments set(connection);
    set.Load(id);
    // The loaded id is compared with the one asked for, so an id not in the table, or id 0, gives
    // NotFound before any question.
    if (set.adjustmentsid != id || id == 0) return TLibraryOutcome::NotFound;
    if (!port.AskYesNo(namedQuestion(TextId::sb_removepat, set.tpaname)))
        return TLibraryOutcome::Declined;
    set.Delete();
    return TLibraryOutcome::Done;
}

void SetDefaultAdjustments(SqliteConnection& connection, std::uint32_t id) {
    TDBAdjustments set(connection);
    set.Load(id);
    if (set.adjustmentsid != id || id == 0) return;
    // Only this set's flag is set and saved here; an id not found returns without saving anything.
    set.isdefault = true;
    set.Save();
}

} // namespace rq
