// Start-up and exit of the main window.
#include "controls/bid_box.h"
#include "engine/file_utilities.h"
#include "mainwindow/database_start.h"
#include "mainwindow/form_helpers.h"
#include "mainwindow/main_window.h"
#include "mainwindow/program_shutdown.h"
#include "mainwindow/program_start.h"
#include "mainwindow/project_session.h"
#include "projects/project_commands.h"
#include "projects/recent_projects.h"
#include "resources/texts.h"
#include "settings/options_file.h"
#include "storage/database_trouble.h"
#include "storage/scratch_name.h"
#include "storage/sqlite_error.h"

#include <QComboBox>

#include <QMenu>
#include <QStandardPaths>
#include <QTimer>
#include <exception>

namespace rq {
namespace {

std::filesystem::path standardFolder(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location).toStdString();
}

} // namespace

bool TMain::FormCreate() {
    context_.Project.Updating = true;
    std::string error;
    if (!MakeProgramFolders(context_.Engine, standardFolder(QStandardPaths::GenericDataLocation),
                            standardFolder(QStandardPaths::DocumentsLocation), error)) {
        ShowMessage(error);
        return false;
    }
    // ~/.config/Rodizi Quillon: the program's AppConfigLocation, whatever the
    // application name of the process.
    PlaceOptionsFile(context_.Engine, standardFolder(QStandardPaths::GenericConfigLocation));
    // Left-over journals stay: SQLite plays a hot journal back when the database opens.
    if (!OpenDatabases(context_)) return false;
    context_.Run.TesterMode = false;
    context_.Run.Busy = false;
    formCreated_ = true;
    return true;
}

void TMain::FormShow() {
    try {
        startUp();
    } catch (const SqliteError& error) {
        // The window stays: the Database menu can still restore a backup.
        ShowMessage(DatabaseTroubleText(error));
    } catch (const std::exception& error) {
        // A database that fails this early cannot be worked on; the exit
        // steps still run.
        ShowMessage(DatabaseTroubleText(error));
        terminate_ = true;
        exitCode_ = 1;
    }
    startedUp_ = true;
    if (terminate_)
        endEventLoop();
    else if (closeAfterStartUp_)
        close();
}

void TMain::startUp() {
    TAppContext& c = context_;
    if (!LoadSolver(c)) {
        // The rest of the start-up still runs, then the exit steps, so that
        // the options are written as always.
        terminate_ = true;
        exitCode_ = 1;
    }
    c.Project.Updating = true;
    ReadProgramOptions(c, ScreenWorkArea(c.Engine), height(), width());
    if (ReconnectDatabases(c) == TReconnectResult::Reconnected)
        ReadProgramOptions(c, ScreenWorkArea(c.Engine), height(), width());
    TestMenu->menuAction()->setVisible(c.Run.TesterMode);
    // A database that fails at each step (a full disk, damage the start-up
    // check did not see) is told about once, and the start goes on: the
    // Database menu can restore a backup.
    TDatabaseTroubleReport trouble(*this);
    const auto databaseStep = [&trouble](auto&& step) {
        try {
            step();
        } catch (const SqliteError& error) {
            trouble.Report(error);
        }
    };
    CompactDatabase(c, trouble);

    SetFormBounds(c.Options.MainScreen, *this, c.Engine);
    FitFormToScreen(*this, !c.Options.OpenQNPosition, c.Engine);
    // The owner-drawn boxes are hard to read on dense screens.
    if (c.Engine.MonitorScreenPPI > 120)
        for (TBidBox* box : ContractBoxes)
            box->SetBoxStyle(true);

    MakeGameStore(c);
    databaseStep([&] { LoadRecentProjects(c.Project.RecentProjects, *c.Storage.DBProject); });
    OpenRecentProject->setEnabled(!c.Project.RecentProjects[0].Name.empty());
    LanguageChange(true);
    SetColors();
    // In the Leads mode East declares and South leads.
    LeadBox->SetDisableDeclarer(false);
    LeadBox->SetDcl(East);
    LeadBox->SetDisableDeclarer(true);
    c.Project.Updating = false;

    enableProjectStores();
    databaseStep([&] { showOpenedProject(OpenLastUsedProject(c)); });
    trouble.Flush();
    startVersionCheck();
    TipTimer->start();
}

TShutdownRequest TMain::shutdownRequest() {
    TShutdownRequest request;
    request.MainScreen = GetFormBounds(*this);
    request.EnsureProjectName = [this] { return EnsureProjectName(); };
    request.ProjectSettled = exitSettled_;
    request.ShowsMessages = boxesCanShow() && !systemExit_;
    request.Unattended = systemExit_;
    return request;
}

bool TMain::settleProjectAtExit(bool mayCallOff) {
    if (formDestroyed_ || !formCreated_ || exitSettled_) return true;
    if (context_.Storage.DBConnection) CopyScreenToSettings();
    TShutdownRequest request = shutdownRequest();
    request.MayCallOff = mayCallOff;
    if (!SettleProjectAtExit(context_, request)) return false;
    exitSettled_ = true;
    return true;
}

void TMain::FormDestroy() {
    if (formDestroyed_ || !formCreated_) return;
    TipTimer->stop();
    // A program ended without its window's close (no solver) settles here.
    settleProjectAtExit(false);
    formDestroyed_ = true;
    ShutDown(context_, shutdownRequest());
}

bool TMain::EnsureProjectName() {
    return projectCommands().EnsureProjectName();
}

void TMain::UniqueInstance1OtherInstance() {
    WarningBeep();
    // The copy that ends is the new one.
    ShowMessage(Tx(TextId::sb_secondcopyended));
}

} // namespace rq
