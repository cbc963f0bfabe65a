/*
 * Drives the practice-hands tab of the main window through its buttons, menu actions and dialogs,
 * then checks what it shows and what it stores in the database. Each test starts the window
 * through the fixture, switches to the practice tab with a click on the tab bar, and makes boards
 * through the hand definitions and the Create deals button. Modal dialogs are worked from a
 * zero-delay single-shot timer queued before the click that opens them, because that click only
 * returns once the dialog's event loop ends. Questions and messages pass through the fixture's
 * port: queued answers decide each Yes or No, and the recorded texts are compared word for word.
 * Several tests rebuild the window on the same database file to show that results, deals and
 * auctions persist.
 */
#include "analysis/practice_bidding.h"
#include "controls/rodizi_grid.h"
#include "controls/rodizi_lab.h"
#include "dialogs/database_form.h"
#include "dialogs/deal_number_form.h"
#include "dialogs/practice_add_panel.h"
#include "dialogs/practice_bid_panel.h"
#include "dialogs/practice_deal_form.h"
#include "dialogs/print_all_form.h"
#include "engine/display_texts.h"
#include "engine/hand_compiler.h"
#include "engine/pattern_line.h"
#include "file_dialog_answer.h"
#include "mainwindow/enable_rules.h"
#include "mainwindow/practice_tab_rules.h"
#include "projects/project_list.h"
#include "resources/texts.h"
#include "settings/program_options.h"
#include "storage/db_project.h"
#include "storage/storage_test_support.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace rq {
namespace {

// Adds practice-mode helpers to WindowFixture; they reach state through context() and the SQLite
// connection directly, so a test can plant auctions or read rows that no button exposes.
class PracticeTab : public test::WindowFixture {
protected:
    // The tab is chosen by clicking the centre of its rectangle, so the mode changes through the
    // tab bar the way a user's click does. The assertion ends only this helper on failure; the
    // test body still runs on and reports its own failures.
    void startInPracticeMode(TMainSetup setup = {}) {
        start(std::move(setup));
        QTabBar* tabs = window->MainTab;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(PracticeHandsMode).center());
        ASSERT_EQ(context().Project.Settings.MainMode, PracticeHandsMode);
    }
    // Gives each seat from North to West one line made by EmptyPatternLine with UsePatterns on,
    // compiles it and refreshes that seat's summary before any deals are made. Only then are the
    // count and the Create deals click applied, and the assertion checks that the run made exactly
    // `count` boards.
    void createDeals(int count) {
        for (int seat = North; seat <= West; ++seat) {
            TSeat& defined = context().Engine.DefinedSeats[seat];
            defined.UsePatterns = true;
            defined.PatternLines = {EmptyPatternLine()};
            CompileHandDefinition(defined);
            window->HandSummary(seat);
        }
        window->DealNumber->setText(QString::number(count));
        QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
        ASSERT_EQ(context().Run.BoardCount, count);
    }
    // Tags are plain indexes into PracticeButtons, so the pa... constants double as positions; the
    // first test walks tags 0 to 8.
    QPushButton* action(int tag) { return window->PracticeButtons[static_cast<std::size_t>(tag)]; }
    // Finds an action by object name anywhere under the window. For an unknown name the failure
    // message carries the name, and nullptr is returned to the caller.
    QAction* menuItem(const char* name) {
        auto* item = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
    // Switches mode the same way startInPracticeMode does, without asserting the result, so a test
    // can leave and come back to the practice tab.
    void clickTab(int mode) {
        QTabBar* tabs = window->MainTab;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(mode).center());
    }
    // The project dialogs answered with `name` (the copy source: "Spring Cup").
    static TMainSetup namedSetup(const std::string& name) {
        // Example: namedSetup("Practice set") names a new project "Practice set", makes the Copy
        // deals search pick "Spring Cup", and makes every other pick, such as Open project, choose
        // "Practice set".
        TMainSetup setup;
        setup.AskProjectName = [name](const std::string&) { return name; };
        setup.PickProject = [name](TProjectSearchMode mode) -> std::optional<std::string> {
            return mode == TProjectSearchMode::OtherWithBoards ? "Spring Cup" : name;
        };
        return setup;
    }
    // A picture of a dialog for the documentation, when asked for.
    static void dialogShot(QWidget& dialog, const char* name) {
        // Writes a file only when the environment variable is set; otherwise the call does nothing
        // and the test is unaffected.
        if (const char* folder = std::getenv("RQ_SCREENSHOT_DIR"))
            dialog.grab().save(QString(folder) + "/" + name);
    }
    // The empty string when the project has no boards, as the first test expects.
    std::string caption() { return window->BoardNumbering->text().toStdString(); }
    // Columns follow StatisticsColumn (North 1 to West 4). Row 1 holds each seat's double-dummy
    // tricks in notrump, or "-" before solving, and row 7 holds the hand's hcp, as the browsing
    // test checks.
    std::string cell(int col, int row) {
        return window->StatisticsGrid->Cells(col, row).toStdString();
    }
    // Dereferences the storage's board list without a check, so it needs a started window with
    // storage open.
    TProjectBoards& boards() { return *context().Storage.ProjectBoards; }
    // A column of the open project's boardplayed rows, in board order.
    std::vector<std::string> playedColumn(const std::string& name) {
        // The column name is pasted into the statement text, because a column cannot be a bound
        // parameter; callers pass fixed column names only. Rows come back in sequenceid order,
        // which is the order the tab shows the boards in.
        SqliteConnection& db = *context().Storage.DBConnection;
        SqliteStatement select(
            db, "select " + name + " from boardplayed where projectid = ?1 order by sequenceid");
        select.bindInt(1, boards().GetProjectId());
        std::vector<std::string> values;
        while (select.step())
            values.push_back(select.columnText(0));
        db.commit();
        return values;
    }
    // The auction and play of every board of the open project.
    void storeAuctionAndPlay(const std::string& auction, const std::string& play) {
        // Overwrites the auction and play of every boardplayed row of the open project at once,
        // straight in the database, so tests can give boards an auction without working the
        // bidding dialog.
        SqliteConnection& db = *context().Storage.DBConnection;
        SqliteStatement update(
            db, "update boardplayed set auction = ?1, play = ?2 where projectid = ?3");
        update.bindText(1, auction);
        update.bindText(2, play);
        update.bindInt(3, boards().GetProjectId());
        update.run();
        db.commit();
    }
    // South deals: 1NT (alerted "15-17") P 2C (alerted "Stayman") P 2D P 3NT
    // P P P, as stored: calls by round and seat, North first.
    static std::string staymanAuction() {
        // Rows are rounds and each row starts with North, so South's opening and North's reply
        // share row 0. Traced from South: 1N (row 0), West P, North 2C, East P, then row 1 South
        // 2D, West P, North 3N, East P, then row 2 South P and West P; North's and East's places
        // in row 2 stay empty because the auction has ended.
        TAuctionArray calls{}, notes{};
        calls[0] = {"2C", "P", "1N", "P"};
        calls[1] = {"3N", "P", "2D", "P"};
        calls[2] = {"", "", "P", "P"};
        notes[0][South] = "15-17";
        notes[0][North] = "Stayman";
        return TBoardData::AuctionToText(calls, notes);
    }
    // Clicks an action button; `inDialog` then works the dialog, which it
    // must close.
    void withDialog(int tag, const std::function<void(TPracticeDealForm&)>& inDialog) {
        // The timer fires inside the modal loop that the click starts, so activeModalWidget is the
        // form by then. A failed ASSERT_NE leaves only the lambda. If the form is still open after
        // `inDialog`, for instance after an OK the form refused, reject closes it so the click can
        // return. `shown` proves the dialog really appeared.
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TPracticeDealForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            shown = true;
            inDialog(*form);
            if (form->isVisible()) form->reject();
        });
        QTest::mouseClick(action(tag), Qt::LeftButton);
        EXPECT_TRUE(shown);
    }
};

