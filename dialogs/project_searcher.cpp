/*
 * Lists the database's projects in a two-column grid under a fixed header row and turns a typed or
 * clicked name into a pick or a deletion. Each showing resets the state, loads the unfiltered list
 * into rows_ and sorts it as OpenSort says. A change of the current cell records the row's name,
 * and a click copies it into the edit box. OK checks the typed name against the names in the grid;
 * in Delete mode it deletes and reloads instead of closing. Every close commits the connection.
 */
#include "dialogs/project_searcher.h"

#include "controls/rodizi_grid.h"
#include "dialogs/qt_texts.h"
#include "engine/user_port.h"
#include "settings/program_options.h"
#include "storage/sqlite_connection.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rq {
namespace {

constexpr int kProjectNameColumn = 0;
constexpr int kLastUsedColumn = 1;

} // namespace

TProjectSearcher::TProjectSearcher(SqliteConnection& connection, TProgramOptions& options,
                                   UserPort& port, TDialogLook look, QWidget* parent)
    : QDialog(parent), connection_(connection), options_(options), port_(port), look_(look) {
    setObjectName(QStringLiteral("ProjectSearcher"));
    setModal(true);
    ProjectLabel = new QLabel(this);
    ProjectLabel->setObjectName(QStringLiteral("ProjectLabel"));
    ProjectNameEdit = new QLineEdit(this);
    ProjectNameEdit->setObjectName(QStringLiteral("ProjectNameEdit"));
    ProjectLabel->setBuddy(ProjectNameEdit);
    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setProperty("Tag", -1);
    ProjectGrid = new TRodiziGrid(this, look.Display);
    ProjectGrid->setObjectName(QStringLiteral("ProjectGrid"));
    ProjectGrid->SetColCount(2);
    // Row 0 holds the column titles; until FillGrid runs, the grid holds only that row.
    ProjectGrid->SetFixedRows(1);
    ProjectGrid->SetRowCount(1);
    ProjectGrid->Sortable = true;
    ProjectGrid->SortKind = kSortTextNoCase;
    errorText = NewErrorLabel(this, "errorText");
    OKBtn = new QPushButton(this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    LayOutPicker(*this, ProjectLabel, ProjectNameEdit, BitBtn1, ProjectGrid, errorText, OKBtn,
                 CancelBtn);
    resize(520, 420);

    // Only the last-used column is centred; project names keep the grid's default alignment.
    ProjectGrid->OnGetCellFormat = [](TRodiziGrid*, int ACol, int, TFormatOptions& format) {
        if (ACol == kLastUsedColumn) format.HAlign = kAlignCentre;
    };
    ProjectGrid->OnHeaderClick = [this](TRodiziGrid*, bool, int index) {
        ProjectGridHeaderClick(index);
    };
    // Only the name is recorded here, not copied into the edit box; the header row and invalid
    // indexes never overwrite it.
    connect(ProjectGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) ProjectGridSelectCell(ProjectGrid->Row());
            });
    connect(ProjectGrid, &QAbstractItemView::clicked, this, [this] { ProjectGridClick(); });
    connect(ProjectGrid, &QAbstractItemView::doubleClicked, this,
            [this] { ProjectGridDblClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TProjectSearcher::BitBtn1Click);
    connect(OKBtn, &QPushButton::clicked, this, &TProjectSearcher::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the name box runs the same checks as OK.
    connect(ProjectNameEdit, &QLineEdit::returnPressed, this, &TProjectSearcher::OKBtnClick);
}

// The mode and project id are set before exec because FormShow, run from showEvent, reads them for
// the OK caption and for loading the list. Delete mode returns from OKBtnClick before accept, so
// it does not produce a pick.
std::optional<std::string> TProjectSearcher::Pick(TProjectSearchMode mode,
                                                  std::uint32_t openProjectId) {
    ProjectSearchMode = mode;
    OpenProjectId = openProjectId;
    if (exec() != QDialog::Accepted) return std::nullopt;
    return picked_;
}

// FormShow runs before the base handler so the texts, the rows and the sort are in place before
// the dialog is painted.
void TProjectSearcher::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// The base handler runs first; the columns are then refitted to the new width.
void TProjectSearcher::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

void TProjectSearcher::done(int result) {
    // What the picker deleted is kept, whatever button closed it.
    connection_.commit();
    QDialog::done(result);
}

void TProjectSearcher::FormShow() {
    setWindowTitle(QTx(TextId::tx_projects_caption));
    OKBtn->setText(
        QTx(ProjectSearchMode == TProjectSearchMode::Delete ? TextId::sb_delete : TextId::sb_ok));
    CancelBtn->setText(QTx(TextId::sb_cancel));
    BitBtn1->setText(QTx(TextId::tx_filter));
    ApplyDialogLook(*this, look_);
    ProjectGrid->SetCells(kProjectNameColumn, 0, QTx(TextId::sb_proj));
    ProjectGrid->SetCells(kLastUsedColumn, 0, QTx(TextId::sb_lastmodified));
    ProjectNameEdit->clear();
    ProjectLabel->setText(QTx(TextId::sb_proj));
    // Cleared so that a name picked or clicked during an earlier opening cannot be returned again.
    picked_.clear();
    selectedName_.clear();
    LoadFromDB("");
    FillGrid();
    FitDialog(*this, look_, false);

    // OpenSort holds the column digit and then 1 for ascending or 0 for descending. For example,
    // "10" sorts by last use, descending, while "" or "0" sorts by name, ascending, because a
    // missing direction counts as ascending.
    const std::string& sort = options_.OpenSort;
    const int column = !sort.empty() && sort[0] == '1' ? kLastUsedColumn : kProjectNameColumn;
    const bool ascending = sort.size() < 2 || sort[1] != '0';
    ProjectGrid->SortByColumn(column, ascending);
    ProjectGrid->FormatOptions.ArrowColumn = column;
    ProjectGrid->FormatOptions.ArrowAscending = ascending;
    // Selecting row 1 records its name through currentChanged; the edit box stays empty until a
    // click.
    SelectFirstRow();
    ProjectNameEdit->setFocus();
}

void TProjectSearcher::FormResize() {
    ProjectGrid->MeasureColumns();
    ProjectGrid->FitColumns();
}

// The edit box's text is used as the filter. The reloaded rows replace the grid and drop the
// selection.
void TProjectSearcher::BitBtn1Click() {
    LoadFromDB(ProjectNameEdit->text().toStdString());
    FillGrid();
}

void TProjectSearcher::LoadFromDB(const std::string& filter) {
    rows_ = LoadProjectList(connection_, ProjectSearchMode, filter, OpenProjectId);
}

void TProjectSearcher::FillGrid() {
    errorText->clear();
    ProjectGrid->ClearCells(0);
    // One row per project plus the header, so an empty list leaves only row 0.
    ProjectGrid->SetRowCount(static_cast<int>(rows_.size()) + 1);
    int row = 1;
    for (const TProjectListRow& project : rows_) {
        ProjectGrid->SetCells(kProjectNameColumn, row, QStr(project.Name));
        ProjectGrid->SetCells(kLastUsedColumn, row, QStr(project.LastUsed));
        ++row;
    }
    // The column widths are measured again, because new contents can change them.
    FormResize();
}

void TProjectSearcher::SelectFirstRow() {
    // A row count of more than 1 means there is at least one project row to select.
    if (ProjectGrid->RowCount() > 1) ProjectGrid->SetCurrentCell(kProjectNameColumn, 1);
}

void TProjectSearcher::ProjectGridSelectCell(int row) {
    // Row 0 is the header, so selecting it keeps the name recorded before.
    if (row >= 1) selectedName_ = ProjectGrid->Cells(kProjectNameColumn, row).toStdString();
}

void TProjectSearcher::ProjectGridClick() {
    ProjectNameEdit->setText(QStr(selectedName_));
    errorText->clear();
}

void TProjectSearcher::ProjectGridDblClick() {
    ProjectGridClick();
    OKBtnClick();
}

// The direction is read back after the toggle and stored in the form that FormShow parses. For
// example, a descending sort on column 1 stores "10".
void TProjectSearcher::ProjectGridHeaderClick(int column) {
    ProjectGrid->ToggleSortColumn(column);
    ProjectGrid->FormatOptions.ArrowColumn = column;
    options_.OpenSort = std::to_string(column) + (ProjectGrid->SortAscending ? "1" : "0");
    SelectFirstRow();
    ProjectGrid->viewport()->update();
}

// Names are read from the grid rows in their displayed order, starting after the header. These are
// the projects the current filter left.
std::vector<std::string> TProjectSearcher::listedNames() const {
    std::vector<std::string> names;
    for (int row = 1; row < ProjectGrid->RowCount(); ++row)
        names.push_back(ProjectGrid->Cells(kProjectNameColumn, row).toStdString());
    return names;
}

// The checks go in order: first an empty box, then a name that is not listed. Each one writes its
// error and leaves the dialog open.
void TProjectSearcher::OKBtnClick() {
    const std::string typed = ProjectNameEdit->text().toStdString();
    if (typed.empty()) {
        errorText->setText(QTx(TextId::sb_empty));
        return;
    }
    // The name that ValidProject returns, not the typed text, is the one that is picked or
    // deleted.
    const std::optional<std::string> name = ValidProject(listedNames(), typed);
    if (!name) {
        errorText->setText(QTx(TextId::sb_notvalidproject));
        return;
    }
    errorText->clear();
    if (ProjectSearchMode == TProjectSearchMode::Delete) {
        DeleteProject(*name);
        return;
    }
    picked_ = *name;
    accept();
}

// After a deletion, the box is cleared and the list is reloaded without a filter, so any filter
// typed before is dropped.
void TProjectSearcher::DeleteProject(const std::string& name) {
    switch (DeleteListedProject(connection_, name, port_)) {
    case TDeleteOutcome::NotFound:
        errorText->setText(QTx(TextId::sb_name) + QStringLiteral(" ") + QTx(TextId::sb_notfound));
        return;
    case TDeleteOutcome::Declined:
    case TDeleteOutcome::Failed: // told; the list is as it was
        return;
    case TDeleteOutcome::Deleted:
        break;
    }
    ProjectNameEdit->clear();
    LoadFromDB("");
    FillGrid();
    SelectFirstRow();
}

} // namespace rq
