// The panels of the Bidding Decisions tabs, their captions and how a project
// fills their choices.
#include "analysis/compare_bids.h"
#include "controls/radio_group.h"
#include "controls/rodizi_grid.h"
#include "controls/rodizi_lab.h"
#include "dialogs/qt_texts.h"
#include "mainwindow/main_window.h"
#include "resources/texts.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>

namespace rq {
namespace {

// Builds the stacked widget that holds the five Bidding Decisions panels: Made exactly, Made at
// least, Compare, Invite and Accept. It also sets their captions in the current language and loads
// a project's stored choices into them. buildDecisionPanels creates every grid and radio group,
// and wires each grid's cell format and each group's click to TMain handlers. The radio groups
// start with empty captions, and applyDecisionCaptions fills them in afterwards.
// fillDecisionControls marks the decision rows stale, restores the stored choices under an
// updating guard and shows the stored tab's panel. That last step works because the panels are
// added to the stack in tab order.
constexpr int kTricksRows = 15; // the titles and 0 to 13 tricks
constexpr int kTricksRowHeight = 19;
// One title row, then one row for each compare row; CompareHeading sets the same count again when
// it draws.
constexpr int kCompareRows = 1 + CompareRowCount;
constexpr int kCompareRowHeight = 20;
// The suit marks of the game-try suit items, spades first.
constexpr std::array<const char*, SuitCount> kSuitMarks = {"!s", "!h", "!d", "!c"};

// A named, empty frame parented to the stack. Each panel built on it becomes a page only when
// buildDecisionPanels adds it at the end.
QFrame* decisionPanel(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    return frame;
}

// Sets the column count, row count and default row height in one place. fitHeight later reads
// RowCount and DefaultRowHeight back from these settings.
TRodiziGrid* makeGrid(QWidget* parent, const char* name, const TDisplayContext* display, int cols,
                      int rows, int rowHeight) {
    auto* g = new TRodiziGrid(parent, display);
    g->setObjectName(name);
    g->SetColCount(cols);
    g->SetRowCount(rows);
    g->SetDefaultRowHeight(rowHeight);
    return g;
}

// A group of `items` radio items (captions come with the language) in `columns`.
TRadioGroup* radioGroup(QWidget* parent, const char* name, int items, int columns) {
    auto* group = new TRadioGroup(parent);
    group->setObjectName(name);
    group->SetItems(QStringList(items, QString()));
    group->SetColumns(columns);
    return group;
}

// A grid as high as its rows, with nothing below the last one.
void fitHeight(TRodiziGrid* grid) {
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows times row height, plus the frame at top and bottom; the tricks grids get 15 × 19 = 285
    // plus two frame widths. The height is not recomputed if the row count changes later, so
    // InviteHeading sets its own height again.
    grid->setFixedHeight(grid->RowCount() * grid->DefaultRowHeight() + 2 * grid->frameWidth());
}

} // namespace

// The order of the addWidget loop at the end fixes the stack indices (Exactly 0, At least 1,
// Compare 2, Invite 3, Accept 4). fillDecisionControls and decisionGrid rely on this order.
QWidget* TMain::buildDecisionPanels() {
    DecisionStack = new QStackedWidget(MainMidPanel);
    DecisionStack->setObjectName("DecisionStack");

    // Made exactly and Made at least: the grid with its declarer choice beside it.
    auto tricksPanel = [this](const char* panelName, const char* gridName, const char* groupName,
                              TRodiziGrid*& grid, TRadioGroup*& group) {
        QFrame* panel = decisionPanel(DecisionStack, panelName);
        auto* row = new QHBoxLayout(panel);
        // Six columns: the trick-count column followed by the five strains that
        // ExactlyAtLeastHeading titles.
        grid = makeGrid(panel, gridName, &display_, 6, kTricksRows, kTricksRowHeight);
        fitHeight(grid);
        grid->OnGetCellFormat = [this](TRodiziGrid*, int col, int r, TFormatOptions& format) {
            ExactlyGridGetCellFormat(col, r, format);
        };
        group = new TRadioGroup(panel);
        group->setObjectName(groupName);
        // Six empty items: the four seats plus the two partnerships, captioned later by
        // applyDecisionCaptions.
        group->SetItems(QStringList(6, QString()));
        // A declarer click goes through DecisionTabChange, which redraws the current tab.
        // ShowExactly and ShowAtLeast then store the new index in the settings.
        connect(group, &TRadioGroup::clicked, this, [this] { DecisionTabChange(); });
        // The grid takes the spare width (stretch 1), while the declarer group keeps its natural
        // width.
        row->addWidget(grid, 1, Qt::AlignTop);
        row->addWidget(group, 0, Qt::AlignTop);
        return panel;
    };
    ExactlyPanel = tricksPanel("ExactlyPanel", "ExactlyGrid", "DeclarerGroupExact", ExactlyGrid,
                               DeclarerGroupExact);
    AtleastPanel = tricksPanel("AtleastPanel", "AtLeastGrid", "DeclarerGroupAtLeast", AtLeastGrid,
                               DeclarerGroupAtLeast);

    ComparePanel = decisionPanel(DecisionStack, "ComparePanel");
    auto* compare = new QVBoxLayout(ComparePanel);
    // Six columns: contract, percent made, average tricks and N-S average score, then the two
    // "versus" titles that CompareHeading fills.
    CompareGrid =
        makeGrid(ComparePanel, "CompareGrid", &display_, 6, kCompareRows, kCompareRowHeight);
    fitHeight(CompareGrid);
    CompareGrid->OnGetCellFormat = [this](TRodiziGrid*, int col, int r, TFormatOptions& format) {
        CompareGridGetCellFormat(col, r, format);
    };
    compare->addWidget(CompareGrid);
    compare->addStretch(1);

    InvitePanel = decisionPanel(DecisionStack, "InvitePanel");
    auto* invite = new QVBoxLayout(InvitePanel);
    // Seven rows only to start with: InviteHeading resets the row count from its statistics and
    // fixes the height again.
    InviteGrid = makeGrid(InvitePanel, "InviteGrid", &display_, 6, 7, kCompareRowHeight);
    fitHeight(InviteGrid);
    InviteGrid->OnGetCellFormat = [this](TRodiziGrid*, int col, int r, TFormatOptions& format) {
        InviteGridGetCellFormat(col, r, format);
    };
    invite->addWidget(InviteGrid);
    // buildInviteChoices parents its holder to InvitePanel, so InvitePanel must already exist at
    // this point.
    invite->addWidget(buildInviteChoices());
    invite->addStretch(1);

    AcceptPanel = decisionPanel(DecisionStack, "AcceptPanel");
    auto* accept = new QVBoxLayout(AcceptPanel);
    auto* titles = new QHBoxLayout;
    TitleLeft = new QLabel(AcceptPanel);
    TitleLeft->setObjectName("TitleLeft");
    TitleRight = new QLabel(AcceptPanel);
    TitleRight->setObjectName("TitleRight");
    for (QLabel* title : {TitleLeft, TitleRight}) {
        title->setAlignment(Qt::AlignCenter);
        title->setFrameShape(QFrame::Panel);
        title->setFrameShadow(QFrame::Raised);
    }
    // With zero spacing here and in the panel's layout, the two seat titles sit directly on top of
    // the Accept grid.
    titles->setSpacing(0);
    titles->addWidget(TitleLeft);
    titles->addWidget(TitleRight, 1);
    accept->addLayout(titles);
    accept->setSpacing(0);
    // Unlike the other grids, this one gets no fitHeight: it keeps its scroll bar and stretches to
    // fill the panel.
    AcceptGrid = makeGrid(AcceptPanel, "AcceptGrid", &display_, 4, 7, kCompareRowHeight);
    AcceptGrid->OnGetCellFormat = [this](TRodiziGrid*, int col, int r, TFormatOptions& format) {
        AcceptGridGetCellFormat(col, r, format);
    };
    accept->addWidget(AcceptGrid, 1);
    accept->addSpacing(6);
    // buildAcceptChoices likewise needs AcceptPanel to exist first.
    accept->addWidget(buildAcceptChoices());

    // The order must match the tab order; see the note on buildDecisionPanels.
    for (QWidget* panel : {ExactlyPanel, AtleastPanel, ComparePanel, InvitePanel, AcceptPanel})
        DecisionStack->addWidget(panel);
    return DecisionStack;
}

// Builds four suit items in four columns, then moves each button and its suit mark into the
// group's grid layout. Item i's button goes to column 2i and its mark to column 2i+1; for example,
// hearts (item 1) has its button in column 2 and "!h" in column 3.
TRadioGroup* TMain::suitGroup(QWidget* parent, const char* name) {
    TRadioGroup* group = radioGroup(parent, name, SuitCount, SuitCount);
    // Items run spades to clubs; each is named by its suit mark beside it.
    auto* layout = qobject_cast<QGridLayout*>(group->layout());
    for (int item = 0; item < SuitCount; ++item) {
        auto* mark = new TRodiziLab(group, &display_);
        mark->SetCaption(kSuitMarks[static_cast<std::size_t>(item)]);
        mark->setFixedWidth(16);
        layout->addWidget(mark, 0, 2 * item + 1);
        layout->addWidget(group->Button(item), 0, 2 * item);
    }
    // GameTrySuitClick converts the item index into a suit as spade minus the index, so item 0
    // stands for spades.
    connect(group, &TRadioGroup::clicked, this, [this, group] { GameTrySuitClick(group); });
    return group;
}

// Builds one set of game-try, suit and "X if -2" groups, named from `names` in that order and
// stored through the three reference parameters. It is called once for the Invite tab and once for
// the Accept tab, so each tab has its own set; AdjustTrySuit and Xif2Click keep the two sets in
// step.
QLayout* TMain::gameTryChoices(QWidget* parent, const std::array<const char*, 3>& names,
                               TRadioGroup*& gameTry, TRadioGroup*& suit, TRadioGroup*& xif) {
    gameTry = radioGroup(parent, names[0], GameTryCount, 2);
    connect(gameTry, &TRadioGroup::clicked, this, [this, gameTry] { GameTryClick(gameTry); });
    suit = suitGroup(parent, names[1]);
    // Two items, No and Yes; item 1 means XIfDown2 is true.
    xif = radioGroup(parent, names[2], 2, 2);
    connect(xif, &TRadioGroup::clicked, this, [this, xif] { Xif2Click(xif); });
    auto* choices = new QHBoxLayout;
    choices->addWidget(gameTry, 0, Qt::AlignTop);
    auto* side = new QVBoxLayout;
    side->addWidget(suit);
    side->addWidget(xif);
    side->addStretch(1);
    choices->addLayout(side);
    choices->addStretch(1);
    return choices;
}

// The accept-value list sits on the left. On the right are the range text (ResultLab), the
// game-try caption and the game-try choices.
QWidget* TMain::buildInviteChoices() {
    auto* holder = new QWidget(InvitePanel);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 6, 0, 0);

