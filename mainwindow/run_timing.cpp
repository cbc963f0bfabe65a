/*
 * Builds the texts shown after a run: a number grouper that works from given separators, and the
 * total-time and deals-per-minute lines, whose numbers go through the caller's formatter.
 */
#include "mainwindow/run_timing.h"

#include "resources/format_text.h"
#include "resources/texts.h"

#include <cstdio>
#include <string>

namespace rq {

std::string GroupedNumberText(double value, int decimals, std::string_view decimalPoint,
                              std::string_view groupSeparator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string plain(buffer);
    std::string sign;
    // The sign comes off before grouping so that "-" never counts as a digit: -1234.5 with one
    // decimal gives "1234.5", then "1,234.5" with ",", then "-1,234.5".
    if (!plain.empty() && plain.front() == '-') {
        sign = "-";
        plain.erase(0, 1);
    }
    const std::size_t point = plain.find('.');
    const std::string whole = plain.substr(0, point);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits after it: in
        // "1234567" before the "2" (six left) and the "5" (three left), giving "1,234,567".
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += groupSeparator;
        grouped += whole[i];
    }
    // With zero decimals there is no point in the text, so no decimal point is added.
    if (point != std::string::npos) grouped += std::string(decimalPoint) + plain.substr(point + 1);
    return sign + grouped;
}

TRunTimingTexts RunTimingTexts(std::int64_t count, std::int64_t elapsedMilliseconds,
                               const TNumberFormatter& format) {
    const double seconds = static_cast<double>(elapsedMilliseconds) / 1000.0;
    TRunTimingTexts texts;
    texts.TotalTime = FormatText(Tx(TextId::sb_totaltime), {format(seconds, 2)});
    // Without elapsed time, or with nothing made or solved, there is no rate
    // to speak of.
    if (elapsedMilliseconds > 0 && count > 0)
        texts.DealsPerMinute = FormatText(
            Tx(TextId::sb_dealspermin), {format(static_cast<double>(count) / (seconds / 60.0), 0)});
    return texts;
}

} // namespace rq
