#pragma once
// The bidding panel of the practice-board dialog: the grid of calls in the
// West-North-East-South layout, the bid buttons and the alert of each call,
// over the core's TBiddingGrid.

#include "analysis/practice_bidding.h"
#include "dialogs/dialog_look.h"

#include <QFrame>

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rq {

class TRodiziGrid;
class UserPort;

class TPracticeBidPanel : public QFrame {
    Q_OBJECT
public:
    // `seatNames` are the translated names the titles and messages use.
    TPracticeBidPanel(UserPort& port, const tPlayerNames& seatNames, TDialogLook look,
                      QWidget* parent = nullptr);

    TBiddingGrid Grid;
    TRodiziGrid* BidGrid;
    // QN1 .. QN15 with their Tags 1 to 15, then btnAddAlert1 (Tag 17).
    std::array<QPushButton*, 15> BidButtons{};
    QPushButton* btnAddAlert1;
    QLabel* lblAlert;
    QLineEdit* Edit5;
    QPushButton* btnAddAlert;
    QPushButton* btnDeleteAlert;

    void SetCaptions();
    // The dealer and auction of the board the dialog opened on.
    void EnableBidGrid(int dealer, const std::string& auction);
    void BidPanelClick(int tag);
    void btnAddAlertClick();
    void btnDeleteAlertClick();
    void BidGridClick();
    // Takes back the indent the theme gives button captions.
    void BidPanelButtons();

private:
    void showCells();
    // The grid's current cell where the next call goes.
    void showSelection();
    void showLevels();

    UserPort& port_;
    // showSelection is moving the grid's current cell.
    bool placingSelection_ = false;
    const tPlayerNames& seatNames_;
    TDialogLook look_;
};

} // namespace rq
