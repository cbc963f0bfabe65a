// A seat defined by cards shows its four suit rows whole, without scroll
// bars, at the window's first size and at its smallest, in the regular font
// on the hand panel's colour.

#include "controls/form_theme.h"
#include "controls/rodizi_grid.h"
#include "dialogs/option_form.h"
#include "engine/hand_compiler.h"
#include "window_fixture.h"

#include <QPushButton>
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

TEST_F(HandPanelLayout, CardRowsTakeTheRegularFontOnTheHandPanelsColour) {
    start();
    defineSouth({"5432", "J7", "T982", "AKQ"});
    TRodiziGrid& grid = *window->HandGrids[South];
    QFont bold = grid.font();
    bold.setBold(true);
    bold.setItalic(true);
    grid.setFont(bold);
    const auto expectPanelColour = [&] {
        const QColor panel = QtColor(context().Colors.PanelColor);
        EXPECT_EQ(grid.Color(), panel) << "the cells a void leaves empty";
        for (int col = 0; col < 2; ++col)
            for (int row = 0; row < 4; ++row) {
                grid.GetCellFormat(col, row);
                EXPECT_EQ(grid.FormatOptions.BackgroundColor, panel) << col << "," << row;
                EXPECT_FALSE(grid.FormatOptions.Font.bold());
                EXPECT_FALSE(grid.FormatOptions.Font.italic());
            }
    };
    expectPanelColour();
    // Another scheme: the rows follow the panel.
    ASSERT_TRUE(withModal<TOptionForm>(window->OptionMenu, [](TOptionForm& form) {
        form.ColorBarClick(3);
        form.OKBtn->click();
    }));
    ASSERT_EQ(context().Options.ColorNumber, 3);
    expectPanelColour();
}

} // namespace
} // namespace rq
