// "Save this project?" before a command leaves the project: Save, Don't Save
// and Cancel, with Escape and the question's close box as Cancel. Cancel, and
// Cancel in the name dialog or the picker that follows, call the command off
// and leave the project, its boards and the screen as they were; what Save
// and Don't Save keep is read back from the database file after a restart.

#include "controls/radio_group.h"
#include "controls/rodizi_grid.h"
#include "dialogs/database_form.h"
#include "dialogs/qt_texts.h"
#include "file_dialog_answer.h"
#include "project_work_fixture.h"
#include "projects/project_list.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/bigger_ini_file.h"
#include "storage/scratch_name.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace rq {
namespace {

namespace fs = std::filesystem;

enum class TCommand {
    NewProject,
    OpenProject,
    OpenRecentProject,
    OpenProjectFile,
    DeleteProjects,
    RestoreDatabase,
    BackupDatabase,
    ExitMenu,
    CloseBox,
};

const char* commandName(TCommand command) {
    switch (command) {
    case TCommand::NewProject:
        return "NewProject";
    case TCommand::OpenProject:
        return "OpenProject";
    case TCommand::OpenRecentProject:
        return "OpenRecentProject";
    case TCommand::OpenProjectFile:
        return "OpenProjectFile";
    case TCommand::DeleteProjects:
        return "DeleteProjects";
    case TCommand::RestoreDatabase:
        return "RestoreDatabase";
    case TCommand::BackupDatabase:
        return "BackupDatabase";
    case TCommand::ExitMenu:
        return "ExitMenu";
    case TCommand::CloseBox:
        return "CloseBox";
    }
    return "";
}

// The project's work (North 12-14, four boards copied from "Spring Cup")
// made since it was opened; "Spring Cup" is what Open, Open recent and Delete
// projects pick, "Mine" the name the name dialog gives.
class LeavingFixture : public test::ProjectWorkFixture {
protected:
    TMainSetup setup() {
        TMainSetup s;
        s.AskProjectName = [this](const std::string&) {
            ++nameDialogs;
            return nameAnswer;
        };
        s.PickProject = [this](TProjectSearchMode mode) -> std::optional<std::string> {
            ++pickers;
            if (mode != TProjectSearchMode::Delete) return "Spring Cup";
            if (deleteInPicker)
                TDBProject(*context().Storage.DBConnection).DeleteByName("Spring Cup");
            return std::nullopt;
        };
        return s;
    }
    // The work, in a project named "Mine" or in the unnamed one.
    void makeWork(bool named, bool withProjectFile = false) {
        start(setup());
        if (withProjectFile) {
            // Saving the file names the project after it.
            ASSERT_TRUE(withModal<QFileDialog>(item("MenuItem7"), [this](QFileDialog& dialog) {
                test::AnswerFileDialog(dialog, projectFile());
            }));
            ASSERT_TRUE(fs::exists(projectFile()));
            // Opened under a name no project holds, the file brings no
            // message of its own after the question.
            fs::rename(projectFile(), fileToOpen());
        }
        if (named) {
            item("SaveProjectAs")->trigger();
            ASSERT_EQ(projectName(), "Mine");
            storedNorthBefore = storedProject("Mine").NorthHCP;
        }
        defineNorthHCP("12", "14");
        ASSERT_EQ(northHCP(), "12-14");
        copyBoards();
        openId = context().Storage.DBProject->GetProjectId();
        titleBefore = window->windowTitle();
        nameDialogs = 0;
        pickers = 0;
        databaseForms = 0;
    }
    fs::path projectFile() const { return dir / "spring-file.ini"; }
    fs::path fileToOpen() const { return dir / "autumn-file.ini"; }
    std::string projectName() { return context().Project.Settings.CurrentProjectName; }

