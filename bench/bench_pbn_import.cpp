// Read deals from PBN over files other programs might write: games with many
// notes (each note looked up once: time in proportion to the file), a file of
// nothing but Deal tags, and long values that every later board inherits (the
// database grows in proportion to the file, never by the value times the
// boards).
//   bench_pbn_import [--benchmark_filter=...]
#include "analysis/hand_facts.h"
#include "bench_support.h"
#include "engine/adjustment_values.h"
#include "engine/deal_text.h"
#include "files/board_hand_facts.h"
#include "files/fill_record.h"
#include "files/import_handler.h"
#include "storage/project_boards.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    return rq::bench::ProgramScratchFolder("bench_pbn_import");
}

using rq::bench::WriteTextFile;

// A deal of its own for each number, written from North.
std::string dealText(int number) {
    std::array<int, 52> cards{};
    std::iota(cards.begin(), cards.end(), 0);
    std::mt19937 random(static_cast<unsigned>(number));
    std::shuffle(cards.begin(), cards.end(), random);
    std::array<std::array<int, rq::SuitCount>, rq::SeatCount> masks{};
    for (std::size_t i = 0; i < cards.size(); ++i)
        masks[i / 13][static_cast<std::size_t>(cards[i] / 13)] |= 1 << (cards[i] % 13 + 2);
    return rq::PBNDealFromMasks(rq::North, masks);
}

// A project in a database of its own, the window's evaluation of each board
// and a progress display (which counts the games first, as the window's does).
class Importer {
public:
    explicit Importer(const std::string& name) : storage_(port_) {
        file_ = folder() / name;
        fs::remove(file_);
        ok_ = rq::bench::OpenNewProjectDatabase(storage_, folder(), name);
        adjustments_.SetFields(rq::DefaultAdjustmentValues);
    }
    bool ok() const { return ok_; }

    rq::TImportResult import(const fs::path& pbn) {
        rq::TProjectBoards& boards = *storage_.ProjectBoards;
        rq::TImportResult result;
        rq::TImportHandler::Import(
            "pbn", pbn, boards, false,
            [this, &boards](int) {
                return rq::MakeHandFactsCallBack(boards.GetBoardData(), record_, seats_,
                                                 [this](rq::TBoardData& board) {
                                                     rq::MakeHandFacts(seats_, adjustments_, board);
                                                 });
            },
            port_, &result, &progress_);
        return result;
    }
    void deleteBoards() { storage_.ProjectBoards->DeleteAllBoards(); }
    std::uintmax_t databaseBytes() const { return fs::file_size(file_); }

private:
    rq::bench::ConsolePort port_;
    rq::bench::NoProgress progress_;
    rq::TStorageState storage_;
    rq::TSeatArray seats_ = rq::MakeSeatArray();
    rq::TFillRecord record_{seats_, port_};
    rq::TAdjustmentValues adjustments_;
    fs::path file_;
    bool ok_ = false;
};

// Ten games, each with `notes` Note tags and a call that refers to all of them.
std::string notesFile(int notes) {
    std::string text;
    for (int game = 1; game <= 10; ++game) {
        text += "[Board \"" + std::to_string(game) + "\"]\n[Dealer \"N\"]\n[Deal \"" +
                dealText(game) + "\"]\n[Auction \"N\"]\n1C";
        for (int n = 1; n <= notes; ++n)
            text += " =" + std::to_string(n) + "=";
        text += "\nPass Pass Pass\n";
        for (int n = notes; n >= 1; --n)
            text += "[Note \"" + std::to_string(n) + ":alert " + std::to_string(n) + "\"]\n";
        text += "\n";
    }
    return text;
}

void BM_ImportManyNotes(benchmark::State& state) {
    const int kilobytes = static_cast<int>(state.range(0));
    // About 28 bytes a note: its tag and its reference.
    const std::string text = notesFile(kilobytes * 1024 / 28 / 10);
    const fs::path pbn = folder() / ("notes-" + std::to_string(kilobytes) + ".pbn");
    WriteTextFile(pbn, text);
    Importer importer("notes.db3");
    if (!importer.ok()) return state.SkipWithError("no database");
    int read = 0;
    for (auto _ : state) {
        read = importer.import(pbn).BoardsRead;
        state.PauseTiming();
        importer.deleteBoards();
        state.ResumeTiming();
    }
    if (read != 10) state.SkipWithError("not every board was read");
    const double megabytes = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    state.counters["MB"] = megabytes;
    state.counters["s_per_MB"] = benchmark::Counter(
        megabytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(static_cast<benchmark::IterationCount>(text.size()));
}
BENCHMARK(BM_ImportManyNotes)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A file of nothing but Deal tags, as deal generators write them.
void BM_ImportDealTagsOnly(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += "[Deal \"" + dealText(n) + "\"]\n\n";
    const fs::path pbn = folder() / ("deals-" + std::to_string(count) + ".pbn");
    WriteTextFile(pbn, text);
    Importer importer("deals.db3");
    if (!importer.ok()) return state.SkipWithError("no database");
    for (auto _ : state) {
        if (importer.import(pbn).BoardsRead != count) {
            state.SkipWithError("boards refused");
            break;
        }
        state.PauseTiming();
        importer.deleteBoards();
        state.ResumeTiming();
    }
    state.counters["boards_per_s"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ImportDealTagsOnly)->Arg(10000)->Unit(benchmark::kMillisecond);

// `boards` boards after one Event of `eventBytes`: the database's growth
// against the file's size. An event longer than boards may carry refuses the
// first board and is passed on to none, so the others are stored without it;
// the longest allowed grows the database by the event once a board, which the
// file pays in part for with the board's deal.
void BM_StoredSizeOfAnInheritedValue(benchmark::State& state) {
    const auto eventBytes = static_cast<std::size_t>(state.range(0));
    const int boards = static_cast<int>(state.range(1));
    std::string text = "[Event \"" + std::string(eventBytes, 'e') + "\"]\n";
    for (int n = 1; n <= boards; ++n)
        text += "[Board \"" + std::to_string(n) + "\"]\n[Deal \"" + dealText(n) + "\"]\n\n";
    const fs::path pbn = folder() / "event.pbn";
    WriteTextFile(pbn, text);
    double growth = 0;
    int read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Importer importer("event.db3");
        if (!importer.ok()) return state.SkipWithError("no database");
        const auto before = importer.databaseBytes();
        state.ResumeTiming();
        read = importer.import(pbn).BoardsRead;
        growth = static_cast<double>(importer.databaseBytes() - before);
    }
    state.counters["boards_read"] = read;
    state.counters["file_KB"] = static_cast<double>(text.size()) / 1024.0;
    state.counters["growth_KB"] = growth / 1024.0;
    state.counters["growth_per_file_byte"] = growth / static_cast<double>(text.size());
}
BENCHMARK(BM_StoredSizeOfAnInheritedValue)
    ->Args({1024 * 1024, 200}) // far too long: the first board refused
    ->Args({1024, 200})        // the longest allowed
    ->Args({1024, 2000})
    ->Args({0, 2000}) // no event: the growth of the boards alone
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
