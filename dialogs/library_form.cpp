/*
 * A modal dialog for picking a named pattern set stored through a SQLite connection, then saving,
 * reading or deleting it according to the mode given to Execute. Execute stores the mode, seat and
 * proposed name, then runs the dialog. On show, FormShow sets the captions for that mode and loads
 * the list, passing the name edit's text to LoadLibraryList. A selected grid row records its name,
 * a click copies that name into the edit, and OK acts on the edit's text. Every close commits the
 * connection.
 */
#include "dialogs/library_form.h"

#include "controls/form_theme.h"
#include "controls/rodizi_grid.h"
#include "dialogs/qt_texts.h"
#include "engine/seat.h"
#include "engine/user_port.h"
#include "storage/sqlite_connection.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rq {
namespace {

// Grid columns; row 0 is the fixed header row, so data rows start at 1.
constexpr int kNameColumn = 0;
constexpr int kCardsColumn = 1;

} // namespace

TLibraryForm::TLibraryForm(SqliteConnection& connection, UserPort& port, TDialogLook look,
                           QWidget* parent)
    : QDialog(parent), connection_(connection), port_(port), look_(look) {
    setObjectName(QStringLiteral("LibraryForm"));
    setModal(true);
    patternLabel = new QLabel(this);
    patternLabel->setObjectName(QStringLiteral("patternLabel"));
    PatternNameEdit = new QLineEdit(this);
    PatternNameEdit->setObjectName(QStringLiteral("PatternNameEdit"));
    patternLabel->setBuddy(PatternNameEdit);
    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setProperty("Tag", -1);
    LibraryGrid = new TRodiziGrid(this, look.Display);
    LibraryGrid->setObjectName(QStringLiteral("LibraryGrid"));
    LibraryGrid->SetColCount(2);
    LibraryGrid->SetFixedRows(1);
    LibraryGrid->SetRowCount(1);
    errorText = NewErrorLabel(this, "errorText");
    OKBtn = new QPushButton(this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    LayOutPicker(*this, patternLabel, PatternNameEdit, BitBtn1, LibraryGrid, errorText, OKBtn,
                 CancelBtn);
    resize(560, 460);

    // Only a valid current index updates the selected name; the header row is filtered out in
    // LibraryGridSelectCell.
    connect(LibraryGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) LibraryGridSelectCell(LibraryGrid->Row());
            });
    // A double click only copies the name: the action still needs OK.
    connect(LibraryGrid, &QAbstractItemView::clicked, this, [this] { LibraryGridClick(); });
    connect(LibraryGrid, &QAbstractItemView::doubleClicked, this, [this] { LibraryGridClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TLibraryForm::BitBtn1Click);
    connect(OKBtn, &QPushButton::clicked, this, &TLibraryForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Pressing Return in the name edit reloads the list, just as the button does.
    connect(PatternNameEdit, &QLineEdit::returnPressed, this, &TLibraryForm::BitBtn1Click);
}

// The fields are set before exec because FormShow reads them during the show. This returns true
// only when OKBtnClick reaches accept.
bool TLibraryForm::Execute(TLibraryMode mode, TSeat* seat, const std::string& itemName) {
    LibraryMode = mode;
    CurrentSeat = seat;
    LibraryItemName = itemName;
    return exec() == QDialog::Accepted;
}

void TLibraryForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// The base resize runs first, so the columns are measured and fitted to the new width.
void TLibraryForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LibraryGrid->MeasureColumns();
    LibraryGrid->FitColumns();
}

void TLibraryForm::done(int result) {
    // What was saved or deleted is kept, whatever button closed the dialog.
    connection_.commit();
    QDialog::done(result);
}

bool TLibraryForm::seatUsesPatterns() const {
    // Without a seat, the list and the cards column behave as if patterns are in use.
    return CurrentSeat == nullptr || CurrentSeat->UsePatterns;
}