// With no boards, PracticeButtonStates allows only Copy deals and Create settings; the navigation
// buttons, Delete, Analyze and Preview must be off, and the edit-mode OK button hidden.
TEST_F(PracticeTab, WithoutBoardsOnlyCopyAndSettingsAreOpen) {
    startInPracticeMode();
    for (int tag = 0; tag < 9; ++tag)
        EXPECT_EQ(action(tag)->isEnabled(), tag == paCopyDeals || tag == paCreateSettings) << tag;
    for (QPushButton* button : {window->FirstBtn, window->NextBtn, window->btDelete,
                                window->AnalyzeBtn, window->PreviewDeals})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_FALSE(window->pdOKBtn->isVisible());
    EXPECT_EQ(caption(), "");
}

// Board 1 is shown right after the deals are made; its North spade field must match what
// HoldingDisplayText gives for the stored holding.
TEST_F(PracticeTab, BrowsingSolvingAndRotating) {
    startInPracticeMode();
    createDeals(16);
    EXPECT_EQ(caption(), "Board 1 (1/16)");
    EXPECT_EQ(window->BoardDealer->text().toStdString(), "N / None");
    EXPECT_EQ(cell(1, 1), "-") << "no double-dummy results yet";
    EXPECT_EQ(window->PracticeEdits[North][spade]->text().toStdString(),
              HoldingDisplayText(boards().GetBoardData().HandRecords[North].s, true, 0));
    EXPECT_FALSE(window->FirstBtn->isEnabled());
    EXPECT_TRUE(window->AnalyzeBtn->isEnabled());

    // Leaving the first board turns First on, and the last board turns Next off, matching the
    // rules the button states follow.
    QTest::mouseClick(window->NextBtn, Qt::LeftButton);
    EXPECT_EQ(caption(), "Board 2 (2/16)");
    EXPECT_EQ(window->BoardDealer->text().toStdString(), "E / N-S");
    EXPECT_TRUE(window->FirstBtn->isEnabled());
    QTest::mouseClick(window->LastBtn, Qt::LeftButton);
    EXPECT_EQ(caption(), "Board 16 (16/16)");
    EXPECT_FALSE(window->NextBtn->isEnabled());

    QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);
    // The streamed text only runs when the assertion fails, so front() is reached only when a
    // message exists.
    ASSERT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_FALSE(window->AnalyzeBtn->isEnabled());
    // A copy is kept because GetBoardData reflects the board after Rotate, and the checks below
    // compare the turned hands against the solved ones.
    const TBoardData solved = boards().GetBoardData();
    for (int seat = North; seat <= West; ++seat)
        EXPECT_EQ(
            cell(StatisticsColumn(seat), 1),
            QString::number(TricksFromDDTable(solved.optimumresulttable, seat, NT)).toStdString());
    EXPECT_EQ(cell(1, 7), std::to_string(solved.HandRecords[North].hcp));
    EXPECT_FALSE(window->ParScoreContract->text().isEmpty());
    screenshot("main-window-practice-hands.png");

    // After Rotate, East holds what North held, so the hands turn one seat clockwise. The solved
    // results no longer fit: the cell returns to "-", Analyze is offered again and the project
    // counts as changed.
    QTest::mouseClick(action(paRotate), Qt::LeftButton);
    EXPECT_EQ(boards().GetBoardData().HandRecords[East].s, solved.HandRecords[North].s);
    EXPECT_EQ(cell(1, 1), "-");
    EXPECT_TRUE(window->AnalyzeBtn->isEnabled()) << "a rotated deal needs solving again";
    EXPECT_TRUE(context().Project.ProjectChanged);
}

TEST_F(PracticeTab, DeleteNeedsAYes) {
    startInPracticeMode();
    createDeals(3);
    QTest::mouseClick(window->LastBtn, Qt::LeftButton);
    // One No is queued: the question is asked, and the three rows stay.
    port.answers = {false};
    QTest::mouseClick(window->btDelete, Qt::LeftButton);
    EXPECT_EQ(port.questions.back(), "Delete?");
    EXPECT_EQ(boardColumn("boardnumber").size(), 3u) << "No (Escape, the close box) keeps it";

    // Deleting the last board shows the one before it; deleting the first of two shows the next,
    // still numbered 2 though now 1 of 1.
    port.answers = {true};
    QTest::mouseClick(window->btDelete, Qt::LeftButton);
    EXPECT_EQ(caption(), "Board 2 (2/2)") << "the last board gone, the one before shows";
    QTest::mouseClick(window->FirstBtn, Qt::LeftButton);
    // Two Yes answers are queued for the two Delete clicks that follow, one per question.
    port.answers = {true, true};
    QTest::mouseClick(window->btDelete, Qt::LeftButton);
    EXPECT_EQ(caption(), "Board 2 (1/1)") << "the next one shows";
    QTest::mouseClick(window->btDelete, Qt::LeftButton);
    // Once the final board is gone, the caption is empty, the table holds no rows, and Rotate is
    // off as it is with no boards.
    EXPECT_EQ(caption(), "");
    EXPECT_TRUE(boardColumn("boardnumber").empty());
    EXPECT_FALSE(action(paRotate)->isEnabled());
}

