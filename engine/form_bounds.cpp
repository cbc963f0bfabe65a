/*
 * Does the arithmetic for placing forms in the screen's work area. AppWorkArea reserves task bar
 * room, and its result feeds the other functions: SetFormBoundsRect pulls in oversized sides,
 * BoundsFitScreen decides whether saved bounds may be reused, CenteredBounds centres a form, and
 * FitPPI picks a smaller resolution for a form that is too big. No state is kept.
 */
#include "engine/form_bounds.h"

#include <cmath>

namespace rq {
namespace {

// A side longer than the work area starts at 0 and takes all of it.
void fitSide(int& low, int& high, int limit) {
    // Only a side longer than the limit changes; a side that fits but sticks out past the edge
    // keeps its position.
    if (high - low > limit) {
        low = 0;
        high = limit;
    }
}

} // namespace

TWorkArea AppWorkArea(int workAreaWidth, int workAreaHeight, double ppiRatio) {
    // At PPIRatio 1.5 the reserve is lround(75) = 75 pixels, so a height of 1080 becomes 1005.
    return {workAreaWidth, workAreaHeight - static_cast<int>(std::lround(ppiRatio * 50))};
}

TRect SetFormBoundsRect(const TRect& bounds, const TWorkArea& area) {
    TRect r = bounds;
    fitSide(r.Top, r.Bottom, area.Height);
    fitSide(r.Left, r.Right, area.Width);
    return r;
}

bool BoundsFitScreen(const TRect& bounds, const TWorkArea& area, int monitorPPI, int screenPPI) {
    // Equal PPIs are required too: at 120 PPI against 96, saved bounds are always rejected, as are
    // empty or inverted rectangles.
    return bounds.Left >= 0 && bounds.Top >= 0 && bounds.Right <= area.Width &&
           bounds.Bottom <= area.Height && bounds.Bottom > bounds.Top &&
           bounds.Right > bounds.Left && monitorPPI == screenPPI;
}

TRect CenteredBounds(int width, int height, const TWorkArea& area) {
    // nearbyint rounds halves to even under the default rounding mode.
    const int left = static_cast<int>(std::nearbyint((area.Width - width) * 0.5));
    // Width 801 in 1000 gives 99.5, which rounds to 100; width 803 gives 98.5, which rounds to 98.
    const int top = static_cast<int>(std::nearbyint((area.Height - height) * 0.5));
    return {left, top, left + width, top + height};
}

// The width and height limits are each computed, and the smaller wins; a form of 1200 wide in an
// area 1000 wide at 96 PPI gives lround(80.0) = 80. A form that fits keeps monitorPPI.
int FitPPI(int formWidth, int formHeight, const TWorkArea& area, int monitorPPI) {
    int ppi = monitorPPI;
    if (formWidth > area.Width && formWidth > 0)
        ppi = static_cast<int>(std::lround(double(area.Width) * monitorPPI / formWidth));
    if (formHeight > area.Height && formHeight > 0) {
        const int h = static_cast<int>(std::lround(double(monitorPPI) * area.Height / formHeight));
        if (h < ppi) ppi = h;
    }
    return ppi;
}

} // namespace rq
