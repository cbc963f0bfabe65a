#pragma once

#include "storage/db_pattern_set.h"
#include "storage/editable_row.h"

#include <cstdint>
#include <string_view>

namespace rq {

class SqliteConnection;

// One item of the pattern library: a library row (`itemname`, unique) and the
// pattern set that holds the saved seat definition. A new item starts as the
// scratch item "no_name" and is named at its first Save.
//
// To save a seat under a name: FindByName; Load the item found (after the user
// agreed to replace it) or Insert; write `itemname`; fill the set from the
// seat; Save.
class TDBLibrary {
public:
    explicit TDBLibrary(SqliteConnection& connection);

    std::uint32_t libraryid = 0;
    TEditableRow Row;
    TDBPatternSet PatternSet;

    // Stands on the scratch item: reuses an existing one as it is (UsePatterns
    // is then not applied), or makes one with an empty-template pattern and
    // commits. The item is loaded.
    void Insert(bool UsePatterns);
    // Loads the item row and its set; a missing item leaves libraryid 0.
    void Load(std::uint32_t LibraryId);
    // Renames the item when its row was changed, saves the set and commits. A
    // name another item has throws (unique index) with nothing kept.
    void Save();
    // Deletes the loaded item with its set and commits.
    void Delete();
    // The item named exactly Name (case-sensitive); 0 for none. Commits.
    std::uint32_t FindByName(std::string_view Name);

private:
    SqliteConnection& connection_;
};

} // namespace rq