TEST_F(PracticeTab, EditedDealMustBeADeal) {
    startInPracticeMode();
    createDeals(2);
    // Edit deal enters the editing state: OK shows, the hand fields become writable, and Copy
    // deals and navigation are off until OK or Cancel.
    QTest::mouseClick(action(paEditDeal), Qt::LeftButton);
    EXPECT_TRUE(window->pdOKBtn->isVisible());
    EXPECT_FALSE(window->PracticeEdits[North][club]->isReadOnly());
    EXPECT_FALSE(action(paCopyDeals)->isEnabled());
    EXPECT_FALSE(window->NextBtn->isEnabled());

    // North given every spade besides the cards it holds: no deal.
    const QString stored = window->PracticeEdits[North][spade]->text();
    // All thirteen spades in one hand repeats whichever spades the other hands already hold, so
    // the check reports a card given twice, and the form stays in editing.
    window->PracticeEdits[North][spade]->setText("A K Q J 10 9 8 7 6 5 4 3 2");
    QTest::mouseClick(window->pdOKBtn, Qt::LeftButton);
    ASSERT_FALSE(port.messages.empty());
    const std::string message = port.messages.back();
    EXPECT_EQ(message.substr(0, message.find('\n')), "Please enter a correct deal");
    EXPECT_NE(message.find(" is given twice"), std::string::npos) << message;
    EXPECT_TRUE(window->pdOKBtn->isVisible()) << "still editing";

    // North's top card of a suit taken away: the hand and the card are named.
    window->PracticeEdits[North][spade]->setText(stored);
    int suit = spade;
    // Empty suits read "-"; the loop walks down from spades to North's highest suit that has
    // cards. A hand of thirteen cards always stops it.
    while (window->PracticeEdits[North][suit]->text() == "-")
        --suit;
    QLineEdit* edit = window->PracticeEdits[North][suit];
    const QString holding = edit->text();
    // section(' ', 1) drops the first space-separated card. Example: hearts "K 7 3" become "7 3",
    // and the message must end with the heart symbol followed by K.
    edit->setText(holding.section(' ', 1));
    QTest::mouseClick(window->pdOKBtn, Qt::LeftButton);
    EXPECT_EQ(port.messages.back(),
              "Please enter a correct deal\nNorth holds 12 cards\nNo hand holds " +
                  SuitSymbolTable[static_cast<std::size_t>(suit)] +
                  holding.section(' ', 0, 0).toStdString());
    edit->setText(holding);

    // Cancel restores the stored cards, makes the fields read-only again and hides OK.
    QTest::mouseClick(window->pdCancelBtn, Qt::LeftButton);
    EXPECT_EQ(window->PracticeEdits[North][spade]->text(), stored);
    EXPECT_TRUE(window->PracticeEdits[North][spade]->isReadOnly());
    EXPECT_FALSE(window->pdOKBtn->isVisible());

    // North and South exchange their hands: a deal again.
    QTest::mouseClick(action(paEditDeal), Qt::LeftButton);
    // The text is copied before `a` is overwritten; without the copy both fields would end up with
    // `b`'s cards.
    const auto swapText = [](QLineEdit* a, QLineEdit* b) {
        const QString text = a->text();
        a->setText(b->text());
        b->setText(text);
    };
    const TBoardData before = boards().GetBoardData();
    for (int suit = club; suit <= spade; ++suit)
        swapText(window->PracticeEdits[North][suit], window->PracticeEdits[South][suit]);
    QTest::mouseClick(window->pdOKBtn, Qt::LeftButton);
    // The swapped deal is accepted: North now holds South's former spades, patno is reset to
    // "0~0~0~0" and the auction is empty.
    const TBoardData& after = boards().GetBoardData();
    EXPECT_EQ(after.HandRecords[North].s, before.HandRecords[South].s);
    EXPECT_EQ(after.patno, "0~0~0~0");
    EXPECT_EQ(after.auction, "");
    EXPECT_FALSE(window->pdOKBtn->isVisible());
    EXPECT_TRUE(context().Project.ProjectChanged);
}

// OK on the deal as it was keeps what was solved for it; a character that is
// no card is named, however the other cards add up.
TEST_F(PracticeTab, EditDealKeepsAnUnchangedDealAndNamesWhatIsNoCard) {
    startInPracticeMode();
    createDeals(2);
    QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);
    ASSERT_TRUE(port.messages.empty()) << port.messages.front();
    const std::string tricks = cell(1, 1);
    ASSERT_NE(tricks, "-");
    // Cleared first so that the unchanged OK below can be shown not to set it again.
    context().Project.ProjectChanged = false;

    QTest::mouseClick(action(paEditDeal), Qt::LeftButton);
    // OK on the untouched deal gives no message and keeps the solved results of both boards
    // (hasddscores "1"), so Analyze stays off.
    QTest::mouseClick(window->pdOKBtn, Qt::LeftButton);
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_FALSE(window->pdOKBtn->isVisible());
    EXPECT_EQ(cell(1, 1), tricks);
    EXPECT_EQ(boardColumn("hasddscores"), (std::vector<std::string>{"1", "1"}));
    EXPECT_FALSE(window->AnalyzeBtn->isEnabled()) << "nothing to solve again";
    EXPECT_FALSE(context().Project.ProjectChanged);

    QTest::mouseClick(action(paEditDeal), Qt::LeftButton);
    QLineEdit* spades = window->PracticeEdits[North][spade];
    const QString stored = spades->text();
    // When North has no spades the field reads "-", so "Z" replaces it rather than being appended
    // after the dash.
    spades->setText(stored == "-" ? "Z" : stored + " Z");
    QTest::mouseClick(window->pdOKBtn, Qt::LeftButton);
    // The whole message list is compared, so "Z" must be the only complaint, and it is named by
    // hand and suit.
    EXPECT_EQ(port.messages,
              std::vector<std::string>{"Please enter a correct deal\nNorth \u2660: \"Z\" is "
                                       "not a card"});
    EXPECT_TRUE(window->pdOKBtn->isVisible()) << "still editing";
    QTest::mouseClick(window->pdCancelBtn, Qt::LeftButton);
    EXPECT_EQ(spades->text(), stored);
    EXPECT_EQ(boardColumn("hasddscores"), (std::vector<std::string>{"1", "1"}));
}

// Cards typed with commas and a slash between them are the cards: North and
// South exchange their hands so typed, and the deal read back from the
// database after a restart is the exchanged one.
TEST_F(PracticeTab, EditDealReadsCardsTypedWithPunctuation) {
    startInPracticeMode();
    createDeals(1);
    const std::string dealt = boardColumn("deal").at(0);
    // "N:north east south west" with North's and South's hands exchanged.
    const std::size_t east = dealt.find(' ');
    const std::size_t south = dealt.find(' ', east + 1);
    const std::size_t west = dealt.find(' ', south + 1);
    const std::string exchanged = "N:" + dealt.substr(south + 1, west - south - 1) +
                                  dealt.substr(east, south - east) + ' ' +
                                  dealt.substr(2, east - 2) + dealt.substr(west);

    QTest::mouseClick(action(paEditDeal), Qt::LeftButton);
    for (int suit = club; suit <= spade; ++suit) {
        QLineEdit* north = window->PracticeEdits[North][suit];
        QLineEdit* south = window->PracticeEdits[South][suit];
        QString northCards = north->text();
        north->setText(south->text().replace(' ', ',') + "/");
        // replace works in place on the local copy, which is taken before North's field is
        // overwritten. Each field ends with a slash and uses commas between its cards.
        south->setText(northCards.replace(' ', ',') + "/");
    }
    QTest::mouseClick(window->pdOKBtn, Qt::LeftButton);
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_FALSE(window->pdOKBtn->isVisible());

    // The window is torn down and started again, so the deal below is read from the database file,
    // not from memory.
    window->FormDestroy();
    window.reset();
    start();
    EXPECT_EQ(boardColumn("deal"), std::vector<std::string>{exchanged});
}

