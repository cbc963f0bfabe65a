/*
 * Drives the main window through the bidding-decisions workflow with Google Test and Qt Test. The
 * fixture gives each seat a one-line pattern definition, deals boards in test mode and solves them
 * double-dummy through the Analyze button; the tests then click through the decision tabs. They
 * compare grid cells with SQL counts over the biddingdecision, boardplayed and board tables and
 * with the window's TDecisionState. Other tests check several things: each command that deletes
 * the boards clears the accept list and result text, an Options OK recolours the grids, advanced
 * mode refuses the Accept tab, and a vulnerability change re-scores the solved rows.
 */
#include "analysis/accept_value.h"
#include "controls/bid_box.h"
#include "controls/form_theme.h"
#include "controls/radio_group.h"
#include "controls/rodizi_grid.h"
#include "dialogs/adj_form.h"
#include "dialogs/database_form.h"
#include "dialogs/define_form.h"
#include "dialogs/option_form.h"
#include "dialogs/qt_texts.h"
#include "dialogs/switch_pattern_form.h"
#include "engine/hand_compiler.h"
#include "engine/hand_fixture.h"
#include "engine/pattern_line.h"
#include "mainwindow/enable_rules.h"
#include "resources/texts.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace rq {
namespace {

namespace pf = PatternField;

// North opens 1NT (15-17 balanced), South holds 8-9 HCP and invites: contract
// A 1NT, B 3NT, both by North.
class DecisionTabs : public test::WindowFixture {
protected:
    // Replaces the seat's pattern lines with this single line, compiles it, and only then
    // refreshes the seat summary, so the summary is built from the new compiled definition.
    void define(int seat, const std::string& line) {
        TSeat& defined = context().Engine.DefinedSeats[seat];
        defined.UsePatterns = true;
        defined.PatternLines = {line};
        CompileHandDefinition(defined);
        window->HandSummary(seat);
    }
    // Helpers must be used in this order: this one deals, calculateDD solves, and only after that
    // do the tabs have figures.
    void openingAndResponder(int deals) {
        start();
        biddingDecisionsMode();
        define(North, test::Balanced("15-17"));
        define(East, EmptyPatternLine());
        define(South, test::Line({{pf::HCP, "8-9"}}));
        define(West, EmptyPatternLine());
        showContracts("1NN", "3NN");
        // Test mode: the same deals at every run, so what the checks below
        // count (pairs that differ, fractions that are not zero) is always there.
        context().Project.Settings.TestMode = true;
        // The deal count is typed into the edit box rather than set on the settings, so it goes
        // through the same path as a user's entry.
        window->DealNumber->setText(QString::number(deals));
        QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
        // An ASSERT in a helper returns only from the helper, so a short run records a fatal
        // failure while the calling test body still goes on.
        ASSERT_EQ(context().Run.BoardCount, deals);
    }
    void showContracts(const std::string& a, const std::string& b) {
        // The guard lives across both SetContract calls, so the two contracts are set under one
        // updating scope instead of each on its own.
        TUpdatingGuard updating(context().Project);
        window->ABox->SetContract(a);
        window->BBox->SetContract(b);
    }
    void calculateDD() {
        // The click returns only after the solve; streaming front() is evaluated only when the
        // assertion fails, that is, when the list is not empty.
        QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);
        ASSERT_TRUE(port.messages.empty()) << port.messages.front();
        ASSERT_FALSE(context().Run.Busy);
    }
    void showTab(int tab) {
        QTabBar* tabs = window->DecisionTab;
        // Clicks the centre of the tab's rectangle, so the tab bar's own click handling runs as
        // for a user instead of a direct setCurrentIndex.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    }
    static double number(const QString& cell) {
        QString text = cell.trimmed();
        text.remove('%');
        return QLocale().toDouble(text);
    }
    // Row 0 holds the headings, so this returns RowCount() - 1 data cells of the column.
    std::vector<QString> column(TRodiziGrid* grid, int col) {
        std::vector<QString> cells;
        for (int row = 1; row < grid->RowCount(); ++row)
            cells.push_back(grid->Cells(col, row));
        return cells;
    }
    std::string setting(const std::string& name) {
        return context().Storage.DBProject->GetSetting(
            name, std::to_string(context().Storage.ProjectBoards->GetProjectId()), "<none>");
    }
    // Options closed with OK on another colour scheme.
    void chooseScheme(int scheme) {
        // withModal reports whether the dialog was opened and handled, so a dialog that never
        // appears fails here, before the colour check.
        ASSERT_TRUE(withModal<TOptionForm>(window->OptionMenu, [scheme](TOptionForm& form) {
            form.ColorBarClick(scheme);
            form.OKBtn->click();
        }));
        ASSERT_EQ(context().Options.ColorNumber, scheme);
    }
    long long count(const std::string& sql) {
        // Returns the first column of the first row. The statement is reset and the connection
        // committed before returning, so each count leaves nothing pending on the connection the
        // window also uses.
        SqliteConnection& db = *context().Storage.DBConnection;
        SqliteStatement select(db, sql);
        select.step();
        const long long n = select.columnInt64(0);
        select.reset();
        db.commit();
        return n;
    }
};

TEST_F(DecisionTabs, CalculateDDFillsEveryTabOfAnOpeningAndAResponder) {
    // The pictures of the documentation show a real run of 200 deals; the
    // solver takes long for them, so the test alone makes 16.
    openingAndResponder(std::getenv("RQ_SCREENSHOT_DIR") ? 200 : 16);
    // Tab 0 is made current before solving so that the Made-exactly panel is the one on screen
    // when the solve ends.
    showTab(0);
    calculateDD();
    // After the solve, BD_created holds the key built from the current decision choices, seat
    // letters and pass-out text, which marks the rows as built for these choices.
    EXPECT_EQ(setting("BD_created"),
              GetBiddingDecisionsSettings(window->DecisionChoices(), context().Engine.SeatLetters,
                                          context().Engine.PassOutText));
    // The second rebuild ranked the K-R values: some fraction is not zero.
    EXPECT_TRUE(window->DecisionState().KRPercentSeen);
    // The rows must match the definitions: North's HCP stay inside its 15-17 range, and
    // boardplayed holds only the two listed contracts.
    EXPECT_GT(count("select count(*) from biddingdecision where frac <> 0"), 0);
    EXPECT_EQ(count("select count(*) from biddingdecision where hcp < 15 or hcp > 17"), 0);
    EXPECT_EQ(count("select count(*) from boardplayed where contract not in ('3N', '2N')"), 0);

    // Made exactly, North: every board is counted once per strain.
    TRodiziGrid* exactly = window->ExactlyGrid;
    // Row r holds r - 1 tricks, so row 14 is 13 tricks; column 5 is the notrump strain. A column's
    // percentages sum to 100, and the 0.05 tolerance absorbs the rounding of two-decimal cells.
    EXPECT_EQ(window->DecisionStack->currentWidget(), window->ExactlyPanel);
    EXPECT_EQ(exactly->Cells(0, 0), QTx(TextId::sb_tricksdeclarer));
    EXPECT_EQ(exactly->Cells(5, 0), "!n");
    EXPECT_EQ(exactly->Cells(0, 14), "13");
    for (int col = 1; col <= 5; ++col) {
        double total = 0;
        for (const QString& cell : column(exactly, col))
            total += number(cell);
        EXPECT_NEAR(total, 100, 0.05) << col;
    }
    screenshot("bidding-decisions-made-exactly.png");
    // North/South: pairs where the two differ.
    window->DeclarerGroupExact->Button(dgNorthSouth)->click();
    // The radio choice is stored in the project settings. With North/South, a notrump cell can
    // show two figures joined by " /", and at least one must differ.
    EXPECT_EQ(context().Project.Settings.WhoMadeExactly, dgNorthSouth);
    bool pairs = false;
    for (const QString& cell : column(exactly, 5))
        pairs = pairs || cell.contains(" /");
    EXPECT_TRUE(pairs);

    // Made at least: from 100% at no trick down to the last trick made.
    showTab(1);
    // Row 1 (no trick) is always 100.00%; each later non-blank row may only fall, since making n
    // tricks includes making more. Blank cells (" ") are skipped.
    TRodiziGrid* atLeast = window->AtLeastGrid;
    EXPECT_EQ(window->DecisionStack->currentWidget(), window->AtleastPanel);
    EXPECT_EQ(atLeast->Cells(5, 1), "100.00%");
    for (int row = 2; row <= 14; ++row)
        if (atLeast->Cells(5, row) != " ") {
            EXPECT_LE(number(atLeast->Cells(5, row)), number(atLeast->Cells(5, row - 1)));
        }
    screenshot("bidding-decisions-made-at-least.png");

    // Compare Bids: 1NT against 3NT, 3NTX and 3NTX when down two.
    showTab(2);
    // The rows are A, B, B doubled, and B doubled when down two. Row 1 compares A with itself, so
    // it shows 0.00 IMPs and 50.00%. Doubling does not change how often B makes, so column 1 of
    // rows 2 and 3 must match.
    TRodiziGrid* compare = window->CompareGrid;
    EXPECT_EQ(column(compare, 0), (std::vector<QString>{"1!N N", "3!N N", "3!NX N",
                                                        "3!NX N " + QTx(TextId::sb_down2)}));
    EXPECT_EQ(compare->Cells(4, 0), "N-S IMPs vs. 1!N N");
    EXPECT_EQ(compare->Cells(4, 1).trimmed(), QLocale().toString(0.0, 'f', 2));
    EXPECT_EQ(compare->Cells(5, 1), " " + QLocale().toString(50.0, 'f', 2) + "%");
    EXPECT_EQ(compare->Cells(1, 2), compare->Cells(1, 3)) << "doubled, B makes as often";
    screenshot("bidding-decisions-compare-bids.png");

    // Invite: North accepts from the middle of its 15-17 HCP.
    showTab(3);
    // Row 1 is the "don't invite" line. Its column 1 and columns 5 and 6 hold every deal, column 2
    // stays empty, and columns 3 and 4 split the deals between them. The first accept value is 16,
    // the middle of North's 15-17.
    EXPECT_EQ(window->DecisionStack->currentWidget(), window->InvitePanel);
    const int deals = context().Run.BoardCount;
    TRodiziGrid* invite = window->InviteGrid;
    ASSERT_EQ(invite->RowCount(), 7);
    EXPECT_EQ(invite->Cells(0, 1), QTx(TextId::sb_dontinvite) + ": 1!N N");
    EXPECT_EQ(invite->Cells(1, 1).toInt(), deals);
    EXPECT_EQ(invite->Cells(1, 2), "") << "the Invite: row has no figures";
    EXPECT_EQ(invite->Cells(1, 3).toInt() + invite->Cells(1, 4).toInt(), deals);
    EXPECT_EQ(invite->Cells(1, 5).toInt(), deals);
    EXPECT_EQ(invite->Cells(1, 6).toInt(), deals);
    EXPECT_EQ(window->DecisionState().SelectedAccept, 16);
    // The list runs from 15.0 to 18.0 in tenths: 30 steps plus the first value makes 31 items.
    ASSERT_EQ(window->AcceptWith->count(), 31) << "15.0 to 18.0";
    EXPECT_EQ(window->AcceptWith->currentItem()->text(), QLocale().toString(16.0, 'f', 1));
    EXPECT_FALSE(window->ResultLab->text().isEmpty());
    screenshot("bidding-decisions-invite.png");

    // Another accept value rebuilds the rows with it.
    window->AcceptWith->setCurrentRow(20); // 17.0
    // Row 20 is 15.0 + 20 × 0.1 = 17.0. Selecting it rebuilds every stored row with accept value
    // 17, and column 4 then counts the rows where North holds at least 17.
    EXPECT_EQ(window->DecisionState().SelectedAccept, 17);
    EXPECT_EQ(count("select count(*) from biddingdecision where acceptvalue <> 17"), 0);
    EXPECT_EQ(invite->Cells(1, 4).toLongLong(),
              count("select count(*) from biddingdecision where pts >= 17"));

    // Accept: thresholds in rows, South's 8 and 9 HCP in columns.
    showTab(4);
    // Column 0 holds the thresholds, columns 2 and 3 South's 8 and 9 HCP, and column 4 the totals.
    // The first threshold, "15.0 +", is accepted on every deal. When HighlightRow is above 0, its
    // threshold is the best accept value.
    EXPECT_EQ(window->DecisionStack->currentWidget(), window->AcceptPanel);
    TRodiziGrid* accept = window->AcceptGrid;
    ASSERT_EQ(accept->ColCount(), 5);
    EXPECT_EQ(accept->Cells(2, 0), "8");
    EXPECT_EQ(accept->Cells(3, 0), "9");
    EXPECT_EQ(accept->Cells(4, 0), QTx(TextId::sb_totals));
    EXPECT_EQ(accept->Cells(1, 1).toInt(), deals) << "everyone accepts from 15";
    EXPECT_EQ(accept->Cells(0, 1), QLocale().toString(15.0, 'f', 1) + " +");
    const double best = window->DecisionState().BestAccept;
    if (window->HighlightRow > 0) {
        EXPECT_EQ(accept->Cells(0, window->HighlightRow), QLocale().toString(best, 'f', 1) + " +");
    }
    screenshot("bidding-decisions-accept.png");

    // The LTC try: the rows are rebuilt for it, the list runs in halves.
    window->GameTryRGAcc->Button(gtLTC)->click();
    // The LTC choice made on the Accept tab also moves the Invite tab's twin group. It rebuilds
    // the rows under a new BD_created key, and the threshold labels end with the "or less" text.
    EXPECT_EQ(context().Project.Settings.GameTryType, gtLTC);
    EXPECT_EQ(window->GameTryRGInv->ItemIndex(), gtLTC);
    EXPECT_EQ(setting("BD_created").substr(0, 2), "5,");
    EXPECT_EQ(accept->Cells(0, 1).right(4), QTx(TextId::sb_orless));
}

// Setting "X if down 2" on the Accept tab must also set the Invite tab's twin group, the stored
// settings key, and the "(X down 2)" note in the Invite grid's column 4 heading.
TEST_F(DecisionTabs, XIfDown2OnTheAcceptTabSetsTheInviteTwinAndTheNote) {
    openingAndResponder(6);
    calculateDD();
    showTab(4);
    window->XifRGAcc->Button(1)->click();
    EXPECT_TRUE(context().Project.Settings.XIfDown2);
    EXPECT_EQ(window->XifRGInv->ItemIndex(), 1);
    EXPECT_EQ(setting("BD_created").substr(0, 7), "0,0,-1,");
    showTab(3);
    EXPECT_TRUE(window->InviteGrid->Cells(0, 4).endsWith("(X " + QTx(TextId::sb_down2) + ")"));
}

// Messages are cleared first, so the single expected message is the refusal of a contract B by
// East; the grid then keeps no figures.
TEST_F(DecisionTabs, InviteRefusesContractBByEastOutsideAdvancedMode) {
    openingAndResponder(4);
    calculateDD();
    showTab(3);
    port.messages.clear();
    showContracts("1NN", "3NE");
    window->ShowInvite();
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_bothdeclarersns)});
    EXPECT_EQ(window->InviteGrid->Cells(1, 1), "") << "no figures";
}

