#include "controls/bid_box.h"
#include "controls/rodizi_grid.h"
#include "engine/hand_compiler.h"
#include "engine/pattern_line.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace rq {
namespace {

class LeadsTab : public test::WindowFixture {
protected:
    // South: spades A K Q, hearts T 9 8, diamonds 7, clubs 5 4 3 2
    // (eleven cards: enough for the rows), or a whole hand to deal with; the
    // others free.
    using Holdings = std::array<std::string, SuitCount>;
    static constexpr Holdings kElevenCards = {"5432", "7", "T98", "AKQ"};
    static constexpr Holdings kThirteenCards = {"5432", "J7", "T982", "AKQ"};
    void defineSeats(bool southOnCards = true, const Holdings& south = kThirteenCards) {
        for (int seat = North; seat <= West; ++seat) {
            TSeat& defined = context().Engine.DefinedSeats[seat];
            defined.UsePatterns = true;
            defined.PatternLines = {EmptyPatternLine()};
            if (seat == South && southOnCards) {
                defined.UsePatterns = false;
                defined.SuitCards = south;
            }
            CompileHandDefinition(defined);
            window->HandSummary(seat);
        }
    }
    void createDeals(int count) {
        window->DealNumber->setText(QString::number(count));
        QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
        ASSERT_EQ(context().Run.BoardCount, count);
    }
    // The title and the rows fill the grid: no row is cut, no strip is left.
    void expectRowsFillTheGrid() {
        QApplication::processEvents();
        const TRodiziGrid& grid = *window->LeadGrid;
        EXPECT_EQ(grid.horizontalHeader()->height() + grid.viewport()->height(),
                  grid.RowCount() * grid.DefaultRowHeight());
    }
    std::vector<std::string> column(int col) {
        std::vector<std::string> texts;
        for (int row = 1; row < window->LeadGrid->RowCount(); ++row)
            texts.push_back(window->LeadGrid->Cells(col, row).toStdString());
        return texts;
    }
    // Each lead's tricks: rows of equal Down may come in either order.
    std::map<std::string, std::string> tricksByLead() {
        std::map<std::string, std::string> tricks;
        const std::vector<std::string> leads = column(0);
        const std::vector<std::string> numbers = column(2);
        for (std::size_t i = 0; i < leads.size(); ++i)
            tricks[leads[i]] = numbers[i];
        return tricks;
    }
    std::string setting(const std::string& name) {
        return context().Storage.DBProject->GetSetting(
            name, std::to_string(context().Storage.ProjectBoards->GetProjectId()), "<none>");
    }
    // As a project's contract is shown: no run starts.
    void showLeadContract(const std::string& text) {
        TUpdatingGuard updating(context().Project);
        window->LeadBox->SetContract(text);
    }
    static double number(const std::string& cell) {
        return QLocale().toDouble(QString::fromStdString(cell).trimmed());
    }
};

TEST_F(LeadsTab, RowsAreSouthsGroupsOfTouchingCards) {
    start();
    defineSeats(true, kElevenCards);
    window->LeadTabChange();
    EXPECT_EQ(window->LeadGrid->RowCount(), 5);
    // Before any sort: clubs, diamonds, hearts, spades, highest group first.
    EXPECT_EQ(column(0), (std::vector<std::string>{"!C 5 4 3 2", "!D 7", "!H 10 9 8", "!S A K Q"}));
    EXPECT_EQ(column(1), std::vector<std::string>(4, "")) << "no boards, no numbers";
    expectRowsFillTheGrid();

    defineSeats(false);
    window->LeadTabChange();
    EXPECT_EQ(window->LeadGrid->RowCount(), 14);
    EXPECT_EQ(column(0), std::vector<std::string>(13, ""));
    expectRowsFillTheGrid();
}

TEST_F(LeadsTab, CalculateDDFillsTheLeadTableSortedByDown) {
    start();
    defineSeats();
    createDeals(40);
    showLeadContract("3NE");
    ASSERT_TRUE(window->AnalyzeBtn->isEnabled());

    std::vector<int> positions;
    std::vector<QString> texts;
    QObject::connect(window->PBarCreate, &QProgressBar::valueChanged, [&](int value) {
        positions.push_back(value);
        texts.push_back(window->PBarCreate->text());
        if (value == 32) screenshot("leads-running.png");
    });
    QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);

    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_FALSE(context().Run.Busy);
    EXPECT_EQ(positions, (std::vector<int>{0, 32, 40}));
    EXPECT_EQ(texts,
              (std::vector<QString>{"0 of 40 boards", "32 of 40 boards", "40 of 40 boards"}));
    EXPECT_EQ(window->CreateLabel->text(), "Best DD Lead");
    EXPECT_EQ(setting("ddleads"), "N");
    EXPECT_EQ(window->LeadStats().BoardCount(), 40);
    EXPECT_EQ(window->LeadGrid->RowCount(), 7);
    const std::vector<std::string> down = column(1);
    ASSERT_EQ(down.size(), 6u);
    for (std::size_t i = 0; i < down.size(); ++i) {
        ASSERT_FALSE(down[i].empty()) << i;
        if (i > 0) {
            EXPECT_GE(number(down[i - 1]), number(down[i]));
        }
    }
    for (const std::string& tricks : column(2)) {
        EXPECT_GE(number(tricks), 0.0);
        EXPECT_LE(number(tricks), 13.0);
    }
    // Every board has a best lead; at least one group holds it.
    double bestImps = 99;
    for (const std::string& imps : column(4))
        bestImps = std::min(bestImps, number(imps));
    EXPECT_GE(bestImps, 0.0);
    EXPECT_FALSE(window->AnalyzeBtn->isEnabled()) << "nothing left to solve";
    screenshot("leads.png");

