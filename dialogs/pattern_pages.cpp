/*
 * Builds the three stacked pages of the pattern view (Basic, More and the partnership page) and
 * records, while building, which widgets need translated captions and which range panel shows
 * which pattern field. The constructor builds each page through small factory helpers; `caption`
 * adds widgets to `captions_`, and `range` adds panels to `ranges_` together with their field.
 * `Translate` then walks `captions_` to set every text, refills the rule drop-down and sets the
 * third page's title. Help marks, page buttons and swap buttons act on nothing themselves: they
 * pass their tag, delta or pair to the `OnHelp`, `OnPageButton` and `OnSwap` callbacks when those
 * are set.
 */
#include "dialogs/pattern_pages.h"

#include "controls/bid_box.h"

#include "controls/range_panel.h"
#include "controls/rodizi_lab.h"
#include "dialogs/qt_texts.h"
#include "engine/engine_state.h"
#include "resources/texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rq {
namespace {

namespace pf = PatternField;

// Unscaled size of a range panel in pixels; `range` multiplies both by the engine's PPIRatio, and
// suit and pair marks reuse the height so their rows line up with the ranges.
constexpr int kRangeWidth = 79;
constexpr int kAdvancedModeHelp = 8; // help link of the Advanced Mode bid
constexpr int kRangeHeight = 22;
// Both tables are indexed by suit number; `kSuitNames` supplies the suffix of per-suit control
// names, so a suit's controls, such as "Basic" plus that suffix, end in the suit's number.
const char* kSuitMarkup[SuitCount] = {"!c", "!d", "!h", "!s"};
const char* kSuitNames[SuitCount] = {"0", "1", "2", "3"};

} // namespace

// A captioned range: its caption, control name, pattern field and extent, and
// where the page keeps it (when it does).
struct TPatternPages::RangeRow {
    // Caption text of the row's label, shown in column 0 of the box's grid.
    TextId label;
    const char* name;
    int field, low, high;
    bool decimals;
    // Where `rangeBox` stores the created panel, such as `tpRange_`; nullptr when the page does
    // not keep that row's panel.
    TRangePanel** kept;
};

TPatternPages::TPatternPages(const TDefineEnvironment& env, QWidget* parent)
    : QStackedWidget(parent), env_(env) {
    // The order here fixes the stack indices 0, 1 and 2 that `PageTitle` and `PageOf` rely on.
    pages_ = {buildBasicPage(), buildMorePage(), buildPairPage()};
    for (QWidget* page : pages_)
        addWidget(page);
    // Sets every caption once after all pages exist, because `Translate` reads `mustMeet_` and the
    // per-suit edit arrays that the More page fills; North gives the North + South title until a
    // caller passes another seat.
    Translate(North);
}

QWidget* TPatternPages::caption(QWidget* widget, TextId id) {
    // Returns the widget so callers can register and insert it in a single `addWidget` expression.
    captions_.emplace_back(widget, id);
    return widget;
}

QGroupBox* TPatternPages::group(QWidget* parent, const char* name, TextId title) {
    auto* box = new QGroupBox(parent);
    box->setObjectName(name);
    caption(box, title);
    return box;
}

TRangePanel* TPatternPages::range(QWidget* parent, const QString& name, int field, int low,
                                  int high, bool decimals) {
    auto* panel = new TRangePanel(parent);
    panel->setObjectName(name);
    // Decimals and the extent are set before `FillLists` is called.
    panel->SetDecimalOK(decimals);
    panel->SetMinLow(low);
    panel->SetMaxHigh(high);
    panel->FillLists();
    // Example: a PPIRatio of 1.5 gives 79 × 1.5 = 118.5, truncated to 118, by 22 × 1.5 = 33
    // pixels.
    const double scale = env_.Engine.PPIRatio;
    panel->setFixedSize(static_cast<int>(kRangeWidth * scale),
                        static_cast<int>(kRangeHeight * scale));
    panel->SetScreenScale(scale);
    // Every range made here is recorded with its field, so the view can find the field behind each
    // panel through `RangeInputs`.
    ranges_.push_back({panel, field});
    return panel;
}

QLineEdit* TPatternPages::edit(QWidget* parent, const QString& name, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // Caps how many characters can be typed into the edit box.
    box->setMaxLength(maxLength);
    return box;
}

