// What sorting a large grid costs: the project list holds up to 99,999 rows.

#include "controls/grid_sort_rules.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace rq;

// Texts of integers from -5000 to 50000 in English format, so values of 1000 or more carry a group
// separator ("12,345"); the fixed seed gives every run the same list.
QStringList numbers(int count) {
    std::mt19937 random(1234567);
    std::uniform_int_distribution<int> value(-5000, 50000);
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QLocale(QLocale::English).toString(value(random));
    return texts;
}

// Twelve-letter names whose first letter is made a capital by subtracting 32, as 'a' (97) becomes
// 'A' (65).
QStringList names(int count) {
    std::mt19937 random(7654321);
    std::uniform_int_distribution<int> letter('a', 'z');
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        QString name;
        for (int k = 0; k < 12; ++k)
            name += QChar(k == 0 ? letter(random) - 32 : letter(random));
        texts << name;
    }
    return texts;
}

// The texts are built outside the timed loop; the items count is iterations times rows, so the
// report gives rows sorted per second.
void BM_SortNumericColumn(benchmark::State& state) {
    const QStringList texts = numbers(static_cast<int>(state.range(0)));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (auto _ : state)
        benchmark::DoNotOptimize(SortedRowOrder(texts, kSortNumeric, true, english));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortNumericColumn)->Arg(1000)->Arg(99999)->Unit(benchmark::kMillisecond);

// The same measure with case-insensitive text ordering.
void BM_SortTextColumn(benchmark::State& state) {
    const QStringList texts = names(static_cast<int>(state.range(0)));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (auto _ : state)
        benchmark::DoNotOptimize(SortedRowOrder(texts, kSortTextNoCase, true, english));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortTextColumn)->Arg(1000)->Arg(99999)->Unit(benchmark::kMillisecond);

} // namespace
