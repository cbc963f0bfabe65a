#pragma once
// TMain: the program's main window. It owns the program-wide state (its
// TAppContext), runs the start-up (FormCreate, then FormShow once after the
// first show) and, after the event loop, the exit (FormDestroy); it shows the
// three modes as tabs and keeps the run state: Busy refuses commands, Updating
// mutes change handlers while the window is filled from data, Escape stops a
// run. It is the UserPort of the code it calls.

#include "analysis/decision_rows.h"
#include "analysis/lead_analysis.h"
#include "analysis/practice_state.h"
#include "analysis/trick_tables.h"
#include "controls/display_context.h"
#include "dialogs/dialog_look.h"
#include "dialogs/message_box_port.h"
#include "engine/dds_binding.h"
#include "engine/error_output_port.h"
#include "engine/lead_stats.h"
#include "engine/seat.h"
#include "engine/user_port.h"
#include "mainwindow/app_context.h"
#include "settings/version_check.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTimer;

namespace rq {

enum class TextId : int;
class TBidBox;
class TBoardData;
class TFormatOptions;
class THandPanel;
class THandPanelWindow;
class TDefineForm;
class TMaskForm;
class TSwitchPatternForm;
class TTipForm;
class TPracticeDealForm;
struct TSettings;
struct TShutdownRequest;
class TProjectBoards;
class TProjectCommands;
class TProjectWindow;
class TRadioGroup;
class TRodiziGrid;
class TRodiziLab;
enum class TProjectSearchMode;

struct TMainSetup {
    // The program binds the system's solver; tests name a missing one.
    std::string DDSLibrary = std::string(kDDSLibraryName);
    // Messages and questions go here instead of message boxes (tests).
    UserPort* Dialogs = nullptr;
    // The project-name dialog and the project picker give way to these
    // (tests): the accepted name, the picked name, or none for Cancel.
    std::function<std::optional<std::string>(const std::string& suggested)> AskProjectName;
    std::function<std::optional<std::string>(TProjectSearchMode mode)> PickProject;
    // What follows the start-up: the program turns the tip of the day on and
    // downloads with curl (owned by the window); tests leave both off or hand
    // in their own fetcher.
    bool ShowTipOfTheDay = false;
    std::function<TFetcher(QObject* owner)> VersionFetcher;
    // The application database's lock that the single-instance check took:
    // the storage shares it instead of locking the file a second time.
    std::shared_ptr<TDatabaseLock> ProgramLock;
};

class TMain : public QMainWindow, public UserPort {
    Q_OBJECT
public:
    explicit TMain(TMainSetup setup = {}, QWidget* parent = nullptr);
    ~TMain() override;

    TAppContext& Context() { return context_; }

    // ---- life cycle ----
    // Folders and databases. False, after a message, when the program cannot
    // start (no application folder, no usable database).
    bool FormCreate();
    // The rest of the start-up; runs once, from the first show.
    void FormShow();
    // The exit steps; the main program calls it after the event loop, while
    // every widget still exists. Runs once. The project is settled before,
    // from the window's close, unless the program ends without one.
    void FormDestroy();
    // Another copy of the program was started (and is ending).
    void UniqueInstance1OtherInstance();
    // The system ends the program (a quit signal, the end of the session):
    // nothing waits for a click from then on. A run in progress is stopped
    // first, every box up goes as by Escape, and the window closes once the
    // command it served has returned, the changed project saved without a
    // question, as Yes would. Each call counts, at any moment.
    void CloseForTheSystem();
    // The exit code the event loop ends with (1 when the solver is missing).
    int ExitCode() const { return exitCode_; }
    // FormShow has run to its end.
    bool StartedUp() const { return startedUp_; }

    // ---- UserPort ----
    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& question) override;
    std::optional<bool> AskYesNoCancel(const std::string& question, TAnswerWords words) override;
    bool AskYesNoEscapeMeansYes(const std::string& question) override;
    void WarningBeep() override;
    void PlayBeep(int frequency, int durationMs) override;
    void ProcessEvents() override;
    bool EscapePressed() override;

