// run_bench: runs "Create deals" headless for a named scenario into a
// temporary database and reports the speed, beside the dealer's own time for
// the same deals, the storing of those boards alone and the floor under it
// (the same rows written by plain SQLite calls).
//
//   run_bench --scenario NAME --deals N [--seed S] [--repeat K]
//             [--compare-generator PATH]
//
// prints one line: "scenario=NAME deals=N seconds=T deals_per_second=R
// dealer_seconds=D store_seconds=W floor_seconds=F store_over_floor_percent=P
// peak_rss_kb=M", with --compare-generator also "generator_seconds=G
// run_to_generator=T/G". Each time is the best of K runs. The run deals on a
// worker thread: give it two cores when pinning (taskset -c 2,3). Storing and
// floor are left out (shown as -1) above 100,000 deals, where the boards
// would not fit in memory; the run itself keeps its memory flat.

#include "analysis/deal_run.h"
#include "analysis/hand_facts.h"
#include "bench/bench_support.h"
#include "bench/deal_scenarios.h"
#include "bench/generator_compare.h"
#include "bench/store_floor.h"
#include "engine/adjustment_values.h"
#include "engine/dds_binding.h"
#include "engine/deal_text.h"
#include "engine/dealer.h"
#include "engine/engine_state.h"
#include "storage/board_appender.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"
#include "storage/storage_state.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace rq;
using namespace rq::bench;

constexpr long long kMaxDeals = 10'000'000;
constexpr long long kMaxStoredInMemory = 100'000;

// The dealer alone, searching each board in the run's slices of tries; with
// `boards`, also each board as the run stores it.
double dealerSeconds(const Scenario& scenario, int deals, std::int32_t seed, UserPort& port,
                     std::vector<TBoardData>* boards = nullptr) {
    TEngineState state;
    TDealer dealer(state);
    const auto start = std::chrono::steady_clock::now();
    if (!PrepareScenario(state, scenario, dealer, port)) return -1;
    state.DealSeed = seed;
    const TAdjustmentValues adjustments = TAdjustmentValues::Defaults();
    for (int d = 0; d < deals; ++d) {
        std::int64_t tries = 0;
        for (;;) {
            const TDealSearch search = dealer.DealUntilMatch(TDealRun::TriesPerStopCheck -
                                                             tries % TDealRun::TriesPerStopCheck);
            tries += search.Attempts;
            if (search.Matched) break;
        }
        if (boards == nullptr) continue;
        TBoardData& board = boards->emplace_back();
        board.projectid = 1;
        board.sequenceid = d + 1;
        board.date = "2024.05.17";
        board.boardnumber = 1;
        board.dealer = "N";
        board.vulnerability = "None";
        board.deal = DealToPBN(North, state.DealtSeats);
        MakeHandFacts(state.DealtSeats, adjustments, board);
        board.ComputeSortableHoldings();
    }
    return SecondsSince(start);
}

// The whole run into a fresh database in `folder`.
double runSeconds(const Scenario& scenario, int deals, std::int32_t seed, UserPort& port,
                  const std::filesystem::path& folder) {
    TStorageState storage(port);
    if (!OpenNewProjectDatabase(storage, folder, "run_bench.db3")) return -1;

    TEngineState engine;
    TProjectState project;
    project.Settings.MainMode = 1;
    const TAdjustmentValues adjustments = TAdjustmentValues::Defaults();
    NoProgress progress;
    DDSBinding solver; // not loaded: a Bidding Decisions run asks it nothing
    TDealRun run({engine, project, *storage.ProjectBoards, *storage.DBProject, adjustments, port,
                  progress, solver});

    const auto start = std::chrono::steady_clock::now();
    DefineScenario(engine, scenario);
    if (!run.CheckHandDefinitions()) return -1;
    engine.DealSeed = seed;
    const TDealRunResult result = run.CreateDeals(deals);
    const double seconds = SecondsSince(start);
    return result.End == TDealRunEnd::Completed ? seconds : -1;
}

