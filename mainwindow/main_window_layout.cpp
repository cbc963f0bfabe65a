// The controls of the main window and where they sit. Captions are set by
// LanguageChange; colours by SetColors.
#include "controls/bid_box.h"
#include "controls/rodizi_grid.h"
#include "controls/rodizi_lab.h"
#include "controls/select_on_entry.h"
#include "mainwindow/main_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace rq {
namespace {

// Indexed by the seat number 0 to 3 in buildHandPanel; each letter becomes part of that seat's
// panel, label and grid object names, so seat 2 gives PanelHandS, HDS and GridS.
constexpr std::array<const char*, 4> kSeatLetters = {"N", "E", "S", "W"};
// Object names for the seat buttons, in the same seat order as kSeatLetters.
constexpr std::array<const char*, 4> kSeatButtons = {"NorthBtn", "EastBtn", "SouthBtn", "WestBtn"};
// A seat's card rows: the suit mark column, the lowest row whatever the font,
// and the widest holding a row can show.
constexpr int kSuitMarkWidth = 15;
// Floor for the row height in fitCardRows: a font 14 pixels high gives 14 + 2 = 16, so the rows
// stay at 20.
constexpr int kMinCardRowHeight = 20;
// Measured with the grid's own font to set its minimum width, so a suit holding all thirteen cards
// fits on one row.
constexpr const char* kLongestHolding = "A K Q J 10 9 8 7 6 5 4 3 2";

// Makes a named frame that fills its background from its palette; the parent owns it through Qt's
// parent-child ownership.
QFrame* panel(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setAutoFillBackground(true);
    return frame;
}

// Makes a named TRodiziGrid bound to the shared display context and sized to cols by rows; callers
// fix its height and columns afterwards, as fitCardRows and LeadsHeading do.
TRodiziGrid* grid(QWidget* parent, const char* name, const TDisplayContext* display, int cols,
                  int rows) {
    auto* g = new TRodiziGrid(parent, display);
    g->setObjectName(name);
    g->SetColCount(cols);
    g->SetRowCount(rows);
    return g;
}

// The four card rows of a seat always show whole: rows as high as the font
// needs, the grid as high as the four rows and as wide as the longest holding,
// the holdings column filling the width. Scroll bars would only cover a row.
void fitCardRows(TRodiziGrid& rows) {
    const QFontMetrics metrics(rows.font());
    // With no fixed heading row, all four rows hold cards and the height below counts only them.
    rows.SetFixedRows(0);
    rows.SetVertLines(false);
    // A font 18 high gives max(20, 20) = 20; a font 24 high gives 26.
    rows.SetDefaultRowHeight(std::max(kMinCardRowHeight, metrics.height() + 2));
    rows.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows.SetColWidths(0, kSuitMarkWidth);
    rows.horizontalHeader()->setStretchLastSection(true);
    // frameWidth is one side, so it is doubled for top and bottom, and again for left and right.
    const int frame = 2 * rows.frameWidth();
    // Four rows of 20 pixels with a 1-pixel frame give 4 * 20 + 2 = 82; a fixed height means
    // layouts can neither squeeze nor stretch the rows.
    rows.setFixedHeight(rows.RowCount() * rows.DefaultRowHeight() + frame);
    // The text starts two pixels into its cell; two more keep it off the frame.
    rows.setMinimumWidth(kSuitMarkWidth + metrics.horizontalAdvance(kLongestHolding) + 4 + frame);
}

} // namespace

