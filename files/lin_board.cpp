// The end of a board of the LIN reader: players, auction and notes, contract
// and declarer, the play in PBN order, the result, the score and the IMPs or
// matchpoints.

#include "engine/ascii_text.h"
#include "engine/call_codes.h"
#include "engine/card_codes.h"
#include "engine/comma_text.h"
#include "engine/numbers.h"
#include "engine/scoring.h"
#include "engine/utilities.h"
#include "files/fill_record.h"
#include "files/game_store.h"
#include "files/lin_reader.h"
#include "files/pbn_sections.h"
#include "resources/texts.h"

namespace rq {
namespace {

// "SA", "h9": a suit letter and a rank; 0 for anything else.
CardCode LinCardCode(std::string_view text) {
    // The card text is trimmed and upper-cased, so " h9 " reads like "H9". A rank that
    // RankFromChar gives 0 for, or any length but 2, yields 0.
    const std::string card = AsciiUpper(Trim(text));
    if (card.size() != 2) return 0;
    const std::size_t suit = std::string_view("CDHS").find(card[0]);
    const int rank = RankFromChar(card[1]);
    if (suit == std::string_view::npos || rank == 0) return 0;
    return MakeCardCode(static_cast<int>(suit), rank);
}

} // namespace

// Writes the open board's remaining tags in this order: room, players, auction and notes,
// contract, play, score, then the IMP or matchpoint entry through StoreScore. It then clears the
// board's calls, cards, tags and claim and closes the board. The board's collected errors are
// reported last, under its name.
void TLinReader::LinFinishBoard() {
    if (!dealPerGame_ && !boardHasDeal_) {
        // A board that no deal follows gives no board to keep. It is told by
        // its header; without one it is the file's first board, told by the
        // file's first tag.
        const std::size_t line = lineIndex_;
        // lineIndex_ is moved so the refusal is told at the line that began the board, then
        // restored for the reading that goes on.
        lineIndex_ = implicitBoard_ ? firstTag_.Line : headerLine_;
        RefuseGame(TextId::fs_linnodeal,
                   implicitBoard_ ? firstTag_.Name + "|" + firstTag_.Value : "qx|" + header_);
        lineIndex_ = line;
    }
    StoreLinTag("Room", room_);
    TellUnnumberedBoard();

    bool matchpointFlag = true;
    // These are the names of the room being read; players_[1] holds the Closed room's.
    const TRoomPlayers& names = players_[room_ == "Closed" ? 1 : 0];
    // When North's name is "xx", no seat names are stored and matchpointFlag stays true.
    if (names[North] != "xx") {
        for (int seat = North; seat <= West; ++seat) {
            const std::string& name = names[static_cast<std::size_t>(seat)];
            StoreLinTag(SeatNameTable[static_cast<std::size_t>(seat)],
                        ContainsText(name, "SITOUT") ? "Robot" : name);
        }
        const std::string& own = record_.OwnPlayerName;
        // When the own player's name, compared by SameText, sits East or West, matchpointFlag goes
        // false, so StoreScore turns a percentage p into 100 - p.
        if (!own.empty() && (SameText(names[East], own) || SameText(names[West], own)))
            matchpointFlag = false;
    }

    if (!commentBeforePlay_.empty()) {
        StoreLinTag("_Auction", JoinCommaText(commentBeforePlay_));
        commentBeforePlay_.clear();
    }
    if (!calls_.empty()) {
        // The tag is the dealer's letter, a comma, then the calls joined by JoinCommaText.
        StoreLinTag("Auction", std::string(1, HandLetter(dealer_)) + "," + JoinCommaText(calls_));
        for (std::size_t i = 0; i < explanations_.size(); ++i)
            StoreLinTag("Note" + std::to_string(i + 1), explanations_[i]);
    }
    // Notes are cleared even without calls, so they never carry into the next board.
    explanations_.clear();

    // The contract comes from the auction, else from the board's entry of the
    // results list; a board that has neither is passed out only in a file of
    // single boards, and otherwise stores no contract.
    const auto position = static_cast<std::size_t>(boardsRead_);
    // boardsRead_ is the board's 1-based place in the file. The third board reads results_[2], and
    // a place beyond the list gives an empty entry.
    const std::string entry =
        position >= 1 && position <= results_.size() ? results_[position - 1] : std::string();
    bool contractKnown = false;
    bool entryRead = false;
    bool entryHasTricks = false;
    int entryTricks = 0;
    // Four or more calls are read as an auction. The entry is still parsed for its trick count,
    // but contract_ and declarer_ are restored so that the auction's contract stands.
    if (calls_.size() >= 4) {
        ContractFromAuction();
        contractKnown = true;
        if (!Trim(entry).empty()) {
            const int contract = contract_;
            const int declarer = declarer_;
            entryRead = ContractFromResult(entry, entryTricks, entryHasTricks);
            contract_ = contract;
            declarer_ = declarer;
        }
    } else if (!Trim(entry).empty()) {
        contractKnown = entryRead = ContractFromResult(entry, entryTricks, entryHasTricks);
    } else if (boardHeaders_ == 0) {
        contract_ = PassCode;
        declarer_ = PrevHand(dealer_);
        contractKnown = true;
    }

    bool resultKnown = false;
    int result = 0;
    std::vector<std::string> play;
    // A passed-out board has result 0 and needs no play.
    if (contractKnown && contract_ == PassCode) {
        resultKnown = true;
    } else if (contractKnown) {
        bool playComplete = false;
        int counted = 0;
        if (!cards_.empty()) play = LinTrickTable(counted, playComplete);
        // The trick count comes first from the results entry, then from a claim, and last from
        // play counted to its end. With none of them, the contract is stored with no result and no
        // score.
        if (entryRead && entryHasTricks) {
            result = entryTricks;
            resultKnown = true;
        } else if (claimMade_) {
            result = claimedTricks_;
            resultKnown = true;
        } else if (playComplete) {
            result = counted;
            resultKnown = true;
        }
    }
    if (contractKnown) {
        if (resultKnown) StoreLinTag("Result", std::to_string(result));
        StoreLinTag("Contract", ContractToText(contract_));
        StoreLinTag("Declarer", std::string(1, HandLetter(declarer_)));
    }
    if (!commentDuringPlay_.empty()) {
        StoreLinTag("_Play", JoinCommaText(commentDuringPlay_));
        commentDuringPlay_.clear();
    }
    if (!play.empty()) StoreLinTag("Play", JoinCommaText(play));

    int score = 0;
    const bool scoreKnown = contractKnown && resultKnown;
    if (scoreKnown) {
        // The declarer's own vulnerability decides the score.
        score = ContractScore(contract_, static_cast<THand>(declarer_), result,
                              IsVulnerable(vul_, declarer_));
        StoreLinTag("Score", std::to_string(score));
    }
    // An unknown score is still passed on. StoreScore records it as invalid, so a later room does
    // not pair with it.
    StoreScore(scoreKnown, score, matchpointFlag);

    // The reset follows the stores above because they read these fields; claimedTricks_ of -1
    // marks that no claim was made.
    cards_.clear();
    calls_.clear();
    boardTags_.clear();
    claimMade_ = false;
    claimedTricks_ = -1;
    boardOpen_ = false;
    ReportBoardErrors();
}

// Walks the calls backwards to the last bid, counting the doubles and redoubles after it. Calls
// starting with "=" are left out. With no bid, the board stays passed out, declared by the hand
// before the dealer.
void TLinReader::ContractFromAuction() {
    std::vector<BidCode> codes;
    for (const std::string& call : calls_)
        if (!call.starts_with('=')) codes.push_back(ContractFromText(CallWithoutNotes(call)));
    int doubling = 0;
    contract_ = PassCode;
    declarer_ = PrevHand(dealer_);
    for (std::size_t i = codes.size(); i-- > 0;) {
        const BidCode code = codes[i];
        if (code == DoubleCode || code == RedoubleCode) {
            ++doubling;
            continue;
        }
        if (!IsContractCode(code)) continue;
        // The declarer is the first of the side to name the strain.
        const int strain = ContractStrain(code);
        std::size_t first = i;
        // j visits only earlier calls at an even distance from i, which are those of the bidder's
        // side. So first ends at the earliest call of that side naming the strain: for 1H by
        // North, pass, 3H by South, North declares.
        for (std::size_t j = i % 2; j < i; j += 2)
            if (IsContractCode(codes[j]) && ContractStrain(codes[j]) == strain) {
                first = j;
                break;
            }
        // Doubles and redoubles after the last bid are counted, so X then XX gives a redoubled
        // contract; min keeps the count at 2.
        contract_ = MakeContract(ContractLevel(code), strain, std::min(doubling, 2));
        // The declarer's seat is counted from the dealer by the position of that first call.
        declarer_ = (dealer_ + static_cast<int>(first)) % SeatCount;
        return;
    }
}

// Reads the level, strain and declarer from the first three characters, then an optional X or XX,
// then "=", "+n" or "-n": "4HS+1" gives level 4, declarer S and 11 tricks. Once the contract is
// read it returns true, even when the trick part is not understood; hasTricks then stays false and
// an error is added.
bool TLinReader::ContractFromResult(const std::string& entry, int& tricks, bool& hasTricks) {
    const std::string text = AsciiUpper(Trim(entry));
    hasTricks = false;
    tricks = 0;
    // Any entry starting with P is a pass-out, with its trick count known.
    if (text.starts_with('P')) {
        contract_ = PassCode;
        declarer_ = PrevHand(dealer_);
        hasTricks = true;
        return true;
    }
    const int strain = text.size() >= 3 ? StrainFromChar(text.substr(1, 1)) : NoBid;
    if (strain == NoBid || text[0] < '1' || text[0] > '7' || !CharInSet(text[2], "NESW")) {
        AddLinError(TextId::fs_linresult, entry);
        return false;
    }
    const int level = text[0] - '0';
    std::size_t at = 3;
    int doubling = 0;
    if (text.compare(at, 2, "XX") == 0) {
        doubling = 2;
        at += 2;
    } else if (text.compare(at, 1, "X") == 0) {
        doubling = 1;
        ++at;
    }
    contract_ = MakeContract(level, strain, doubling);
    declarer_ = HandFromString(text.substr(2, 1));
    // A contract with nothing after it returns true without a trick count. An "=" alone after it
    // means level + 6 tricks.
    tricks = level + 6;
    if (at >= text.size()) return true;
    int difference = 0;
    if (text[at] == '=' && at + 1 == text.size()) {
        hasTricks = true;
    } else if ((text[at] == '+' || text[at] == '-') &&
               TryTextToInt(text.substr(at + 1), difference) && difference >= 0) {
        tricks += text[at] == '+' ? difference : -difference;
        // A difference that takes tricks out of 0..13, as "1CS-8" giving -1 does, is refused as a
        // trick count, but the contract is kept.
        hasTricks = tricks >= 0 && tricks <= 13;
    }
    if (!hasTricks) AddLinError(TextId::fs_linresult, entry);
    return true;
}

// Lays the play into 13 tricks by seat, starting from the hand after the declarer. It follows who
// wins each trick to know who plays next, and counts the tricks won by the declarer's side. The
// list begins with the opening leader's letter, then each trick's four cards in seat order from
// that leader, with "-" where no readable card was played.
std::vector<std::string> TLinReader::LinTrickTable(int& tricks, bool& complete) {
    std::array<std::array<std::string, SeatCount>, 13> grid;
    for (auto& trick : grid)
        trick.fill("-");
    const int trump = ContractStrain(contract_);
    const int leader = NextHand(declarer_);
    int onTurn = leader;
    int trickLeader = leader;
    int winner = -1;
    TTrickState trick;
    int lastTrick = -1;
    int cards = 0;
    tricks = 0;
    // Cards beyond kCardsInPlay are ignored. An unreadable card leaves "-" yet still takes its
    // turn.
    for (std::size_t i = 0; i < cards_.size() && i < kCardsInPlay; ++i) {
        if (i % 4 == 0) {
            trickLeader = onTurn;
            winner = -1;
        }
        lastTrick = static_cast<int>(i / 4);
        if (const CardCode card = LinCardCode(cards_[i]); card != 0) {
            grid[i / 4][static_cast<std::size_t>(onTurn)] = AsciiUpper(Trim(cards_[i]));
            ++cards;
            trick.PlayedRank = CardRank(card);
            // The first readable card of a trick becomes its winner. Later cards replace it only
            // when BeatsTrickWinner says so for the trump strain.
            if (winner < 0 || BeatsTrickWinner(CardSuit(card), trump, trick)) {
                trick.WinnerSuit = CardSuit(card);
                trick.WinnerRank = CardRank(card);
                winner = onTurn;
            }
        }
        if (i % 4 == 3) {
            // The trick's winner leads next; a trick with no readable card keeps its leader.
            onTurn = winner < 0 ? trickLeader : winner;
            // Seats two apart share their remainder, so this counts tricks won by the declarer or
            // the partner.
            if (winner >= 0 && winner % 2 == declarer_ % 2) ++tricks;
        } else {
            onTurn = NextHand(onTurn);
        }
    }
    // The play is complete only when all kCardsInPlay cards were readable; only then does the
    // counted result count.
    complete = cards == static_cast<int>(kCardsInPlay);

    std::vector<std::string> play = {std::string(1, HandLetter(leader))};
    for (int t = 0; t <= lastTrick; ++t)
        for (int k = 0; k < SeatCount; ++k)
            play.push_back(grid[static_cast<std::size_t>(t)]
                               [static_cast<std::size_t>((leader + k) % SeatCount)]);
    // An unfinished play ends in "*".
    if (!complete) play.emplace_back("*");
    return play;
}

// Stores the board's IMPs or matchpoints from the event's score list when that list covers this
// board. Otherwise it pairs the board with the other room's game just before it and stores
// opposite IMPs in both. previous_ holds the last board's score for that pairing.
void TLinReader::StoreScore(bool scoreKnown, int score, bool matchpointFlag) {
    // A refused board scores against no other room.
    if (GameRefused()) {
        previous_.Valid = false;
        return;
    }
    const auto board = static_cast<std::size_t>(boardNumber_);
    // scores_ holds two entries per board, so board 3 reads scores_[4] and scores_[5].
    if (board >= 1 && scores_.size() >= 2 * board) {
        std::string entry;
        if (scoringLetter_ == 'P' && scoringText_ == "MP") {
            const bool northSouth = board - 1 < sides_.size() && sides_[board - 1] == "NS";
            // In pairs matchpoint scoring, the table's side picks the entry: NS reads the second
            // of the pair, any other side the first.
            entry = scores_[northSouth ? 2 * board - 1 : 2 * board - 2];
        } else {
            entry = scores_[2 * board - 2];
            // An empty first entry takes the second with a "-" before it: "" and "5" give "-5".
            if (entry.empty()) entry = "-" + scores_[2 * board - 1];
        }
        const std::size_t percent = entry.find('%');
        if (percent == std::string::npos) {
            StoreLinTag("Scoring", "IMP");
            StoreLinTag("ScoreIMP", entry);
        } else {
            std::string value = entry.substr(0, percent);
            double matchpoints = 0;
            // When the own player sat East or West, the percentage is turned to that side's, so 60
            // becomes 40.
            if (!matchpointFlag && TryTextToFloat(value, matchpoints))
                value = RealToText(100 - matchpoints);
            StoreLinTag("Scoring", "MP");
            StoreLinTag("ScoreMP", value);
        }
        previous_.Valid = false;
        return;
    }
    // The other room of the board just read: IMPs for both.
    if (scoreKnown && !dealPerGame_ && previous_.Valid && previous_.Board == boardNumber_ &&
        previous_.Room != room_ && previous_.GameNumber == gameNumber_ - kGameStep &&
        previous_.GameNumber > firstGameNumber_) {
        // The IMPs are from this room's view, and the earlier game gets their negative: 420
        // against 170 stores ScoreToIMP(250) here and its negative there.
        const int imps = ScoreToIMP(score - previous_.Score);
        StoreLinTag("ScoreIMP", std::to_string(imps));
        // A failed update sets failed_, which stops the reading loop.
        if (!failed_ && !store_.UpdateGameField(std::to_string(previous_.GameNumber), "ScoreIMP",
                                                std::to_string(-imps)))
            failed_ = true;
        // Clearing previous_ stops a third room from pairing with either game.
        previous_.Valid = false;
        return;
    }
    // This board becomes the one a next room may pair with; its validity is whether its score was
    // known.
    previous_ = {scoreKnown, boardNumber_, room_, score, gameNumber_};
}

} // namespace rq