QPushButton* TPatternPages::helpMark(QWidget* parent, int tag) {
    auto* mark = new QPushButton(QStringLiteral("?"), parent);
    // The tag appears both in the object name and in the "Tag" property, so help mark 2 is named
    // "HelpPanel2".
    mark->setObjectName(QStringLiteral("HelpPanel%1").arg(tag));
    mark->setProperty("Tag", tag);
    mark->setProperty("themed", false);
    // No focus and no auto-default, so Tab skips the mark and Enter in the dialog does not press
    // it.
    mark->setFocusPolicy(Qt::NoFocus);
    mark->setAutoDefault(false);
    mark->setFixedSize(20, 20);
    mark->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid rgb(128, 128, 160);"
                                       " border-radius: 10px; color: rgb(0, 0, 160);"
                                       " font-weight: bold; background: white; }"));
    // A click only passes the tag on; nothing happens while `OnHelp` is unset.
    connect(mark, &QPushButton::clicked, this, [this, tag] {
        if (OnHelp) OnHelp(tag);
    });
    return mark;
}

QPushButton* TPatternPages::pageButton(QWidget* parent, const char* name, int delta) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty("Tag", -1);
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoDefault(false);
    // Any positive delta gets the next-page caption; zero or negative gets the previous-page
    // caption.
    caption(button, delta > 0 ? TextId::df_nextpage : TextId::df_prevpage);
    connect(button, &QPushButton::clicked, this, [this, delta] {
        if (OnPageButton) OnPageButton(delta);
    });
    return button;
}

QWidget* TPatternPages::suitMark(QWidget* parent, int suit) {
    auto* mark = new TRodiziLab(parent, env_.Display);
    mark->SetCaption(kSuitMarkup[suit]);
    mark->SetAlignment(Qt::AlignCenter);
    mark->setFixedSize(18, kRangeHeight);
    return mark;
}

QWidget* TPatternPages::pairMark(QWidget* parent, int pair, const QString& between) {
    auto* mark = new TRodiziLab(parent, env_.Display);
    // The caption is the first suit's markup, the `between` text, then the second suit's markup of
    // pair `pair` in `kSuitPairs`.
    mark->SetCaption(QString(kSuitMarkup[kSuitPairs[pair][0]]) + between +
                     kSuitMarkup[kSuitPairs[pair][1]]);
    mark->SetAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    mark->setFixedSize(46, kRangeHeight);
    return mark;
}

QGroupBox* TPatternPages::rangeBox(QWidget* parent, const char* name, TextId title,
                                   std::span<const RangeRow> rows, bool withHelp) {
    auto* box = group(parent, name, title);
    auto* grid = new QGridLayout(box);
    // Row i puts the caption in column 0, the range in column 1 and, with `withHelp`, help mark i
    // in column 2, so reordering rows changes which help link each mark opens.
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const RangeRow& s = rows[static_cast<std::size_t>(row)];
        grid->addWidget(caption(new QLabel(box), s.label), row, 0);
        TRangePanel* panel = range(box, s.name, s.field, s.low, s.high, s.decimals);
        if (s.kept) *s.kept = panel;
        grid->addWidget(panel, row, 1);
        // Help links 0..4: HCP, TP, LTC, ZAR, K-R.
        if (withHelp) grid->addWidget(helpMark(box, row), row, 2);
    }
    return box;
}

QGroupBox* TPatternPages::suitLengthBox(QWidget* parent, const char* name, TextId title,
                                        int (*field)(int suit), const char* prefix,
                                        std::array<TRangePanel*, SuitCount>& panels) {
    auto* box = group(parent, name, title);
    auto* grid = new QGridLayout(box);
    // Runs from spade down to club, and row 3 - suit places the highest suit on the top row; each
    // range covers 0 to 13 cards.
    for (int suit = spade; suit >= club; --suit) {
        grid->addWidget(suitMark(box, suit), 3 - suit, 0);
        panels[suit] = range(box, prefix + QString(kSuitNames[suit]), field(suit), 0, 13);
        grid->addWidget(panels[suit], 3 - suit, 1);
    }
    return box;
}

