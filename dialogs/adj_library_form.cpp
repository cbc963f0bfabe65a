/*
 * Runs the library of named adjustment sets as a modal dialog. Execute stores the mode and the
 * text to save, then runs exec. Each show calls FormShow, which sets the mode's captions and
 * reloads the grid from the database. Moving the grid's current cell keeps SelectedAdjId and
 * SelectedAdjName in step with the list loaded into rows_. OK saves or reads by the name typed or
 * clicked into AdjNameEdit. In Maintenance, Cancel deletes the selected set by its id, and
 * DefaultBtn marks it as the default.
 */
#include "dialogs/adj_library_form.h"

#include "controls/form_theme.h"
#include "controls/rodizi_grid.h"
#include "dialogs/qt_texts.h"
#include "storage/sqlite_connection.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rq {
namespace {

// Column 0 holds each set's id as text and is hidden. Row 0 of every column is the header.
constexpr int kIdColumn = 0;
constexpr int kAdjNameColumn = 1;
constexpr int kDefaultColumn = 2;

} // namespace

TAdjLibraryForm::TAdjLibraryForm(SqliteConnection& connection, UserPort& port, TDialogLook look,
                                 QWidget* parent)
    : QDialog(parent), connection_(connection), port_(port), look_(look) {
    setObjectName(QStringLiteral("AdjLibraryForm"));
    setModal(true);
    LibraryGrid = new TRodiziGrid(this, look.Display);
    LibraryGrid->setObjectName(QStringLiteral("LibraryGrid"));
    LibraryGrid->SetColCount(3);
    LibraryGrid->SetFixedRows(1);
    LibraryGrid->SetRowCount(1);
    LibraryGrid->setColumnHidden(kIdColumn, true);
    AdjustmentLabel = new QLabel(this);
    AdjustmentLabel->setObjectName(QStringLiteral("AdjustmentLabel"));
    AdjNameEdit = new QLineEdit(this);
    AdjNameEdit->setObjectName(QStringLiteral("AdjNameEdit"));
    AdjustmentLabel->setBuddy(AdjNameEdit);
    OKBtn = new QPushButton(this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    DefaultBtn = new QPushButton(this);
    DefaultBtn->setObjectName(QStringLiteral("DefaultBtn"));
    // With autoDefault off, no button becomes the dialog's default just by taking focus.
    for (QPushButton* button : {OKBtn, CancelBtn, DefaultBtn})
        button->setAutoDefault(false);

    auto* name = new QHBoxLayout;
    name->addWidget(AdjustmentLabel);
    name->addWidget(AdjNameEdit, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DefaultBtn);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LibraryGrid, 1);
    layout->addLayout(name);
    layout->addLayout(buttons);
    setMinimumSize(696, 588);

    // currentChanged fires on mouse press and on keyboard moves, so the selection is already
    // updated when clicked fires on release. The clicked handler then copies that name into the
    // edit. Keyboard moves alone never fill the edit.
    connect(LibraryGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) LibraryGridSelectCell(LibraryGrid->Row());
            });
    connect(LibraryGrid, &QAbstractItemView::clicked, this,
            [this] { AdjNameEdit->setText(QStr(SelectedAdjName)); });
    connect(OKBtn, &QPushButton::clicked, this, &TAdjLibraryForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TAdjLibraryForm::CancelBtnClick);
    connect(DefaultBtn, &QPushButton::clicked, this, &TAdjLibraryForm::DefaultBtnClick);
}

// In Save mode `fields` is the text stored under the name. In Read mode it is replaced by the text
// read when OK succeeds.
bool TAdjLibraryForm::Execute(TAdjLibraryMode mode, const std::string& fields) {
    AdjLibraryMode = mode;
    AdjLibraryFields = fields;
    return exec() == QDialog::Accepted;
}

// FormShow runs before the base handler on every show, so each Execute starts from a reloaded list
// and an empty name.
void TAdjLibraryForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TAdjLibraryForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LibraryGrid->MeasureColumns();
    LibraryGrid->FitColumns();
}

// Every close through this override commits, whether it ends in accept or in done called with
// another result.
void TAdjLibraryForm::done(int result) {
    // New, replaced and deleted sets and the default are kept.
    connection_.commit();
    QDialog::done(result);
}

void TAdjLibraryForm::reject() {
    // The qualified call skips this class's done override, so closing this way runs no commit.
    QDialog::done(QDialog::Rejected);
}

