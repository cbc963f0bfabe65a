#include "projects/hand_panel.h"

#include "engine/engine_state.h"
#include "engine/hand_compiler.h"
#include "engine/prerun_checks.h"
#include "engine/user_port.h"
#include "storage/boards_at_stake.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"

namespace rq {
TSeatDisplay SeatDisplay(TSeat& seat, TLang lang) {
    CompileHandDefinition(seat);
    TSeatDisplay display;
    display.UsesCards = !seat.UsePatterns;
    if (display.UsesCards) {
        display.Rows = HoldingRows(seat, lang);
        display.Label = seat.PatternSetName;
    } else {
        seat.NoIncludedPattern = seat.HasNoIncludedPattern();
        display.Label = PatternSummaryText(seat, lang);
    }
    return display;
}

THandPanel::THandPanel(TEngineState& engine, TProjectState& project,
                       std::unique_ptr<TProjectBoards>& boards, const bool& busy,
                       bool& advancedMode, UserPort& port, THandPanelWindow& window)
    : engine_(engine), project_(project), boards_(boards), busy_(busy), advancedMode_(advancedMode),
      port_(port), window_(window) {}

std::optional<TSeat> THandPanel::seatUnderEdit(int seat) const {
    if (seat != CurrentSeat || !window_.DefineFormOpen()) return std::nullopt;
    std::optional<TSeat> cancelled = window_.DefineFormSeatAfterCancel();
    if (cancelled) PutBackOpening(*cancelled);
    return cancelled;
}

TSeat THandPanel::SeatInForce(int seat) const {
    std::optional<TSeat> underEdit = seatUnderEdit(seat);
    return underEdit ? std::move(*underEdit) : engine_.DefinedSeats[static_cast<std::size_t>(seat)];
}

void THandPanel::HandSummary(int seat) {
    if (busy_) return;
    // The seat the open dialog edits shows as it stands until the dialog's
    // OK; the dialog's close draws it again.
    std::optional<TSeat> underEdit = seatUnderEdit(seat);
    TSeat& shown = underEdit ? *underEdit : engine_.DefinedSeats[static_cast<std::size_t>(seat)];
    const TSeatDisplay display = SeatDisplay(shown, engine_.Language);
    if (seat == North) {
        if (display.UsesCards)
            advancedMode_ = false;
        else
            window_.CheckAdvancedMode(shown);
    }
    window_.ShowSeat(seat, display);
    window_.ShowAdvancedMode();
}

void THandPanel::ShowHandSummaries() {
    for (int seat = North; seat <= West; ++seat)
        HandSummary(seat);
    if (project_.Updating) return;
    // The summaries never report: the checks speak up when a run starts.
    SilentUserPort silent;
    for (int seat = North; seat <= West; ++seat)
        if (!CheckHandDefinition(engine_, seat, false, silent)) break;
}

void THandPanel::DefineHandClick(int seat) {
    if (busy_ || window_.DefineFormOpen()) return;
    CurrentSeat = seat;
    TSeat& defined = engine_.DefinedSeats[static_cast<std::size_t>(seat)];
    SavedUsePatterns = defined.UsePatterns;
    seatBefore_ = defined;
    // South leads in the Leads mode and must hold fixed cards.
    switchedToCards_ =
        project_.Settings.MainMode == LeadsMode && seat == South && defined.UsePatterns;
    if (switchedToCards_) {
        defined.UsePatterns = false;
        defined.SuitCards = defined.SavedSuitCards;
        CompileHandDefinition(defined);
    }
    window_.OpenDefineForm(seat, seatBefore_);
}

void THandPanel::HandUnitCallBack(TDefineFormClose reason) {
    if (reason != TDefineFormClose::CloseBox) window_.CloseDefineForm();
    TSeat& current = engine_.DefinedSeats[static_cast<std::size_t>(CurrentSeat)];
    const bool ok = reason == TDefineFormClose::OK;
    const bool changed = ok && window_.DefineFormChanged();
    const bool editStands =
        !changed || !boards_ ||
        AgreeToDeleteBoards(project_, *boards_, port_, TBoardsDeletion::DefinitionChange);
    if (!ok)
        PutBackOpening(current);
    else if (!editStands)
        // The boards stay, and with them the definition they belong to.
        current = seatBefore_;
    // However it closed, and whatever was drawn while it was open, the panel
    // shows what a run uses; before the tab, which reads North's Advanced Mode.
    HandSummary(CurrentSeat);
    if (ok && editStands) {
        project_.SettingsChanged = project_.SettingsChanged || changed;
        if (changed) {
            // The boards were dealt for the old definition.
            if (boards_) boards_->DeleteAllBoards();
            window_.ClearAllGrids();
            window_.RefreshTab();
        }
        if (!engine_.DefinedSeats[South].UsePatterns) current.SavedSuitCards = current.SuitCards;
    }
    window_.BringToFront();
}

void THandPanel::PutBackOpening(TSeat& seat) const {
    seat.UsePatterns = SavedUsePatterns;
    if (switchedToCards_) seat.SuitCards = seatBefore_.SuitCards;
}

} // namespace rq
