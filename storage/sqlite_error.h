#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace rq {

// An error reported by SQLite. `code` is SQLite's primary result code
// (SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_CONSTRAINT, ...); the message holds
// SQLite's text and, when there is one, the statement that failed. `file` is
// the database it happened on and `systemError` the errno of the system call
// that failed beneath it (0 when none did), so that a message can name the
// cause: a full disk, a read-only folder.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message, std::filesystem::path file = {},
                int systemError = 0)
        : std::runtime_error(message), code_(code), file_(std::move(file)),
          systemError_(systemError) {}

    int code() const { return code_; }
    const std::filesystem::path& file() const { return file_; }
    int systemError() const { return systemError_; }
    // True for the codes that mean "this file is not a usable database".
    bool isDamage() const;
    // True when another connection holds the file (after the busy timeout).
    bool isBusy() const;

private:
    int code_;
    std::filesystem::path file_;
    int systemError_;
};

} // namespace rq