    void run(TCommand command) {
        switch (command) {
        case TCommand::NewProject:
            return item("NewProject")->trigger();
        case TCommand::OpenProject:
            return item("OpenProject")->trigger();
        case TCommand::OpenRecentProject: {
            window->OpenRecentProjectClick();
            const auto& recent = context().Project.RecentProjects;
            const auto found =
                std::find_if(recent.begin(), recent.end(), [](const TRecentProject& entry) {
                    return entry.Name == "Spring Cup";
                });
            ASSERT_NE(found, recent.end());
            return window->RecentFileClick(static_cast<int>(found - recent.begin()));
        }
        case TCommand::OpenProjectFile:
            return window->LoadOldProjectFile(fileToOpen());
        case TCommand::DeleteProjects:
            return item("DeleteProjects")->trigger();
        case TCommand::RestoreDatabase:
            return item("RestoreDB")->trigger();
        case TCommand::BackupDatabase:
            return item("BackupDB")->trigger();
        case TCommand::ExitMenu:
            return item("ExitMenu")->trigger();
        case TCommand::CloseBox:
            window->close();
            return;
        }
    }
    // The command was called off: the project as it was, nothing shown after
    // the question, nothing stored.
    void expectAllAsItWas(bool named) {
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(nameDialogs + pickers + databaseForms, 0);
        EXPECT_EQ(projectName(), named ? "Mine" : "no_name");
        EXPECT_EQ(context().Storage.DBProject->GetProjectId(), openId);
        EXPECT_EQ(northHCP(), "12-14");
        EXPECT_EQ(boards(), 4u);
        EXPECT_EQ(context().Run.BoardCount, 4);
        EXPECT_TRUE(context().Project.SettingsChanged);
        EXPECT_EQ(window->windowTitle(), titleBefore);
        EXPECT_TRUE(storedProject("Spring Cup").Exists) << "nothing deleted";
        if (named) {
            EXPECT_EQ(storedProject("Mine").NorthHCP, storedNorthBefore) << "not saved";
        }
    }

    std::optional<std::string> nameAnswer = "Mine";
    bool deleteInPicker = true;
    int nameDialogs = 0;
    int pickers = 0;
    int databaseForms = 0;
    std::uint32_t openId = 0;
    QString titleBefore;
    std::string storedNorthBefore;
};

// ---- the real question box, each answer --------------------------------------

enum class TAnswer { Save, DontSave, Cancel, Escape, QuestionClosed };

const char* answerName(TAnswer answer) {
    switch (answer) {
    case TAnswer::Save:
        return "Save";
    case TAnswer::DontSave:
        return "DontSave";
    case TAnswer::Cancel:
        return "Cancel";
    case TAnswer::Escape:
        return "Escape";
    case TAnswer::QuestionClosed:
        return "QuestionClosed";
    }
    return "";
}

class LeavingTheProject : public LeavingFixture,
                          public ::testing::WithParamInterface<std::tuple<TCommand, TAnswer>> {
protected:
    void SetUp() override {
        realMessageBoxes = true;
        QObject::connect(&answerer, &QTimer::timeout, [this] { answerBoxes(); });
        answerer.start(10);
    }
    // The program's exit still finds the boxes answered.
    void TearDown() override {
        if (window) window->FormDestroy();
        answerer.stop();
    }

    // "Save this project?" gets `answer` once and Don't Save (No) after; the
    // database dialog is cancelled; any other box is recorded and closed.
    void answerBoxes() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* form = qobject_cast<TDatabaseForm*>(modal)) {
            ++databaseForms;
            form->reject();
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return;
        if (box->text() != QTx(TextId::sb_savethisproject)) {
            otherBoxes.push_back(box->text().toStdString());
            box->defaultButton() ? box->defaultButton()->click() : box->reject();
            return;
        }
        std::vector<std::string> captions;
        for (QAbstractButton* button : box->buttons())
            captions.push_back(button->text().toStdString());
        std::sort(captions.begin(), captions.end());
        questions.push_back(captions);
        if (box->defaultButton())
            defaultButtons.push_back(box->defaultButton()->text().toStdString());
        if (!answer) return click(*box, box->button(QMessageBox::Discard) ? "Don't Save" : "&No");
        const TAnswer given = *answer;
        answer.reset();
        switch (given) {
        case TAnswer::Save:
            return click(*box, "Save");
        case TAnswer::DontSave:
            return click(*box, "Don't Save");
        case TAnswer::Cancel:
            return click(*box, "Cancel");
        case TAnswer::Escape:
            return QTest::keyClick(box, Qt::Key_Escape);
        case TAnswer::QuestionClosed:
            box->close();
            return;
        }
    }
    static void click(QMessageBox& box, const std::string& caption) {
        for (QAbstractButton* button : box.buttons())
            if (button->text().toStdString() == caption) return button->click();
        ADD_FAILURE() << "no button " << caption;
        box.reject();
    }