    // The tab shown again reads the same numbers back from the boards.
    const std::map<std::string, std::string> shown = tricksByLead();
    context().Run.LastShownTab = -1;
    window->MainTabChange();
    EXPECT_EQ(tricksByLead(), shown);

    EXPECT_TRUE(window->PlayTime->text().startsWith("Deals per minute: "));

    // Another vulnerability only rescores: the run ends at once, with its
    // time but no rate.
    window->VulButtons[Both]->click();
    EXPECT_EQ(context().Project.Settings.VulnerabilityIndex, 3);
    EXPECT_EQ(setting("ddleadsvul"), "-1");
    EXPECT_EQ(tricksByLead(), shown);
    EXPECT_TRUE(window->TimeLab->text().startsWith("Total time: "));
    EXPECT_EQ(window->PlayTime->text(), "");

    // Items made for another strain show no numbers against this one.
    showLeadContract("4SE");
    context().Run.LastShownTab = -1;
    window->MainTabChange();
    EXPECT_EQ(column(1), std::vector<std::string>(6, ""));
}

// Sample deals with their lead results: Create deals asks before it
// replaces them, and names the results in the same words on the Practice
// Hands tab as on the Leads tab. No keeps the deals.
TEST_F(LeadsTab, CreateDealsNamesTheLeadResultsOnThePracticeTabToo) {
    start();
    defineSeats();
    createDeals(4);
    showLeadContract("3NE");
    QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);
    ASSERT_EQ(window->LeadStats().BoardCount(), 4);
    const std::vector<std::string> deals = boardColumn("deal");
    const std::vector<std::string> asked = {
        FormatText(Tx(TextId::sb_createreplacesresults), {"4"})};
    QTabBar* tabs = window->MainTab;
    for (const int mode : {LeadsMode, PracticeHandsMode}) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(mode).center());
        ASSERT_EQ(context().Project.Settings.MainMode, mode);
        port.questions.clear();
        port.answers = {false};
        window->DealNumber->setText("3");
        QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
        EXPECT_EQ(port.questions, asked) << "tab " << mode;
        EXPECT_EQ(boardColumn("deal"), deals) << "tab " << mode;
    }
}

TEST_F(LeadsTab, CalculateDDRefusesSouthOnPatternsAndABoxWithoutContract) {
    start();
    defineSeats();
    createDeals(2);
    // A box that was never given a contract.
    window->LeadBox->ContractCode = NoBidCode;
    window->AnalyzeBtnClick();
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_makesure)});
    EXPECT_FALSE(context().Run.Busy);

    port.messages.clear();
    context().Run.BoardsUseCards = false;
    window->AnalyzeBtnClick();
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_nopatterns)});
}

TEST_F(LeadsTab, EscapeDuringTheRunKeepsNoLeads) {
    start();
    defineSeats();
    createDeals(40);
    showLeadContract("4SE");
    QObject::connect(window->PBarCreate, &QProgressBar::valueChanged, [&](int value) {
        if (value == 32) QTest::keyClick(window->DealNumberLabel, Qt::Key_Escape);
    });
    window->AnalyzeBtnClick();
    EXPECT_EQ(port.messages, std::vector<std::string>{
                                 "The calculation was stopped: no result of this run was kept."});
    EXPECT_FALSE(context().Run.Busy);
    EXPECT_EQ(context().Storage.ProjectBoards->CountWithoutLeads(), 40);
    EXPECT_EQ(column(1), std::vector<std::string>(6, "")) << "the tab shows what is stored";
    EXPECT_TRUE(window->AnalyzeBtn->isEnabled());
}

