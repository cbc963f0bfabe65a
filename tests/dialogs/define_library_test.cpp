/*
 * Tests the library, bid-box and advanced-mode rules of the hand-definition dialog. The fixture
 * puts every seat on one empty pattern and replaces ShowLibrary with a stub that logs each mode
 * and the proposed name: on Read it gives the seat one 20-21 HCP pattern named Two NT, otherwise
 * it keeps the lines handed over and renames the set, and it returns answer. BiddingDecisionsMode
 * reports the biddingDecisions flag, so a case can change it between opens.
 */
#include "controls/bid_box.h"
#include "define_form_fixture.h"
#include "engine/hand_fixture.h"
#include "engine/pattern_line.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace rq {
namespace {

class DefineLibrary : public test::DefineFormFixture {
protected:
    DefineLibrary() {
        form->ShowLibrary = [this](TLibraryMode mode, TSeat& shown, std::string& name) {
            modes.push_back(mode);
            proposed = name;
            if (mode == TLibraryMode::Read) {
                shown.UsePatterns = true;
                shown.PatternLines = {test::Line({{PatternField::HCP, "20-21"}})};
                name = "Two NT";
            } else {
                savedLines = shown.PatternLines;
                name = "Saved name";
            }
            return answer;
        };
        form->BiddingDecisionsMode = [this] { return biddingDecisions; };
        for (int s = North; s <= West; ++s) {
            seat(s).UsePatterns = true;
            seat(s).PatternLines = {EmptyPatternLine()};
        }
    }
    // One line per bid for North; only the fourth line, index 3, gets Included set to 1, and the
    // test treats that line as the excluded one.
    void setBids(const std::vector<std::string>& bids) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < bids.size(); ++i)
            lines.push_back(test::Line({{PatternField::AdvancedModeBid, bids[i]},
                                        {PatternField::Included, i == 3 ? "1" : "0"}}));
        seat(North).PatternLines = lines;
    }

    std::vector<TLibraryMode> modes;
    std::string proposed;
    std::vector<std::string> savedLines;
    bool answer = true;
    bool biddingDecisions = true;
};

TEST_F(DefineLibrary, ReadingReplacesTheSeatAndMarksItChanged) {
    open(East);
    // Read replaces East's definition and name and counts as a change; OK then stores the name in
    // the seat.
    child<QAction>("ReadLibrary")->trigger();
    EXPECT_EQ(modes, std::vector{TLibraryMode::Read});
    EXPECT_EQ(child<QLineEdit>("PatName")->text(), "Two NT");
    EXPECT_TRUE(form->DefinitionChanged());
    child<QPushButton>("OKBtn")->click();
    EXPECT_EQ(reasons, std::vector{1});
    EXPECT_EQ(seat(East).PatternSetName, "Two NT");
}

TEST_F(DefineLibrary, SavingFinishesTheEditFirstAndProposesTheName) {
    seat(West).PatternSetName = "Mine";
    open(West);
    // The set's current name is proposed to the library, its one pattern handed over, and the name
    // given back appears in PatName while the form stays open.
    child<QAction>("SaveLibrary")->trigger();
    EXPECT_EQ(modes, std::vector{TLibraryMode::Save});
    EXPECT_EQ(proposed, "Mine");
    EXPECT_EQ(savedLines.size(), 1u);
    EXPECT_EQ(child<QLineEdit>("PatName")->text(), "Saved name");
    EXPECT_TRUE(form->isVisible());
}

