// Time of one solver call of the double-dummy batch: trick tables with par of 32
// random deals, and of the lead analysis: every lead of 32 deals.
#include "engine/dds_binding.h"
#include "engine/deal_text.h"
#include "engine/user_port.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <numeric>
#include <random>

namespace {

// Passes every solver message to standard error and answers no to every yes/no question, so
// loading the solver never waits for a person.
class ConsolePort : public rq::UserPort {
public:
    void ShowMessage(const std::string& text) override { std::cerr << text << '\n'; }
    bool AskYesNo(const std::string&) override { return false; }
};

std::vector<std::string> randomDeals(int count) {
    // A fixed seed gives the same 32 deals on every run, so timings stay comparable.
    std::mt19937 random(1234567);
    std::vector<int> deck(52);
    std::vector<std::string> deals;
    for (int d = 0; d < count; ++d) {
        std::iota(deck.begin(), deck.end(), 0);
        std::shuffle(deck.begin(), deck.end(), random);
        // masks[seat][suit] holds one bit per card: position i of the shuffled deck goes to seat i
        // / 13, and card value c goes to suit c / 13 at bit c % 13 + 2. For example, card 27 at
        // position 40 sets bit 1 << 3 in suit 2 of seat 3.
        std::array<std::array<int, rq::SuitCount>, rq::SeatCount> masks{};
        for (int i = 0; i < 52; ++i)
            masks[static_cast<std::size_t>(i / 13)][static_cast<std::size_t>(deck[i] / 13)] |=
                1 << (deck[i] % 13 + 2);
        deals.push_back(rq::PBNDealFromMasks(rq::North, masks));
    }
    return deals;
}

// The static initializer loads the solver once per process, on the first benchmark that needs it.
// A failed load exits with status 1, because no timing can run without it.
rq::DDSBinding& solver() {
    static rq::DDSBinding binding;
    static const bool loaded = [] {
        ConsolePort port;
        return binding.LoadDDS(port) == 0;
    }();
    if (!loaded) std::exit(1);
    return binding;
}

void TablesWithParOf32Deals(benchmark::State& state) {
    const auto deals = randomDeals(rq::kMaxBoardsPerDDSCall);
    std::vector<rq::DDTableResult> results;
    // The deals are built before the loop and the result vector is reused, so each iteration times
    // only the solver call.
    for (auto _ : state)
        if (solver().CalcTablesWithPar(deals, 0, results) != rq::kDDSSuccess)
            state.SkipWithError("solver error");
}
// Each call is timed in milliseconds, with the count of iterations fixed at three.
BENCHMARK(TablesWithParOf32Deals)->Unit(benchmark::kMillisecond)->Iterations(3);

void AllLeadsOf32Deals(benchmark::State& state) {
    const auto deals = randomDeals(rq::kMaxBoardsPerDDSCall);
    std::vector<futureTricks> results;
    for (auto _ : state)
        if (solver().SolveLeads(deals, 0, 2, results) != rq::kDDSSuccess)
            state.SkipWithError("solver error");
}
BENCHMARK(AllLeadsOf32Deals)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
