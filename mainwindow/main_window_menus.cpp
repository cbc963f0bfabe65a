// The File, Help and top-level menu commands that are not project or
// database commands: deal files, the deal sheets, Go to deal, the
// double-dummy player and the About box.
#include "controls/bid_box.h"
#include "dialogs/about_form.h"
#include "dialogs/deal_number_form.h"
#include "dialogs/double_dummy_form.h"
#include "dialogs/message_boxes.h"
#include "dialogs/print_all_form.h"
#include "dialogs/qt_texts.h"
#include "dialogs/save_dialog.h"
#include "engine/numbers.h"
#include "files/export_handler.h"
#include "files/export_settings.h"
#include "files/import_handler.h"
#include "mainwindow/bar_progress.h"
#include "mainwindow/enable_rules.h"
#include "mainwindow/main_window.h"
#include "mainwindow/program_facts.h"
#include "projects/name_from_mask.h"
#include "projects/project_commands.h"
#include "projects/project_io.h"
#include "projects/project_name.h"
#include "storage/project_boards.h"
#include "storage/scratch_name.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace rq {
namespace {

// The mask of the PBN and LIN names when the user has none.
constexpr const char* kFallbackMask = "O{;;;;;},P,D";

} // namespace

void TMain::buildFileMenus() {
    const auto item = [this](const char* name, auto handler) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        FileMenu->insertAction(ExitMenu, action);
        return action;
    };
    MIReadRodiziFile = item("MIReadRodiziFile", &TMain::ReadRodiziFileClick);
    MISaveRodiziFile = item("MISaveRodiziFile", &TMain::SaveRodiziFileClick);
    SaveDealstoCSV = item("SaveDealstoCSV", &TMain::SaveDealstoCSVClick);
    MiSaveToLin = item("MiSaveToLin", &TMain::MiSaveToLinClick);
    FileMenu->insertSeparator(ExitMenu);
    PrintDeals = item("PrintDeals", &TMain::PrintAllDeals);
    MiGoToDeal = item("MiGoToDeal", &TMain::MiGoToDealClick);
    for (QAction* a : {MISaveRodiziFile, SaveDealstoCSV, MiSaveToLin, PrintDeals, MiGoToDeal})
        a->setEnabled(false);

    MiDDPlayer = new QAction(this);
    MiDDPlayer->setObjectName("MiDDPlayer");
    connect(MiDDPlayer, &QAction::triggered, this, &TMain::MiDDPlayerClick);
    menuBar()->insertAction(HelpBtn->menuAction(), MiDDPlayer);

    MenuItem4 = new QAction(this);
    MenuItem4->setObjectName("MenuItem4");
    connect(MenuItem4, &QAction::triggered, this, &TMain::AboutClick);
    HelpBtn->insertAction(MiContact, MenuItem4);
}

void TMain::applyMenuCaptions() {
    MIReadRodiziFile->setText(QTx(TextId::mw_readrodizifile));
    MISaveRodiziFile->setText(QTx(TextId::mw_saverodizifile));
    SaveDealstoCSV->setText(QTx(TextId::mw_savedealstocsv));
    MiSaveToLin->setText(QTx(TextId::mw_savetolin));
    PrintDeals->setText(QTx(TextId::mw_printdeals));
    MiGoToDeal->setText(QTx(TextId::mw_gotodeal));
    MiDDPlayer->setText(QTx(TextId::dd_formcaption));
    MenuItem4->setText(QTx(TextId::ab_caption));
}

// ---- deal files ------------------------------------------------------------

void TMain::ReadRodiziFileClick() {
    // A run that leaves the mode for the Practice Hands tab, and with No the
    // project too.
    if (RefusedWhileBusyOrPatternScreen()) return;
    TAppContext& c = context_;
    const bool unnamed = c.Project.Settings.CurrentProjectName == no_name;
    bool fresh = false;
    if (!unnamed || c.Storage.ProjectBoards->GetCount() > 0) {
        const std::optional<bool> add =
            AskYesNoCancel(Tx(TextId::sb_adddeals), TAnswerWords::YesNoCancel);
        if (!add) return;
        fresh = !*add;
    }

    // The project is left only once there is a file to read.
    const std::optional<std::filesystem::path> chosen = choosePbnFile();
    if (!chosen) return;
    const std::filesystem::path& file = *chosen;
    RememberFolder(c.Options, file, TFolderKind::Input);
    // Leaving the project may ask to save it; the import goes into a fresh
    // unnamed one, which takes the file's name until the user saves or drops it.
    bool freshSettingsChanged = false;
    if (fresh) {
        if (!projectCommands().NewProjectClick()) return;
        freshSettingsChanged = c.Project.SettingsChanged;
        nameProjectAfterFile(file);
    }

    bool imported = false;
    {
        TRun run(*this, 0);
        TBarProgress progress(*this);
        imported = TImportHandler::Import(
            "pbn", file, *c.Storage.ProjectBoards, true,
            [this](int) { return MakeHandFactsCallBack(); }, *this, nullptr, &progress);
    }
    if (imported) {
        c.Project.ProjectChanged = true;
        c.Project.Settings.BoardsCreatedMode = BoardsReadFromFile;
    } else if (fresh) {
        // Nothing came: the fresh project stays the unnamed, unchanged one.
        c.Project.Settings.CurrentProjectName = no_name;
        c.Project.SettingsChanged = freshSettingsChanged;
        projectCommands().UpdateScreen(1);
    }
    // The imported boards, or what the project still holds, on the Practice
    // tab; "Done." shows over them.
    c.Run.LastShownTab = -1;
    showTabOf(MainTab, PracticeHandsMode);
    MainTabChange();
    if (imported) ShowMessage(Tx(TextId::sb_dbm_done));
}

