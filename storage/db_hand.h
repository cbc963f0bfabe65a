#pragma once

#include "storage/editable_row.h"

#include <cstdint>

namespace rq {

class SqliteConnection;

// The hand row of a pattern set: the seat's fixed cards in `cards`, `spade`,
// `heart`, `diamond` and `club`. Nothing here commits; the set's owner does.
class TDBHand {
public:
    explicit TDBHand(SqliteConnection& connection) : connection_(connection) {}

    std::uint32_t handid = 0;
    TEditableRow Row;

    // A new row holding only its set id.
    void Insert(std::uint32_t SetId);
    // Loads the set's hand row; a missing row leaves handid 0.
    void Load(std::uint32_t SetId);
    // Rewrites the five card columns whether changed or not. A set whose hand
    // row has gone missing gets a new one.
    void Save(std::uint32_t SetId);

private:
    SqliteConnection& connection_;
};

} // namespace rq