    // ---- run state ----
    // A run of the window: Busy while it lives, Escape cleared at its start,
    // the deals field locked, the run's own copy of its count. When the close
    // box was used meanwhile, the window closes once the run has ended.
    class TRun {
    public:
        TRun(TMain& window, std::int64_t count);
        ~TRun();
        TRun(const TRun&) = delete;
        TRun& operator=(const TRun&) = delete;
        std::int64_t Count() const { return scope_.Count(); }
        bool StopRequested() const { return scope_.StopRequested(); }

    private:
        TMain& window_;
        TRunScope scope_;
    };

    // Guards of the handlers (TGuardKind): a run or data change returns at
    // once while Busy; the project commands and what uses the seat
    // definitions also while the hand-definition dialog is open (with a
    // message).
    bool RefusedWhileBusy();
    bool RefusedWhileBusyOrPatternScreen();

    void SetProgressBar(QProgressBar* bar, bool start, bool timing, std::int64_t count,
                        QLabel* captionLabel, const QString& caption);
    void EnableUI();
    void SetSelfCaption();
    void MainTabChange();
    void FormResize();
    void LanguageChange(bool startUp);
    void SetColors();
    // Opens a project (id as text) and fills the window from it.
    void OpenTheProject(const std::string& projectIdText);
    void ShowHandSummaries();
    void HandSummary(int seat);
    // The card rows of a seat defined by cards: regular font on the hand
    // panel's own background.
    void GridHandGetCellFormat(int ACol, int ARow, TFormatOptions& format);
    // Empties the result grids and what the modes computed from the boards,
    // before their boards change.
    void ClearAllGrids();
    // The contract selectors' texts into the project settings.
    void CopyScreenToSettings();

    // ---- controls (by the object names the tests find them by) ----
    QTabBar* MainTab = nullptr;
    QStackedWidget* MainStack = nullptr;
    QFrame* LeadPanel = nullptr;
    QFrame* MainMidPanel = nullptr;
    QFrame* PracticePanel = nullptr;
    QTabBar* DecisionTab = nullptr;
    QStackedWidget* DecisionStack = nullptr;
    TRodiziGrid* LeadGrid = nullptr;
    TRodiziGrid* ExactlyGrid = nullptr;
    TRodiziGrid* AtLeastGrid = nullptr;
    TRodiziGrid* CompareGrid = nullptr;
    TRodiziGrid* InviteGrid = nullptr;
    TRodiziGrid* AcceptGrid = nullptr;
    TRodiziGrid* StatisticsGrid = nullptr;
    QFrame* StatisticsPanel = nullptr;
    QFrame* BotRightSide = nullptr;
    QPushButton* btPlayDD = nullptr;

    QGroupBox* HandDefinitionBox = nullptr;
    std::array<QPushButton*, 4> SeatButtons{};
    std::array<TRodiziLab*, 4> HandLabels{};
    // "Advanced Mode" under North while North's patterns carry its bids.
    QLabel* TechModeLabel = nullptr;
    std::array<TRodiziGrid*, 4> HandGrids{};

    QFrame* PanLeft4 = nullptr;
    QLabel* DealNumberLabel = nullptr;
    QLineEdit* DealNumber = nullptr;
    QPushButton* CreateDealsBtn = nullptr;
    QPushButton* AnalyzeBtn = nullptr;
    QPushButton* PreviewDeals = nullptr;
    TBidBox* LeadBox = nullptr;
    TBidBox* ABox = nullptr;
    TBidBox* BBox = nullptr;
    std::array<TBidBox*, 3> ContractBoxes{};
    QLabel* CreateLabel = nullptr;
    QProgressBar* PBarCreate = nullptr;
    QFrame* TimePanel = nullptr;
    QLabel* TimeLab = nullptr;
    QLabel* PlayTime = nullptr;

    QLabel* BoardNumbering = nullptr;
    QLabel* BoardDealer = nullptr;
    // [seat N, E, S, W][suit clubs, diamonds, hearts, spades]
    std::array<std::array<QLineEdit*, 4>, 4> PracticeEdits{};

