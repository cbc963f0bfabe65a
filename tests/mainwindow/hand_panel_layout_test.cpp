// A seat defined by cards shows its four suit rows whole, without scroll
// bars, at the window's first size and at its smallest.

#include "controls/rodizi_grid.h"
#include "engine/hand_compiler.h"
#include "window_fixture.h"

#include <QScrollBar>

#include <array>
#include <string>

namespace rq {
namespace {

class HandPanelLayout : public test::WindowFixture {
protected:
    void defineSouth(const std::array<std::string, SuitCount>& holdings) {
        TSeat& south = context().Engine.DefinedSeats[South];
        south.UsePatterns = false;
        south.SuitCards = holdings;
        CompileHandDefinition(south);
        window->HandSummary(South);
    }
    void resizeTo(QSize size) {
        window->resize(size);
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }
    // Every row and the holding column lie inside the grid's viewport.
    static void expectFourWholeRows(TRodiziGrid& grid) {
        EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
        EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
        ASSERT_EQ(grid.RowCount(), 4);
        const int last = grid.rowViewportPosition(3) + grid.rowHeight(3);
        EXPECT_EQ(grid.rowViewportPosition(0), 0);
        EXPECT_LE(last, grid.viewport()->height());
        EXPECT_GE(grid.rowHeight(3), grid.fontMetrics().height());
        EXPECT_LE(grid.columnViewportPosition(1) + grid.columnWidth(1), grid.viewport()->width());
    }
};

TEST_F(HandPanelLayout, SouthsFourCardRowsFitAtTheFirstAndTheSmallestSize) {
    start();
    // Spades A K Q, hearts 10 9 8 2, diamonds J 7, clubs 5 4 3 2.
    defineSouth({"5432", "J7", "T982", "AKQ"});
    TRodiziGrid& grid = *window->HandGrids[South];
    ASSERT_TRUE(grid.isVisible());
    EXPECT_EQ(grid.Cells(1, 1), "10 9 8 2");

    resizeTo({1120, 760});
    ASSERT_EQ(window->size(), QSize(1120, 760));
    expectFourWholeRows(grid);

    resizeTo(window->minimumSizeHint());
    expectFourWholeRows(grid);
}

} // namespace
} // namespace rq