std::optional<std::filesystem::path> TMain::choosePbnFile() {
    // The dialog (and its completer's popup) is gone before a long import starts.
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("pbn"));
    dialog.setNameFilter(QStringLiteral("PBN (*.pbn)"));
    const std::string& folder = context_.Options.SavedInputFolder;
    if (!folder.empty()) dialog.setDirectory(QStr(folder));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().constFirst().toStdString());
}

void TMain::nameProjectAfterFile(const std::filesystem::path& fileName) {
    TAppContext& c = context_;
    bool cleaned = false;
    const std::string name = ProjectNameFromFile(fileName, cleaned);
    if (name.empty() || name == no_name || c.Storage.DBProject->FindByName(name) != 0) return;
    // Only the open project holds the name: its row keeps the unnamed one until
    // the project is saved, so a project the user does not keep leaves no
    // project of this name behind.
    c.Project.Settings.CurrentProjectName = name;
    c.Project.SettingsChanged = true;
    projectCommands().UpdateScreen(1);
}

std::optional<std::filesystem::path> TMain::chooseOutputFile(std::string_view kind,
                                                             const std::string& extension,
                                                             const QString& filter,
                                                             bool fallbackMask) {
    TAppContext& c = context_;
    std::string mask = c.Options.FileMask;
    if (mask.empty() && fallbackMask) mask = kFallbackMask;
    const TNameMaskWorld world = ProgramNameMaskWorld(
        std::string(ProgramVersion), c.Options.SavedOutputFolder, *c.Storage.DBProject, *this);
    const std::string proposed =
        NameFromMask(c.Project.Settings.CurrentProjectName, kind, extension, mask, true, world);
    QFileDialog dialog(this);
    if (!c.Options.SavedOutputFolder.empty())
        dialog.setDirectory(QStr(c.Options.SavedOutputFolder));
    const TSaveDialogResult chosen = RunSaveDialog(dialog, QStr(extension.substr(1)), proposed,
                                                   filter, Tx(TextId::sb_replacefile), *this);
    if (!chosen.Accepted) return std::nullopt;
    RememberFolder(c.Options, chosen.FileName, TFolderKind::Output);
    return chosen.FileName;
}

bool TMain::saveDealFile(const std::string& exportKind, const std::string& nameKind,
                         const std::string& extension, bool fallbackMask, const QString& filter) {
    TAppContext& c = context_;
    const std::optional<std::filesystem::path> file =
        chooseOutputFile(nameKind, extension, filter, fallbackMask);
    if (!file) return false;

    // Both CSV kinds write the window's separators and choices.
    const bool csv = exportKind == "csv" || exportKind == "csvtest";
    TSettings settings;
    if (csv) settings = FillSettings();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = TExportHandler::Export(exportKind, *file, *c.Storage.ProjectBoards, true,
                                                csv ? &settings : nullptr, *this);
    QApplication::restoreOverrideCursor();
    if (written) ShowMessage(Tx(TextId::sb_dbm_done));
    return written;
}

void TMain::SaveRodiziFileClick() {
    if (RefusedWhileBusy() || !MISaveRodiziFile->isEnabled()) return;
    saveDealFile("pbn", "dd", ".pbn", true, QStringLiteral("Pbn file (*.pbn)"));
}

void TMain::SaveDealstoCSVClick() {
    if (RefusedWhileBusy() || !SaveDealstoCSV->isEnabled()) return;
    saveDealFile("csv", "Preview", ".csv", false, QStringLiteral("Spreadsheet Files (*.csv)"));
}

void TMain::MiSaveToLinClick() {
    if (RefusedWhileBusy() || !MiSaveToLin->isEnabled()) return;
    // The LIN writer walks the list.
    const int index = context_.Storage.ProjectBoards->GetIndex();
    saveDealFile("lin", "db", ".lin", true, QStringLiteral("Lin file (*.lin)"));
    showBoardAgain(index);
}