    QTimer answerer;
    std::optional<TAnswer> answer;
    std::vector<std::vector<std::string>> questions;
    std::vector<std::string> defaultButtons;
    std::vector<std::string> otherBoxes;
};

std::string caseName(const ::testing::TestParamInfo<std::tuple<TCommand, TAnswer>>& info) {
    return std::string(commandName(std::get<0>(info.param))) + "_" +
           answerName(std::get<1>(info.param));
}

TEST_P(LeavingTheProject, EachAnswerKeepsWhatItSays) {
    const auto [command, given] = GetParam();
    makeWork(true, command == TCommand::OpenProjectFile);
    otherBoxes.clear();

    answer = given;
    run(command);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], (std::vector<std::string>{"Cancel", "Don't Save", "Save"}));
    EXPECT_EQ(defaultButtons, std::vector<std::string>{"Save"});
    EXPECT_TRUE(otherBoxes.empty()) << otherBoxes.front();
    if (given != TAnswer::Save && given != TAnswer::DontSave) return expectAllAsItWas(true);

    // The project was left; the database file holds what the answer kept.
    restart(setup());
    const TStoredProject mine = storedProject("Mine");
    if (given == TAnswer::Save) {
        EXPECT_TRUE(mine.Exists);
        EXPECT_EQ(mine.NorthHCP, "12-14");
        EXPECT_EQ(mine.Boards, 4);
    } else {
        EXPECT_TRUE(mine.Exists);
        EXPECT_EQ(mine.NorthHCP, storedNorthBefore);
        EXPECT_EQ(mine.Boards, 0) << "the boards as the project was last saved";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, LeavingTheProject,
    ::testing::Combine(
        ::testing::Values(TCommand::NewProject, TCommand::OpenProject, TCommand::OpenRecentProject,
                          TCommand::OpenProjectFile, TCommand::DeleteProjects,
                          TCommand::RestoreDatabase, TCommand::BackupDatabase, TCommand::ExitMenu,
                          TCommand::CloseBox),
        ::testing::Values(TAnswer::Save, TAnswer::DontSave, TAnswer::Cancel, TAnswer::Escape)),
    caseName);

// The question's own close box is Cancel too.
INSTANTIATE_TEST_SUITE_P(QuestionClosed, LeavingTheProject,
                         ::testing::Combine(::testing::Values(TCommand::NewProject,
                                                              TCommand::CloseBox),
                                            ::testing::Values(TAnswer::QuestionClosed)),
                         caseName);

// ---- Cancel after Save: the name dialog and the picker -------------------------

// The unnamed project with its work, Save, then Cancel in the name dialog:
// the command is called off, and the next start finds the work.
class CancelledName : public LeavingFixture, public ::testing::WithParamInterface<TCommand> {
protected:
    void SetUp() override {
        // A database dialog shown would be a fault: it is cancelled.
        QObject::connect(&rejecter, &QTimer::timeout, [this] {
            if (auto* form = qobject_cast<TDatabaseForm*>(QApplication::activeModalWidget())) {
                ++databaseForms;
                form->reject();
            }
        });
        rejecter.start(10);
    }
    void TearDown() override {
        if (window) window->FormDestroy();
        rejecter.stop();
    }
    QTimer rejecter;
};

