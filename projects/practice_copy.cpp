#include "projects/practice_copy.h"

#include "engine/numbers.h"
#include "engine/utilities.h"
#include "storage/project_boards.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace rq {

std::vector<int> ParseBoardList(std::string_view text, int boardCount) {
    std::string list = RemoveChar(' ', text);
    std::replace(list.begin(), list.end(), '.', ',');
    std::vector<int> positions;
    for (const std::string& item : SplitText(',', list)) {
        int first = 0, last = 0;
        const std::size_t dash = item.find('-');
        const bool read = dash == std::string::npos
                              ? TryTextToInt(item, first) && TryTextToInt(item, last)
                              : TryTextToInt(item.substr(0, dash), first) &&
                                    TryTextToInt(item.substr(dash + 1), last);
        if (!read || first < 1 || last < first) continue;
        for (int position = first; position <= std::min(last, boardCount); ++position)
            positions.push_back(position);
    }
    return positions;
}

std::vector<int> RandomBoards(std::string_view text, int boardCount, const TRandomBelow& below) {
    int wanted = 0;
    if (!TryTextToInt(text, wanted) || boardCount <= 0) return {};
    std::vector<int> pool(static_cast<std::size_t>(boardCount));
    std::iota(pool.begin(), pool.end(), 1);
    std::vector<int> chosen;
    for (int i = 0; i < std::min(wanted, boardCount); ++i) {
        const auto pick = below(static_cast<std::uint32_t>(pool.size()));
        const auto at = pool.begin() +
                        static_cast<std::ptrdiff_t>(std::min<std::size_t>(pick, pool.size() - 1));
        chosen.push_back(*at);
        pool.erase(at);
    }
    return chosen;
}

StoreResult AddDeals(TProjectBoards& source, TProjectBoards& target, int selectionType,
                     std::string_view randomText, std::string_view listText,
                     const TRandomBelow& below) {
    const std::vector<int> positions = selectionType == stRandom
                                           ? RandomBoards(randomText, source.GetCount(), below)
                                           : ParseBoardList(listText, source.GetCount());
    std::vector<std::string> sequences;
    for (const int position : positions) {
        source.SetIndex(position - 1);
        sequences.push_back(std::to_string(source.CurrentSequenceId()));
    }
    target.LoadBoardList();
    StoreResult appended = source.AppendBoardsFrom(sequences, target);
    target.LoadBoardList();
    return appended;
}

} // namespace rq
