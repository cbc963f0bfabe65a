/*
 * Tests TRodiziGrid, whose row 0 is a heading row held as cells. Cells and SetCells use grid rows,
 * while the model sees only the rows below the fixed ones. gridOf builds such grids column by
 * column. The tests cover clearing, sorting by heading click or by call, per-cell formatting with
 * and without column objects, fitting widths to measured content, in-place editing and heading
 * painting.
 */
#include "controls/rodizi_grid.h"

#include "pixel_probe.h"
#include "support/time_limit.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <numeric>

namespace rq {
namespace {

// A grid of one heading row and the given column texts (rows below it).
std::unique_ptr<TRodiziGrid> gridOf(const std::vector<std::vector<QString>>& columns) {
    // A fixed English locale makes the numeric sort read "1,200" the same everywhere; the row
    // count includes the heading row, so each column's first text becomes its heading.
    auto grid = std::make_unique<TRodiziGrid>();
    grid->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    grid->SetColCount(static_cast<int>(columns.size()));
    grid->SetRowCount(static_cast<int>(columns.front().size()));
    for (int c = 0; c < grid->ColCount(); ++c)
        for (int r = 0; r < grid->RowCount(); ++r)
            grid->SetCells(c, r, columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]);
    return grid;
}

QStringList column(const TRodiziGrid& grid, int col) {
    QStringList texts;
    // Starts after the fixed rows, so only data texts are compared.
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        texts << grid.Cells(col, r);
    return texts;
}

TEST(RodiziGrid, CellsIncludeTheHeadingRow) {
    auto grid = gridOf({{"Lead", "S2", "HA"}, {"Down", "3", "1"}});
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->FixedCols(), 0);
    EXPECT_EQ(grid->Cells(1, 0), "Down");
    // The heading row is served as header data, so the model has one row fewer than the grid.
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal), "Down");
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->Cells(0, 2), "HA");
    EXPECT_EQ(grid->Cells(5, 5), ""); // outside: empty, no crash
    grid->SetFixedRows(0);
    // With no fixed rows the heading becomes an ordinary model row and the header bar is hidden.
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_TRUE(grid->horizontalHeader()->isHidden());
}

