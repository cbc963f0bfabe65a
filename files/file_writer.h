#pragma once
// The base of the deal-file writers: the output file, written line by line
// with CR LF under a temporary name and put in place only when complete, and
// the reading of the project's boards.

#include "engine/atomic_file.h"
#include "files/export_settings.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace rq {

class SqliteStatement;
class TProjectBoards;

class TFileWriter {
public:
    TFileWriter() = default;
    // Ends a read of the boards that a failure left open.
    virtual ~TFileWriter();
    TFileWriter(const TFileWriter&) = delete;
    TFileWriter& operator=(const TFileWriter&) = delete;

    // Starts the file; false with `error` when it cannot be made. An existing
    // file of that name stays as it is until CloseStream.
    bool CreateStream(const std::filesystem::path& fileName, std::string& error);
    // The bytes of `text` as they are, then CR LF.
    void WriteLine(std::string_view text);
    // Puts the complete file in place of the target; false with `error` when
    // a write or the rename failed (the target is then untouched).
    bool CloseStream(std::string& error);

    // Writes the whole file; the base writes nothing. Database failures throw.
    virtual bool Write(TProjectBoards& boards, const TSettings* settings);

protected:
    // Opens the project's boards in sequence order ("select " + `select` and
    // the project filter). The read ends with ReadDone or the writer, and
    // commits nothing that another store left pending.
    SqliteStatement& OpenBoards(std::string select);
    void ReadDone() noexcept;

    TProjectBoards* Boards = nullptr;
    TSettings Settings;

private:
    TAtomicFileWriter stream_;
    SqliteStatement* query_ = nullptr;
    bool readBegan_ = false;
};

} // namespace rq
