// The results table of an HTML page read into the board evaluation record:
// the row of the program's own player gives contract, result and scores.

#include "engine/ascii_text.h"
#include "engine/numbers.h"
#include "engine/user_port.h"
#include "files/fill_record.h"
#include "files/score_text.h"
#include "resources/texts.h"

#include <algorithm>

namespace rq {

int TFillRecord::ReadHTMLTable(std::string_view html, std::vector<std::string>& names) {
    htmlTable_ = ParseHTMLTable ? ParseHTMLTable(html) : THtmlTable{};
    if (htmlTable_.TooManyCells) port_.ShowMessage(Tx(TextId::fs_htmltoomanycells));
    ColumnMap.clear();
    for (const std::string& heading : htmlTable_.Headers)
        ColumnMap.push_back(ColumnFromName(heading));

    // The pair names of each row come from the first column that holds them
    // (North-South) and the column after it (East-West).
    for (std::size_t j = 0; j < ColumnMap.size(); ++j) {
        const tCols code = ColumnMap[j];
        if (code != tcNames_NS && code != tcPairs && code != tcPair) continue;
        for (const auto& row : htmlTable_.Rows) {
            ParsePairNames(j < row.size() ? row[j] : std::string(), true);
            ParsePairNames(j + 1 < row.size() ? row[j + 1] : std::string(), false);
            names.insert(names.end(), PlayerNames.begin(), PlayerNames.end());
        }
        break;
    }
    return std::max(htmlTable_.RowCount, static_cast<int>(htmlTable_.Rows.size()));
}

void TFillRecord::EvaluateHTMLScores() {
    bool found = false;
    const std::string html = ExtraTag("HTMLScores", found);
    if (!found) return;
    HasScoreTable = true;
    std::vector<std::string> names;
    const int rows = ReadHTMLTable(html, names);
    if (OwnPlayerName.empty()) return;

    std::size_t index = 0;
    while (index < names.size() && !SameText(names[index], OwnPlayerName))
        ++index;
    const std::size_t row = index / 4;
    if (index >= names.size() || row >= htmlTable_.Rows.size()) return;

    for (std::size_t seat = 0; seat < SeatCount; ++seat)
        PlayerNames[seat] = names[row * 4 + seat];
    PlayerNamesToSeats();
    PlayList.clear();
    Contract.clear();
    Declarer.clear();
    ScoreMP.clear();
    ResultTricks = 0;

    const std::vector<std::string>& cells = htmlTable_.Rows[row];
    const auto cell = [&cells](std::size_t j) {
        return j < cells.size() ? cells[j] : std::string();
    };
    std::string leadCard;
    for (std::size_t j = 0; j < ColumnMap.size(); ++j) {
        const std::string value = cell(j);
        switch (ColumnMap[j]) {
        case tcContract:
            Contract = value;
            TableContract = ContractFromText(value);
            break;
        case tcDec:
            Declarer = value;
            break;
        case tcResult:
        case tcMade: {
            // "-2" or "=" relative to the contract, or the tricks above six.
            int result = 0;
            TryTextToInt(value, result);
            ResultTricks = result < 1 ? ContractLevel(TableContract) + 6 + result : result + 6;
            Result = std::to_string(ResultTricks);
            break;
        }
        case tcMP_NS:
            ScoreMP = value;
            break;
        case tcLead:
            leadCard = value;
            break;
        case tcScores:
        case tcScore: {
            // North-South's and East-West's scores under one heading: the
            // pair is read at once, so that East-West's is not taken for
            // North-South's.
            const bool pair = j + 1 < htmlTable_.Headers.size() &&
                              htmlTable_.Headers[j + 1] == htmlTable_.Headers[j];
            if (!value.empty())
                Score = value;
            else if (pair)
                Score = std::to_string(-ScoreInt(cell(j + 1)));
            else
                Score.clear();
            if (pair) ++j;
            break;
        }
        default:
            break;
        }
    }
    // With one row there is nothing to compare with.
    if (rows > 1) ScorePercentage = FixedRealText(ScoreValue(ScoreMP) * 100 / (rows - 1), 5, 4);
    ComputedScore = ScoreInt(Score);
    if (!leadCard.empty()) {
        PlayList.emplace_back(1, HandLetter(NextHand(HandFromString(Declarer))));
        PlayList.push_back(leadCard);
    }
    FieldsToTags();
}

} // namespace rq
