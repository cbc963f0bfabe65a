// deal_bench: deals a named scenario as "Create deals" would and reports the
// speed.
//
//   deal_bench --scenario NAME --deals N [--seed S] [--print] [--plain]
//
// prints "scenario=NAME deals=N attempts=A seconds=T deals_per_second=R",
// after the deals as PBN texts with --print. --plain deals the same scenario by
// plain rejection (a shuffled 52-card deck, the same filter) for comparison.

#include "bench/bench_support.h"
#include "bench/deal_scenarios.h"
#include "engine/adjustment_values.h"
#include "engine/deal_filter.h"
#include "engine/deal_text.h"
#include "engine/dealer.h"
#include "engine/engine_state.h"
#include "engine/random_source.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace rq;
using namespace rq::bench;

// The baseline: every deal a fresh shuffle of the whole deck, fixed cards
// given first.
std::int64_t dealPlain(TEngineState& state, const THCPBounds& bounds,
                       const TAdjustmentValues& adjustments, TMT19937& random) {
    // `fixed` gathers every card given to the seats, with one letter per card from 'A' to 'A' +
    // 51. `deck` holds the remaining letters, which are the only cards the shuffle moves.
    std::string fixed, deck;
    for (const TSeat& seat : state.DefinedSeats)
        fixed += seat.FixedCards;
    for (char c = 'A'; c < 'A' + 52; ++c)
        if (fixed.find(c) == std::string::npos) deck += c;
    // Returns the number of shuffles up to and including the one that passed. If no deal ever
    // passes the filter, the loop never returns.
    for (std::int64_t attempts = 1;; ++attempts) {
        for (std::size_t i = deck.size() - 1; i >= 1; --i) {
            // Scales a 32-bit draw to 0..i by multiplying and taking the high 32 bits. For
            // example, a draw of 2^31 with i = 9 gives j = (2^31 · 10) >> 32 = 5.
            const auto j = static_cast<std::size_t>((std::uint64_t{random()} * (i + 1)) >> 32);
            std::swap(deck[i], deck[j]);
        }
        // `next` walks through the shuffled deck. Each seat keeps its fixed cards and takes only
        // enough to reach 13, so a seat with 2 fixed cards takes the next 11.
        std::size_t next = 0;
        for (int seat = North; seat <= West; ++seat) {
            TSeat& hand = state.DealtSeats[seat];
            hand.Cards = state.DefinedSeats[seat].FixedCards;
            const std::size_t need = 13 - hand.Cards.size();
            hand.Cards.append(deck, next, need);
            next += need;
        }
        // The whole deal is tested against all four definitions at once, with the same bounds and
        // adjustment values the dealer uses.
        if (DealMatchesDefinitions(state.DefinedSeats, state.DealtSeats, bounds, adjustments))
            return attempts;
    }
}

// Returns 2 as the exit status for bad arguments.
int usage() {
    std::cerr << "usage: deal_bench --scenario NAME --deals N [--seed S] [--print] [--plain]\n"
                 "scenarios: "
              << ScenarioNames() << "\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    ScenarioOptions options;
    bool print = false, plain = false;
    for (int i = 1; i < argc; ++i) {
        // Each argument is offered first to the scenario option reader, which may consume a value
        // after it. Only arguments it refuses are checked against the two flags, and any other
        // argument ends with usage.
        if (ReadScenarioOption(argc, argv, i, options)) continue;
        const std::string_view arg = argv[i];
        if (arg == "--print")
            print = true;
        else if (arg == "--plain")
            plain = true;
        else
            return usage();
    }
    const auto [name, deals, seed] = options;
    const Scenario* scenario = FindScenario(name);
    // Zero deals is accepted and prints a line with zero counts.
    if (scenario == nullptr || deals < 0) return usage();

    TEngineState state;
    TDealer dealer(state);
    ConsolePort port;
    // The clock starts before PrepareScenario, so the reported seconds include preparing the
    // definitions.
    const auto start = std::chrono::steady_clock::now();
    if (!PrepareScenario(state, *scenario, dealer, port)) return 1;
    // The seed is cut to 32 bits for both the dealer and the plain generator, so both modes start
    // from the same value.
    state.DealSeed = static_cast<std::int32_t>(seed);
    TMT19937 plainRandom(static_cast<std::uint32_t>(seed));
    const TAdjustmentValues adjustments = TAdjustmentValues::Defaults();

    std::int64_t attempts = 0;
    for (long long d = 0; d < deals; ++d) {
        if (plain) {
            attempts += dealPlain(state, dealer.HCPBounds(), adjustments, plainRandom);
        } else {
            // The largest possible limit lets the dealer search until it finds a match, and each
            // search adds its attempts to the total.
            const TDealSearch search =
                dealer.DealUntilMatch(std::numeric_limits<std::int64_t>::max());
            attempts += search.Attempts;
        }
        // Printing happens inside the timed loop, so --print adds its time to the seconds.
        if (print) std::printf("%s\n", DealToPBN(North, state.DealtSeats).c_str());
    }
    const double seconds = SecondsSince(start);
    std::printf("scenario=%s deals=%lld attempts=%lld seconds=%.3f deals_per_second=%.1f\n",
                std::string(name).c_str(), deals, static_cast<long long>(attempts), seconds,
                seconds > 0 ? static_cast<double>(deals) / seconds : 0.0);
    return 0;
}
