// What each game of the game store's PBN reader is, so that the store keeps
// the games the PBN import makes boards of: a board with its number and deal
// (given, or taken from the board before at another table), a board without a
// deal (refused and told), or no board at all (a game of Event, Site, Date and
// the like only, whose tags hold for the games after it).

#include "engine/ascii_text.h"
#include "engine/deal_text.h"
#include "engine/numbers.h"
#include "engine/vocabulary.h"
#include "files/pbn_import_tokens.h"
#include "files/rodizi_ini.h"
#include "files/store_pbn_reader.h"
#include "resources/format_text.h"
#include "resources/texts.h"

#include <algorithm>

namespace rq {
namespace {

// A value that says nothing: no such tag, or "?" (a board number too).
bool isUnknown(const std::string* value) {
    return value == nullptr || value->empty() || *value == "?";
}

// The number a Board tag gives, when it is a whole number.
bool givenNumber(const std::string* number, int& value) {
    return !isUnknown(number) && TryTextToInt(*number, value);
}

const std::string* findTag(const std::map<std::string, std::string>& tags,
                           const std::string& name) {
    const auto found = tags.find(name);
    return found == tags.end() ? nullptr : &found->second;
}

} // namespace

void TStorePbnReader::NoteGameKey(tPBNKey key) {
    const bool played =
        std::find(kPbnPlayedKeys.begin(), kPbnPlayedKeys.end(), key) != kPbnPlayedKeys.end();
    if (key != tpBoard && key != tpDeal && !played) return;
    gameGivesPlay_ = gameGivesPlay_ || played;
    if (gameIsBoard_) return;
    gameIsBoard_ = true;
    boardLineNumber_ = removedAtTop_ + static_cast<int>(lineIndex_) + 1;
    boardLine_ = line_;
    StoreHeldComments();
}

bool TStorePbnReader::IsOtherTable() const {
    if (!hasPreviousBoard_) return false;
    int own = 0, before = 0;
    const bool numbered = givenNumber(findTag(boardTags_, "Board"), own);
    const std::string* deal = findTag(boardTags_, "Deal");
    if (deal == nullptr)
        return gameGivesPlay_ &&
               (!numbered ||
                (givenNumber(findTag(previousBoardTags_, "Board"), before) && own == before));
    const std::string* previousDeal = findTag(previousBoardTags_, "Deal");
    return !numbered && previousDeal && SameDeal(*deal, *previousDeal);
}

void TStorePbnReader::GiveBoardTag(const std::string& name, const std::string& value) {
    boardTags_[name] = value;
    StoreTag(name, value);
}

void TStorePbnReader::NumberBoard() {
    const std::string* number = findTag(boardTags_, "Board");
    int whole = 0;
    const bool numbered = givenNumber(number, whole);
    // A number that says it is none ("None") is not told, as "?" is not.
    const bool told = !numbered && !isUnknown(number) && !SameText(*number, "None");
    // A dealer the game does not give is the seat its auction begins with,
    // as the PBN import reads it.
    if (isUnknown(findTag(boardTags_, "Dealer")) && auctionSeat_)
        GiveBoardTag("Dealer", *auctionSeat_);
    if (IsOtherTable()) {
        // The board before at another table: its tags that this game does
        // not give, and its number for one that is none.
        for (const auto& [name, value] : previousBoardTags_) {
            const auto own = boardTags_.find(name);
            // A dealer or vulnerability "?" says nothing, as in the import.
            const bool saysNothing = (name == "Dealer" || name == "Vulnerable") &&
                                     own != boardTags_.end() && isUnknown(&own->second);
            if (own != boardTags_.end() && !saysNothing && (name != "Board" || numbered)) continue;
            GiveBoardTag(name, value);
            // A value the board cannot have refuses it at this table too.
            if (const auto fault = previousValueFaults_.find(PbnKeyOfName(name));
                fault != previousValueFaults_.end())
                valueFaults_.insert(*fault);
        }
    } else if (!numbered) {
        GiveBoardTag("Board", std::to_string(lastBoardNumber_ + 1));
    }
    const std::string& board = boardTags_["Board"];
    if (told)
        errors_.Add(board,
                    FormatText(Tx(TextId::fs_pbnboardnotnumber), {board}) + "\n" + numberLine_,
                    numberLineNumber_);
    boardText_ = board;
    if (TryTextToInt(board, whole) && whole >= 1) {
        lastBoardNumber_ = whole;
        // What the game does not give, and the board before at another
        // table did not either, comes from the board's number, as in the PBN
        // import.
        if (isUnknown(findTag(boardTags_, "Dealer")))
            GiveBoardTag("Dealer", SeatLetterTable[static_cast<std::size_t>(DealerOfBoard(whole))]);
        if (isUnknown(findTag(boardTags_, "Vulnerable")))
            GiveBoardTag("Vulnerable", VulTextTable[static_cast<std::size_t>(VulOfBoard(whole))]);
    } else {
        // Below 1, or too large to hold (one more than the largest): no
        // board number, as the import reads it.
        const bool given = !numberLine_.empty();
        valueFaults_.try_emplace(tpBoard, given ? numberLine_ : boardLine_,
                                 given ? numberLineNumber_ : boardLineNumber_);
    }
}

void TStorePbnReader::SettleGame() {
    if (settled_) return;
    settled_ = true;
    if (!gameIsBoard_) {
        // Event, Site, Date and the like only: no board, but what it gives
        // (its comments too) holds for the games after it. The game before
        // the first has nothing.
        for (const std::string& key : gameRemembered_)
            if (const auto tag = remembered_.find(key); tag != remembered_.end())
                tag->second.Repeat = true;
        if (gameNumber_ >= 1) DropGame();
    } else {
        NumberBoard();
        // The first reason the import refuses the board for, in its order;
        // a tag left open was told where it stands.
        const auto fault = std::find_if(kPbnCheckedKeys.begin(), kPbnCheckedKeys.end(),
                                        [this](tPBNKey key) { return valueFaults_.contains(key); });
        const auto tell = [this](TextId message, const std::pair<std::string, int>& line) {
            errors_.Add(boardText_, Tx(message) + "\n" + line.first, line.second);
        };
        if (tagLeftOpen_) {
            DropGame();
        } else if (fault != kPbnCheckedKeys.end() && *fault == tpBoard) {
            tell(TextId::fs_pbnbadvalue, valueFaults_.at(tpBoard));
            DropGame();
        } else if (!boardTags_.contains("Deal")) {
            tell(TextId::fs_pbnnodeal, {boardLine_, boardLineNumber_});
            DropGame();
        } else if (fault != kPbnCheckedKeys.end()) {
            tell(TextId::fs_pbnbadvalue, valueFaults_.at(*fault));
            DropGame();
        } else if (callFault_) {
            tell(TextId::fs_pbnillegalcontract, *callFault_);
            DropGame();
        } else if (cardFault_) {
            tell(TextId::fs_pbnplaycard, *cardFault_);
            DropGame();
        }
        previousBoardTags_ = boardTags_;
        previousValueFaults_ = valueFaults_;
        hasPreviousBoard_ = true;
    }
    // The game's problems are told under the board it is stored as, also
    // those read before its Board tag.
    for (const auto& [message, line] : gameErrors_)
        errors_.Add(boardText_, message, line);
    gameErrors_.clear();
    valueFaults_.clear();
    boardTags_.clear();
    gameRemembered_.clear();
    gameIsBoard_ = gameGivesPlay_ = tagLeftOpen_ = false;
    callFault_.reset();
    cardFault_.reset();
    boardLine_.clear();
    numberLine_.clear();
    boardLineNumber_ = numberLineNumber_ = 0;
    auctionSeat_.reset();
}

void TStorePbnReader::DropGame() {
    if (Storing()) dropped_.push_back(gameID_);
}

bool TStorePbnReader::RemoveDroppedGames() {
    for (const std::string& id : dropped_)
        if (!store_.DeleteGame(id, store_.FillRecord)) return false;
    return true;
}

} // namespace rq
