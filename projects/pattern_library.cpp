/*
 * Serves the library picker. It lists library items with SQL chosen by mode, and saves, reads and
 * deletes items through TDBLibrary by exact name. Listing and reading commit the connection after
 * their work. Saving over an existing item and deleting ask the user first through the port and
 * return Declined on No.
 */
#include "projects/pattern_library.h"

#include "engine/seat.h"
#include "engine/user_port.h"
#include "projects/seat_pattern_set.h"
#include "resources/texts.h"
#include "storage/db_library.h"
#include "storage/like_pattern.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"

namespace rq {
namespace {

// Set flags are stored as -1 (or 1 by older versions) and 0.
constexpr std::string_view kAllItems =
    "select itemname, cards from library join patternset on (patternset.libraryid = "
    "library.libraryid) left join hand on (hand.patternsetid = patternset.patternsetid) "
    "where library.libraryid > 0";
// Pattern sets only: there is no join to hand, so the cards column is an empty string.
constexpr std::string_view kPatternItems =
    "select itemname, '' from library join patternset on (patternset.libraryid = "
    "library.libraryid) where library.libraryid > 0 and patternset.usepatterns <> 0";
// An inner join to hand, unlike the left join used for deletion, so a card set without a hand row
// is not listed here.
constexpr std::string_view kCardItems =
    "select itemname, cards from library join patternset on (patternset.libraryid = "
    "library.libraryid) join hand on (hand.patternsetid = patternset.patternsetid) "
    "where library.libraryid > 0 and patternset.usepatterns = 0";

std::string question(TextId id, const std::string& name) {
    return Tx(id) + " (" + name + ")";
}

} // namespace

bool LibraryShowsCards(TLibraryMode mode, bool seatUsesPatterns) {
    return mode == TLibraryMode::Delete || !seatUsesPatterns;
}

std::vector<TLibraryListRow> LoadLibraryList(SqliteConnection& connection, TLibraryMode mode,
                                             bool seatUsesPatterns, std::string_view filter) {
    // Delete lists every item, whatever the seat uses.
    std::string sql(mode == TLibraryMode::Delete ? kAllItems
                    : seatUsesPatterns           ? kPatternItems
                                                 : kCardItems);
    // The filter is always bound as ?1. Only the column is lowered here, the pattern comes from
    // ContainsLikePattern, and a backslash escapes within it.
    if (!filter.empty()) sql += " and lower(itemname) like ?1 escape '\\'";
    // The limit applies after filtering and ordering, so the result is the first 100 matching
    // names in order.
    sql += " order by itemname limit " + std::to_string(MaxListedLibraryItems);

    std::vector<TLibraryListRow> rows;
    {
        // The block ends the statement's life before the commit.
        SqliteStatement select(connection, sql);
        if (!filter.empty()) select.bindText(1, ContainsLikePattern(filter));
        while (select.step())
            rows.push_back({select.columnText(0), select.columnText(1)});
    }
    connection.commit();
    return rows;
}

TLibraryOutcome SavePatternSet(SqliteConnection& connection, TSeat& seat, const std::string& name,
                               UserPort& port) {
    TDBLibrary item(connection);
    // A found item of either kind is loaded and overwritten; a new item is inserted with the
    // seat's kind.
    if (const std::uint32_t id = item.FindByName(name)) {
        if (!port.AskYesNo(question(TextId::sb_replacelib, name))) return TLibraryOutcome::Declined;
        item.Load(id);
    } else {
        item.Insert(seat.UsePatterns);
    }
    item.Row.SetText("itemname", name);
    seat.PatternSetName = name;
    // The set is filled before Save, and Save runs even when the result carries a message.
    const StoreResult stored = SeatToPatternSet(seat, item.PatternSet);
    item.Save();
    if (!stored.message.empty()) port.ShowMessage(stored.message);
    return TLibraryOutcome::Done;
}

TLibraryOutcome ReadPatternSet(SqliteConnection& connection, TSeat& seat, const std::string& name) {
    TDBLibrary item(connection);
    const std::uint32_t id = item.FindByName(name);
    // An unknown name leaves the seat unchanged.
    if (id == 0) return TLibraryOutcome::NotFound;
    item.Load(id);
    connection.commit();
    PatternSetToSeat(item.PatternSet, seat);
    return TLibraryOutcome::Done;
}

TLibraryOutcome DeletePatternSet(SqliteConnection& connection, const std::string& name,
                                 UserPort& port) {
    TDBLibrary item(connection);
    const std::uint32_t id = item.FindByName(name);
    if (id == 0) return TLibraryOutcome::NotFound;
    // The lookup comes before the question, so an unknown name returns NotFound without asking
    // anything.
    if (!port.AskYesNo(question(TextId::sb_removepat, name))) return TLibraryOutcome::Declined;
    item.Load(id);
    item.Delete();
    return TLibraryOutcome::Done;
}

} // namespace rq