TEST_P(CancelledName, CallsTheCommandOffAndKeepsTheWork) {
    makeWork(false);
    nameAnswer = std::nullopt;
    port.answers = {true}; // Save
    run(GetParam());
    EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});
    EXPECT_EQ(nameDialogs, 1);
    nameDialogs = 0;
    expectAllAsItWas(false);

    restart(setup());
    EXPECT_EQ(projectName(), no_name);
    EXPECT_EQ(northHCP(), "12-14");
    EXPECT_EQ(boards(), 4u);
}

INSTANTIATE_TEST_SUITE_P(LeavingCommands, CancelledName,
                         ::testing::Values(TCommand::NewProject, TCommand::OpenProject,
                                           TCommand::OpenRecentProject, TCommand::DeleteProjects,
                                           TCommand::RestoreDatabase),
                         [](const ::testing::TestParamInfo<TCommand>& info) {
                             return std::string(commandName(info.param));
                         });

// Delete projects, Don't Save, and nothing deleted in the picker: the
// unnamed project stays as it was, and the next start finds it.
TEST_F(LeavingFixture, DeleteProjectsWithNothingDeletedKeepsTheUnnamedProject) {
    makeWork(false);
    deleteInPicker = false;
    port.answers = {false}; // Don't Save
    run(TCommand::DeleteProjects);
    EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});
    EXPECT_EQ(pickers, 1);
    pickers = 0;
    expectAllAsItWas(false);

    restart(setup());
    EXPECT_EQ(projectName(), no_name);
    EXPECT_EQ(northHCP(), "12-14");
    EXPECT_EQ(boards(), 4u);
}

// ---- a project file that cannot be opened ----------------------------------------

// Files Testing > Open project file cannot open, and what it says of each.
enum class TBadProjectFile { NoProjectSection, Empty, NoProjectName, Unreadable, Missing };

struct TBadFileCase {
    TBadProjectFile Kind;
    const char* Name;
};

class BadProjectFile : public LeavingFixture, public ::testing::WithParamInterface<TBadFileCase> {};