    auto* list = new QVBoxLayout;
    AcceptWithLab = new QLabel(holder);
    AcceptWithLab->setObjectName("AcceptWithLab");
    AcceptWith = new QListWidget(holder);
    AcceptWith->setObjectName("AcceptWith");
    AcceptWith->setFixedWidth(120);
    AcceptWith->setMinimumHeight(150);
    // AcceptWithClick ignores row changes made while Project.Updating is set. ShowAWValue fills
    // this list under that guard, so refilling it does not trigger a rebuild.
    connect(AcceptWith, &QListWidget::currentRowChanged, this, [this] { AcceptWithClick(); });
    list->addWidget(AcceptWithLab);
    list->addWidget(AcceptWith, 1);
    row->addLayout(list);

    auto* right = new QVBoxLayout;
    ResultLab = new QLabel(holder);
    ResultLab->setObjectName("ResultLab");
    ResultLab->setWordWrap(true);
    GameTryLabel = new TRodiziLab(holder, &display_);
    GameTryLabel->setObjectName("GameTryLabel");
    GameTryLabel->SetWordWrap(true);
    GameTryLabel->setFont(font());
    // Fixed at one line of the window font plus 6 pixels, so word wrap cannot make it grow.
    GameTryLabel->setFixedHeight(QFontMetrics(font()).height() + 6);
    GameTryLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QLayout* choices = gameTryChoices(holder, {"GameTryRGInv", "GameTrySuitINV", "XifRGInv"},
                                      GameTryRGInv, GameTrySuitINV, XifRGInv);
    right->addWidget(ResultLab);
    right->addWidget(GameTryLabel);
    right->addLayout(choices);
    right->addStretch(1);
    row->addLayout(right, 1);
    return holder;
}

