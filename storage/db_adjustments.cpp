/*
 * Reads and writes rows of the adjustments table through one TDBAdjustments object, whose fields
 * hold the loaded row. Each write runs inside CommitWork; Insert then loads the new row by its id.
 * LoadDefault takes the row flagged default, else the first row with the default name, else makes
 * one. Flags are stored as -1 or 0.
 */
#include "storage/db_adjustments.h"

#include "resources/texts.h"
#include "storage/committed_work.h"
#include "storage/first_id.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"

namespace rq {
namespace {

// Rows are read back with columnBool, and LoadDefault's query tests `is true`, which any nonzero
// value meets.
constexpr int kTrueFlag = -1;

int flag(bool value) {
    return value ? kTrueFlag : 0;
}

} // namespace

void TDBAdjustments::Insert(const std::string& Fields, const std::string& Name, bool IsDefault) {
    std::uint32_t id = 0;
    CommitWork(connection_, [&] {
        SqliteStatement insert(connection_,
                               "insert into adjustments (adjustmentfields, tpaname, isdefault) "
                               "values (?1, ?2, ?3)");
        insert.bindText(1, Fields);
        insert.bindText(2, Name);
        insert.bindInt(3, flag(IsDefault));
        // The new row's id, cut to 32 bits, is the one Load reads back.
        id = static_cast<std::uint32_t>(insert.runInsert());
    });
    Load(id);
}

void TDBAdjustments::Load(std::uint32_t Id) {
    {
        SqliteStatement select(connection_, "select adjustmentsid, tpaname, isdefault, "
                                            "adjustmentfields from adjustments "
                                            "where adjustmentsid = ?1");
        select.bindInt(1, Id);
        // An id with no row leaves the fields as they were.
        if (select.step()) {
            adjustmentsid = static_cast<std::uint32_t>(select.columnInt64(0));
            tpaname = select.columnText(1);
            isdefault = select.columnBool(2);
            SetFields(select.columnText(3));
        }
    }
    // The select's block has closed it before the commit runs.
    connection_.commit();
}

bool TDBAdjustments::Save() {
    // Nothing is written without a name and fields; false tells the caller so.
    if (tpaname.empty() || FieldsText.empty()) return false;
    CommitWork(connection_, [&] {
        // Clearing every flag in the same commit leaves this row the only one marked.
        if (isdefault) connection_.execute("update adjustments set isdefault = 0");
        SqliteStatement update(connection_,
                               "update adjustments set adjustmentfields = ?1, tpaname = ?2, "
                               "isdefault = ?3 where adjustmentsid = ?4");
        update.bindText(1, FieldsText);
        update.bindText(2, tpaname);
        update.bindInt(3, flag(isdefault));
        update.bindInt(4, adjustmentsid);
        update.run();
    });
    return true;
}

void TDBAdjustments::Delete() {
    // Committed at once: a later rollback on the shared connection (an
    // aborted run) must not bring the set back.
    CommitWork(connection_, [&] {
        SqliteStatement remove(connection_, "delete from adjustments where adjustmentsid = ?1");
        remove.bindInt(1, adjustmentsid);
        remove.run();
    });
}

std::uint32_t TDBAdjustments::FindByName(std::string_view Name) {
    SqliteStatement select(connection_, "select adjustmentsid from adjustments "
                                        "where tpaname = ?1 order by adjustmentsid limit 1");
    select.bindText(1, Name);
    return ReadFirstId(connection_, select);
}

void TDBAdjustments::LoadDefault() {
    std::uint32_t marked = 0;
    {
        SqliteStatement select(connection_, "select adjustmentsid from adjustments "
                                            "where isdefault is true order by adjustmentsid "
                                            "limit 1");
        // marked stays 0 when no row is flagged, and 0 is taken as no row.
        if (select.step()) marked = static_cast<std::uint32_t>(select.columnInt64(0));
    }
    if (marked != 0) {
        Load(marked);
        return;
    }
    const std::string& name = Tx(TextId::sb_defaultadjustmentsname);
    if (const std::uint32_t named = FindByName(name)) {
        Load(named);
        // The row found by name is flagged and saved, so the next call finds it by its flag.
        isdefault = true;
        Save();
    } else {
        // With neither, a default set is made from DefaultAdjustmentValues and loaded.
        Insert(DefaultAdjustmentValues, name, true);
    }
}

} // namespace rq
