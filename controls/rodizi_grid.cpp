/*
 * A QTableView string grid whose cells live in RodiziGridModel as rows of QStrings. When fixed
 * rows exist, grid row 0 is drawn by RodiziHeaderView as the horizontal header, and the table
 * shows the grid rows after headerRows(); indexOf and gridRowOf map between the two numberings.
 * Header sections and table cells alike are painted by PaintCell, which fills the background,
 * takes the format from GetCellFormat and the OnGetCellFormat hook, and hands the cell to
 * PaintRodiziCell. Sorting reorders model rows in place by one column's texts. Measuring and
 * fitting derive column widths from text widths over the rows in view.
 */
#include "controls/rodizi_grid.h"

#include "controls/column_fit.h"
#include "controls/grid_sort_rules.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace rq {

// The cells of the grid, rows first; the first fixed row is shown by the
// heading bar, every other row by the table.
class RodiziGridModel : public QAbstractTableModel {
public:
    explicit RodiziGridModel(TRodiziGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    std::vector<std::vector<QString>> cells; // [row][col]
    int cols = 0;
    bool editable = false;

    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid()) return 0;
        // The table shows the grid rows after headerRows(), and the count never goes below zero.
        return std::max(0, static_cast<int>(cells.size()) - grid_->headerRows());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : cols;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
        // Reads through the grid's Cells, so a column title overrides the stored text of row 0.
        return grid_->Cells(index.column(), grid_->gridRowOf(index));
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole) return false;
        const int row = grid_->gridRowOf(index);
        grid_->SetCells(index.column(), row, value.toString());
        // editingDone carries grid coordinates, not table ones.
        emit grid_->editingDone(index.column(), row);
        return true;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && grid_->headerRows() > 0)
            return grid_->Cells(section, 0);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Only cells outside the fixed rows and columns can be edited, and only while editable is
        // set.
        if (editable && grid_->gridRowOf(index) >= grid_->FixedRows() &&
            index.column() >= grid_->FixedCols())
            flags |= Qt::ItemIsEditable;
        return flags;
    }
    void changedAll() {
        // dataChanged is sent only when at least one cell exists, because index(-1, ...) would be
        // invalid.
        if (rowCount() > 0 && cols > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, cols - 1));
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, cols - 1));
    }
    // Changes to row or column counts run between beginResetModel and endResetModel, so views drop
    // their stale indexes.
    void reset(const std::function<void()>& change) {
        beginResetModel();
        change();
        endResetModel();
    }

private:
    TRodiziGrid* grid_;
};

namespace {

// Asks the widget's style for its table grid line colour, so the header lines match the table
// lines.
QColor gridLineColor(const QWidget* widget) {
    QStyleOptionViewItem option;
    option.initFrom(widget);
    return QColor::fromRgba(static_cast<QRgb>(
        widget->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, widget)));
}

class RodiziHeaderView : public QHeaderView {
public:
    explicit RodiziHeaderView(TRodiziGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {
        setSectionsClickable(true);
        setHighlightSections(false);
        setSectionResizeMode(QHeaderView::Interactive);
        setStretchLastSection(false);
        setMinimumSectionSize(0);
    }
    QSize sizeHint() const override {
        // The header height follows RowHeights(0), which is headingHeight_ when fixed rows exist.
        return {QHeaderView::sizeHint().width(), grid_->RowHeights(0)};
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // Each header section is painted as fixed grid row 0 of its column.
        TGridDrawState state = gdFixed;
        grid_->PaintCell(*painter, rect, logicalIndex, 0, state);
        // The right and bottom edges are drawn only when vertical lines are on.
        if (grid_->VertLines()) {
            painter->save();
            painter->setPen(gridLineColor(grid_));
            painter->drawLine(rect.topRight(), rect.bottomRight());
            painter->drawLine(rect.bottomLeft(), rect.bottomRight());
            painter->restore();
        }
    }

private:
    TRodiziGrid* grid_;
};

class RodiziCellDelegate : public QStyledItemDelegate {
public:
    explicit RodiziCellDelegate(TRodiziGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int col = index.column();
        // The table row becomes a grid row by adding 1 when there are fixed rows.
        const int row = index.row() + (grid_->FixedRows() > 0 ? 1 : 0);
        TGridDrawState state;
        if (option.state & QStyle::State_Selected) state |= gdSelected;
        if (option.state & QStyle::State_HasFocus) state |= gdFocused;
        if (option.state & QStyle::State_MouseOver) state |= gdHot;
        // Any cell in a fixed row or fixed column is marked gdFixed.
        if (row < grid_->FixedRows() || col < grid_->FixedCols()) state |= gdFixed;
        grid_->PaintCell(*painter, option.rect, col, row, state);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem&,
                              const QModelIndex&) const override {
        const QRect rect = grid_->EditingRect();
        // The editor takes EditingRect, which may reach over empty cells to the right, made 4
        // pixels narrower.
        editor->setGeometry(rect.x(), rect.y(), std::max(0, rect.width() - 4), rect.height());
    }

private:
    TRodiziGrid* grid_;
};

} // namespace

