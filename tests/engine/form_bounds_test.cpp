/*
 * Tests how a form's size is fitted to the screen work area: the area left by the task bar, the
 * largest pixels per inch at which a form fits, whether saved bounds may be reused, clamping of
 * long sides, centring, and the screen scale stored in TEngineState.
 */
#include "engine/engine_state.h"
#include "engine/form_bounds.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(FormBounds, WorkAreaLeavesRoomForTheTaskBar) {
    // The task-bar height rounds 62.5 up to 63, unlike the half-to-even rounding of centring
    // below.
    const TWorkArea area = AppWorkArea(1920, 1040, 1.25);
    EXPECT_EQ(area.Width, 1920);
    EXPECT_EQ(area.Height, 1040 - 63); // 62.5 rounded
}

TEST(FormBounds, FitPPI) {
    const TWorkArea area{1600, 1000};
    // 2000 wide in 1600 gives 96 × 1600 / 2000 = 76.8, which rounds to 77. 2000 high in 1000 gives
    // 48. A form that already fits keeps 96 and is never scaled up.
    EXPECT_EQ(FitPPI(2000, 800, area, 96), 77);
    EXPECT_EQ(FitPPI(800, 600, area, 96), 96);
    EXPECT_EQ(FitPPI(1000, 2000, area, 96), 48);
    EXPECT_EQ(FitPPI(3200, 1250, area, 96), 48); // the smaller of the two wins
}

TEST(FormBounds, SavedBoundsOnlyAtTheFormsResolution) {
    const TWorkArea area{1600, 1000};
    const TRect inside{10, 10, 810, 610};
    // Saved bounds pass only at 96 PPI, inside the area, with a positive width. A negative left, a
    // right past 1600 or a zero width each fail.
    EXPECT_TRUE(BoundsFitScreen(inside, area, 96));
    EXPECT_FALSE(BoundsFitScreen(inside, area, 120));
    EXPECT_FALSE(BoundsFitScreen({-1, 10, 800, 600}, area, 96));
    EXPECT_FALSE(BoundsFitScreen({10, 10, 1700, 600}, area, 96));
    EXPECT_FALSE(BoundsFitScreen({10, 10, 10, 600}, area, 96));
}

TEST(FormBounds, SetFormBoundsClampsLongSides) {
    const TWorkArea area{1600, 1000};
    // A side longer than the area is set to the whole area on that axis. The other axis keeps its
    // saved values.
    EXPECT_EQ(SetFormBoundsRect({50, 60, 850, 1260}, area), (TRect{50, 0, 850, 1000}));
    EXPECT_EQ(SetFormBoundsRect({50, 60, 1850, 660}, area), (TRect{0, 60, 1600, 660}));
    EXPECT_EQ(SetFormBoundsRect({50, 60, 850, 660}, area), (TRect{50, 60, 850, 660}));
}

TEST(FormBounds, CenteredBoundsRoundHalvesToEven) {
    const TWorkArea area{1601, 1003};
    // (1601 - 800) / 2 = 400.5 -> 400; (1003 - 600) / 2 = 201.5 -> 202
    EXPECT_EQ(CenteredBounds(800, 600, area), (TRect{400, 202, 1200, 802}));
}

TEST(FormBounds, ScreenScale) {
    TEngineState state;
    EXPECT_DOUBLE_EQ(state.PPIRatio, 1.0);
    // ScreenScale returns the monitor PPI over the fixed 96, here 144 / 96 = 1.5, and stores the
    // monitor value in the state. The static ScreenPPI stays 96.
    EXPECT_DOUBLE_EQ(ScreenScale(state, 144), 1.5);
    EXPECT_EQ(state.MonitorScreenPPI, 144);
    EXPECT_EQ(TEngineState::ScreenPPI, 96);
}

} // namespace
} // namespace rq
