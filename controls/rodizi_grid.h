#pragma once
// TRodiziGrid: the string grid of every table in the program. Cells are
// addressed (column, row) as in a string grid, fixed (heading) rows first.
// Every cell is painted by PaintRodiziCell with a TFormatOptions that the host
// may fill per cell (OnGetCellFormat); a heading click sorts; the columns can
// be fitted to the grid's width from their measured texts.

#include "controls/cell_painter.h"
#include "controls/display_context.h"
#include "controls/format_options.h"
#include "controls/grid_sort_rules.h"

#include <QTableView>

#include <functional>
#include <set>
#include <vector>

namespace rq {

class RodiziGridModel;

// A column object: heading and data fonts, heading placement and colour.
struct TGridColumn {
    QString Title;
    QFont TitleFont;
    int TitleAlignment = kAlignLeft; // kAlignLeft, kAlignRight or kAlignCentre
    QColor TitleColor{240, 240, 240};
    QFont Font;
    bool Visible = true;
};

class TRodiziGrid : public QTableView {
    Q_OBJECT
public:
    explicit TRodiziGrid(QWidget* parent = nullptr, const TDisplayContext* context = nullptr);
    ~TRodiziGrid() override;

    void SetDisplayContext(const TDisplayContext* context);
    const TDisplayContext* DisplayContext() const { return context_; }

    // ---- the string grid ----
    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    void SetRowCount(int count);
    // Rows at the top that hold headings; the first of them stays in view.
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    // The current cell.
    int Col() const;
    int Row() const;
    void SetCurrentCell(int col, int row);
    // The first data row in view.
    int TopRow() const;

    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    QColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(const QColor& color);
    QColor AlternateColor() const { return alternateColor_; }
    void SetAlternateColor(const QColor& color);
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& color);
    // Grid lines are drawn only with vertical lines on; without, none at all.
    bool VertLines() const { return vertLines_; }
    void SetVertLines(bool on);
    void SetEditing(bool on);
    int GridLineWidth() const { return 1; }

    // Column objects; without them headings and cells use the grid's font.
    void SetColumns(const std::vector<TGridColumn>& columns);
    bool HasColumns() const { return !columns_.empty(); }
    TGridColumn& Column(int index) { return columns_.at(index); }

    // ---- formatting, sorting, fitting ----
    TFormatOptions FormatOptions;
    bool Sortable = false;
    bool SelectionAllowed = false; // kept for the hosts' layouts; nothing reads it
    int SortColumn = 0;
    bool SortAscending = false;
    int SortKind = 0; // 0, 1 text ignoring case; 5 numbers

    std::function<void(TRodiziGrid* sender, int ACol, int ARow, TFormatOptions& format)>
        OnGetCellFormat;
    // Assigned, it replaces the sort of a heading click.
    std::function<void(TRodiziGrid* sender, bool isColumn, int index)> OnHeaderClick;
    std::function<void(TRodiziGrid* sender, int ACol)> OnBeginSort;
    std::function<void(TRodiziGrid* sender, int ACol)> OnEndSort;

    // FirstRow -1: all data rows; LastRow 0: up to the last row.
    void ToggleSortColumn(int ACol, int FirstRow = -1, int LastRow = 0);
    void SortByColumn(int ACol, bool Ascending, int FirstRow = -1, int LastRow = 0);
    // Measures heading and content widths into FormatOptions; returns the sum
    // over the columns of the larger of the two.
    int MeasureColumns();
    // Sets the column widths to fill the grid's width; the columns in
    // keepWidth keep their natural width when the columns do not fit.
    void FitColumns(const std::set<int>& keepWidth = {});
    void ClearCells(int FromCol);
    // Resets and fills FormatOptions for one cell.
    void GetCellFormat(int ACol, int ARow);
    bool ColumnHidden(int ACol, int ARow = 0) const;
    // A heading click as the grid handles it.
    void HeaderClick(bool isColumn, int index);

    // Paints one cell as the grid does (background, then text).
    void PaintCell(QPainter& painter, const QRect& cellRect, int col, int row,
                   TGridDrawState state);
    // Where the editor of the current cell goes: over the empty cells to its
    // right when its text is wider than its column.
    QRect EditingRect() const;

signals:
    void editingDone(int col, int row);

private:
    friend class RodiziGridModel;
    QModelIndex indexOf(int col, int row) const;
    int gridRowOf(const QModelIndex& index) const;
    int headerRows() const { return fixedRows_ > 0 ? 1 : 0; }
    void sortRows(int col, int firstRow, int lastRow);
    void applyRowHeights();

    const TDisplayContext* context_;
    RodiziGridModel* model_;
    int fixedRows_ = 1;
    int fixedCols_ = 0;
    int defaultRowHeight_ = 20;
    int headingHeight_ = 20;
    QColor color_{255, 255, 255};
    QColor fixedColor_{240, 240, 240};
    QColor alternateColor_{255, 255, 255};
    QColor fontColor_{0, 0, 0};
    bool vertLines_ = true;
    std::vector<TGridColumn> columns_;
    QFont canvasFont_; // the font a cell's format gave the canvas before the host changed it
};

} // namespace rq