QWidget* TPatternPages::buildBasicPage() {
    auto* page = new QWidget(this);
    page->setObjectName("PanelBasic");
    auto* rows = new QVBoxLayout(page);

    // Strength, total-point basis and trump, lengths.
    auto* top = new QHBoxLayout;
    // Only the total-points row keeps its panel (`tpRange_`), and only LTC accepts decimals; as
    // the first box built with help, these rows get help marks 0 to 4.
    const RangeRow strengths[] = {{TextId::df_hcp, "HCPRange", pf::HCP, 0, 37, false, nullptr},
                                  {TextId::df_tps, "TPRange", pf::TP, 0, 37, false, &tpRange_},
                                  {TextId::df_ltc, "LTCRange", pf::LTC, 0, 12, true, nullptr},
                                  {TextId::df_zar, "ZARRange", pf::Zar, 8, 58, false, nullptr},
                                  {TextId::df_kr, "KRRange", pf::KR, 0, 36, false, nullptr}};
    top->addWidget(rangeBox(page, "StrengthBox", TextId::df_strength, strengths, true));

    auto* middle = new QVBoxLayout;
    distPtsBox_ = group(page, "DistPtsBox", TextId::df_tpbasis);
    auto* dl = new QVBoxLayout(distPtsBox_);
    auto* distGroup = new QButtonGroup(distPtsBox_);
    // Button id 0 is the dummy-points basis and id 1 the declarer-points basis.
    for (int i = 0; i < 2; ++i) {
        distPts_[i] = new QRadioButton(distPtsBox_);
        distPts_[i]->setObjectName(QStringLiteral("DistPts%1").arg(i));
        caption(distPts_[i], i == 0 ? TextId::df_dummypoints : TextId::df_declarerpoints);
        distGroup->addButton(distPts_[i], i);
        dl->addWidget(distPts_[i]);
    }
    middle->addWidget(distPtsBox_);
    trumpBox_ = group(page, "TrumpBox", TextId::df_trumpfortp);
    auto* tl = new QHBoxLayout(trumpBox_);
    auto* trumpGroup = new QButtonGroup(trumpBox_);
    const MarkupSettings settings = MarkupSettingsOf(env_.Display);
    // Buttons are laid out spade, heart, diamond, club, NT but stored in `trump_` by strain value,
    // and each is tinted with its strain's colour.
    for (int strain : {int(spade), int(heart), int(diamond), int(club), int(NT)}) {
        auto* button = new QRadioButton(StrainSymbolText(strain, settings), trumpBox_);
        button->setObjectName(QStringLiteral("TB%1").arg(strain));
        button->setProperty("Tag", strain);
        button->setStyleSheet(QStringLiteral("QRadioButton { color: %1; }")
                                  .arg(StrainColor(strain, settings).name()));
        trump_[static_cast<std::size_t>(strain)] = button;
        trumpGroup->addButton(button, strain);
        tl->addWidget(button);
    }
    // The box's "Tag" property holds the chosen strain; it starts as NT and each click on a trump
    // button updates it.
    trumpBox_->setProperty("Tag", NT);
    connect(trumpGroup, &QButtonGroup::idClicked, this,
            [this](int strain) { trumpBox_->setProperty("Tag", strain); });
    middle->addWidget(trumpBox_);
    middle->addStretch(1);
    top->addLayout(middle);

    top->addWidget(suitLengthBox(page, "SuitBox", TextId::df_length, pf::Length, "Basic", basic_));
    top->addStretch(1);
    rows->addLayout(top);

    // Relative lengths and shapes.
    auto* second = new QHBoxLayout;
    auto* rlBox = group(page, "RLBox", TextId::df_relativelength);
    auto* rg = new QGridLayout(rlBox);
    rg->setVerticalSpacing(2);
    const char* signs[3] = {">", "=", "<"};
    // Each pair gets a grid row: first suit, three boxes ">", "=", "<", then second suit. A box's
    // index is 3 × pair + k, so "<" of pair 2 is box 8, named "RL8", and its click goes to
    // `RLClick(8)`.
    for (int pair = 0; pair < kSuitPairCount; ++pair) {
        auto* first = new TRodiziLab(rlBox, env_.Display);
        first->SetCaption(kSuitMarkup[kSuitPairs[pair][0]]);
        first->setFixedSize(16, 20);
        rg->addWidget(first, pair, 0);
        for (int k = 0; k < 3; ++k) {
            const int box = 3 * pair + k;
            auto* check = new QCheckBox(signs[k], rlBox);
            check->setObjectName(QStringLiteral("RL%1").arg(box));
            connect(check, &QCheckBox::clicked, this, [this, box] { RLClick(box); });
            rl_[box] = check;
            rg->addWidget(check, pair, 1 + k);
        }
        auto* second = new TRodiziLab(rlBox, env_.Display);
        second->SetCaption(kSuitMarkup[kSuitPairs[pair][1]]);
        second->setFixedSize(16, 20);
        rg->addWidget(second, pair, 4);
    }
    second->addWidget(rlBox);
    for (int kind = 0; kind < 2; ++kind) {
        auto* box = group(page, kind == 0 ? "IncShapeBox" : "ExcShapeBox",
                          kind == 0 ? TextId::df_incshapes : TextId::df_excshapes);
        auto* g = new QGridLayout(box);
        // Eight edits of up to 7 characters in two columns of four: n = 6 goes to row (6 - 1) % 4
        // = 1, column (6 - 1) / 4 = 1.
        for (int n = 1; n <= 8; ++n) {
            QLineEdit* shape =
                edit(box, QStringLiteral("%1Shape%2").arg(kind == 0 ? "Inc" : "Exc").arg(n), 7);
            shape->setFixedWidth(56);
            (kind == 0 ? incShape_ : excShape_)[static_cast<std::size_t>(n - 1)] = shape;
            g->addWidget(shape, (n - 1) % 4, (n - 1) / 4);
        }
        second->addWidget(box, 0, Qt::AlignTop);
    }
    second->addStretch(1);
    rows->addLayout(second);

    // The shape examples and the page button.
    auto* third = new QHBoxLayout;
    auto* examples = group(page, "ExampleBox", TextId::df_shaperules);
    auto* el = new QVBoxLayout(examples);
    el->setSpacing(1);
    for (TextId id : {TextId::df_shaperule1, TextId::df_shaperule2, TextId::df_shaperule3,
                      TextId::df_shaperule4})
        el->addWidget(caption(new QLabel(examples), id));
    third->addWidget(examples, 1);
    // Only a next-page button here, because this is the first page.
    third->addWidget(pageButton(page, "NextTabBtn", 1), 0, Qt::AlignBottom);
    rows->addLayout(third);
    rows->addStretch(1);
    return page;
}

