// run_bench: runs "Create deals" headless for a named scenario into a
// temporary database and reports the speed, beside the dealer's own time for
// the same deals.
//
//   run_bench --scenario NAME --deals N [--seed S]
//
// prints "scenario=NAME deals=N seconds=T deals_per_second=R dealer_seconds=D
// storing_percent=P", where P is what the run takes beyond the dealer.

#include "analysis/deal_run.h"
#include "bench/bench_support.h"
#include "bench/deal_scenarios.h"
#include "engine/adjustment_values.h"
#include "engine/dds_binding.h"
#include "engine/dealer.h"
#include "engine/engine_state.h"
#include "storage/project_state.h"
#include "storage/storage_state.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

using namespace rq;
using namespace rq::bench;

// The dealer alone, searching each board in the run's slices of tries.
double dealerSeconds(const Scenario& scenario, int deals, std::int32_t seed, UserPort& port) {
    TEngineState state;
    TDealer dealer(state);
    const auto start = std::chrono::steady_clock::now();
    if (!PrepareScenario(state, scenario, dealer, port)) return -1;
    state.DealSeed = seed;
    for (int d = 0; d < deals; ++d) {
        std::int64_t tries = 0;
        for (;;) {
            const TDealSearch search =
                dealer.DealUntilMatch(TDealRun::TriesPerTurn - tries % TDealRun::TriesPerTurn);
            tries += search.Attempts;
            if (search.Matched) break;
        }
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

int usage() {
    std::cerr << "usage: run_bench --scenario NAME --deals N [--seed S]\nscenarios: "
              << ScenarioNames() << "\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    ScenarioOptions options;
    for (int i = 1; i < argc; ++i)
        if (!ReadScenarioOption(argc, argv, i, options)) return usage();
    const auto [name, deals, seed] = options;
    const Scenario* scenario = FindScenario(name);
    if (scenario == nullptr || deals < 1 || deals > 9999) return usage();

    const std::filesystem::path folder = MakeScratchFolder("run_bench");
    ConsolePort port;
    const auto count = static_cast<int>(deals);
    const auto startSeed = static_cast<std::int32_t>(seed);
    const double dealer = dealerSeconds(*scenario, count, startSeed, port);
    const double run = runSeconds(*scenario, count, startSeed, port, folder);
    std::filesystem::remove_all(folder);
    if (dealer < 0 || run < 0) return 1;

    std::printf("scenario=%s deals=%d seconds=%.3f deals_per_second=%.1f dealer_seconds=%.3f "
                "storing_percent=%.1f\n",
                name.c_str(), count, run, run > 0 ? count / run : 0.0, dealer,
                dealer > 0 ? 100.0 * (run - dealer) / dealer : 0.0);
    return 0;
}
