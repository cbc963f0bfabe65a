#pragma once

#include "storage/db_hand.h"
#include "storage/db_pattern.h"
#include "storage/editable_row.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rq {

class SqliteConnection;

// How one seat's definition is stored: the set row (`usepatterns`,
// `description`, `nrofpatterns`), its pattern rows in serial order and its
// hand row. The owner is a player of a project or an item of the pattern
// library. Nothing here commits; the owner's operation does.
class TDBPatternSet {
public:
    explicit TDBPatternSet(SqliteConnection& connection);

    std::uint32_t patternsetid = 0;
    // Entry i holds the pattern of serial number i + 1.
    std::vector<std::unique_ptr<TDBPattern>> Patterns;
    TDBHand Hand;
    // The loaded set row; callers write `description` and `usepatterns`.
    TEditableRow Row;

    int PatternCount() const { return static_cast<int>(Patterns.size()); }

    // A new set for the owner (the player when PlayerId > 0, else the library
    // item) with one pattern holding the empty template and an empty hand row.
    // `usepatterns` is stored as -1 or 0. The set row is not loaded.
    void Insert(std::uint32_t PlayerId, std::uint32_t LibraryId, bool UsePatterns);
    // Loads the owner's set with its patterns and hand. An owner without a set
    // leaves patternsetid 0 and no patterns.
    void Load(std::uint32_t PlayerId, std::uint32_t LibraryId);
    // Makes the set hold exactly these pattern lines, stored whole. Surplus
    // rows are deleted and missing rows inserted at once; the texts are
    // written by Save.
    void SetPatterns(const std::vector<std::string>& Lines);
    // Writes the changed patterns, the hand row (always) and the set row when
    // it was changed or the number of patterns differs from the stored one.
    void Save();
    // Deletes the pattern rows, the hand row and the set row.
    void Delete();

private:
    SqliteConnection& connection_;
    std::int64_t storedCount_ = 0;
};

} // namespace rq
