/*
 * Drives the main window's Create deals button through the window fixture. Seats get one pattern
 * line each and are compiled, a deal count is typed, and the click runs the deal run. The progress
 * bar's valueChanged signals reach the test while the click is still running, so a test can look
 * in or step in at set positions. The tests check the stored boards against the definitions, the
 * progress and time panels, and what the fake port was told or asked. The cases are a run stopped
 * by Escape or by the close box, a refusal in Leads mode, a seat button clicked during a run, and
 * tester tables that cannot be written.
 */
#include "dialogs/define_form.h"
#include "engine/hand_compiler.h"
#include "engine/hand_fixture.h"
#include "engine/pattern_line.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "support/file_permissions_enforced.h"
#include "support/time_limit.h"
#include "window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

namespace rq {
namespace {

namespace pf = PatternField;

using test::Balanced;
using test::Line;

// The window reads the seat definitions and the deal count field when the button is clicked, so
// the helpers set both before the click.
class CreateDeals : public test::WindowFixture {
protected:
    // The definition is compiled and the seat summary refreshed, so the run deals what was just
    // set rather than an earlier definition.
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
    void askFor(int deals) { window->DealNumber->setText(QString::number(deals)); }
};

TEST_F(CreateDeals, ThousandBalancedNorthHandsWithProgressTimeAndRate) {
    start();
    biddingDecisionsMode();
    // Bidding Decisions mode is chosen first, because the default mode refuses a South on
    // patterns, as LeadsModeWantsSouthOnCards shows.
    defineNorth(Balanced("15-17"));
    askFor(1000);

    std::vector<int> positions;
    bool busyMeanwhile = true;
    QString halfway;
    // Connected before the click: the run emits its positions inside the click, so the lambda
    // observes the run from within.
    QObject::connect(window->PBarCreate, &QProgressBar::valueChanged, [&](int value) {
        positions.push_back(value);
        // Position 0 is the reset before any board, so only later positions check that Busy and
        // the visible bar hold throughout.
        if (value > 0)
            busyMeanwhile = busyMeanwhile && context().Run.Busy && window->PBarCreate->isVisible();
        if (value == 500) {
            halfway = window->PBarCreate->text();
            screenshot("create-deals-running.png");
        }
    });
    QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);

    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), 1000);
    EXPECT_EQ(positions.size(), 101u); // reset to 0, then every 10 boards
    EXPECT_EQ(halfway, "500 of 1000 boards");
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

    // nhcp holds North's points for each board; every value must lie from 15 to 17, as the
    // balanced line asked.
    const std::vector<std::string> hcp = boardColumn("nhcp");
    ASSERT_EQ(hcp.size(), 1000u);
    for (const std::string& points : hcp) {
        EXPECT_GE(std::stoi(points), 15);
        EXPECT_LE(std::stoi(points), 17);
    }
    // With one pattern line per seat, the test expects the value 1 in each of the four fields.
    for (const std::string& patterns : boardColumn("patno"))
        EXPECT_EQ(patterns, "1~1~1~1");
    screenshot("create-deals.png");
}

TEST_F(CreateDeals, LeadsModeWantsSouthOnCards) {
    start();
    // No mode is chosen and South is on patterns, so the run is refused before any board is
    // stored.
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
    defineNorth(Line({{pf::HCP, "22+"}}));
    askFor(1000);
    QObject::connect(window->PBarCreate, &QProgressBar::valueChanged, [&](int value) {
        // Escape is sent at position 100, so at least 100 boards are kept and the run ends short
        // of 1000.
        if (value == 100) QTest::keyClick(window->DealNumberLabel, Qt::Key_Escape);
    });
    QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);

    EXPECT_EQ(port.messages, std::vector<std::string>{"Processing terminated"});
    const int kept = context().Run.BoardCount;
    EXPECT_GE(kept, 100);
    EXPECT_LT(kept, 1000);
    EXPECT_EQ(static_cast<int>(boardColumn("deal").size()), kept);
    // A stopped run shows no time panel, unlike the completed run in the first test.
    EXPECT_FALSE(window->TimePanel->isVisible());
    EXPECT_FALSE(context().Run.Busy);
}