// Dealing again after a solve empties the accept list, resets the selected value to -1 and leaves
// the Invite grid with headings only.
TEST_F(DecisionTabs, NewDealsEmptyTheAcceptList) {
    openingAndResponder(4);
    calculateDD();
    showTab(3);
    ASSERT_GT(window->AcceptWith->count(), 0);
    QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
    EXPECT_EQ(window->AcceptWith->count(), 0);
    EXPECT_EQ(window->DecisionState().SelectedAccept, -1);
    EXPECT_EQ(window->InviteGrid->Cells(1, 1), "") << "headings only: not solved";
    EXPECT_TRUE(window->ResultLab->text().isEmpty() || window->ResultLab->isHidden());
}

// An Options OK must recolour the current tab's grid, the accept list and the Compare grid's
// headings, and must keep the list's entries.
TEST_F(DecisionTabs, OptionsOKRecoloursTheDecisionGridOnScreenTheListAndTheTitles) {
    openingAndResponder(4);
    calculateDD();
    const std::array<TRodiziGrid*, 5> grids = {window->ExactlyGrid, window->AtLeastGrid,
                                               window->CompareGrid, window->InviteGrid,
                                               window->AcceptGrid};
    // Each tab in turn, with a scheme whose list colour differs from the last.
    int scheme = 0;
    // The scheme alternates 4, 0, 4, 0, and the ASSERT_NE makes sure the list colour really
    // changed, so that an unchanged grid cannot pass by chance. The grids array is indexed by the
    // tab constant, so its order follows the tabs. Only the Exactly and Invite grids are checked
    // for the form colour on their fixed cells. The Compare headings stay black on any scheme.
    for (int tab : {dtExactly, dtCompare, dtInvite, dtAccept}) {
        SCOPED_TRACE(tab);
        showTab(tab);
        const QColor before = QtColor(context().Colors.ListColor);
        scheme = scheme == 4 ? 0 : 4;
        chooseScheme(scheme);
        const TSchemeColors& k = context().Colors;
        ASSERT_NE(QtColor(k.ListColor), before);
        EXPECT_EQ(grids[static_cast<std::size_t>(tab)]->Color(), QtColor(k.ListColor));
        if (tab == dtExactly || tab == dtInvite) {
            EXPECT_EQ(grids[static_cast<std::size_t>(tab)]->FixedColor(), QtColor(k.FormColor));
        }
        EXPECT_EQ(window->AcceptWith->palette().color(QPalette::Base), QtColor(k.ListColor));
        TRodiziGrid* compare = window->CompareGrid;
        for (int col = 0; col < compare->ColCount(); ++col) {
            compare->GetCellFormat(col, 0);
            EXPECT_EQ(compare->FormatOptions.FontColor, QColor(Qt::black)) << col;
        }
    }
    EXPECT_GT(window->AcceptWith->count(), 0) << "the redraw keeps the list";
}

