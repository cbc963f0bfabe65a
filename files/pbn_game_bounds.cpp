#include "files/pbn_game_bounds.h"

#include <utility>

namespace rq {
namespace {

// Tags that tell what was played at the table.
constexpr std::array<tPBNKey, 8> kPlayedKeys = {tpContract, tpResult, tpAuction, tpPlay,
                                                tpDeclarer, tpDDLead, tpScore,   tpScoreIMP};

} // namespace

bool TPbnGameBounds::HoldsPlay() const {
    for (tPBNKey key : kPlayedKeys)
        if (given_[key]) return true;
    return false;
}

bool TPbnGameBounds::MakesBoard() const {
    return given_[tpBoard] || given_[tpDeal] || HoldsPlay() || unclosed_;
}

bool TPbnGameBounds::OpensNextGame(tPBNKey key) const {
    if (key == tpDeal) return given_[tpDeal];
    // A number given again before anything of the board is a repeated tag.
    if (key == tpBoard) return given_[tpBoard] && (given_[tpDeal] || HoldsPlay());
    return false;
}

TPbnGameSteps TPbnGameBounds::Tag(TPbnTagAt tag) {
    TPbnGameSteps steps;
    begun_ = true;
    if (!OpensNextGame(tag.Key)) {
        Place(std::move(tag), steps);
        return steps;
    }
    // Two games without an empty line between them: the next one starts with
    // the repeated tags just before its Board or Deal.
    std::vector<TPbnTagAt> opening = std::exchange(held_, {});
    opening.push_back(std::move(tag));
    steps.push_back(EndGame(opening.front().Line));
    begun_ = true;
    for (TPbnTagAt& next : opening)
        Place(std::move(next), steps);
    return steps;
}

TPbnGameSteps TPbnGameBounds::Text() {
    TPbnGameSteps steps;
    Release(steps);
    return steps;
}

TPbnGameSteps TPbnGameBounds::Unclosed() {
    TPbnGameSteps steps;
    Release(steps);
    unclosed_ = true;
    begun_ = true;
    return steps;
}

TPbnGameSteps TPbnGameBounds::EndAt(int line) {
    TPbnGameSteps steps;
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
    steps.push_back({TPbnGameStep::TKind::Take, std::move(tag)});
}

void TPbnGameBounds::Release(TPbnGameSteps& steps) {
    for (TPbnTagAt& tag : held_)
        steps.push_back({TPbnGameStep::TKind::Repeat, std::move(tag)});
    held_.clear();
}

TPbnGameStep TPbnGameBounds::EndGame(int line) {
    TPbnGameStep step{TPbnGameStep::TKind::EndGame, {}, line, MakesBoard()};
    given_ = {};
    unclosed_ = false;
    begun_ = false;
    return step;
}

} // namespace rq
