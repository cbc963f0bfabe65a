// The pattern view of the hand-definition dialog, driven like a user: typing,
// leaving entries, clicking buttons.

#include "controls/range_panel.h"
#include "define_form_fixture.h"
#include "engine/pattern_line.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace rq {
namespace {

namespace pf = PatternField;

// openPatterns switches a seat to patterns with the given lines, one empty line by default, before
// opening; typeRange and typeEdit first show the page that holds the widget, then clear it and
// type as a user would.
class DefinePatterns : public test::DefineFormFixture {
protected:
    void openPatterns(int s, std::vector<std::string> lines = {EmptyPatternLine()}) {
        seat(s).UsePatterns = true;
        seat(s).PatternLines = std::move(lines);
        open(s);
    }
    TDefinePatternView* view() { return form->PatternView(); }
    // Changes the page as a click on its tab would.
    void page(int p) { view()->DefineTabTabClick(p); }
    void press(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    void ok() { press("OKBtn"); }

    // Types into a box of a range input; focus moves on to the other box.
    void typeRange(const char* name, const QString& low, const QString& high = QString()) {
        auto* panel = child<TRangePanel>(name);
        page(view()->Pages()->PageOf(panel));
        typeInto(panel->LowBox(), low);
        // With no high value the low one goes into both boxes.
        typeInto(panel->HighBox(), high.isNull() ? low : high);
    }
    // Select all and Backspace clear the box through key events, so the widget's own edit handling
    // runs before the new text.
    void typeInto(QComboBox* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        box->lineEdit()->selectAll();
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(box->lineEdit(), text);
    }
    void typeEdit(const char* name, const QString& text) {
        auto* edit = child<QLineEdit>(name);
        page(view()->Pages()->PageOf(edit));
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Moves the focus to the Included button, leaving the entry.
    void leave() { child<QRadioButton>("RBINC")->setFocus(Qt::TabFocusReason); }
    QString shown(const char* name) { return child<QLineEdit>(name)->text(); }
    std::string rangeText(const char* name) { return child<TRangePanel>(name)->GetRangeText(); }
    // Reads a stored line of East, the seat most tests use; at() throws on a missing index.
    TPatternFields line(int k) { return TPatternFields(seat(East).PatternLines.at(k)); }
    QWidget* focused() { return QApplication::focusWidget(); }
};

TEST_F(DefinePatterns, AnUntouchedFirstPatternIsTheEmptyTemplate) {
    // With no lines at all North opens on the card view.
    seat(North).PatternLines.clear();
    open(North);
    EXPECT_FALSE(form->PatternViewShown());
    EXPECT_EQ(child<QPushButton>("UseBtn")->text(), "   Use Patterns");
    press("UseBtn");
    EXPECT_TRUE(form->PatternViewShown());
    EXPECT_EQ(child<QPushButton>("UseBtn")->text(), "   Use Cards");
    EXPECT_EQ(child<QLabel>("PatternNumber")->text(), "Pattern # 1 of 1");
    EXPECT_TRUE(child<QRadioButton>("RBINC")->isChecked());
    ok();
    EXPECT_EQ(reasons, std::vector<int>{1});
    ASSERT_EQ(seat(North).PatternLines.size(), 1u);
    const std::string& stored = seat(North).PatternLines[0];
    EXPECT_EQ(stored, EmptyPatternLine());
    // The empty template is 107 characters with 99 commas, so 100 fields, matching Count() below.
    EXPECT_EQ(stored.size(), 107u);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), ','), 99);
    EXPECT_TRUE(seat(North).UsePatterns);
}

