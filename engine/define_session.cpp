/*
 * Runs one editing session over a seat of the state's DefinedSeats, editing that seat in place
 * while holding the opening copy in start_ for Cancel. The constructor compiles copies of the
 * other three seats so the card view can refuse the ranks they claim, and so FinishCards can name
 * the seat behind a duplicate. Chosen cards stay in per-suit rank masks until StoreCards or
 * FinishCards writes them to the seat. Pattern edits change the seat's lines directly and keep
 * refused_ keyed to the same indices, while takeStart fixes what UpdateDefinitionChanged compares
 * against.
 */
#include "engine/define_session.h"

#include "engine/card_codes.h"
#include "engine/engine_state.h"
#include "engine/hand_compiler.h"
#include "engine/pattern_line.h"
#include "engine/user_port.h"
#include "resources/format_text.h"
#include "resources/texts.h"

#include <algorithm>
#include <bit>

namespace rq {
namespace {

// Masks use bits 2 to 14, so anything outside club..spade or that rank range is refused before any
// shift is made.
bool validCard(int suit, int rank) {
    return suit >= club && suit <= spade && rank >= 2 && rank <= 14;
}

// An empty suit name in the state falls back to the suit's symbol.
std::string suitName(const TEngineState& state, int suit) {
    const std::string& name = state.SuitNames[static_cast<std::size_t>(suit)];
    return name.empty() ? SuitSymbolTable[static_cast<std::size_t>(suit)] : name;
}

} // namespace

TDefineSession::TDefineSession(TEngineState& state, int seat, const TSeat* opening)
    : state_(state), seat_(seat),
      start_(opening ? *opening : state.DefinedSeats[static_cast<std::size_t>(seat)]) {
    // FixedMask starts as what the card view shows, so an untouched OK keeps the seat's fixed
    // cards.
    TSeat& edited = Seat();
    takeCardsOfSeat();
    for (int suit = club; suit <= spade; ++suit)
        edited.Suits[suit].FixedMask = ChosenCards[suit];
    // What the dealer's duplicate check will claim for the other seats.
    for (int other = North; other <= West; ++other) {
        if (other == seat_) continue;
        // A copy is compiled, so the other seats' stored definitions are not altered by the
        // duplicate check.
        TSeat compiled = state.DefinedSeats[static_cast<std::size_t>(other)];
        CompileHandDefinition(compiled);
        for (int suit = club; suit <= spade; ++suit) {
            takenBySeat_[other][suit] = ClaimedRanks(compiled, suit);
            TakenCards[suit] |= takenBySeat_[other][suit];
        }
    }
    // The empty pattern is added before takeStart, so it counts as part of the start and is not
    // taken for a change.
    if (edited.PatternLines.empty()) edited.PatternLines.push_back(EmptyPatternLine());
    takeStart();
    // Cards or patterns as the user left them: the switch made on opening is
    // a change once OK keeps it.
    startUsePatterns_ = start_.UsePatterns;
}

void TDefineSession::takeCardsOfSeat() {
    const TSeat& edited = Seat();
    // In cards mode the holding texts are the definition, compiled or not.
    for (int suit = club; suit <= spade; ++suit)
        ChosenCards[suit] =
            edited.UsePatterns ? edited.Suits[suit].RankMask : ClaimedRanks(edited, suit);
}

void TDefineSession::takeStart() {
    const TSeat& edited = Seat();
    startCards_ = ChosenCards;
    startPatterns_ = edited.PatternLines;
    startUsePatterns_ = edited.UsePatterns;
}

TSeat& TDefineSession::Seat() {
    return state_.DefinedSeats[static_cast<std::size_t>(seat_)];
}

const TSeat& TDefineSession::Seat() const {
    return state_.DefinedSeats[static_cast<std::size_t>(seat_)];
}

const std::string& TDefineSession::SeatName() const {
    return state_.SeatNames[static_cast<std::size_t>(seat_)];
}

bool TDefineSession::IsTaken(int suit, int rank) const {
    // Tests one bit of the suit's mask: rank 12 tests the value 4096.
    return validCard(suit, rank) && (TakenCards[suit] & (1 << rank)) != 0;
}

bool TDefineSession::IsChosen(int suit, int rank) const {
    return validCard(suit, rank) && (ChosenCards[suit] & (1 << rank)) != 0;
}

bool TDefineSession::ToggleCard(int suit, int rank) {
    if (!validCard(suit, rank) || IsTaken(suit, rank)) return false;
    // XOR both frees a chosen card and chooses a free one; taken cards never reach here.
    ChosenCards[suit] ^= 1 << rank;
    return true;
}

void TDefineSession::ClearCards() {
    ChosenCards.fill(0);
    // Emptying the name goes through EraseName, so Cancel still brings back the opening name.
    EraseName();
}

int TDefineSession::ChosenCount() const {
    int count = 0;
    for (int mask : ChosenCards)
        count += std::popcount(static_cast<unsigned>(mask));
    return count;
}

void TDefineSession::StoreCards(const std::string& name) {
    TSeat& edited = Seat();
    for (int suit = club; suit <= spade; ++suit) {
        // StoreCards sets holdings and rank masks but leaves FixedMask, which only FinishCards
        // changes.
        edited.SuitCards[suit] = MaskToHolding(ChosenCards[suit]);
        edited.Suits[suit].RankMask = ChosenCards[suit];
    }
    edited.SetShape();
    edited.PatternSetName = name;
}

bool TDefineSession::FinishCards(UserPort& port) {
    const int count = ChosenCount();
    // Zero cards passes as a seat with no fixed cards; 12 or 14 is refused with one message.
    if (count != 0 && count != CardsPerHand) {
        port.ShowMessage(FormatText(Tx(TextId::sb_need13), {SeatName()}));
        return false;
    }
    bool ok = true;
    for (int other = North; other <= West; ++other) {
        if (other == seat_) continue;
        // Checking goes on after a duplicate, so the user sees one message for each clashing suit
        // of each other seat, spades first.
        for (int suit = spade; suit >= club; --suit) {
            if ((takenBySeat_[other][suit] & ChosenCards[suit]) == 0) continue;
            port.ShowMessage(FormatText(Tx(TextId::sb_dupcards),
                                        {state_.SeatNames[static_cast<std::size_t>(other)],
                                         SeatName(), suitName(state_, suit)}));
            ok = false;
        }
    }
    // Only accepted cards become the saved ones, so Cancel after a refusal
    // still finds the cards of the start.
    if (ok)
        for (int suit = club; suit <= spade; ++suit)
            Seat().Suits[suit].FixedMask = ChosenCards[suit];
    return ok;
}

int TDefineSession::PatternCount() const {
    return static_cast<int>(Seat().PatternLines.size());
}

const std::string& TDefineSession::PatternLine(int index) const {
    static const std::string none;
    if (index < 0 || index >= PatternCount()) return none;
    return Seat().PatternLines[static_cast<std::size_t>(index)];
}

void TDefineSession::StorePattern(int index, std::string line) {
    TSeat& edited = Seat();
    if (index < 0) return;
    // An index past the end grows the list with empty lines; a negative index stores nothing.
    if (index >= PatternCount()) edited.PatternLines.resize(static_cast<std::size_t>(index) + 1);
    edited.PatternLines[static_cast<std::size_t>(index)] = std::move(line);
    edited.NoIncludedPattern = edited.HasNoIncludedPattern();
    // A stored line has passed its checks, so whatever was kept as typed for it is dropped.
    refused_.erase(index);
}

void TDefineSession::KeepRefused(int index, TPatternFields typed) {
    if (index < 0 || index >= PatternCount()) return;
    refused_[index] = std::move(typed);
}

const TPatternFields* TDefineSession::Refused(int index) const {
    const auto at = refused_.find(index);
    return at == refused_.end() ? nullptr : &at->second;
}

int TDefineSession::FirstRefused() const {
    return refused_.empty() ? -1 : refused_.begin()->first;
}

bool TDefineSession::AppendPattern(std::string line) {
    // AppendPattern does not set DefinitionChanged; the comparison with startPatterns_ in
    // UpdateDefinitionChanged catches the new line.
    if (PatternCount() >= PatternLimit) return false;
    Seat().PatternLines.push_back(std::move(line));
    return true;
}

int TDefineSession::DeletePattern(int index) {
    TSeat& edited = Seat();
    DefinitionChanged = true;
    // With one line or none, the list becomes the single empty pattern and every refused entry
    // goes, leaving index 0 to show.
    if (PatternCount() <= 1) {
        edited.PatternLines = {EmptyPatternLine()};
        refused_.clear();
        return 0;
    }
    // Deleting index 1 of three lines drops the refused entry at 1, moves the one at 2 to 1, keeps
    // 0, and returns min(1, 1) = 1.
    index = std::clamp(index, 0, PatternCount() - 1);
    edited.PatternLines.erase(edited.PatternLines.begin() + index);
    // The patterns after it move up by one, and what was typed into them too.
    std::map<int, TPatternFields> moved;
    for (auto& [at, typed] : refused_)
        if (at != index) moved.emplace(at > index ? at - 1 : at, std::move(typed));
    refused_ = std::move(moved);
    edited.NoIncludedPattern = edited.HasNoIncludedPattern();
    return std::min(index, PatternCount() - 1);
}

void TDefineSession::EraseAllPatterns() {
    refused_.clear();
    Seat().ResetPatterns(EmptyPatternLine());
    Seat().NoIncludedPattern = Seat().HasNoIncludedPattern();
    EraseName();
    DefinitionChanged = true;
}

void TDefineSession::EraseName() {
    Seat().PatternSetName.clear();
    nameErased_ = true;
}

void TDefineSession::UpdateDefinitionChanged() {
    const TSeat& edited = Seat();
    // DefinitionChanged is sticky: once an editing step sets it, matching the start again does not
    // clear it.
    DefinitionChanged = DefinitionChanged || ChosenCards != startCards_ ||
                        edited.PatternLines != startPatterns_ ||
                        edited.UsePatterns != startUsePatterns_;
}

void TDefineSession::Restore() {
    Seat() = RestoredSeat();
    refused_.clear();
    // ChosenCards is recomputed from the restored seat, so the card view shows the opening cards
    // again.
    takeCardsOfSeat();
}

TSeat TDefineSession::RestoredSeat() const {
    std::string name = Seat().PatternSetName;
    // Only a name from the library or one the dialog emptied is replaced by the opening name; a
    // name the user typed survives Cancel.
    if ((libraryNamed_ && name == libraryName_) || (nameErased_ && name.empty()))
        name = start_.PatternSetName;
    TSeat restored = start_;
    restored.PatternSetName = std::move(name);
    return restored;
}

void TDefineSession::Restart() {
    refused_.clear();
    takeCardsOfSeat();
    // The pattern set just read becomes the new start for the change test, while start_ still
    // holds the opening seat for Cancel.
    takeStart();
    NoteLibraryName();
}

void TDefineSession::NoteLibraryName() {
    libraryName_ = Seat().PatternSetName;
    libraryNamed_ = true;
}

} // namespace rq