TEST_F(DefineLibrary, NorthsBidBoxAndItsHelpShowOnTheMorePageOnlyInBiddingDecisions) {
    std::vector<int> links;
    form->OnHelp = [&](int link) { links.push_back(link); };
    TPatternPages* pages = form->PatternView()->Pages();
    auto* box = pages->TechModeBox();
    auto* help = child<QPushButton>("HelpPanel8");
    ASSERT_NE(help, nullptr);
    // The bid box and its help mark both sit on page 1.
    EXPECT_EQ(pages->PageOf(box), 1);
    EXPECT_EQ(pages->PageOf(help), 1);
    const struct {
        int seat;
        bool biddingDecisions;
        bool shown;
    } cases[] = {{North, true, true}, {South, true, false}, {North, false, false}};
    // Only North with bidding decisions on shows them; South, or North with the mode off, hides
    // both.
    for (const auto& c : cases) {
        biddingDecisions = c.biddingDecisions;
        open(c.seat);
        form->PatternView()->ShowPage(1);
        QWidget* more = pages->currentWidget();
        EXPECT_EQ(box->isVisibleTo(more), c.shown) << c.seat << c.biddingDecisions;
        EXPECT_EQ(help->isVisibleTo(more), c.shown) << c.seat << c.biddingDecisions;
        if (c.shown) QTest::mouseClick(help, Qt::LeftButton);
        child<QPushButton>("CancelBtn")->click();
    }
    // Only the one shown case clicked the help, giving link 8.
    EXPECT_EQ(links, std::vector<int>{8});
}

TEST_F(DefineLibrary, TheBidBoxUsesDropDownBoxesOnDenseScreensOnly) {
    for (const int ppi : {96, 144}) {
        engine.MonitorScreenPPI = ppi;
        open(North);
        // The test expects an editable level box exactly when the screen exceeds 120 ppi: not at
        // 96, yes at 144.
        EXPECT_EQ(form->PatternView()->Pages()->TechModeBox()->LevelBox()->isEditable(), ppi > 120)
            << ppi;
        child<QPushButton>("CancelBtn")->click();
    }
}

TEST_F(DefineLibrary, CancelAfterReadingASetPutsEverySeatBackAsItWas) {
    // East empty and defined by cards, as in a new project.
    seat(East).UsePatterns = false;
    seat(East).PatternLines = {EmptyPatternLine()};
    seat(East).PatternSetName.clear();
    // All four seats are copied before opening, to compare after Cancel.
    std::vector<TSeat> before(engine.DefinedSeats.begin(), engine.DefinedSeats.end());
    open(East);
    child<QAction>("ReadLibrary")->trigger();
    ASSERT_TRUE(seat(East).UsePatterns);
    child<QPushButton>("CancelBtn")->click();
    EXPECT_EQ(reasons, std::vector{2});
    // Cancel reports 2 and restores every seat, not only East, in pattern use, lines, name and
    // cards.
    for (int s = North; s <= West; ++s) {
        EXPECT_EQ(seat(s).UsePatterns, before[s].UsePatterns) << s;
        EXPECT_EQ(seat(s).PatternLines, before[s].PatternLines) << s;
        EXPECT_EQ(seat(s).PatternSetName, before[s].PatternSetName) << s;
        EXPECT_EQ(seat(s).SuitCards, before[s].SuitCards) << s;
    }
}

TEST_F(DefineLibrary, SavingASetWaitsForEveryPatternToPass) {
    seat(West).PatternLines = {EmptyPatternLine(), EmptyPatternLine()};
    open(West);
    auto* shape = child<QLineEdit>("IncShape1");
    shape->setFocus();
    QTest::keyClicks(shape, "xxxx");
    child<QPushButton>("NextBtn")->click(); // goes ahead after the message
    ASSERT_EQ(form->PatternView()->PatternIndex(), 1);
    // Save is refused while pattern 0 holds an all-x shape: the library is not shown, the view
    // goes back to that pattern and the typed text stays.
    child<QAction>("SaveLibrary")->trigger();
    EXPECT_TRUE(modes.empty()) << "the library was not shown";
    EXPECT_EQ(form->PatternView()->PatternIndex(), 0) << "the wrong pattern is shown";
    EXPECT_EQ(shape->text(), "xxxx");
    EXPECT_EQ(port.messages.back(), "A shape with only x's is not allowed");
    form->CancelBtnClick();
}

TEST_F(DefineLibrary, OKRefusesNorthWithBidsOnSomePatternsOnly) {
    // Three included patterns, two with a bid; an excluded fourth without.
    setBids({"2CE", "", "2DE", ""});
    open(North);
    // OK stays open with the rule's message and does not call back.
    child<QPushButton>("OKBtn")->click();
    EXPECT_TRUE(reasons.empty());
    EXPECT_EQ(port.messages.back(),
              "If one pattern defines an Advanced Mode bid, all patterns for that hand must.");
    form->CancelBtnClick();
}

} // namespace
} // namespace rq
