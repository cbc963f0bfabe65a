#pragma once

#include <stdexcept>
#include <string>

namespace rq {

// An error reported by SQLite. `code` is SQLite's primary result code
// (SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_CONSTRAINT, ...); the message holds
// SQLite's text and, when there is one, the statement that failed.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

    int code() const { return code_; }
    // True for the codes that mean "this file is not a usable database".
    bool isDamage() const;

private:
    int code_;
};

} // namespace rq
