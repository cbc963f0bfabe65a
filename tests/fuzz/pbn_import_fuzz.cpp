// PBN files come from anywhere: any bytes must import as boards or refused
// boards with messages, never crash, read past the input, store a broken
// deal or quote a long value in a message. Each input is read into a project
// of a scratch database, whose boards are deleted again afterwards. An input
// ending in ESC presses Escape at the first turn of the event loop: nothing
// of it may stay.
#include "analysis/hand_facts.h"
#include "engine/adjustment_values.h"
#include "engine/deal_text.h"
#include "engine/run_progress.h"
#include "engine/text_encoding.h"
#include "engine/user_port.h"
#include "files/board_hand_facts.h"
#include "files/deal_file_text.h"
#include "files/fill_record.h"
#include "files/pbn_import.h"
#include "storage/database_factory.h"
#include "storage/delta_worker.h"
#include "storage/project_boards.h"
#include "storage/schema_steps.h"
#include "storage/sqlite_connection.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace rq;

class EscapePort : public SilentUserPort {
public:
    bool escape = false;
    bool EscapePressed() override { return escape; }
};

// The count the progress starts with: the boards the reading then finds.
class CountingProgress : public TRunProgress {
public:
    std::int64_t started = -1;
    void Start(std::int64_t count, const std::string&) override { started = count; }
    void Position(std::int64_t) override {}
    void Stop(bool, std::int64_t) override {}
};

struct World {
    std::filesystem::path folder;
    EscapePort port;
    std::unique_ptr<SqliteConnection> db;
    std::unique_ptr<TProjectBoards> boards;
    TSeatArray seats = MakeSeatArray();
    TFillRecord record{seats, port};
    TAdjustmentValues adjustments;

    World() {
        const char* shm = "/dev/shm";
        std::filesystem::path base = std::filesystem::is_directory(shm)
                                         ? std::filesystem::path(shm)
                                         : std::filesystem::temp_directory_path();
        std::string made = (base / "rq-pbn-fuzz-XXXXXX").string();
        if (!::mkdtemp(made.data())) std::abort();
        folder = made;
        TDatabaseFactory factory;
        TQnDeltaWorker worker(port);
        if (!worker.RunDeltas(factory, folder, "fuzz.db3", TQnDeltaWorker::kDatabaseKind))
            std::abort();
        db = std::make_unique<SqliteConnection>(folder / "fuzz.db3");
        db->executeWithoutTransaction("PRAGMA synchronous = OFF");
        boards = std::make_unique<TProjectBoards>(*db);
        boards->SetProject(1);
        boards->LoadBoardList();
        adjustments.SetFields(DefaultAdjustmentValues);
    }
    // The database goes with the run: a folder left behind in the shared
    // memory at every run would fill it.
    ~World() {
        boards.reset();
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;
};

constexpr std::size_t kLongestProblem = 2048;

World& world() {
    static World instance;
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    w.port.escape = size > 0 && data[size - 1] == 0x1B;
    TDealFileLines file =
        DealFileLines(std::string_view(reinterpret_cast<const char*>(data), size));
    // Nothing else may reach the database.
    for (const std::string& line : file.Lines)
        if (!IsValidUtf8(line)) std::abort();
    {
        CountingProgress progress;
        TPbnReader reader(
            *w.boards,
            [&w](int) {
                return MakeHandFactsCallBack(
                    w.boards->GetBoardData(), w.record, w.seats,
                    [&w](TBoardData& board) { MakeHandFacts(w.seats, w.adjustments, board); });
            },
            &w.port, &progress);
        reader.ReadLines(std::move(file));
        // Every stored deal is a whole deal; a stop keeps none.
        w.boards->SetIndex(-1);
        int stored = 0;
        while (const TBoardData* board = w.boards->NextBoard()) {
            ++stored;
            if (ReadPbnDeal(board->deal).Fault != TDealFault::None) std::abort();
            if (board->boardnumber < 1) std::abort();
        }
        if (reader.BoardsRead() > reader.BoardsInFile()) std::abort();
        // A message quotes at most 80 characters of a value.
        for (const std::string& problem : reader.Problems())
            if (problem.size() > kLongestProblem) std::abort();
        if (reader.Stopped() && stored != 0) std::abort();
        if (!reader.Stopped() && stored != reader.BoardsRead()) std::abort();
        if (!reader.Stopped() && progress.started != reader.BoardsInFile()) std::abort();
    }
    w.boards->DeleteAllBoards();
    return 0;
}