// The check must run on an LTC range whose width in tenths is not a multiple of 20. For example,
// 4.0 to 9.5 is 55 tenths, which leaves 15. The item's UserRole data holds tenths; 75 is written
// as "7.5" for the SQL comparison.
TEST_F(DecisionTabs, TheAcceptValueTheListShowsIsTheOneTheFiguresUseOnAnUnevenLTCRange) {
    openingAndResponder(16);
    calculateDD();
    showTab(3);
    window->GameTryRGInv->Button(gtLTC)->click();
    const TDecisionState& state = window->DecisionState();
    ASSERT_NE((ToTenths(state.MeasureHigh) - ToTenths(state.MeasureLow)) % 20, 0)
        << "an uneven range: " << state.MeasureLow << " to " << state.MeasureHigh;
    const QListWidgetItem* shown = window->AcceptWith->currentItem();
    ASSERT_NE(shown, nullptr);
    const int tenths = shown->data(Qt::UserRole).toInt();
    EXPECT_EQ(ToTenths(state.SelectedAccept), tenths);
    const std::string value = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    // For LTC, column 4 counts the rows whose points are at most the shown value, because fewer
    // losers accept.
    EXPECT_EQ(count("select count(*) from biddingdecision where acceptvalue <> " + value), 0);
    // Fewer losers accept: North bids B with at most the value shown.
    EXPECT_EQ(window->InviteGrid->Cells(1, 4).toLongLong(),
              count("select count(*) from biddingdecision where pts <= " + value));
}

