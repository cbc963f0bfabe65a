#pragma once
// The three pages of the pattern view (Basic, More and the partnership page)
// with every control of one pattern, and the way a pattern line is shown in
// them and read back from them.

#include "dialogs/define_environment.h"
#include "engine/pattern_line.h"
#include "engine/vocabulary.h"

#include <QStackedWidget>

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rq {

class TBidBox;
class TRangePanel;
enum class TextId : int;

// A range input and the pattern field it shows.
struct TRangeInput {
    TRangePanel* Panel;
    int Field;
};

class TPatternPages : public QStackedWidget {
    Q_OBJECT
public:
    TPatternPages(const TDefineEnvironment& env, QWidget* parent = nullptr);

    // Shows a line in the controls (every range with the full extent when
    // showFull). The included/excluded choice is the view's.
    void ShowFields(const TPatternFields& fields, bool showFull);
    // The line as the controls show it, starting from the empty template;
    // field 0 is left to the view.
    TPatternFields ReadFields() const;

    // The total-points basis and trump boxes are enabled only when a total
    // points range is set.
    void SetTotalPointsWidgets();
    // Exchanges the suits of pair k in the controls (ranges shown with their
    // full extent when showFull).
    void SwapSuits(int pair, bool showFull);
    // The balanced-hand preset when the box is checked.
    void BalancedCBClick();
    // ">" and "<" of one pair are never checked together.
    void RLClick(int box);
    // Excluded shapes only on an included pattern.
    void SetExcludedShapesEnabled(bool enabled);
    bool AnyExcludedShape() const;
    // The seat's partnership as the third page's title ("North + South").
    void Translate(int seat);

    // The caption of each page.
    QString PageTitle(int page) const;

    // Controls the view checks and tracks.
    const std::vector<TRangeInput>& RangeInputs() const { return ranges_; }
    TRangePanel* Basic(int suit) const { return basic_[suit]; }
    TRangePanel* Adv(int suit) const { return adv_[suit]; }
    QLineEdit* Honor(int suit) const { return honor_[suit]; }
    QLineEdit* Always(int suit) const { return always_[suit]; }
    QLineEdit* Never(int suit) const { return never_[suit]; }
    QLineEdit* IncShape(int n) const { return incShape_[n - 1]; } // n = 1..8
    QLineEdit* ExcShape(int n) const { return excShape_[n - 1]; }
    // The page a control stands on.
    int PageOf(const QWidget* widget) const;

    // Page buttons (delta -1 or +1) and help marks (the help link index).
    std::function<void(int delta)> OnPageButton;
    std::function<void(int link)> OnHelp;
    // A swap button of pair k.
    std::function<void(int pair)> OnSwap;

    bool ReadingPattern = false;

    // North's Advanced Mode bid box (field 35) on the More page with its help
    // mark, shown in the Bidding Decisions mode for North only; hidden, the
    // field keeps what it held.
    void SetAdvancedModeBidShown(bool shown);
    bool AdvancedModeBidShown() const { return advancedBidShown_; }
    TBidBox* TechModeBox() const { return techModeBox_; }
    QPushButton* TechModeHelp() const { return techModeHelp_; }
    // Drop-down boxes with their item texts, for dense screens.
    void SetBidBoxStyle(bool editable);

private:
    QWidget* buildBasicPage();
    QWidget* buildMorePage();
    QWidget* buildPairPage();
    struct RangeRow;
    TRangePanel* range(QWidget* parent, const QString& name, int field, int low, int high,
                       bool decimals = false);
    QGroupBox* group(QWidget* parent, const char* name, TextId title);
    // Ranges in a box, a captioned row each (with help mark k on row k when
    // withHelp).
    QGroupBox* rangeBox(QWidget* parent, const char* name, TextId title,
                        std::span<const RangeRow> rows, bool withHelp);
    // A length range per suit, spades first, named prefix + suit number.
    QGroupBox* suitLengthBox(QWidget* parent, const char* name, TextId title,
                             int (*field)(int suit), const char* prefix,
                             std::array<TRangePanel*, SuitCount>& panels);
    QLineEdit* edit(QWidget* parent, const QString& name, int maxLength);
    QPushButton* helpMark(QWidget* parent, int tag);
    QPushButton* pageButton(QWidget* parent, const char* name, int delta);
    QWidget* suitMark(QWidget* parent, int suit);
    QWidget* pairMark(QWidget* parent, int pair, const QString& between);

    TDefineEnvironment env_;
    std::vector<TRangeInput> ranges_;
    std::array<TRangePanel*, SuitCount> basic_{};
    std::array<TRangePanel*, SuitCount> adv_{};
    std::array<TRangePanel*, SuitCount> comb_{};
    std::array<TRangePanel*, 6> pairHCP_{};
    TRangePanel* tpRange_ = nullptr;
    TRangePanel* tpRangeComb_ = nullptr;
    std::array<QLineEdit*, SuitCount> honor_{};
    std::array<QLineEdit*, SuitCount> always_{};
    std::array<QLineEdit*, SuitCount> never_{};
    std::array<QCheckBox*, SuitCount> sing_{};
    std::array<QLineEdit*, 8> incShape_{};
    std::array<QLineEdit*, 8> excShape_{};
    std::array<QCheckBox*, 18> rl_{};
    std::array<QRadioButton*, StrainCount> trump_{};
    QGroupBox* trumpBox_ = nullptr;
    QGroupBox* distPtsBox_ = nullptr;
    std::array<QRadioButton*, 2> distPts_{};
    QComboBox* mustMeet_ = nullptr;
    QCheckBox* balanced_ = nullptr;
    std::array<QWidget*, 3> pages_{};
    QString pairTitle_;
    std::string advancedBid_; // field 35, kept as read
    TBidBox* techModeBox_ = nullptr;
    QPushButton* techModeHelp_ = nullptr;
    bool advancedBidShown_ = false;
    // Captions to translate: the widget and its text.
    std::vector<std::pair<QWidget*, TextId>> captions_;
    QWidget* caption(QWidget* widget, TextId id);
};

} // namespace rq
