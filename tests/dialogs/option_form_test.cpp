#include "dialog_test_support.h"
#include "dialogs/option_form.h"
#include "engine/engine_state.h"
#include "settings/option_choices.h"
#include "settings/program_options.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <set>

namespace rq {
namespace {

class OptionForm : public test::ProjectsFixture {
protected:
    void SetUp() override {
        options.ColorNumber = 1;
        options.BackupRotate = 5;
        engine.DocumentsFolder = "/out";
        engine.DialogFolder = "/in";
        engine.DatabasesFolder = "/backups";
        form = std::make_unique<TOptionForm>(options, engine, port);
        form->IsFolder = [this](const std::string& folder) { return folders.count(folder) > 0; };
        form->ChooseFolder = [](const std::string& start) { return start + "/chosen"; };
    }
    void clickNode(int node) {
        int n = 0;
        for (QTreeWidgetItemIterator it(form->TreeView1); *it; ++it, ++n)
            if (n == node) form->TreeView1->setCurrentItem(*it);
    }
    QString shownPanel() const { return form->Panels->currentWidget()->objectName(); }

    TProgramOptions options;
    TEngineState engine;
    std::set<std::string> folders = {"/out", "/in", "/backups", "/new/out", "/in/chosen"};
    std::unique_ptr<TOptionForm> form;
};

TEST_F(OptionForm, TheTreeShowsThePanelOfANodeOrOfAGroupsFirstChild) {
    form->show();
    EXPECT_EQ(shownPanel(), "ColorPanel");
    const std::vector<std::pair<int, const char*>> nodes = {
        {3, "DBPanel"}, {0, "ColorPanel"},  {2, "SettingsPanel"},
        {4, "DBPanel"}, {5, "BackupPanel"}, {1, "ColorPanel"}};
    for (const auto& [node, panel] : nodes) {
        clickNode(node);
        EXPECT_EQ(shownPanel(), panel) << node;
    }
    clickNode(5);
    form->reject();
    form->show(); // the node last used comes back
    EXPECT_EQ(shownPanel(), "BackupPanel");
    EXPECT_EQ(form->PanelNumber(), BackupsPanel);
}

TEST_F(OptionForm, ASampleBarSelectsItsSchemeWithoutTouchingTheOptions) {
    form->show();
    EXPECT_TRUE(form->ColorItems[1]->isChecked());
    EXPECT_EQ(form->ColorItems[4]->text(), "Evergreen");
    QTest::mouseClick(form->SamplePanels[4][2], Qt::LeftButton);
    EXPECT_TRUE(form->ColorItems[4]->isChecked());
    EXPECT_EQ(form->ColorChoice(), 4);
    EXPECT_EQ(options.ColorNumber, 1);
    form->CancelBtn->click();
    EXPECT_EQ(options.ColorNumber, 1);
}

TEST_F(OptionForm, OKTakesTheFoldersAndResetsTheLastUsedOnes) {
    options.SavedBackupFolder = "/somewhere/else";
    form->show();
    EXPECT_EQ(form->EBOutputFolder->text(), "/out");
    form->EBOutputFolder->setText("/new/out");
    form->BtnSearchInput->click();
    EXPECT_EQ(form->EBInputFolder->text(), "/in/chosen");
    form->cbTipsOnStartUp->setChecked(false);
    form->FrequencyItems[2]->setChecked(true);
    form->OKBtn->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(engine.DocumentsFolder, "/new/out");
    EXPECT_EQ(engine.DialogFolder, "/in/chosen");
    EXPECT_EQ(engine.DatabasesFolder, "/backups");
    EXPECT_EQ(options.SavedBackupFolder, "/backups");
    EXPECT_EQ(options.SavedOutputFolder, "/new/out");
    EXPECT_FALSE(options.TipOfTheDay);
    EXPECT_EQ(options.BackupFrequency, 2);
}

TEST_F(OptionForm, AFolderThatDoesNotExistIsRefusedByNameOnItsPanel) {
    const struct {
        QLineEdit* TOptionForm::*edit;
        const char* typed;
        const char* panel;
        const char* message;
    } cases[] = {
        {&TOptionForm::EBOutputFolder, "/no/such/out", "SettingsPanel",
         "Output folder: the folder \"/no/such/out\" does not exist."},
        {&TOptionForm::EBInputFolder, "", "SettingsPanel", "Input folder: choose a folder."},
        {&TOptionForm::EBBackupFolder, "/typed/but/missing", "BackupPanel",
         "Backup folder: the folder \"/typed/but/missing\" does not exist."},
    };
    for (const auto& c : cases) {
        form->show();
        clickNode(1); // the colours
        form->cbShowDefaultRanges->setChecked(true);
        QLineEdit* edit = (*form).*c.edit;
        edit->setText(c.typed);
        form->OKBtn->click();
        EXPECT_TRUE(form->isVisible()) << c.typed;
        EXPECT_EQ(shownPanel(), c.panel) << c.typed;
        EXPECT_EQ(child<QLabel>(*form, "errorText")->text().toStdString(), c.message);
        EXPECT_EQ(form->focusWidget(), edit) << c.typed;
        // Nothing is stored while the dialog refuses.
        EXPECT_FALSE(options.DefaultRanges);
        EXPECT_EQ(engine.DocumentsFolder, "/out");
        EXPECT_EQ(engine.DialogFolder, "/in");
        EXPECT_EQ(engine.DatabasesFolder, "/backups");
        form->CancelBtn->click();
    }
}

TEST_F(OptionForm, AnEmptyMaximumIsRefusedBeforeAnythingIsStored) {
    form->show();
    form->cbShowDefaultRanges->setChecked(true);
    form->EBOutputFolder->setText("/new/out");
    form->EBMaxBackups->clear();
    form->OKBtn->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(shownPanel(), "BackupPanel");
    EXPECT_FALSE(child<QLabel>(*form, "errorText")->text().isEmpty());
    EXPECT_FALSE(options.DefaultRanges);
    EXPECT_EQ(engine.DocumentsFolder, "/out");
    EXPECT_EQ(options.BackupRotate, 5);
}

TEST_F(OptionForm, LanguagesWithoutATranslationBounceBackToEnglish) {
    engine.Language = 1; // Danish has no item
    form->show();
    EXPECT_TRUE(form->LanguageItems[0]->isChecked());
    EXPECT_EQ(form->LanguageItems[1]->text(), "Dutch (nl)");
    form->LanguageItems[1]->click();
    EXPECT_EQ(engine.Language, 9);
    form->LanguageItems[3]->click();
    EXPECT_EQ(engine.Language, 0);
    EXPECT_TRUE(form->LanguageItems[0]->isChecked());
    EXPECT_EQ(port.messages.back(), "If you would like to make a translation, contact us please.");
    form->LanguageItems[1]->click();
    form->CancelBtn->click();
    EXPECT_EQ(engine.Language, 1); // Cancel puts the starting language back
}

} // namespace
} // namespace rq