TEST_F(PracticeTab, DialogProposesTheRangeOfItsAction) {
    startInPracticeMode();
    createDeals(16);
    // Four clicks on Next lead to board 5, the board the dialogs propose by default.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(window->NextBtn, Qt::LeftButton);
    withDialog(paDealer, [](TPracticeDealForm& form) {
        EXPECT_EQ(form.ActionLabel->text().toStdString(), "Change dealer");
        EXPECT_EQ(form.DealFromEB->text(), "5");
        EXPECT_EQ(form.DealToEb->text(), "5");
        EXPECT_EQ(form.lblFrom->text(), "from 16");
        EXPECT_TRUE(form.DealerGroup->isVisible());
        EXPECT_FALSE(form.VulGroup->isVisible());
        // A From of 6 above a To of 5 is refused; the error shows in the form, and the form stays
        // open.
        form.DealFromEB->setText("6");
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        EXPECT_EQ(form.ErrorLabel->text().toStdString(), "Deal numbers are incorrect");
        EXPECT_TRUE(form.isVisible());
    });
    withDialog(paBoardNumbers, [](TPracticeDealForm& form) {
        EXPECT_EQ(form.DealFromEB->text(), "1");
        EXPECT_EQ(form.DealToEb->text(), "16");
        EXPECT_EQ(form.BoardsNoFrom->text(), "1");
        EXPECT_EQ(form.BoardsNoTo->text(), "16");
        // The sixteen boards are numbered 7 to 22. The board on screen, fifth in the list, becomes
        // 7 + 4 = 11.
        form.BoardsNoFrom->setText("7");
        form.BoardsNoTo->setText("22");
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(caption(), "Board 11 (5/16)") << "back on the board it opened on";
    withDialog(paSwitchHands, [](TPracticeDealForm& form) {
        // Choosing North in the second group with the rest left as proposed is refused with that
        // message.
        form.SwitchGroup2->findChildren<QRadioButton*>().at(North)->setChecked(true);
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        EXPECT_EQ(form.ErrorLabel->text().toStdString(), "Not much to switch;)");
    });
    // Create settings proposes the count typed in the DealNumber field and doesn't let it be
    // changed in the form.
    window->DealNumber->setText("24");
    withDialog(paCreateSettings, [](TPracticeDealForm& form) {
        EXPECT_EQ(form.DealToEb->text(), "24");
        EXPECT_FALSE(form.DealToEb->isEnabled());
        EXPECT_EQ(form.DealerChoice(), 4);
        form.SetDealerChoice(South);
        form.BoardsNoFrom->setText("3");
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
    });
    // After OK the settings are saved as this exact string.
    EXPECT_EQ(context().Project.Settings.CreateSettings, "3;16;2;4");
}

TEST_F(PracticeTab, AuctionWithAnAlertIsThereAfterReopening) {
    startInPracticeMode();
    createDeals(4);
    QTest::mouseClick(window->NextBtn, Qt::LeftButton); // board 2, dealer East
    withDialog(paBidding, [](TPracticeDealForm& form) {
        TPracticeBidPanel& panel = *form.BidPanel;
        EXPECT_TRUE(panel.isVisible());
        // Row 0 holds the seat captions; column 2 is East, and with column 3 South the columns run
        // West, North, East, South. Row 1 is the first round.
        EXPECT_EQ(panel.BidGrid->Cells(2, 0).toStdString(), "East");
        panel.BidGrid->SetCurrentCell(2, 1);
        // BidButtons is indexed by tag minus one; the first button makes a level 1 bid, which the
        // notrump button then completes.
        QTest::mouseClick(panel.BidButtons[0], Qt::LeftButton);
        QTest::mouseClick(panel.BidButtons[bbNoTrump - 1], Qt::LeftButton);
        panel.Edit5->setText("15-17");
        QTest::mouseClick(panel.btnAddAlert, Qt::LeftButton);
        panel.BidGrid->SetCurrentCell(3, 1);
        QTest::mouseClick(panel.BidButtons[bbPass - 1], Qt::LeftButton);
        // Reselecting East's call before OK; the saved alert must be found on it when the dialog
        // opens again.
        panel.BidGrid->SetCurrentCell(2, 1);
        dialogShot(form, "practice-bidding.png");
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    });
    withDialog(paBidding, [this](TPracticeDealForm& form) {
        TPracticeBidPanel& panel = *form.BidPanel;
        // The alerted call shows "*" after it; South's pass carries none.
        EXPECT_EQ(panel.BidGrid->Cells(2, 1).toStdString(), "1!N *");
        EXPECT_EQ(panel.BidGrid->Cells(3, 1).toStdString(), "P");
        panel.BidGrid->SetCurrentCell(2, 1);
        EXPECT_EQ(panel.Edit5->text().toStdString(), "15-17");
        // Stored on board 1 too, which North deals: refused.
        form.DealFromEB->setText("1");
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(port.messages.back(), Tx(TextId::sb_pd_dealerwrong));
    });
}

TEST_F(PracticeTab, CopiedBoardsAreRenumbered) {
    // PickProject is expected to be asked only for a project with boards, the Copy deals source.
    TMainSetup setup;
    setup.PickProject = [](TProjectSearchMode mode) -> std::optional<std::string> {
        EXPECT_EQ(mode, TProjectSearchMode::OtherWithBoards);
        return "Spring Cup";
    };
    setup.AskProjectName = [](const std::string&) { return "Practice set"; };
    startInPracticeMode(setup);
    // Saving first gives the open project its own id, which must differ from the source's.
    window->findChild<QAction*>("SaveProject")->trigger();
    const std::uint32_t openId = boards().GetProjectId();
    TDBProject projects(*context().Storage.DBConnection);
    // A second project named "Spring Cup" with six boards becomes the copy source.
    const std::uint32_t sourceId = test::NamedProject(projects, "Spring Cup", "", 6);
    ASSERT_NE(openId, sourceId);
    // With this setting the copied boards come out numbered 7 to 10.
    context().Project.Settings.CreateSettings = "7;22;4;4";
    TProgramOptions& options = context().Options;
    withDialog(paCopyDeals, [&](TPracticeDealForm& form) {
        TPracticeAddPanel& panel = *form.AddPanel;
        EXPECT_FALSE(form.BasicPanel->isVisible());
        EXPECT_FALSE(panel.btnViewDeals->isEnabled()) << "no source yet";
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        EXPECT_EQ(panel.ErrorMessageAddDeals->text().toStdString(), "Select a project with boards");
        QTest::mouseClick(panel.SearchBtn, Qt::LeftButton);
        EXPECT_EQ(panel.EditTotalDeals->text(), "6");

        // The source's deal sheets with every option on; the user's stay.
        ASSERT_TRUE(panel.btnViewDeals->isEnabled());
        // The user's options are set to other values first, so the preview must turn them on for
        // itself and leave them as they were after it closes.
        options.ShowHCP = false;
        options.Hands = 2;
        bool previewed = false;
        QTimer::singleShot(0, [&] {
            auto* sheet = qobject_cast<TPrintAllForm*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            previewed = true;
            EXPECT_NE(sheet->FileName().find("Spring Cup"), std::string::npos);
            EXPECT_TRUE(sheet->ShowHCPMI->isChecked());
            EXPECT_TRUE(sheet->HandItems[4]->isChecked());
            // Toggling the preview's HCP item may not reach the program options; ShowHCP stays
            // false after the sheet closes.
            sheet->ShowHCPMI->trigger();
            sheet->reject();
        });
        QTest::mouseClick(panel.btnViewDeals, Qt::LeftButton);
        EXPECT_TRUE(previewed);
        EXPECT_FALSE(options.ShowHCP);
        EXPECT_EQ(options.Hands, 2);
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        // With a source but no choice of random or specific deals, OK is refused, and the list
        // field stays off until Specific deals is clicked.
        EXPECT_EQ(panel.ErrorMessageAddDeals->text().toStdString(), "Add random or fixed deals");
        EXPECT_FALSE(panel.BoardListSelection->isEnabled());
        panel.SpecificDeals->click();
        EXPECT_TRUE(panel.BoardListSelection->isEnabled());
        // The example is a hint: what is typed is the list, and a list with
        // a fault copies nothing until it is put right.
        for (const auto& [list, error] :
             {std::pair<QString, std::string>{"1, 3-5, 8",
                                              "There is no deal 8: the project has 6 deals"},
              {"1, 3-4, 3", "Deal 3 is named twice"},
              {"1,,2", "An item of the list is empty: a deal number or a range such as 3-5 "
                       "is missing"}}) {
            panel.BoardListSelection->clear();
            // Typed key by key as a user would, and the field must hold exactly what was typed,
            // without the example text.
            QTest::keyClicks(panel.BoardListSelection, list);
            EXPECT_EQ(panel.BoardListSelection->text(), list);
            QTest::mouseClick(form.OKBtn, Qt::LeftButton);
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(panel.ErrorMessageAddDeals->text().toStdString(), error);
            // Every refused list leaves the open project without boards.
            EXPECT_TRUE(boardColumn("boardnumber").empty());
        }
        panel.BoardListSelection->clear();
        // "1, 3-5" copies source deals 1, 3, 4 and 5: four boards, numbered 7 to 10.
        QTest::keyClicks(panel.BoardListSelection, "1, 3-5");
        dialogShot(form, "practice-copy-deals.png");
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(boardColumn("boardnumber"), (std::vector<std::string>{"7", "8", "9", "10"}));
    EXPECT_EQ(caption(), "Board 10 (4/4)") << "the last board added";
    QTest::mouseClick(window->FirstBtn, Qt::LeftButton);
    EXPECT_EQ(caption(), "Board 7 (1/4)");
    EXPECT_EQ(context().Project.Settings.BoardsCreatedMode, 4);
    // The copies carry their double-dummy results, so there is nothing for Analyze to do.
    EXPECT_FALSE(window->AnalyzeBtn->isEnabled()) << "the boards came with their results";
}

// A board keeps the auction a teacher entered wherever its dealer stays; where
// a dealer changes under one (Dealer, the numbering after Copy deals), a
// question names how many go first, and No leaves every board as it was.
TEST_F(PracticeTab, AuctionsGoOnlyWithANewDealerAndAfterAQuestion) {
    // namedSetup makes the Copy deals search below pick "Spring Cup".
    startInPracticeMode(namedSetup("Practice set"));
    menuItem("SaveProject")->trigger();
    TDBProject projects(*context().Storage.DBConnection);
    test::NamedProject(projects, "Spring Cup", "", 6); // dealt by East, with auctions
    // No question may come from making deals, since no board has an auction yet.
    createDeals(3);                                    // dealt by North, East, South
    ASSERT_TRUE(port.questions.empty());
    const std::string auction = staymanAuction();
    // The Stayman auction is planted on all three boards at once.
    storeAuctionAndPlay(auction, "");
    // Each call opens Dealer, sets To and the seat, clicks OK and expects the form closed only
    // when `closes` holds. From keeps the proposed board 1.
    const auto dealer = [this](const char* to, int seat, bool closes) {
        withDialog(paDealer, [&](TPracticeDealForm& form) {
            form.DealToEb->setText(to);
            form.SetDealerChoice(seat);
            QTest::mouseClick(form.OKBtn, Qt::LeftButton);
            EXPECT_EQ(form.isVisible(), !closes);
        });
    };
    // Board 1 already has North as dealer, so no board changes under its auction and no question
    // is asked.
    dealer("1", North, true);
    EXPECT_TRUE(port.questions.empty()) << "North dealt board 1 already";
    EXPECT_EQ(playedColumn("auction"), std::vector<std::string>(3, auction));

    const std::string dealerQuestion =
        "Boards whose dealer changes under an auction: 1. Their auctions and play will be "
        "deleted. Change the dealer? No leaves every board as it was.";
    port.answers = {false};
    // Making East the dealer of boards 1 to 2 changes only board 1; board 2 has East already, so
    // the question counts 1. No keeps every dealer and auction.
    dealer("2", East, false);
    EXPECT_EQ(port.questions, std::vector<std::string>{dealerQuestion});
    EXPECT_EQ(boardColumn("dealer"), (std::vector<std::string>{"N", "E", "S"}));
    EXPECT_EQ(playedColumn("auction"), std::vector<std::string>(3, auction));
    port.answers = {true};
    // With Yes, only board 1 changes dealer and loses its auction; boards 2 and 3 keep theirs.
    dealer("2", East, true);
    EXPECT_EQ(boardColumn("dealer"), (std::vector<std::string>{"E", "E", "S"}));
    EXPECT_EQ(playedColumn("auction"), (std::vector<std::string>{"", auction, auction}));

    // Boards 1 to 5 after the copy: North deals board 1 again (no auction
    // left), East and South keep theirs, the two copies become West's and
    // North's and lose the auctions they came with.
    port.questions.clear();
    // The first OK meets No and copies nothing; the second OK meets Yes.
    port.answers = {false, true};
    withDialog(paCopyDeals, [&](TPracticeDealForm& form) {
        QTest::mouseClick(form.AddPanel->SearchBtn, Qt::LeftButton);
        form.AddPanel->SpecificDeals->click();
        form.AddPanel->BoardListSelection->setText("1, 3");
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        EXPECT_TRUE(form.isVisible()) << "No: nothing copied";
        EXPECT_EQ(boardColumn("dealer").size(), 3u);
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    });
    const std::string copyQuestion =
        "The boards are numbered again after the copy. Boards whose dealer changes under an "
        "auction: 2. Their auctions and play will be deleted. Copy the deals? No leaves every "
        "board as it was.";
    EXPECT_EQ(port.questions, std::vector<std::string>(2, copyQuestion));
    // The three boards and the two copies are numbered 1 to 5, and the dealers rotate N, E, S, W,
    // N.
    EXPECT_EQ(boardColumn("boardnumber"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(boardColumn("dealer"), (std::vector<std::string>{"N", "E", "S", "W", "N"}));
    // Board 1 goes back to North with no auction left to lose. Copies 4 and 5 change dealer under
    // their auctions, hence the count of 2 in the question, and they end without auctions.
    EXPECT_EQ(playedColumn("auction"), (std::vector<std::string>{"", auction, auction, "", ""}));
    TAuctionArray calls{}, notes{};
    // The kept auction is read back to show that its calls and both alerts survived the
    // renumbering.
    TBoardData::TextToAuction(playedColumn("auction").at(2), calls, notes);
    EXPECT_EQ(calls[0][South], "1N");
    EXPECT_EQ(notes[0][South], "15-17");
    EXPECT_EQ(notes[0][North], "Stayman");
}

// Rotate and Switch hands move whole hands to other seats, which takes the
// auctions made with them: a board with one is asked about first, and No
// leaves the hands and the auction as they were (the dialog stays open).
TEST_F(PracticeTab, MovedHandsTakeAnAuctionOnlyAfterAQuestion) {
    startInPracticeMode();
    createDeals(2);
    // Board 1 must be on screen, as Rotate acts on the shown board only.
    QTest::mouseClick(window->FirstBtn, Qt::LeftButton);
    const std::string auction = staymanAuction();
    storeAuctionAndPlay(auction, "");
    const std::vector<std::string> deals = boardColumn("deal");
    const std::string question =
        "Boards whose hands change seats under an auction: 1. Their auctions and play will be "
        "deleted. Move the hands? No leaves every board as it was.";

    port.answers = {false};
    // With No, neither the stored deal nor the deal on screen changes, and both auctions stay.
    QTest::mouseClick(action(paRotate), Qt::LeftButton);
    EXPECT_EQ(port.questions, std::vector<std::string>{question});
    EXPECT_EQ(boardColumn("deal"), deals);
    EXPECT_EQ(boards().GetBoardData().deal, deals[0]) << "the hands shown stay";
    EXPECT_EQ(playedColumn("auction"), std::vector<std::string>(2, auction));
    port.answers = {true};
    // With Yes, only board 1 turns and loses its auction; board 2 keeps its own.
    QTest::mouseClick(action(paRotate), Qt::LeftButton);
    EXPECT_NE(boardColumn("deal")[0], deals[0]);
    EXPECT_EQ(playedColumn("auction"), (std::vector<std::string>{"", auction}));
    port.questions.clear();
    // A third Rotate on board 1 asks nothing, as its auction is already gone.
    QTest::mouseClick(action(paRotate), Qt::LeftButton);
    EXPECT_TRUE(port.questions.empty()) << "no auction left to lose";

    // Over both boards: only board 2 still has an auction.
    const std::vector<std::string> rotated = boardColumn("deal");
    port.answers = {false, true};
    withDialog(paSwitchHands, [&](TPracticeDealForm& form) {
        // From keeps the proposed board 1 and To becomes 2, so the switch covers both boards, yet
        // the question still counts one board.
        form.DealToEb->setText("2");
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        EXPECT_TRUE(form.isVisible()) << "No: nothing switched";
        EXPECT_EQ(boardColumn("deal"), rotated);
        EXPECT_EQ(playedColumn("auction"), (std::vector<std::string>{"", auction}));
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(port.questions, std::vector<std::string>(2, question));
    EXPECT_NE(boardColumn("deal")[1], deals[1]);
    // After Yes, board 2's hands move and its auction goes, leaving no auction on either board.
    EXPECT_EQ(playedColumn("auction"), std::vector<std::string>(2, ""));
}

// An edited deal keeps its auction with the alerts; a play whose cards the
// hands no longer hold goes, and the user is told.
TEST_F(PracticeTab, EditDealKeepsTheAuction) {
    startInPracticeMode();
    createDeals(1);
    // North leads a card of its own.
    const THandData& north = boards().GetBoardData().HandRecords[North];
    int suit = spade;
    // Walks down from spades to North's highest suit with cards. "CDHS"[suit] shows that clubs are
    // 0 and spades 3. Example: if hearts are the highest suit and start with Q, the lead stored is
    // "HQ".
    while (HoldingOf(north, suit).empty())
        --suit;
    TPlayArray play{};
    play[0][North] = std::string(1, "CDHS"[suit]) + HoldingOf(north, suit).front();
    const std::string auction = staymanAuction();
    storeAuctionAndPlay(auction, TBoardData::PlayToText(play));

    // Once North and South exchange hands, North no longer holds the card it led, so the play is
    // cleared with one message while the alerted auction is kept. The changed deal also loses its
    // solved results (hasddscores "0").
    editDealSwappingNorthAndSouth();
    EXPECT_EQ(port.messages, std::vector<std::string>{"The play of this board was deleted: its "
                                                      "cards are no longer in the hands that "
                                                      "played them. The auction is kept."});
    EXPECT_FALSE(window->pdOKBtn->isVisible());
    EXPECT_EQ(playedColumn("auction"), std::vector<std::string>{auction});
    EXPECT_EQ(playedColumn("play"), std::vector<std::string>{""});
    EXPECT_EQ(boardColumn("hasddscores"), std::vector<std::string>{"0"});
}

// A saved practice project solved by Calculate DD: leaving it asks, and
// after Yes the program finds the results in its database file when it opens
// the project again.
TEST_F(PracticeTab, SolvedBoardsAreAskedAboutAndKeptInTheDatabase) {
    const TMainSetup setup = namedSetup("Practice set");
    startInPracticeMode(setup);
    createDeals(4);
    menuItem("SaveProject")->trigger();
    // Reopening the saved project must ask nothing, as nothing has changed yet.
    menuItem("OpenProject")->trigger();
    ASSERT_TRUE(port.questions.empty()) << "nothing changed yet";
    ASSERT_TRUE(window->AnalyzeBtn->isEnabled());
    QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);
    ASSERT_NE(cell(1, 1), "-");

    port.answers = {true};
    // Yes to the save question; afterwards the new project has no boards, so the cell reads ""
    // rather than "-".
    menuItem("NewProject")->trigger();
    EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});
    EXPECT_EQ(cell(1, 1), "") << "a new, empty project";

    // The program again, on the same database file.
    window->FormDestroy();
    window.reset();
    start(setup);
    menuItem("OpenProject")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Practice set");
    ASSERT_EQ(context().Project.Settings.MainMode, PracticeHandsMode);
    // Each stored table has the length checked here for all four boards, not only the one on
    // screen, and Analyze has nothing left to do.
    for (const std::string& table : boardColumn("optimumresulttable"))
        EXPECT_EQ(table.size(), 20u);
    EXPECT_NE(cell(1, 1), "-");
    EXPECT_FALSE(window->AnalyzeBtn->isEnabled()) << "nothing left to solve";
}

// Whatever a command changes on the boards of a saved practice project is
// asked about when the user leaves it.
TEST_F(PracticeTab, EveryChangeToTheBoardsIsAskedAboutOnLeaving) {
    startInPracticeMode(namedSetup("Practice set"));
    createDeals(4);
    menuItem("SaveProject")->trigger();
    TDBProject projects(*context().Storage.DBConnection);
    test::NamedProject(projects, "Spring Cup", "", 3);
    // The returned command keeps its own copy of `set`, so it can run after okWith has returned.
    // It expects each form to close on OK.
    const auto okWith = [this](int tag, std::function<void(TPracticeDealForm&)> set) {
        return [this, tag, set] {
            withDialog(tag, [&set](TPracticeDealForm& form) {
                set(form);
                QTest::mouseClick(form.OKBtn, Qt::LeftButton);
                EXPECT_FALSE(form.isVisible());
            });
        };
    };
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"Calculate DD", [this] { QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton); }},
        {"Rotate", [this] { QTest::mouseClick(action(paRotate), Qt::LeftButton); }},
        {"Edit deal", [this] { editDealSwappingNorthAndSouth(); }},
        {"Delete",
         [this] {
             port.answers = {true};
             QTest::mouseClick(window->btDelete, Qt::LeftButton);
         }},
        {"Board numbers",
         okWith(paBoardNumbers, [](TPracticeDealForm& form) { form.BoardsNoFrom->setText("5"); })},
        {"Dealer", okWith(paDealer, [](TPracticeDealForm& form) { form.SetDealerChoice(West); })},
        {"Vulnerability",
         okWith(paVulnerability, [](TPracticeDealForm& form) { form.SetVulChoice(3); })},
        {"Switch hands", okWith(paSwitchHands, [](TPracticeDealForm&) {})},
        {"Bidding", okWith(paBidding,
                           [](TPracticeDealForm& form) {
                               QTest::mouseClick(form.BidPanel->BidButtons[bbPass - 1],
                                                 Qt::LeftButton);
                           })},
        {"Copy deals", okWith(paCopyDeals,
                              [](TPracticeDealForm& form) {
                                  QTest::mouseClick(form.AddPanel->SearchBtn, Qt::LeftButton);
                                  form.AddPanel->RandomSelection->click();
                              })},
        {"Create settings",
         okWith(paCreateSettings,
                [](TPracticeDealForm& form) { form.BoardsNoFrom->setText("3"); })},
    };
    // SCOPED_TRACE puts the command's name in any failure. The saved project is reopened before
    // every command, so each runs on a freshly opened project.
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        menuItem("OpenProject")->trigger();
        ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Practice set");
        command();
        // Cleared after the command, so questions it asks itself, such as Delete's, don't count;
        // exactly one save question must follow.
        port.questions.clear();
        port.answers = {false};
        menuItem("NewProject")->trigger();
        EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});
    }
}

