#pragma once
// The hand panel of the main window: what each seat's panel shows (its fixed
// cards, or a summary of its patterns) and the opening and closing of the
// hand-definition dialog for one seat. The window draws and owns the dialog;
// this class decides.

#include "engine/hand_summary.h"
#include "engine/seat.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace rq {

class TProjectBoards;
class UserPort;
struct TEngineState;
struct TProjectState;

// What one seat's panel shows.
struct TSeatDisplay {
    bool UsesCards = false;
    // The card grid of a seat defined by fixed cards.
    std::array<THoldingRow, SuitCount> Rows;
    // The summary of a seat defined by patterns; for fixed cards the set name
    // (the label is hidden then).
    std::string Label;
};

// Compiles the seat and builds its display; a seat defined by patterns also
// learns whether none of them is included.
TSeatDisplay SeatDisplay(TSeat& seat, TLang lang);

// How the hand-definition dialog ended (its close callback's reason).
enum class TDefineFormClose { OK = 1, Cancel = 2, CloseBox = 3 };

// What the panel needs of the window.
class THandPanelWindow {
public:
    virtual ~THandPanelWindow() = default;
    virtual void ShowSeat(int seat, const TSeatDisplay& display) = 0;
    // North by patterns: its Advanced Mode bids are tested (sets AdvancedMode).
    virtual void CheckAdvancedMode(const TSeat& north) { (void)north; }
    // "Advanced Mode" shows exactly when on; the Invite/Accept groups work again.
    virtual void ShowAdvancedMode() {}
    // The hand-definition dialog (modeless); it calls HandUnitCallBack once.
    // `opening` is the seat as its button found it, before the opening put
    // South on its cards: Cancel goes back to it, and OK counts the switch
    // as a change.
    virtual bool DefineFormOpen() const = 0;
    virtual void OpenDefineForm(int seat, const TSeat& opening) = 0;
    virtual void CloseDefineForm() = 0;
    // The dialog changed the definition before its OK.
    virtual bool DefineFormChanged() const = 0;
    // What the open dialog's Cancel would leave of the seat it edits; none
    // while no dialog holds an edit.
    virtual std::optional<TSeat> DefineFormSeatAfterCancel() const = 0;
    virtual void ClearAllGrids() {}
    // The current tab is filled again (LastShownTab -1, MainTabChange).
    virtual void RefreshTab() {}
    virtual void BringToFront() {}
};

class THandPanel {
public:
    // `busy` and `advancedMode` are the run state's flags; `boards` is the
    // owner of the open database's board list, which a new connection replaces.
    THandPanel(TEngineState& engine, TProjectState& project,
               std::unique_ptr<TProjectBoards>& boards, const bool& busy, bool& advancedMode,
               UserPort& port, THandPanelWindow& window);

    // The seat whose dialog is open, and its cards-or-patterns choice then.
    int CurrentSeat = 0;
    bool SavedUsePatterns = false;

    // The seat's definition in force: the open dialog edits its seat in
    // place, and until its OK the seat is what its Cancel would leave.
    // What the window draws or saves meanwhile is this.
    TSeat SeatInForce(int seat) const;
    // Nothing while a run is busy.
    void HandSummary(int seat);
    // Every seat's summary; then, unless Updating, each definition is checked
    // silently (which stores its bounds) up to the first that fails.
    void ShowHandSummaries();
    // A seat button: nothing while busy or while the dialog is open (the
    // window refuses the click first and tells why).
    void DefineHandClick(int seat);
    // The dialog's close callback. A changed definition deletes the boards,
    // which no longer fit it; where they are the user's work, only after a
    // Yes: No keeps them and puts the seat back as it was before the dialog.
    // However the dialog closed, the seat's panel shows the definition a run
    // then uses.
    void HandUnitCallBack(TDefineFormClose reason);
    // What the opening changed of the seat (South on cards in the Leads
    // mode) is put back, its cards and patterns both: the dialog's Cancel,
    // Escape and close box leave the seat so.
    void PutBackOpening(TSeat& seat) const;

private:
    // The seat as it stands while the open dialog edits it; none for a seat
    // no dialog edits.
    std::optional<TSeat> seatUnderEdit(int seat) const;

    TEngineState& engine_;
    TProjectState& project_;
    std::unique_ptr<TProjectBoards>& boards_;
    const bool& busy_;
    bool& advancedMode_;
    UserPort& port_;
    THandPanelWindow& window_;
    // The seat as it was when its button was pressed.
    TSeat seatBefore_{North};
    // The opening put South on its cards (the Leads mode).
    bool switchedToCards_ = false;
};

} // namespace rq
