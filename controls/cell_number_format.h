#pragma once
// The number step of the cell painter: a number cell shows its value as a whole
// number with the locale's thousands separator.

#include <QLocale>
#include <QString>

namespace rq {

// The text of a number cell as shown: with at least 3 characters and read as a
// number in the locale (its group separators dropped), the value with group
// separators and no decimals; every other text unchanged. The value -987654
// marks "no number" and is also shown unchanged.
QString FormatCellNumber(const QString& text, const QLocale& locale);

} // namespace rq
