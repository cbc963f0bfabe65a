// The hand panel of the main window: each seat's cards or pattern summary,
// the seat buttons and the hand-definition dialog's callback, and the hand
// facts of boards that did not come from the dealer.
#include "analysis/hand_facts.h"
#include "controls/rodizi_grid.h"
#include "controls/rodizi_lab.h"
#include "dialogs/define_form.h"
#include "dialogs/library_form.h"
#include "engine/advanced_mode.h"
#include "files/board_hand_facts.h"
#include "mainwindow/enable_rules.h"
#include "mainwindow/main_window.h"
#include "projects/hand_panel.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace rq {

// What the hand panel sees of the window.
class TMainHandPanelWindow : public THandPanelWindow {
public:
    // Links the hand-panel logic in THandPanel to the main window. TMainHandPanelWindow carries
    // out the panel's requests on TMain's seat labels and grids, its Advanced Mode label and its
    // dialog hooks. makeHandPanel creates this window adapter and the panel, connects each seat
    // button, and sets TMain's function members for opening, closing and checking the
    // hand-definition dialog and for making hand facts. A seat click goes DefineHandClick →
    // THandPanel → OpenDefineForm → ShowDefineForm → defineForm().ShowForSeat, and the dialog's
    // close callback reaches HandUnitCallBack. Run.PatternScreenOpen is set when the dialog opens
    // and cleared in that callback; DefineFormOpen reports it.
    explicit TMainHandPanelWindow(TMain& main) : main_(main) {}

    void ShowSeat(int seat, const TSeatDisplay& display) override {
        TRodiziLab* label = main_.HandLabels[static_cast<std::size_t>(seat)];
        TRodiziGrid* grid = main_.HandGrids[static_cast<std::size_t>(seat)];
        label->SetCaption(QString::fromStdString(display.Label));
        // A seat shown as a pattern summary uses only its label. A seat with cards hides the label
        // and fills the grid with one row per suit: the suit mark in column 0 and the holding in
        // column 1.
        if (!display.UsesCards) {
            grid->hide();
            label->show();
            return;
        }
        label->hide();
        for (int row = 0; row < SuitCount; ++row) {
            const THoldingRow& holding = display.Rows[static_cast<std::size_t>(row)];
            grid->SetCells(0, row, QString::fromStdString(holding.Mark));
            grid->SetCells(1, row, QString::fromStdString(holding.Holding));
        }
        grid->show();
    }
    void CheckAdvancedMode(const TSeat& north) override {
        int northPatternCount = 0;
        // The pattern count that rq::CheckAdvancedMode writes is not read afterwards.
        rq::CheckAdvancedMode(north, main_.context_.Run.AdvancedMode, northPatternCount, main_);
    }
    void ShowAdvancedMode() override {
        main_.TechModeLabel->setVisible(main_.context_.Run.AdvancedMode);
        main_.EnableRG();
    }
    bool DefineFormOpen() const override { return main_.context_.Run.PatternScreenOpen; }
    void OpenDefineForm(int seat, const TSeat& opening) override {
        // Nothing opens before the hand-definition dialog exists.
        if (!main_.ShowDefineForm) return;
        main_.context_.Run.PatternScreenOpen = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Repaints now, so the wait cursor shows before the dialog is built and shown.
        main_.repaint();
        main_.ShowDefineForm(seat, opening);
        // The dialog is up: the hourglass has done its job.
        QApplication::restoreOverrideCursor();
    }
    void CloseDefineForm() override {
        if (main_.CloseDefineForm) main_.CloseDefineForm();
    }
    bool DefineFormChanged() const override {
        return main_.DefineFormChanged && main_.DefineFormChanged();
    }
    std::optional<TSeat> DefineFormSeatAfterCancel() const override {
        const std::unique_ptr<TDefineForm>& form = main_.defineForm_;
        // A seat is returned only when the dialog exists and its ScreenState() is 1; otherwise the
        // result is empty.
        if (!form || form->ScreenState() != 1) return std::nullopt;
        return form->SeatAfterCancel();
    }
    void ClearAllGrids() override { main_.ClearAllGrids(); }
    void RefreshTab() override {
        main_.context_.Run.LastShownTab = -1;
        main_.MainTabChange();
    }
    void BringToFront() override {
        main_.raise();
        main_.activateWindow();
    }

private:
    TMain& main_;
};

