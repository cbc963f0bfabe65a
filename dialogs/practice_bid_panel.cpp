/*
 * Builds the practice bidding panel: a grid with a header row and one column per seat, buttons for
 * levels, strains and calls, and an alert edit. Every call goes into the TBiddingGrid in Grid,
 * which holds the cells, the selected level, the current cell and the alert notes. After each
 * change the panel repaints from Grid through showCells, showLevels and showSelection. Clicks in
 * the grid flow the other way, into Grid.Select. placingSelection_ stops the panel's own moves of
 * the current cell from echoing back as clicks.
 */
#include "dialogs/practice_bid_panel.h"

#include "controls/form_theme.h"
#include "controls/rodizi_grid.h"
#include "dialogs/qt_texts.h"
#include "engine/user_port.h"
#include "resources/format_text.h"
#include "settings/program_options.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rq {
namespace {

// A selected level button is silver.
constexpr TRGBColor kSelectedLevel{192, 192, 192};
constexpr int kCellWidth = 64;
const QColor kSelectedCell(0xC8, 0xDC, 0xF5);

} // namespace

// seatNames_ is kept as a reference, so the names passed in must outlive the panel.
TPracticeBidPanel::TPracticeBidPanel(UserPort& port, const tPlayerNames& seatNames,
                                     TDialogLook look, QWidget* parent)
    : QFrame(parent), port_(port), seatNames_(seatNames), look_(look) {
    setObjectName(QStringLiteral("BidPanel"));
    BidGrid = new TRodiziGrid(this, look.Display);
    BidGrid->setObjectName(QStringLiteral("BidGrid"));
    BidGrid->SetColCount(BidGridCols);
    BidGrid->SetRowCount(BidGridRows);
    for (int col = 0; col < BidGridCols; ++col)
        BidGrid->SetColWidths(col, kCellWidth);
    // The fixed width is the columns at kCellWidth each, plus both frame edges, plus 18 more
    // pixels.
    BidGrid->setFixedWidth(BidGridCols * kCellWidth + 2 * BidGrid->frameWidth() + 18);
    // The cell the next call goes to stands out, empty or not.
    QPalette palette = BidGrid->palette();
    // kSelectedCell is used both as the palette's Highlight and as the painted background of the
    // current cell, so the current cell looks the same either way.
    palette.setColor(QPalette::Highlight, kSelectedCell);
    BidGrid->setPalette(palette);
    // The header row is only centred. In the other rows the grid's current cell gets kSelectedCell
    // and every other cell gets the grid's own colour, so an empty current cell still stands out.
    BidGrid->OnGetCellFormat = [this](TRodiziGrid*, int col, int row, TFormatOptions& format) {
        format.HAlign = kAlignCentre;
        if (row == 0) return;
        // West's column holds calls like the others.
        format.BackgroundColor =
            col == BidGrid->Col() && row == BidGrid->Row() ? kSelectedCell : BidGrid->Color();
    };

    auto* levels = new QHBoxLayout;
    auto* strains = new QHBoxLayout;
    // Each button's Tag equals its number, it is stored at index tag-1, and its click passes that
    // tag to BidPanelClick. Buttons below bbClubs are 34 pixels wide and the rest 48.
    for (int tag = 1; tag <= bbRedouble; ++tag) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("QN%1").arg(tag));
        button->setProperty("Tag", tag);
        button->setAutoDefault(false);
        button->setFixedWidth(tag < bbClubs ? 34 : 48);
        BidButtons[static_cast<std::size_t>(tag - 1)] = button;
        connect(button, &QPushButton::clicked, this, [this, tag] { BidPanelClick(tag); });
    }
    for (int level = 0; level < 7; ++level)
        levels->addWidget(BidButtons[static_cast<std::size_t>(level)]);
    levels->addStretch(1);
    for (int strain = 0; strain < 5; ++strain)
        strains->addWidget(BidButtons[static_cast<std::size_t>(bbClubs - 1 + strain)]);
    strains->addStretch(1);
    auto* calls = new QHBoxLayout;
    for (int tag = bbPass; tag <= bbRedouble; ++tag)
        calls->addWidget(BidButtons[static_cast<std::size_t>(tag - 1)]);
    // btnAddAlert1 carries bbClearCell, and its caption is the clear-call text set in SetCaptions.
    btnAddAlert1 = new QPushButton(this);
    btnAddAlert1->setObjectName(QStringLiteral("btnAddAlert1"));
    btnAddAlert1->setProperty("Tag", bbClearCell);
    btnAddAlert1->setAutoDefault(false);
    connect(btnAddAlert1, &QPushButton::clicked, this, [this] { BidPanelClick(bbClearCell); });
    calls->addWidget(btnAddAlert1);
    calls->addStretch(1);

    lblAlert = new QLabel(this);
    lblAlert->setObjectName(QStringLiteral("lblAlert"));
    Edit5 = new QLineEdit(this);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    // The label's mnemonic moves focus to Edit5.
    lblAlert->setBuddy(Edit5);
    btnAddAlert = new QPushButton(this);
    btnAddAlert->setObjectName(QStringLiteral("btnAddAlert"));
    btnDeleteAlert = new QPushButton(this);
    btnDeleteAlert->setObjectName(QStringLiteral("btnDeleteAlert"));
    for (QPushButton* button : {btnAddAlert, btnDeleteAlert})
        button->setAutoDefault(false);
    connect(btnAddAlert, &QPushButton::clicked, this, &TPracticeBidPanel::btnAddAlertClick);
    connect(btnDeleteAlert, &QPushButton::clicked, this, &TPracticeBidPanel::btnDeleteAlertClick);
    auto* alertButtons = new QHBoxLayout;
    alertButtons->addWidget(btnAddAlert);
    alertButtons->addWidget(btnDeleteAlert);
    alertButtons->addStretch(1);

    auto* side = new QVBoxLayout;
    side->addLayout(levels);
    side->addLayout(strains);
    side->addLayout(calls);
    side->addSpacing(12);
    side->addWidget(lblAlert);
    side->addWidget(Edit5);
    side->addLayout(alertButtons);
    side->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BidGrid);
    layout->addLayout(side, 1);

    // Moving the current cell, by keys too, reports through currentChanged. A click on the cell
    // that is already current emits no currentChanged, so clicked is connected as well.
    connect(BidGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) BidGridClick();
            });
    connect(BidGrid, &QAbstractItemView::clicked, this, [this] { BidGridClick(); });
}

