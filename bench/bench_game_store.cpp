// The board evaluation record is filled once per board row of a statistics
// run, and the game store takes one row per game of a loaded file.

#include "engine/seat.h"
#include "engine/user_port.h"
#include "files/rodizi_ini.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// Drops every message and answers yes to every question, so neither the record nor the store ever
// stops to ask.
class SilentPort : public rq::UserPort {
public:
    void ShowMessage(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return true; }
};

// One full deal as PBN text written from North, with 13 cards per hand.
const std::string kDeal = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";

void BM_FillBoardRow(benchmark::State& state) {
    SilentPort port;
    rq::TSeatArray seats = rq::MakeSeatArray();
    rq::TFillRecord record(seats, port);
    // Answers each column name with a fixed text, and "?" for any name it does not know.
    const auto row = [](std::string_view column) -> std::string {
        if (column == "ID") return "1";
        if (column == "Deal") return kDeal;
        if (column == "Dealer") return "N";
        if (column == "Contract") return "4S";
        if (column == "Result") return "10";
        if (column == "OptimumResultTable") return "99AA799AA799AA799AA7";
        if (column == "OptimumResult") return "4S NS";
        if (column == "OptimumScore") return "NS 420";
        return "?";
    };
    for (auto _ : state) {
        // The same row is filled on every iteration. DoNotOptimize on ComputedScore keeps the
        // compiler from discarding the fill.
        record.FillRow(row);
        benchmark::DoNotOptimize(record.ComputedScore);
    }
}
BENCHMARK(BM_FillBoardRow);

void BM_StoreGames(benchmark::State& state) {
    SilentPort port;
    rq::TSeatArray seats = rq::MakeSeatArray();
    const auto file = std::filesystem::temp_directory_path() / "rq-bench-game-store.sql";
    for (auto _ : state) {
        // Removing the old file and opening a new store are not timed, so only the storing and the
        // commit count.
        state.PauseTiming();
        std::filesystem::remove(file);
        rq::TRodiziINI store(file, port, seats);
        state.ResumeTiming();
        // Stores four tags for each of range(0) games, then writes one game under the last id and
        // commits once.
        for (int game = 1; game <= state.range(0); ++game) {
            const std::string id = std::to_string(game);
            store.StoreTag(id, "Board", id);
            store.StoreTag(id, "Deal", kDeal);
            store.StoreTag(id, "Contract", "4S");
            store.StoreTag(id, "Annotator", "bench");
        }
        store.WriteGame(std::to_string(state.range(0)), store.FillRecord, true);
        store.Commit();
    }
    std::filesystem::remove(file);
    // Items are counted as iterations times games, so the reported rate is games per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreGames)->Arg(1000);

} // namespace