QWidget* TPatternPages::buildMorePage() {
    auto* page = new QWidget(this);
    page->setObjectName("PanelAdvanced");
    auto* rows = new QVBoxLayout(page);

    auto* top = new QHBoxLayout;
    // Count ranges without help marks, so the rule box's mark below takes link 5.
    const RangeRow counts[] = {
        {TextId::df_aces, "AcesRange", pf::Aces, 0, 4, false, nullptr},
        {TextId::df_kings, "KingsRange", pf::Kings, 0, 4, false, nullptr},
        {TextId::df_keycards, "KeyCardsRange", pf::KeyCards, 0, 5, false, nullptr},
        {TextId::df_controls, "ControlRange", pf::Controls, 0, 12, false, nullptr}};
    top->addWidget(rangeBox(page, "GroupBox1", TextId::df_keycardsbox, counts, false), 0,
                   Qt::AlignTop);

    auto* ruleColumn = new QVBoxLayout;
    auto* ruleBox = group(page, "MustMeetBox", TextId::df_mustmeet);
    auto* rl = new QHBoxLayout(ruleBox);
    mustMeet_ = new QComboBox(ruleBox);
    mustMeet_->setObjectName("MustMeet");
    rl->addWidget(mustMeet_, 1);
    rl->addWidget(helpMark(ruleBox, 5));
    ruleColumn->addWidget(ruleBox);
    balanced_ = new QCheckBox(page);
    balanced_->setObjectName("BalancedCB");
    caption(balanced_, TextId::df_balanced);
    connect(balanced_, &QCheckBox::clicked, this, [this] { BalancedCBClick(); });
    ruleColumn->addWidget(balanced_);
    // North's call with such a hand and its help mark, in the Bidding
    // Decisions mode only.
    auto* bidRow = new QHBoxLayout;
    // The Advanced Mode bid box is captioned through `captions_` like the other controls.
    techModeBox_ = new TBidBox(page, env_.Display);
    techModeBox_->setObjectName("TechModeBox");
    techModeBox_->SetLevMin(-1);
    techModeBox_->SetTrp(NT);
    techModeBox_->SetDcl(East);
    techModeBox_->SetAllowX(true);
    caption(techModeBox_, TextId::df_advancedmodebid);
    techModeHelp_ = helpMark(page, kAdvancedModeHelp);
    bidRow->addWidget(techModeBox_);
    bidRow->addWidget(techModeHelp_, 0, Qt::AlignVCenter);
    bidRow->addStretch(1);
    ruleColumn->addLayout(bidRow);
    // Starts hidden; the view shows it only when the mode calls for it.
    SetAdvancedModeBidShown(false);
    ruleColumn->addStretch(1);
    top->addLayout(ruleColumn);

    auto* pairs = group(page, "GroupBox5", TextId::df_combinedhcp);
    auto* pg = new QGridLayout(pairs);
    pg->setVerticalSpacing(2);
    // Pairs fill a three-row grid column by column: pair 4 goes to row 4 % 3 = 1, with its mark in
    // column 2 and its range in column 3; combined HCP per pair ranges from 0 to 20.
    for (int pair = 0; pair < kSuitPairCount; ++pair) {
        pg->addWidget(pairMark(pairs, pair, "+"), pair % 3, 2 * (pair / 3));
        pairHCP_[pair] =
            range(pairs, QStringLiteral("CH%1").arg(pair), pf::SuitPairHCP(pair), 0, 20);
        pg->addWidget(pairHCP_[pair], pair % 3, 2 * (pair / 3) + 1);
    }
    top->addWidget(pairs, 0, Qt::AlignTop);
    top->addStretch(1);
    rows->addLayout(top);

    // One row per suit, spades first.
    auto* suits = group(page, "GroupBox4", TextId::df_suitrequirements);
    auto* sg = new QGridLayout(suits);
    sg->setVerticalSpacing(3);
    const TextId heads[] = {TextId::df_tophonors, TextId::df_alwaysdeal, TextId::df_neverdeal,
                            TextId::df_singleton, TextId::df_length};
    // Headings fill row 0, columns 1 to 5; only the singleton heading (c == 3) word-wraps.
    for (int c = 0; c < 5; ++c) {
        auto* head = new QLabel(suits);
        head->setWordWrap(c == 3);
        sg->addWidget(caption(head, heads[c]), 0, c + 1, Qt::AlignBottom);
    }
    for (int suit = spade; suit >= club; --suit) {
        // Row 4 - suit leaves row 0 for the headings and puts the highest suit first.
        const int row = 4 - suit;
        const QString n = kSuitNames[suit];
        sg->addWidget(suitMark(suits, suit), row, 0);
        // Honour edits take at most 2 characters; the always and never edits take up to 40.
        honor_[suit] = edit(suits, "Honor" + n, 2);
        honor_[suit]->setFixedWidth(60);
        sg->addWidget(honor_[suit], row, 1);
        always_[suit] = edit(suits, "Always" + n, 40);
        sg->addWidget(always_[suit], row, 2);
        never_[suit] = edit(suits, "Never" + n, 40);
        sg->addWidget(never_[suit], row, 3);
        sing_[suit] = new QCheckBox(suits);
        sing_[suit]->setObjectName("Sing" + n);
        sg->addWidget(sing_[suit], row, 4, Qt::AlignHCenter);
        // Uses the same `pf::Length` field as the Basic page's length ranges, so `ranges_` holds
        // two panels for each suit-length field.
        adv_[suit] = range(suits, "Adv" + n, pf::Length(suit), 0, 13);
        sg->addWidget(adv_[suit], row, 5);
    }
    sg->setColumnStretch(2, 1);
    sg->setColumnStretch(3, 1);
    sg->setColumnMinimumWidth(4, 110);
    rows->addWidget(suits);

    auto* bottom = new QHBoxLayout;
    auto* swap = group(page, "GroupBox2", TextId::df_swap);
    auto* wl = new QHBoxLayout(swap);
    const MarkupSettings settings = MarkupSettingsOf(env_.Display);
    // One button per suit pair, named "Swap" plus both suit numbers; a click passes the pair index
    // to `OnSwap` when it is set.
    for (int pair = 0; pair < kSuitPairCount; ++pair) {
        const int a = kSuitPairs[pair][0];
        const int b = kSuitPairs[pair][1];
        auto* button = new QPushButton(StrainSymbolText(a, settings) + QStringLiteral(" \u2194 ") +
                                           StrainSymbolText(b, settings),
                                       swap);
        button->setObjectName(QStringLiteral("Swap%1%2").arg(a).arg(b));
        button->setProperty("Tag", -1);
        button->setFocusPolicy(Qt::TabFocus);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, pair] {
            if (OnSwap) OnSwap(pair);
        });
        wl->addWidget(button);
    }
    bottom->addWidget(swap);
    bottom->addStretch(1);
    bottom->addWidget(pageButton(page, "PrevTabBtn", -1), 0, Qt::AlignBottom);
    bottom->addWidget(pageButton(page, "NextTabBtn2", 1), 0, Qt::AlignBottom);
    rows->addLayout(bottom);
    rows->addStretch(1);
    return page;
}

