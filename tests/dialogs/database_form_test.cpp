/*
 * Exercises the database-maintenance dialog through its named child widgets on a
 * MaintenanceFixture that supplies the port, storage, engine, options, project and a temporary
 * folder. Each test opens the one dialog for an action with open(), types a path and clicks OK
 * with ok(), then checks visibility, result, the error label and what the port recorded. The
 * dialog's clock returns the fixture's today, so the proposed backup name follows from it. A
 * refused action keeps the dialog open with its reason in ErrorLabel; a finished one closes as
 * Accepted or Rejected.
 */
#include "dialogs/database_form.h"
#include "projects/maintenance_fixture.h"
#include "storage/storage_test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <fstream>

namespace rq {
namespace {

namespace fs = std::filesystem;

class DatabaseForm : public test::MaintenanceFixture {
protected:
    // Looks a widget up by object name; a missing name is reported as a test failure naming it,
    // and null is returned.
    template <typename Widget> Widget* child(const char* name) {
        auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString text(const char* label) { return child<QLabel>(label)->text(); }
    QLineEdit* edit2() { return child<QLineEdit>("Edit2"); }
    // The boxes are named CheckBox1, CheckBox2 and so on, so n is appended to build the name.
    QCheckBox* box(int n) { return child<QCheckBox>(("CheckBox" + std::to_string(n)).c_str()); }
    // The action is set before showing because every case reopens the same dialog for another
    // action.
    void open(int action) {
        dialog.SetDatabaseAction(action);
        dialog.show();
    }
    void ok(const fs::path& file) {
        edit2()->setText(QString::fromStdString(file.string()));
        child<QPushButton>("OKBtn")->click();
    }

    // One dialog instance serves every case in a test; the clock lambda reads the fixture's today
    // each time it is called.
    TDatabaseForm dialog{{port, storage, engine, options, project, [this] { return today; }, {}}};
};

TEST_F(DatabaseForm, OpensForEveryAction) {
    const std::pair<int, const char*> actions[] = {
        {daReconnect, "Reconnect Rodizi Quillon database"},
        {daConnect, "Connect database"},
        {daBackup, "Backup connected database"},
        {daRestore, "Restore Rodizi Quillon database"},
        {daExportLibrary, "Export library"},
        {daImportLibrary, "Import library"},
        {daExportProjects, "Export projects"},
        {daImportProjects, "Import projects"},
        {daCreateDatabase, "Create empty database"},
        {daDeleteProjectDeals, "Delete deals from projects"},
    };
    // Per action: the file edit is hidden only for deleting deals and disabled only for reconnect,
    // the radio buttons appear for both imports, CheckBox4 for project export and deal deletion,
    // and CheckBox5 for project import.
    for (const auto& [action, caption] : actions) {
        SCOPED_TRACE(caption);
        open(action);
        EXPECT_EQ(dialog.windowTitle(), "Database maintenance");
        EXPECT_EQ(text("ActionLabel"), caption);
        EXPECT_EQ(child<QPushButton>("OKBtn")->text().trimmed(), "OK");
        EXPECT_EQ(child<QPushButton>("CancelBtn")->text().trimmed(), "Cancel");
        EXPECT_EQ(edit2()->isVisible(), action != daDeleteProjectDeals);
        EXPECT_EQ(edit2()->isEnabled(), action != daReconnect);
        EXPECT_EQ(child<QRadioButton>("RadioButton1")->isVisible(),
                  action == daImportLibrary || action == daImportProjects);
        EXPECT_EQ(box(4)->isVisible(),
                  action == daExportProjects || action == daDeleteProjectDeals);
        EXPECT_EQ(box(5)->isVisible(), action == daImportProjects);
        EXPECT_EQ(child<QLineEdit>("CurrentDBEdit")->text().toStdString(), appDatabase.string());
        EXPECT_GE(dialog.width(), 830);
        child<QPushButton>("CancelBtn")->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // Cancelling every action showed no message.
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(DatabaseForm, RefusalsKeepTheDialogOpen) {
    // A file that exists but holds plain text, and a newly created database with nothing in it.
    std::ofstream(dir / "text.db3") << "no database";
    test::NewDatabase(dir / "empty.db3");
    // A name without an extension gets .db3 before the existence check, as the messages show: foo
    // is looked up as foo.db3.
    const std::tuple<int, fs::path, std::string> cases[] = {
        {daConnect, dir / "foo", "This file doesn't exist: " + (dir / "foo.db3").string()},
        {daRestore, dir / "backup", "This file doesn't exist: " + (dir / "backup.db3").string()},
        {daConnect, dir / "text.db3", "This is not a valid database"},
        {daRestore, appDatabase, "The databases are the same"},
        {daImportProjects, dir / "empty.db3", "This database has no projects"},
        {daCreateDatabase, dir / "nofolder" / "x.db3", "Please supply a name and folder"},
    };
    for (const auto& [action, file, error] : cases) {
        SCOPED_TRACE(error);
        open(action);
        ok(file);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(text("ErrorLabel").toStdString(), error);
        dialog.reject();
    }
    open(daConnect);
    ok(dir / "foo");
    // The completed name is also written back into the edit.
    EXPECT_EQ(edit2()->text().toStdString(), (dir / "foo.db3").string());
    dialog.reject();

    // No to the overwrite question: open, without a message.
    port.answers = {false};
    open(daCreateDatabase);
    // text.db3 exists, so Create asks to overwrite; the false answer keeps the dialog open with an
    // empty error label.
    ok(dir / "text.db3");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(text("ErrorLabel"), "");
    dialog.reject();
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(DatabaseForm, ActionsCloseWithTheirResult) {
    open(daCreateDatabase);
    // dir/new gains .db3, the file is created, one Done. message is shown and the dialog accepts.
    ok(dir / "new");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(port.messages, std::vector<std::string>{"Done."});
    EXPECT_TRUE(fs::exists(dir / "new.db3"));

    open(daConnect);
    ok(dir / "new.db3");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // DatabaseName gives the chosen file once Connect has accepted.
    EXPECT_EQ(dialog.DatabaseName(), dir / "new.db3");

    // Unlike Create above, a refused overwrite question closes Restore as Rejected instead of
    // keeping it open.
    port.answers = {false};
    open(daRestore);
    ok(dir / "new.db3");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(port.questions.back(), "This will overwrite the Quillon DB. Continue?");
}

TEST_F(DatabaseForm, SearchButtonFillsTheFileName) {
    TSearchRequest asked;
    // ChooseFile takes the place of the file picker; the test keeps the request and answers with a
    // set path.
    dialog.ChooseFile = [&](const TSearchRequest& request) {
        asked = request;
        return QString::fromStdString((dir / "chosen.db3").string());
    };
    options.SavedBackupFolder = dir.path().string();
    open(daBackup);
    child<QPushButton>("SearchBtn")->click();
    EXPECT_TRUE(asked.Save);
    // The proposed backup name is built from the fixture's today.
    EXPECT_EQ(asked.FileName, "backup quillon 250101.db3");
    // The folder comes from SavedBackupFolder with a trailing separator, which dir.path() / ""
    // appends.
    EXPECT_EQ(asked.Folder, dir.path() / "");
    EXPECT_EQ(edit2()->text().toStdString(), (dir / "chosen.db3").string());
    dialog.reject();

    // An empty answer from the picker leaves the edit as it was.
    dialog.ChooseFile = [](const TSearchRequest&) { return QString(); };
    open(daRestore);
    const QString before = edit2()->text();
    child<QPushButton>("SearchBtn")->click();
    EXPECT_EQ(edit2()->text(), before);
    dialog.reject();
}

// CheckBox4 stands for the whole choice: checking a single type clears it, clearing the last
// single type checks it again, and checking CheckBox4 clears the singles.
TEST_F(DatabaseForm, ProjectTypeBoxesExcludeTheWholeChoice) {
    open(daExportProjects);
    EXPECT_TRUE(box(4)->isChecked());
    box(2)->click();
    EXPECT_TRUE(box(2)->isChecked());
    EXPECT_FALSE(box(4)->isChecked());
    box(2)->click();
    EXPECT_TRUE(box(4)->isChecked());
    box(1)->click();
    box(4)->click();
    EXPECT_FALSE(box(1)->isChecked());
    dialog.reject();
}

TEST_F(DatabaseForm, RadioButtonsChooseTheClashMode) {
    // Both databases hold a library item of the same name, so the import clashes.
    makeLibraryItem(*storage.DBConnection, "Opening", {});
    {
        auto source = test::NewDatabase(dir / "library.db3");
        makeLibraryItem(*source, "Opening", {});
    }
    open(daImportLibrary);
    // With RadioButton3 the clashing item is added under the suffixed name Opening_1 and the
    // existing one stays.
    child<QRadioButton>("RadioButton3")->click();
    ok(dir / "library.db3");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(names(*storage.DBConnection, "select itemname from library order by itemname"),
              (std::vector<std::string>{"Opening", "Opening_1"}));
}

} // namespace
} // namespace rq