// The tab comes back to the board it showed, and its commands act on it.
TEST_F(PracticeTab, TheTabKeepsItsBoardAcrossAVisitToAnotherTab) {
    startInPracticeMode();
    createDeals(4);
    QTest::mouseClick(window->NextBtn, Qt::LeftButton);
    QTest::mouseClick(window->NextBtn, Qt::LeftButton);
    ASSERT_EQ(caption(), "Board 3 (3/4)");
    const std::vector<std::string> deals = boardColumn("deal");

    // A visit to another tab and back must not move the board on screen.
    biddingDecisionsMode();
    clickTab(PracticeHandsMode);
    EXPECT_EQ(caption(), "Board 3 (3/4)");
    QTest::mouseClick(action(paRotate), Qt::LeftButton);
    const std::vector<std::string> rotated = boardColumn("deal");
    // Only the shown third board turns; the first board's deal stays as it was.
    EXPECT_EQ(rotated[0], deals[0]);
    EXPECT_NE(rotated[2], deals[2]) << "the board on screen turned";

    clickTab(LeadsMode);
    clickTab(PracticeHandsMode);
    withDialog(paBidding, [](TPracticeDealForm& form) {
        // The Bidding dialog proposes the shown board, 3, as both From and To.
        EXPECT_EQ(form.DealFromEB->text(), "3");
        EXPECT_EQ(form.DealToEb->text(), "3");
    });

    // The board gone meanwhile: the tab starts at the first.
    biddingDecisionsMode();
    // The board list is moved to index 2 and the board there is deleted while the practice tab
    // isn't shown, so the tab's remembered board no longer exists when it returns.
    boards().SetIndex(2);
    boards().DeleteBoard(boards().CurrentSequenceId());
    clickTab(PracticeHandsMode);
    EXPECT_EQ(caption(), "Board 1 (1/3)");
}

