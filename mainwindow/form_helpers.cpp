/*
 * Reads the screen through Qt and feeds its available area and pixels per inch to the form-bounds
 * arithmetic, then applies the results to widgets. Each helper uses the form's own screen, else
 * the primary one, else a 1024 by 768 area. Bounds from that arithmetic are relative to the work
 * area, so SetFormBounds adds the screen's left and top back before placing the form.
 */
#include "mainwindow/form_helpers.h"

#include "engine/engine_state.h"
#include "engine/file_utilities.h"
#include "engine/user_port.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace rq {
namespace {

QScreen* screenOf(const QWidget* form) {
    if (form && form->screen()) return form->screen();
    return QGuiApplication::primaryScreen();
}

QRect availableArea(const QWidget* form) {
    const QScreen* screen = screenOf(form);
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

TWorkArea workAreaOf(const QWidget* form, const TEngineState& engine) {
    const QRect area = availableArea(form);
    return AppWorkArea(area.width(), area.height(), engine.PPIRatio);
}

} // namespace

int MonitorPPI() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

double ScreenScale(TEngineState& engine) {
    return ScreenScale(engine, MonitorPPI());
}

TWorkArea ScreenWorkArea(const TEngineState& engine) {
    return workAreaOf(nullptr, engine);
}

// A maximized or minimized form reports its normal geometry, so saved bounds restore the ordinary
// size. Right and bottom lie just past the form: left 10 and width 100 give right 110.
TRect GetFormBounds(const QWidget& form) {
    const QRect r =
        form.isMaximized() || form.isMinimized() ? form.normalGeometry() : form.geometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void SetFormBounds(const TRect& bounds, QWidget& form, const TEngineState& engine) {
    const TRect r = SetFormBoundsRect(bounds, workAreaOf(&form, engine));
    const QRect area = availableArea(&form);
    form.setGeometry(area.left() + r.Left, area.top() + r.Top, r.Width(), r.Height());
}

int FitFormToScreen(QWidget& form, bool centre, const TEngineState& engine) {
    const TWorkArea area = workAreaOf(&form, engine);
    // FitPPI is taken from the size before any shrinking.
    const int fitPPI = FitPPI(form.width(), form.height(), area, engine.MonitorScreenPPI);
    // Qt's layouts follow a smaller size, so the form shrinks instead of being rescaled.
    if (form.width() > area.Width || form.height() > area.Height)
        form.resize(std::min(form.width(), area.Width), std::min(form.height(), area.Height));
    if (centre) SetFormBounds(CenteredBounds(form.width(), form.height(), area), form, engine);
    return fitPPI;
}

} // namespace rq
