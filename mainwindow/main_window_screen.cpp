// What the main window shows: the mode tabs, enabling, progress, caption,
// captions and colours, the open project, and the small menu commands.
#include "controls/bid_box.h"
#include "controls/form_theme.h"
#include "controls/radio_group.h"
#include "controls/rodizi_grid.h"
#include "controls/rodizi_lab.h"
#include "dialogs/database_form.h"
#include "dialogs/open_help_url.h"
#include "dialogs/qt_texts.h"
#include "engine/call_codes.h"
#include "mainwindow/enable_rules.h"
#include "mainwindow/main_window.h"
#include "mainwindow/maintenance_session.h"
#include "mainwindow/program_facts.h"
#include "mainwindow/project_session.h"
#include "mainwindow/run_timing.h"
#include "mainwindow/self_caption.h"
#include "projects/hand_panel.h"
#include "projects/project_commands.h"
#include "resources/texts.h"
#include "storage/database_trouble.h"
#include "storage/scratch_name.h"
#include "storage/sqlite_error.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>

#include <exception>
#include <optional>
#include <string>

namespace rq {
namespace {

// Tab strip colours: background, the active tab, the others, the hovered one.
QString tabSheet(TRGBColor background, TRGBColor active, TRGBColor passive, TRGBColor hover) {
    return QStringLiteral("QTabBar { background: %1; }"
                          " QTabBar::tab { background: %3; padding: 5px 14px; margin-right: 2px;"
                          " border: 1px solid %1; border-bottom: none; }"
                          " QTabBar::tab:selected { background: %2; font-weight: bold; }"
                          " QTabBar::tab:hover:!selected { background: %4; }")
        .arg(CssColor(background), CssColor(active), CssColor(passive), CssColor(hover));
}

// Items of the menus that the later commands bring, found by their names.
void enableAction(QObject* window, const char* name, bool enabled) {
    if (auto* action = window->findChild<QAction*>(name)) action->setEnabled(enabled);
}

} // namespace

// ---- the mode tabs -----------------------------------------------------------

void TMain::showTabOf(QTabBar* bar, int index) {
    TUpdatingGuard updating(context_.Project);
    if (index >= 0 && index < bar->count()) bar->setCurrentIndex(index);
}

void TMain::MainTabClicked(int index) {
    if (context_.Project.Updating) return;
    // The tab must keep showing the mode the run works in, and the mode the
    // open hand-definition dialog was opened for (South on cards in the
    // Leads mode, North's Advanced Mode bids in Bidding Decisions): it is
    // back on it before the refusal is told.
    showTabOf(MainTab, context_.Project.Settings.MainMode);
    if (RefusedWhileBusyOrPatternScreen()) return;
    showTabOf(MainTab, index);
    MainTabChange();
}

void TMain::MainTabChange() {
    TAppContext& c = context_;
    if (c.Project.Updating || c.Run.Busy || MainTab->currentIndex() == c.Run.LastShownTab) return;
    c.Project.Settings.MainMode = MainTab->currentIndex();
    c.Run.LastShownTab = MainTab->currentIndex();
    TProjectBoards& boards = *c.Storage.ProjectBoards;
    boards.LoadBoardList();
    c.Run.BoardCount = boards.GetCount();
    c.Run.BoardsUseCards = c.Storage.DBProject->GetSetting(
                               "usecards", std::to_string(boards.GetProjectId()), "") == "true";
    EnableUI();
    // Each mode's tab refreshes here with the change that brings it.
    if (c.Project.Settings.MainMode == LeadsMode) LeadTabChange();
    if (c.Project.Settings.MainMode == PracticeHandsMode) PracticeTabChange();
    if (c.Project.Settings.MainMode == BiddingDecisionsMode) DecisionTabChange();
}

void TMain::DecisionTabClicked(int index) {
    if (context_.Project.Updating) return;
    if (context_.Run.Busy) {
        showTabOf(DecisionTab, context_.Project.Settings.DecisionTabIndex);
        return;
    }
    (void)index;
    DecisionTabChange();
}

void TMain::FormResize() {
    if (!MainTab) return;
    switch (context_.Project.Settings.MainMode) {
    case LeadsMode:
        LeadGrid->MeasureColumns();
        LeadGrid->FitColumns();
        break;
    case BiddingDecisionsMode:
        if (TRodiziGrid* grid = decisionGrid(DecisionStack->currentIndex())) {
            grid->MeasureColumns();
            grid->FitColumns();
        }
        // The caption over the accept values and the boards column.
        if (DecisionStack->currentWidget() == AcceptPanel)
            TitleLeft->setFixedWidth(AcceptGrid->columnWidth(0) + AcceptGrid->columnWidth(1) + 2);
        break;
    default:
        break;
    }
}

// ---- enabling, progress and caption ------------------------------------------

bool TMain::commandAvailable(const QWidget* control) const {
    // Every command of the window is built; the check stays for the ones to come.
    (void)control;
    return true;
}

void TMain::EnableUI() {
    TAppContext& c = context_;
    TUpdatingGuard updating(c.Project);
    TProjectBoards& boards = *c.Storage.ProjectBoards;
    const std::string projectKey = std::to_string(boards.GetProjectId());

    TEnableInputs in;
    in.BoardCount = c.Run.BoardCount;
    in.MainMode = c.Project.Settings.MainMode;
    in.ApplicationDatabaseConnected = c.ApplicationDatabaseConnected();
    in.BoardsUseCards = c.Run.BoardsUseCards;
    in.AdvancedMode = c.Run.AdvancedMode;
    in.LeadContractStrain = StrainLetterTable[ContractStrain(LeadBox->ContractCode)];
    in.CountWithoutLeads = [&] { return boards.CountWithoutLeads(); };
    in.LeadsStrainSetting = [&] {
        return c.Storage.DBProject->GetSetting("ddleads", projectKey, "xx");
    };
    in.AllBoardsHaveDD = [&] { return boards.FirstBoardWithoutDD(); };
    const TEnableState s = EnableRules(in);

    const int scheme = c.Options.ColorNumber;
    SetButtonState(*PreviewDeals, s.PreviewDeals && commandAvailable(PreviewDeals), scheme);
    for (const char* name : {"PrintDeals", "SaveDealstoCSV", "MISaveRodiziFile", "MiSaveToLin"})
        enableAction(this, name, s.DealFileCommands);
    enableAction(this, "OutputToCSV", s.OutputToCSV);
    enableAction(this, "MiGoToDeal", s.MiGoToDeal);
    enableAction(this, "ConnectQN", s.ConnectQN);
    SetButtonState(*AnalyzeBtn, s.AnalyzeBtn && commandAvailable(AnalyzeBtn), scheme);
    LeadBox->setVisible(s.LeadBoxVisible);
    ABox->setVisible(s.ContractABVisible);
    BBox->setVisible(s.ContractABVisible);
    BBox->SetDisableDeclarer(!s.BBoxDeclarerEnabled);
    StatisticsPanel->setVisible(s.StatisticsPanelVisible);
    // Nothing else sits on the right: the other modes get the room.
    BotRightSide->setVisible(s.StatisticsPanelVisible);
    SetButtonState(*btPlayDD, s.btPlayDD && commandAvailable(btPlayDD), scheme);
    XifRGInv->setEnabled(s.XifRGInv);
    EnableRG();
    MainStack->setCurrentIndex(s.FrontPanel);
    FormResize();
}

void TMain::SetProgressBar(QProgressBar* bar, bool start, bool timing, std::int64_t count,
                           QLabel* captionLabel, const QString& caption) {
    TStopWatch& watch = context_.RunWatch;
    if (start) {
        watch.Start();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursor_ = true;
        captionLabel->setText(caption);
        captionLabel->show();
        bar->setFormat(QTx(TextId::sb_boardsofcount));
        bar->setRange(0, static_cast<int>(count));
        bar->setValue(0);
        bar->show();
        // A solver call may hold the event loop for seconds: the bar is laid
        // out and painted now, not when the loop next runs.
        if (QLayout* layout = bar->parentWidget()->layout()) layout->activate();
        captionLabel->repaint();
        bar->repaint();
        return;
    }
    watch.Stop();
    bar->hide();
    captionLabel->hide();
    restoreCursor();
    if (timing) {
        const TRunTimingTexts texts =
            RunTimingTexts(count, watch.ElapsedMilliseconds(), [this](double value, int decimals) {
                return numberText(value, decimals).toStdString();
            });
        TimeLab->setText(QStr(texts.TotalTime));
        PlayTime->setText(QStr(texts.DealsPerMinute));
        TimePanel->show();
        TimePanel->repaint();
    } else {
        TimeLab->clear();
        TimePanel->hide();
    }
}

void TMain::restoreCursor() {
    if (!waitCursor_) return;
    waitCursor_ = false;
    QApplication::restoreOverrideCursor();
}

void TMain::SetSelfCaption() {
    TAppContext& c = context_;
    const std::string& name = c.Project.Settings.CurrentProjectName;
    // Looking the name up commits, which a run's open transaction must not see.
    if (!c.Run.Busy && c.Storage.DBProject)
        projectStored_ = name == no_name || c.Storage.DBProject->FindByName(name) != 0;
    TCaptionFacts facts;
    facts.TesterMode = c.Run.TesterMode;
    facts.TestMode = c.Project.Settings.TestMode;
    facts.UseShapeOptimization = c.Run.UseShapeOptimization;
    facts.ProgramVersion = ProgramVersion;
    facts.DatabaseFileName = c.ConnectedFile().filename().string();
    facts.ProjectName = name;
    facts.ProjectStored = projectStored_;
    setWindowTitle(QStr(SelfCaption(facts)));
}

// ---- language and colours ----------------------------------------------------

void TMain::LanguageChange(bool startUp) {
    TAppContext& c = context_;
    {
        TUpdatingGuard updating(c.Project);
        switchTranslation();
        applyCaptions();
        applyOptionCaptions();
        if (!startUp) {
            ThemeForm(*this, c.Colors, c.Options.ColorNumber);
            ShowHandSummaries();
            for (TBidBox* box : ContractBoxes)
                box->update();
        }
    }
    if (startUp) return;
    c.Run.LastShownTab = -1;
    MainTabChange();
}

void TMain::applyCaptions() {
    TAppContext& c = context_;
    const std::array<TextId, 4> letters = {TextId::sb_n, TextId::sb_e, TextId::sb_s, TextId::sb_w};
    const std::array<TextId, 4> names = {TextId::sb_north, TextId::sb_east, TextId::sb_south,
                                         TextId::sb_west};
    for (int seat = 0; seat < 4; ++seat) {
        c.Engine.SeatLetters[seat] = Tx(letters[seat]);
        c.Engine.SeatNames[seat] = Tx(names[seat]);
    }
    c.Engine.PassText = Tx(TextId::sb_pass);
    // Clubs first, as the dealer's messages index them.
    const std::array<TextId, SuitCount> suits = {TextId::sb_clubs, TextId::sb_diamonds,
                                                 TextId::sb_hearts, TextId::sb_spades};
    for (std::size_t suit = 0; suit < suits.size(); ++suit)
        c.Engine.SuitNames[suit] = Tx(suits[suit]);

    FileMenu->setTitle(QTx(TextId::mw_file));
    ExitMenu->setText(QTx(TextId::mw_exit));
    HelpBtn->setTitle(QTx(TextId::mw_help));
    HelpMenu->setText(QTx(TextId::mw_userguide));
    MiContact->setText(QTx(TextId::mw_contact));
    DbMenu->setTitle(QTx(TextId::mw_database));
    const std::array<TextId, 10> databaseCaptions = {
        TextId::mw_connectqn,         TextId::mw_connectdb,      TextId::mw_backupdb,
        TextId::mw_restoredb,         TextId::mw_exportlibrary,  TextId::mw_importlibrary,
        TextId::mw_exportprojects,    TextId::mw_importprojects, TextId::mw_createdb,
        TextId::mw_deleteprojectdeals};
    for (std::size_t i = 0; i < databaseCaptions.size(); ++i)
        DatabaseActions[i]->setText(QTx(databaseCaptions[i]));
    TestMenu->setTitle(QTx(TextId::mw_testing));
    miVerifyDatabase->setText(QTx(TextId::mw_verifydatabase));
    ToggleTestMode->setText(QTx(TextId::mw_toggletestmode));
    ToggleTestModeDefault->setText(QTx(TextId::mw_toggletestmodedefault));
    miToggleOptimization->setText(QTx(TextId::mw_toggleoptimization));

    const std::array<TextId, 3> modes = {TextId::sb_leads, TextId::sb_biddingdecisions,
                                         TextId::sb_practicehands};
    for (int i = 0; i < 3; ++i)
        MainTab->setTabText(i, QTx(modes[i]));
    const std::array<TextId, 5> decisions = {TextId::sb_madeexactly, TextId::sb_madeatleast,
                                             TextId::sb_comparebids, TextId::sb_invite,
                                             TextId::sb_accept};
    for (int i = 0; i < 5; ++i)
        DecisionTab->setTabText(i, QTx(decisions[i]));

    HandDefinitionBox->setTitle(QTx(TextId::sb_handdefinitions) + QString(10, ' '));
    for (int seat = 0; seat < 4; ++seat)
        SeatButtons[seat]->setText(QStr(c.Engine.SeatNames[seat]));
    LeadGrid->SetCells(0, 0, QTx(TextId::sb_lead));
    LeadGrid->SetCells(1, 0, QTx(TextId::sb_down));
    LeadGrid->SetCells(2, 0, QTx(TextId::sb_tricksdeclarer));
    LeadGrid->SetCells(3, 0, QStringLiteral("MP Pct."));
    LeadGrid->SetCells(4, 0, QTx(TextId::sb_impsvsddlead));
    ExactlyGrid->SetCells(0, 0, QTx(TextId::sb_tricks));
    AtLeastGrid->SetCells(0, 0, QTx(TextId::sb_tricks));
    const std::array<int, 4> statisticsSeats = {North, South, East, West};
    for (int i = 0; i < 4; ++i)
        StatisticsGrid->SetCells(i + 1, 0, QStr(c.Engine.SeatLetters[statisticsSeats[i]]));

    DealNumberLabel->setText(QTx(TextId::mw_numberofdeals));
    TechModeLabel->setText(QTx(TextId::mw_advancedmode));
    CreateDealsBtn->setText(QTx(TextId::mw_createdeals));
    AnalyzeBtn->setText(QTx(TextId::mw_calculatedd));
    PreviewDeals->setText(QTx(TextId::mw_previewdeals));
    btPlayDD->setText(QTx(TextId::mw_playdd));
    LeadBox->setTitle(QTx(TextId::mw_leadcontract));
    VulGroup->setTitle(QTx(TextId::sb_vulnerability));
    const std::array<TextId, 4> vulnerabilities = {TextId::sb_none, TextId::sb_ns, TextId::sb_ew,
                                                   TextId::sb_both};
    for (int i = 0; i < 4; ++i)
        VulButtons[i]->setText(QTx(vulnerabilities[i]));
    ABox->setTitle(QTx(TextId::mw_contracta));
    BBox->setTitle(QTx(TextId::mw_contractb));
    CreateLabel->setText(QTx(TextId::mw_finished));
    TimeLab->setText(QTx(TextId::mw_totaltime));
    PlayTime->setText(QTx(TextId::mw_playtime));
    applyPracticeCaptions();
    applyDecisionCaptions();
    applyProjectCaptions();
    applyMenuCaptions();
    applyToolCaptions();
}

void TMain::SetColors() {
    TAppContext& c = context_;
    SetSchemeColors(c.Options.ColorNumber, c.Colors);
    const TSchemeColors& k = c.Colors;
    PaintBackground(*this, k.FormColor);
    ThemeForm(*this, k, c.Options.ColorNumber);
    PaintBackground(*centralWidget(), k.MainPanelColor);
    for (QWidget* w : std::initializer_list<QWidget*>{
             BotRightSide, PanLeft4, LeadPanel, PracticePanel, MainMidPanel, HandDefinitionBox})
        PaintBackground(*w, k.PanelColor);
    PBarCreate->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: %1; }")
                                  .arg(CssColor(AdjustLightness(k.ButtonColor, 20))));
    MainTab->setStyleSheet(
        tabSheet(k.FormColor, k.PanelColor, k.AltPanelColor, AdjustLightness(k.PanelColor, -30)));
    DecisionTab->setStyleSheet(tabSheet(k.PanelColor, k.MainPanelColor, k.AltPanelColor,
                                        AdjustLightness(k.MainPanelColor, -40)));
    for (TRodiziGrid* grid : {ExactlyGrid, AtLeastGrid, LeadGrid}) {
        grid->SetColor(QtColor(k.ListColor));
        ResetCellColors(*grid, k);
    }
    const auto listBase = [&k](QWidget& widget) {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Base, QtColor(k.ListColor));
        widget.setPalette(palette);
    };
    listBase(*AcceptWith);
    for (const auto& seat : PracticeEdits)
        for (QLineEdit* edit : seat)
            listBase(*edit);
    // The titles of Compare Bids are black on every scheme.
    CompareGrid->SetFontColor(Qt::black);
    // The card rows lie on the hand panel: its colour shows in the cells a
    // void or a seat without cards leaves empty too.
    for (TRodiziGrid* grid : HandGrids) {
        grid->SetColor(QtColor(k.PanelColor));
        grid->SetFixedColor(QtColor(k.PanelColor));
        grid->SetAlternateColor(QtColor(k.PanelColor));
    }
    DecisionTabChange();
}

