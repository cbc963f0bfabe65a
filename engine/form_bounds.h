#pragma once
// The arithmetic of fitting forms to the screen's work area; the window code
// supplies the screen's numbers.

namespace rq {

// Left, top, right, bottom.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

// AppScreenWidth and AppScreenHeight: the usable area for forms.
struct TWorkArea {
    int Width = 0;
    int Height = 0;
};

// The work area less room for the task bar (PPIRatio x 50 pixels).
TWorkArea AppWorkArea(int workAreaWidth, int workAreaHeight, double ppiRatio);

// Where SetFormBounds puts a form: a side longer than the work area starts at
// 0 and takes the whole work area.
TRect SetFormBoundsRect(const TRect& bounds, const TWorkArea& area);

// Saved bounds are used only when they lie on the screen at ScreenPPI, the
// resolution the forms are laid out for.
bool BoundsFitScreen(const TRect& bounds, const TWorkArea& area, int monitorPPI,
                     int screenPPI = 96);

// A form of this size centred in the work area (halves rounded to even).
TRect CenteredBounds(int width, int height, const TWorkArea& area);

// The pixels per inch a form is scaled to so that it fits the work area.
int FitPPI(int formWidth, int formHeight, const TWorkArea& area, int monitorPPI);

} // namespace rq