// Boards put in place of the list, even under the numbers and ids of the
// old ones, are other boards: the tab starts at the first.
TEST_F(PracticeTab, TheTabComesBackToItsBoardOnlyWhileItExists) {
    startInPracticeMode();
    createDeals(4);
    QTest::mouseClick(window->NextBtn, Qt::LeftButton);
    QTest::mouseClick(window->NextBtn, Qt::LeftButton);
    ASSERT_EQ(caption(), "Board 3 (3/4)");
    // Three boards numbered 11 to 13, each hand one suit.
    const std::filesystem::path pbn = dir / "three.pbn";
    {
        // The inner block closes the stream, so the whole file is on disk before it is read.
        std::ofstream file(pbn);
        for (int board = 11; board <= 13; ++board)
            file << "[Board \"" << board << "\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n"
                 << "[Deal \"N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. "
                    "...AKQJT98765432\"]\n\n";
    }
    // Returns whether the file dialog opened from the menu action was answered with the file.
    const auto readPbn = [this, &pbn] {
        return withModal<QFileDialog>(menuItem("MIReadRodiziFile"), [&pbn](QFileDialog& dialog) {
            test::AnswerFileDialog(dialog, pbn);
        });
    };

    // Added to the boards ("Add deals to this project?" Yes): its board is there.
    ASSERT_TRUE(readPbn());
    // Adding boards keeps the shown board, now 3 of 7.
    EXPECT_EQ(caption(), "Board 3 (3/7)");

    // Database > Delete project deals, then the file added again: the new
    // boards take the sequence numbers from 1.
    context().Options.SaveSampleDeals = true;
    port.answers = {false}; // the project is not saved first
    ASSERT_TRUE(withModal<TDatabaseForm>(menuItem("DeleteProjectDeals"), [](TDatabaseForm& form) {
        form.findChild<QCheckBox*>("CheckBox3")->setChecked(true);
        form.findChild<QPushButton*>("OKBtn")->click();
    }));
    // Every board is gone before the file is read a second time.
    ASSERT_EQ(boards().GetCount(), 0);
    ASSERT_TRUE(readPbn());
    // The new boards are other boards even where their sequence numbers match the old ones, so the
    // tab starts at the first of them, board 11.
    EXPECT_EQ(caption(), "Board 11 (1/3)");
}