QWidget* TMain::buildAcceptChoices() {
    auto* holder = new QWidget(AcceptPanel);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // Four table-data items in one column; applyDecisionCaptions names them average IMPs, average
    // score, percent made and total deals.
    DataRG = radioGroup(holder, "DataRG", 4, 1);
    connect(DataRG, &TRadioGroup::clicked, this, [this] { TableDataChanged(); });
    row->addWidget(DataRG, 0, Qt::AlignTop);
    row->addLayout(gameTryChoices(holder, {"GameTryRGAcc", "GameTrySuitAcc", "XifRGAcc"},
                                  GameTryRGAcc, GameTrySuitAcc, XifRGAcc));
    row->addStretch(1);
    return holder;
}

// Maps a tab index to its grid, in the same order as the stack pages. Any index outside 0 to 4,
// such as -1, gives nullptr.
TRodiziGrid* TMain::decisionGrid(int tab) const {
    const std::array<TRodiziGrid*, 5> grids = {ExactlyGrid, AtLeastGrid, CompareGrid, InviteGrid,
                                               AcceptGrid};
    return tab >= 0 && tab < static_cast<int>(grids.size()) ? grids[static_cast<std::size_t>(tab)]
                                                            : nullptr;
}

void TMain::applyDecisionCaptions() {
    const TEngineState& engine = context_.Engine;
    // The engine's seat names from North through West, then N-S and E-W. These are the six items
    // each declarer group was built with.
    QStringList declarers;
    for (int seat = North; seat <= West; ++seat)
        declarers << QStr(engine.SeatNames[seat]);
    declarers << QTx(TextId::sb_northsouth) << QTx(TextId::sb_eastwest);
    for (TRadioGroup* group : {DeclarerGroupExact, DeclarerGroupAtLeast}) {
        group->setTitle(QTx(TextId::sb_declarer));
        group->SetItems(declarers);
    }
    const QStringList gameTries = {QTx(TextId::sb_hcp),        QTx(TextId::sb_adjtotpts),
                                   QTx(TextId::sb_longsuittp), QTx(TextId::sb_shortsuittp),
                                   QTx(TextId::sb_zar),        QTx(TextId::sb_ltc)};
    for (TRadioGroup* group : {GameTryRGInv, GameTryRGAcc}) {
        group->setTitle(QTx(TextId::mw_gametry));
        group->SetItems(gameTries);
    }
    for (TRadioGroup* group : {XifRGInv, XifRGAcc}) {
        group->setTitle(QTx(TextId::mw_xifdown2));
        group->SetItems({QTx(TextId::sb_no), QTx(TextId::sb_yes)});
    }
    DataRG->setTitle(QTx(TextId::mw_tabledata));
    DataRG->SetItems({QTx(TextId::sb_averageimps), QTx(TextId::sb_averagescore),
                      QTx(TextId::sb_pctmade), QTx(TextId::sb_totaldeals)});
    AcceptWithLab->setText(QTx(TextId::sb_northaccepts) + ":");
    // The Accept grid's two titles: North's seat name on the left, South's on the right.
    TitleLeft->setText(QStr(engine.SeatNames[North]));
    TitleRight->setText(QStr(engine.SeatNames[South]));
}