// Builds the File, Database, Test and Help menus, each action wired to its TMain handler, and then
// hands over to the project, file and tool menu builders.
void TMain::buildMenus() {
    FileMenu = menuBar()->addMenu(QString());
    FileMenu->setObjectName("FileMenu");
    ExitMenu = FileMenu->addAction(QString(), this, &TMain::ExitMenuClick);
    ExitMenu->setObjectName("ExitMenu");

    DbMenu = menuBar()->addMenu(QString());
    DbMenu->setObjectName("DbMenu");
    // Delete library items (tag 6) is added with its dialog; Delete projects
    // (tag 9) is a project command, put in its place by buildProjectMenus.
    const std::array<std::pair<const char*, int>, 10> databaseItems = {{
        {"ConnectQN", 0},
        {"ConnectDB", 1},
        {"BackupDB", 2},
        {"RestoreDB", 3},
        {"ExportLibrary", 4},
        {"ImportLibrary", 5},
        {"ExportProjects", 7},
        {"ImportProjects", 8},
        {"CreateDB", 10},
        {"DeleteProjectDeals", 11},
    }};
    // Each lambda captures its own tag by value, so a click passes that item's tag to
    // DBMaintenance; the tag is also kept as the "Tag" property, and the action is appended to
    // DatabaseActions in menu order.
    for (const auto& [name, tag] : databaseItems) {
        QAction* item = DbMenu->addAction(QString(), this, [this, tag] { DBMaintenance(tag); });
        item->setObjectName(name);
        item->setProperty("Tag", tag);
        DatabaseActions.push_back(item);
    }

    TestMenu = menuBar()->addMenu(QString());
    TestMenu->setObjectName("TestMenu");
    // The Test menu starts hidden; startUp shows it only when tester mode is on.
    TestMenu->menuAction()->setVisible(false);
    ToggleTestMode = TestMenu->addAction(QString(), this, &TMain::ToggleTestModeClick);
    ToggleTestMode->setObjectName("ToggleTestMode");
    ToggleTestMode->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    ToggleTestModeDefault =
        TestMenu->addAction(QString(), this, &TMain::ToggleTestModeDefaultClick);
    ToggleTestModeDefault->setObjectName("ToggleTestModeDefault");
    miToggleOptimization = TestMenu->addAction(QString(), this, &TMain::miToggleOptimizationClick);
    miToggleOptimization->setObjectName("miToggleOptimization");
    miVerifyDatabase = TestMenu->addAction(QString(), this, &TMain::miVerifyDatabaseClick);
    miVerifyDatabase->setObjectName("miVerifyDatabase");

    // HelpBtn is the Help menu itself and HelpMenu its first action.
    HelpBtn = menuBar()->addMenu(QString());
    HelpBtn->setObjectName("HelpBtn");
    HelpMenu = HelpBtn->addAction(QString(), this, &TMain::HelpBtnClick);
    HelpMenu->setObjectName("HelpMenu");
    HelpMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    MiContact = HelpBtn->addAction(QString(), this, &TMain::MiContactClick);
    MiContact->setObjectName("MiContact");

    buildProjectMenus();
    buildFileMenus();
    buildToolMenus();
}

// Puts the hand panel across the top and, below it, the left panel, the mode panels and the right
// panel side by side; the side panels have fixed widths of 260 and 230, so the mode panels with
// stretch 1 take all the spare width, and the lower row takes the spare height.
void TMain::buildLayout() {
    // MainPanel becomes the central widget, which the main window then owns.
    auto* main = panel(this, "MainPanel");
    auto* layout = new QVBoxLayout(main);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(buildHandPanel());

    auto* lower = new QHBoxLayout;
    lower->addWidget(buildLeftPanel());
    lower->addWidget(buildModePanels(), 1);
    lower->addWidget(buildRightPanel());
    layout->addLayout(lower, 1);
    setCentralWidget(main);
}

// Builds one column per seat, all with equal stretch: the seat button, the summary label, the card
// grid (which starts hidden, leaving the summary shown), and in North's column also a hidden
// TechModeLabel.
QWidget* TMain::buildHandPanel() {
    HandDefinitionBox = new QGroupBox(this);
    HandDefinitionBox->setObjectName("HandDefinitionBox");
    auto* row = new QHBoxLayout(HandDefinitionBox);
    for (int seat = 0; seat < 4; ++seat) {
        auto* seatPanel =
            panel(HandDefinitionBox, ("PanelHand" + std::string(kSeatLetters[seat])).c_str());
        auto* column = new QVBoxLayout(seatPanel);
        column->setContentsMargins(2, 2, 2, 2);
        SeatButtons[seat] = new QPushButton(seatPanel);
        SeatButtons[seat]->setObjectName(kSeatButtons[seat]);
        SeatButtons[seat]->setProperty("Tag", seat);
        HandLabels[seat] = new TRodiziLab(seatPanel, &display_);
        HandLabels[seat]->setObjectName(("HD" + std::string(kSeatLetters[seat])).c_str());
        HandLabels[seat]->SetWordWrap(true);
        // The summary is wrapped to the panel's width and given all its lines.
        HandLabels[seat]->SetFitWidth(true);
        HandLabels[seat]->setFont(font());
        HandGrids[seat] =
            grid(seatPanel, ("Grid" + std::string(kSeatLetters[seat])).c_str(), &display_, 2, 4);
        // The fixed height set here is what the summary label copies below, so the fit has to come
        // before that copy.
        fitCardRows(*HandGrids[seat]);
        // The grid pointer is dropped, so GridHandGetCellFormat sees only the column and row and
        // cannot tell which seat's grid asked.
        HandGrids[seat]->OnGetCellFormat = [this](TRodiziGrid*, int col, int row,
                                                  TFormatOptions& format) {
            GridHandGetCellFormat(col, row, format);
        };
        HandGrids[seat]->hide();
        // A seat's summary takes the room of its card rows, so that the
        // window keeps its layout whichever way the seats are defined.
        HandLabels[seat]->setMinimumHeight(HandGrids[seat]->minimumHeight());
        column->addWidget(SeatButtons[seat]);
        column->addWidget(HandLabels[seat]);
        column->addWidget(HandGrids[seat]);
        if (seat == North) {
            TechModeLabel = new QLabel(seatPanel);
            TechModeLabel->setObjectName("TechModeLabel");
            TechModeLabel->hide();
            column->addWidget(TechModeLabel);
        }
        // The stretch holds the seat's widgets at the top when the row is taller than they need.
        column->addStretch(1);
        row->addWidget(seatPanel, 1);
    }
    return HandDefinitionBox;
}