TSettings TMain::FillSettings() const {
    const TAppContext& c = context_;
    const TProjectSettings& project = c.Project.Settings;
    TSettings s;
    s.Mode = project.MainMode;
    const int vul = project.VulnerabilityIndex;
    if (vul >= 0 && vul < static_cast<int>(VulButtons.size()))
        s.VulCaption = VulButtons[static_cast<std::size_t>(vul)]->text().toStdString();
    s.GameTryType = project.GameTryType;
    s.GameTrySuit = project.GameTrySuit;
    s.ContractA = ABox->ContractCode;
    s.DeclarerA = ABox->Dcl();
    s.ContractB = BBox->ContractCode;
    s.DeclarerB = BBox->Dcl();
    s.ContractBelowB = GetGlobalTabVars().ContractBelowB;
    s.TestMode = project.TestMode;
    s.DecimalSeparator = decimalPoint();
    s.ListSeparator = std::string(1, ListSeparatorFor(s.DecimalSeparator.front()));
    s.Adjustments = c.Storage.CurrentAdjustments.get();
    return s;
}

// ---- the list's board after a command that moved it -------------------------

void TMain::showBoardAgain(int index) {
    TProjectBoards& boards = *context_.Storage.ProjectBoards;
    if (boards.GetCount() == 0 || !boards.SetIndex(index) || !boards.ReloadBoard()) return;
    if (context_.Project.Settings.MainMode != PracticeHandsMode) return;
    DisplayPracticeDeal();
    EnablePracticeButtons(false, false);
}

// ---- deal sheets and Go to deal ----------------------------------------------

void TMain::PrintAllDeals() {
    if (RefusedWhileBusy() || !PrintDeals->isEnabled()) return;
    TAppContext& c = context_;
    TProjectBoards& boards = *c.Storage.ProjectBoards;
    const int index = boards.GetIndex();
    TPrintAllSetup setup;
    setup.Options = &c.Options;
    setup.Engine = &c.Engine;
    setup.Port = this;
    setup.Project = c.Storage.DBProject.get();
    setup.ProgramVersion = std::string(ProgramVersion);
    setup.ProjectName = c.Project.Settings.CurrentProjectName;
    setup.MainMode = c.Project.Settings.MainMode;
    setup.BoardsCreatedMode = c.Project.Settings.BoardsCreatedMode;
    setup.LeadContract = LeadBox->ContractCode;
    setup.Look = dialogLook();
    {
        TPrintAllForm form(setup, this);
        form.SetProjectBoards(&boards);
        form.exec();
    }
    showBoardAgain(index);
}

void TMain::MiGoToDealClick() {
    if (RefusedWhileBusy() || !MiGoToDeal->isEnabled()) return;
    TProjectBoards& boards = *context_.Storage.ProjectBoards;
    TDealNumberForm form(dialogLook(), this);
    const int number = form.GetDealNumber(boards.GetCount());
    if (number <= 0) return;
    // The n-th deal of the project, as the tab counts them: deals deleted
    // since the list was read are passed over.
    TBoardData* board = boards.FirstBoard();
    for (int n = 1; board && n < number; ++n)
        board = boards.NextBoard();
    if (!board) return;
    DisplayPracticeDeal();
    EnablePracticeButtons(false, false);
}

// ---- the double-dummy player ---------------------------------------------------

void TMain::MiDDPlayerClick() {
    if (btPlayDD->isEnabled())
        btPlayDDClick();
    else
        ShowMessage(Tx(TextId::sb_dd_noboardsavailable));
}

void TMain::btPlayDDClick() {
    // The player shares the board list and the solver with the runs.
    if (RefusedWhileBusy()) return;
    TAppContext& c = context_;
    TProjectBoards& boards = *c.Storage.ProjectBoards;
    const int index = boards.GetIndex();
    TBoardData* board = boards.ReloadBoard();
    if (!board) {
        ShowMessage(Tx(TextId::sb_dd_noboardsavailable));
        return;
    }
    {
        TDoubleDummyForm form(c.DDS, *this, c.Engine, dialogLook(), this);
        // Boards without a contract of their own are played in the contract
        // the mode studies; practice boards in the player's own default.
        const int mode = c.Project.Settings.MainMode;
        const std::string contract = mode == LeadsMode              ? LeadBox->GetContract()
                                     : mode == BiddingDecisionsMode ? ABox->GetContract()
                                                                    : std::string();
        if (IsContractCode(ContractFromText(contract))) form.SetDefaultContract(contract);
        if (form.SetBoard(board, false)) {
            form.SetProjectBoards(&boards);
            form.exec();
        }
    }
    showBoardAgain(index);
}

// ---- Help ------------------------------------------------------------------------

void TMain::AboutClick() {
    if (RefusedWhileBusy()) return;
    const std::chrono::year_month_day built = BuildDate();
    const QDate day(static_cast<int>(built.year()), static_cast<int>(unsigned(built.month())),
                    static_cast<int>(unsigned(built.day())));
    TAbout about({std::string(ProgramVersion),
                  QLocale().toString(day, QLocale::ShortFormat).toStdString(), PlatformText()},
                 dialogLook(), this);
    about.move(pos() + QPoint(50, 50));
    about.exec();
}

} // namespace rq