    QMenu* FileMenu = nullptr;
    QAction* ExitMenu = nullptr;
    QMenu* HelpBtn = nullptr;
    QAction* HelpMenu = nullptr;
    QAction* MiContact = nullptr;
    QMenu* DbMenu = nullptr;
    // ConnectQN .. DeleteProjectDeals, each with its action number as "Tag".
    std::vector<QAction*> DatabaseActions;
    QMenu* TestMenu = nullptr;
    QAction* ToggleTestMode = nullptr;
    QAction* ToggleTestModeDefault = nullptr;
    QAction* miToggleOptimization = nullptr;
    QAction* miVerifyDatabase = nullptr;
    QTimer* TipTimer = nullptr;

    // ---- projects (File and Database menus) ----
    QAction* NewProject = nullptr;
    QAction* SaveProject = nullptr;
    QAction* SaveProjectAs = nullptr;
    QAction* OpenProject = nullptr;
    QMenu* OpenRecentProject = nullptr;
    // F0..F9: the ten entries of the recent-project list.
    std::array<QAction*, 10> RecentItems{};
    QAction* deleteProject = nullptr;
    // In the Database menu between ImportProjects and CreateDB (Tag 9).
    QAction* DeleteProjects = nullptr;
    QAction* EditMaskName = nullptr;
    QAction* ResetNameMask = nullptr;
    QLabel* SavingLabel = nullptr;

    void NewProjectClick();
    // Runs a command that leaves the open project for another: a failure it
    // did not tell itself (a full disk after the save the user asked for) is
    // told with the command's caption.
    void leaveForAnotherProject(TextId caption, const std::function<void()>& command);
    void SaveProjectClick();
    void SaveProjectAsClick();
    void OpenProjectClick();
    void OpenRecentProjectClick();
    void RecentFileClick(int index);
    void deleteProjectClick();
    void DeleteProjectsClick();
    void MaskBtnClick();
    void ResetNameMaskClick();
    // "Saving . . ." for 700 milliseconds, the window blocked.
    void ShowSaveLabel();

    // ---- Options, Total Points, deal preview, library (main_window_options.cpp) ----
    QAction* OptionMenu = nullptr;
    QAction* PtAdjustments = nullptr;
    QAction* DeleteLibrary = nullptr;
    void OptionMenuClick();
    void PtAdjustmentsClick();
    void DeleteLibraryClick();
    void PreviewDealsClick();
    // Where the interface language's translation file is looked for.
    std::vector<std::filesystem::path> TranslationFolders() const;

    // ---- hand panel ----
    // A seat button (Tag 0..3); refused while busy, and with "Close the
    // pattern screen first." while the dialog is open.
    void DefineHandClick(int seat);
    // The hand-definition dialog's close callback: 1 OK, 2 Cancel, 3 close box.
    void HandUnitCallBack(int reason);
    // The hand-definition dialog sets these: opening it for a seat (modeless;
    // `opening` the seat as its button found it), closing it, and whether it
    // changed the definition.
    std::function<void(int seat, const TSeat& opening)> ShowDefineForm;
    std::function<void()> CloseDefineForm;
    std::function<bool()> DefineFormChanged;
    // Fills a board's facts from the dealt seats (the deal run's, under the
    // current adjustments; tests may replace it).
    std::function<void(TBoardData& board)> MakeHandFacts;
    // The current board of the board list gets the facts of its deal (PBN
    // import, practice-board editor); the caller saves it. False for a deal
    // that cannot be read.
    bool MakeHandFactsCallBack(int unused = 0);

    // Handlers.
    void ExitMenuClick();
    void HelpBtnClick();
    void MiContactClick();
    void ToggleTestModeClick();
    void ToggleTestModeDefaultClick();
    void miToggleOptimizationClick();
    void miVerifyDatabaseClick();
    // The Database menu's commands; `tag` is the dialog's action.
    void DBMaintenance(int tag);
    void DealNumberChange();
    void CreateDealsBtnClick();
    void TipTimerTimer();
    void MainTabClicked(int index);
    void DecisionTabClicked(int index);

