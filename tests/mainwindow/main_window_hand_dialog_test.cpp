// The seat buttons open the hand-definition dialog, and its OK, Cancel and
// close box come back through the window's callback.

#include "controls/caption_wrap.h"
#include "controls/markup_painter.h"
#include "controls/range_panel.h"
#include "controls/rodizi_grid.h"
#include "controls/rodizi_lab.h"
#include "dialogs/define_card_view.h"
#include "dialogs/define_form.h"
#include "dialogs/library_form.h"
#include "engine/hand_fixture.h"
#include "engine/pattern_line.h"
#include "projects/pattern_library.h"
#include "resources/texts.h"
#include "support/time_limit.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <vector>

namespace rq {
namespace {

class MainWindowHandDialog : public test::WindowFixture {
protected:
    void SetUp() override { start(); }
    TDefineForm* dialog() { return window->findChild<TDefineForm*>("DefineForm"); }
    void openFor(int seat) {
        QTest::mouseClick(window->SeatButtons[static_cast<std::size_t>(seat)], Qt::LeftButton);
        ASSERT_NE(dialog(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog(), test::kWaitLimitMs));
    }
    void press(const char* name) {
        QTest::mouseClick(dialog()->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    TSeat& seat(int s) { return context().Engine.DefinedSeats[static_cast<std::size_t>(s)]; }
    // Triggers the dialog's library action and answers the library with `name`, OK.
    void answerLibrary(const char* action, const char* name) {
        ASSERT_TRUE(withModal<TLibraryForm>(dialog()->findChild<QAction*>(action),
                                            [name](TLibraryForm& library) {
                                                library.PatternNameEdit->setText(name);
                                                library.OKBtn->click();
                                            }));
    }
};

TEST_F(MainWindowHandDialog, OKShowsTheNewCardsInTheSeatsGrid) {
    openFor(South);
    EXPECT_EQ(dialog()->ScreenState(), 1);
    EXPECT_TRUE(context().Run.PatternScreenOpen);
    for (int rank = 14; rank >= 2; --rank)
        QTest::mouseClick(dialog()->CardView()->CardButton(spade, rank), Qt::LeftButton);
    press("OKBtn");
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(dialog()->ScreenState(), 0);
    EXPECT_FALSE(context().Run.PatternScreenOpen);
    EXPECT_TRUE(context().Project.SettingsChanged);
    EXPECT_EQ(window->HandGrids[South]->Cells(1, 0), "A K Q J 10 9 8 7 6 5 4 3 2");
}

TEST_F(MainWindowHandDialog, CancelAndTheCloseBoxKeepTheOldDefinition) {
    const bool usedPatterns = seat(East).UsePatterns;
    openFor(East);
    press("UseBtn"); // the other view
    press("CancelBtn");
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_FALSE(context().Run.PatternScreenOpen);
    EXPECT_EQ(seat(East).UsePatterns, usedPatterns);

    openFor(East);
    press("UseBtn");
    dialog()->close();
    EXPECT_FALSE(context().Run.PatternScreenOpen);
    EXPECT_EQ(seat(East).UsePatterns, usedPatterns);
    EXPECT_FALSE(context().Project.SettingsChanged);
}

// The seat's definition as a project stores it.
struct TDefinition {
    bool UsePatterns;
    std::vector<std::string> PatternLines;
    std::string Name;
    std::array<std::string, SuitCount> Cards;
    bool operator==(const TDefinition&) const = default;
};

void PrintTo(const TDefinition& d, std::ostream* out) {
    *out << (d.UsePatterns ? "patterns" : "cards") << " \"" << d.Name << "\" "
         << d.PatternLines.size() << " lines, cards " << d.Cards[spade] << "." << d.Cards[heart]
         << "." << d.Cards[diamond] << "." << d.Cards[club];
}

TDefinition definitionOf(const TSeat& seat) {
    return {seat.UsePatterns, seat.PatternLines, seat.PatternSetName, seat.SuitCards};
}

// East empty, Library > Read pattern set, Cancel: the summary, the next save
// of the project and the next start all find East as it was.
TEST_F(MainWindowHandDialog, CancelAfterALibraryReadReachesNeitherTheSeatNorTheDatabase) {
    TSeat weakTwo(East);
    weakTwo.UsePatterns = true;
    weakTwo.PatternLines = {test::Line({{PatternField::HCP, "6-10"}})};
    ASSERT_EQ(SavePatternSet(*context().Storage.DBConnection, weakTwo, "Weak two", port),
              TLibraryOutcome::Done);
    std::vector<TDefinition> before;
    for (int s = North; s <= West; ++s)
        before.push_back(definitionOf(seat(s)));
    const QString summary = window->HandLabels[East]->Caption();

    openFor(East);
    answerLibrary("ReadLibrary", "Weak two");
    ASSERT_EQ(seat(East).PatternLines, weakTwo.PatternLines) << "the set was read";
    press("CancelBtn");

    for (int s = North; s <= West; ++s)
        EXPECT_EQ(definitionOf(seat(s)), before[s]) << s;
    EXPECT_EQ(window->HandLabels[East]->Caption(), summary);
    // The exit saves the unnamed project; the next start reads it back.
    window->FormDestroy();
    window.reset();
    start();
    for (int s = North; s <= West; ++s)
        EXPECT_EQ(definitionOf(seat(s)), before[s]) << s;
}

// West empty, a pattern typed and saved in the library under a name, Cancel:
// West keeps no pattern and no name (the library item's), on screen and after
// a restart.
TEST_F(MainWindowHandDialog, CancelAfterALibrarySaveLeavesTheSeatAsItWas) {
    const TDefinition before = definitionOf(seat(West));
    const QString summary = window->HandLabels[West]->Caption();
    openFor(West);
    ASSERT_TRUE(seat(West).UsePatterns);
    QComboBox* low = dialog()->findChild<TRangePanel*>("HCPRange")->LowBox();
    low->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(low->lineEdit(), "6");
    answerLibrary("SaveLibrary", "Weak two");
    ASSERT_EQ(seat(West).PatternSetName, "Weak two") << "the set was saved";
    press("CancelBtn");
    EXPECT_EQ(definitionOf(seat(West)), before);
    EXPECT_EQ(window->HandLabels[West]->Caption(), summary);

    // The exit saves the unnamed project; the next start reads it back.
    window->FormDestroy();
    window.reset();
    start();
    EXPECT_EQ(definitionOf(seat(West)), before);
}

// North named "weaknt" with 12-14 HCP, then Erase all patterns or Reset, and
// Cancel: the seat keeps its name with everything else, on screen and in the
// project the exit saves.
TEST_F(MainWindowHandDialog, CancelAfterAnErasePutsTheNameBack) {
    openFor(North);
    ASSERT_TRUE(seat(North).UsePatterns);
    QTest::keyClicks(dialog()->findChild<QLineEdit*>("PatName"), "weaknt");
    auto* hcp = dialog()->findChild<TRangePanel*>("HCPRange");
    hcp->LowBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(hcp->LowBox()->lineEdit(), "12");
    hcp->HighBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(hcp->HighBox()->lineEdit(), "14");
    press("OKBtn");
    const TDefinition named = definitionOf(seat(North));
    ASSERT_EQ(named.Name, "weaknt");
    const QString summary = window->HandLabels[North]->Caption();

    const std::vector<std::function<void()>> erasers = {
        [this] { dialog()->findChild<QAction*>("EraseMenu")->trigger(); },
        [this] { press("ResetBtn"); }};
    for (std::size_t n = 0; n < erasers.size(); ++n) {
        openFor(North);
        erasers[n]();
        ASSERT_EQ(seat(North).PatternSetName, "") << n;
        press("CancelBtn");
        EXPECT_EQ(definitionOf(seat(North)), named) << n;
        EXPECT_EQ(window->HandLabels[North]->Caption(), summary) << n;
    }

    // The exit saves the unnamed project; the next start reads it back.
    window->FormDestroy();
    window.reset();
    start();
    EXPECT_EQ(definitionOf(seat(North)), named);
}

// The window's close box waits for the open dialog, as Exit does, and its
// edit stays. The system's end (a quit signal) does not wait: it discards
// the edit, as the dialog's own close box does, and the edit never reaches
// the saved project.
TEST_F(MainWindowHandDialog, TheCloseBoxWaitsForTheDialogTheSystemsEndDiscardsItsEdit) {
    const TDefinition before = definitionOf(seat(East));
    openFor(East);
    QTest::mouseClick(dialog()->CardView()->CardButton(spade, 14), Qt::LeftButton);
    press("UseBtn");
    const TDefinition edit = definitionOf(seat(East));
    ASSERT_NE(edit, before);
    port.messages.clear();
    EXPECT_FALSE(window->close());
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_closepatternscreen)});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(definitionOf(seat(East)), edit);