TEST_F(DefinePatterns, EntriesAreWrittenInTheFormsOfTheLine) {
    engine.Language = 3; // French letters: valet V, dame D, roi R
    openPatterns(East);
    typeRange("HCPRange", "12");
    typeRange("Basic0", "5");
    typeRange("TPRange", "20", "25");
    typeRange("LTCRange", "6.5", "8");
    typeEdit("IncShape2", "4333");
    typeEdit("IncShape5", "54");
    typeEdit("Always2", "a 10 3");
    typeEdit("Never3", "rd");
    leave();
    // Card entries are shown upper-case and spaced on leaving; stored, the ten becomes T and the
    // French letters become English, so R D is written KQ.
    EXPECT_EQ(shown("Always2"), "A 10 3");
    EXPECT_EQ(shown("Never3"), "R D");
    QTest::mouseClick(child<QCheckBox>("RL1"), Qt::LeftButton); // spades = hearts
    QTest::mouseClick(child<QCheckBox>("RL2"), Qt::LeftButton); // spades < hearts
    QTest::mouseClick(child<QRadioButton>("TB3"), Qt::LeftButton);
    ok();
    ASSERT_EQ(reasons, std::vector<int>{1});
    const TPatternFields f = line(0);
    EXPECT_EQ(f.Count(), 100);
    EXPECT_EQ(f[pf::HCP], "12");
    // A single length is written as a range, 5-5, while the single HCP value stays 12.
    EXPECT_EQ(f[pf::Length(club)], "5-5");
    EXPECT_EQ(f[pf::TP], "20-25");
    EXPECT_EQ(f[pf::LTC], "6.5-8");
    // IncShape1 stores into field 48, so IncShape2 and IncShape5 land in 49 and 52, the other
    // shape fields stay empty and LastIncludedShape names 52.
    EXPECT_EQ(f[49], "4333");
    EXPECT_EQ(f[52], "54");
    for (int field : {48, 50, 51, 53, 54, 55})
        EXPECT_EQ(f[field], "") << field;
    EXPECT_EQ(f[pf::LastIncludedShape], "52");
    EXPECT_EQ(f[pf::AlwaysCards(heart)], "AT3");
    EXPECT_EQ(f[pf::NeverCards(spade)], "KQ");
    // RL1 then RL2 leave the relative-length field at 4, and TB3 gives TrumpForTP 3.
    EXPECT_EQ(f[pf::RelativeLength(0)], "4");
    EXPECT_EQ(f[pf::TrumpForTP], "3");
    EXPECT_EQ(seat(East).Patterns.size(), 1u); // compiled
    EXPECT_EQ(seat(East).Patterns[0].HCPRange.Low, 12);
}

TEST_F(DefinePatterns, ARefusedShapeIsNeverStoredAndNothingTypedIsLost) {
    openPatterns(East);
    typeRange("HCPRange", "10", "12");
    typeEdit("IncShape1", "4332");
    leave();
    // A 12-card shape is refused on leaving its entry, yet its text stays on screen.
    EXPECT_EQ(port.messages, std::vector<std::string>{"Error: Less than 13 cards dealt"});
    typeEdit("ExcShape3", "xxxx");
    typeRange("Basic3", "5", "6");
    EXPECT_EQ(port.messages.back(), "A shape with only x's is not allowed");
    port.messages.clear();

    // OK checks again and reports only the first refusal, the included shape, keeps the stored
    // line empty and puts the focus there; the typed ranges survive.
    ok();
    EXPECT_EQ(port.messages, std::vector<std::string>{"Error: Less than 13 cards dealt"});
    EXPECT_EQ(form->ScreenState(), 1);
    EXPECT_TRUE(reasons.empty());
    EXPECT_EQ(seat(East).PatternLines[0], EmptyPatternLine());
    EXPECT_EQ(focused(), child<QLineEdit>("IncShape1"));
    EXPECT_EQ(rangeText("HCPRange"), "10-12");
    EXPECT_EQ(rangeText("Basic3"), "5-6");

    typeEdit("IncShape1", "4333");
    ok(); // now the excluded shape holds it up
    EXPECT_EQ(port.messages.back(), "A shape with only x's is not allowed");
    EXPECT_EQ(focused(), child<QLineEdit>("ExcShape3"));
    typeEdit("ExcShape3", "4x5x");
    ok();
    EXPECT_EQ(reasons, std::vector<int>{1});
    EXPECT_EQ(line(0)[48], "4333");
    // The shape typed into ExcShape3 is stored in field 58.
    EXPECT_EQ(line(0)[58], "4x5x");
    EXPECT_EQ(line(0)[pf::HCP], "10-12");
    EXPECT_EQ(line(0)[pf::Length(spade)], "5-6");
}