// ---- the open project --------------------------------------------------------

void TMain::OpenTheProject(const std::string& projectIdText) {
    showOpenedProject(LoadTheProject(context_, projectIdText));
}

void TMain::showOpenedProject(const StoreResult& opened) {
    if (!opened.message.empty()) ShowMessage(opened.message);
    if (opened) showProject();
}

void TMain::showProject() {
    {
        TUpdatingGuard updating(context_.Project);
        fillFromProject();
    }
    MainTabChange();
}

void TMain::enableProjectStores() {
    // Without an open project (none of the database could be opened) there
    // is nothing to save, no name to save it under and no project to store
    // deals in.
    const bool projectOpen = context_.Storage.DBProject->GetProjectId() != 0;
    SaveProject->setEnabled(projectOpen);
    SaveProjectAs->setEnabled(projectOpen);
    MIReadRodiziFile->setEnabled(projectOpen);
    SetButtonState(*CreateDealsBtn, projectOpen, context_.Options.ColorNumber);
}

void TMain::fillFromProject() {
    TAppContext& c = context_;
    const TProjectSettings& settings = c.Project.Settings;
    enableProjectStores();
    DealNumber->setText(QString::number(settings.DealsToCreate));
    if (settings.VulnerabilityIndex >= 0 && settings.VulnerabilityIndex < 4)
        VulButtons[settings.VulnerabilityIndex]->setChecked(true);
    for (std::size_t i = 0; i < ContractBoxes.size(); ++i)
        if (!settings.Contracts[i].empty()) ContractBoxes[i]->SetContract(settings.Contracts[i]);
    SetSelfCaption();
    ShowHandSummaries();
    ClearAllGrids();
    showTabOf(MainTab, settings.MainMode);
    showTabOf(DecisionTab, settings.DecisionTabIndex);
    fillDecisionControls();
    TimePanel->hide();
    LeadGrid->MeasureColumns();
}