void TPracticeBidPanel::SetCaptions() {
    for (int col = 0; col < BidGridCols; ++col)
        BidGrid->SetCells(col, 0, QStr(seatNames_[static_cast<std::size_t>(GridColToHand(col))]));
    for (int level = 1; level <= 7; ++level)
        BidButtons[static_cast<std::size_t>(level - 1)]->setText(QString::number(level));
    for (int strain = club; strain <= spade; ++strain)
        BidButtons[static_cast<std::size_t>(bbClubs - 1 + strain)]->setText(
            QStr(SuitSymbolTable[static_cast<std::size_t>(strain)]));
    BidButtons[bbNoTrump - 1]->setText(QTx(TextId::sb_nt));
    BidButtons[bbPass - 1]->setText(QTx(TextId::sb_pass));
    BidButtons[bbDouble - 1]->setText(QTx(TextId::sb_xdbl).toUpper());
    BidButtons[bbRedouble - 1]->setText(QTx(TextId::sb_xrdbl).toUpper());
    btnAddAlert1->setText(QTx(TextId::sb_clearcall));
    lblAlert->setText(QTx(TextId::sb_alertbid));
    btnAddAlert->setText(QTx(TextId::sb_addalert));
    btnDeleteAlert->setText(QTx(TextId::sb_deletealert));
}

