#pragma once
// What a failed database operation means to the user: one sentence that names
// the cause (a full disk, a read-only folder, a file another program holds, a
// damaged file) and the folder or file, in place of SQLite's own words.

#include <array>
#include <string>

namespace rq {

class SqliteError;
class UserPort;

enum class TDatabaseTrouble { Full, ReadOnly, Locked, Damaged, Other, Count };

TDatabaseTrouble TroubleOf(const SqliteError& error);

// The message for the user.
std::string DatabaseTroubleText(const SqliteError& error);

// Tells each kind of trouble once: a sequence of steps on one database (the
// start, the exit) that fails at every step shows one message, not one per
// step.
class TDatabaseTroubleReport {
public:
    explicit TDatabaseTroubleReport(UserPort& port) : port_(port) {}

    void Report(const SqliteError& error);
    // A message of the program's own about trouble of that kind.
    void Report(TDatabaseTrouble kind, const std::string& text);
    bool Reported(TDatabaseTrouble kind) const { return told_[static_cast<std::size_t>(kind)]; }

private:
    UserPort& port_;
    std::array<bool, static_cast<std::size_t>(TDatabaseTrouble::Count)> told_{};
};

} // namespace rq