void TMain::makeHandPanel() {
    // Created first, because THandPanel keeps a reference to it.
    handPanelWindow_ = std::make_unique<TMainHandPanelWindow>(*this);
    TAppContext& c = context_;
    handPanel_ =
        std::make_unique<THandPanel>(c.Engine, c.Project, c.Storage.ProjectBoards, c.Run.Busy,
                                     c.Run.AdvancedMode, *this, *handPanelWindow_);
    for (int seat = 0; seat < SeatCount; ++seat)
        connect(SeatButtons[static_cast<std::size_t>(seat)], &QPushButton::clicked, this,
                [this, seat] { DefineHandClick(seat); });
    // The dialog reports its close reason as an int, which HandUnitCallBack casts to
    // TDefineFormClose.
    ShowDefineForm = [this](int seat, const TSeat& opening) {
        defineForm().ShowForSeat(
            seat, [this](int reason) { HandUnitCallBack(reason); }, &opening);
    };
    CloseDefineForm = [this] {
        if (defineForm_) defineForm_->close();
    };
    // False while the dialog has never been created.
    DefineFormChanged = [this] { return defineForm_ && defineForm_->DefinitionChanged(); };
    MakeHandFacts = [this](TBoardData& board) {
        rq::MakeHandFacts(context_.Engine.DealtSeats, *context_.Storage.CurrentAdjustments, board);
    };
}

void TMain::GridHandGetCellFormat(int ACol, int ARow, TFormatOptions& format) {
    (void)ACol;
    (void)ARow;
    // Drops bold, italic, underline and strike-out from whatever font the grid supplied. The
    // background takes the hand-definition box's window colour, so the grid blends into that box.
    QFont regular = format.Font;
    regular.setBold(false);
    regular.setItalic(false);
    regular.setUnderline(false);
    regular.setStrikeOut(false);
    format.Font = regular;
    format.BackgroundColor = HandDefinitionBox->palette().color(QPalette::Window);
}

// Creates the dialog on first use and keeps it for later. Its ShowLibrary opens a modal library
// form over the dialog; on success, `name` is replaced by the chosen item's name.
TDefineForm& TMain::defineForm() {
    if (!defineForm_) {
        TAppContext& c = context_;
        defineForm_ = std::make_unique<TDefineForm>(
            TDefineEnvironment{c.Engine, *this, c.Options, c.Colors, &display_, dialogLook().Fit},
            this);
        defineForm_->BiddingDecisionsMode = [this] {
            return context_.Project.Settings.MainMode == BiddingDecisionsMode;
        };
        defineForm_->ShowLibrary = [this](TLibraryMode mode, TSeat& seat, std::string& name) {
            TLibraryForm library(*context_.Storage.DBConnection, *this, dialogLook(),
                                 defineForm_.get());
            if (!library.Execute(mode, &seat, name)) return false;
            name = library.LibraryItemName;
            return true;
        };
    }
    return *defineForm_;
}

void TMain::DefineHandClick(int seat) {
    // A click on a seat's button always opens its dialog or says why not:
    // a run is using the definitions, or a dialog is open already.
    if (context_.Run.Busy) {
        ShowMessage(Tx(TextId::sb_seatbuttonduringrun));
        return;
    }
    // Checked after the busy test, so that a click during a run gets the seat-button message
    // rather than this one.
    if (RefusedWhileBusyOrPatternScreen()) return;
    handPanel_->DefineHandClick(seat);
}

void TMain::HandUnitCallBack(int reason) {
    // Cleared before the panel handles the close, so the panel never sees the dialog as still
    // open.
    context_.Run.PatternScreenOpen = false;
    handPanel_->HandUnitCallBack(static_cast<TDefineFormClose>(reason));
}

bool TMain::MakeHandFactsCallBack(int unused) {
    (void)unused;
    TAppContext& c = context_;
    // Without project boards or a game store there is nothing to fill, and the result is false.
    if (!c.Storage.ProjectBoards || !c.GameStore) return false;
    return rq::MakeHandFactsCallBack(c.Storage.ProjectBoards->GetBoardData(),
                                     c.GameStore->FillRecord, c.Engine.DealtSeats, MakeHandFacts);
}

} // namespace rq