void TAdjLibraryForm::FormShow() {
    ApplyDialogLook(*this, look_);
    if (look_.Colors) {
        PaintBackground(*this, look_.Colors->MainPanelColor);
        LibraryGrid->SetColor(QtColor(look_.Colors->AltPanelColor));
    }
    AdjNameEdit->clear();
    // Only Save takes a typed name. Read and Maintenance get the name by clicking a row.
    AdjNameEdit->setReadOnly(AdjLibraryMode != TAdjLibraryMode::Save);
    AdjustmentLabel->setText(QTx(TextId::sb_name));
    DefaultBtn->setText(QTx(TextId::sb_defaultbtn));
    DefaultBtn->setVisible(AdjLibraryMode == TAdjLibraryMode::Maintenance);
    switch (AdjLibraryMode) {
    case TAdjLibraryMode::Save:
        OKBtn->setText(QTx(TextId::sb_save));
        CancelBtn->setText(QTx(TextId::sb_cancel));
        break;
    case TAdjLibraryMode::Read:
        OKBtn->setText(QTx(TextId::sb_read));
        CancelBtn->setText(QTx(TextId::sb_cancel));
        break;
    case TAdjLibraryMode::Maintenance:
        OKBtn->setText(QTx(TextId::sb_exit));
        CancelBtn->setText(QTx(TextId::sb_delete));
        break;
    }
    // The selection is reset before Reload, which selects row 1 again when the list is not empty.
    SelectedAdjName.clear();
    SelectedAdjId = 0;
    LibraryGrid->SetCells(kAdjNameColumn, 0, QTx(TextId::sb_name));
    LibraryGrid->SetCells(kDefaultColumn, 0, QTx(TextId::sb_default));
    Reload();
    FitDialog(*this, look_, true);
    setWindowTitle(QTx(TextId::sb_dbm_library) + ' ' + QTx(TextId::sb_tpa));
}

void TAdjLibraryForm::Reload() {
    rows_ = LoadAdjustmentList(connection_);
    LibraryGrid->ClearCells(0);
    // One grid row per set, plus the header. Three sets give four rows, and grid row r shows
    // rows_[r-1].
    LibraryGrid->SetRowCount(static_cast<int>(rows_.size()) + 1);
    int row = 1;
    for (const TAdjListRow& set : rows_) {
        LibraryGrid->SetCells(kIdColumn, row, QString::number(set.Id));
        LibraryGrid->SetCells(kAdjNameColumn, row, QStr(set.Name));
        LibraryGrid->SetCells(kDefaultColumn, row, set.IsDefault ? QTx(TextId::sb_yes) : QString());
        ++row;
    }
    if (!rows_.empty()) {
        LibraryGrid->SetCurrentCell(kAdjNameColumn, 1);
        LibraryGridSelectCell(1);
    }
    LibraryGrid->MeasureColumns();
    LibraryGrid->FitColumns();
}

void TAdjLibraryForm::LibraryGridSelectCell(int row) {
    // Row 0 is the header and rows past the list have no set, so both leave the selection
    // unchanged.
    if (row < 1 || row > static_cast<int>(rows_.size())) return;
    const TAdjListRow& set = rows_[static_cast<std::size_t>(row - 1)];
    SelectedAdjName = set.Name;
    SelectedAdjId = set.Id;
}

void TAdjLibraryForm::OKBtnClick() {
    const std::string name = AdjNameEdit->text().toStdString();
    switch (AdjLibraryMode) {
    case TAdjLibraryMode::Save:
        // A save that is not Done, for instance one the user declines through the port, keeps the
        // dialog open.
        if (SaveAdjustments(connection_, name, AdjLibraryFields, port_) != TLibraryOutcome::Done)
            return;
        break;
    case TAdjLibraryMode::Read: {
        const std::optional<std::string> fields = ReadAdjustments(connection_, name);
        // No text read, for instance under a name that is not in the library, also keeps the
        // dialog open.
        if (!fields) return;
        AdjLibraryFields = *fields;
        break;
    }
    case TAdjLibraryMode::Maintenance:
        break;
    }
    accept();
}

void TAdjLibraryForm::CancelBtnClick() {
    // Outside Maintenance this button is a plain Cancel.
    if (AdjLibraryMode != TAdjLibraryMode::Maintenance) return reject();
    if (SelectedAdjId == 0) return;
    // The set deleted is the one selected in the grid, by id, whatever the name edit shows.
    if (DeleteAdjustments(connection_, SelectedAdjId, port_) != TLibraryOutcome::Done) return;
    AdjNameEdit->clear();
    SelectedAdjName.clear();
    SelectedAdjId = 0;
    Reload();
    // Once the last set is deleted the dialog closes as rejected.
    if (rows_.empty()) reject();
}

void TAdjLibraryForm::DefaultBtnClick() {
    // Both a clicked or typed name and a selected row are needed. Reload afterwards moves the
    // selection back to the first row while the edit keeps its text.
    if (AdjNameEdit->text().isEmpty() || SelectedAdjId == 0) return;
    SetDefaultAdjustments(connection_, SelectedAdjId);
    Reload();
}

} // namespace rq
