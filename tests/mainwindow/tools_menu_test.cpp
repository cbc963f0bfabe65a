// The Testing menu's file tools and screen report, Save output to CSV,
// Exchange Hands, the tip of the day and the new-version check of the window.
#include "controls/bid_box.h"
#include "controls/radio_group.h"
#include "dialogs/switch_pattern_form.h"
#include "dialogs/tip_form.h"
#include "engine/hand_compiler.h"
#include "engine/pattern_line.h"
#include "file_dialog_answer.h"
#include "mainwindow/enable_rules.h"
#include "mainwindow/program_facts.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/day_number.h"
#include "storage/project_boards.h"
#include "support/time_limit.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <fstream>
#include <functional>
#include <sstream>

namespace rq {
namespace {

namespace fs = std::filesystem;

// Reads the file as raw bytes and splits it on '\n' only, so each line keeps the '\r' of a CRLF
// ending and the first line keeps any byte-order mark; the CSV tests compare against exactly those
// bytes.
std::vector<std::string> fileLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    std::string line;
    std::istringstream split(text.str());
    while (std::getline(split, line))
        lines.push_back(line);
    return lines;
}

// Each test starts the window, may make deals first, then triggers menu items and answers the
// modal dialogs they open.
class ToolsMenu : public test::WindowFixture {
protected:
    // Deals of patterns anyone may hold, made in `mode`; in the Leads mode
    // South holds fixed cards.
    void startWithDeals(int count, int mode = PracticeHandsMode) {
        // Clicks the mode's tab, defines every seat, enters the deal count and presses Create
        // deals; the final ASSERT stops the test if the run made a different number of boards.
        start();
        QTabBar* tabs = window->MainTab;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(mode).center());
        // Each of the four seats gets one empty pattern line, which any hand fits, except South in
        // the Leads mode, which gets fixed cards.
        for (int seat = North; seat <= West; ++seat) {
            TSeat& defined = context().Engine.DefinedSeats[seat];
            defined.UsePatterns = !(mode == LeadsMode && seat == South);
            defined.PatternLines = {EmptyPatternLine()};
            if (!defined.UsePatterns) defined.SuitCards = {"5432", "J7", "T982", "AKQ"};
            // Each definition is compiled and its summary redrawn before the run, so Create deals
            // reads the updated seats.
            CompileHandDefinition(defined);
            window->HandSummary(seat);
        }
        window->DealNumber->setText(QString::number(count));
        QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
        ASSERT_EQ(context().Run.BoardCount, count);
    }
    void showContractB(const std::string& contract) {
        TUpdatingGuard updating(context().Project);
        window->BBox->SetContract(contract);
    }
    // The file dialog of `name` answered with `file`.
    void chooseFile(const char* name, const fs::path& file) {
        // withModal triggers the item and answers the file dialog it opens; it returns whether
        // that dialog appeared, which is why its result is checked.
        EXPECT_TRUE(withModal<QFileDialog>(
            item(name), [&](QFileDialog& dialog) { test::AnswerFileDialog(dialog, file); }));
    }
};

TEST_F(ToolsMenu, TheTestingMenuIsShownOnlyToTesters) {
    start();
    // The menu exists but is hidden for a non-tester, so its actions can still be checked by
    // object name.
    EXPECT_FALSE(window->TestMenu->menuAction()->isVisible());
    std::vector<QString> names;
    for (QAction* action : window->TestMenu->actions())
        names.push_back(action->objectName());
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(std::vector<QString>(names.begin(), names.begin() + 3),
              (std::vector<QString>{"MenuItem7", "MenuItem8", "MenuItem6"}));
    EXPECT_TRUE(std::find(names.begin(), names.end(), "MIShowValues") != names.end());
    EXPECT_EQ(item("MenuItem7")->text(), "Save project file as . . . ");
    const QList<QAction*> bar = window->menuBar()->actions();
    // Exchange Hands must sit directly before the DD player item in the menu bar.
    EXPECT_EQ(bar.indexOf(item("MiExchangePatterns")) + 1, bar.indexOf(item("MiDDPlayer")));
}