    // ---- "Calculate DD" ----
    QGroupBox* VulGroup = nullptr;
    // Its four items, None, N-S, E-W, Both.
    std::array<QRadioButton*, 4> VulButtons{};
    // The double-dummy work of the current mode.
    void AnalyzeBtnClick();
    // A contract box (index in ContractBoxes) changed by the user.
    void ContractBoxClick(int box);
    void VulGroupClick();
    void AnalyzeLeads();
    void AnalyzeBids();
    void AnalyzePracticeDeals();
    // The batch moved on by `count` boards.
    void PracticeDealsCallBack(int count);

    // ---- Leads tab ----
    // The lead table's rows for South's cards, without numbers.
    void LeadsHeading();
    // Adds the stored lead items of the boards first..last and shows the
    // averages, the rows sorted by "Down".
    void AnalyzeLeadsCallBack(std::int32_t first, std::int32_t last);
    void LeadTabChange();
    void LeadGridGetCellFormat(int ACol, int ARow, TFormatOptions& format);
    void LeadGridHeaderClick(int ACol);
    const TLeadStats& LeadStats() const { return leadStats_; }

    // ---- Practice Hands tab (main_window_practice.cpp) ----
    QPushButton* FirstBtn = nullptr;
    QPushButton* PriorBtn = nullptr;
    QPushButton* NextBtn = nullptr;
    QPushButton* LastBtn = nullptr;
    QPushButton* btDelete = nullptr;
    QPushButton* pdOKBtn = nullptr;
    QPushButton* pdCancelBtn = nullptr;
    // btBoardSettings .. btCreateSettings, indexed by their Tag, the practice action.
    std::array<QPushButton*, 9> PracticeButtons{};
    QLabel* ParScoreLabel = nullptr;
    QLabel* ParScoreContract = nullptr;
    TRodiziLab* ParScoreNSText = nullptr;
    TPracticeState& Practice() { return practice_; }
    void PracticeTabChange();
    void ClearPracticeTab();
    // Shows the current board of the list.
    void DisplayPracticeDeal();
    void DisplayStatistics();
    void EnablePracticeButtons(bool Editing, bool RefreshActions);
    void EnableEditBoxes(bool Editable);
    // 1 starts editing the deal, 2 stores it (when it is a deal), 3 cancels.
    void EditPracticeDeal(int Mode);
    void FirstBtnClick();
    void PriorBtnClick();
    void NextBtnClick();
    void LastBtnClick();
    void btDeleteClick();
    void btPracticeDealClick(int tag);
    void StatisticsGridGetCellFormat(int ACol, int ARow, TFormatOptions& format);
    // The numbering rules of the project on all its boards.
    void RenumberBoards();
    // ---- Bidding Decisions tabs (main_window_decisions.cpp) ----
    QFrame* ExactlyPanel = nullptr;
    QFrame* AtleastPanel = nullptr;
    QFrame* ComparePanel = nullptr;
    QFrame* InvitePanel = nullptr;
    QFrame* AcceptPanel = nullptr;
    TRadioGroup* DeclarerGroupExact = nullptr;
    TRadioGroup* DeclarerGroupAtLeast = nullptr;
    // Refreshes the decision tab chosen, rebuilding the decision rows first
    // when the Invite or Accept tab needs them. Each Show* fills its tab alone.
    void DecisionTabChange();
    void ShowExactly();
    void ShowAtLeast();
    void LeftTabs(bool exact, TRadioGroup* group, TRodiziGrid* grid);
    void FillTricksMade();
    void ExactlyAtLeastHeading(TRodiziGrid* grid);
    void ShowCompareBids();
    void CompareHeading();
    // The window's choices the decision statistics depend on, and the
    // contract fields they give.
    TDecisionChoices DecisionChoices() const;
    TDecisionContracts GetGlobalTabVars() const;
    // Rebuilds the bidding-decision rows when they are stale.
    TDecisionRowsEnd FillBiddingDecisions();
    void ExactlyGridGetCellFormat(int ACol, int ARow, TFormatOptions& format);
    void CompareGridGetCellFormat(int ACol, int ARow, TFormatOptions& format);

