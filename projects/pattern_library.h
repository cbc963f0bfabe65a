#pragma once
// The pattern library as its picker uses it: named copies of seat
// definitions (a set of patterns or thirteen fixed cards), listed, saved from
// a seat, read into a seat and deleted. Names are matched exactly and always
// bound, so any text (quotes, "itemname") is an ordinary name.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class SqliteConnection;
class TSeat;
class UserPort;

// What the picker is shown for; the values are those of LibraryMode.
enum class TLibraryMode { Save = 0, Read = 1, Delete = 2 };

inline constexpr std::size_t MaxListedLibraryItems = 100;

struct TLibraryListRow {
    std::string Name;
    std::string Cards; // the fixed cards, spades first; empty for a pattern set
};

// The "Cards" column is shown for a seat defined by fixed cards, and when
// deleting (every item is listed then).
bool LibraryShowsCards(TLibraryMode mode, bool seatUsesPatterns);

// Saving and reading list the items of the seat's kind, deleting lists all;
// only names that contain `filter` (any case, a literal text); at most
// MaxListedLibraryItems by name, the filter applied first. Commits.
std::vector<TLibraryListRow> LoadLibraryList(SqliteConnection& connection, TLibraryMode mode,
                                             bool seatUsesPatterns, std::string_view filter);

enum class TLibraryOutcome { Done, NotFound, Declined };

// Stores the seat's definition under `name`; an item of that name, of either
// kind, is replaced only after "Replace this item? (name)" is answered Yes.
// The seat's set name becomes `name`. Fixed cards that cannot be stored are
// reported on the port and left out.
TLibraryOutcome SavePatternSet(SqliteConnection& connection, TSeat& seat, const std::string& name,
                               UserPort& port);

// Copies the item into the seat.
TLibraryOutcome ReadPatternSet(SqliteConnection& connection, TSeat& seat, const std::string& name);

// Deletes the item with its patterns and cards after "Remove this item?
// (name)" is answered Yes.
TLibraryOutcome DeletePatternSet(SqliteConnection& connection, const std::string& name,
                                 UserPort& port);

} // namespace rq
