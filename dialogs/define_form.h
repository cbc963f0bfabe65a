#pragma once
// TDefineForm: the hand-definition dialog. It edits one seat of DefinedSeats
// in place, with thirteen fixed cards (card view) or up to fifty patterns
// (pattern view), and reports the outcome through the close callback: 1 OK
// (every check passed, the seat compiled), 2 Cancel, 3 closed by the close box
// (discarded as by Cancel). It is modeless and stays above its parent.

#include "dialogs/define_environment.h"
#include "engine/define_session.h"
#include "projects/pattern_library.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPushButton;
class QStackedWidget;

namespace rq {

class TDefineCardView;
class TDefinePatternView;

class TDefineForm : public QDialog {
    Q_OBJECT
public:
    TDefineForm(const TDefineEnvironment& env, QWidget* parent = nullptr);
    ~TDefineForm() override;

    using TCloseCallBack = std::function<void(int reason)>;

    // Opens the dialog for a seat (0 North .. 3 West); false, and nothing
    // done, while it is already open. `opening`: the seat as its button found
    // it, where the opening changed it (South put on its cards in the Leads
    // mode); Cancel goes back to it and OK counts what differs from it.
    bool ShowForSeat(int seat, TCloseCallBack closeCallBack, const TSeat* opening = nullptr);

    // 0 closed, 1 open, 2 closed by OK or Cancel (until the window is gone).
    int ScreenState() const { return screenState_; }
    // The definition changed while the dialog was open; read after OK.
    bool DefinitionChanged() const;
    int CurrentSeat() const { return currentSeat_; }
    // What Cancel would leave of the seat being edited; the edit stays.
    TSeat SeatAfterCancel() const;
    bool PatternViewShown() const;

    // Shows the pattern library to save the seat under `name` or read an
    // item into it; true on OK, `name` then the item's name. Without it the
    // Library menu does nothing.
    std::function<bool(TLibraryMode mode, TSeat& seat, std::string& name)> ShowLibrary;
    // The project is in the Bidding Decisions mode: North's patterns show
    // their Advanced Mode bid.
    std::function<bool()> BiddingDecisionsMode;
    void ReadLibraryClick();
    void SaveLibraryClick();

    // Opens a help link by its index; OpenHelpURL when not set.
    std::function<void(int link)> OnHelp;

    void OKBtnClick();
    void CancelBtnClick();
    void UseCardsorPatternsClick();
    void EraseAllPatsClick();

    TDefineCardView* CardView() const { return cardView_; }
    TDefinePatternView* PatternView() const { return patternView_; }

    // Escape cancels the edit.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void translate();
    void applyColors();
    void displayHand();
    void showCardView();
    void showPatternView();
    void setCaption();
    void fitAndCentre();
    void openHelp(int link);
    // Finishes the edit for OK: the card checks in the card view.
    bool closeDefs();
    // North's Advanced Mode bids, with a message when refused.
    bool checkNorthBids();
    void finish(int reason);

    TDefineEnvironment env_;
    std::unique_ptr<TDefineSession> session_;
    TCloseCallBack closeCallBack_;
    int screenState_ = 0;
    int currentSeat_ = 0;
    int lastDefinePage_ = 0;
    int lastDefineSeat_ = -1;
    QStackedWidget* views_ = nullptr;
    TDefineCardView* cardView_ = nullptr;
    TDefinePatternView* patternView_ = nullptr;
    QWidget* panelBottom_ = nullptr;
    QPushButton* okBtn_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;
    QPushButton* useBtn_ = nullptr;
    QAction* eraseMenu_ = nullptr;
    QAction* helpButton_ = nullptr;
    QMenu* libraryMenu_ = nullptr;
    QAction* readLibrary_ = nullptr;
    QAction* saveLibrary_ = nullptr;
};

} // namespace rq
