#include "dialog_test_support.h"
#include "dialogs/preview_form.h"
#include "engine/engine_state.h"
#include "settings/program_options.h"
#include "support/gallery.h"

#include <QHeaderView>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTableView>

namespace rq {
namespace {

class PreviewForm : public test::ProjectsFixture {
protected:
    void SetUp() override {
        full = project("preview", "", 5);
        empty = project("empty");
        db->execute("update board set nhcp = (sequenceid * 7) % 23, nkr = sequenceid / 4.0, "
                    "ns = substr('AKQJ98765432', 1, 1 + sequenceid % 4), "
                    "pattrump = 'S~!h~N~' || sequenceid");
        db->execute("update board set nss = ns");
        db->commit();
    }
    std::unique_ptr<TPreVueForm> open(std::uint32_t projectId) {
        auto form = std::make_unique<TPreVueForm>(*db, projectId, options, engine);
        form->show();
        return form;
    }
    std::vector<QString> column(TPreVueForm& form, int col) {
        std::vector<QString> cells;
        for (int row = 1; row <= form.ShownGrid()->model()->rowCount(); ++row)
            cells.push_back(form.CellText(col, row));
        return cells;
    }
    void clickHeader(TPreVueForm& form, int col) {
        form.ShownGrid()->horizontalHeader()->sectionClicked(col);
    }

    TProgramOptions options;
    TEngineState engine;
    std::uint32_t full = 0;
    std::uint32_t empty = 0;
};

TEST_F(PreviewForm, ANewRunOpensOnAllByIDAndAnEmptyProjectHasOnlyTheHeader) {
    auto none = open(empty);
    EXPECT_EQ(none->ShownGrid()->model()->rowCount(), 0);
    EXPECT_EQ(none->ShownGrid()->objectName(), "DrawGridAll");
    none->accept();

    auto form = open(full);
    EXPECT_EQ(form->TabControl->currentIndex(), 4);
    EXPECT_EQ(form->TabControl->tabText(4), "All 4");
    EXPECT_EQ(form->OrderBy(), "sequenceid Asc");
    EXPECT_EQ(column(*form, 0), (std::vector<QString>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(form->ShownGrid()->model()->headerData(2, Qt::Horizontal).toString(), "N ♠");
    EXPECT_EQ(form->ShownGrid()->model()->columnCount(), 18);
}

TEST_F(PreviewForm, ASecondClickReversesTheOrderAndTheArrow) {
    auto form = open(full);
    clickHeader(*form, 2);
    EXPECT_EQ(form->OrderBy(), "Length(nss) Asc,nss Asc");
    const auto ascending = column(*form, 2);
    clickHeader(*form, 2);
    EXPECT_EQ(form->OrderBy(), "Length(nss) Desc,nss Desc");
    EXPECT_EQ(form->ShownGrid()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    auto descending = column(*form, 2);
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(descending.front().size(), ascending.front().size());
    form->SortByRank->click(); // same column, same direction, other suit order
    EXPECT_EQ(form->OrderBy(), "nss Desc");
}

TEST_F(PreviewForm, ASeatTabShowsTwoDecimalsAndKeepsAnOrderItCannotSort) {
    auto form = open(full);
    clickHeader(*form, 15); // a West suit of the All view
    form->TabControl->setCurrentIndex(0);
    EXPECT_EQ(form->ShownGrid()->objectName(), "DrawGridOne");
    EXPECT_EQ(form->ShownGrid()->model()->columnCount(), 15);
    EXPECT_EQ(form->OrderBy(), "Length(whs) Asc,whs Asc");
    for (const QString& kr : column(*form, 8))
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]{2}$")).match(kr).hasMatch())
            << kr.toStdString();
    form->TabControl->setCurrentIndex(1);
    EXPECT_EQ(form->CellText(9, 1).split('.').value(1).size(), 2); // LTC
    EXPECT_EQ(form->CellText(13, 1), "♥");                         // East's field of "S~!h~N~"
}

TEST_F(PreviewForm, AReopeningRestoresTabSortChoiceAndDirection) {
    {
        auto form = open(full);
        form->TabControl->setCurrentIndex(2);
        clickHeader(*form, 6);
        clickHeader(*form, 6); // HCP descending
        form->SortByRank->click();
        form->accept();
    }
    EXPECT_EQ(options.PreviewSeatTab, 2);
    EXPECT_EQ(options.PreviewSortColumn, 6);
    EXPECT_FALSE(options.PreviewSortAscending);
    EXPECT_EQ(options.PreviewSortBy, 1);
    // A remembered column the seat view cannot sort leaves the default order.
    options.PreviewSortColumn = 13;
    auto form = open(full);
    EXPECT_EQ(form->TabControl->currentIndex(), 2);
    EXPECT_TRUE(form->SortByRank->isChecked());
    EXPECT_EQ(form->OrderBy(), "sequenceid Asc");
    EXPECT_EQ(form->CellText(1, 1), "1");
}

// A holding's ten is shown as "10": the longest stored holding is not always
// the widest shown. Every holding, on either view, is shown whole.
TEST_F(PreviewForm, ColumnsAreWideEnoughForEveryHoldingShown) {
    db->execute("update board set ns = case sequenceid when 1 then 'J98765432' when 2 then "
                "'KQT987654' else '2' end, nss = ns, nh = case sequenceid when 3 then "
                "'AKQJT98765432' else '' end, nhs = nh");
    db->commit();
    auto form = open(full);
    for (const int tab : {4, 0}) {
        form->TabControl->setCurrentIndex(tab);
        QTableView* grid = form->ShownGrid();
        const QFontMetrics metrics(grid->font());
        // The room the view leaves around a cell's text.
        const int margins =
            2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        for (const int col : {2, 3}) {
            for (const QString& text : column(*form, col))
                EXPECT_LE(metrics.horizontalAdvance(text) + margins, grid->columnWidth(col))
                    << tab << " " << col << " " << text.toStdString();
        }
        EXPECT_EQ(form->CellText(2, 2), "KQ10987654");
        form->resize(1000, 300);
        EXPECT_TRUE(test::SaveToGallery(*form, tab == 4 ? "preview-deals-whole-holdings"
                                                        : "preview-deals-north-whole-holdings"));
    }
}

} // namespace
} // namespace rq
