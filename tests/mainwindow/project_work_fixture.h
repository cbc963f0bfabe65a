#pragma once
// The main window with the work a user would not want to lose: boards copied
// from another project on the Practice tab, a seat's definition typed into
// the hand-definition dialog, deals of a run. Used by the tests of what
// leaving a project, or a change that deletes boards, keeps.

#include "analysis/practice_state.h"
#include "controls/range_panel.h"
#include "dialogs/define_form.h"
#include "dialogs/practice_add_panel.h"
#include "dialogs/practice_deal_form.h"
#include "engine/hand_compiler.h"
#include "engine/pattern_line.h"
#include "storage/db_project.h"
#include "storage/storage_test_support.h"
#include "support/time_limit.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <utility>

namespace rq::test {

class ProjectWorkFixture : public WindowFixture {
protected:
    // The session ends and the program starts again on the same files.
    void restart(TMainSetup setup) {
        window->FormDestroy();
        window.reset();
        start(std::move(setup));
    }
    // The open project holds the four boards of "Spring Cup" (with their
    // double-dummy results), copied through the Practice tab.
    void copyBoards() {
        sourceProject("Spring Cup", 4);
        // Dealt as their numbers say: the numbering after the copy keeps
        // their auctions and asks nothing.
        SqliteConnection& db = *context().Storage.DBConnection;
        SqliteStatement deal(db, "update board set dealer = substr('WNES', boardnumber % 4 + 1, 1) "
                                 "where projectid in (select projectid from project where "
                                 "projectname = 'Spring Cup')");
        deal.run();
        db.commit();
        clickTab(PracticeHandsMode);
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TPracticeDealForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            shown = true;
            QTest::mouseClick(form->AddPanel->SearchBtn, Qt::LeftButton);
            form->AddPanel->SpecificDeals->click();
            QTest::keyClicks(form->AddPanel->BoardListSelection, "1-4");
            QTest::mouseClick(form->OKBtn, Qt::LeftButton);
            if (form->isVisible()) form->reject();
        });
        QTest::mouseClick(window->PracticeButtons[paCopyDeals], Qt::LeftButton);
        ASSERT_TRUE(shown);
        ASSERT_EQ(boards(), 4u);
    }
    // A project of `count` boards beside the open unnamed one, which a
    // project made by Insert would replace.
    void sourceProject(const std::string& name, int count) {
        SqliteConnection& db = *context().Storage.DBConnection;
        TDBProject projects(db);
        projects.InsertStaged();
        SqliteStatement rename(db, "update project set projectname = ?1 where projectid = ?2");
        rename.bindText(1, name);
        rename.bindInt(2, projects.GetProjectId());
        rename.run();
        db.commit();
        InsertBoards(db, projects.GetProjectId(), count);
    }
    std::size_t boards() { return boardColumn("deal").size(); }
    void clickTab(int mode) {
        QTabBar* tabs = window->MainTab;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(mode).center());
        ASSERT_EQ(context().Project.Settings.MainMode, mode);
    }
    TSeat& seat(int s) { return context().Engine.DefinedSeats[static_cast<std::size_t>(s)]; }
    // North's HCP typed into the hand-definition dialog, then OK.
    void defineNorthHCP(const char* low, const char* high) {
        QTest::mouseClick(window->SeatButtons[North], Qt::LeftButton);
        auto* dialog = window->findChild<TDefineForm*>("DefineForm");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, test::kWaitLimitMs));
        auto* hcp = dialog->findChild<TRangePanel*>("HCPRange");
        for (auto [box, text] : {std::pair{hcp->LowBox(), low}, std::pair{hcp->HighBox(), high}}) {
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(box->lineEdit(), text);
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        ASSERT_FALSE(dialog->isVisible());
    }
    // Every seat by one pattern that any hand fits.
    void everySeatTakesAnyHand() {
        for (int s = North; s <= West; ++s) {
            seat(s).UsePatterns = true;
            seat(s).PatternLines = {EmptyPatternLine()};
            CompileHandDefinition(seat(s));
        }
    }
    void createDeals(int count) {
        window->DealNumber->setText(QString::number(count));
        QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
    }
    // The Bidding Decisions mode with `count` deals and their trick tables.
    void dealsWithResults(int count) {
        clickTab(BiddingDecisionsMode);
        everySeatTakesAnyHand();
        createDeals(count);
        ASSERT_EQ(context().Run.BoardCount, count);
        QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);
        ASSERT_EQ(boardColumn("hasddscores"), std::vector<std::string>(count, "1"));
    }
    std::string northHCP() {
        return TPatternFields(seat(North).PatternLines.at(0))[PatternField::HCP];
    }
    // What the database file holds of the project of that name: whether it
    // exists, North's HCP and its boards.
    struct TStoredProject {
        bool Exists = false;
        std::string NorthHCP;
        long long Boards = 0;
    };
    TStoredProject storedProject(const std::string& name) {
        SqliteConnection& db = *context().Storage.DBConnection;
        TDBProject reader(db);
        TStoredProject stored;
        reader.projectid = reader.FindByName(name);
        if (reader.projectid == 0 || !reader.Load()) return stored;
        stored.Exists = true;
        const auto& patterns = reader.Players[North]->PatternSet.Patterns;
        if (!patterns.empty())
            stored.NorthHCP = TPatternFields(patterns[0]->PatternString())[PatternField::HCP];
        db.commit();
        stored.Boards = CountCommitted(db, "select count(*) from boardplayed where projectid = " +
                                               std::to_string(reader.projectid));
        return stored;
    }
};

} // namespace rq::test
