/*
 * Compares and orders row texts for column sorting: kind 5 reads them as locale numbers, and any
 * other kind collates them ignoring case. SortedRowOrder builds one key per row and stable-sorts
 * row indexes, while CompareCellTexts compares a single pair.
 */
#include "controls/grid_sort_rules.h"

#include <QCollator>

#include <algorithm>
#include <numeric>

namespace rq {

double NumericSortKey(const QString& text, const QLocale& locale) {
    QString plain = text;
    // Example in an English (US) locale: "1,234" becomes "1234" and reads as 1234; a failed read
    // gives 0, so non-numbers sort among the zeros.
    plain.remove(locale.groupSeparator());
    bool ok = false;
    double value = locale.toDouble(plain.trimmed(), &ok);
    return ok ? value : 0.0;
}

namespace {

int compareWith(const QString& a, const QString& b, int sortKind, const QLocale& locale,
                const QCollator& collator) {
    if (sortKind == kSortNumeric) {
        double x = NumericSortKey(a, locale);
        double y = NumericSortKey(b, locale);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Kinds 0 and 1 both land here, so text sorts are case-insensitive either way.
    return collator.compare(a, b);
}

QCollator caseInsensitiveCollator(const QLocale& locale) {
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

int CompareCellTexts(const QString& a, const QString& b, int sortKind, bool ascending,
                     const QLocale& locale) {
    int result = compareWith(a, b, sortKind, locale, caseInsensitiveCollator(locale));
    return ascending ? result : -result;
}

std::vector<int> SortedRowOrder(const QStringList& texts, int sortKind, bool ascending,
                                const QLocale& locale) {
    std::vector<int> order(static_cast<std::size_t>(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    // Keys are made once per row, not once per comparison.
    auto sortBy = [&](const auto& keys) {
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
            // Descending swaps the operands rather than reversing an ascending order, so equal
            // rows keep their original order in both directions.
            return ascending ? keys[x] < keys[y] : keys[y] < keys[x];
        });
    };
    if (sortKind == kSortNumeric) {
        std::vector<double> keys;
        keys.reserve(order.size());
        for (const QString& text : texts)
            keys.push_back(NumericSortKey(text, locale));
        sortBy(keys);
    } else {
        const QCollator collator = caseInsensitiveCollator(locale);
        std::vector<QCollatorSortKey> keys;
        keys.reserve(order.size());
        for (const QString& text : texts)
            keys.push_back(collator.sortKey(text));
        sortBy(keys);
    }
    return order;
}

} // namespace rq