void TMain::fillDecisionControls() {
    TProjectSettings& settings = context_.Project.Settings;
    // Forces the next visit to Invite or Accept to rebuild the decision rows, because
    // DecisionTabChange rebuilds only when a stale flag is set.
    decisionState_.DecisionRowsStale = true;
    // In Advanced Mode, "X if -2" is cleared before the restore, so both X-if groups show No.
    if (context_.Run.AdvancedMode) settings.XIfDown2 = false;
    restoreDecisionChoices();
    // Relies on the stack pages being in tab order.
    DecisionStack->setCurrentIndex(settings.DecisionTabIndex);
}

void TMain::restoreDecisionChoices() {
    const TProjectSettings& settings = context_.Project.Settings;
    TUpdatingGuard updating(context_.Project);
    DeclarerGroupExact->SetItemIndex(settings.WhoMadeExactly);
    DeclarerGroupAtLeast->SetItemIndex(settings.WhoMadeAtLeast);
    // Sets both game-try groups and both suit groups from the settings, then enables or disables
    // the suit groups.
    AdjustTrySuit();
    XifRGInv->SetItemIndex(settings.XIfDown2 ? 1 : 0);
    XifRGAcc->SetItemIndex(settings.XIfDown2 ? 1 : 0);
    DataRG->SetItemIndex(settings.AcceptDataType);
}

} // namespace rq