TRodiziGrid::TRodiziGrid(QWidget* parent, const TDisplayContext* context)
    : QTableView(parent), context_(context), model_(new RodiziGridModel(this)) {
    setModel(model_);
    setHorizontalHeader(new RodiziHeaderView(this));
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setItemDelegate(new RodiziCellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    FormatOptions.BackgroundColor = color_;
    SetColor(color_);
    SetDefaultRowHeight(defaultRowHeight_);
    // Columns are set before rows, so each of the 5 new rows gets 5 empty cells.
    SetColCount(5);
    SetRowCount(5);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { HeaderClick(true, section); });
}

TRodiziGrid::~TRodiziGrid() = default;

void TRodiziGrid::SetDisplayContext(const TDisplayContext* context) {
    context_ = context;
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

// ---- the string grid ----

int TRodiziGrid::ColCount() const {
    return model_->cols;
}

void TRodiziGrid::SetColCount(int count) {
    count = std::max(0, count);
    model_->reset([&] {
        model_->cols = count;
        // Each existing row grows with empty strings or loses its trailing cells.
        for (auto& row : model_->cells)
            row.resize(static_cast<std::size_t>(count));
    });
    applyRowHeights();
}

int TRodiziGrid::RowCount() const {
    return static_cast<int>(model_->cells.size());
}

void TRodiziGrid::SetRowCount(int count) {
    count = std::max(0, count);
    model_->reset([&] {
        // New rows get ColCount empty cells; removed rows are dropped from the end.
        model_->cells.resize(static_cast<std::size_t>(count),
                             std::vector<QString>(static_cast<std::size_t>(model_->cols)));
    });
    applyRowHeights();
}

void TRodiziGrid::SetFixedRows(int count) {
    count = std::max(0, count);
    // fixedRows_ changes inside a model reset, because the model's rowCount and every index
    // mapping go through headerRows().
    model_->reset([&] { fixedRows_ = count; });
    horizontalHeader()->setVisible(fixedRows_ > 0);
    FormatOptions.FixedRowCount = fixedRows_;
    applyRowHeights();
}

void TRodiziGrid::SetFixedCols(int count) {
    // Example: 7 fixed columns in a 5-column grid become 5.
    fixedCols_ = std::clamp(count, 0, ColCount());
    viewport()->update();
}

QString TRodiziGrid::Cells(int col, int row) const {
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return {};
    // When columns are set, row 0 of a data column shows that column's Title. With fixedCols_ 1,
    // column 3 shows columns_[2].Title.
    if (row == 0 && fixedRows_ > 0 && HasColumns() && col >= fixedCols_ &&
        col - fixedCols_ < static_cast<int>(columns_.size()))
        return columns_[static_cast<std::size_t>(col - fixedCols_)].Title;
    return model_->cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TRodiziGrid::SetCells(int col, int row, const QString& text) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return;
    model_->cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
    // Row 0 has no table index when it is the heading, so a write there updates the column title
    // and repaints the header instead.
    if (row == 0 && fixedRows_ > 0) {
        if (HasColumns() && col >= fixedCols_ &&
            col - fixedCols_ < static_cast<int>(columns_.size()))
            columns_[static_cast<std::size_t>(col - fixedCols_)].Title = text;
        emit model_->headerDataChanged(Qt::Horizontal, col, col);
        horizontalHeader()->viewport()->update();
        return;
    }
    const QModelIndex index = indexOf(col, row);
    emit model_->dataChanged(index, index);
}

int TRodiziGrid::ColWidths(int col) const {
    return columnWidth(col);
}

void TRodiziGrid::SetColWidths(int col, int width) {
    setColumnWidth(col, std::max(0, width));
}

void TRodiziGrid::SetDefaultRowHeight(int height) {
    defaultRowHeight_ = std::max(1, height);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    applyRowHeights();
}

int TRodiziGrid::RowHeights(int row) const {
    if (row == 0 && fixedRows_ > 0) return headingHeight_;
    const int viewRow = row - headerRows();
    // Rows outside the table report the default height.
    return viewRow >= 0 && viewRow < model_->rowCount() ? rowHeight(viewRow) : defaultRowHeight_;
}

void TRodiziGrid::SetRowHeights(int row, int height) {
    if (row == 0 && fixedRows_ > 0) {
        headingHeight_ = std::max(0, height);
        horizontalHeader()->setFixedHeight(headingHeight_);
        return;
    }
    const int viewRow = row - headerRows();
    // Rows outside the table are ignored.
    if (viewRow >= 0 && viewRow < model_->rowCount()) setRowHeight(viewRow, height);
}

void TRodiziGrid::applyRowHeights() {
    // The heading height goes back to the default, so a height set with SetRowHeights(0, h) lasts
    // only until the next count or default height change. A height of 0 hides the header when
    // there are no fixed rows.
    headingHeight_ = defaultRowHeight_;
    horizontalHeader()->setFixedHeight(fixedRows_ > 0 ? headingHeight_ : 0);
}

int TRodiziGrid::Col() const {
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

int TRodiziGrid::Row() const {
    // With no current cell, the first non-fixed row is reported.
    return currentIndex().isValid() ? gridRowOf(currentIndex()) : fixedRows_;
}

void TRodiziGrid::SetCurrentCell(int col, int row) {
    const QModelIndex index = indexOf(col, row);
    if (index.isValid()) setCurrentIndex(index);
}

int TRodiziGrid::TopRow() const {
    const int viewRow = rowAt(0);
    // rowAt(0) is -1 on an empty view; the result is never below fixedRows_.
    return std::max(fixedRows_, viewRow < 0 ? fixedRows_ : viewRow + headerRows());
}

void TRodiziGrid::SetColor(const QColor& color) {
    color_ = color;
    // The room below the last row shows the grid's colour too.
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, color_);
    viewport()->setPalette(palette);
    viewport()->update();
}

void TRodiziGrid::SetFixedColor(const QColor& color) {
    fixedColor_ = color;
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void TRodiziGrid::SetAlternateColor(const QColor& color) {
    alternateColor_ = color;
    viewport()->update();
}

void TRodiziGrid::SetFontColor(const QColor& color) {
    fontColor_ = color;
    viewport()->update();
}

void TRodiziGrid::SetVertLines(bool on) {
    vertLines_ = on;
    // setShowGrid controls the table lines; the header lines are drawn in paintSection.
    setShowGrid(on);
    horizontalHeader()->viewport()->update();
}

void TRodiziGrid::SetEditing(bool on) {
    model_->editable = on;
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void TRodiziGrid::SetColumns(const std::vector<TGridColumn>& columns) {
    columns_ = columns;
    // The column count is the fixed columns plus one per TGridColumn, so 1 fixed and 4 columns
    // give 5. Each column is hidden by its Visible flag.
    SetColCount(fixedCols_ + static_cast<int>(columns_.size()));
    for (std::size_t i = 0; i < columns_.size(); ++i)
        setColumnHidden(fixedCols_ + static_cast<int>(i), !columns_[i].Visible);
    model_->changedAll();
}

QModelIndex TRodiziGrid::indexOf(int col, int row) const {
    // When row 0 is the heading, it maps to table row -1, which gives an invalid index.
    return model_->index(row - headerRows(), col);
}

int TRodiziGrid::gridRowOf(const QModelIndex& index) const {
    return index.row() + headerRows();
}

// ---- formatting ----

bool TRodiziGrid::ColumnHidden(int ACol, int) const {
    return isColumnHidden(ACol);
}

void TRodiziGrid::GetCellFormat(int ACol, int ARow) {
    FormatOptions.AlternateRowColor = alternateColor_;
    FormatOptions.VAlign = kAlignMiddle;
    FormatOptions.HAlign = kAlignLeft;
    FormatOptions.Reset();
    if (!HasColumns()) {
        // The first non-fixed column is coloured like a fixed one.
        const bool data = ARow >= fixedRows_ && ACol > fixedCols_;
        FormatOptions.BackgroundColor = data ? color_ : fixedColor_;
        FormatOptions.Font = font();
        FormatOptions.FontColor = fontColor_;
        FormatOptions.HAlign = kAlignLeft;
    } else {
        // The index is clamped, so fixed columns take the title format of the first TGridColumn.
        const int c = std::clamp(ACol - fixedCols_, 0, static_cast<int>(columns_.size()) - 1);
        const TGridColumn& column = columns_[static_cast<std::size_t>(c)];
        if (ARow < fixedRows_ || ACol < fixedCols_) {
            FormatOptions.Font = column.TitleFont;
            FormatOptions.HAlign = column.TitleAlignment;
            FormatOptions.BackgroundColor = column.TitleColor;
        } else {
            FormatOptions.Font = column.Font;
            // Data rows alternate by grid row: odd rows get color_, even rows alternateColor_.
            FormatOptions.BackgroundColor = ARow % 2 == 1 ? color_ : alternateColor_;
        }
        FormatOptions.FontColor = fontColor_;
    }
    // canvasFont_ keeps the font of the last cell formatted, for MeasureColumns to read.
    canvasFont_ = FormatOptions.Font;
    FormatOptions.FixedRowCount = fixedRows_;
    // The hook runs last, so it can override any setting above. It runs only for cells inside the
    // grid.
    if (ACol >= 0 && ACol < ColCount() && ARow >= 0 && ARow < RowCount() && OnGetCellFormat)
        OnGetCellFormat(this, ACol, ARow, FormatOptions);
}

void TRodiziGrid::PaintCell(QPainter& painter, const QRect& cellRect, int col, int row,
                            TGridDrawState state) {
    painter.save();
    // IntersectClip keeps drawing inside both the cell and any clip already set; restore() undoes
    // it.
    painter.setClipRect(cellRect, Qt::IntersectClip);
    // What the cell shows when the painter leaves it alone (an empty cell).
    QColor background = color_;
    // Background priority: fixed, then selected, then alternate rows, else the grid colour.
    if (state & gdFixed)
        background = fixedColor_;
    else if (state & gdSelected)
        background = palette().color(QPalette::Highlight);
    else if ((row - fixedRows_) % 2 == 1)
        background = alternateColor_;
    painter.fillRect(cellRect, background);

    // The text rectangle leaves the 3-pixel cell margins at the sides.
    const QRect textRect = cellRect.adjusted(3, 0, -3, 0);
    // Text is drawn only for a visible cell inside the grid whose text rectangle has a positive
    // size.
    if (ColCount() > 0 && textRect.width() > 0 && textRect.height() > 0 && row < RowCount() &&
        !ColumnHidden(col, row)) {
        GetCellFormat(col, row);
        PaintRodiziCell(painter, col, row, textRect, state, Cells(col, row), FormatOptions,
                        context_);
    }
    painter.restore();
}

QRect TRodiziGrid::EditingRect() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return {};
    const int col = current.column();
    QRect rect(columnViewportPosition(col), rowViewportPosition(current.row()), columnWidth(col),
               rowHeight(current.row()));
    const int row = gridRowOf(current);
    // Example: 150 pixels of text in column 2, 64 wide, with columns 3 and 4 empty, widen the rect
    // to 192, then 191 after the adjustment.
    if (fontMetrics().horizontalAdvance(Cells(col, row)) > columnWidth(col)) {
        for (int c = col + 1; c < ColCount() && Cells(c, row).isEmpty(); ++c)
            rect.setRight(rect.right() + columnWidth(c));
    }
    return rect.adjusted(0, 0, -1, -1);
}

// ---- sorting ----

void TRodiziGrid::HeaderClick(bool isColumn, int index) {
    // Only column header clicks sort, and only when Sortable is set. An OnHeaderClick handler
    // replaces the default toggle.
    if (!isColumn || !Sortable) return;
    if (OnHeaderClick) {
        OnHeaderClick(this, isColumn, index);
        return;
    }
    ToggleSortColumn(index, -1, 0);
}

void TRodiziGrid::ToggleSortColumn(int ACol, int FirstRow, int LastRow) {
    // Fixed and out-of-range columns are ignored.
    if (ACol < fixedCols_ || ACol >= ColCount()) return;
    SortColumn = ACol;
    // The direction is derived from the previous sort column and the current direction.
    SortAscending = ToggledSortAscending(FormatOptions.LastSortColumn, ACol, SortAscending);
    FormatOptions.LastSortColumn = ACol;
    if (OnBeginSort) OnBeginSort(this, ACol);
    sortRows(ACol, FirstRow, LastRow);
    if (OnEndSort) OnEndSort(this, ACol);
    FormatOptions.ArrowAscending = SortAscending;
}

void TRodiziGrid::SortByColumn(int ACol, bool Ascending, int FirstRow, int LastRow) {
    SortColumn = ACol;
    SortAscending = Ascending;
    FormatOptions.LastSortColumn = ACol;
    if (OnBeginSort) OnBeginSort(this, ACol);
    sortRows(ACol, FirstRow, LastRow);
    if (OnEndSort) OnEndSort(this, ACol);
}

void TRodiziGrid::sortRows(int col, int firstRow, int lastRow) {
    if (col < 0 || col >= ColCount()) return;
    int first = firstRow == -1 ? fixedRows_ : firstRow;
    // Example: firstRow -1 sorts from fixedRows_ to the last row, and lastRow 0 also means the
    // last row. Fixed rows are never included, and fewer than two rows leave the grid unchanged.
    int last = (firstRow == -1 || lastRow == 0) ? RowCount() - 1 : lastRow;
    first = std::max(first, fixedRows_);
    last = std::min(last, RowCount() - 1);
    if (last - first < 1) return;
    QStringList texts;
    for (int r = first; r <= last; ++r)
        texts << Cells(col, r);
    const auto order = SortedRowOrder(texts, SortKind, SortAscending, locale());
    auto& cells = model_->cells;
    std::vector<std::vector<QString>> sorted;
    sorted.reserve(order.size());
    // The order holds offsets from first. Whole rows move into a new vector and then back, so
    // every cell stays with its row.
    for (int i : order)
        sorted.push_back(std::move(cells[static_cast<std::size_t>(first + i)]));
    std::move(sorted.begin(), sorted.end(), cells.begin() + first);
    model_->changedAll();
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

// ---- measuring and fitting ----

int TRodiziGrid::MeasureColumns() {
    const MarkupSettings style = MarkupSettingsOf(context_);
    FormatOptions.MeasuredCount = 0;
    FormatOptions.LastMeasuredColumn = -1;
    // Widths restart at 0 for every column, so hidden columns keep 0.
    FormatOptions.ContentWidths.assign(static_cast<std::size_t>(ColCount()), 0);
    FormatOptions.TitleWidths.assign(static_cast<std::size_t>(ColCount()), 0);
    int total = 0;
    const int top = TopRow();
    // At most 51 rows are measured, from TopRow on: with top 1 that is rows 1 to 51.
    const int lastRow = std::min(RowCount() - 1, top + 50);
    for (int c = 0; c < ColCount(); ++c) {
        if (ColumnHidden(c, 0)) continue;
        QFont font;
        if (HasColumns() && c >= fixedCols_) {
            // The heading is measured in the column's data font.
            font = columns_[static_cast<std::size_t>(c - fixedCols_)].Font;
        } else {
            GetCellFormat(c, 0);
            font = canvasFont_;
        }
        const QString heading = Cells(c, 0);
        ++FormatOptions.MeasuredCount;
        FormatOptions.LastMeasuredColumn = c;
        int& title = FormatOptions.TitleWidths[static_cast<std::size_t>(c)];
        int& content = FormatOptions.ContentWidths[static_cast<std::size_t>(c)];
        // A title width is measured only when there is a heading row.
        title = fixedRows_ > 0 ? MarkupTextWidth(font, heading, QLatin1Char(';'), style) : 0;
        content = 0;
        for (int r = top; r <= lastRow; ++r) {
            GetCellFormat(c, r);
            content = std::max(content,
                               MarkupTextWidth(canvasFont_, Cells(c, r), QLatin1Char(';'), style));
        }
        // The total adds up, for each visible column, the larger of the title and content widths.
        total += std::max(title, content);
    }
    return total;
}

void TRodiziGrid::FitColumns(const std::set<int>& keepWidth) {
    MeasureColumns();
    // When nothing was measured, because there are no columns or all are hidden, widths stay as
    // they are.
    if (FormatOptions.MeasuredCount < 1) return;
    std::vector<MeasuredColumn> columns;
    // Hidden columns are included, so the entries line up with column numbers.
    for (int c = 0; c <= FormatOptions.LastMeasuredColumn; ++c)
        columns.push_back({ColumnHidden(c, 0), FormatOptions.TitleWidth(c),
                           FormatOptions.ContentWidth(c), keepWidth.count(c) > 0});
    // Asks whether a vertical scroll bar will take width from the columns.
    const bool scrollBar =
        VerticalScrollBarNeeded(verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff, height(),
                                RowCount(), defaultRowHeight_, GridLineWidth());
    const auto widths = FitColumnWidths(columns, width(), scrollBar);
    for (int c = 0; c <= FormatOptions.LastMeasuredColumn; ++c)
        if (!ColumnHidden(c, 0))
            setColumnWidth(c, std::max(0, widths[static_cast<std::size_t>(c)]));
}

void TRodiziGrid::ClearCells(int FromCol) {
    // Fixed rows and the columns before FromCol keep their text.
    for (int r = fixedRows_; r < RowCount(); ++r)
        for (int c = std::max(0, FromCol); c < ColCount(); ++c)
            model_->cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].clear();
    model_->changedAll();
}

} // namespace rq
