/*
 * Reads and writes single pattern rows keyed by set id and serial number. Load finds the row, the
 * caller edits Row, and Save writes the changes; when the row was missing, Save recreates it
 * first. Insert stores the empty template and clears Row, so text set afterwards becomes the
 * pending change.
 */
#include "storage/db_pattern.h"

#include "engine/pattern_line.h"
#include "resources/texts.h"
#include "storage/sqlite_statement.h"

#include <stdexcept>

namespace rq {

void TDBPattern::Insert(std::uint32_t SetId, std::int32_t Serial) {
    if (SetId == 0) throw std::runtime_error(Tx(TextId::sb_patternsetidzero));
    SqliteStatement insert(connection_, "insert into pattern (patternsetid, serialnumber, "
                                        "patternstring) values (?1, ?2, ?3)");
    insert.bindInt(1, SetId);
    insert.bindInt(2, Serial);
    insert.bindText(3, EmptyPatternLine());
    patternid = static_cast<std::uint32_t>(insert.runInsert());
    serialnumber = Serial;
    Row.Clear();
}

void TDBPattern::Load(std::uint32_t SetId, std::int32_t Serial) {
    // If one set holds duplicate serials, the lowest patternid wins.
    SqliteStatement select(connection_,
                           "select * from pattern where patternsetid = ?1 and serialnumber = ?2 "
                           "order by patternid limit 1");
    select.bindInt(1, SetId);
    select.bindInt(2, Serial);
    if (select.step()) {
        Row.Load(select);
        patternid = static_cast<std::uint32_t>(Row.GetInt("patternid"));
    } else {
        Row.Clear();
        patternid = 0;
    }
    select.reset();
    serialnumber = Serial;
}

void TDBPattern::Save(std::uint32_t SetId) {
    if (!Row.Changed()) return;
    if (patternid == 0) {
        // Insert clears Row, so the text is kept here and set again. It then becomes the pending
        // change that WriteChanges stores in the new row.
        const std::string text = Row.GetText("patternstring");
        Insert(SetId, serialnumber);
        Row.SetText("patternstring", text);
    }
    Row.WriteChanges(connection_, "pattern", "patternid", patternid);
}

void TDBPattern::Delete() {
    SqliteStatement remove(connection_, "delete from pattern where patternid = ?1");
    remove.bindInt(1, patternid);
    remove.run();
}

} // namespace rq
