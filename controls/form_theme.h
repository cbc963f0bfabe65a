#pragma once
// Theming of a form's push buttons by the colour scheme: every form applies it
// when it is shown. A button with the property "Tag" set to -1 keeps its
// caption unindented; one with the property "themed" set to false is left alone.

#include "settings/color_schemes.h"

#include <QColor>
#include <QString>

class QPushButton;
class QWidget;

namespace rq {

class TRodiziGrid;

// A scheme colour as Qt and style sheets take it.
QColor QtColor(TRGBColor color);
QString CssColor(TRGBColor color);
// The colour as the widget's own background.
void PaintBackground(QWidget& widget, TRGBColor color);

// Three blanks before the caption, unless it is empty or already has them.
QString IndentCaption(const QString& caption);

// The style sheet of a themed button: normal, hover (-15) and pressed (-30)
// backgrounds from the button colour, disabled in greys.
QString ButtonStyleSheet(TRGBColor buttonColor, int colorNumber, bool enabled);

void StyleButton(QPushButton& button, TRGBColor buttonColor, int colorNumber);
// Applies StyleButton to every push button of the form, in creation order.
void ThemeForm(QWidget& form, const TSchemeColors& colors, int colorNumber);
// Enables or disables a themed button and recolours it.
void SetButtonState(QPushButton& button, bool enabled, int colorNumber);

// The cell colours of a result grid from the scheme: its heading row in the
// form colour, the rows it stripes in the alternate panel colour. The grid's
// own colour (the list colour) stays.
void ResetCellColors(TRodiziGrid& grid, const TSchemeColors& colors);

} // namespace rq
