// What the dealer pays per dealt hand for the measures it may test, and what
// compiling a definition costs.

#include "engine/adjustment_values.h"
#include "engine/hand_compiler.h"
#include "engine/pattern_line.h"
#include "engine/seat.h"
#include "engine/total_points.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

using namespace rq;

// North's hands of a fixed set of random deals.
std::vector<TSeat> randomHands(int count) {
    // A fixed seed gives the same 1024 hands on every run.
    std::mt19937 random(1234567);
    std::vector<int> deck(52);
    // The deck is ordered only once, and each later shuffle starts from the previous order, which
    // keeps the sequence of hands fixed.
    std::iota(deck.begin(), deck.end(), 0);
    std::vector<TSeat> hands;
    for (int i = 0; i < count; ++i) {
        std::shuffle(deck.begin(), deck.end(), random);
        TSeat hand(North);
        // The first 13 cards of the shuffled deck form the hand, each stored as the letter 'A'
        // plus the card number.
        for (int k = 0; k < 13; ++k)
            hand.Cards += static_cast<char>('A' + deck[static_cast<std::size_t>(k)]);
        hand.FillSuitMasks();
        hand.SetShape();
        hand.HCP = hand.CalcHCP();
        hands.push_back(hand);
    }
    return hands;
}

void BM_ShapeAndHCP(benchmark::State& state) {
    std::vector<TSeat> hands = randomHands(1024);
    std::size_t i = 0;
    for (auto _ : state) {
        // Masking with 1023 cycles through all 1024 hands in turn, wrapping from 1023 back to 0.
        TSeat& hand = hands[i++ & 1023];
        hand.SetShape();
        hand.HCP = hand.CalcHCP();
        benchmark::DoNotOptimize(hand.HCP);
    }
}
BENCHMARK(BM_ShapeAndHCP);

void BM_CachedCostlyMeasures(benchmark::State& state) {
    std::vector<TSeat> hands = randomHands(1024);
    std::size_t i = 0;
    for (auto _ : state) {
        TSeat& hand = hands[i++ & 1023];
        // The cache is cleared on every iteration, so each Cached call measures the computation
        // and not a stored value.
        hand.ResetEvaluationCache();
        benchmark::DoNotOptimize(hand.CachedLTC() + hand.CachedKR() + hand.CachedZar() +
                                 hand.CachedKeyCards());
    }
}
BENCHMARK(BM_CachedCostlyMeasures);

void BM_TotalPoints(benchmark::State& state) {
    std::vector<TSeat> hands = randomHands(1024);
    const TAdjustmentValues values = TAdjustmentValues::Defaults();
    std::size_t i = 0;
    for (auto _ : state) {
        TSeat& hand = hands[i & 1023];
        // The trump cycles through 0..4, and DummyPoints follows the parity of i after the
        // increment. For example, i = 0 uses trump 0, then i becomes 1, so DummyPoints is true.
        hand.TrumpForTP = static_cast<int>(i++ % 5);
        hand.DummyPoints = (i & 1) != 0;
        benchmark::DoNotOptimize(CalcTotalPoints(hand, values));
    }
}
BENCHMARK(BM_TotalPoints);

void BM_CompileFiftyLines(benchmark::State& state) {
    // The fields are built once. Each iteration copies the same line text 50 times and compiles
    // all of it.
    TPatternFields fields(DefaultRangeTemplate());
    fields.Set(PatternField::HCP, "12-14");
    fields.Set(PatternField::FirstIncludedShape, "4432");
    fields.Set(PatternField::FirstIncludedShape + 1, "5332");
    fields.Set(PatternField::LastIncludedShape, "49");
    TSeat seat(North);
    seat.UsePatterns = true;
    for (auto _ : state) {
        seat.PatternLines.assign(50, fields.Text());
        CompileHandDefinition(seat);
        benchmark::DoNotOptimize(seat.Patterns.data());
    }
}
BENCHMARK(BM_CompileFiftyLines);

} // namespace
