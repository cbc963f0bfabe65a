/*
 * Fills the board record from a row of tag columns and derives the facts that statistics read.
 * FillRow reads the tags, copies them into the text fields through a table of member pointers
 * indexed by tag key, and checks the deal. Only for a valid deal does it run DeriveFacts. That
 * step applies the score tables, then the defaults, the double-dummy table, declarer, contract
 * codes, seat evaluations, par, play grid and score, in that order, because later steps read what
 * earlier ones set. AnalyseAuction separately turns a call list into a contract code with declarer
 * and doubling.
 */
#include "files/fill_record.h"

#include "engine/comma_text.h"
#include "engine/numbers.h"
#include "engine/scoring.h"
#include "engine/user_port.h"
#include "engine/utilities.h"
#include "files/score_text.h"
#include "storage/sqlite_statement.h"

#include <cmath>

namespace rq {
namespace {

using TextField = std::string TFillRecord::*;

// The text field of each tag key; none for Heading, Inc and Data.
const std::array<TextField, PBNKeyCount>& fieldOfKey() {
    // Entries follow the tag-key order and a null entry marks a key with no text field, which both
    // copy loops skip. Missing trailing entries are value-initialised to null, so a key left out
    // here is silently never copied.
    static const std::array<TextField, PBNKeyCount> fields = {nullptr,
                                                              &TFillRecord::ID,
                                                              &TFillRecord::Event,
                                                              &TFillRecord::Site,
                                                              &TFillRecord::Date,
                                                              &TFillRecord::Board,
                                                              &TFillRecord::West,
                                                              &TFillRecord::North,
                                                              &TFillRecord::East,
                                                              &TFillRecord::South,
                                                              &TFillRecord::Dealer,
                                                              &TFillRecord::Vulnerable,
                                                              &TFillRecord::Deal,
                                                              &TFillRecord::Scoring,
                                                              &TFillRecord::Declarer,
                                                              &TFillRecord::Contract,
                                                              &TFillRecord::Result,
                                                              &TFillRecord::Auction,
                                                              &TFillRecord::Play,
                                                              &TFillRecord::Room,
                                                              &TFillRecord::Score,
                                                              &TFillRecord::ScoreIMP,
                                                              &TFillRecord::ScoreMP,
                                                              &TFillRecord::ScorePercentage,
                                                              nullptr,
                                                              &TFillRecord::OptimumResult,
                                                              &TFillRecord::OptimumScore,
                                                              &TFillRecord::OptimumResultTable,
                                                              &TFillRecord::Lead,
                                                              nullptr};
    return fields;
}

// Empty text and the "?" that ClearTags writes both count as no value.
bool isUnset(const std::string& value) {
    return value.empty() || value == "?";
}

} // namespace

TFillRecord::TFillRecord(TSeatArray& dealtSeats, UserPort& port)
    : dealtSeats_(dealtSeats), port_(port) {
    // A record that has never been filled holds "?" tags and a zero trick table, not stale data.
    ClearTags();
    ClearDDTable();
}

void TFillRecord::ClearTags() {
    for (int k = FirstGameKey; k <= LastGameKey; ++k)
        Tags[static_cast<std::size_t>(k)] = "?";
}

void TFillRecord::ClearDDTable() {
    DDTable = {};
}

void TFillRecord::TagsToFields() {
    const auto& fields = fieldOfKey();
    for (int k = 0; k < PBNKeyCount; ++k)
        if (fields[static_cast<std::size_t>(k)])
            this->*fields[static_cast<std::size_t>(k)] = Tags[static_cast<std::size_t>(k)];
    // Rows from other files may hold anything here: a number that does not
    // read counts as 0 rather than stopping the caller's loop.
    TryTextToInt(ID, IDNumber);
    VulCode = VulFromText(Vulnerable);
    TryTextToInt(Result, ResultTricks);
}

void TFillRecord::FieldsToTags() {
    const auto& fields = fieldOfKey();
    for (int k = 0; k < PBNKeyCount; ++k)
        if (fields[static_cast<std::size_t>(k)])
            Tags[static_cast<std::size_t>(k)] = this->*fields[static_cast<std::size_t>(k)];
}

void TFillRecord::Fill(const SqliteStatement& query) {
    // A query past its last row changes only Valid; every other field keeps the previous board's
    // values.
    if (!query.isOpen()) {
        Valid = false;
        return;
    }
    FillRow([&query](std::string_view column) { return query.columnText(column); });
}

void TFillRecord::FillRow(const std::function<std::string(std::string_view column)>& column) {
    ReadRow(column);
    // With an empty ID the text fields keep their earlier values, so the deal check below reads
    // the Deal field as it was.
    if (!Tags[tpID].empty()) TagsToFields();
    // DealIsValid also parses the deal into the dealt seats, so the seats hold this board before
    // DeriveFacts evaluates them.
    Valid = DealIsValid();
    if (Valid) DeriveFacts();
}

void TFillRecord::ReadRow(const std::function<std::string(std::string_view column)>& column) {
    // Only the keys from tpID to tpDDLead are read; keys outside that range keep what they held.
    for (int k = tpID; k <= tpDDLead; ++k)
        Tags[static_cast<std::size_t>(k)] = column(PBNKeyNames[static_cast<std::size_t>(k)]);
}

void TFillRecord::DeriveFacts() {
    // The auction and the score-table flag are reset before the table evaluations, which may set
    // the flag again and overwrite contract, result, players and scores.
    Auction.clear();
    Tags[tpAuction].clear();
    AuctionList.clear();
    HasScoreTable = false;
    EvaluateScoreTable();
    EvaluateHTMLScores();

    // A "?" play becomes empty so that the lead test below can build a play from Lead.
    if (Play == "?") Play.clear();
    if (isUnset(Board)) Board = ID;
    if (isUnset(Scoring)) Scoring = "IMP";

    // The board's own trick table, before the declarer may be derived from it.
    LoadDDTable();
    DealerSeat = HandFromString(Dealer);
    DeclarerSeat = isUnset(Declarer) ? DeriveDeclarer() : HandFromString(Declarer);
    // With no play but a lead card, the play becomes the leader's seat letter (the seat after
    // declarer) and the lead. For example, declarer South and lead "SK" give "W,SK", and Lead is
    // then emptied.
    if (Play.empty() && Lead.size() > 1) {
        Play = std::string(1, HandLetter(NextHand(DeclarerSeat))) + "," + Lead;
        Lead.clear();
    }

    // "4NT" becomes "4N" before it is coded, and the contract tag takes the shortened text.
    Contract = ReplaceAll(Contract, "NT", "N");
    Tags[tpContract] = Contract;
    ContractCode = ContractFromText(Contract);
    TableContract = ContractCode;
    TrumpStrain = ContractStrain(ContractCode);
    BidLevel = ContractLevel(ContractCode);

    // Each seat is evaluated with the contract's strain as trump. Points are rounded by nearbyint
    // under the current rounding mode, which by default sends halves to even, so 12.5 becomes 12.
    for (int s = rq::North; s <= rq::West; ++s) {
        TSeat& seat = dealtSeats_[static_cast<std::size_t>(s)];
        seat.TrumpForTP = TrumpStrain;
        seat.Evaluate();
        SeatPoints[static_cast<std::size_t>(s)] = static_cast<int>(std::nearbyint(seat.Points));
        SeatZar[static_cast<std::size_t>(s)] = seat.Zar;
    }

    // Par comes after the seat evaluation because ParDeclarer compares the seats' points.
    LoadParResults();
    FillPlayGrid();

    Doubling = DoubleState(ContractCode);
    // This may write a computed score into Score, which the result text below then reads.
    ComputedScore = ComputeScore();
    // Any room but "Open", including "?", counts as closed.
    ClosedRoom = Room != "Open";
    ContractResultText = rq::ContractResultText(ContractCode, Score, ResultTricks, DeclarerSeat);
    ScoreIMPValue = ScoreValue(ScoreIMP);

    MatchpointScoring = IsMatchpointScoring(Scoring);
    // Under matchpoint scoring the percentage tag is read; the matchpoint tag is read only when
    // the percentage tag is unset.
    if (MatchpointScoring)
        ScorePctValue = PercentValue(isUnset(ScorePercentage) ? ScoreMP : ScorePercentage);
}

int TFillRecord::ComputeScore() {
    ScoreComputed = false;
    // Only a score that reads as zero on a contract other than pass is computed, from contract,
    // declarer, tricks and vulnerability, and written back to Score. Any other score is returned
    // as given.
    if (ScoreInt(Score) == 0 && ContractCode != PassCode) {
        const int score = rq::ContractScore(ContractCode, static_cast<THand>(DeclarerSeat),
                                            ResultTricks, IsVulnerable(VulCode, DeclarerSeat));
        ScoreComputed = true;
        Score = std::to_string(score);
        return score;
    }
    return ScoreInt(Score);
}

void TFillRecord::FillPlayGrid() {
    // Every slot starts as "-", so a card never played shows as a dash.
    for (auto& trick : PlayGrid)
        trick.fill("-");
    PlayList.clear();
    if (isUnset(Play)) return;
    // The '=' marks are removed first. The first item is the leader's seat, and each later item is
    // a card of which only the first two characters are kept.
    PlayList = SplitCommaText(RemoveChar('=', Play));
    if (PlayList.empty()) return;
    int seat = HandFromString(PlayList.front());
    constexpr std::size_t maxCards = 52;
    // Card i goes to trick (i-1)/4, in the seat that plays it, and at most 52 cards fill the 13
    // tricks. With leader West, items 1 to 4 fill W, N, E and S of trick 0, and item 5 goes to
    // West of trick 1.
    for (std::size_t i = 1; i < PlayList.size() && i <= maxCards; ++i) {
        const std::size_t trick = (i - 1) / 4;
        PlayGrid[trick][static_cast<std::size_t>(seat)] = PlayList[i].substr(0, 2);
        seat = NextHand(seat);
    }
}

BidCode TFillRecord::AnalyseAuction(const std::vector<std::string>& calls) {
    Doubling = 0;
    BidCode lastBid = PassCode;
    std::array<std::array<bool, StrainCount>, SeatCount> named{};
    int caller = DealerSeat;
    // Calls begin at the dealer and declarer starts as the dealer, so an auction with no bid names
    // the dealer.
    DeclarerSeat = DealerSeat;
    // Item 0 is the first caller's seat and not a call. Every later entry advances the caller,
    // whether or not it is a call.
    for (std::size_t i = 1; i < calls.size(); ++i) {
        const BidCode code = ContractFromText(calls[i]);
        if (code == DoubleCode || code == RedoubleCode) {
            // Each double or redouble adds one, and a new bid resets the count, so "X" followed by
            // "XX" gives 2.
            ++Doubling;
        } else if (IsContractCode(code)) {
            // Entries that are no call ("AP", a stray note) are not bids.
            lastBid = code;
            Doubling = 0;
            const auto strain = static_cast<std::size_t>(ContractStrain(code));
            const int partner = PartnerOf(caller);
            // The side's first player to name a strain declares it: if partner bid this strain
            // earlier, partner stays declarer.
            if (named[static_cast<std::size_t>(partner)][strain]) {
                DeclarerSeat = partner;
            } else {
                named[static_cast<std::size_t>(caller)][strain] = true;
                DeclarerSeat = caller;
            }
        }
        caller = NextHand(caller);
    }
    Declarer = std::string(1, HandLetter(DeclarerSeat));
    // Doubled and redoubled codes lie 36 and 72 above the plain contract code.
    if (Doubling == 1) return lastBid + 36;
    if (Doubling == 2) return lastBid + 72;
    return lastBid;
}

} // namespace rq