TEST_F(DecisionTabs, BoardsBackFromARunStoppedBeforeItsFirstBoardGetTheirAcceptValueAgain) {
    openingAndResponder(4);
    calculateDD();
    showTab(3);
    const QString text = window->ResultLab->text();
    const double accept = window->DecisionState().SelectedAccept;
    ASSERT_FALSE(text.isEmpty());
    // A North that is hardly ever dealt: the run is stopped before it stores one.
    define(North, test::Line({{pf::HCP, "37+"}}));
    // The click below runs the deal loop while events are processed, so this timer fires 300 ms
    // into that run and stops it. The old four boards then come back with the same text, accept
    // value and stored rows. std::to_string gives "16.000000", which SQLite compares numerically.
    QTimer::singleShot(300, [this] { QTest::keyClick(window->DealNumberLabel, Qt::Key_Escape); });
    QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
    ASSERT_EQ(context().Run.BoardCount, 4) << "the old boards are back";
    EXPECT_EQ(window->ResultLab->text(), text);
    EXPECT_EQ(window->DecisionState().SelectedAccept, accept);
    EXPECT_EQ(count("select count(*) from biddingdecision where acceptvalue <> " +
                    std::to_string(accept)),
              0);
}

// Every command that deletes the boards takes the accept value's text and
// list with them.
enum class BoardsGoBy {
    // One value per way of deleting the boards; pathName gives each value its test name, in this
    // same order.
    DefinitionChange,
    ExchangeHands,
    TotalPoints,
    DeleteProjectDeals,
    DatabaseCommand,
    NewRun
};

