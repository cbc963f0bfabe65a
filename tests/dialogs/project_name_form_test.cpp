/*
 * Tests for the dialog that asks for a project name: showing a suggestion, stripping illegal
 * characters, refusing an empty result and asking before overwriting an existing project. Each
 * test opens the form with a suggested name, types into its name box and presses OK. It then
 * checks the messages and questions recorded by the fixture's port, the error label, the dialog's
 * result and AcceptedName.
 */
#include "dialog_test_support.h"
#include "dialogs/project_name_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace rq {
namespace {

// Helpers that reach the form's widgets by object name, so the tests work through the same
// controls a user touches.
class ProjectNameForm : public test::ProjectsFixture {
protected:
    // The suggestion must be set before show, since the form fills its name box when shown.
    void open(const std::string& suggested) {
        form.SuggestedProjectName = suggested;
        form.show();
    }
    void type(const QString& name) { edit()->setText(name); }
    void ok() { child<QPushButton>(form, "OKBtn")->click(); }
    QLineEdit* edit() { return child<QLineEdit>(form, "PName"); }
    QString error() { return child<QLabel>(form, "errorText")->text(); }

    // The form is built on the fixture's project table and port, so recorded messages and queued
    // answers go through them.
    TProjectNameForm form{projects, port};
};

TEST_F(ProjectNameForm, ShowsTheSuggestionUnlessUnnamed) {
    open("Spring Cup");
    EXPECT_EQ(form.windowTitle(), "Project name");
    EXPECT_EQ(edit()->text(), "Spring Cup");
    EXPECT_EQ(child<QPushButton>(form, "OKBtn")->text().trimmed(), "OK");
    EXPECT_EQ(child<QPushButton>(form, "CancelBtn")->text().trimmed(), "Cancel");
    form.hide();
    // The suggestion "no_name" leaves the box empty, and on a fresh show the error label is blank.
    open("no_name");
    EXPECT_EQ(edit()->text(), "");
    EXPECT_EQ(error(), "");
}

TEST_F(ProjectNameForm, IllegalCharactersAreRemovedAndTheNameAccepted) {
    open("no_name");
    // Both "/" and "?" are in the listed set, so "Spring/Cup?" becomes "SpringCup", with one
    // notice and no error.
    type("Spring/Cup?");
    ok();
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], "Illegal characters (\\'/:*?\"<>) in the name are removed.");
    EXPECT_EQ(edit()->text(), "SpringCup");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.AcceptedName(), "SpringCup");
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ProjectNameForm, AnEmptyNameIsRefused) {
    open("no_name");
    // Every character here is illegal, so the cleaned name is empty and the form stays open
    // without accepting.
    type("*?");
    ok();
    EXPECT_EQ(error(), "This field must have a value");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.AcceptedName(), "");
}

TEST_F(ProjectNameForm, NoToOverwritingKeepsTheDialogOpen) {
    // A project of that name already exists, so OK has to ask before the form accepts it.
    const std::uint32_t id = project("Spring Cup", "", 2);
    open("Spring Cup");
    // The port answers the overwrite question with the queued value, false here.
    port.answers = {false};
    QTest::keyClick(edit(), Qt::Key_Return); // Enter is the OK
    EXPECT_EQ(port.questions, std::vector<std::string>{
                                  "This project already exists. Do you want to overwrite it?"});
    // Declining the overwrite leaves the stored project untouched and puts an error on the form.
    EXPECT_EQ(error(), "This name already exists");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(projects.FindByName("Spring Cup"), id);

    // Agreeing closes the form, yet the existing record keeps its id; the form only hands back the
    // name.
    port.answers = {true};
    ok();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.AcceptedName(), "Spring Cup");
    EXPECT_EQ(projects.FindByName("Spring Cup"), id) << "it goes only with the save";
}

} // namespace
} // namespace rq
