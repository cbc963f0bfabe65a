// The card view of the hand-definition dialog, driven by mouse and keyboard.

#include "define_form_fixture.h"
#include "engine/pattern_line.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rq {
namespace {

namespace pf = PatternField;

// A card is addressed by suit and rank from 2 to 14, and whether it is chosen is read from the
// button's dynamic property.
class DefineCards : public test::DefineFormFixture {
protected:
    QPushButton* card(int suit, int rank) { return form->CardView()->CardButton(suit, rank); }
    void click(int suit, int rank) { QTest::mouseClick(card(suit, rank), Qt::LeftButton); }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { typeKey(k, modifiers); }
    bool chosen(int suit, int rank) { return card(suit, rank)->property("chosen").toBool(); }
    QString counter() { return child<QLabel>("TotalCardsDealt")->text(); }
    void ok() { QTest::mouseClick(child<QPushButton>("OKBtn"), Qt::LeftButton); }
};

// Buttons are numbered QN1 to QN52 from the spade ace down to the club two while Tag counts the
// other way from 51 to 0, so the spades take tags 51 to 39 and the heart ace 38.
TEST_F(DefineCards, ButtonsRunSpadesToClubsAceFirst) {
    open(South);
    const struct {
        const char* name;
        int tag;
        const char* caption;
    } buttons[] = {{"QN1", 51, "A"},
                   {"QN5", 47, "10"},
                   {"QN13", 39, "2"},
                   {"QN14", 38, "A"},
                   {"QN52", 0, "2"}};
    for (const auto& b : buttons) {
        auto* button = child<QPushButton>(b.name);
        EXPECT_EQ(button->property("Tag").toInt(), b.tag) << b.name;
        EXPECT_EQ(button->text(), b.caption) << b.name;
    }
    EXPECT_EQ(card(spade, 14)->objectName(), "QN1");
    EXPECT_EQ(card(club, 2)->objectName(), "QN52");
    EXPECT_EQ(form->windowTitle(), "Define  South");
}

TEST_F(DefineCards, ThirteenCardsByKeyboardAreAcceptedAndCompiled) {
    open(South);
    // Typing starts in spades and Tab, Return and Space each step down one suit: seven spades,
    // three hearts, two diamonds and one club make 13.
    for (int k : {Qt::Key_A, Qt::Key_K, Qt::Key_Q, Qt::Key_J, Qt::Key_T, Qt::Key_9, Qt::Key_8})
        key(k);
    key(Qt::Key_Tab); // hearts
    for (int k : {Qt::Key_A, Qt::Key_K, Qt::Key_Q})
        key(k);
    key(Qt::Key_Return); // diamonds
    key(Qt::Key_A);
    key(Qt::Key_K);
    key(Qt::Key_Space); // clubs
    key(Qt::Key_A);
    EXPECT_EQ(counter(), "13 cards dealt");
    EXPECT_EQ(child<QLabel>("Suit3")->text(), "A K Q J 10 9 8");
    ok();
    // OK tells the close callback 1; the Cancel tests below see 2.
    EXPECT_EQ(reasons, std::vector<int>{1});
    EXPECT_EQ(form->ScreenState(), 0);
    EXPECT_TRUE(form->DefinitionChanged());
    EXPECT_TRUE(port.messages.empty());
    // SuitCards runs clubs first, so the spades typed first come last.
    EXPECT_EQ(seat(South).SuitCards, (std::array<std::string, 4>{"A", "AK", "AKQ", "AKQJT98"}));
    EXPECT_EQ(seat(South).FixedCards.size(), 13u); // compiled
}

TEST_F(DefineCards, KeysForTheTenAndTheSuits) {
    open(South);
    EXPECT_EQ(form->CardView()->CurrentSuit(), spade);
    // Key 1, T and keypad 0 all name the same ten, so each press toggles it: chosen, freed, chosen
    // again.
    key(Qt::Key_1);
    EXPECT_TRUE(chosen(spade, 10));
    key(Qt::Key_T);
    EXPECT_FALSE(chosen(spade, 10));
    key(Qt::Key_0, Qt::KeypadModifier);
    EXPECT_TRUE(chosen(spade, 10));
    key(Qt::Key_Tab);
    EXPECT_EQ(form->CardView()->CurrentSuit(), heart);
    EXPECT_TRUE(child<QLabel>("Arrow2")->isVisible());
    EXPECT_FALSE(child<QLabel>("Arrow3")->isVisible());
    key(Qt::Key_Asterisk, Qt::KeypadModifier);
    key(Qt::Key_Minus, Qt::KeypadModifier);
    key(Qt::Key_Slash, Qt::KeypadModifier);
    key(Qt::Key_NumLock);
    EXPECT_EQ(child<QLabel>("Suit2")->text(), "A K Q J");
    // Up from hearts gives spades, and up from spades wraps round to clubs.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(form->CardView()->CurrentSuit(), club);
    EXPECT_TRUE(port.tones.empty());
    key(Qt::Key_Z);
    // Z names no card: it sounds one tone and changes nothing, leaving five cards, the spade ten
    // and four heart honours.
    EXPECT_EQ(port.tones, (std::vector<std::pair<int, int>>{{475, 160}}));
    EXPECT_EQ(counter(), "5 cards dealt");
    EXPECT_EQ(form->ScreenState(), 1); // Enter, Space and Tab never reach OK
}

TEST_F(DefineCards, AClickChoosesAndASecondFreesTheCard) {
    open(West);
    click(diamond, 12);
    EXPECT_TRUE(chosen(diamond, 12));
    // Clicking a card also makes its suit the current one.
    EXPECT_EQ(form->CardView()->CurrentSuit(), diamond);
    EXPECT_EQ(counter(), "1 cards dealt");
    click(diamond, 12);
    EXPECT_FALSE(chosen(diamond, 12));
    EXPECT_EQ(counter(), "0 cards dealt");
}

TEST_F(DefineCards, CardsOtherSeatsHoldOrNeedCannotBeChosen) {
    // North holds the spade ace, the last string being spades.
    seat(North).SuitCards = {"", "", "", "A"};
    // East needs the heart king in each of its two patterns.
    seat(East).UsePatterns = true;
    TPatternFields a(EmptyPatternLine()), b(EmptyPatternLine());
    a.Set(pf::AlwaysCards(heart), "K");
    b.Set(pf::AlwaysCards(heart), "KQ");
    b.Set(pf::HCP, "12");
    seat(East).PatternLines = {a.Text(), b.Text()};
    open(South);
    EXPECT_FALSE(card(spade, 14)->isEnabled());
    EXPECT_FALSE(card(heart, 13)->isEnabled());
    EXPECT_TRUE(card(heart, 12)->isEnabled()); // needed by one pattern only
    click(spade, 14);
    // Neither a click nor the A key chooses a disabled card.
    key(Qt::Key_A);
    EXPECT_FALSE(chosen(spade, 14));
    EXPECT_EQ(counter(), "0 cards dealt");
}

TEST_F(DefineCards, TwelveCardsAreRefusedAndNoneAreAccepted) {
    open(East);
    // Twelve spades, from the ace down to the three.
    for (int rank = 14; rank >= 3; --rank)
        click(spade, rank);
    ok();
    EXPECT_EQ(port.messages, std::vector<std::string>{"East must have exactly 13 cards."});
    EXPECT_EQ(form->ScreenState(), 1);
    EXPECT_TRUE(reasons.empty());
    EXPECT_TRUE(form->isVisible());
    // Clear All leaves no cards at all, and OK accepts that where it refused twelve.
    QTest::mouseClick(child<QPushButton>("ClearAllCardsBtn"), Qt::LeftButton);
    ok();
    EXPECT_EQ(reasons, std::vector<int>{1});
}

TEST_F(DefineCards, ARefusedDuplicateKeepsTheOldCardsForCancel) {
    // South and North were both given the spade ace before.
    seat(North).SuitCards = {"", "", "", "A"};
    seat(South).SuitCards = {"AKQ", "AKQ", "AKQ", "AKQJ"};
    const auto before = seat(South).SuitCards;
    open(South);
    // The ace is disabled for South but still among its old cards, so OK reports the clash with
    // North and does not close.
    EXPECT_FALSE(card(spade, 14)->isEnabled());
    ok();
    EXPECT_EQ(port.messages,
              std::vector<std::string>{"North and South have the same card in Spades"});
    EXPECT_TRUE(reasons.empty());
    // A further card followed by Cancel reports 2 and restores the cards South had when opened.
    click(club, 2);
    QTest::mouseClick(child<QPushButton>("CancelBtn"), Qt::LeftButton);
    EXPECT_EQ(reasons, std::vector<int>{2});
    EXPECT_EQ(seat(South).SuitCards, before);
}

TEST_F(DefineCards, TypingANameTogglesNoCard) {
    seat(South).PatternSetName = "Mine";
    open(South);
    auto* name = child<QLineEdit>("CardName");
    ASSERT_TRUE(name->isVisible());
    name->setFocus();
    // Keys typed into the name edit go to the text and choose no card.
    QTest::keyClicks(name, " AK");
    EXPECT_EQ(name->text(), "Mine AK");
    EXPECT_EQ(counter(), "0 cards dealt");
    ok();
    EXPECT_EQ(seat(South).PatternSetName, "Mine AK");
}

TEST_F(DefineCards, TheNameEditShowsOnlyForANamedDefinition) {
    open(South);
    // Without a set name the name edit stays hidden.
    EXPECT_FALSE(child<QLineEdit>("CardName")->isVisible());
}

} // namespace
} // namespace rq
