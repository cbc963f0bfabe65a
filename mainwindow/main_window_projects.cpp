// The project commands of the main window: the File and Database menu items,
// the recent-project list, the project dialogs and the mask editor.
#include "dialogs/mask_form.h"
#include "dialogs/project_name_form.h"
#include "dialogs/project_searcher.h"
#include "dialogs/qt_texts.h"
#include "mainwindow/form_helpers.h"
#include "mainwindow/main_window.h"
#include "mainwindow/program_facts.h"
#include "mainwindow/project_session.h"
#include "projects/project_commands.h"
#include "projects/recent_projects.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/options_file.h"
#include "storage/database_trouble.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QThread>

#include <algorithm>
#include <exception>
#include <functional>

namespace rq {
namespace {

constexpr int kSaveLabelMilliseconds = 700;

} // namespace

// What the project commands see of the window.
class TMainProjectWindow : public TProjectWindow {
public:
    // The adapter only forwards to the window it holds by reference; makeProjectWindow stores it
    // in the window's own projectWindow_, so the window outlives it.
    explicit TMainProjectWindow(TMain& main) : main_(main) {}

    // A test or startup hook in setup_ takes precedence; only without one is the modal name form
    // built on the project database, and its optional answer is returned unchanged.
    std::optional<std::string> AskProjectName(const std::string& suggested) override {
        if (main_.setup_.AskProjectName) return main_.setup_.AskProjectName(suggested);
        TAppContext& c = main_.context_;
        TProjectNameForm form(*c.Storage.DBProject, main_, main_.dialogLook(), &main_);
        return form.Ask(suggested);
    }
    // Like AskProjectName, a setup_ hook wins; otherwise the searcher is handed the id of the
    // project whose boards are loaded.
    std::optional<std::string> PickProject(TProjectSearchMode mode) override {
        if (main_.setup_.PickProject) return main_.setup_.PickProject(mode);
        TAppContext& c = main_.context_;
        TProjectSearcher picker(*c.Storage.DBConnection, c.Options, main_, main_.dialogLook(),
                                &main_);
        return picker.Pick(mode, c.Storage.ProjectBoards->GetProjectId());
    }
    void StoreScreenSettings() override { main_.CopyScreenToSettings(); }
    void ShowProject() override {
        NoteOpenedProject(main_.context_);
        // Another project's boards: the Practice Hands tab starts at the first.
        main_.shownPracticeBoard_ = 0;
        main_.fillFromProject();
    }
    void ShowProjectTab() override { main_.MainTabChange(); }
    // LastShownTab is set to -1, which no tab index equals, so the MainTabChange below does not
    // return early and reloads the board list for the stored mode.
    void ShowMainMode() override {
        main_.context_.Run.LastShownTab = -1;
        main_.showTabOf(main_.MainTab, main_.context_.Project.Settings.MainMode);
        main_.MainTabChange();
    }
    void ShowSouthSummary() override { main_.HandSummary(South); }
    void ShowSaveLabel() override { main_.ShowSaveLabel(); }
    void ShowProjectState() override { main_.showProjectState(); }

private:
    TMain& main_;
};

// Fit captures this, so a look must not be used after the window is gone.
TDialogLook TMain::dialogLook() const {
    TDialogLook look{&context_.Colors, &context_.Options, &display_, {}};
    look.Fit = [this](QWidget& dialog, bool centre) {
        FitFormToScreen(dialog, centre, context_.Engine);
    };
    return look;
}

// Must run before any projectCommands() call, which dereferences projectWindow_.
void TMain::makeProjectWindow() {
    projectWindow_ = std::make_unique<TMainProjectWindow>(*this);
}

// A new TProjectCommands is built from the current context on every call, so it always sees the
// options and database open at that moment.
TProjectCommands TMain::projectCommands() {
    TAppContext& c = context_;
    return TProjectCommands(c.ProjectIO(), *c.Storage.DBProject, c.Options, *this, *projectWindow_,
                            std::string(ProgramVersion));
}

// Every item is inserted before ExitMenu, so the call order below is the menu order: New, Save,
// Save As, Open, the recent submenu, Delete, then a separator above Exit.
void TMain::buildProjectMenus() {
    const auto item = [this](const char* name, auto handler) {
        QAction* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        FileMenu->insertAction(ExitMenu, action);
        return action;
    };
    NewProject = item("NewProject", &TMain::NewProjectClick);
    SaveProject = item("SaveProject", &TMain::SaveProjectClick);
    SaveProjectAs = item("SaveProjectAs", &TMain::SaveProjectAsClick);
    OpenProject = item("OpenProject", &TMain::OpenProjectClick);
    OpenRecentProject = new QMenu(this);
    OpenRecentProject->setObjectName("OpenRecentProject");
    FileMenu->insertMenu(ExitMenu, OpenRecentProject);
    connect(OpenRecentProject, &QMenu::aboutToShow, this, &TMain::OpenRecentProjectClick);
    // One placeholder action per RecentItems slot, named F0, F1 and so on; each lambda captures
    // its own k, so slot 2 always opens recent entry 2.
    for (int k = 0; k < static_cast<int>(RecentItems.size()); ++k) {
        QAction* recent = OpenRecentProject->addAction(QStringLiteral("--"));
        recent->setObjectName(QStringLiteral("F%1").arg(k));
        connect(recent, &QAction::triggered, this, [this, k] { RecentFileClick(k); });
        RecentItems[static_cast<std::size_t>(k)] = recent;
    }
    deleteProject = item("deleteProject", &TMain::deleteProjectClick);
    FileMenu->insertSeparator(ExitMenu);

    // The Database menu keeps its items in Tag order.
    constexpr int kDeleteProjectsTag = 9;
    // The action goes before the first existing action whose Tag exceeds 9; with tags 8 and 10
    // present it lands between them, and with none larger, nullptr appends it at the end.
    DeleteProjects = new QAction(this);
    DeleteProjects->setObjectName("DeleteProjects");
    DeleteProjects->setProperty("Tag", kDeleteProjectsTag);
    connect(DeleteProjects, &QAction::triggered, this, &TMain::DeleteProjectsClick);
    const auto after = std::find_if(DatabaseActions.begin(), DatabaseActions.end(), [](QAction* a) {
        return a->property("Tag").toInt() > kDeleteProjectsTag;
    });
    DbMenu->insertAction(after == DatabaseActions.end() ? nullptr : *after, DeleteProjects);

    // The mask actions start without text; applyProjectCaptions fills it in.
    EditMaskName = TestMenu->addAction(QString(), this, &TMain::MaskBtnClick);
    EditMaskName->setObjectName("EditMaskName");
    ResetNameMask = TestMenu->addAction(QString(), this, &TMain::ResetNameMaskClick);
    ResetNameMask->setObjectName("ResetNameMask");

    SavingLabel = new QLabel(this);
    SavingLabel->setObjectName("SavingLabel");
    statusBar()->addWidget(SavingLabel);
    SavingLabel->hide();
}

// Assumes buildProjectMenus has already created every action named here.
void TMain::applyProjectCaptions() {
    NewProject->setText(QTx(TextId::mw_newproject));
    SaveProject->setText(QTx(TextId::mw_saveproject));
    SaveProjectAs->setText(QTx(TextId::mw_saveprojectas));
    OpenProject->setText(QTx(TextId::mw_openproject));
    OpenRecentProject->setTitle(QTx(TextId::mw_openrecentproject));
    deleteProject->setText(QTx(TextId::mw_deleteproject));
    DeleteProjects->setText(QTx(TextId::mw_deleteprojects));
    EditMaskName->setText(QTx(TextId::mw_setupnamemask));
    ResetNameMask->setText(QTx(TextId::mw_resetnamemask));
    SavingLabel->setText(QTx(TextId::mw_saving));
}

void TMain::showProjectState() {
    // Only the first recent entry is checked: an empty first name disables the whole submenu.
    OpenRecentProject->setEnabled(!context_.Project.RecentProjects[0].Name.empty());
    SetSelfCaption();
}

// msleep blocks the event loop, so repaint paints the label now; the whole window stays
// unresponsive for the 700 ms.
void TMain::ShowSaveLabel() {
    SavingLabel->show();
    SavingLabel->repaint();
    // The pause is the message: nothing else happens meanwhile.
    QThread::msleep(kSaveLabelMilliseconds);
    SavingLabel->hide();
}

// ---- the commands --------------------------------------------------------------

void TMain::leaveForAnotherProject(TextId caption, const std::function<void()>& command) {
    // Only std::exception is caught; the message names the command by its caption, adds the
    // database trouble text, and then refreshes the screen.
    try {
        command();
    } catch (const std::exception& error) {
        ShowMessage(FormatText(Tx(TextId::mw_commandnotcarriedout), {Tx(caption)}) + "\n\n" +
                    DatabaseTroubleText(error));
        projectCommands().UpdateScreen(1);
    }
}

void TMain::NewProjectClick() {
    if (RefusedWhileBusyOrPatternScreen()) return;
    leaveForAnotherProject(TextId::mw_newproject, [this] { projectCommands().NewProjectClick(); });
}

// Save, Save As and both delete commands call the project commands directly, without the message
// wrapper used for commands that switch to another project.
void TMain::SaveProjectClick() {
    if (RefusedWhileBusyOrPatternScreen()) return;
    projectCommands().SaveProjectClick();
}

void TMain::SaveProjectAsClick() {
    if (RefusedWhileBusyOrPatternScreen()) return;
    projectCommands().SaveProjectAsClick();
}

void TMain::OpenProjectClick() {
    if (RefusedWhileBusyOrPatternScreen()) return;
    leaveForAnotherProject(TextId::mw_openproject,
                           [this] { projectCommands().OpenProjectClick(); });
}

// Only the busy check applies here, not the pattern-screen check. The names are reloaded from the
// database each time the submenu opens, and RecentProjects must hold at least as many entries as
// there are slots.
void TMain::OpenRecentProjectClick() {
    // Opening the submenu only shows the list; choosing an item is the command.
    if (RefusedWhileBusy()) return;
    TAppContext& c = context_;
    LoadRecentProjects(c.Project.RecentProjects, *c.Storage.DBProject);
    for (std::size_t k = 0; k < RecentItems.size(); ++k)
        RecentItems[k]->setText(QString::fromStdString(c.Project.RecentProjects[k].Name));
}

// index is the slot number captured in buildProjectMenus.
void TMain::RecentFileClick(int index) {
    if (RefusedWhileBusyOrPatternScreen()) return;
    leaveForAnotherProject(TextId::mw_openrecentproject,
                           [this, index] { projectCommands().RecentFileClick(index); });
}

void TMain::deleteProjectClick() {
    if (RefusedWhileBusyOrPatternScreen()) return;
    projectCommands().deleteProjectClick();
}

void TMain::DeleteProjectsClick() {
    if (RefusedWhileBusyOrPatternScreen()) return;
    projectCommands().DeleteProjectsClick();
}

// Built once, on first use; the SaveOptions callback is installed only at that point.
TMaskForm& TMain::maskForm() {
    if (!maskForm_) {
        maskForm_ = std::make_unique<TMaskForm>(context_.Options, dialogLook(), this);
        maskForm_->SaveOptions = [this] {
            // Options never read must not replace the user's file.
            std::string error;
            // A failed write shows the cannot-save text with the error on the next line, and the
            // options in memory are kept.
            if (context_.OptionsRead && !WriteOptions(context_.Options, context_.Engine, error))
                ShowMessage(Tx(TextId::sb_cannotsaveoptions) + "\n" + error);
        };
    }
    return *maskForm_;
}

// Runs the mask form modally, creating it first if needed.
void TMain::MaskBtnClick() {
    maskForm().exec();
}

// Builds the form if needed and resets the mask to its default without showing the dialog.
void TMain::ResetNameMaskClick() {
    maskForm().SetDefaultMaskClick();
}

} // namespace rq
