#include "controls/bid_box.h"
#include "define_form_fixture.h"
#include "engine/hand_fixture.h"
#include "engine/pattern_line.h"

#include <QAction>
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
    child<QAction>("SaveLibrary")->trigger();
    EXPECT_EQ(modes, std::vector{TLibraryMode::Save});
    EXPECT_EQ(proposed, "Mine");
    EXPECT_EQ(savedLines.size(), 1u);
    EXPECT_EQ(child<QLineEdit>("PatName")->text(), "Saved name");
    EXPECT_TRUE(form->isVisible());
}

TEST_F(DefineLibrary, NorthsBidBoxShowsOnlyInBiddingDecisions) {
    open(North);
    EXPECT_TRUE(form->PatternView()->Pages()->TechModeBox()->isVisibleTo(form.get()));
    child<QPushButton>("CancelBtn")->click();
    open(South);
    EXPECT_FALSE(form->PatternView()->Pages()->TechModeBox()->isVisibleTo(form.get()));
    child<QPushButton>("CancelBtn")->click();
    biddingDecisions = false;
    open(North);
    EXPECT_FALSE(form->PatternView()->Pages()->TechModeBox()->isVisibleTo(form.get()));
}

TEST_F(DefineLibrary, OKRefusesNorthWithBidsOnSomePatternsOnly) {
    // Three included patterns, two with a bid; an excluded fourth without.
    setBids({"2CE", "", "2DE", ""});
    open(North);
    child<QPushButton>("OKBtn")->click();
    EXPECT_TRUE(reasons.empty());
    EXPECT_EQ(port.messages.back(),
              "If one pattern defines an Advanced Mode bid, all patterns for that hand must.");
    form->CancelBtnClick();
}

} // namespace
} // namespace rq