// One choice in the contract box starts one run: stopped by Escape, it stays
// stopped; completed, it is not made again.
TEST_F(LeadsTab, AChoiceInTheContractBoxStartsOneRun) {
    start();
    defineSeats();
    createDeals(40);
    showLeadContract("4SE");
    int runs = 0;
    bool escape = true;
    QObject::connect(window->PBarCreate, &QProgressBar::valueChanged, [&](int value) {
        if (value == 0) ++runs;
        if (value == 32 && escape) QTest::keyClick(window->DealNumberLabel, Qt::Key_Escape);
    });
    QComboBox* strain = window->LeadBox->StrainBox();
    QTest::keyClick(strain, Qt::Key_Down); // no trump
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_ddstopped)});
    EXPECT_EQ(context().Storage.ProjectBoards->CountWithoutLeads(), 40);

    escape = false;
    runs = 0;
    port.messages.clear();
    QTest::keyClick(strain, Qt::Key_Up); // spades
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_EQ(setting("ddleads"), "S");
    EXPECT_EQ(window->LeadStats().BoardCount(), 40);
}

// The trick tables of the Bidding Decisions mode.
class BiddingDecisionsDD : public LeadsTab {
protected:
    void showContracts(const std::string& a, const std::string& b) {
        TUpdatingGuard updating(context().Project);
        window->ABox->SetContract(a);
        window->BBox->SetContract(b);
    }
};

TEST_F(BiddingDecisionsDD, CalculateDDSolvesEveryBoardWithTheChosenVulnerability) {
    start();
    biddingDecisionsMode();
    defineSeats(false);
    createDeals(3);
    showContracts("2SN", "4SN");
    {
        TUpdatingGuard updating(context().Project);
        window->VulButtons[N_S]->click();
    }
    EXPECT_EQ(context().Project.Settings.VulnerabilityIndex, 1);
    ASSERT_TRUE(window->AnalyzeBtn->isEnabled());
    QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);

    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_FALSE(context().Run.Busy);
    EXPECT_EQ(boardColumn("hasddscores"), std::vector<std::string>(3, "1"));
    EXPECT_EQ(boardColumn("vulnerability"), std::vector<std::string>(3, "NS"));
    for (const std::string& table : boardColumn("optimumresulttable"))
        EXPECT_EQ(table.size(), 20u);
    EXPECT_TRUE(window->TimePanel->isVisible());
    EXPECT_FALSE(window->AnalyzeBtn->isEnabled()) << "every board has its table";
    // The rows were built with the accept value from the middle of North's range.
    const std::string built = setting("BD_created");
    EXPECT_EQ(built.substr(0, built.rfind(',') + 1), "0,0,0,2!S N,4!S N,1,");
    EXPECT_EQ(built,
              GetBiddingDecisionsSettings(window->DecisionChoices(), context().Engine.SeatLetters,
                                          context().Engine.PassOutText));
}

// The first call's tables were stored inside the run: Escape takes them back,
// and the user learns that nothing of the run stayed.
TEST_F(BiddingDecisionsDD, EscapeDuringTheTablesKeepsNoneAndSaysSo) {
    start();
    biddingDecisionsMode();
    defineSeats(false);
    createDeals(40);
    showContracts("2SN", "4SN");
    QObject::connect(window->PBarCreate, &QProgressBar::valueChanged, [&](int value) {
        if (value == 32) QTest::keyClick(window->DealNumberLabel, Qt::Key_Escape);
    });
    QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);
    EXPECT_EQ(port.messages, std::vector<std::string>{
                                 "The calculation was stopped: no result of this run was kept."});
    EXPECT_FALSE(context().Run.Busy);
    EXPECT_EQ(boardColumn("hasddscores"), std::vector<std::string>(40, "0"));
    EXPECT_TRUE(window->AnalyzeBtn->isEnabled());
}

TEST_F(BiddingDecisionsDD, ContractBBelowContractAIsRefused) {
    start();
    biddingDecisionsMode();
    defineSeats(false);
    createDeals(2);
    showContracts("2SN", "2HN");
    window->AnalyzeBtnClick();
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_lowcontract)});
    EXPECT_FALSE(context().Run.Busy);
    EXPECT_EQ(boardColumn("hasddscores"), std::vector<std::string>(2, "0"));
    EXPECT_TRUE(window->AnalyzeBtn->isEnabled());

    // Equal contracts pass.
    port.messages.clear();
    showContracts("2SN", "2SN");
    window->AnalyzeBtnClick();
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(boardColumn("hasddscores"), std::vector<std::string>(2, "1"));
}

} // namespace
} // namespace rq
