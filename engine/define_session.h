#pragma once
// One opening of the hand-definition dialog over a seat of DefinedSeats: the
// seat as it was (Cancel puts it back), the cards chosen in the card view,
// the cards the other seats hold, the pattern list operations and the checks
// that finish the edit. The dialog edits the live seat through it.

#include "engine/pattern_line.h"
#include "engine/prerun_checks.h"
#include "engine/seat.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace rq {

struct TEngineState;
class UserPort;

class TDefineSession {
public:
    // A seat without any pattern gets one empty pattern first. `opening` is
    // the seat as its button found it where the opening changed it (South
    // put on its cards in the Leads mode): Cancel goes back to it, and what
    // OK keeps counts as a change where it differs from it.
    TDefineSession(TEngineState& state, int seat, const TSeat* opening = nullptr);

    TSeat& Seat();
    const TSeat& Seat() const;
    int SeatIndex() const { return seat_; }
    const std::string& SeatName() const; // in the interface language

    // ---- card view -------------------------------------------------------
    std::array<int, SuitCount> ChosenCards{}; // rank masks, clubs..spades
    std::array<int, SuitCount> TakenCards{};  // held by the three other seats

    bool IsTaken(int suit, int rank) const;
    bool IsChosen(int suit, int rank) const;
    // Chooses a free card or frees a chosen one; false for a taken card,
    // which stays as it is.
    bool ToggleCard(int suit, int rank);
    // No chosen card and no name (Clear all cards).
    void ClearCards();
    int ChosenCount() const;
    // The chosen cards become the seat's holdings, lengths and shape, and
    // `name` the definition's name.
    void StoreCards(const std::string& name);
    // OK in the card view: no card or thirteen, and none that another seat
    // holds. Every refusal is shown on the port; on success the chosen cards
    // become the seat's saved fixed cards.
    bool FinishCards(UserPort& port);

    // ---- pattern view ----------------------------------------------------
    static constexpr int PatternLimit = kMaxPatterns;
    int PatternCount() const;
    const std::string& PatternLine(int index) const;
    void StorePattern(int index, std::string line);
    // False, and nothing appended, when the seat already has PatternLimit.
    bool AppendPattern(std::string line);
    // Removes the pattern (the only one becomes the empty pattern); returns
    // the index to show next.
    int DeletePattern(int index);
    // One empty pattern and no name.
    void EraseAllPatterns();
    // The definition's name emptied (Reset); Cancel puts the opening one back.
    void EraseName();

    // A pattern left with a refused entry keeps what was typed here, beside
    // the seat's line, until it passes its checks and is stored. The seat (and
    // so the dealer and the database) only ever holds checked lines.
    void KeepRefused(int index, TPatternFields typed);
    // What was typed into a refused pattern; none when it has none.
    const TPatternFields* Refused(int index) const;
    // The first pattern with a refused entry; -1 when every one is accepted.
    int FirstRefused() const;

    // ---- finishing -------------------------------------------------------
    // Set by the editing steps; UpdateDefinitionChanged adds what differs
    // from the start (cards, patterns, cards-or-patterns mode).
    bool DefinitionChanged = false;
    void UpdateDefinitionChanged();
    // Cancel: the seat's cards, patterns and mode exactly as at the opening,
    // whatever was read from or saved to the library meanwhile. A name typed
    // meanwhile stays; a name that came from the library, or the empty one
    // Reset, Erase all or Clear all cards left, does not.
    void Restore();
    // The seat as Restore would leave it; the edit stays as it is.
    TSeat RestoredSeat() const;
    // A pattern set was read into the seat: the card view and the change test
    // start from it; Cancel still goes back to the opening.
    void Restart();
    // The seat's name now is that of a library item (read or saved under it).
    void NoteLibraryName();

private:
    // What the change test compares with: the cards, patterns and mode now.
    void takeStart();
    void takeCardsOfSeat();

    TEngineState& state_;
    int seat_;
    TSeat start_;
    std::array<int, SuitCount> startCards_{};
    std::vector<std::string> startPatterns_;
    bool startUsePatterns_ = false;
    // The name that came from the library last (a set read or saved).
    std::string libraryName_;
    bool libraryNamed_ = false;
    // The name was emptied by the dialog, not by the user's typing.
    bool nameErased_ = false;
    std::map<int, TPatternFields> refused_;
    std::array<std::array<int, SuitCount>, SeatCount> takenBySeat_{};
};

} // namespace rq