void TMain::ClearAllGrids() {
    for (TRodiziGrid* grid : {LeadGrid, AcceptGrid, ExactlyGrid, AtLeastGrid, InviteGrid})
        grid->ClearCells(0);
    // Its first column names the contracts compared.
    CompareGrid->ClearCells(1);
    decisionState_.SelectedAccept = decisionState_.BestAccept = -1;
    TricksTable.MarkNotBuilt();
    AcceptWith->clear();
    ResultLab->clear();
    InviteHeading();
    // The practice board is cleared by its tab when it comes.
}

void TMain::CopyScreenToSettings() {
    for (std::size_t i = 0; i < ContractBoxes.size(); ++i)
        context_.Project.Settings.Contracts[i] = ContractBoxes[i]->GetContract();
}

void TMain::ShowHandSummaries() {
    handPanel_->ShowHandSummaries();
}

void TMain::HandSummary(int seat) {
    handPanel_->HandSummary(seat);
}

// ---- small commands ----------------------------------------------------------

void TMain::DealNumberChange() {
    // A run works with its own copy of the count; the field is locked meanwhile.
    if (context_.Run.Busy) return;
    bool ok = false;
    int deals = DealNumber->text().toInt(&ok);
    if (!ok || deals < 2) deals = 1;
    context_.Project.Settings.DealsToCreate = deals;
}

