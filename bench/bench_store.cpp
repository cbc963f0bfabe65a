// Board store timing: bench_store --boards N
// Creates a database, inserts N boards (three rows each) in one batch, loads
// the board list and walks every board outside batch mode (each load in a
// transaction of its own, as a user stepping through boards), then prints one
// line of figures. list_bytes is what the loaded list keeps on the heap;
// quick_check_seconds is the check of the file that every start runs.
#include "engine/user_port.h"
#include "projects/database_verification.h"
#include "storage/database_factory.h"
#include "storage/project_boards.h"
#include "storage/schema_steps.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

class StderrPort : public rq::UserPort {
public:
    void ShowMessage(const std::string& text) override { std::cerr << text << '\n'; }
    bool AskYesNo(const std::string&) override { return false; }
};

// Large blocks are mapped on their own and counted apart.
std::size_t heapInUse() {
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void fillBoard(rq::TBoardData& board, int n) {
    static const char* const holdings[4][4] = {{"AKQJ", "T98", "765", "432"},
                                               {"T98", "765", "432", "AKQJ"},
                                               {"765", "432", "AKQJ", "T98"},
                                               {"432", "AKQJ", "T98", "765"}};
    board.sequenceid = n;
    board.boardnumber = n;
    board.dealer = "N";
    board.vulnerability = "None";
    board.date = "2024.05.17";
    board.deal = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
    board.patno = "1~2~3~4";
    board.pattrump = "S~H~D~C";
    for (int seat = 0; seat < 4; ++seat) {
        rq::THandData& hand = board.HandRecords[static_cast<std::size_t>(seat)];
        hand.s = holdings[seat][0];
        hand.h = holdings[seat][1];
        hand.d = holdings[seat][2];
        hand.c = holdings[seat][3];
        hand.hcp = 10;
        hand.zar = 20;
        hand.tp = 11.5;
        hand.kr = 9.35;
        hand.ltc = 7.5;
        hand.shape = "4333";
        hand.sortedshape = "4333";
    }
}

} // namespace

int main(int argc, char** argv) {
    int boards = 10000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--boards") == 0) boards = std::atoi(argv[i + 1]);
    if (boards <= 0) {
        std::cerr << "usage: bench_store --boards N\n";
        return 2;
    }

    std::random_device random;
    const auto folder =
        std::filesystem::temp_directory_path() / ("rq-bench-" + std::to_string(random()));
    std::filesystem::create_directory(folder);
    int status = 0;
    {
        StderrPort port;
        rq::TDatabaseFactory factory;
        rq::TQnDeltaWorker worker(port);
        worker.RunDeltas(factory, folder, "bench.db3", rq::TQnDeltaWorker::kDatabaseKind);
        rq::SqliteConnection connection(folder / "bench.db3");
        rq::TProjectBoards list(connection);
        list.SetProject(1);

        auto start = Clock::now();
        rq::TBoardData& board = list.NewBoard();
        list.SetBatchMode(true);
        for (int n = 1; n <= boards; ++n) {
            fillBoard(board, n);
            list.InsertBoard();
        }
        list.SetBatchMode(false);
        const double insertSeconds = secondsSince(start);

        list.SetProject(1);
        const std::size_t heapBefore = heapInUse();
        start = Clock::now();
        list.LoadBoardList();
        const double listSeconds = secondsSince(start);
        const std::size_t listBytes = heapInUse() - heapBefore;

        start = Clock::now();
        int walked = 0;
        for (auto* current = list.FirstBoard(); current; current = list.NextBoard())
            ++walked;
        const double walkSeconds = secondsSince(start);
        if (walked != boards) {
            std::cerr << "walked " << walked << " boards of " << boards << '\n';
            status = 1;
        }
        // The check every start runs on the application database.
        connection.close();
        start = Clock::now();
        const bool checked = rq::QuickCheckPasses(connection);
        const double checkSeconds = secondsSince(start);
        if (!checked) status = 1;
        std::printf("boards=%d insert_seconds=%.3f list_seconds=%.3f walk_seconds=%.3f "
                    "list_bytes=%zu quick_check_seconds=%.3f file_bytes=%ju\n",
                    boards, insertSeconds, listSeconds, walkSeconds, listBytes, checkSeconds,
                    static_cast<std::uintmax_t>(std::filesystem::file_size(folder / "bench.db3")));
    }
    std::filesystem::remove_all(folder);
    return status;
}
