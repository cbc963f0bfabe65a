/*
 * Implements the number formatting of grid cells.
 */
#include "controls/cell_number_format.h"

namespace rq {

QString FormatCellNumber(const QString& text, const QLocale& locale) {
    constexpr double kNoNumber = -987654;
    if (text.size() < 3) return text;
    QString plain = text;
    plain.remove(locale.groupSeparator());
    bool ok = false;
    double value = locale.toDouble(plain.trimmed(), &ok);
    if (!ok || value == kNoNumber) return text;
    QLocale grouped = locale;
    // Clearing OmitGroupSeparator makes grouping appear even when the given locale omits it. In
    // the C locale, "12345.6" becomes "12,346".
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(value, 'f', 0);
}

} // namespace rq