TEST_F(ToolsMenu, TheScreenReportHasItsFifteenLinesInOrder) {
    start();
    item("MIShowValues")->trigger();
    ASSERT_FALSE(port.messages.empty());
    std::istringstream report(port.messages.back());
    std::vector<std::string> lines;
    for (std::string line; std::getline(report, line);)
        lines.push_back(line);
    // The report is a single message split on '\n'; only a few of its lines have fixed text, the
    // rest depend on the screen.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_TRUE(lines[0].starts_with("Monitor count: ")) << lines[0];
    EXPECT_EQ(lines[7], "Variable ScreenPPI (design, always 96): 96");
    EXPECT_EQ(lines[13], "Rodizi Quillon width/height: " + std::to_string(window->width()) + " / " +
                             std::to_string(window->height()));
    EXPECT_TRUE(lines[14].starts_with("Rodizi Quillon top/left: ")) << lines[14];
}

TEST_F(ToolsMenu, AnOldProjectFileIsSavedUnderItsNameAndOpenedAgain) {
    startWithDeals(2);
    const fs::path file = dir / "abc.ini";
    chooseFile("MenuItem7", file);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(port.messages.back(), "Done.");
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "abc");
    EXPECT_TRUE(window->windowTitle().contains("abc")) << window->windowTitle().toStdString();

    // Unsaved changes are offered for saving before the file is read.
    window->DealNumber->setText("77");
    // Changing the deal count makes the project unsaved, so the open that follows must first ask
    // whether to save. Answering no drops the change, which is why the count read back is the
    // file's 2 and not 77.
    window->DealNumberChange();
    port.answers = {false};
    const std::size_t questions = port.questions.size();
    chooseFile("MenuItem8", file);
    ASSERT_GT(port.questions.size(), questions);
    EXPECT_EQ(port.questions[questions], Tx(TextId::sb_savethisproject));
    // The project "abc" stays as it was saved; the file opens beside it.
    EXPECT_EQ(port.messages.back(), FormatText(Tx(TextId::sb_oldfilerenamed), {"abc", "abc_1"}));
    // The file's name clashes with the project abc, so it opens as abc_1 and abc stays untouched.
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "abc_1");
    EXPECT_TRUE(window->windowTitle().contains("abc_1")) << window->windowTitle().toStdString();
    EXPECT_EQ(window->DealNumber->text(), "2") << port.messages.back();
    // The folder of the chosen file is remembered as the starting folder for file dialogs.
    EXPECT_EQ(context().Engine.DialogFolder, dir.path());
}

TEST_F(ToolsMenu, TheAnalysisCsvIsWritten) {
    startWithDeals(3);
    chooseFile("MenuItem6", dir / "analysis.csv");
    EXPECT_TRUE(fs::exists(dir / "analysis.csv"));
    EXPECT_EQ(port.messages.back(), "Done.");
}

TEST_F(ToolsMenu, DecisionsOutputEndsWithCompareBidsWhenEastDeclaresB) {
    startWithDeals(2, BiddingDecisionsMode);
    ASSERT_TRUE(item("OutputToCSV")->isEnabled());
    // 4SE gives contract B to East as declarer.
    showContractB("4SE");
    // The tab and the declarer chosen here are read again at the end: writing the CSV must leave
    // them as they were.
    window->DecisionTab->setCurrentIndex(dtAtLeast);
    const int declarer = window->DeclarerGroupAtLeast->ItemIndex();
    const fs::path file = dir / "out.csv";
    chooseFile("OutputToCSV", file);
    EXPECT_EQ(port.messages.back(), "Done.");
    const std::vector<std::string> lines = fileLines(file);
    ASSERT_GT(lines.size(), 3u);
    // The first line starts with the UTF-8 byte-order mark and keeps its CRLF '\r'. The literal is
    // split because D is a hex digit and the escape would otherwise swallow it.
    EXPECT_EQ(lines[0], "\xEF\xBB\xBF"
                        "Deals,2\r");
    EXPECT_TRUE(lines[1].starts_with("Vul,")) << lines[1];
    EXPECT_EQ(lines[2], "*****\r");
    EXPECT_EQ(lines[3], "0,Made exactly,North\r");
    // Sections are separated by lines of five asterisks. With East declaring there are nine, and
    // section 2 is Compare with no section 3 Invite.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "*****\r"), 9);
    const auto compare = std::find(lines.begin(), lines.end(), "2,Compare\r");
    ASSERT_NE(compare, lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "3,Invite\r"), lines.end());
    // The tabs show what they showed before.
    EXPECT_EQ(window->DecisionTab->currentIndex(), dtAtLeast);
    EXPECT_EQ(window->DeclarerGroupAtLeast->ItemIndex(), declarer);
}

