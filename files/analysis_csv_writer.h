#pragma once
// The analysis CSV of the Testing menu: one row per board with North's
// evaluations and, by the window's mode, the lead, bidding-decision or
// practice figures of the board.

#include "engine/seat.h"
#include "files/file_writer.h"

#include <memory>

namespace rq {

class SqliteStatement;
class TFillRecord;
class UserPort;

class TCsvWriterTest : public TFileWriter {
public:
    TCsvWriterTest();
    ~TCsvWriterTest() override;

    bool Write(TProjectBoards& boards, const TSettings* settings) override;

private:
    void WriteTestCsvHeader();
    void WriteTestCsvRow(const SqliteStatement& row);
    // Par bid, par tricks and par score; "0" three times without a table.
    std::string ParFields(const SqliteStatement& row) const;
    std::string Number(double value, int decimals) const;

    // The board evaluation record of the rows, over seats of its own: the
    // export leaves the program's dealt seats alone.
    TSeatArray seats_ = MakeSeatArray();
    std::unique_ptr<UserPort> port_;
    std::unique_ptr<TFillRecord> record_;
};

} // namespace rq
