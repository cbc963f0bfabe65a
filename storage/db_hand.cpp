/*
 * Keeps the one hand row of a pattern set in step with a TEditableRow. Load reads the set's
 * lowest-id row, Insert creates an empty one, and Save writes the five card columns back, first
 * creating the row when none is known. Each statement is prepared anew on every call.
 */
#include "storage/db_hand.h"

#include "storage/sqlite_statement.h"

#include <array>
#include <string_view>

namespace rq {
namespace {

constexpr std::array<std::string_view, 5> kCardColumns = {"cards", "spade", "heart", "diamond",
                                                          "club"};

} // namespace

void TDBHand::Insert(std::uint32_t SetId) {
    SqliteStatement insert(connection_, "insert into hand (patternsetid) values (?1)");
    insert.bindInt(1, SetId);
    handid = static_cast<std::uint32_t>(insert.runInsert());
    Row.Clear();
}

void TDBHand::Load(std::uint32_t SetId) {
    SqliteStatement select(connection_,
                           "select * from hand where patternsetid = ?1 order by handid limit 1");
    select.bindInt(1, SetId);
    if (select.step()) {
        Row.Load(select);
        handid = static_cast<std::uint32_t>(Row.GetInt("handid"));
    } else {
        Row.Clear();
        handid = 0;
    }
    select.reset();
}

void TDBHand::Save(std::uint32_t SetId) {
    // Insert clears Row, so the caller's edits are copied and put back before the update writes
    // them. A SetId of 0 writes nothing.
    if (handid == 0) {
        if (SetId == 0) return;
        TEditableRow written = Row;
        Insert(SetId);
        Row = std::move(written);
    }
    SqliteStatement update(connection_, "update hand set cards = ?1, spade = ?2, heart = ?3, "
                                        "diamond = ?4, club = ?5 where handid = ?6");
    for (std::size_t i = 0; i < kCardColumns.size(); ++i)
        update.bindText(static_cast<int>(i) + 1, Row.GetText(kCardColumns[i]));
    update.bindInt(6, handid);
    update.run();
}

} // namespace rq
