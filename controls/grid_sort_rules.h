#pragma once
// How the bridge grid compares and orders rows when sorting by a column.

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

namespace rq {

// Comparisons of SortKind: 0 and 1 text, 5 numbers.
inline constexpr int kSortText = 0;
inline constexpr int kSortTextNoCase = 1;
inline constexpr int kSortNumeric = 5;

// A cell text read as a number in the given locale, its group separators
// dropped; a text that is no number counts as 0.
double NumericSortKey(const QString& text, const QLocale& locale);

// Negative, zero or positive as a sorts before, with b or after b; the result is
// negated for a descending sort.
int CompareCellTexts(const QString& a, const QString& b, int sortKind, bool ascending,
                     const QLocale& locale);

// The order in which the given texts (one per row) come after sorting: the
// result holds indexes into texts. Rows that compare equal keep their order.
std::vector<int> SortedRowOrder(const QStringList& texts, int sortKind, bool ascending,
                                const QLocale& locale);

// Direction of a toggled sort: reversed when the same column is sorted again,
// otherwise kept.
inline bool ToggledSortAscending(int lastSortColumn, int column, bool ascending) {
    return lastSortColumn == column ? !ascending : ascending;
}

} // namespace rq