// A bidding pad: each call goes to the next seat without a click on a cell;
// an alert goes on the call just made, and the alert box starts empty.
TEST_F(PracticeTab, CallsFollowEachOtherWithClicksOnTheBidButtonsOnly) {
    startInPracticeMode();
    createDeals(4);
    QTest::mouseClick(window->NextBtn, Qt::LeftButton);
    QTest::mouseClick(window->NextBtn, Qt::LeftButton); // board 3, South deals
    // Maps each tag to its button at tag minus one; plain level numbers such as 2 are tags too.
    const auto press = [](TPracticeBidPanel& panel, std::initializer_list<int> tags) {
        for (const int tag : tags)
            QTest::mouseClick(panel.BidButtons[static_cast<std::size_t>(tag - 1)], Qt::LeftButton);
    };
    withDialog(paBidding, [&](TPracticeDealForm& form) {
        TPracticeBidPanel& panel = *form.BidPanel;
        // South's column is 3, so with South dealing the cursor starts on South's first call.
        EXPECT_EQ(panel.BidGrid->Col(), 3);
        EXPECT_EQ(panel.BidGrid->Row(), 1);
        press(panel, {bbLevel1, bbNoTrump});
        QTest::keyClicks(panel.Edit5, "15-17");
        QTest::mouseClick(panel.btnAddAlert, Qt::LeftButton);
        // Adding an alert empties the box for the next one.
        EXPECT_EQ(panel.Edit5->text(), "") << "ready for the next alert";
        // bbClubs + 2 is hearts: these six calls follow 1N, and the cursor then waits in North's
        // column of row 3.
        press(panel, {bbPass, 2, bbClubs, bbPass, 2, bbClubs + 2, bbPass});
        const std::vector<std::pair<int, int>> cells = {{3, 1}, {0, 2}, {1, 2},
                                                        {2, 2}, {3, 2}, {0, 3}};
        const std::vector<std::string> calls = {"1!N *", "P", "2!C", "P", "2!H", "P"};
        for (std::size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(panel.BidGrid->Cells(cells[i].first, cells[i].second).toStdString(),
                      calls[i]);
        EXPECT_EQ(panel.BidGrid->Col(), 1);
        EXPECT_EQ(panel.BidGrid->Row(), 3);
        // Typed but never added: not kept for the next board.
        QTest::keyClicks(panel.Edit5, "transfer");
        dialogShot(form, "practice-six-calls.png");
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    });
    const TBoardData& board = boards().GetBoardData();
    TBiddingGrid stored;
    // The stored auction is loaded with South as dealer; South's second call is 2H.
    stored.Load(South, board.auction);
    EXPECT_EQ(stored.AuctionCalls[0][South], "1N");
    EXPECT_EQ(stored.AuctionNotes[0][South], "15-17");
    EXPECT_EQ(stored.AuctionCalls[1][South], "2H");

    QTest::mouseClick(window->NextBtn, Qt::LeftButton); // board 4, West deals
    withDialog(paBidding, [](TPracticeDealForm& form) {
        TPracticeBidPanel& panel = *form.BidPanel;
        // On a board without calls the box is empty and the cursor starts in column 0, West, the
        // dealer of board 4.
        EXPECT_EQ(panel.Edit5->text(), "");
        EXPECT_EQ(panel.BidGrid->Col(), 0);
        EXPECT_EQ(panel.BidGrid->Row(), 1);
    });
    QTest::mouseClick(window->PriorBtn, Qt::LeftButton);
    withDialog(paBidding, [](TPracticeDealForm& form) {
        // Back on board 3 the cursor sits after the last stored call, and the text typed but never
        // added is gone.
        EXPECT_EQ(form.BidPanel->BidGrid->Col(), 1) << "after the last call stored";
        EXPECT_EQ(form.BidPanel->BidGrid->Row(), 3);
        EXPECT_EQ(form.BidPanel->Edit5->text(), "");
    });
}

// A call corrected inside the auction moves the selection on to the next
// call; the alert box and buttons stay with the call entered.
TEST_F(PracticeTab, AnAlertAfterACorrectedCallGoesOnThatCall) {
    startInPracticeMode();
    createDeals(4);
    QTest::mouseClick(window->NextBtn, Qt::LeftButton);
    QTest::mouseClick(window->NextBtn, Qt::LeftButton); // board 3, South deals
    withDialog(paBidding, [](TPracticeDealForm& form) {
        TPracticeBidPanel& panel = *form.BidPanel;
        const auto press = [&panel](std::initializer_list<int> tags) {
            for (const int tag : tags)
                QTest::mouseClick(panel.BidButtons[static_cast<std::size_t>(tag - 1)],
                                  Qt::LeftButton);
        };
        const auto alert = [&panel](const char* note) {
            QTest::keyClicks(panel.Edit5, note);
            QTest::mouseClick(panel.btnAddAlert, Qt::LeftButton);
        };
        // From South: 1N in row 1, then West's pass, North's 2C and East's pass in row 2.
        press({bbLevel1, bbNoTrump, bbPass, 2, bbClubs, bbPass}); // 1NT P 2C P
        panel.BidGrid->SetCurrentCell(2, 2);                      // East's pass
        alert("no interest");
        panel.BidGrid->SetCurrentCell(1, 2); // North's 2C
        // 2D replaces North's 2C and the selection moves on to East's pass, while the alert box
        // keeps the new call's empty note, not East's "no interest".
        press({2, bbClubs + 1});
        EXPECT_EQ(panel.BidGrid->Col(), 2) << "on East's pass";
        EXPECT_EQ(panel.Edit5->text().toStdString(), "") << "the note of the call entered";
        // The alert goes on the call just entered, 2D, not on East's pass now selected.
        alert("transfer");
        EXPECT_EQ(panel.BidGrid->Cells(1, 2).toStdString(), "2!D *");
        EXPECT_EQ(panel.BidGrid->Cells(2, 2).toStdString(), "P *");
        panel.BidGrid->SetCurrentCell(1, 2);
        EXPECT_EQ(panel.Edit5->text().toStdString(), "transfer");
        panel.BidGrid->SetCurrentCell(2, 2);
        EXPECT_EQ(panel.Edit5->text().toStdString(), "no interest");
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    });
    TBiddingGrid stored;
    stored.Load(South, boards().GetBoardData().auction);
    // The stored rows start with North, so North's and East's first calls sit in row 0 with
    // South's opening, though the grid shows them on row 2.
    EXPECT_EQ(stored.AuctionCalls[0][North], "2D");
    EXPECT_EQ(stored.AuctionNotes[0][North], "transfer");
    EXPECT_EQ(stored.AuctionNotes[0][East], "no interest");
}

// The par's caption names the side its sign belongs to, in the letters of
// the language in use.
TEST_F(PracticeTab, TheParCaptionNamesNorthSouth) {
    startInPracticeMode();
    EXPECT_EQ(window->ParScoreLabel->text(), "Par Score NS:");
    const auto folder = window->TranslationFolders().back();
    std::filesystem::create_directories(folder);
    // The file gives the par caption text and a different letter for South; North's letter stays
    // as before.
    std::ofstream(folder / "rodizi-quillon.nl.txt") << "sb_parscore=Parscore\nsb_s=Z\n";
    // Setting language 9 and applying it makes the window read the file just written. Switching
    // back to 0 must restore the default caption.
    context().Engine.Language = 9;
    window->LanguageChange(false);
    EXPECT_EQ(window->ParScoreLabel->text(), "Parscore NZ:");
    context().Engine.Language = 0;
    window->LanguageChange(false);
    EXPECT_EQ(window->ParScoreLabel->text(), "Par Score NS:");
}

TEST_F(PracticeTab, GoToDealAsksForTheBoardAndShowsIt) {
    startInPracticeMode();
    createDeals(4);
    EXPECT_EQ(window->MiGoToDeal->text(), "Go to deal");
    bool shown = false;
    // The Go to deal form is answered from the timer while its modal loop runs; after OK the tab
    // shows board 3.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TDealNumberForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        shown = true;
        EXPECT_EQ(form->windowTitle(), "Deal number");
        EXPECT_EQ(form->PNameLabel->text(), "Board:");
        form->PName->setText("3");
        form->OKBtn->click();
    });
    window->MiGoToDeal->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(caption(), "Board 3 (3/4)");
}

} // namespace
} // namespace rq
