/*
 * Shows the open project's boards in two table views, one over a model of all four hands (view -1)
 * and one over a model of a single seat, with only the grid of the current tab visible. The tab
 * bar has one tab per seat plus a last tab for all four. TPreviewSort holds the sort state: header
 * clicks and suit-sort changes ask it for an ORDER BY and hand that to the shown model, which
 * resets itself. FormShow reads the tab, suit sort, direction, column and geometry from the
 * options, and FormClose, called from done(), writes them back.
 */
#include "dialogs/preview_form.h"

#include "controls/form_theme.h"
#include "dialogs/preview_model.h"
#include "dialogs/qt_texts.h"
#include "engine/engine_state.h"
#include "settings/program_options.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace rq {
namespace {

// The last tab index; tabs 0..kAllTab - 1 are single seats.
constexpr int kAllTab = PreviewAllTab;

// Read-only and unselectable; row height is the font height plus 6. Header clicks stay enabled
// because they drive the sorting. Tracking makes the scroll bar report every move while it is
// dragged.
QTableView* newGrid(QWidget* parent, const char* name, QAbstractItemModel* model) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->verticalScrollBar()->setTracking(true);
    return grid;
}

} // namespace

TPreVueForm::TPreVueForm(SqliteConnection& connection, std::uint32_t projectId,
                         TProgramOptions& options, const TEngineState& engine, TDialogLook look,
                         QWidget* parent)
    : QDialog(parent), options_(options), sort_(std::make_unique<TPreviewSort>()),
      allModel_(std::make_unique<TPreviewModel>(connection, projectId, engine)),
      oneModel_(std::make_unique<TPreviewModel>(connection, projectId, engine)), look_(look) {
    setObjectName(QStringLiteral("PreVueForm"));
    setModal(true);
    TabControl = new QTabBar(this);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    // Inclusive bound: kAllTab + 1 tabs, left blank until FormShow sets their texts.
    for (int tab = 0; tab <= kAllTab; ++tab)
        TabControl->addTab(QString());
    allModel_->SetView(-1);
    oneModel_->SetView(0);
    DrawGridAll = newGrid(this, "DrawGridAll", allModel_.get());
    DrawGridOne = newGrid(this, "DrawGridOne", oneModel_.get());
    SortRG = new QGroupBox(this);
    SortRG->setObjectName(QStringLiteral("SortRG"));
    SortByLength = new QRadioButton(SortRG);
    SortByRank = new QRadioButton(SortRG);
    // Ids 0 for length and 1 for rank match the values stored in PreviewSortBy.
    auto* sortGroup = new QButtonGroup(this);
    sortGroup->addButton(SortByLength, 0);
    sortGroup->addButton(SortByRank, 1);
    auto* sortRow = new QHBoxLayout(SortRG);
    sortRow->addWidget(SortByLength);
    sortRow->addWidget(SortByRank);
    ReturnBtn = new QPushButton(this);
    ReturnBtn->setObjectName(QStringLiteral("ReturnBtn"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(SortRG);
    bottom->addStretch(1);
    bottom->addWidget(ReturnBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabControl);
    layout->addWidget(DrawGridAll, 1);
    layout->addWidget(DrawGridOne, 1);
    layout->addLayout(bottom);

    connect(TabControl, &QTabBar::currentChanged, this, [this] { ShowRGClick(); });
    for (QTableView* grid : {DrawGridAll, DrawGridOne})
        connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                &TPreVueForm::GridHeaderClick);
    // idClicked comes only from user clicks, so FormShow's setChecked does not re-sort.
    connect(sortGroup, &QButtonGroup::idClicked, this, [this] { SortRGClick(); });
    connect(ReturnBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TPreVueForm::~TPreVueForm() = default;

void TPreVueForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TPreVueForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

bool TPreVueForm::byLength() const {
    return SortByLength->isChecked();
}

QTableView* TPreVueForm::ShownGrid() const {
    return TabControl->currentIndex() == kAllTab ? DrawGridAll : DrawGridOne;
}

std::string TPreVueForm::OrderBy() const {
    return sort_->OrderBy();
}

// Row 1 is the model's row 0.
QString TPreVueForm::CellText(int column, int row) const {
    const auto* model = static_cast<const TPreviewModel*>(ShownGrid()->model());
    return model->CellText(row - 1, column);
}

void TPreVueForm::FormShow() {
    setWindowTitle(QTx(TextId::pv_caption));
    ApplyDialogLook(*this, look_);
    if (look_.Colors) {
        PaintBackground(*this, look_.Colors->MainPanelColor);
        for (QTableView* grid : {DrawGridAll, DrawGridOne}) {
            QPalette palette = grid->palette();
            palette.setColor(QPalette::Base, QColor(Qt::white));
            palette.setColor(QPalette::Window, QtColor(look_.Colors->AltPanelColor));
            grid->setPalette(palette);
        }
        TabControl->setStyleSheet(
            QStringLiteral("QTabBar::tab { background: %1; padding: 4px 14px; }"
                           "QTabBar::tab:selected { background: %2; }")
                .arg(CssColor(look_.Colors->PanelColor),
                     CssColor(AdjustLightness(look_.Colors->FormColor, -15))));
    }
    ReturnBtn->setText(QTx(TextId::sb_ok));
    // The stored direction is applied before any column is sorted in this showing.
    sort_->SetAllAscending(options_.PreviewSortAscending);

    const TRect& bounds = options_.PreviewDeals;
    // A stored frame is used only when it has a positive width and height; otherwise the dialog
    // keeps its size.
    if (bounds.Width() > 0 && bounds.Height() > 0)
        setGeometry(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    FitDialog(*this, look_, !options_.OpenQNPosition);

    SortRG->setTitle(QTx(TextId::pv_sortsuitby));
    SortRG->setToolTip(QTx(TextId::pv_sorthint));
    SortByLength->setText(QTx(TextId::sb_length));
    SortByRank->setText(QTx(TextId::sb_rank));
    (options_.PreviewSortBy == 1 ? SortByRank : SortByLength)->setChecked(true);
    const std::array<TextId, 4> seats = {TextId::sb_north, TextId::sb_east, TextId::sb_south,
                                         TextId::sb_west};
    for (int tab = 0; tab < 4; ++tab)
        TabControl->setTabText(tab, QTx(seats[static_cast<std::size_t>(tab)]));
    TabControl->setTabText(kAllTab, QTx(TextId::sb_all4));

    // The stored tab is clamped into 0..kAllTab. Signals are blocked so setCurrentIndex does not
    // run ShowRGClick a second time; it is called once, explicitly.
    const int tab = std::clamp(options_.PreviewSeatTab, 0, kAllTab);
    const QSignalBlocker blocker(TabControl);
    TabControl->setCurrentIndex(tab);
    ShowRGClick();
}

// The remembered column's direction is set before the switch. A seat tab re-points the one-seat
// model at that seat, and the remembered column is then applied again to the now visible grid.
void TPreVueForm::ShowRGClick() {
    sort_->SetAscending(options_.PreviewSortColumn, options_.PreviewSortAscending);
    const bool all = TabControl->currentIndex() == kAllTab;
    if (!all) {
        oneModel_->SetView(TabControl->currentIndex());
        measureColumns(DrawGridOne, oneModel_.get());
    } else {
        measureColumns(DrawGridAll, allModel_.get());
    }
    DrawGridOne->setVisible(!all);
    DrawGridAll->setVisible(all);
    GridHeaderClick(options_.PreviewSortColumn);
}

// Each column gets the wider of its content plus margins and its title plus 24. With a focus
// margin of 2 the margins come to 2 * (2 + 1) + 10 = 16.
void TPreVueForm::measureColumns(QTableView* grid, TPreviewModel* model) {
    const QFontMetrics metrics(grid->font());
    const QFontMetrics headerMetrics(grid->horizontalHeader()->font());
    // Room around a cell's text: the style's margins on both sides and the grid line.
    const int margins =
        2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 10;
    for (int column = 0; column < model->columnCount(); ++column) {
        const int content = model->ContentWidth(column, metrics) + margins;
        // The title with room for the sort arrow.
        const int title = headerMetrics.horizontalAdvance(model->Title(column)) + 24;
        grid->setColumnWidth(column, std::max(content, title));
    }
}

// When HeaderClick reports no change, the existing order is still pushed, so a model just
// re-pointed by SetView picks it up. On a change the column is remembered and the header arrow
// follows ShownAscending().
void TPreVueForm::GridHeaderClick(int column) {
    auto* model = static_cast<TPreviewModel*>(ShownGrid()->model());
    if (!sort_->HeaderClick(model->Columns(), column, byLength())) {
        // The order stays; the view shows it (the default order when none was set).
        model->SetOrder(sort_->OrderBy());
        return;
    }
    options_.PreviewSortColumn = column;
    model->SetOrder(sort_->OrderBy());
    ShownGrid()->horizontalHeader()->setSortIndicatorShown(true);
    ShownGrid()->horizontalHeader()->setSortIndicator(
        column, sort_->ShownAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// The model is reset only when SortAgain reports that the suit-sort choice changes the order.
void TPreVueForm::SortRGClick() {
    auto* model = static_cast<TPreviewModel*>(ShownGrid()->model());
    if (sort_->SortAgain(model->Columns(), byLength())) model->SetOrder(sort_->OrderBy());
}

void TPreVueForm::FormClose() {
    const QRect frame = geometry();
    // QRect's right and bottom are inclusive, so +1 stores the edge just past the frame: left 100
    // and width 500 give right 599, stored as 600.
    options_.PreviewDeals = {frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1};
    options_.PreviewSeatTab = TabControl->currentIndex();
    // 0 for length and 1 for rank, the same coding FormShow reads.
    options_.PreviewSortBy = byLength() ? 0 : 1;
    // The direction shown, so that a reopening sorts the same way.
    options_.PreviewSortAscending = sort_->ShownAscending();
}

} // namespace rq