// "Mine" with its work unsaved, Testing > Open project file with a file it
// cannot open, Don't Save should it ask: the file is told, and the project
// stays open with its work, which the exit still saves.
TEST_P(BadProjectFile, LeavesTheProjectOpenWithItsChanges) {
    const TBadProjectFile kind = GetParam().Kind;
    makeWork(true);
    fs::path file = dir / "notes.ini";
    std::string told = FormatText(Tx(TextId::sb_notoldproject), {file.string()});
    switch (kind) {
    case TBadProjectFile::NoProjectSection:
        std::ofstream(file) << "[Something]\r\nelse=1\r\n";
        break;
    case TBadProjectFile::Empty:
        std::ofstream{file};
        break;
    case TBadProjectFile::NoProjectName:
        file = dir / ".ini";
        std::ofstream(file) << "[Options]\r\nProject=x\r\n";
        told = FormatText(Tx(TextId::sb_oldfilenoname), {file.string()});
        break;
    case TBadProjectFile::Unreadable:
        fs::create_directory(file);
        told = TBiggerINIFile(file, true).LoadError();
        ASSERT_FALSE(told.empty());
        break;
    case TBadProjectFile::Missing:
        told = FormatText(Tx(TextId::sb_oldfilemissing), {file.string()});
        break;
    }
    port.threeWayAnswers = {false}; // Don't Save
    window->LoadOldProjectFile(file);

    EXPECT_EQ(port.messages, std::vector<std::string>{told});
    expectAllAsItWas(true);
    EXPECT_TRUE(context().Project.ProjectChanged || context().Project.SettingsChanged);

    // The exit asks, Save: the next start finds the work.
    port.threeWayAnswers = {true};
    port.answers = {true};
    restart(setup());
    EXPECT_EQ(projectName(), "Mine");
    EXPECT_EQ(northHCP(), "12-14");
    EXPECT_EQ(boards(), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, BadProjectFile,
    ::testing::Values(TBadFileCase{TBadProjectFile::NoProjectSection, "NoProjectSection"},
                      TBadFileCase{TBadProjectFile::Empty, "Empty"},
                      TBadFileCase{TBadProjectFile::NoProjectName, "NoProjectName"},
                      TBadFileCase{TBadProjectFile::Unreadable, "Unreadable"},
                      TBadFileCase{TBadProjectFile::Missing, "Missing"}),
    [](const ::testing::TestParamInfo<TBadFileCase>& info) {
        return std::string(info.param.Name);
    });

// ---- sample deals kept with a named project ------------------------------------

class SampleDeals : public test::ProjectWorkFixture {
protected:
    TMainSetup setup() {
        TMainSetup s;
        s.AskProjectName = [](const std::string&) { return std::optional<std::string>("Samples"); };
        s.PickProject = [](TProjectSearchMode) { return std::optional<std::string>("Samples"); };
        return s;
    }
    // `file`, a database with one project ("Club", 2 boards) for the dialog
    // to read; `spoiled`: one that passes the dialog's checks but that no
    // upgrade can bring up to date.
    static void databaseWithAProject(const fs::path& file, bool spoiled = false) {
        auto db = test::NewDatabase(file);
        TDBProject projects(*db);
        test::NamedProject(projects, "Club", "", 2);
        if (spoiled) {
            db->execute("update deltaDB set deltaVersion = 20; drop table genericData;"
                        "create view genericData as select 1 as x");
            db->commit();
        }
    }
    void setSaveSampleDeals(bool on) {
        std::string options;
        {
            std::ifstream in(optionsFile());
            options.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::string was = std::string("SaveSampleDeals=") + (on ? "False" : "True");
        const std::size_t at = options.find(was);
        ASSERT_NE(at, std::string::npos) << options;
        options.replace(at, was.size(), std::string("SaveSampleDeals=") + (on ? "True" : "False"));
        std::ofstream(optionsFile(), std::ios::binary) << options;
    }
};

// Saved with "Save sample deals" on, the deals stay with the project once the
// option is off; deals made after that go when the project is left, saved
// or not, as the option says.
TEST_F(SampleDeals, DealsSavedWithTheOptionOnStayWhenItIsSwitchedOff) {
    writeOptions("[Options]\nSaveSampleDeals=True\n");
    start(setup());
    dealsWithResults(8);
    item("SaveProject")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Samples");
    window->FormDestroy();
    window.reset();
    setSaveSampleDeals(false);

    start(setup());
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Samples");
    ASSERT_FALSE(context().Options.SaveSampleDeals);
    item("NewProject")->trigger();
    EXPECT_TRUE(port.questions.empty()) << "nothing changed";
    restart(setup());
    EXPECT_EQ(storedProject("Samples").Boards, 8);

    // New deals, saved with the option off: they go when the project is left.
    item("OpenProject")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Samples");
    port.answers = {true, true}; // Create deals over the results; Save
    createDeals(5);
    ASSERT_EQ(boards(), 5u);
    item("NewProject")->trigger();
    restart(setup());
    EXPECT_EQ(storedProject("Samples").Boards, 0);
}

// A Database command whose dialog is cancelled leaves the project as it was:
// its sample deals keep their double-dummy results, the Invite and Accept
// choices stay, and after Don't Save its changes still count as unsaved. The
// deals go, as the option says, only once a command is carried out.
TEST_F(SampleDeals, ACancelledDatabaseDialogKeepsTheDealsAndTheirResults) {
    start(setup());
    item("SaveProject")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Samples");
    ASSERT_FALSE(context().Options.SaveSampleDeals);
    dealsWithResults(6);
    for (const bool save : {false, true}) {
        port.questions.clear();
        port.threeWayAnswers = {save};
        ASSERT_TRUE(withModal<TDatabaseForm>(item("ExportProjects"),
                                             [](TDatabaseForm& form) { form.reject(); }));
        EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});
        EXPECT_EQ(boardColumn("hasddscores"), std::vector<std::string>(6, "1")) << save;
        EXPECT_EQ(context().Run.BoardCount, 6) << save;
        EXPECT_TRUE(window->AcceptWith->isEnabled()) << save;
        EXPECT_TRUE(window->GameTryRGInv->isEnabled()) << save;
        EXPECT_EQ(context().Project.ProjectChanged, !save) << "unsaved changes count as such";
    }

    const QString backup = QString::fromStdString((dir / "copy.db3").string());
    ASSERT_TRUE(withModal<TDatabaseForm>(item("BackupDB"), [backup](TDatabaseForm& form) {
        form.findChild<QLineEdit*>("Edit2")->setText(backup);
        form.findChild<QPushButton*>("OKBtn")->click();
    }));
    EXPECT_EQ(boards(), 0u);
}