// The close box during a run stops both its threads like Escape; the window
// closes once the run has unwound.
TEST_F(CreateDeals, TheCloseBoxStopsTheRunKeepsTheBoardsMadeAndCloses) {
    start();
    biddingDecisionsMode();
    defineNorth(Line({{pf::HCP, "22+"}}));
    askFor(1000);
    // The fake port answers yes to the question asked on close, so the run is stopped and the
    // close goes ahead.
    port.answers = {true};
    QObject::connect(window->PBarCreate, &QProgressBar::valueChanged, [&](int value) {
        if (value == 100) window->close();
    });
    QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);

    EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_stoprunandclose)});
    EXPECT_EQ(port.messages, std::vector<std::string>{"Processing terminated"});
    const int kept = context().Run.BoardCount;
    EXPECT_GE(kept, 100);
    EXPECT_LT(kept, 1000);
    EXPECT_EQ(static_cast<int>(boardColumn("deal").size()), kept);
    EXPECT_FALSE(context().Run.Busy);
    // The window closes only after the run inside the click has unwound, so the test waits for it
    // to disappear instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, test::kWaitLimitMs));
}

// A seat's button clicked during a run opens no dialog on the definitions
// the run deals, and says why; the run goes on to its end.
TEST_F(CreateDeals, ASeatButtonDuringARunOpensNothingAndSaysWhy) {
    start();
    biddingDecisionsMode();
    defineNorth(Balanced("15-17"));
    askFor(200);
    bool clicked = false;
    QObject::connect(window->PBarCreate, &QProgressBar::valueChanged, [&](int value) {
        // Acts only at position 100; clicked records that the run was still busy when the seat
        // button was pressed.
        if (value != 100) return;
        clicked = context().Run.Busy;
        QTest::mouseClick(window->SeatButtons[South], Qt::LeftButton);
    });
    QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);

    EXPECT_TRUE(clicked);
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_seatbuttonduringrun)});
    EXPECT_EQ(context().Run.BoardCount, 200);
    // Neither the pattern screen flag nor a DefineForm child may show a dialog opened during the
    // run.
    EXPECT_FALSE(context().Run.PatternScreenOpen);
    EXPECT_EQ(window->findChild<TDefineForm*>("DefineForm"), nullptr);
}

// A tester's run with restricted seats writes its tables to the Desktop
// folder. Where that cannot be done, the message names the cause once a
// run for each table, not once a restricted seat, and the deals are made
// all the same: no Desktop folder, then one that may not be written to;
// once it can be, the tables are there and nothing is told.
TEST_F(CreateDeals, ATesterTableThatCannotBeWrittenIsToldOnceWithItsCause) {
    // The options file is written before start, so the context starts in tester mode.
    writeOptions("[ServerSettings]\nTheTester=vwq\n");
    start();
    ASSERT_TRUE(context().Run.TesterMode);
    biddingDecisionsMode();
    define(North, Balanced("15-17"));
    // East and South get restricting lines, giving two restricted seats; the expected messages are
    // still one per table, two in all.
    define(East, Line({{pf::Length(spade), "5+"}}));
    define(South, Line({{pf::Length(heart), "0-1"}}));
    define(West, EmptyPatternLine());
    askFor(4);
    const std::filesystem::path desktop = dir / "Desktop";
    const std::string tables[] = {(desktop / "GetShapeProb.csv").string(),
                                  (desktop / "ShapeList.csv").string()};
    // The expected messages: one for each table, each filled with that table's path and the
    // Desktop folder.
    const auto told = [&](TextId text) {
        return std::vector<std::string>{FormatText(Tx(text), {tables[0], desktop.string()}),
                                        FormatText(Tx(text), {tables[1], desktop.string()})};
    };
    const auto run = [this] {
        port.messages.clear();
        QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
        // Each run makes its four boards, whether or not the tables could be written.
        EXPECT_EQ(context().Run.BoardCount, 4);
    };

    run();
    EXPECT_EQ(port.messages, told(TextId::sb_filefoldermissing));

    std::filesystem::create_directory(desktop);
    // Read and execute only: the folder exists, but no file can be created in it.
    std::filesystem::permissions(desktop, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_exec);
    {
        // Scoped by the braces, so the guard holds only for the one run made inside them.
        test::FilePermissionsEnforced asAnyUser;
        run();
    }
    // Write access is given back at once, so the next run can write the tables and the temporary
    // folder can be removed.
    std::filesystem::permissions(desktop, std::filesystem::perms::owner_all);
    EXPECT_EQ(port.messages, told(TextId::sb_filefolderdenied));

    run();
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_TRUE(std::filesystem::exists(desktop / "GetShapeProb.csv"));
    EXPECT_TRUE(std::filesystem::exists(desktop / "ShapeList.csv"));
}

} // namespace
} // namespace rq