// Builds a fixed 260-pixel column holding the deal-count row, the create button, the three
// contract boxes, the vulnerability choice, the analyse and preview buttons (both disabled at
// first), a hidden progress label and bar, and a hidden time panel.
QWidget* TMain::buildLeftPanel() {
    PanLeft4 = panel(this, "PanLeft4");
    PanLeft4->setFixedWidth(260);
    auto* column = new QVBoxLayout(PanLeft4);

    auto* dealsRow = new QHBoxLayout;
    DealNumberLabel = new QLabel(PanLeft4);
    DealNumber = new QLineEdit(PanLeft4);
    DealNumber->setObjectName("DealNumber");
    // Four digits, digits only.
    DealNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), DealNumber));
    DealNumber->setMaximumWidth(70);
    SelectAllOnEntry(*DealNumber); // what is typed replaces the number shown
    // textChanged fires on every edit and also when the text is set from code.
    connect(DealNumber, &QLineEdit::textChanged, this, &TMain::DealNumberChange);
    dealsRow->addWidget(DealNumberLabel);
    dealsRow->addWidget(DealNumber);
    dealsRow->addStretch(1);
    column->addLayout(dealsRow);

    CreateDealsBtn = new QPushButton(PanLeft4);
    CreateDealsBtn->setObjectName("CreateDealsBtn");
    connect(CreateDealsBtn, &QPushButton::clicked, this, &TMain::CreateDealsBtnClick);
    column->addWidget(CreateDealsBtn);

    LeadBox = new TBidBox(PanLeft4, &display_);
    LeadBox->setObjectName("LeadBox");
    ABox = new TBidBox(PanLeft4, &display_);
    ABox->setObjectName("ABox");
    BBox = new TBidBox(PanLeft4, &display_);
    BBox->setObjectName("BBox");
    // The order fixes the index passed to ContractBoxClick: 0 for LeadBox, 1 for ABox, 2 for BBox;
    // startUp also walks this array to set the box style.
    ContractBoxes = {LeadBox, ABox, BBox};
    for (std::size_t i = 0; i < ContractBoxes.size(); ++i) {
        column->addWidget(ContractBoxes[i]);
        connect(ContractBoxes[i], &TBidBox::changed, this,
                [this, i] { ContractBoxClick(static_cast<int>(i)); });
    }

    VulGroup = new QGroupBox(PanLeft4);
    VulGroup->setObjectName("VulGroup");
    auto* vulnerabilities = new QVBoxLayout(VulGroup);
    auto* vulChoice = new QButtonGroup(VulGroup);
    for (int i = 0; i < 4; ++i) {
        VulButtons[i] = new QRadioButton(VulGroup);
        // Button ids 0 to 3 match the array index; idClicked fires only on clicks, so the
        // setChecked on button 0 below does not call VulGroupClick.
        vulChoice->addButton(VulButtons[i], i);
        vulnerabilities->addWidget(VulButtons[i]);
    }
    VulButtons[0]->setChecked(true);
    connect(vulChoice, &QButtonGroup::idClicked, this, [this] { VulGroupClick(); });
    column->addWidget(VulGroup);

    AnalyzeBtn = new QPushButton(PanLeft4);
    AnalyzeBtn->setObjectName("AnalyzeBtn");
    AnalyzeBtn->setEnabled(false);
    connect(AnalyzeBtn, &QPushButton::clicked, this, &TMain::AnalyzeBtnClick);
    column->addWidget(AnalyzeBtn);
    PreviewDeals = new QPushButton(PanLeft4);
    PreviewDeals->setObjectName("PreviewDeals");
    PreviewDeals->setEnabled(false);
    column->addWidget(PreviewDeals);

    CreateLabel = new QLabel(PanLeft4);
    CreateLabel->setObjectName("CreateLabel");
    CreateLabel->hide();
    PBarCreate = new QProgressBar(PanLeft4);
    PBarCreate->setObjectName("PBarCreate");
    PBarCreate->setAlignment(Qt::AlignCenter); // "n of N boards"
    PBarCreate->hide();
    column->addWidget(CreateLabel);
    column->addWidget(PBarCreate);

    TimePanel = panel(PanLeft4, "TimePanel");
    auto* times = new QVBoxLayout(TimePanel);
    times->setContentsMargins(0, 0, 0, 0);
    TimeLab = new QLabel(TimePanel);
    TimeLab->setObjectName("TimeLab");
    PlayTime = new QLabel(TimePanel);
    PlayTime->setObjectName("PlayTime");
    times->addWidget(TimeLab);
    times->addWidget(PlayTime);
    TimePanel->hide();
    column->addWidget(TimePanel);
    column->addStretch(1);
    return PanLeft4;
}