// ---- a Database command not carried out -----------------------------------------

// The ways a Database command ends without being carried out after OK.
enum class TDeclined { NoToOverwritingInRestore, ImportThatFails, SafetyCopyThatFails };

const char* declinedName(TDeclined way) {
    switch (way) {
    case TDeclined::NoToOverwritingInRestore:
        return "NoToOverwritingInRestore";
    case TDeclined::ImportThatFails:
        return "ImportThatFails";
    case TDeclined::SafetyCopyThatFails:
        return "SafetyCopyThatFails";
    }
    return "";
}

// The unnamed project with sample deals and their double-dummy results; a
// Database command after Save (with a name) or Don't Save, OK, and the command
// declined, or failing and then cancelled. The project keeps its boards, their
// results, what the screen shows of them and its change flags; the database
// file holds them at the next start.
class DeclinedDatabaseCommand : public SampleDeals,
                                public ::testing::WithParamInterface<std::tuple<TDeclined, bool>> {
protected:
    // The cells of the Made exactly table, its tab shown.
    std::vector<std::string> shownCells() {
        QTabBar* tabs = window->DecisionTab;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        std::vector<std::string> cells;
        TRodiziGrid& grid = *window->ExactlyGrid;
        for (int row = 0; row < grid.RowCount(); ++row)
            for (int col = 0; col < grid.ColCount(); ++col)
                cells.push_back(grid.Cells(col, row).toStdString());
        return cells;
    }
};

TEST_P(DeclinedDatabaseCommand, KeepsTheProjectItsBoardsAndItsChangeFlags) {
    const auto [way, save] = GetParam();
    start(setup());
    dealsWithResults(6);
    const std::vector<std::string> shown = shownCells();
    ASSERT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](const std::string& cell) { return cell.ends_with('%'); }));
    const bool projectChanged = context().Project.ProjectChanged;
    const bool changed = projectChanged || context().Project.SettingsChanged;

    const fs::path file = dir / "other.db3";
    databaseWithAProject(file, way == TDeclined::ImportThatFails);
    if (way == TDeclined::SafetyCopyThatFails)
        context().Engine.DatabasesFolder = dir / "vanished"; // no folder for the copy
    port.threeWayAnswers = {save};
    port.answers = {way == TDeclined::SafetyCopyThatFails}; // overwrite the database?
    const char* command = way == TDeclined::ImportThatFails ? "ImportProjects" : "RestoreDB";
    // A dialog that stays open after OK is cancelled.
    ASSERT_TRUE(withModal<TDatabaseForm>(item(command), [&file](TDatabaseForm& form) {
        form.findChild<QLineEdit*>("Edit2")->setText(QString::fromStdString(file.string()));
        form.findChild<QPushButton*>("OKBtn")->click();
    }));
    ASSERT_FALSE(port.questions.empty());
    EXPECT_EQ(port.questions.front(), Tx(TextId::sb_savethisproject));
    // A failure is told.
    EXPECT_EQ(port.messages.empty(), way == TDeclined::NoToOverwritingInRestore)
        << ::testing::PrintToString(port.messages);

    const std::string name = save ? "Samples" : std::string(no_name);
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, name);
    EXPECT_EQ(boardColumn("hasddscores"), std::vector<std::string>(6, "1"));
    EXPECT_EQ(context().Run.BoardCount, 6);
    EXPECT_EQ(shownCells(), shown);
    // A save is a save; otherwise the changes still count as unsaved.
    EXPECT_EQ(context().Project.ProjectChanged, save ? false : projectChanged);
    EXPECT_EQ(context().Project.ProjectChanged || context().Project.SettingsChanged,
              save ? false : changed);

    restart(setup());
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, name);
    EXPECT_EQ(boardColumn("hasddscores"), std::vector<std::string>(6, "1"));
    EXPECT_EQ(context().Run.BoardCount, 6);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, DeclinedDatabaseCommand,
                         ::testing::Combine(::testing::Values(TDeclined::NoToOverwritingInRestore,
                                                              TDeclined::ImportThatFails,
                                                              TDeclined::SafetyCopyThatFails),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<TDeclined, bool>>& info) {
                             return std::string(declinedName(std::get<0>(info.param))) +
                                    (std::get<1>(info.param) ? "_AfterSave" : "_AfterDontSave");
                         });