// The boards stored as the run stores them, into a fresh database in
// `folder`.
double storeSeconds(std::vector<TBoardData> boards, UserPort& port,
                    const std::filesystem::path& folder) {
    TStorageState storage(port);
    if (!OpenNewProjectDatabase(storage, folder, "store_bench.db3")) return -1;
    TProjectBoards& list = *storage.ProjectBoards;
    for (TBoardData& board : boards)
        board.projectid = list.GetProjectId();
    const auto start = std::chrono::steady_clock::now();
    TBoardAppender appender(list);
    for (TBoardData& board : boards)
        appender.Append(board);
    appender.Commit();
    return SecondsSince(start);
}

double floorSeconds(const std::vector<TBoardData>& boards, UserPort& port,
                    const std::filesystem::path& folder) {
    {
        TStorageState storage(port);
        if (!OpenNewProjectDatabase(storage, folder, "floor_bench.db3")) return -1;
    }
    return RawFloorSeconds(boards, folder / "floor_bench.db3");
}

// The best of `repeat` timings; negative when one failed.
double best(int repeat, const std::function<double()>& timing) {
    double fastest = -1;
    for (int i = 0; i < repeat; ++i) {
        const double seconds = timing();
        if (seconds < 0) return -1;
        fastest = fastest < 0 ? seconds : std::min(fastest, seconds);
    }
    return fastest;
}

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int usage() {
    std::cerr << "usage: run_bench --scenario NAME --deals N [--seed S] [--repeat K] "
                 "[--compare-generator PATH]\nscenarios: "
              << ScenarioNames() << "\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    ScenarioOptions options;
    std::string generator;
    long long repeat = 1;
    for (int i = 1; i < argc; ++i) {
        if (ReadScenarioOption(argc, argv, i, options)) continue;
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage();
        if (arg == "--compare-generator")
            generator = argv[++i];
        else if (arg == "--repeat")
            repeat = std::atoll(argv[++i]);
        else
            return usage();
    }
    const auto [name, deals, seed] = options;
    const Scenario* scenario = FindScenario(name);
    if (scenario == nullptr || deals < 1 || deals > kMaxDeals || repeat < 1) return usage();

    const std::filesystem::path folder = MakeScratchFolder("run_bench");
    ConsolePort port;
    const auto count = static_cast<int>(deals);
    const auto startSeed = static_cast<std::int32_t>(seed);
    const int times = static_cast<int>(repeat);
    auto fresh = [&] {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    };

    // The run first, so that the peak memory is the run's.
    const double run = best(times, [&] {
        fresh();
        return runSeconds(*scenario, count, startSeed, port, folder);
    });
    const long peakKiB = peakResidentKiB();
    const double dealer =
        best(times, [&] { return dealerSeconds(*scenario, count, startSeed, port); });
    double store = -1, floor = -1;
    if (deals <= kMaxStoredInMemory) {
        std::vector<TBoardData> boards;
        boards.reserve(static_cast<std::size_t>(count));
        dealerSeconds(*scenario, count, startSeed, port, &boards);
        store = best(times, [&] {
            fresh();
            return storeSeconds(boards, port, folder);
        });
        floor = best(times, [&] {
            fresh();
            return floorSeconds(boards, port, folder);
        });
    }
    double generatorTime = 0;
    if (!generator.empty())
        generatorTime = best(times, [&] {
            return GeneratorSeconds(generator, scenario->generatorInput, deals, seed, folder);
        });
    std::filesystem::remove_all(folder);
    if (dealer < 0 || run < 0 || generatorTime < 0) return 1;

    std::printf("scenario=%s deals=%d seconds=%.3f deals_per_second=%.1f dealer_seconds=%.3f "
                "store_seconds=%.3f floor_seconds=%.3f store_over_floor_percent=%.1f "
                "peak_rss_kb=%ld",
                name.c_str(), count, run, run > 0 ? count / run : 0.0, dealer, store, floor,
                floor > 0 && store > 0 ? 100.0 * (store - floor) / floor : -1.0, peakKiB);
    if (!generator.empty())
        std::printf(" generator_seconds=%.3f run_to_generator=%.2f", generatorTime,
                    run / generatorTime);
    std::printf("\n");
    return 0;
}
