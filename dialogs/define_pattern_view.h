#pragma once
// The pattern view of the hand-definition dialog: the navigation over the
// seat's patterns, the included/excluded choice, the three pages of one
// pattern, and the checks made when the user leaves an entry and before a
// pattern is stored. A pattern with a refused entry is never stored in the
// seat: the session keeps what was typed into it, Prior, Next, Add and Copy
// go ahead after the message, and OK (FinishPatterns) shows it again.

#include "dialogs/define_environment.h"
#include "engine/pattern_line.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace rq {

class TDefineSession;
class TPatternPages;
class TRangePanel;

class TDefinePatternView : public QWidget {
    Q_OBJECT
public:
    TDefinePatternView(const TDefineEnvironment& env, QWidget* parent = nullptr);
    ~TDefinePatternView() override;

    void Attach(TDefineSession* session);
    void Translate(int seat);

    // Shows the seat's first pattern (the view comes to the front).
    void UsePatternBtn();
    // Shows pattern PatternIndex, or the empty template.
    void ReadPattern(bool useTemplate = false);
    // The controls into the seat's pattern PatternIndex, unchecked.
    void SavePattern();
    // Checks the pending entry and every entry of the pattern, then stores it.
    // On a refusal (its message shown) the pattern keeps what was typed beside
    // the seat's line and false; with `stay` the refused entry gets the focus.
    bool PatternExit(bool stay = true);
    // OK, Save pattern set and Use Cards: the pattern on screen is checked and
    // stored, then every pattern left with a refused entry is checked again;
    // false, with that pattern shown and its entry in focus, while one is wrong.
    bool FinishPatterns();
    // Checks a pending range input.
    void RangeExit();

    void NextPatBtnClick(int delta);
    void CopyAddBtnClick(bool add);
    void DelPatBtnClick();
    void ResetBtnClick();
    void EraseAllPatsClick();
    void DefineTabTabClick(int page);
    void IncExcChange();
    void PatternRGClick();
    void SwapSuitsClick(int pair);

    int PatternIndex() const { return patternIndex_; }
    int Page() const;
    void ShowPage(int page);
    // The entry last entered and not yet accepted; none when nothing is pending.
    QWidget* EnteredControl() const { return entered_; }
    TPatternPages* Pages() const { return pages_; }

    // Help link index of a help mark.
    std::function<void(int link)> OnHelp;

private:
    enum class EntryKind { None, Range, Honor, Shape, Always, Never };
    void build();
    EntryKind kindOf(const QWidget* input) const;
    QWidget* inputOf(QWidget* widget) const;
    void focusMoved(QWidget* from, QWidget* to);
    // The exit check of an entry, with its messages; false on a refusal.
    bool exitCheck(QWidget* input);
    bool honorExit(QLineEdit* edit);
    bool shapeExit(QLineEdit* edit);
    bool cardExit(QLineEdit* edit);
    QLineEdit* partnerOf(const QLineEdit* edit) const;
    // Whether an edit's text would be refused (no message).
    bool refused(QLineEdit* edit) const;
    // Every entry of the pattern checked in page order: the first refused one,
    // its message shown; none when all pass.
    QWidget* refusedEntry();
    // The pattern on screen as a line, with its included/excluded choice.
    TPatternFields shownFields() const;
    // The name typed becomes the definition's.
    void takeName();
    // Prior, Next, Add and Copy leave the pattern on screen.
    void leavePattern();
    int alwaysCardCount() const;
    void focusInput(QWidget* input);
    void showMessage(const std::string& text);
    std::vector<QLineEdit*> checkedEdits() const;

    TDefineEnvironment env_;
    TDefineSession* session_ = nullptr;
    int patternIndex_ = 0;
    QWidget* entered_ = nullptr;
    bool checking_ = false;
    QPushButton* priorBtn_ = nullptr;
    QPushButton* nextBtn_ = nullptr;
    QPushButton* addBtn_ = nullptr;
    QPushButton* copyBtn_ = nullptr;
    QPushButton* deleteBtn_ = nullptr;
    QPushButton* resetBtn_ = nullptr;
    QLabel* shouldBe_ = nullptr;
    QRadioButton* rbInc_ = nullptr;
    QRadioButton* rbExc_ = nullptr;
    QLabel* patternNumber_ = nullptr;
    QLabel* patNameLabel_ = nullptr;
    QLineEdit* patName_ = nullptr;
    QTabBar* tabs_ = nullptr;
    TPatternPages* pages_ = nullptr;
};

} // namespace rq
