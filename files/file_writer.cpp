/*
 * Gives the deal-file writers an output file written as CR LF lines and committed as a whole, plus
 * a read of the project's boards that rolls back only a transaction the read itself opened. Write
 * only records the boards and settings. OpenBoards and ReadDone bracket each read, and the
 * destructor ends any read still open.
 */
#include "files/file_writer.h"

#include "storage/project_boards.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"

namespace rq {

TFileWriter::~TFileWriter() {
    ReadDone();
}

bool TFileWriter::CreateStream(const std::filesystem::path& fileName, std::string& error) {
    return stream_.Open(fileName, error);
}

void TFileWriter::WriteLine(std::string_view text) {
    stream_.Write(text);
    stream_.Write("\r\n");
}

bool TFileWriter::CloseStream(std::string& error) {
    return stream_.Commit(error);
}

bool TFileWriter::Write(TProjectBoards& boards, const TSettings* settings) {
    Boards = &boards;
    if (settings) Settings = *settings;
    return true;
}

SqliteStatement& TFileWriter::OpenBoards(std::string select) {
    ReadDone();
    // This is true only when no transaction was open before the query, so ReadDone never rolls
    // back a transaction that another store holds.
    readBegan_ = !Boards->Connection().inTransaction();
    query_ = &Boards->OpenBoardsQuery(std::move(select));
    return *query_;
}

void TFileWriter::ReadDone() noexcept {
    if (query_) query_->reset();
    query_ = nullptr;
    // Only reads happened in a transaction this writer began.
    if (readBegan_ && Boards) Boards->Connection().rollbackQuietly();
    readBegan_ = false;
}

} // namespace rq