void TMain::ExitMenuClick() {
    // As the close box: during a run it asks to stop the run, and the open
    // hand-definition dialog refuses it.
    close();
}

void TMain::HelpBtnClick() {
    OpenHelpURL(context_.Options, 0, *this);
}

void TMain::MiContactClick() {
    OpenHelpURL(context_.Options, 9, *this);
}

void TMain::ToggleTestModeClick() {
    if (!context_.Run.TesterMode) return;
    bool& testMode = context_.Project.Settings.TestMode;
    testMode = !testMode;
    ShowMessage(Tx(TextId::mw_testmodeis) + Tx(testMode ? TextId::mw_on : TextId::mw_off));
    SetSelfCaption();
}

void TMain::ToggleTestModeDefaultClick() {
    if (!context_.Run.TesterMode) return;
    bool& testModeDefault = context_.Options.TestModeDefault;
    testModeDefault = !testModeDefault;
    ShowMessage(Tx(TextId::mw_testmodedefaultis) +
                Tx(testModeDefault ? TextId::mw_on : TextId::mw_off));
}

void TMain::miVerifyDatabaseClick() {
    // The check commits, which a run's open transaction must not see.
    if (RefusedWhileBusy()) return;
    std::string report;
    for (const std::string& line : TDatabaseForm::VerfiyDatabase(*context_.Storage.DBConnection))
        report += line + "\n";
    ShowMessage(report);
}