    // Invite and Accept tabs (main_window_invite.cpp, main_window_accept.cpp)
    QLabel* AcceptWithLab = nullptr;
    QListWidget* AcceptWith = nullptr;
    QLabel* ResultLab = nullptr;
    TRodiziLab* GameTryLabel = nullptr;
    TRadioGroup* GameTryRGInv = nullptr;
    TRadioGroup* GameTrySuitINV = nullptr;
    TRadioGroup* XifRGInv = nullptr;
    QLabel* TitleLeft = nullptr;
    QLabel* TitleRight = nullptr;
    TRadioGroup* DataRG = nullptr;
    TRadioGroup* GameTryRGAcc = nullptr;
    TRadioGroup* GameTrySuitAcc = nullptr;
    TRadioGroup* XifRGAcc = nullptr;
    void ShowInvite();
    void InviteHeading();
    void ShowAccept();
    // The accept value: its range and default, the best value, the list.
    void SetAWValues();
    void ShowAWValue();
    void AcceptWithClick();
    void TableDataChanged();
    void GameTryClick(TRadioGroup* sender);
    void GameTrySuitClick(TRadioGroup* sender);
    void Xif2Click(TRadioGroup* sender);
    void GameTryChanged();
    void AdjustTrySuit();
    void EnableRG();
    void AcceptGridGetCellFormat(int ACol, int ARow, TFormatOptions& format);
    void InviteGridGetCellFormat(int ACol, int ARow, TFormatOptions& format);
    // The grid row of the best accept value; -1 for none.
    int HighlightRow = -1;
    TDecisionState& DecisionState() { return decisionState_; }
    TTricksTable TricksTable;

    // ---- File, Help and top-level menu commands (main_window_menus.cpp) ----
    QAction* MIReadRodiziFile = nullptr;
    QAction* MISaveRodiziFile = nullptr;
    QAction* SaveDealstoCSV = nullptr;
    QAction* MiSaveToLin = nullptr;
    QAction* PrintDeals = nullptr;
    QAction* MiGoToDeal = nullptr;
    QAction* MiDDPlayer = nullptr;
    QAction* MenuItem4 = nullptr; // About
    void ReadRodiziFileClick();
    void SaveRodiziFileClick();
    void SaveDealstoCSVClick();
    void MiSaveToLinClick();
    void PrintAllDeals();
    void MiGoToDealClick();
    void MiDDPlayerClick();
    void btPlayDDClick();
    void AboutClick();
    // The window's state for the CSV writers.
    TSettings FillSettings() const;

