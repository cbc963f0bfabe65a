#pragma once
// What a failed database operation means to the user: one sentence that names
// the cause (a full disk, a read-only folder, a file another program holds, a
// damaged file) and the folder or file, in place of SQLite's own words. The
// words and the statement that failed go to the log (engine/error_log.h).

#include <array>
#include <exception>
#include <filesystem>
#include <string>

namespace rq {

class SqliteError;
class UserPort;

enum class TDatabaseTrouble { Full, ReadOnly, Locked, Damaged, Other, Count };

TDatabaseTrouble TroubleOf(const SqliteError& error);

// The one message for the user about a failure of database work, whatever
// caught it: for an SqliteError the cause and the file; for a broken
// invariant of the program (whose text may quote a statement) the program's
// own sentence; for a file that could not be used its name and the system's
// reason; any other error's own text. The error's full text is logged.
std::string DatabaseTroubleText(const std::exception& error);

// The cause of a failure of a file the program works on in `folder`, the
// user's folder it keeps it in (an import's working copy in the data
// folder): a full disk or a read-only folder named by `folder`, any other
// cause as DatabaseTroubleText tells it.
std::string WorkingFileTroubleText(const std::exception& error,
                                   const std::filesystem::path& folder);

// The cause of a failed write of any other file (a PDF), told as database
// trouble is: a full disk or a read-only folder naming the folder, a file
// that may not be written in a folder that takes files naming the file,
// `refusal` (ReplacedFile's words) for a file refused for another reason (a
// folder or a pipe of its name), another failure of the system naming the
// file and the system's reason; `refusal` when errorNumber is 0 (no cause
// known). `file` is the file the write replaces, in the folder it is built in.
std::string FileTroubleText(const std::filesystem::path& file, int errorNumber,
                            const std::string& refusal = {});

// Gathers what goes wrong in a sequence of steps on one database (the start,
// the exit) and tells it in one message at its end: each kind of trouble once,
// with the other failures of the sequence beside it, instead of a message per
// step.
class TDatabaseTroubleReport {
public:
    // Which kinds of trouble were told.
    using TToldKinds = std::array<bool, static_cast<std::size_t>(TDatabaseTrouble::Count)>;

    explicit TDatabaseTroubleReport(UserPort& port) : port_(port) {}
    // Goes on from an earlier part of the same sequence (the exit's first
    // steps), which told `told` already: the same trouble is not told again.
    TDatabaseTroubleReport(UserPort& port, const TToldKinds& told) : port_(port), told_(told) {}

    void Report(const SqliteError& error);
    // A message of the program's own about trouble of that kind.
    void Report(TDatabaseTrouble kind, const std::string& text);
    // Another failure of the sequence (a file that is no database).
    void Note(const std::string& text);
    bool Reported(TDatabaseTrouble kind) const { return told_[static_cast<std::size_t>(kind)]; }
    const TToldKinds& Told() const { return told_; }

    // Shows what was gathered since the last Flush, in one message.
    void Flush();

private:
    UserPort& port_;
    TToldKinds told_{};
    std::string pending_;
};

} // namespace rq
