#pragma once
// The deals CSV: one row per board with the four hands, their evaluations,
// the patterns they matched and the par result.

#include "files/file_writer.h"

namespace rq {

class SqliteStatement;

class TCsvWriter : public TFileWriter {
public:
    bool Write(TProjectBoards& boards, const TSettings* settings) override;

private:
    void WriteCsvHeader();
    void WriteCsvRow(const SqliteStatement& row);
};

} // namespace rq