    window->CloseForTheSystem();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_FALSE(context().Run.PatternScreenOpen);
    EXPECT_EQ(definitionOf(seat(East)), before);
    window->FormDestroy();
    window.reset();
    start();
    EXPECT_EQ(definitionOf(seat(East)), before);
}

// A long summary is wrapped to the seat's panel and shown whole: every line
// within the label's width, every line within its height.
TEST_F(MainWindowHandDialog, ASeatSummaryIsWrappedOverThePanel) {
    namespace pf = PatternField;
    const std::vector<std::pair<int, std::string>> shapes = {{48, "4333"},
                                                             {49, "4432"},
                                                             {50, "5332"},
                                                             {51, "4441"},
                                                             {52, "5431"},
                                                             {53, "5422"},
                                                             {pf::LastIncludedShape, "53"}};
    const std::vector<std::pair<int, std::string>> moreItems = {{pf::Aces, "1-2"},
                                                                {pf::Controls, "3-5"},
                                                                {pf::AlwaysCards(spade), "A"},
                                                                {pf::NeverCards(heart), "KQ"}};
    // The label's 12 points as a screen of 96 pixels per inch shows them.
    TRodiziLab& label = *window->HandLabels[North];
    QFont shownFont = label.font();
    shownFont.setPixelSize(16);
    label.setFont(shownFont);
    window->resize(1120, 760);
    for (const bool more : {false, true}) {
        TPatternFields line(EmptyPatternLine());
        line.Set(pf::HCP, "11-15");
        line.Set(pf::LTC, "6-8");
        line.Set(pf::Length(spade), "4-5");
        line.Set(pf::Length(heart), "3-4");
        line.Set(pf::TopHonours(spade), "23");
        for (const auto& [field, value] : shapes)
            line.Set(field, value);
        if (more)
            for (const auto& [field, value] : moreItems)
                line.Set(field, value);
        seat(North).UsePatterns = true;
        seat(North).PatternLines = {line.Text()};
        window->ShowHandSummaries();
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();

        const QString caption = label.Caption();
        ASSERT_TRUE(caption.contains("5422")) << caption.toStdString();
        const QStringList lines = label.PaintedText().split(QChar(kCaptionLineBreak));
        EXPECT_EQ(lines.join(QString()), caption) << "nothing is left out";
        const int lineHeight = label.fontMetrics().height() + 2;
        EXPECT_GE(label.height(), lineHeight * lines.size()) << "every line has its room";
        for (QString shown : lines) {
            // A blank at the end of a line shows nothing.
            while (shown.endsWith(' '))
                shown.chop(1);
            EXPECT_LE(MeasureMarkupText(label.font(), shown, label.PaintStyle()), label.width())
                << shown.toStdString();
        }
    }
    screenshot("hand-panel-summary-wrapped.png");
}

} // namespace
} // namespace rq