TEST_F(ToolsMenu, DecisionsOutputHasInviteAndAcceptWhenNorthDeclaresB) {
    startWithDeals(2, BiddingDecisionsMode);
    showContractB("4SN");
    const fs::path file = dir / "out.csv";
    chooseFile("OutputToCSV", file);
    const std::vector<std::string> lines = fileLines(file);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "3,Invite\r"), lines.end());
    // With North declaring, section 3 Invite appears, there are four 4,Accept lines, and the
    // separators rise from 9 to 14.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("4,Accept,"); }),
              4);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "*****\r"), 14);
}

TEST_F(ToolsMenu, LeadsOutputTitleLineEndsWithTheProgramsName) {
    startWithDeals(2, LeadsMode);
    const fs::path file = dir / "leads.csv";
    chooseFile("OutputToCSV", file);
    const std::vector<std::string> lines = fileLines(file);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].starts_with("\xEF\xBB\xBF")) << lines[0];
    // The Leads title line also has the byte-order mark, and its last field is the program's name.
    EXPECT_TRUE(lines[0].ends_with(",Rodizi Quillon\r")) << lines[0];
}

TEST_F(ToolsMenu, ExchangeHandsMovesTheDefinitionsAfterTheDealsMayGo) {
    startWithDeals(2);
    TSeatArray& seats = context().Engine.DefinedSeats;
    seats[North].PatternSetName = "north set";
    seats[East].PatternSetName = "east set";
    // The single yes answers whether the existing deals may go; once the exchange is done the run
    // has no boards.
    port.answers = {true};
    EXPECT_TRUE(
        withModal<TSwitchPatternForm>(item("MiExchangePatterns"), [](TSwitchPatternForm& form) {
            EXPECT_EQ(form.SwitchGroup1->ItemIndex(), North);
            EXPECT_EQ(form.SwitchGroup2->ItemIndex(), South);
            // The form opens on North and South, and picking East swaps North with East. East's
            // partner is still West afterwards, so the partner stays with the seat and does not
            // move with the definition.
            form.SwitchGroup2->SetItemIndex(East);
            form.OKBtn->click();
        }));
    EXPECT_EQ(seats[East].PatternSetName, "north set");
    EXPECT_EQ(seats[East].Partner, West);
    EXPECT_EQ(seats[North].PatternSetName, "east set");
    EXPECT_EQ(context().Run.BoardCount, 0);

    // The same seat twice: told so, the form stays open; it remembers the pair.
    const std::size_t messages = port.messages.size();
    // Reopened, the form starts on the pair chosen last. Picking North on both sides brings up the
    // error, keeps the form open and moves no definition.
    withModal<TSwitchPatternForm>(item("MiExchangePatterns"), [](TSwitchPatternForm& form) {
        EXPECT_EQ(form.SwitchGroup2->ItemIndex(), East);
        form.SwitchGroup2->SetItemIndex(North);
        form.OKBtn->click();
        EXPECT_TRUE(form.isVisible());
    });
    ASSERT_EQ(port.messages.size(), messages + 1);
    EXPECT_EQ(port.messages.back(), Tx(TextId::sb_pd_switch_error));
    EXPECT_EQ(seats[North].PatternSetName, "east set");
}

