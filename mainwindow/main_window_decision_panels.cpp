// The panels of the Bidding Decisions tabs, their captions and how a project
// fills their choices.
#include "analysis/compare_bids.h"
#include "controls/radio_group.h"
#include "controls/rodizi_grid.h"
#include "dialogs/qt_texts.h"
#include "mainwindow/main_window.h"
#include "resources/texts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>

namespace rq {
namespace {

constexpr int kTricksRows = 15; // the titles and 0 to 13 tricks
constexpr int kTricksRowHeight = 19;
constexpr int kCompareRows = 1 + CompareRowCount;
constexpr int kCompareRowHeight = 20;

QFrame* decisionPanel(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    return frame;
}

TRodiziGrid* makeGrid(QWidget* parent, const char* name, const TDisplayContext* display, int cols,
                      int rows, int rowHeight) {
    auto* g = new TRodiziGrid(parent, display);
    g->setObjectName(name);
    g->SetColCount(cols);
    g->SetRowCount(rows);
    g->SetDefaultRowHeight(rowHeight);
    return g;
}

// A grid as high as its rows, with nothing below the last one.
void fitHeight(TRodiziGrid* grid) {
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFixedHeight(grid->RowCount() * grid->DefaultRowHeight() + 2 * grid->frameWidth());
}

} // namespace

QWidget* TMain::buildDecisionPanels() {
    DecisionStack = new QStackedWidget(MainMidPanel);
    DecisionStack->setObjectName("DecisionStack");

    // Made exactly and Made at least: the grid with its declarer choice beside it.
    auto tricksPanel = [this](const char* panelName, const char* gridName, const char* groupName,
                              TRodiziGrid*& grid, TRadioGroup*& group) {
        QFrame* panel = decisionPanel(DecisionStack, panelName);
        auto* row = new QHBoxLayout(panel);
        grid = makeGrid(panel, gridName, &display_, 6, kTricksRows, kTricksRowHeight);
        fitHeight(grid);
        grid->OnGetCellFormat = [this](TRodiziGrid*, int col, int r, TFormatOptions& format) {
            ExactlyGridGetCellFormat(col, r, format);
        };
        group = new TRadioGroup(panel);
        group->setObjectName(groupName);
        group->SetItems(QStringList(6, QString()));
        connect(group, &TRadioGroup::clicked, this, [this] { DecisionTabChange(); });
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
    InviteGrid = makeGrid(InvitePanel, "InviteGrid", &display_, 6, 7, kCompareRowHeight);
    invite->addWidget(InviteGrid, 1);

    AcceptPanel = decisionPanel(DecisionStack, "AcceptPanel");
    auto* accept = new QVBoxLayout(AcceptPanel);
    AcceptGrid = makeGrid(AcceptPanel, "AcceptGrid", &display_, 4, 7, kCompareRowHeight);
    accept->addWidget(AcceptGrid, 1);

    for (QWidget* panel : {ExactlyPanel, AtleastPanel, ComparePanel, InvitePanel, AcceptPanel})
        DecisionStack->addWidget(panel);
    return DecisionStack;
}

TRodiziGrid* TMain::decisionGrid(int tab) const {
    const std::array<TRodiziGrid*, 5> grids = {ExactlyGrid, AtLeastGrid, CompareGrid, InviteGrid,
                                               AcceptGrid};
    return tab >= 0 && tab < static_cast<int>(grids.size()) ? grids[static_cast<std::size_t>(tab)]
                                                            : nullptr;
}

void TMain::applyDecisionCaptions() {
    const TEngineState& engine = context_.Engine;
    QStringList declarers;
    for (int seat = North; seat <= West; ++seat)
        declarers << QStr(engine.SeatNames[seat]);
    declarers << QTx(TextId::sb_northsouth) << QTx(TextId::sb_eastwest);
    for (TRadioGroup* group : {DeclarerGroupExact, DeclarerGroupAtLeast}) {
        group->setTitle(QTx(TextId::sb_declarer));
        group->SetItems(declarers);
    }
}

void TMain::fillDecisionControls() {
    const TProjectSettings& settings = context_.Project.Settings;
    decisionState_.DecisionRowsStale = true;
    DeclarerGroupExact->SetItemIndex(settings.WhoMadeExactly);
    DeclarerGroupAtLeast->SetItemIndex(settings.WhoMadeAtLeast);
    DecisionStack->setCurrentIndex(settings.DecisionTabIndex);
}

} // namespace rq