QWidget* TPatternPages::buildPairPage() {
    auto* page = new QWidget(this);
    page->setObjectName("PanelPair");
    auto* rows = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;

    // The combined lengths use `pf::PairLength` and are named "Comb" plus the suit number.
    top->addWidget(
        suitLengthBox(page, "SuitBox1", TextId::df_combinedlength, pf::PairLength, "Comb", comb_),
        0, Qt::AlignTop);

    // Only the combined total-points panel is kept (`tpRangeComb_`); no help marks on this page.
    const RangeRow strengths[] = {
        {TextId::df_hcp, "HCPRangeComb", pf::PairHCP, 0, 40, false, nullptr},
        {TextId::df_tps, "TPRangeComb", pf::PairTP, 0, 55, false, &tpRangeComb_},
        {TextId::df_ltc, "LTCRangeComb", pf::PairLTC, 0, 24, true, nullptr},
        {TextId::df_zar, "ZARRangeComb", pf::PairZar, 16, 90, false, nullptr},
        {TextId::df_kr, "KRRangeComb", pf::PairKR, 0, 63, false, nullptr}};
    top->addWidget(rangeBox(page, "StrengthBoxComb", TextId::df_combinedstrength, strengths, false),
                   0, Qt::AlignTop);
    top->addStretch(1);
    rows->addLayout(top);
    rows->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(pageButton(page, "PrevTabBtn2", -1));
    rows->addLayout(bottom);
    return page;
}