    // ---- Testing menu files and screen report, Save output to CSV, Exchange
    // Hands, tip of the day (main_window_testing.cpp, main_window_output_csv.cpp,
    // main_window_extras.cpp) ----
    QAction* MenuItem7 = nullptr; // Save project file as
    QAction* MenuItem8 = nullptr; // Open project file
    QAction* MenuItem6 = nullptr; // Save data to CSV
    QAction* MIShowValues = nullptr;
    QAction* OutputToCSV = nullptr;
    QAction* MiExchangePatterns = nullptr;
    void SaveOldProjectBtnClick();
    void OpenOldProjectClick();
    void LoadOldProjectFile(const std::filesystem::path& file);
    void MenuItem6Click();
    void MIShowValuesClick();
    std::string ScreenSizesReport() const;
    void SaveOutputtoCSVClick();
    void MiExchangePatternsClick();
    TSwitchPatternForm& SwitchPatternForm();
    // The tip shown after this start-up; none before.
    TTipForm* TipForm() const { return tipForm_.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TMainProjectWindow;
    friend class TMainHandPanelWindow;
    void buildMenus();
    void buildProjectMenus();
    void buildToolMenus();
    void applyToolCaptions();
    // The save dialog of an output file named by the mask (with
    // `fallbackMask`, an empty mask stands for the deal files' fallback); its
    // folder becomes SavedOutputFolder.
    std::optional<std::filesystem::path> chooseOutputFile(std::string_view kind,
                                                          const std::string& extension,
                                                          const QString& filter,
                                                          bool fallbackMask = false);
    void startVersionCheck();
    void buildLayout();
    QWidget* buildHandPanel();
    QWidget* buildLeftPanel();
    QWidget* buildModePanels();
    QWidget* buildPracticePanel();
    QLayout* buildParScore();
    void applyPracticeCaptions();
    TPracticeDealForm& practiceForm();
    // The deal sheets of the boards a practice set may be copied from.
    void previewSourceBoards(TProjectBoards& source, const std::string& projectName);
    // Moves the list by `move` and shows where it lands.
    void showPracticeBoard(TBoardData* (TProjectBoards::*move)());
    // Puts the list on the board the Practice Hands tab showed last and loads
    // it; false when there is none or it is gone.
    bool returnToShownPracticeBoard();
    QWidget* buildDecisionPanels();
    // The decision tab's grid by tab index.
    TRodiziGrid* decisionGrid(int tab) const;
    void applyDecisionCaptions();
    void fillDecisionControls();
    QWidget* buildInviteChoices();
    QWidget* buildAcceptChoices();
    // The game try, its suit and "X if -2" of one tab, side by side.
    QLayout* gameTryChoices(QWidget* parent, const std::array<const char*, 3>& names,
                            TRadioGroup*& gameTry, TRadioGroup*& suit, TRadioGroup*& xif);
    // A game-try suit group: four items without captions under suit marks.
    TRadioGroup* suitGroup(QWidget* parent, const char* name);
    // The game try's name as the tabs' labels show it.
    std::string measureLabel(int mode) const;
    void restoreDecisionChoices();
    // The locale's decimal point, for the figures of the tabs.
    std::string decimalPoint() const;
    QWidget* buildRightPanel();
    // The steps of FormShow.
    void startUp();
    // Fills the window from the project just loaded (or tells why it was not).
    void showOpenedProject(const StoreResult& opened);
    // Fills the window from the project in the context, or from none.
    void showProject();
    // A Database command not carried out could not put the project's boards
    // back (`cause`): the window shows no project, and says why.
    void letGoOfTheProject(const std::string& cause);
    // The controls from the project just loaded, Updating set.
    void fillFromProject();
    // Save project, Save project as, Read deals from PBN and Create deals
    // only while a project is open.
    void enableProjectStores();
    // The project commands on the stores of the database now connected.
    TProjectCommands projectCommands();
    // Caption and the recent-project menu after the project or the list changed.
    void showProjectState();
    void applyProjectCaptions();
    void makeProjectWindow();
    void makeHandPanel();
    TMaskForm& maskForm();
    // The colours, options and display context the dialogs are shown with.
    TDialogLook dialogLook() const;
    void buildOptionMenus();
    void applyOptionCaptions();
    // The translation of the language in force, English without one.
    void switchTranslation();
    // Puts the tab bar back on the mode shown, without a refresh.
    void showTabOf(QTabBar* bar, int index);
    // The project-name dialog's answer; the unnamed project has no name yet.
    bool EnsureProjectName();
    QString numberText(double value, int decimals) const;
    // Every caption, title and item list of the window from the text table.
    void applyCaptions();
    // Ends the event loop with ExitCode(), the exit steps follow.
    void endEventLoop();
    // The exit's question and settling of the open project, once. False when
    // the user called the exit off (only where `mayCallOff`).
    bool settleProjectAtExit(bool mayCallOff);
    // The seat the hand-definition dialog edits takes what the dialog's Cancel
    // would leave of it; the edit it held is returned (none while the dialog
    // is closed), to be put back with takeDefinitionEditBack.
    std::optional<TSeat> putDefinitionEditAside();
    void takeDefinitionEditBack(TSeat edit);
    // Every modal box goes as by Escape (not answered).
    void dismissModalBoxes();
    // The close under way is the system's: every box up goes as by Escape,
    // the one on top first, each one beneath once the box above has
    // returned to it; the close then goes on from its question.
    void dismissBoxesOfTheClose();
    // Closes the window from the event loop a command returns to, once no
    // box of it is up (a run's close, the system's): a close in the middle
    // of a command would settle the project under it. Once the system ends
    // the program, each box goes as by Escape meanwhile.
    void closeWhenIdle();
    // True while a modal box is up. The one on top goes as by Escape, but only
    // while its own event loop runs: a box beneath waits until the box above
    // has returned to the command it served, so that no dialog goes under
    // its own command.
    bool dismissTopBox();
    // Where messages and questions go: the test's port or the boxes; once
    // the system ends the program, the error output, questions answered as
    // TSystemEndPort answers them.
    UserPort& dialogs();
    // A message box can show (a display, or a test's port).
    bool boxesCanShow() const;
    TShutdownRequest shutdownRequest();
    // Gives back the cursor of a run, once.
    void restoreCursor();
    // A control whose command is not part of the program yet stays disabled.
    bool commandAvailable(const QWidget* control) const;
    // The lead contract box and the vulnerability choice, for the lead run and table.
    TLeadContract leadContract() const;
    void showLeadNumbers();
    // Solves the `count` boards without trick tables under the progress bar,
    // every board first given the vulnerability when one is named; false when
    // the run was stopped or its results could not be stored.
    bool solveBoardsWithoutDD(int count, std::optional<int> vulnerabilityIndex);
    // Every board gets the vulnerability, its par again when it changes;
    // false after a message when that cannot be stored.
    bool resetVulnerability(int vulnerabilityIndex);
    // Ends a double-dummy run that was stopped: the tab shows what is stored.
    void refreshAfterStoppedRun();
    void buildFileMenus();
    void applyMenuCaptions();
    // Save deals to PBN, CSV or Lin: the file dialog, the export, "Done.".
    bool saveDealFile(const std::string& exportKind, const std::string& nameKind,
                      const std::string& extension, bool fallbackMask, const QString& filter);
    // The list back on `index`, that board loaded and shown on the Practice tab.
    void showBoardAgain(int index);
    // The PBN file to read, from the open dialog; none when cancelled.
    std::optional<std::filesystem::path> choosePbnFile();
    // The unnamed project just opened for a PBN file takes the file's name.
    void nameProjectAfterFile(const std::filesystem::path& fileName);

    TMainSetup setup_;
    TAppContext context_;
    TDisplayContext display_;
    bool formCreated_ = false;
    bool formShown_ = false;
    bool startedUp_ = false;
    bool formDestroyed_ = false;
    // The open project was settled (saved, or its question answered) by the close.
    bool exitSettled_ = false;
    // The system ends the program: the exit cannot be called off.
    bool systemExit_ = false;
    // closeEvent runs (its question may be up).
    bool closing_ = false;
    // The window's close was carried out: what follows is the exit.
    bool closeAccepted_ = false;
    TMessageBoxPort boxes_{this};
    TSystemEndPort systemEnd_;
    // The window was told to close while the start-up still ran (a message
    // box of it up, SIGTERM): the close waits for the start-up's end, so that
    // the project settled is the one it opened.
    bool closeAfterStartUp_ = false;
    bool terminate_ = false;
    int exitCode_ = 0;
    int tipTimerCalls_ = 0;
    bool waitCursor_ = false;
    // The open project exists in the database (as the caption last found).
    bool projectStored_ = true;
    std::unique_ptr<TProjectWindow> projectWindow_;
    std::unique_ptr<THandPanelWindow> handPanelWindow_;
    std::unique_ptr<THandPanel> handPanel_;
    TLeadStats leadStats_;
    TDecisionState decisionState_;
    std::unique_ptr<TMaskForm> maskForm_;
    std::unique_ptr<TSwitchPatternForm> switchPatternForm_;
    std::unique_ptr<TTipForm> tipForm_;
    // Made at its first opening; it goes before the context it edits.
    std::unique_ptr<TDefineForm> defineForm_;
    TDefineForm& defineForm();
    TPracticeState practice_;
    std::unique_ptr<TPracticeDealForm> practiceForm_;
    // The board the Practice Hands tab showed last (id 0 none), with the
    // list's generation then: the tab comes back to it, and its commands act
    // on it, whatever another tab did with the list, while it still exists.
    // A project opened or new deals forget it.
    std::uint32_t shownPracticeBoard_ = 0;
    std::uint64_t shownPracticeGeneration_ = 0;
};

} // namespace rq
