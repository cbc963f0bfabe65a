#include "engine/hand_compiler.h"
#include "engine/pattern_line.h"
#include "resources/texts.h"
#include "storage/sqlite_statement.h"
#include "window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>

#include <cstdlib>
#include <vector>

namespace rq {
namespace {

namespace pf = PatternField;

// A pattern line with the given fields changed.
std::string line(std::initializer_list<std::pair<int, std::string>> changes) {
    TPatternFields fields(EmptyPatternLine());
    for (const auto& [field, value] : changes)
        fields.Set(field, value);
    return fields.Text();
}

class CreateDeals : public test::WindowFixture {
protected:
    void define(int seat, const std::string& patternLine) {
        TSeat& defined = context().Engine.DefinedSeats[seat];
        defined.UsePatterns = true;
        defined.PatternLines = {patternLine};
        CompileHandDefinition(defined);
        window->HandSummary(seat);
    }
    // North as given, the others free.
    void defineNorth(const std::string& patternLine) {
        define(North, patternLine);
        for (int seat = East; seat <= West; ++seat)
            define(seat, EmptyPatternLine());
    }
    void biddingDecisionsMode() {
        QTabBar* tabs = window->MainTab;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    }
    void askFor(int deals) { window->DealNumber->setText(QString::number(deals)); }

    // The project's board column, in board order.
    std::vector<std::string> column(const std::string& name) {
        SqliteConnection& db = *context().Storage.DBConnection;
        SqliteStatement select(db, "select " + name +
                                       " from board where projectid = ?1 order by sequenceid");
        select.bindInt(1, context().Storage.ProjectBoards->GetProjectId());
        std::vector<std::string> values;
        while (select.step())
            values.push_back(select.columnText(0));
        db.commit();
        return values;
    }

    // A picture of the window for the documentation, when asked for.
    void screenshot(const char* name) {
        if (const char* folder = std::getenv("RQ_SCREENSHOT_DIR"))
            window->grab().save(QString(folder) + "/" + name);
    }
};

TEST_F(CreateDeals, ThousandBalancedNorthHandsWithProgressTimeAndRate) {
    start();
    biddingDecisionsMode();
    defineNorth(line({{pf::HCP, "15-17"},
                      {pf::FirstIncludedShape, "433"},
                      {pf::FirstIncludedShape + 1, "443"},
                      {pf::FirstIncludedShape + 2, "533"},
                      {pf::LastIncludedShape, std::to_string(pf::FirstIncludedShape + 2)}}));
    askFor(1000);

    std::vector<int> positions;
    bool busyMeanwhile = true;
    QObject::connect(window->PBarCreate, &QProgressBar::valueChanged, [&](int value) {
        positions.push_back(value);
        if (value > 0)
            busyMeanwhile = busyMeanwhile && context().Run.Busy && window->PBarCreate->isVisible();
        if (value == 500) screenshot("create-deals-running.png");
    });
    QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);

    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), 1000);
    EXPECT_EQ(positions.size(), 101u); // reset to 0, then every 10 boards
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_FALSE(context().Run.Busy);
    EXPECT_FALSE(window->PBarCreate->isVisible());
    EXPECT_TRUE(window->TimePanel->isVisible());
    EXPECT_TRUE(window->TimeLab->text().startsWith("Total time: "))
        << window->TimeLab->text().toStdString();
    EXPECT_TRUE(window->PlayTime->text().startsWith("Deals per minute: "))
        << window->PlayTime->text().toStdString();
    EXPECT_EQ(context().Run.BoardCount, 1000);
    EXPECT_TRUE(context().Run.DealsAvailable);

    const std::vector<std::string> hcp = column("nhcp");
    ASSERT_EQ(hcp.size(), 1000u);
    for (const std::string& points : hcp) {
        EXPECT_GE(std::stoi(points), 15);
        EXPECT_LE(std::stoi(points), 17);
    }
    for (const std::string& patterns : column("patno"))
        EXPECT_EQ(patterns, "1~1~1~1");
    screenshot("create-deals.png");
}

TEST_F(CreateDeals, LeadsModeWantsSouthOnCards) {
    start();
    defineNorth(EmptyPatternLine());
    QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_nopatterns)});
    EXPECT_FALSE(context().Run.Busy);
    EXPECT_EQ(context().Storage.ProjectBoards->GetCount(), 0);
}

TEST_F(CreateDeals, EscapeStopsTheRunAndKeepsTheBoardsMade) {
    start();
    biddingDecisionsMode();
    // Rare enough that boards take hundreds of tries, so the run looks for
    // Escape within each.
    defineNorth(line({{pf::HCP, "22+"}}));
    askFor(1000);
    QObject::connect(window->PBarCreate, &QProgressBar::valueChanged, [&](int value) {
        if (value == 100) QTest::keyClick(window->DealNumberLabel, Qt::Key_Escape);
    });
    QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);

    EXPECT_EQ(port.messages, std::vector<std::string>{"Processing terminated"});
    const int kept = context().Run.BoardCount;
    EXPECT_GE(kept, 100);
    EXPECT_LT(kept, 1000);
    EXPECT_EQ(static_cast<int>(column("deal").size()), kept);
    EXPECT_FALSE(window->TimePanel->isVisible());
    EXPECT_FALSE(context().Run.Busy);
}

} // namespace
} // namespace rq