TEST(RodiziGrid, ClearCellsKeepsHeadingsAndEarlierColumns) {
    auto grid = gridOf({{"a", "1", "2"}, {"b", "3", "4"}, {"c", "5", "6"}, {"d", "7", "8"}});
    // Clears data cells from column 2 onward; the headings and earlier columns stay.
    grid->ClearCells(2);
    EXPECT_EQ(column(*grid, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(column(*grid, 1), (QStringList{"3", "4"}));
    EXPECT_EQ(column(*grid, 2), (QStringList{"", ""}));
    EXPECT_EQ(column(*grid, 3), (QStringList{"", ""}));
    EXPECT_EQ(grid->Cells(3, 0), "d");
}

TEST(RodiziGrid, FirstHeadingClickSortsColumnZeroUpAndOthersDown) {
    auto grid = gridOf({{"Name", "b", "a", "c"}, {"N", "2", "1", "3"}});
    grid->Sortable = true;
    // The first click on column 0 sorts ascending and sets the arrow to match; a second click on
    // the same column flips both.
    grid->HeaderClick(true, 0);
    EXPECT_TRUE(grid->SortAscending);
    EXPECT_EQ(column(*grid, 0), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(grid->FormatOptions.ArrowAscending);
    grid->HeaderClick(true, 0);
    EXPECT_EQ(column(*grid, 0), (QStringList{"c", "b", "a"}));
    EXPECT_FALSE(grid->FormatOptions.ArrowAscending);
    grid->HeaderClick(true, 1); // another column keeps the direction
    EXPECT_EQ(column(*grid, 1), (QStringList{"3", "2", "1"}));

    auto fresh = gridOf({{"Name", "b", "a", "c"}, {"N", "2", "1", "3"}});
    fresh->Sortable = true;
    // A first click on any column but 0 sorts descending.
    fresh->HeaderClick(true, 1);
    EXPECT_FALSE(fresh->SortAscending);
    EXPECT_EQ(column(*fresh, 1), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(column(*fresh, 0), (QStringList{"c", "b", "a"})); // whole rows move
}

TEST(RodiziGrid, ClickOnTheHeadingBarSorts) {
    auto grid = gridOf({{"Name", "b", "a", "c"}, {"N", "2", "1", "3"}});
    grid->Sortable = true;
    grid->resize(300, 200);
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get(), test::kWaitLimitMs));
    auto* header = grid->horizontalHeader();
    // A real click on the header bar must reach the same sort as HeaderClick.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(column(*grid, 0), (QStringList{"a", "b", "c"}));
}

TEST(RodiziGrid, NumericSortReadsThousandsSeparators) {
    auto grid = gridOf({{"Score", "1,200", "950", "x", "-50"}});
    grid->SortKind = kSortNumeric;
    grid->SortByColumn(0, true);
    // "1,200" is read as twelve hundred; the text without a number lands between -50 and 950.
    EXPECT_EQ(column(*grid, 0), (QStringList{"-50", "x", "950", "1,200"}));
    EXPECT_TRUE(grid->SortAscending);
    grid->FormatOptions.ArrowAscending = false;
    grid->SortByColumn(0, true);
    EXPECT_FALSE(grid->FormatOptions.ArrowAscending); // left to the host
}

TEST(RodiziGrid, NumericSortInADecimalCommaLocale) {
    auto grid = gridOf({{"Avg", "125", "12,5", "3"}});
    grid->setLocale(QLocale(QLocale::German, QLocale::Germany));
    grid->SortKind = kSortNumeric;
    grid->SortByColumn(0, true);
    // In German "12,5" is twelve and a half, so it sorts between 3 and 125.
    EXPECT_EQ(column(*grid, 0), (QStringList{"3", "12,5", "125"}));
}

TEST(RodiziGrid, SortOfARowRangeLeavesOtherRows) {
    auto grid = gridOf({{"T", "9", "3", "2", "1"}});
    grid->SortKind = kSortNumeric;
    grid->SortByColumn(0, true, 2, 3);
    // Only grid rows 2 and 3, holding 3 and 2, are sorted; rows 1 and 4 keep 9 and 1.
    EXPECT_EQ(column(*grid, 0), (QStringList{"9", "2", "3", "1"}));
}

TEST(RodiziGrid, AssignedHeaderClickHandlerReplacesTheSort) {
    auto grid = gridOf({{"Name", "b", "a"}});
    grid->Sortable = true;
    int calls = 0;
    grid->OnHeaderClick = [&](TRodiziGrid*, bool isColumn, int index) {
        ++calls;
        EXPECT_TRUE(isColumn);
        EXPECT_EQ(index, 0);
    };
    // On a sortable grid the handler receives the click instead of the sort, so the order stays b,
    // a.
    grid->HeaderClick(true, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(column(*grid, 0), (QStringList{"b", "a"}));

    grid->Sortable = false;
    grid->HeaderClick(true, 0);
    EXPECT_EQ(calls, 1); // not sortable: ignored, handler not called
}

TEST(RodiziGrid, SortEventsSurroundTheSort) {
    auto grid = gridOf({{"Name", "b", "a"}});
    std::vector<std::string> events;
    grid->OnBeginSort = [&](TRodiziGrid* g, int col) {
        events.push_back("begin " + std::to_string(col) + " " + g->Cells(0, 1).toStdString());
    };
    grid->OnEndSort = [&](TRodiziGrid* g, int col) {
        events.push_back("end " + std::to_string(col) + " " + g->Cells(0, 1).toStdString());
    };
    grid->ToggleSortColumn(0);
    // The begin event still sees the unsorted top cell b and the end event the sorted a, so the
    // two handlers bracket the move.
    EXPECT_EQ(events, (std::vector<std::string>{"begin 0 b", "end 0 a"}));
    grid->ToggleSortColumn(7); // beyond the last column: ignored
    EXPECT_EQ(events.size(), 2u);
}

TEST(RodiziGrid, CellFormatWithoutColumnObjects) {
    auto grid = gridOf({{"A", "1"}, {"B", "2"}});
    grid->SetColor(Qt::white);
    grid->SetFixedColor(QColor(200, 200, 200));
    // Without column objects, column 0 and the heading row take the fixed colour, other cells the
    // grid colour, and the vertical alignment is middle.
    grid->GetCellFormat(0, 1);
    EXPECT_EQ(grid->FormatOptions.BackgroundColor, QColor(200, 200, 200)); // first data column
    EXPECT_EQ(grid->FormatOptions.VAlign, kAlignMiddle);
    grid->GetCellFormat(1, 1);
    EXPECT_EQ(grid->FormatOptions.BackgroundColor, QColor(Qt::white));
    grid->GetCellFormat(1, 0);
    EXPECT_EQ(grid->FormatOptions.BackgroundColor, QColor(200, 200, 200));
    EXPECT_EQ(grid->FormatOptions.FixedRowCount, 1);

    grid->FormatOptions.Percent = true;
    grid->OnGetCellFormat = [](TRodiziGrid*, int col, int row, TFormatOptions& format) {
        if (col == 1 && row == 1) format.HAlign = kAlignBlockRight;
    };
    // The handler's alignment overrides the default one for this cell.
    grid->GetCellFormat(1, 1);
    EXPECT_EQ(grid->FormatOptions.HAlign, kAlignBlockRight);
    EXPECT_FALSE(grid->FormatOptions.Percent); // reset for every cell
}

TEST(RodiziGrid, CellFormatWithColumnObjects) {
    auto grid = std::make_unique<TRodiziGrid>();
    TGridColumn first;
    first.Title = "Contract";
    first.TitleAlignment = kAlignCentre;
    first.TitleColor = QColor(10, 20, 30);
    first.Font.setPointSize(15);
    TGridColumn hidden;
    hidden.Visible = false;
    // With column objects the headings come from the titles; the heading row takes the title
    // alignment with TitleColor as background, data rows use the column font and alternate
    // colours, and an invisible column is hidden.
    grid->SetColumns({first, hidden});
    grid->SetRowCount(4);
    grid->SetColor(Qt::white);
    grid->SetAlternateColor(QColor(230, 230, 230));
    EXPECT_EQ(grid->ColCount(), 2);
    EXPECT_EQ(grid->Cells(0, 0), "Contract");
    grid->GetCellFormat(0, 0);
    EXPECT_EQ(grid->FormatOptions.HAlign, kAlignCentre);
    EXPECT_EQ(grid->FormatOptions.BackgroundColor, QColor(10, 20, 30));
    grid->GetCellFormat(0, 1);
    EXPECT_EQ(grid->FormatOptions.BackgroundColor, QColor(Qt::white));
    EXPECT_EQ(grid->FormatOptions.Font.pointSize(), 15);
    grid->GetCellFormat(0, 2);
    EXPECT_EQ(grid->FormatOptions.BackgroundColor, QColor(230, 230, 230));
    EXPECT_TRUE(grid->ColumnHidden(1));
}

struct FitGrid {
    std::unique_ptr<TRodiziGrid> grid;
    // A fixed row height of 20 lets a test make the rows outgrow the 400-pixel height by row count
    // alone.
    FitGrid(int width, std::vector<std::vector<QString>> columns) : grid(gridOf(columns)) {
        grid->resize(width, 400);
        grid->SetDefaultRowHeight(20);
    }
    int sum() const {
        int total = 0;
        for (int c = 0; c < grid->ColCount(); ++c)
            total += grid->ColWidths(c);
        return total;
    }
};

TEST(RodiziGrid, FitColumnsOnNarrowContentFillsTheWidth) {
    FitGrid fit(400, {{"Lead", "S2"}, {"Down", "12"}, {"Avg", "3.5"}});
    fit.grid->FitColumns();
    EXPECT_EQ(fit.grid->FormatOptions.MeasuredCount, 3);
    // Narrow content leaves room, so the columns widen past their measured widths until they fill
    // the width less one pixel per column.
    EXPECT_EQ(fit.sum(), 400 - 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_GT(fit.grid->ColWidths(c), std::max(fit.grid->FormatOptions.TitleWidth(c),
                                                   fit.grid->FormatOptions.ContentWidth(c)));

    // Rows taller than the grid: room for the scroll bar.
    fit.grid->SetRowCount(40);
    fit.grid->FitColumns();
    // 40 rows of 20 exceed the 400-pixel height, so three more pixels are held back.
    EXPECT_EQ(fit.sum(), 400 - 3 - 3);
}

TEST(RodiziGrid, FitColumnsOnWideContentShrinksOnlyTheOtherColumns) {
    const QString wide(60, QChar('W'));
    FitGrid fit(300, {{"A", wide}, {"B", wide}, {"C", wide}});
    fit.grid->MeasureColumns();
    const int natural0 = fit.grid->FormatOptions.ContentWidth(0);
    // Column 0 is listed as kept, so it stays at its natural width while the other two shrink
    // equally to fit.
    fit.grid->FitColumns({0});
    EXPECT_EQ(fit.grid->ColWidths(0), natural0);
    EXPECT_LT(fit.grid->ColWidths(1), natural0);
    EXPECT_EQ(fit.grid->ColWidths(1), fit.grid->ColWidths(2));
}

TEST(RodiziGrid, HiddenColumnIsNeitherMeasuredNorWidened) {
    FitGrid fit(300, {{"A", "x"}, {"B", "yyyyyyyyyyyy"}, {"C", "z"}});
    fit.grid->setColumnHidden(1, true);
    fit.grid->FitColumns();
    // The hidden column is skipped in measuring and gets no width; the two visible ones share 300
    // less one pixel each.
    EXPECT_EQ(fit.grid->FormatOptions.MeasuredCount, 2);
    EXPECT_EQ(fit.grid->FormatOptions.ContentWidth(1), 0);
    EXPECT_EQ(fit.grid->ColWidths(0) + fit.grid->ColWidths(2), 300 - 2);
}

TEST(RodiziGrid, MeasuresFiftyOneRowsFromTheTopAndTheWiderPartOfATwoLineText) {
    std::vector<QString> texts{"H"};
    for (int r = 1; r <= 60; ++r)
        texts.push_back("1");
    texts[55] = QString(30, QChar('W'));
    std::vector<QString> twoLines(texts.size(), "7!NXX");
    twoLines[1] = "1!c; 7!NXX";
    FitGrid fit(300, {texts, twoLines});
    fit.grid->MeasureColumns();
    // Row 55 holds the wide text but lies past the 51 measured rows, so column 0 measures as a
    // single "1".
    EXPECT_EQ(fit.grid->FormatOptions.ContentWidth(0),
              fit.grid->fontMetrics().horizontalAdvance("1"));
    // Row 1's text has two parts, and the column measures as the wider part alone.
    EXPECT_EQ(fit.grid->FormatOptions.ContentWidth(1),
              MeasureMarkupText(fit.grid->font(), "7!NXX", MarkupSettings{}));
}

TEST(RodiziGrid, MoreThanFiftyOneColumnsAreMeasured) {
    std::vector<std::vector<QString>> columns(60, std::vector<QString>{"H", "12"});
    FitGrid fit(60 * 30, columns);
    fit.grid->FitColumns();
    // The 51 limit applies to rows, not columns: all 60 columns are measured.
    EXPECT_EQ(fit.grid->FormatOptions.MeasuredCount, 60);
    EXPECT_EQ(fit.grid->FormatOptions.ContentWidths.size(), 60u);
    EXPECT_EQ(fit.sum(), 60 * 30 - 60);
}

TEST(RodiziGrid, GridLinesOnlyWithVerticalLines) {
    TRodiziGrid grid;
    EXPECT_TRUE(grid.showGrid());
    grid.SetVertLines(false);
    // Turning vertical lines off turns the whole grid off as well.
    EXPECT_FALSE(grid.showGrid());
}

TEST(RodiziGrid, EditorWidensOverEmptyCellsToTheRight) {
    auto grid = gridOf({{"A", QString(30, QChar('W'))}, {"B", ""}, {"C", ""}, {"D", "x"}});
    grid->resize(400, 200);
    grid->SetEditing(true);
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get(), test::kWaitLimitMs));
    grid->SetCurrentCell(0, 1);
    const QRect rect = grid->EditingRect();
    // Columns 1 and 2 are empty, so the editor for the long text in column 0 spans all three and
    // stops before column 3, which holds x.
    EXPECT_EQ(rect.width(), grid->ColWidths(0) + grid->ColWidths(1) + grid->ColWidths(2) - 1);
    grid->SetCells(0, 1, "short");
    // Short text fits its own column, so the editor shrinks back to it.
    EXPECT_EQ(grid->EditingRect().width(), grid->ColWidths(0) - 1);
}

TEST(RodiziGrid, EditedTextLandsInTheCell) {
    auto grid = gridOf({{"A", "old"}});
    grid->SetEditing(true);
    int edits = 0;
    QObject::connect(grid.get(), &TRodiziGrid::editingDone, [&](int col, int row) {
        ++edits;
        EXPECT_EQ(col, 0);
        EXPECT_EQ(row, 1);
    });
    // Model row 0 is grid row 1 under the heading, so the write lands in Cells(0, 1) and
    // editingDone reports grid coordinates.
    grid->model()->setData(grid->model()->index(0, 0), "new", Qt::EditRole);
    EXPECT_EQ(grid->Cells(0, 1), "new");
    EXPECT_EQ(edits, 1);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 0)) == Qt::NoItemFlags);
}

TEST(RodiziGrid, PaintsHeadingsWithTheSortArrow) {
    auto grid = gridOf({{"Lead", "!s2", "!hA"}, {"Down", "3", "1"}});
    grid->resize(200, 100);
    grid->FormatOptions.ArrowColumn = 1;
    grid->FormatOptions.ArrowColor = QColor(0, 0, 255);
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get(), test::kWaitLimitMs));
    QImage image = test::Render(*grid);
    // The sort arrow on column 1 is drawn in the chosen ArrowColor.
    EXPECT_TRUE(test::Has(image, QColor(0, 0, 255), 40));
    EXPECT_TRUE(test::Has(image, QColor(255, 0, 0), 40)); // the heart
}

} // namespace
} // namespace rq