// Removes every run of three spaces from the caption of every child button, the alert buttons
// included.
void TPracticeBidPanel::BidPanelButtons() {
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setText(button->text().remove(QStringLiteral("   ")));
}

// Loads the board into Grid and clears the selected level, then repaints the cells, the level
// buttons and the current cell.
void TPracticeBidPanel::EnableBidGrid(int dealer, const std::string& auction) {
    Grid.Load(dealer, auction);
    Grid.SelectedLevel = 0;
    showCells();
    showLevels();
    showSelection();
    // An alert typed for another board must not go on this one's calls.
    Edit5->clear();
}

void TPracticeBidPanel::BidPanelClick(int tag) {
    // When Grid refuses the click, a message built from the dealer-start text and the seat name of
    // Grid's BiddingDealer is shown, and nothing is repainted.
    if (!Grid.Click(tag)) {
        port_.ShowMessage(FormatText(Tx(TextId::sb_pd_dealerstart),
                                     {seatNames_[static_cast<std::size_t>(Grid.BiddingDealer)]}));
        return;
    }
    showLevels();
    // A tag below bbClubs changes only the highlighted level. Other tags change the cells and move
    // the selection, and Edit5 then shows the alert note of the call now selected.
    if (tag < bbClubs) return;
    showCells();
    showSelection();
    Edit5->setText(QStr(Grid.AlertNote()));
}

void TPracticeBidPanel::btnAddAlertClick() {
    // The typed text goes to the call Grid has selected, and the cells are repainted to show it.
    Grid.AddAlert(Edit5->text().toStdString());
    // Ready for the next alert: this one must not land on another call.
    Edit5->clear();
    showCells();
}

void TPracticeBidPanel::btnDeleteAlertClick() {
    Grid.DeleteAlert();
    Edit5->clear();
    showCells();
}

void TPracticeBidPanel::BidGridClick() {
    // The grid following the core's selection is no click on a cell.
    if (placingSelection_) return;
    // Row 0 is the header, so a click there selects nothing in Grid. Edit5 is still reloaded from
    // Grid's current selection.
    if (BidGrid->Row() >= 1) Grid.Select(BidGrid->Col(), BidGrid->Row());
    Edit5->setText(QStr(Grid.AlertNote()));
    BidGrid->viewport()->update();
}

void TPracticeBidPanel::showCells() {
    // Starts at row 1 so that the seat names SetCaptions put in row 0 are kept.
    for (int row = 1; row < BidGridRows; ++row)
        for (int col = 0; col < BidGridCols; ++col)
            BidGrid->SetCells(
                col, row,
                QStr(Grid.Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]));
    BidGrid->viewport()->update();
}

void TPracticeBidPanel::showSelection() {
    // The grid scrolls to it.
    placingSelection_ = true;
    BidGrid->SetCurrentCell(Grid.Col, Grid.Row);
    placingSelection_ = false;
    BidGrid->viewport()->update();
}

void TPracticeBidPanel::showLevels() {
    for (int level = 1; level <= 7; ++level) {
        QPushButton& button = *BidButtons[static_cast<std::size_t>(level - 1)];
        const bool selected = level == Grid.SelectedLevel;
        // Without colours in look_, only the selected level gets the silver background and the
        // other buttons have their style sheet cleared. With colours, every level button gets
        // ButtonStyleSheet, silver when selected and the theme's button colour otherwise, under
        // ColorNumber, or scheme 0 when there are no options.
        if (!look_.Colors) {
            button.setStyleSheet(
                selected ? QStringLiteral("background: %1;").arg(CssColor(kSelectedLevel))
                         : QString());
            continue;
        }
        const int scheme = look_.Options ? look_.Options->ColorNumber : 0;
        button.setStyleSheet(
            ButtonStyleSheet(selected ? kSelectedLevel : look_.Colors->ButtonColor, scheme, true));
    }
}

} // namespace rq
