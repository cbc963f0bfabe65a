/*
 * Builds Qt colours, style sheets and indented captions from scheme colours, and applies them to a
 * form's push buttons and a result grid's cells. ThemeForm walks the form's buttons, and for each
 * themed one StyleButton indents its caption and sets the sheet from ButtonStyleSheet.
 * SetButtonState later rebuilds that sheet when the enabled state changes.
 */
#include "controls/form_theme.h"

#include "controls/rodizi_grid.h"

#include <QPalette>
#include <QPushButton>
#include <QVariant>

namespace rq {
namespace {

bool isThemed(const QPushButton& button) {
    const QVariant themed = button.property("themed");
    // A button without the property counts as themed.
    return !themed.isValid() || themed.toBool();
}

} // namespace

QColor QtColor(TRGBColor color) {
    return QColor(color.Red, color.Green, color.Blue);
}

QString CssColor(TRGBColor color) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(color.Red).arg(color.Green).arg(color.Blue);
}

void PaintBackground(QWidget& widget, TRGBColor color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QtColor(color));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

QString IndentCaption(const QString& caption) {
    // The check makes indenting repeatable, so theming a form each time it is shown does not stack
    // blanks.
    if (caption.isEmpty() || caption.startsWith(QStringLiteral("   "))) return caption;
    return QStringLiteral("   ") + caption;
}

QString ButtonStyleSheet(TRGBColor buttonColor, int colorNumber, bool enabled) {
    // The border is the normal colour lightened by 40, while hover and pressed derive from
    // buttonColor even for a disabled button.
    const TRGBColor normal = enabled ? buttonColor : DisabledButtonColor;
    const TRGBColor text = SchemeButtonTextColor(colorNumber);
    return QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid %3;"
                          " border-radius: 3px; padding: 3px 8px 3px 2px; }"
                          " QPushButton:hover { background-color: %4; }"
                          " QPushButton:pressed { background-color: %5; }"
                          " QPushButton:disabled { background-color: %6; color: %7; }")
        .arg(CssColor(normal), CssColor(text), CssColor(AdjustLightness(normal, 40)),
             CssColor(AdjustLightness(buttonColor, ButtonHoverLightness)),
             CssColor(AdjustLightness(buttonColor, ButtonClickedLightness)),
             CssColor(DisabledButtonColor), CssColor(DisabledButtonFontColor));
}

void StyleButton(QPushButton& button, TRGBColor buttonColor, int colorNumber) {
    // A missing Tag reads as 0, so such buttons are indented; the sheet takes its normal
    // background from the enabled state at this moment.
    if (button.property("Tag").toInt() != -1) button.setText(IndentCaption(button.text()));
    button.setStyleSheet(ButtonStyleSheet(buttonColor, colorNumber, button.isEnabled()));
}

void ThemeForm(QWidget& form, const TSchemeColors& colors, int colorNumber) {
    for (QPushButton* button : form.findChildren<QPushButton*>())
        if (isThemed(*button)) StyleButton(*button, colors.ButtonColor, colorNumber);
}

void SetButtonState(QPushButton& button, bool enabled, int colorNumber) {
    button.setEnabled(enabled);
    button.setStyleSheet(ButtonStyleSheet(SchemeButtonColor(colorNumber), colorNumber, enabled));
}

void ResetCellColors(TRodiziGrid& grid, const TSchemeColors& colors) {
    grid.SetFixedColor(QtColor(colors.FormColor));
    grid.SetAlternateColor(QtColor(colors.AltPanelColor));
    // Schedules a repaint so the cells show the new colours.
    grid.viewport()->update();
}

} // namespace rq