void TLibraryForm::FormShow() {
    setWindowTitle(QTx(TextId::sb_dbm_library));
    ApplyDialogLook(*this, look_);
    if (look_.Colors) {
        PaintBackground(*this, look_.Colors->AltPanelColor);
        LibraryGrid->SetColor(QtColor(look_.Colors->FormColor));
    }
    errorText->clear();
    PatternNameEdit->clear();
    patternLabel->setText(QTx(TextId::sb_name));
    BitBtn1->setText(QTx(TextId::tx_filter));
    selectedName_.clear();
    OKBtn->setText(QTx(TextId::sb_ok));
    CancelBtn->setText(QTx(TextId::sb_cancel));
    // Save pre-fills the proposed name. Delete relabels Cancel as Exit because deleting keeps the
    // dialog open.
    switch (LibraryMode) {
    case TLibraryMode::Save:
        OKBtn->setText(QTx(TextId::sb_save));
        PatternNameEdit->setText(QStr(LibraryItemName));
        break;
    case TLibraryMode::Read:
        OKBtn->setText(QTx(TextId::sb_read));
        break;
    case TLibraryMode::Delete:
        OKBtn->setText(QTx(TextId::sb_delete));
        CancelBtn->setText(QTx(TextId::sb_exit));
        break;
    }
    LibraryGrid->SetCells(kNameColumn, 0, QTx(TextId::sb_name));
    LibraryGrid->SetCells(kCardsColumn, 0, QTx(TextId::sb_cards));
    showCards_ = LibraryShowsCards(LibraryMode, seatUsesPatterns());
    LibraryGrid->setColumnHidden(kCardsColumn, !showCards_);
    // The first load uses the edit's text, which is empty except in Save mode, where it is the
    // proposed item name.
    BitBtn1Click();
    FitDialog(*this, look_, false);
    PatternNameEdit->setFocus();
}

void TLibraryForm::BitBtn1Click() {
    rows_ = LoadLibraryList(connection_, LibraryMode, seatUsesPatterns(),
                            PatternNameEdit->text().toStdString());
    FillGrid();
}

void TLibraryForm::FillGrid() {
    errorText->clear();
    LibraryGrid->ClearCells(0);
    // The row count is one per entry plus the header; for example, 3 entries give 4 rows.
    LibraryGrid->SetRowCount(static_cast<int>(rows_.size()) + 1);
    int row = 1;
    for (const TLibraryListRow& item : rows_) {
        LibraryGrid->SetCells(kNameColumn, row, QStr(item.Name));
        if (showCards_) LibraryGrid->SetCells(kCardsColumn, row, QStr(item.Cards));
        ++row;
    }
    // The first row becomes current without taking the place of a proposed name.
    const QSignalBlocker blocker(LibraryGrid->selectionModel());
    // The signal is blocked, so the selected name is set here directly rather than through
    // LibraryGridSelectCell.
    if (!rows_.empty()) {
        LibraryGrid->SetCurrentCell(kNameColumn, 1);
        selectedName_ = rows_.front().Name;
    }
    LibraryGrid->MeasureColumns();
    LibraryGrid->FitColumns();
}

void TLibraryForm::LibraryGridSelectCell(int row) {
    // Row 0 is the header and is ignored.
    if (row >= 1) selectedName_ = LibraryGrid->Cells(kNameColumn, row).toStdString();
}

void TLibraryForm::LibraryGridClick() {
    // This copies the last selected row's name, e.g. the first entry right after a reload, into
    // the edit that OK acts on.
    PatternNameEdit->setText(QStr(selectedName_));
    errorText->clear();
}

void TLibraryForm::showNotFound() {
    errorText->setText(QTx(TextId::sb_name) + ' ' + QTx(TextId::sb_notfound));
}

void TLibraryForm::OKBtnClick() {
    const std::string name = PatternNameEdit->text().toStdString();
    // An empty name leaves the dialog open with an error message.
    if (name.empty()) {
        errorText->setText(QTx(TextId::sb_empty));
        return;
    }
    errorText->clear();
    switch (LibraryMode) {
    case TLibraryMode::Save:
        // Without a seat, or when saving gives any outcome other than Done, the dialog stays open
        // and no error text is set here.
        if (!CurrentSeat ||
            SavePatternSet(connection_, *CurrentSeat, name, port_) != TLibraryOutcome::Done)
            return;
        break;
    case TLibraryMode::Read:
        if (!CurrentSeat) return;
        // Only NotFound keeps the dialog open; any other outcome goes on to accept.
        if (ReadPatternSet(connection_, *CurrentSeat, name) == TLibraryOutcome::NotFound)
            return showNotFound();
        break;
    case TLibraryMode::Delete:
        // Deleting never closes the dialog: Exit does.
        if (DeletePatternSet(connection_, name, port_) == TLibraryOutcome::NotFound)
            return showNotFound();
        // After a delete, the edit is cleared and the list is reloaded, so the entry just deleted
        // is no longer shown.
        PatternNameEdit->clear();
        BitBtn1Click();
        return;
    }
    // After accept, LibraryItemName holds the name that was saved or read.
    LibraryItemName = name;
    accept();
}

} // namespace rq
