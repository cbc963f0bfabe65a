/*
 * Chooses board positions of a source project, parsed from a list or drawn at random, and appends
 * those boards to a target project. AddDeals ties the steps together. Positions are 1-based; each
 * is turned into a sequence id by moving the source's index to position - 1, and the ids go to
 * AppendBoardsFrom as text.
 */
#include "projects/practice_copy.h"

#include "engine/comma_text.h"
#include "engine/numbers.h"
#include "engine/utilities.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/project_boards.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <string>

namespace rq {

TBoardListReading ParseBoardList(std::string_view text, int boardCount) {
    // Blanks are removed and '.' becomes ',' before splitting: " 1. 3-5" becomes "1,3-5".
    std::string list = RemoveChar(' ', text);
    std::replace(list.begin(), list.end(), '.', ',');
    TBoardListReading reading;
    std::set<int> named;
    const std::vector<std::string> items = SplitCommaTextStrict(list);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        // A trailing comma gives a last empty item, which is skipped. An empty first item is
        // refused even when it is the only one.
        if (item.empty()) {
            // A comma at the end adds nothing; anywhere else a deal may be missing.
            if (i > 0 && i + 1 == items.size()) continue;
            reading.Error = Tx(TextId::sb_pd_listempty);
            break;
        }
        int first = 0, last = 0;
        const std::size_t dash = item.find('-');
        // A plain number reads as a range of one: "4" gives first = last = 4, while "3-5" is split
        // at its first dash.
        const bool read = dash == std::string::npos
                              ? TryTextToInt(item, first) && TryTextToInt(item, last)
                              : TryTextToInt(item.substr(0, dash), first) &&
                                    TryTextToInt(item.substr(dash + 1), last);
        if (!read || last < first) {
            reading.Error = FormatText(Tx(TextId::sb_pd_listitem), {item});
            break;
        }
        // Each position of a range is checked in turn: "3-5" among 4 boards adds 3 and 4, then
        // stops at 5 with the beyond message.
        for (int position = first; position <= last && reading.Error.empty(); ++position) {
            if (position < 1 || position > boardCount)
                reading.Error = FormatText(Tx(TextId::sb_pd_listbeyond),
                                           {std::to_string(position), std::to_string(boardCount)});
            else if (!named.insert(position).second)
                reading.Error = FormatText(Tx(TextId::sb_pd_listtwice), {std::to_string(position)});
            else
                reading.Positions.push_back(position);
        }
        if (!reading.Error.empty()) break;
    }
    // Positions gathered before the fault are dropped, so a refused list gives none.
    if (!reading.Error.empty()) reading.Positions.clear();
    return reading;
}

std::vector<int> RandomBoards(std::string_view text, int boardCount, const TRandomBelow& below) {
    int wanted = 0;
    // Text that is no integer, or a board count of zero or below, gives none; a wanted count of 0
    // or less gives none through the loop bound.
    if (!TryTextToInt(text, wanted) || boardCount <= 0) return {};
    std::vector<int> pool(static_cast<std::size_t>(boardCount));
    std::iota(pool.begin(), pool.end(), 1);
    std::vector<int> chosen;
    for (int i = 0; i < std::min(wanted, boardCount); ++i) {
        const auto pick = below(static_cast<std::uint32_t>(pool.size()));
        // The pick is clamped to the pool, so a generator that returns n or more takes the last
        // item.
        const auto at = pool.begin() +
                        static_cast<std::ptrdiff_t>(std::min<std::size_t>(pick, pool.size() - 1));
        chosen.push_back(*at);
        // Erasing each picked board keeps the draws unique: with 5 boards and picks 0, 0 the
        // result is 1, 2.
        pool.erase(at);
    }
    return chosen;
}

StoreResult AddDeals(TProjectBoards& source, TProjectBoards& target, int selectionType,
                     std::string_view randomText, std::string_view listText,
                     const TRandomBelow& below, const TAgreeToCopy& agree) {
    std::vector<int> positions;
    if (selectionType == stRandom) {
        positions = RandomBoards(randomText, source.GetCount(), below);
    } else {
        TBoardListReading listed = ParseBoardList(listText, source.GetCount());
        if (!listed.Error.empty()) return StoreResult::Refused(listed.Error);
        positions = std::move(listed.Positions);
    }
    target.LoadBoardList();
    // Declining gives Refused with an empty message, so report shows nothing.
    if (agree && !agree(positions)) return StoreResult::Refused({});
    std::vector<std::string> sequences;
    for (const int position : positions) {
        // SetIndex is 0-based: position 1 reads the first board.
        source.SetIndex(position - 1);
        sequences.push_back(std::to_string(source.CurrentSequenceId()));
    }
    StoreResult appended = source.AppendBoardsFrom(sequences, target);
    // The target is reloaded whether or not the append succeeded.
    target.LoadBoardList();
    return appended;
}

} // namespace rq