// The program is ended in the middle of a Database command (killed while the
// restore runs, once its safety copy is made): the files are left as the
// kill found them. The command was not carried out, so at the next start the
// project has its sample deals and their double-dummy results, which the
// command had set aside.
TEST_F(SampleDeals, ACommandCutOffByTheProgramsEndKeepsTheDealsAndTheirResults) {
    start(setup());
    dealsWithResults(6);
    item("SaveProject")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Samples");
    const fs::path database = context().ConnectedFile();
    const fs::path other = dir / "other.db3";
    databaseWithAProject(other);
    const auto bytesOf = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string databaseLeft;
    std::string optionsLeft;
    port.answers = {true}; // overwrite the database
    ASSERT_TRUE(withModal<TDatabaseForm>(item("RestoreDB"), [&](TDatabaseForm& form) {
        form.Maintenance().AfterRestoreStep = [&](TRestoreStep step, const fs::path&) {
            if (step != TRestoreStep::SafetyCopyMade) return;
            databaseLeft = bytesOf(database);
            optionsLeft = bytesOf(optionsFile());
        };
        form.findChild<QLineEdit*>("Edit2")->setText(QString::fromStdString(other.string()));
        form.findChild<QPushButton*>("OKBtn")->click();
    }));
    ASSERT_FALSE(databaseLeft.empty());
    window->FormDestroy();
    window.reset();
    for (const auto& [file, bytes] :
         {std::pair{database, databaseLeft}, {optionsFile(), optionsLeft}})
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    start(setup());
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "Samples");
    EXPECT_EQ(boardColumn("hasddscores"), std::vector<std::string>(6, "1"));
    EXPECT_EQ(context().Run.BoardCount, 6);
    // Left as they were, they go as sample deals do: the next command
    // carried out takes them.
    ASSERT_TRUE(withModal<TDatabaseForm>(item("BackupDB"), [&](TDatabaseForm& form) {
        form.findChild<QLineEdit*>("Edit2")->setText(
            QString::fromStdString((dir / "copy.db3").string()));
        form.findChild<QPushButton*>("OKBtn")->click();
    }));
    EXPECT_EQ(boards(), 0u);
}

// ---- Don't Save before a Database command on a named project ----------------------

