/*
 * Tests the run-state helpers: escape tracking, command guards, the busy scope of a run, the
 * injectable stopwatch, and the grouped number texts that report a run's time and rate. TRunScope
 * marks the state busy for its lifetime and keeps the deal count it was given when it began.
 */
#include "mainwindow/run_state.h"
#include "mainwindow/run_timing.h"
#include "mainwindow/stop_watch.h"
#include "resources/texts.h"
#include "support/fake_user_port.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(RunState, EscapeStaysOnlyUntilTheNextTypedKey) {
    TRunState state;
    // LoopEscape with true sets both escape flags, and with false clears both.
    LoopEscape(state, true);
    EXPECT_TRUE(state.Escaped);
    EXPECT_TRUE(state.EscapePressed);
    LoopEscape(state, false);
    EXPECT_FALSE(state.Escaped);
    EXPECT_FALSE(state.EscapePressed);
}

TEST(RunState, GuardsRefuseByKind) {
    test::FakeUserPort port;
    TRunState state;
    // With neither Busy nor the pattern screen set, no guard refuses.
    EXPECT_FALSE(CommandRefused(state, TGuardKind::Busy, port));
    EXPECT_FALSE(CommandRefused(state, TGuardKind::BusyOrPatternScreen, port));

    state.PatternScreenOpen = true;
    EXPECT_FALSE(CommandRefused(state, TGuardKind::Busy, port));
    // An open pattern screen is refused only by the guard that names it, and the user is told to
    // close the screen.
    EXPECT_TRUE(CommandRefused(state, TGuardKind::BusyOrPatternScreen, port));
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_closepatternscreen)});

    // Busy comes first and is silent.
    state.Busy = true;
    port.messages.clear();
    EXPECT_TRUE(CommandRefused(state, TGuardKind::Busy, port));
    EXPECT_TRUE(CommandRefused(state, TGuardKind::BusyOrPatternScreen, port));
    EXPECT_TRUE(port.messages.empty());
}

TEST(RunState, ARunIsBusyWithItsOwnCountAndStartsWithoutEscape) {
    TRunState state;
    state.Escaped = state.EscapePressed = true;
    int dealsField = 250;
    {
        // The scope clears the EscapePressed set above and reads the count once, at construction.
        TRunScope run(state, dealsField);
        EXPECT_TRUE(state.Busy);
        EXPECT_FALSE(run.StopRequested());
        EXPECT_FALSE(state.EscapePressed);
        // This later value of 9999 does not reach Count, which stays 250.
        dealsField = 9999; // the field changes during the run
        EXPECT_EQ(run.Count(), 250);
        // An escape during the run makes StopRequested true.
        LoopEscape(state, true);
        EXPECT_TRUE(run.StopRequested());
    }
    // Leaving the scope clears Busy.
    EXPECT_FALSE(state.Busy);
}

TEST(StopWatch, MeasuresFromStartToStopOnItsClock) {
    std::int64_t now = 0;
    // The clock is a lambda returning nanoseconds, so the test sets the time directly.
    TStopWatch watch(false, [&] { return now; });
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    watch.Start();
    // 2'500'000'000 ns divided by 1'000'000 gives 2500 ms.
    now = 2'500'000'000; // 2.5 s in nanoseconds
    EXPECT_TRUE(watch.Running());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 2500);
    watch.Stop();
    // Clock time after Stop is not counted.
    now = 9'000'000'000;
    EXPECT_FALSE(watch.Running());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 2500);
}

TEST(RunTiming, GroupedNumbers) {
    struct Case {
        double value;
        int decimals;
        const char* point;
        const char* group;
        const char* expected;
    };
    // Point and group separators are passed in, so 1234567.891 with "," as the point prints as
    // 1.234.567,89. 0.004 rounds to 0.00, and the minus sign goes before the groups.
    const Case cases[] = {
        {2400, 0, ".", ",", "2,400"},
        {2.5, 2, ".", ",", "2.50"},
        {1234567.891, 2, ",", ".", "1.234.567,89"},
        {999, 0, ".", ",", "999"},
        {-1234.5, 1, ".", ",", "-1,234.5"},
        {0.004, 2, ".", ",", "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupedNumberText(c.value, c.decimals, c.point, c.group), c.expected) << c.value;
}

TEST(RunTiming, TimeAndRateOfACompletedRun) {
    const TNumberFormatter format = [](double value, int decimals) {
        return GroupedNumberText(value, decimals, ".", ",");
    };
    // 100 deals in 2500 ms is 100 / 2.5 s × 60 = 2400 a minute, grouped as "2,400" and followed by
    // a space.
    const TRunTimingTexts texts = RunTimingTexts(100, 2500, format);
    EXPECT_EQ(texts.TotalTime, "Total time: 2.50 seconds");
    EXPECT_EQ(texts.DealsPerMinute, "Deals per minute: 2,400 ");

    // No time passed: no rate to divide out.
    const TRunTimingTexts instant = RunTimingTexts(100, 0, format);
    EXPECT_EQ(instant.TotalTime, "Total time: 0.00 seconds");
    EXPECT_EQ(instant.DealsPerMinute, "");

    // Nothing made (stored results only read again): the time, no rate.
    const TRunTimingTexts reused = RunTimingTexts(0, 10, format);
    // 10 ms shows as 0.01 seconds.
    EXPECT_EQ(reused.TotalTime, "Total time: 0.01 seconds");
    EXPECT_EQ(reused.DealsPerMinute, "");
}

} // namespace
} // namespace rq