TEST_F(DefinePatterns, ShapeRefusalsThroughTheDialog) {
    openPatterns(East);
    const struct {
        const char* typed;
        const char* message;
        const char* shown;
    } cases[] = {{"5x", "2 or 3 \"x\" lengths may be used, and only for exact shapes.", "5x"},
                 {"4-3-3-3", "Error: More than 4 suits specified for shape", "4-3-3-3"},
                 {"4a33", "Illegal character in shape: 4a33", "4a33"},
                 {"9x5x", "Error: More than 13 cards dealt", "9x5x"},
                 {"4X5X", nullptr, "4x5x"}};
    // Each refused shape stays as typed with one message; an all-capital X shape passes and is
    // shown in lower case.
    for (const auto& c : cases) {
        port.messages.clear();
        typeEdit("IncShape4", c.typed);
        leave();
        EXPECT_EQ(shown("IncShape4"), c.shown) << c.typed;
        EXPECT_EQ(port.messages,
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.typed;
    }
}

// A refused honour code is emptied and keeps the focus; 23 and 03 pass and are stored per suit,
// Honor3 for spades and Honor2 for hearts.
TEST_F(DefinePatterns, ARefusedHonourCodeIsEmptiedAndKeepsTheFocus) {
    openPatterns(East);
    typeEdit("Honor3", "32");
    leave();
    EXPECT_EQ(port.messages, std::vector<std::string>{"Invalid Honor requirement: 32"});
    EXPECT_EQ(shown("Honor3"), "");
    EXPECT_EQ(focused(), child<QLineEdit>("Honor3"));
    typeEdit("Honor3", "5");
    leave();
    EXPECT_EQ(port.messages.back(), "Invalid Honor requirement: 5");
    typeEdit("Honor3", "23");
    typeEdit("Honor2", "03");
    leave();
    // Still two messages: the codes that passed added none.
    EXPECT_EQ(port.messages.size(), 2u);
    ok();
    EXPECT_EQ(line(0)[pf::TopHonours(spade)], "23");
    EXPECT_EQ(line(0)[pf::TopHonours(heart)], "03");
}

TEST_F(DefinePatterns, ACardInBothAlwaysAndNeverIsReportedOnceAndHoldsUpOK) {
    openPatterns(East);
    typeEdit("Always3", "KQ");
    typeEdit("Never3", "QJ");
    leave();
    // The queen is in both; the message comes once on leaving and again from OK, which keeps the
    // stored line empty.
    EXPECT_EQ(port.messages,
              std::vector<std::string>{"Q :  Same card in both Always Deal and Never Deal"});
    EXPECT_EQ(focused(), child<QLineEdit>("Never3"));
    ok();
    EXPECT_EQ(port.messages.size(), 2u);
    EXPECT_TRUE(reasons.empty());
    EXPECT_EQ(seat(East).PatternLines[0], EmptyPatternLine());
    typeEdit("Never3", "J");
    ok();
    EXPECT_EQ(reasons, std::vector<int>{1});
    EXPECT_EQ(line(0)[pf::AlwaysCards(spade)], "KQ");
    EXPECT_EQ(line(0)[pf::NeverCards(spade)], "J");
}

TEST_F(DefinePatterns, AnEntryWithoutACardIsRefused) {
    openPatterns(East);
    typeEdit("Always1", "zz");
    leave();
    EXPECT_EQ(port.messages, std::vector<std::string>{"Illegal card"});
    // An entry with no card sounds two tones and is emptied.
    EXPECT_EQ(port.tones.size(), 2u);
    EXPECT_EQ(shown("Always1"), "");
}

TEST_F(DefinePatterns, MoreThanThirteenRequiredCardsAreNotStored) {
    openPatterns(East);
    // Seven spades, four hearts and three diamonds make 14 required cards: each entry passes on
    // leaving, but OK refuses the total until the diamonds drop to two.
    typeEdit("Always3", "AKQJT98");
    typeEdit("Always2", "AKQJ");
    typeEdit("Always1", "AKQ");
    leave();
    EXPECT_TRUE(port.messages.empty());
    ok();
    EXPECT_EQ(port.messages, std::vector<std::string>{"Too many cards required to be dealt"});
    EXPECT_TRUE(reasons.empty());
    EXPECT_EQ(seat(East).PatternLines[0], EmptyPatternLine());
    typeEdit("Always1", "AK");
    ok();
    EXPECT_EQ(reasons, std::vector<int>{1});
}

TEST_F(DefinePatterns, PriorNextAddAndCopyGoAheadAndKeepWhatWasTyped) {
    openPatterns(East, {EmptyPatternLine(), EmptyPatternLine()});
    typeRange("HCPRange", "15", "17");
    typeEdit("IncShape1", "xxxx");
    port.messages.clear();
    const std::string onlyXs = "A shape with only x's is not allowed";
    // Next reports the all-x shape yet goes ahead; the shape is kept in the view's copy of pattern
    // 0, not in the seat.
    press("NextBtn");
    EXPECT_EQ(port.messages, std::vector<std::string>{onlyXs});
    EXPECT_EQ(view()->PatternIndex(), 1);
    EXPECT_EQ(shown("IncShape1"), "");
    // The seat (what the dealer and the database see) never holds it.
    EXPECT_EQ(seat(East).PatternLines[0], EmptyPatternLine());
    press("PriorBtn");
    EXPECT_EQ(view()->PatternIndex(), 0);
    EXPECT_EQ(shown("IncShape1"), "xxxx");
    EXPECT_EQ(rangeText("HCPRange"), "15-17");

    // A copy is a copy of what was typed; Add starts afresh. Both go ahead.
    press("CopyBtn");
    EXPECT_EQ(view()->PatternIndex(), 2);
    EXPECT_EQ(shown("IncShape1"), "xxxx");
    press("AddBtn");
    EXPECT_EQ(view()->PatternIndex(), 3);
    EXPECT_EQ(shown("IncShape1"), "");
    // Each move away from a pattern holding the all-x shape reported it once: Next, Copy and Add
    // make three.
    EXPECT_EQ(port.messages.size(), 3u);
    for (const std::string& stored : seat(East).PatternLines)
        EXPECT_EQ(stored.find("xxxx"), std::string::npos);

    // OK refuses and shows the first wrong pattern, until every one passes.
    ok();
    EXPECT_TRUE(reasons.empty());
    EXPECT_EQ(view()->PatternIndex(), 0);
    EXPECT_EQ(port.messages.back(), onlyXs);
    EXPECT_EQ(focused(), child<QLineEdit>("IncShape1"));
    typeEdit("IncShape1", "4333");
    ok();
    EXPECT_TRUE(reasons.empty());
    // The copy at index 2 still holds the all-x shape, so OK moves on to it next.
    EXPECT_EQ(view()->PatternIndex(), 2) << "then the copy";
    EXPECT_EQ(rangeText("HCPRange"), "15-17");
    typeEdit("IncShape1", "5332");
    ok();
    ASSERT_EQ(reasons, std::vector<int>{1});
    EXPECT_EQ(line(0)[pf::HCP], "15-17");
    EXPECT_EQ(line(0)[48], "4333");
    EXPECT_EQ(line(2)[pf::HCP], "15-17");
    EXPECT_EQ(line(2)[48], "5332");
}

TEST_F(DefinePatterns, EveryKindOfRefusalKeepsItsPatternAsTyped) {
    const struct {
        const char* name;
        const char* typed;
        const char* partner; // the other box of the suit, for a clash
        const char* partnerText;
        const char* shownAfter;
    } cases[] = {{"IncShape3", "4332", nullptr, nullptr, "4332"},
                 {"ExcShape2", "5x", nullptr, nullptr, "5x"},
                 {"Never3", "QJ", "Always3", "KQ", "Q J"}};
    // For each kind of refusal Next still goes ahead, Prior shows the entry as typed, the seat
    // keeps its empty line, and Cancel leaves both stored lines empty.
    for (const auto& c : cases) {
        openPatterns(East, {EmptyPatternLine(), EmptyPatternLine()});
        if (c.partner) typeEdit(c.partner, c.partnerText);
        typeEdit(c.name, c.typed);
        press("NextBtn");
        EXPECT_EQ(view()->PatternIndex(), 1) << c.name;
        press("PriorBtn");
        EXPECT_EQ(shown(c.name), c.shownAfter) << c.name;
        EXPECT_EQ(seat(East).PatternLines[0], EmptyPatternLine()) << c.name;
        form->CancelBtnClick();
        EXPECT_EQ(seat(East).PatternLines,
                  (std::vector<std::string>{EmptyPatternLine(), EmptyPatternLine()}));
    }
}

TEST_F(DefinePatterns, UseCardsWaitsForEveryPatternToPass) {
    openPatterns(East, {EmptyPatternLine(), EmptyPatternLine(), EmptyPatternLine()});
    press("NextBtn");
    typeEdit("IncShape1", "xxxx");
    press("NextBtn");
    press("PriorBtn");
    press("PriorBtn");
    press("DeleteBtn"); // the wrong pattern moves up, with what was typed
    EXPECT_EQ(child<QLabel>("PatternNumber")->text(), "Pattern # 1 of 2");
    // Use Cards is refused while the moved-up pattern holds the all-x shape; emptying the shape
    // lets the switch happen.
    press("UseBtn");
    EXPECT_TRUE(form->PatternViewShown());
    EXPECT_EQ(view()->PatternIndex(), 0);
    EXPECT_EQ(shown("IncShape1"), "xxxx");
    typeEdit("IncShape1", "");
    press("UseBtn");
    EXPECT_FALSE(form->PatternViewShown());
}

TEST_F(DefinePatterns, ThreePatternsOneExcluded) {
    openPatterns(North);
    typeRange("HCPRange", "12", "14");
    // Add starts an empty pattern, while Copy duplicates the shown one with its 15-17 range.
    press("AddBtn");
    EXPECT_EQ(child<QLabel>("PatternNumber")->text(), "Pattern # 2 of 2");
    EXPECT_EQ(rangeText("HCPRange"), "");
    typeRange("HCPRange", "15", "17");
    press("CopyBtn");
    EXPECT_EQ(child<QLabel>("PatternNumber")->text(), "Pattern # 3 of 3");
    EXPECT_EQ(rangeText("HCPRange"), "15-17");
    QTest::mouseClick(child<QRadioButton>("RBEXC"), Qt::LeftButton);
    ok();
    ASSERT_EQ(reasons, std::vector<int>{1});
    const auto& lines = seat(North).PatternLines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(TPatternFields(lines[0])[pf::DummyPoints], "0");
    EXPECT_EQ(TPatternFields(lines[1])[pf::DummyPoints], "1"); // added: declarer points
    EXPECT_EQ(TPatternFields(lines[1])[pf::HCP], "15-17");
    // RBEXC stores Included as 1 and the compiled third pattern reads as not included;
    // NoIncludedPattern stays false with two patterns included.
    EXPECT_EQ(TPatternFields(lines[2])[pf::Included], "1");
    EXPECT_EQ(TPatternFields(lines[2])[pf::HCP], "15-17");
    EXPECT_FALSE(seat(North).NoIncludedPattern);
    EXPECT_EQ(seat(North).Patterns.size(), 3u);
    EXPECT_FALSE(seat(North).Patterns[2].Included);
}

TEST_F(DefinePatterns, ExcludedShapesSnapAnExcludedPatternBack) {
    openPatterns(East);
    typeEdit("ExcShape1", "4333");
    leave();
    // An excluded shape blocks turning the pattern excluded; once the shape is emptied the switch
    // is kept and the excluded shape entries are disabled.
    QTest::mouseClick(child<QRadioButton>("RBEXC"), Qt::LeftButton);
    EXPECT_EQ(port.messages, std::vector<std::string>{"Can't have excluded shapes on an "
                                                      "excluded pattern! This pattern is now "
                                                      "included."});
    EXPECT_TRUE(child<QRadioButton>("RBINC")->isChecked());
    typeEdit("ExcShape1", "");
    leave();
    QTest::mouseClick(child<QRadioButton>("RBEXC"), Qt::LeftButton);
    EXPECT_TRUE(child<QRadioButton>("RBEXC")->isChecked());
    EXPECT_FALSE(child<QLineEdit>("ExcShape1")->isEnabled());
    EXPECT_EQ(line(0)[pf::Included], "1"); // stored at the click
}

TEST_F(DefinePatterns, TotalPointBasisOnlyWithATotalPointRange) {
    openPatterns(East);
    auto* basis = child<QGroupBox>("DistPtsBox");
    auto* trump = child<QGroupBox>("TrumpBox");
    EXPECT_FALSE(basis->isEnabled());
    EXPECT_FALSE(trump->isEnabled());
    // A total-point range enables both the basis and the trump groups.
    typeRange("TPRangeComb", "25", "30");
    leave();
    EXPECT_TRUE(basis->isEnabled());
    EXPECT_TRUE(trump->isEnabled());
}

TEST_F(DefinePatterns, DeletingPatterns) {
    openPatterns(East, {EmptyPatternLine()});
    typeRange("HCPRange", "10");
    // Deleting the only pattern leaves one empty pattern, not none.
    press("DeleteBtn");
    EXPECT_EQ(seat(East).PatternLines, std::vector<std::string>{EmptyPatternLine()});
    EXPECT_EQ(rangeText("HCPRange"), "");

    TPatternFields second(EmptyPatternLine());
    second.Set(pf::HCP, "20");
    form->close();
    openPatterns(East, {EmptyPatternLine(), second.Text(), EmptyPatternLine()});
    press("NextBtn");
    press("NextBtn");
    // Deleting the last of three shows the new last one, the HCP 20 pattern, as 2 of 2.
    press("DeleteBtn");
    EXPECT_EQ(child<QLabel>("PatternNumber")->text(), "Pattern # 2 of 2");
    EXPECT_EQ(rangeText("HCPRange"), "20");
    EXPECT_TRUE(form->DefinitionChanged());
}

TEST_F(DefinePatterns, CancelAndTheCloseBoxBringBackTheOldDefinition) {
    seat(South).UsePatterns = false;
    seat(South).SuitCards = {"AKQ", "AKQ", "AKQ", "AKQJ"};
    seat(South).PatternLines = {DeclarerPatternLine()};
    const TSeat before = seat(South);
    // Each way out restores the seat: Cancel and Escape report 2 and the close box 3, and the
    // chosen card, the switch to patterns and the added pattern are undone, the club rank mask
    // included.
    for (const char* how : {"Cancel", "close box", "Escape"}) {
        reasons.clear();
        open(South);
        QTest::mouseClick(form->CardView()->CardButton(club, 2), Qt::LeftButton);
        press("UseBtn");
        typeRange("HCPRange", "5");
        press("AddBtn");
        if (std::string(how) == "Cancel")
            press("CancelBtn");
        else if (std::string(how) == "Escape")
            typeKey(Qt::Key_Escape);
        else
            form->close();
        EXPECT_EQ(reasons, std::vector<int>{std::string(how) == "close box" ? 3 : 2}) << how;
        EXPECT_EQ(form->ScreenState(), 0) << how;
        EXPECT_FALSE(form->isVisible()) << how;
        EXPECT_EQ(seat(South).SuitCards, before.SuitCards) << how;
        EXPECT_EQ(seat(South).PatternLines, before.PatternLines) << how;
        EXPECT_EQ(seat(South).UsePatterns, before.UsePatterns) << how;
        EXPECT_EQ(seat(South).Suits[club].RankMask, before.Suits[club].RankMask) << how;
    }
}

TEST_F(DefinePatterns, AReopenedDialogShowsTheLastPageOfTheSameSeat) {
    openPatterns(East);
    page(2);
    EXPECT_EQ(view()->Page(), 2);
    press("CancelBtn");
    // The same seat reopens on its last page; another seat starts on page 0.
    open(East);
    EXPECT_EQ(view()->Page(), 2);
    press("CancelBtn");
    openPatterns(West);
    EXPECT_EQ(view()->Page(), 0);
    // ShowForSeat returns false while the form is open.
    EXPECT_FALSE(form->ShowForSeat(North, nullptr)); // already open
}

TEST_F(DefinePatterns, SwapBalancedAndRelativeLengthBoxes) {
    openPatterns(East);
    typeRange("Basic3", "5", "6");
    typeEdit("Honor3", "23");
    leave();
    page(1);
    EXPECT_EQ(rangeText("Adv3"), "5-6"); // twins
    // Swap32 exchanges the spade and heart boxes, lengths and honour codes alike.
    press("Swap32");
    EXPECT_EQ(rangeText("Basic2"), "5-6");
    EXPECT_EQ(rangeText("Adv2"), "5-6");
    EXPECT_EQ(rangeText("Basic3"), "");
    EXPECT_EQ(shown("Honor2"), "23");

    // Balanced writes lengths into the boxes, 1-5 in Basic3 and 1-6 in Adv0, and checks Sing1.
    QTest::mouseClick(child<QCheckBox>("BalancedCB"), Qt::LeftButton);
    EXPECT_EQ(rangeText("Basic3"), "1-5");
    EXPECT_EQ(rangeText("Adv0"), "1-6");
    EXPECT_TRUE(child<QCheckBox>("Sing1")->isChecked());

    page(0);
    QTest::mouseClick(child<QCheckBox>("RL3"), Qt::LeftButton); // spades > diamonds
    QTest::mouseClick(child<QCheckBox>("RL5"), Qt::LeftButton); // spades < diamonds
    // RL5 contradicts RL3 for the same pair, so checking it clears RL3.
    EXPECT_FALSE(child<QCheckBox>("RL3")->isChecked());
    ok();
    EXPECT_EQ(line(0)[pf::RelativeLength(1)], "5");
    EXPECT_EQ(line(0)[pf::Balanced], "1");
    EXPECT_EQ(line(0)[pf::Length(heart)], "1-5");
}

TEST_F(DefinePatterns, TheMoreLengthIsTheTwinOfTheBasicLength) {
    openPatterns(East);
    // Typing into the page-1 twin fills the basic box, and the length is stored as 4-4.
    typeRange("Adv0", "4");
    leave();
    EXPECT_EQ(rangeText("Basic0"), "4");
    ok();
    EXPECT_EQ(line(0)[pf::Length(club)], "4-4");
}

TEST_F(DefinePatterns, SwitchingToCardsKeepsTheShownPattern) {
    openPatterns(East);
    typeEdit("IncShape1", "5x");
    leave();
    // Use Cards is held up by the refused shape; after a good shape it switches, keys then choose
    // cards, and switching back shows the pattern as it was left.
    press("UseBtn");
    EXPECT_TRUE(form->PatternViewShown()); // held up by the refused shape
    typeEdit("IncShape1", "5332");
    typeRange("HCPRange", "11");
    press("UseBtn");
    EXPECT_FALSE(form->PatternViewShown());
    typeKey(Qt::Key_A); // the keys work on the cards now
    EXPECT_TRUE(form->CardView()->CardButton(spade, 14)->property("chosen").toBool());
    press("UseBtn");
    EXPECT_EQ(rangeText("HCPRange"), "11");
    EXPECT_EQ(shown("IncShape1"), "5332");
}

TEST_F(DefinePatterns, ResetEraseAndTheNameOfTheDefinition) {
    openPatterns(East, {EmptyPatternLine(), EmptyPatternLine()});
    auto* name = child<QLineEdit>("PatName");
    name->setFocus();
    QTest::keyClicks(name, "Strong");
    // Next stores the typed set name into the seat.
    press("NextBtn");
    EXPECT_EQ(seat(East).PatternSetName, "Strong");
    typeRange("HCPRange", "20");
    // Reset empties the shown pattern and the name; Erase then cuts the seat down to a single
    // empty pattern.
    press("ResetBtn");
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(rangeText("HCPRange"), "");
    form->findChild<QAction*>("EraseMenu")->trigger();
    EXPECT_EQ(seat(East).PatternLines, std::vector<std::string>{EmptyPatternLine()});
    EXPECT_EQ(child<QLabel>("PatternNumber")->text(), "Pattern # 1 of 1");
}

TEST_F(DefinePatterns, FiftyPatternsAtMost) {
    // Add on the fiftieth pattern is refused with a message and adds nothing.
    openPatterns(East, std::vector<std::string>(50, EmptyPatternLine()));
    press("AddBtn");
    EXPECT_EQ(port.messages, std::vector<std::string>{"A hand can have at most 50 patterns."});
    EXPECT_EQ(seat(East).PatternLines.size(), 50u);
}

TEST_F(DefinePatterns, FullRangesShownByOptionAreStillWrittenEmpty) {
    options.DefaultRanges = true;
    openPatterns(East);
    // With DefaultRanges the HCP boxes show the full range from 0 to 37, yet the stored line stays
    // the empty template and nothing counts as changed.
    EXPECT_EQ(child<TRangePanel>("HCPRange")->LowBox()->currentText(), "0");
    EXPECT_EQ(child<TRangePanel>("HCPRange")->HighBox()->currentText(), "37");
    ok();
    EXPECT_EQ(seat(East).PatternLines[0], EmptyPatternLine());
    EXPECT_FALSE(form->DefinitionChanged());
}

} // namespace
} // namespace rq