class BoardsGo : public DecisionTabs, public ::testing::WithParamInterface<BoardsGoBy> {
protected:
    void deleteBoards() {
        switch (GetParam()) {
        // The Define form is found as a child of the window by object name. DefineFormChanged is
        // forced to report a change, so OK treats the definition as edited.
        case BoardsGoBy::DefinitionChange: {
            QTest::mouseClick(window->SeatButtons[North], Qt::LeftButton);
            auto* define = window->findChild<TDefineForm*>("DefineForm");
            ASSERT_NE(define, nullptr);
            window->DefineFormChanged = [] { return true; };
            QTest::mouseClick(define->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
            break;
        }
        case BoardsGoBy::ExchangeHands:
            // Exchanges North's pattern with East's through the dialog.
            ASSERT_TRUE(withModal<TSwitchPatternForm>(item("MiExchangePatterns"),
                                                      [](TSwitchPatternForm& form) {
                                                          form.SwitchGroup2->SetItemIndex(East);
                                                          form.OKBtn->click();
                                                      }));
            break;
        case BoardsGoBy::TotalPoints:
            // The first point-adjustment edit is set to 9 and confirmed.
            ASSERT_TRUE(withModal<TAdjForm>(window->PtAdjustments, [](TAdjForm& form) {
                form.EL[0]->setText("9");
                form.OKBtn->click();
            }));
            break;
        case BoardsGoBy::DeleteProjectDeals:
            // Kept by the step before the dialog, so that the dialog deletes them.
            context().Options.SaveSampleDeals = true;
            // The single queued answer declines the prompt to save the project first.
            port.answers = {false}; // the project is not saved first
            ASSERT_TRUE(
                withModal<TDatabaseForm>(item("DeleteProjectDeals"), [](TDatabaseForm& form) {
                    form.findChild<QCheckBox*>("CheckBox3")->setChecked(true);
                    form.findChild<QPushButton*>("OKBtn")->click();
                }));
            break;
        case BoardsGoBy::DatabaseCommand: {
            // Dealt boards are not kept once a Database command starts.
            port.answers = {false};
            // Backing up to a file in the test's directory stands for any Database command; the
            // save prompt is declined as above.
            const QString backup = QString::fromStdString((dir / "kept.db3").string());
            ASSERT_TRUE(withModal<TDatabaseForm>(item("BackupDB"), [backup](TDatabaseForm& form) {
                form.findChild<QLineEdit*>("Edit2")->setText(backup);
                form.findChild<QPushButton*>("OKBtn")->click();
            }));
            break;
        }
        case BoardsGoBy::NewRun:
            QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
            break;
        }
    }
};

// Whichever path ran, FirstBoardWithoutDD must report false, and the result text, accept list and
// Invite figures must all be empty.
TEST_P(BoardsGo, TheBestAcceptTextAndTheListGoWithTheBoards) {
    openingAndResponder(4);
    calculateDD();
    showTab(3);
    ASSERT_FALSE(window->ResultLab->text().isEmpty());
    ASSERT_GT(window->AcceptWith->count(), 0);
    deleteBoards();
    EXPECT_FALSE(context().Storage.ProjectBoards->FirstBoardWithoutDD()) << "no solved boards";
    EXPECT_EQ(window->ResultLab->text(), "");
    EXPECT_EQ(window->AcceptWith->count(), 0);
    EXPECT_EQ(window->InviteGrid->Cells(1, 1), "");
}

// Indexed by the enum value, so the array must follow the enum's order; this gives names such as
// EveryPath/BoardsGo.TheBestAcceptTextAndTheListGoWithTheBoards/NewRun.
std::string pathName(const ::testing::TestParamInfo<BoardsGoBy>& info) {
    static const std::array<const char*, 6> names = {"DefinitionChange", "ExchangeHands",
                                                     "TotalPoints",      "DeleteProjectDeals",
                                                     "DatabaseCommand",  "NewRun"};
    return names[static_cast<std::size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryPath, BoardsGo,
                         ::testing::Values(BoardsGoBy::DefinitionChange, BoardsGoBy::ExchangeHands,
                                           BoardsGoBy::TotalPoints, BoardsGoBy::DeleteProjectDeals,
                                           BoardsGoBy::DatabaseCommand, BoardsGoBy::NewRun),
                         pathName);

// Analyze is disabled once all 12 boards are solved. Switching to Both marks every board "All" and
// rebuilds the rows once, marking BD_created "new". Vulnerable game bonuses are larger, so the
// positive score sum must grow whenever it was above 0.
TEST_F(DecisionTabs, AVulnerabilityChangeAfterEveryBoardIsSolvedResetsVulnerabilityAndScores) {
    openingAndResponder(12);
    calculateDD();
    EXPECT_FALSE(window->AnalyzeBtn->isEnabled()) << "every board solved";
    const long long nonVulnerableScore =
        count("select sum(scoreb) from biddingdecision where scoreb > 0");
    window->VulButtons[Both]->click();
    EXPECT_EQ(boardColumn("vulnerability"), std::vector<std::string>(12, "All"));
    // Rebuilt once (the rows ranked their K-R values before), marked for the next.
    EXPECT_EQ(setting("BD_created"), "new");
    // After the change, no optimum score of ±400, the non-vulnerable 3NT score, may remain.
    if (nonVulnerableScore > 0) {
        EXPECT_GT(count("select sum(scoreb) from biddingdecision where scoreb > 0"),
                  nonVulnerableScore);
    }
    // The par of a vulnerable game: 3NT making scores 600 against par.
    EXPECT_EQ(count("select count(*) from board where optimumscore in ('+400', '-400')"), 0);
}

// The escape flags are both set and the rows marked stale. Showing the Invite tab must still
// rebuild them: BD_created moves off "old" and the stale flag clears.
TEST_F(DecisionTabs, AStaleEscapeDoesNotStopTheRebuildOfAnInviteRefresh) {
    openingAndResponder(6);
    calculateDD();
    context().Storage.DBProject->SetSetting(
        "BD_created", std::to_string(context().Storage.ProjectBoards->GetProjectId()), "old");
    context().Run.Escaped = context().Run.EscapePressed = true;
    window->DecisionState().DecisionRowsStale = true;
    showTab(3);
    EXPECT_NE(setting("BD_created"), "old");
    EXPECT_FALSE(window->DecisionState().DecisionRowsStale);
}

// The Invite tab is shown before advanced mode is switched on. The refused Accept click then
// leaves both the visible tab and the saved tab index at 3.
TEST_F(DecisionTabs, AdvancedModeRefusesTheAcceptTab) {
    openingAndResponder(4);
    showTab(3);
    context().Run.AdvancedMode = true;
    showTab(4);
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_noaccepttechmode)});
    EXPECT_EQ(window->DecisionTab->currentIndex(), 3);
    EXPECT_EQ(context().Project.Settings.DecisionTabIndex, 3);
}

