#include "files/pbn_game_bounds.h"

#include "engine/ascii_text.h"
#include "engine/numbers.h"

#include <algorithm>
#include <utility>

namespace rq {

bool TPbnGameBounds::IsPlayedKey(tPBNKey key) {
    return std::find(kPbnPlayedKeys.begin(), kPbnPlayedKeys.end(), key) != kPbnPlayedKeys.end();
}

bool TPbnGameBounds::HoldsPlay() const {
    for (tPBNKey key : kPbnPlayedKeys)
        if (given_[key]) return true;
    return false;
}

bool TPbnGameBounds::MakesBoard() const {
    return given_[tpBoard] || given_[tpDeal] || HoldsPlay() || unclosed_;
}

bool TPbnGameBounds::Whole() const {
    return !unclosed_ && (given_[tpDeal] || (boardBefore_ && HoldsPlay()));
}

bool TPbnGameBounds::IsOwnNumber(const std::string& value) const {
    int number = 0;
    return number_ && TryTextToInt(value, number) && number == *number_;
}

bool TPbnGameBounds::NumberFollowed() const {
    return numberAt_ && held_.size() > *numberAt_ + 1;
}

bool TPbnGameBounds::OpensNextGame(const TPbnTagAt& tag) const {
    // The game's own number held after its deal or play is the next game's
    // when a Deal, another tag the game has or the room of a table follows it.
    if (numberAt_ && (given_[tag.Key] || tag.Key == tpDeal || tag.Key == tpRoom)) return true;
    if (tag.Key == tpDeal) return given_[tpDeal];
    // A number given again before anything of the board is a repeated tag;
    // the game's own number after it is held. A game with a tag left open is
    // refused whatever it holds: another number begins the next board.
    if (tag.Key == tpBoard)
        return given_[tpBoard] && (given_[tpDeal] || HoldsPlay() || unclosed_) &&
               !IsOwnNumber(tag.Value);
    return false;
}

bool TPbnGameBounds::IsOtherRoom(const TPbnTagAt& tag) const {
    return tag.Key == tpRoom && room_ && IsOpenRoom(tag.Value) != *room_;
}

bool TPbnGameBounds::IsOpenRoom(std::string_view value) {
    return !value.empty() && (value.front() == 'O' || value.front() == 'o');
}

std::string TPbnGameBounds::RoomName(std::string_view value) {
    const std::string room = Trim(value);
    if (room.empty() || room == "?") return {};
    return IsOpenRoom(room) ? "Open" : "Closed";
}

TPbnGameSteps TPbnGameBounds::Tag(TPbnTagAt tag) {
    TPbnGameSteps steps;
    if (numberAt_ && tag.Key == tpBoard) {
        // The game's own number given again, then a Board tag: the number
        // was the game's own, repeated; the Board tag after it opens the next
        // game (with the Event or Site between them). The other room held
        // there is the next game's.
        if (held_[*numberAt_].Key == tpBoard) {
            steps.push_back({TPbnGameStep::TKind::Repeat, std::move(held_[*numberAt_])});
            held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(*numberAt_));
        }
        OpenNextGame(std::move(tag), steps);
        return steps;
    }
    if (numberAt_ && given_[tag.Key] && tag.Key != tpDeal && !IsPlayedKey(tag.Key)) {
        // An Event or Site after the game's own number may stand before the
        // next game's Board tag: what follows tells.
        held_.push_back(std::move(tag));
        return steps;
    }
    begun_ = true;
    if (NumberFollowed() || OpensNextGame(tag)) {
        OpenNextGame(std::move(tag), steps);
        return steps;
    }
    // So is the other room after the game's play: the room of its other table.
    if ((tag.Key == tpBoard && given_[tpBoard] && (given_[tpDeal] || HoldsPlay())) ||
        (IsOtherRoom(tag) && HoldsPlay()))
        numberAt_ = held_.size();
    Place(std::move(tag), steps);
    return steps;
}

void TPbnGameBounds::OpenNextGame(std::optional<TPbnTagAt> tag, TPbnGameSteps& steps) {
    // Two games without an empty line between them: the next one starts with
    // the repeated tags just before its Board or Deal.
    std::vector<TPbnTagAt> opening = std::exchange(held_, {});
    if (tag) opening.push_back(std::move(*tag));
    steps.push_back(EndGame(opening.front().Line));
    begun_ = true;
    for (TPbnTagAt& next : opening)
        Place(std::move(next), steps);
}

void TPbnGameBounds::Settle(TPbnGameSteps& steps) {
    // The game's own number and tags the game has, followed by no Board tag:
    // they open the next game, as such tags do. The other room with such
    // tags only is no table: it was given a second time.
    if (NumberFollowed() && held_[*numberAt_].Key == tpBoard) OpenNextGame(std::nullopt, steps);
}

TPbnGameSteps TPbnGameBounds::Text() {
    TPbnGameSteps steps;
    Settle(steps);
    Release(steps);
    return steps;
}

TPbnGameSteps TPbnGameBounds::Unclosed(tPBNKey key, int line) {
    TPbnGameSteps steps;
    // A tag that would open the next game whole (a Deal in a game that has
    // its deal, a Board once it has its number and deal or play) opens it
    // left open too: the game before keeps its board, the next one is faulty.
    if (IsGameKey(key) && (NumberFollowed() || OpensNextGame({key, {}, line}))) {
        if (held_.empty())
            steps.push_back(EndGame(line));
        else
            OpenNextGame(std::nullopt, steps);
    }
    Settle(steps);
    Release(steps);
    unclosed_ = true;
    begun_ = true;
    // The game has given the tag, if unreadably: the same tag again (a Deal
    // after a Deal left open) is the next game's.
    if (IsGameKey(key)) given_[key] = true;
    return steps;
}

TPbnGameSteps TPbnGameBounds::EndAt(int line) {
    TPbnGameSteps steps;
    Settle(steps);
    Release(steps);
    if (begun_) steps.push_back(EndGame(line));
    return steps;
}

void TPbnGameBounds::Place(TPbnTagAt tag, TPbnGameSteps& steps) {
    if (given_[tag.Key]) {
        held_.push_back(std::move(tag));
        return;
    }
    Release(steps);
    given_[tag.Key] = true;
    if (tag.Key == tpRoom) room_ = IsOpenRoom(tag.Value);
    if (tag.Key == tpBoard) {
        int number = 0;
        if (TryTextToInt(tag.Value, number)) number_ = number;
    }
    steps.push_back({TPbnGameStep::TKind::Take, std::move(tag)});
}

void TPbnGameBounds::Release(TPbnGameSteps& steps) {
    for (TPbnTagAt& tag : held_)
        steps.push_back({TPbnGameStep::TKind::Repeat, std::move(tag)});
    held_.clear();
    numberAt_.reset();
}

TPbnGameStep TPbnGameBounds::EndGame(int line) {
    TPbnGameStep step{TPbnGameStep::TKind::EndGame, {}, line, MakesBoard()};
    boardBefore_ = boardBefore_ || step.IsBoard;
    given_ = {};
    number_.reset();
    room_.reset();
    numberAt_.reset();
    unclosed_ = false;
    begun_ = false;
    return step;
}

} // namespace rq