// Builds a tab bar above a stacked widget; the three tabs stand over the three pages added below,
// and tab changes go to MainTabClicked.
QWidget* TMain::buildModePanels() {
    auto* holder = new QWidget(this);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    MainTab = new QTabBar(holder);
    MainTab->setObjectName("MainTab");
    MainTab->setExpanding(false);
    MainTab->setDrawBase(false);
    for (int i = 0; i < 3; ++i)
        MainTab->addTab(QString());
    connect(MainTab, &QTabBar::currentChanged, this, &TMain::MainTabClicked);
    column->addWidget(MainTab);

    MainStack = new QStackedWidget(holder);
    MainStack->setObjectName("MainStack");
    LeadPanel = panel(MainStack, "LeadPanel");
    auto* leads = new QVBoxLayout(LeadPanel);
    // Column 0 holds the lead-group names and columns 1 to 4 the numbers showLeadNumbers writes;
    // the single row is the heading until LeadsHeading sets the row count.
    LeadGrid = grid(LeadPanel, "LeadGrid", &display_, 5, 1);
    LeadGrid->Sortable = true;
    LeadGrid->SortKind = 5;
    // The grids' yellow sort arrow would vanish on the lead table's colours.
    LeadGrid->FormatOptions.ArrowColor = Qt::black;
    // "MP Pct." is kept for the statistics output but not shown.
    LeadGrid->setColumnHidden(3, true);
    LeadGrid->OnGetCellFormat = [this](TRodiziGrid*, int col, int row, TFormatOptions& format) {
        LeadGridGetCellFormat(col, row, format);
    };
    // Only column-header clicks reach the sort handler; row-header clicks are ignored.
    LeadGrid->OnHeaderClick = [this](TRodiziGrid*, bool isColumn, int index) {
        if (isColumn) LeadGridHeaderClick(index);
    };
    leads->addWidget(LeadGrid);
    // The grid is as high as its rows.
    leads->addStretch(1);

    MainMidPanel = panel(MainStack, "MainMidPanel");
    auto* mid = new QVBoxLayout(MainMidPanel);
    mid->setSpacing(0);
    DecisionTab = new QTabBar(MainMidPanel);
    DecisionTab->setObjectName("DecisionTab");
    DecisionTab->setExpanding(false);
    DecisionTab->setDrawBase(false);
    // Five decision tabs sit above the decision panels; their changes go to DecisionTabClicked.
    for (int i = 0; i < 5; ++i)
        DecisionTab->addTab(QString());
    connect(DecisionTab, &QTabBar::currentChanged, this, &TMain::DecisionTabClicked);
    mid->addWidget(DecisionTab);
    // The decision panels take all the spare height below their tab bar.
    mid->addWidget(buildDecisionPanels(), 1);

    // Page order in MainStack: 0 is the lead table, 1 the decision panels, 2 the practice panel.
    MainStack->addWidget(LeadPanel);
    MainStack->addWidget(MainMidPanel);
    MainStack->addWidget(buildPracticePanel());
    column->addWidget(MainStack, 1);
    return holder;
}

// Builds a fixed 230-pixel column: a 5-by-12 statistics grid, the par score, then btPlayDD, which
// is disabled at first.
QWidget* TMain::buildRightPanel() {
    BotRightSide = panel(this, "BotRightSide");
    BotRightSide->setFixedWidth(230);
    auto* column = new QVBoxLayout(BotRightSide);
    StatisticsPanel = panel(BotRightSide, "StatisticsPanel");
    auto* stats = new QVBoxLayout(StatisticsPanel);
    stats->setContentsMargins(0, 0, 0, 0);
    StatisticsGrid = grid(StatisticsPanel, "StatisticsGrid", &display_, 5, 12);
    stats->addWidget(StatisticsGrid);
    stats->addLayout(buildParScore());
    // The stretch pushes btPlayDD to the bottom of the statistics panel.
    stats->addStretch(1);
    btPlayDD = new QPushButton(StatisticsPanel);
    btPlayDD->setObjectName("btPlayDD");
    btPlayDD->setEnabled(false);
    connect(btPlayDD, &QPushButton::clicked, this, &TMain::btPlayDDClick);
    stats->addWidget(btPlayDD);
    column->addWidget(StatisticsPanel, 1);
    return BotRightSide;
}

} // namespace rq