// isVisibleTo checks visibility relative to the window, so the label is tested even though the
// window itself may not be shown.
TEST_F(DecisionTabs, NorthsAdvancedModeBidsShowTheLabelUnderNorth) {
    start();
    biddingDecisionsMode();
    define(North, test::Line({{pf::AdvancedModeBid, "3NN"}}));
    EXPECT_TRUE(context().Run.AdvancedMode);
    EXPECT_TRUE(window->TechModeLabel->isVisibleTo(window.get()));
    EXPECT_EQ(window->TechModeLabel->text(), QTx(TextId::mw_advancedmode));
    // Without the bid, and with North given by cards, the mode and the label go.
    define(North, EmptyPatternLine());
    EXPECT_FALSE(context().Run.AdvancedMode);
    EXPECT_FALSE(window->TechModeLabel->isVisibleTo(window.get()));
}

// With no boards, Analyze on the Compare tab lists the four contract rows with empty figures. The
// redoubled B entry comes back from the box as plain 4S.
TEST_F(DecisionTabs, CompareBidsWithoutBoardsShowsTheContractsAndARedoubledBIsUndoubled) {
    start();
    biddingDecisionsMode();
    showTab(2);
    showContracts("2SN", "4SXXN");
    window->AnalyzeBtnClick();
    TRodiziGrid* compare = window->CompareGrid;
    EXPECT_EQ(window->BBox->ContractCode, ContractFromText("4S"));
    EXPECT_EQ(column(compare, 0), (std::vector<QString>{"2!S N", "4!S N", "4!SX N",
                                                        "4!SX N " + QTx(TextId::sb_down2)}));
    EXPECT_EQ(column(compare, 1), std::vector<QString>(4, QString()));
}

} // namespace
} // namespace rq