void TPatternPages::Translate(int seat) {
    // Labels get text, group boxes get a title, and every button kind (push, radio, check) gets
    // text; a widget of none of these types is left unchanged.
    for (const auto& [widget, id] : captions_) {
        const QString text = QTx(id);
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(text);
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            box->setTitle(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(text);
    }
    // The drop-down is cleared and refilled in the new language, so the selected index is saved
    // first; on the first call it is -1 and falls back to 0, the "neither" entry.
    const int index = mustMeet_->currentIndex();
    mustMeet_->clear();
    mustMeet_->addItem(QTx(TextId::sb_neither));
    // Entries 1 to 4 are the rule text with "XX" replaced by 18, 19, 20 and 22 in turn.
    for (const char* rule : {"18", "19", "20", "22"})
        mustMeet_->addItem(QTx(TextId::sb_ruleof).replace(QStringLiteral("XX"), rule));
    mustMeet_->setCurrentIndex(index < 0 ? 0 : index);
    // The always and never boxes show their tooltip as placeholder text when empty; the honour
    // boxes get only the tooltip.
    for (QLineEdit* box : always_) {
        box->setToolTip(QTx(TextId::sb_alwayshave));
        box->setPlaceholderText(box->toolTip());
    }
    for (QLineEdit* box : never_) {
        box->setToolTip(QTx(TextId::sb_neverhave));
        box->setPlaceholderText(box->toolTip());
    }
    for (QLineEdit* box : honor_)
        box->setToolTip(QTx(TextId::sb_honorshave));
    const auto& names = env_.Engine.SeatNames;
    // Partners differ by 2 in seat number, so seat 1 gives names[1] + " + " + names[3], and seat 2
    // gives names[0] + " + " + names[2].
    const int first = seat % 2; // North and South, or East and West
    pairTitle_ = QStr(names[static_cast<std::size_t>(first)]) + QStringLiteral(" + ") +
                 QStr(names[static_cast<std::size_t>(first + 2)]);
}

QString TPatternPages::PageTitle(int page) const {
    switch (page) {
    case 0:
        return QTx(TextId::sb_basic);
    case 1:
        return QTx(TextId::sb_more);
    default:
        // Any page number other than 0 or 1 gets the partnership title set by `Translate`.
        return pairTitle_;
    }
}

int TPatternPages::PageOf(const QWidget* widget) const {
    // Walks from the widget up its parent chain and returns the index of the first page found; a
    // null widget, or one on no page, gives -1.
    for (; widget; widget = widget->parentWidget())
        for (int page = 0; page < 3; ++page)
            if (widget == pages_[static_cast<std::size_t>(page)]) return page;
    return -1;
}

} // namespace rq