TEST_F(ToolsMenu, TheTipShowsOnceADayAndItsBoxSwitchesTipsOff) {
    TMainSetup setup;
    setup.ShowTipOfTheDay = true;
    start(setup);
    // The tip may appear only after start returns, so the test polls for it up to the time limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->TipForm() && window->TipForm()->isVisible(); },
                                test::kWaitLimitMs));
    TTipForm* tip = window->TipForm();
    EXPECT_FALSE(tip->mmTip->toPlainText().isEmpty());
    EXPECT_TRUE(tip->cbShowMe->isChecked());
    // Showing the tip records today's day number, which limits it to once a day; unchecking the
    // box and pressing OK turns tips off.
    EXPECT_EQ(context().Options.TipOfTheDayLastDate, TodayDayNumber());
    tip->cbShowMe->setChecked(false);
    tip->OKBtn->click();
    EXPECT_FALSE(context().Options.TipOfTheDay);
}

TEST_F(ToolsMenu, TheVersionCheckSpeaksThroughTheWindowWhenANewerVersionExists) {
    TMainSetup setup;
    std::vector<std::string> asked;
    // The factory stands in for the network: each fetcher records the URL asked for and answers at
    // once with a version one above the program's own.
    setup.VersionFetcher = [&](QObject*) -> TFetcher {
        return [&](const std::string& url, TFetchDone done) {
            asked.push_back(url);
            done("<RodiziQuillon>\n<Version>" + std::to_string(VersionNumber + 1) +
                 "</Version><VersionName>next</VersionName></RodiziQuillon>\n");
        };
    };
    // LastCheck=1 is a day number long before today, so a check is due at start and exactly one
    // URL is asked for.
    writeOptions("[ServerSettings]\nLastCheck=1\n");
    start(setup);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].ends_with("/RodiziQuillonSettings.xml")) << asked[0];
    ASSERT_FALSE(port.messages.empty());
    EXPECT_EQ(port.messages.back(),
              FormatText(Tx(TextId::sb_newversionavail), {"next", context().Options.BaseURL}));
    EXPECT_EQ(context().Options.LastCheck, TodayDayNumber());
}

// A server's version name is shown as the text it is: a link to a local file
// or a picture in it never renders, so nothing can be clicked open.
TEST_F(ToolsMenu, TheVersionMessageShowsTheServersTextAsPlainText) {
    // In CDATA the markup reaches the parser as plain text; the test checks that the box shows it
    // unchanged and as plain text.
    const std::string name =
        "<a href=\"file:///etc/passwd\">next</a><img src=\"file:///tmp/p.png\"><b>!</b>";
    TMainSetup setup;
    setup.VersionFetcher = [&](QObject*) -> TFetcher {
        return [&](const std::string&, TFetchDone done) {
            done("<RodiziQuillon>\n<Version>" + std::to_string(VersionNumber + 1) +
                 "</Version><VersionName><![CDATA[" + name + "]]></VersionName></RodiziQuillon>\n");
        };
    };
    writeOptions("[ServerSettings]\nLastCheck=1\n");
    // Real message boxes are needed here so the box's own text format can be read.
    realMessageBoxes = true;
    QString shown;
    Qt::TextFormat format = Qt::RichText;
    // Both formats start as RichText, so the test fails if no box or no label is found.
    Qt::TextFormat labelFormat = Qt::RichText;
    bool seen = false;
    QTimer poll;
    // The box is modal and opens during start, so a 20 ms timer looks for the active modal widget,
    // records its text and both formats, then accepts it so that start can return.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = true;
        shown = box->text();
        format = box->textFormat();
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            labelFormat = label->textFormat();
        box->accept();
    });
    poll.start(20);
    start(setup);
    ASSERT_TRUE(seen);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(labelFormat, Qt::PlainText);
    EXPECT_EQ(shown.toStdString(),
              FormatText(Tx(TextId::sb_newversionavail), {name, context().Options.BaseURL}));
}

} // namespace
} // namespace rq
