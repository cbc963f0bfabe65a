#pragma once
// The LIN file of a project's boards: one line per board with its number,
// dealer, the four hands and the vulnerability.

#include "files/file_writer.h"

#include <string>

namespace rq {

class TBoardData;

class TLinWriter : public TFileWriter {
public:
    // Walks the board list, which is left on the last board written.
    bool Write(TProjectBoards& boards, const TSettings* settings) override;

private:
    void WriteLinBoard(const TBoardData& board);
};

// "md|" with the dealer digit and the hands of South, West, North and East,
// then "|sv|" and the vulnerability letter.
std::string LinDealAndVul(const TBoardData& board);

} // namespace rq