// A named project saved with its deals ("Save sample deals" on), then made
// N-S vulnerable and given the deals' double-dummy results. A Database
// command carried out after Don't Save discards both, as New project and
// Open do: in the database file read at the next start, and in the copy the
// command made.
class DontSaveBeforeADatabaseCommand : public SampleDeals,
                                       public ::testing::WithParamInterface<const char*> {
protected:
    // What a database file holds of "Samples": its vulnerability and whether
    // each board has double-dummy results.
    static std::pair<std::string, std::vector<std::string>> stored(const fs::path& file) {
        SqliteConnection db(file);
        TDBProject projects(db);
        const std::uint32_t id = projects.FindByName("Samples");
        std::pair<std::string, std::vector<std::string>> held;
        {
            SqliteStatement vul(db, "select vulnerability from project where projectid = ?1");
            vul.bindInt(1, id);
            if (vul.step()) held.first = vul.columnText(0);
            SqliteStatement boards(
                db, "select hasddscores from board where projectid = ?1 order by sequenceid");
            boards.bindInt(1, id);
            while (boards.step())
                held.second.push_back(boards.columnText(0));
        }
        db.commit();
        return held;
    }
};

TEST_P(DontSaveBeforeADatabaseCommand, DiscardsEveryChangeSinceTheSave) {
    const std::string command = GetParam();
    writeOptions("[Options]\nSaveSampleDeals=True\n");
    start(setup());
    clickTab(BiddingDecisionsMode);
    everySeatTakesAnyHand();
    createDeals(6);
    item("SaveProject")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Samples");
    const fs::path database = context().ConnectedFile();
    window->Context().Storage.DBConnection->commit();
    const auto saved = stored(database);
    ASSERT_EQ(saved.second.size(), 6u);
    ASSERT_EQ(saved.second, std::vector<std::string>(6, "0"));

    window->VulButtons[N_S]->click();
    QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);
    ASSERT_EQ(context().Project.Settings.VulnerabilityIndex, 1);
    ASSERT_EQ(boardColumn("hasddscores"), std::vector<std::string>(6, "1"));

    // The copy a command makes, or the file an import reads.
    const fs::path file = dir / "copy.db3";
    if (command == "ImportProjects") databaseWithAProject(file);
    port.threeWayAnswers = {false}; // Don't Save
    ASSERT_TRUE(withModal<TDatabaseForm>(item(command.c_str()), [&file](TDatabaseForm& form) {
        form.findChild<QLineEdit*>("Edit2")->setText(QString::fromStdString(file.string()));
        form.findChild<QPushButton*>("OKBtn")->click();
        EXPECT_FALSE(form.isVisible()) << "carried out";
    }));
    EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});
    EXPECT_EQ(context().Project.Settings.VulnerabilityIndex, 0);
    EXPECT_EQ(boardColumn("hasddscores"), saved.second);
    if (command != "ImportProjects") {
        EXPECT_EQ(stored(file), saved) << "the copy";
    }

    restart(setup());
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Samples");
    EXPECT_EQ(context().Project.Settings.VulnerabilityIndex, 0);
    EXPECT_EQ(boardColumn("hasddscores"), saved.second);
    window->Context().Storage.DBConnection->commit();
    EXPECT_EQ(stored(database), saved);
}

INSTANTIATE_TEST_SUITE_P(CarriedOut, DontSaveBeforeADatabaseCommand,
                         ::testing::Values("BackupDB", "ExportProjects", "ImportProjects"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// No to Create deals leaves the screen as it was: the Invite and Accept
// choices stay as they were.
TEST_F(SampleDeals, NoToCreateDealsLeavesTheInviteAndAcceptChoices) {
    start(setup());
    dealsWithResults(3);
    ASSERT_TRUE(window->AcceptWith->isEnabled());
    ASSERT_TRUE(window->GameTryRGInv->isEnabled());
    const std::vector<std::string> deals = boardColumn("deal");

    port.answers = {false};
    createDeals(3);
    EXPECT_EQ(port.questions,
              std::vector<std::string>{FormatText(Tx(TextId::sb_createreplacesresults), {"3"})});
    EXPECT_EQ(boardColumn("deal"), deals);
    EXPECT_TRUE(window->AcceptWith->isEnabled());
    EXPECT_TRUE(window->GameTryRGInv->isEnabled());
}

} // namespace
} // namespace rq