void TMain::DBMaintenance(int tag) {
    TAppContext& c = context_;
    if (RefusedWhileBusyOrPatternScreen()) return;
    CopyScreenToSettings();
    // These name the database the user works on from now on.
    const bool otherDatabase = tag == daReconnect || tag == daConnect || tag == daRestore;
    // What a failure to settle leaves: the flags as they are.
    TMaintenanceSettlement settlement{false, false, c.Project.SettingsChanged,
                                      c.Project.ProjectChanged};
    try {
        const std::optional<TMaintenanceSettlement> settled = SettleProjectForMaintenance(
            c, [this] { return EnsureProjectName(); }, otherDatabase);
        if (!settled) return;
        settlement = *settled;
    } catch (const SqliteError& error) {
        // A damaged database must not keep the user from restoring a backup.
        ShowMessage(DatabaseTroubleText(error));
    }
    TDatabaseForm form(
        {*this, c.Storage, c.Engine, c.Options, c.Project, {}, std::string(ProgramVersion)}, this);
    form.SetDatabaseAction(tag);
    // What leaving does to the boards happens as the command starts, and is
    // undone when the command is not carried out after all.
    TLeavingBoards leaving = LeavingBoardsForMaintenance(c, settlement);
    form.Maintenance().BeforeAction = [&leaving, &c] {
        c.DatabaseChangedUnderProject = true;
        leaving.Leave();
    };
    // A disk that fills meanwhile may keep the boards from coming back: the
    // project is then told about once the dialog is gone, unless a later OK
    // carried the command out.
    std::optional<std::string> notPutBack;
    const auto putBack = [&leaving, &c, &notPutBack] {
        try {
            leaving.TakeBack();
        } catch (const std::exception& error) {
            notPutBack = DatabaseTroubleText(error);
            return false;
        }
        notPutBack.reset();
        c.DatabaseChangedUnderProject = false;
        return true;
    };
    form.Maintenance().ActionNotCarriedOut = [&putBack] { putBack(); };
    if (form.exec() == QDialog::Rejected) {
        // Room may have come while the dialog was up.
        if (notPutBack && !putBack()) return letGoOfTheProject(*notPutBack);
        ResumeAfterCancelledMaintenance(c, settlement);
        // The question before the dialog may have named the project.
        projectCommands().UpdateScreen(1);
        return;
    }
    if (otherDatabase) c.KeepLastDatabase = false;
    const StoreResult opened =
        OpenAfterMaintenance(c, form.DatabaseName(), !otherDatabase, leaving);
    // The screen shows a project of the database as the command left it, or
    // none: nothing of the project it showed before is left to be written.
    c.DatabaseChangedUnderProject = false;
    if (opened) {
        showOpenedProject(opened);
    } else {
        showProject();
        ShowMessage(opened.message);
    }
    projectCommands().UpdateScreen(1);
}

void TMain::letGoOfTheProject(const std::string& cause) {
    // The screen's changes sit on boards the database no longer holds in
    // the project's place: a save would store them over the boards of the
    // last save. The database holds the project as last saved.
    ForgetTheProject(context_);
    context_.DatabaseChangedUnderProject = false;
    showProject();
    ShowMessage(Tx(TextId::sb_projectnotputback) + "\n\n" + cause);
    projectCommands().UpdateScreen(1);
}

void TMain::miToggleOptimizationClick() {
    bool& optimise = context_.Run.UseShapeOptimization;
    optimise = !optimise;
    ShowMessage(Tx(optimise ? TextId::mw_optimizationon : TextId::mw_optimizationoff));
    SetSelfCaption();
}

} // namespace rq
