#pragma once

#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"

#include <cstdint>

namespace rq {

// The id in the first column of `select`'s first row, or 0 when it finds no
// row. A lookup is a read of its own: its transaction ends with it.
inline std::uint32_t ReadFirstId(SqliteConnection& connection, SqliteStatement& select) {
    std::uint32_t id = 0;
    if (select.step()) id = static_cast<std::uint32_t>(select.columnInt64(0));
    select.reset();
    connection.commit();
    return id;
}

} // namespace rq
