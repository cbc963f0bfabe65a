/*
 * Reads PBN score, percentage and scoring texts as numbers from North-South's view, and builds
 * short result and fixed-width number texts; ScoreInt and PercentValue both read through
 * ScoreValue.
 */
#include "files/score_text.h"

#include "engine/comma_text.h"
#include "engine/numbers.h"
#include "engine/utilities.h"
#include "engine/vocabulary.h"
#include "resources/texts.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace rq {

double ScoreValue(std::string_view text) {
    if (text.empty()) return 0;
    const std::vector<std::string> parts = SplitCommaText(text);
    if (parts.empty()) return 0;
    double value = 0;
    // With two items the number is the second: "EW 420" reads 420, then is negated to -420; "+620"
    // alone reads 620.
    if (!TextToReal(parts.size() >= 2 ? parts[1] : parts[0], value)) return 0;
    if (parts.size() >= 2 && parts[0] == "EW") value = -value;
    return value;
}

int ScoreInt(std::string_view text) {
    const double rounded = std::nearbyint(ScoreValue(text));
    // A huge number from a file must not overflow the conversion.
    if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(rounded);
}

double PercentValue(std::string_view text) {
    const double value = ScoreValue(RemoveChar('%', text));
    // ScoreValue already negated an East-West value: "EW 48%" reads -48 and becomes 52; "EW 0"
    // reads 0 and becomes 100.
    if (value < 0) return 100 + value;
    if (value == 0 && text.find("EW") != std::string_view::npos) return 100;
    return value;
}

bool IsMatchpointScoring(std::string_view scoring) {
    const std::size_t semicolon = scoring.find(';');
    // Without ";" only two characters are compared, so "MP_Pairs" counts as matchpoints; with one,
    // "MatchPoints;x" gives the whole method.
    const std::string_view method =
        semicolon != std::string_view::npos ? scoring.substr(0, semicolon) : scoring.substr(0, 2);
    return method == "MP" || method == "MatchPoints";
}

std::string ContractResultText(BidCode code, std::string_view score, int resultTricks,
                               int declarerSeat) {
    if (code == PassCode) return Tx(TextId::fs_passout);
    if (score.empty() || score == "?") return "-";
    if (!IsContractCode(code)) return "-";
    std::string text = ContractDisplayText(code, true);
    if (score == "0") return text;
    const int seat = declarerSeat >= North && declarerSeat <= West ? declarerSeat : North;
    text += ' ';
    text += HandLetter(seat);
    // A level-4 contract with 11 tricks gives 11 - 6 - 4 = 1, written " +1"; with 8 tricks it
    // gives " -2".
    const int over = resultTricks - 6 - ContractLevel(code);
    if (over >= 1)
        text += " +" + std::to_string(over);
    else if (over == 0)
        text += " =";
    else
        text += " " + std::to_string(over);
    return text;
}

std::string FixedRealText(double value, int width, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // On a conversion error the text is empty, and the padding below then fills all of `width`
    // with blanks.
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

} // namespace rq
