#pragma once
// The main window with South defined on patterns or on its cards, the
// hand-definition dialog closed in every way, and what the window shows of
// each seat (its panel) against what "Create deals" uses (the cards every
// deal of a run gives it, read back from the database).

#include "controls/rodizi_grid.h"
#include "controls/rodizi_lab.h"
#include "dialogs/define_card_view.h"
#include "dialogs/define_form.h"
#include "dialogs/option_form.h"
#include "engine/hand_fixture.h"
#include "project_work_fixture.h"
#include "projects/project_list.h"
#include "resources/texts.h"

#include <QPushButton>

#include <array>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace rq::test {

// South's cards of the README's walk, clubs..spades: KJ852 Q73 A4 962.
inline const std::array<std::string, SuitCount> kSouthCards = {"962", "A4", "Q73", "KJ852"};
inline const char* const kSouthHand = "cards KJ852.Q73.A4.962";
inline const std::array<std::string, SuitCount> kOtherCards = {"AQJ", "K7", "KJ6", "T8543"};

enum class TClose { OKUnchanged, OKChanged, Cancel, Escape, CloseBox };

inline const char* closeName(TClose close) {
    switch (close) {
    case TClose::OKUnchanged:
        return "OKWithoutAChange";
    case TClose::OKChanged:
        return "OKWithAChange";
    case TClose::Cancel:
        return "Cancel";
    case TClose::Escape:
        return "Escape";
    case TClose::CloseBox:
        return "CloseBox";
    }
    return "";
}

class SeatPanelFixture : public ProjectWorkFixture {
protected:
    TMainSetup setup() {
        TMainSetup s;
        s.AskProjectName = [this](const std::string&) { return nameAnswer; };
        s.PickProject = [this](TProjectSearchMode) { return pickAnswer; };
        return s;
    }
    TDefineForm* dialog() { return window->findChild<TDefineForm*>("DefineForm"); }
    void press(const char* name) {
        QTest::mouseClick(dialog()->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    // South 15-17 balanced by patterns, or on its cards; the cards are kept
    // either way, as a project keeps them. On patterns, the holdings the
    // dialog last left are others (cards chosen, then Use Patterns). The
    // others free.
    void defineSouth(bool onPatterns) {
        for (int s = North; s <= West; ++s) {
            seat(s).UsePatterns = true;
            seat(s).PatternLines = {EmptyPatternLine()};
        }
        TSeat& south = seat(South);
        south.UsePatterns = onPatterns;
        south.PatternLines = {test::Balanced("15-17")};
        south.SuitCards = onPatterns ? kOtherCards : kSouthCards;
        south.SavedSuitCards = kSouthCards;
        window->ShowHandSummaries();
    }
    void openFor(int s) {
        QTest::mouseClick(window->SeatButtons[static_cast<std::size_t>(s)], Qt::LeftButton);
        ASSERT_NE(dialog(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog(), test::kWaitLimitMs));
    }
    void close(TClose way) {
        switch (way) {
        case TClose::OKUnchanged:
            return press("OKBtn");
        case TClose::OKChanged:
            if (dialog()->PatternViewShown()) {
                press("AddBtn"); // a second pattern, free
            } else {
                // The two of clubs for the three.
                QTest::mouseClick(dialog()->CardView()->CardButton(club, 2), Qt::LeftButton);
                QTest::mouseClick(dialog()->CardView()->CardButton(club, 3), Qt::LeftButton);
            }
            return press("OKBtn");
        case TClose::Cancel:
            return press("CancelBtn");
        case TClose::Escape:
            QTest::keyClick(dialog(), Qt::Key_Escape);
            return;
        case TClose::CloseBox:
            dialog()->close();
            return;
        }
    }
    // Options > OK: the window draws every seat's panel again.
    void applyOptions() {
        QTimer::singleShot(0, [] {
            auto* form = qobject_cast<TOptionForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            form->OKBtn->click();
        });
        window->OptionMenu->trigger();
    }

    // What a seat's panel shows: "cards S.H.D.C" from its grid, or
    // "patterns" with the summary in its label.
    std::string shown(int s) {
        const TRodiziGrid& grid = *window->HandGrids[static_cast<std::size_t>(s)];
        const bool cards = grid.isVisibleTo(window.get());
        EXPECT_NE(cards, window->HandLabels[static_cast<std::size_t>(s)]->isVisibleTo(window.get()))
            << "a panel shows its grid or its label";
        if (!cards) return "patterns";
        std::string hand;
        for (int row = 0; row < SuitCount; ++row) {
            if (row > 0) hand += ".";
            for (const QString& rank : grid.Cells(1, row).split(' ', Qt::SkipEmptyParts))
                hand += rank == "10" ? "T" : rank.toStdString();
        }
        return "cards " + hand;
    }
    std::array<std::string, SeatCount> shownSeats() {
        return {shown(North), shown(East), shown(South), shown(West)};
    }
    // What Create deals uses for each seat, read from the deals it makes:
    // "cards S.H.D.C" when every deal gives the seat those cards, "patterns"
    // when they differ. Refused for South's patterns in the Leads mode:
    // South "patterns", the others not known ("?").
    std::array<std::string, SeatCount> usedSeats() {
        port.messages.clear();
        window->DealNumber->setText("4");
        QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
        if (port.messages == std::vector<std::string>{Tx(TextId::sb_nopatterns)})
            return {"?", "?", "patterns", "?"};
        EXPECT_TRUE(port.messages.empty()) << port.messages.front();
        std::array<std::set<std::string>, SeatCount> hands;
        for (const std::string& deal : boardColumn("deal")) {
            std::istringstream in(deal.substr(deal.find(':') + 1));
            for (auto& seatHands : hands) {
                std::string hand;
                in >> hand;
                seatHands.insert(hand);
            }
        }
        std::array<std::string, SeatCount> used;
        for (int s = North; s <= West; ++s) {
            const std::set<std::string>& dealt = hands[static_cast<std::size_t>(s)];
            EXPECT_FALSE(dealt.empty()) << "no deals";
            used[static_cast<std::size_t>(s)] =
                dealt.size() == 1 ? "cards " + *dealt.begin() : "patterns";
        }
        return used;
    }
    // The panels against the definitions a run uses, each seat the run
    // tells.
    void expectPanelsShowWhatARunUses(const std::string& when) {
        const std::array<std::string, SeatCount> panels = shownSeats();
        const std::array<std::string, SeatCount> used = usedSeats();
        for (std::size_t s = 0; s < panels.size(); ++s) {
            if (used[s] == "?") continue;
            EXPECT_EQ(panels[s], used[s]) << when << ", seat " << s;
        }
    }

    std::optional<std::string> nameAnswer;
    std::optional<std::string> pickAnswer;
};

} // namespace rq::test
