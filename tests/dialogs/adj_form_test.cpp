/*
 * Drives the adjustment dialog over a real TDBAdjustments record and checks how values travel
 * between the record and the screen. SetUp loads the defaults, sets three values that have no box,
 * takes the resulting fields text as the loaded text so the record starts unmodified, installs a
 * ShowLibrary stub that logs each mode, and shows the form. Each test then edits boxes, triggers
 * menu actions or clicks OK or Cancel, and compares the record's values and its modified flag.
 */
#include "dialog_test_support.h"
#include "dialogs/adj_form.h"
#include "projects/adjustment_library.h"
#include "storage/db_adjustments.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace rq {
namespace {

class AdjForm : public test::ProjectsFixture {
protected:
    void SetUp() override {
        current.SetFields(DefaultAdjustmentValues);
        // Values 28, 31 and 32 have no box; they must survive the screen.
        current.Values[28] = 1;
        current.Values[31] = 1;
        current.Values[32] = 0;
        // Copying the current fields text into LoadedFieldsText sets the baseline that IsModified
        // is compared against, so the Cancel and Save tests can expect an unmodified record.
        current.GetFields(false);
        current.LoadedFieldsText = current.FieldsText;
        // The stub takes the place of the library window: it logs every mode, keeps the text
        // handed over on Save, replaces the fields with readFields only on Read, and reports
        // success for every mode.
        form.ShowLibrary = [this](TAdjLibraryMode mode, std::string& fields) {
            shownModes.push_back(mode);
            if (mode == TAdjLibraryMode::Save) savedFields = fields;
            if (mode != TAdjLibraryMode::Read) return true;
            fields = readFields;
            return true;
        };
        form.show();
    }

    TDBAdjustments current{*db};
    TAdjForm form{*db, current, port};
    std::vector<TAdjLibraryMode> shownModes;
    std::string savedFields;
    // Only three values, so a Read fills the first three boxes and leaves the later ones at their
    // defaults, as the check on EL[3] shows.
    std::string readFields = "9,9,9";
};

TEST_F(AdjForm, ShowsTheValuesAndOKStoresTheScreenWithLettersAsZero) {
    EXPECT_EQ(form.EL[0]->text(), "3");
    EXPECT_EQ(form.EL[6]->text(), "-1");
    EXPECT_TRUE(form.CB[0]->isChecked()); // value 23
    EXPECT_FALSE(form.CB[5]->isVisibleTo(&form));
    EXPECT_FALSE(form.TP[0]->isEnabled());
    EXPECT_TRUE(form.TP[0]->isChecked());

    // A letter and a padded number: after OK the test expects the letter stored as 0, the padded 4
    // as 4, and value 35 set to 1 by checking TP[2].
    form.EL[1]->setText("x");
    form.EL[22]->setText(" 4 ");
    form.TP[2]->setChecked(true);
    form.OKBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(current[1], 0);
    EXPECT_EQ(current[22], 4);
    EXPECT_EQ(current[35], 1);
    // Values that have no box keep what SetUp gave them after the screen is stored.
    EXPECT_EQ(current[28], 1);
    EXPECT_EQ(current[31], 1);
    EXPECT_EQ(current[32], 0);
    EXPECT_TRUE(current.IsModified());
}

TEST_F(AdjForm, ASetWithoutHCPIsShownAndStoredWithThem) {
    form.hide();
    // Value 33 is cleared before showing, yet TP[0] shows checked and OK writes 1 back into it.
    current.Values[33] = 0;
    current.GetFields(false);
    form.show();
    EXPECT_TRUE(form.TP[0]->isChecked());
    form.OKBtn->click();
    EXPECT_EQ(current[33], 1);
}

TEST_F(AdjForm, ReadAndDefaultsChangeOnlyTheScreenUntilOK) {
    form.MiRead->trigger();
    EXPECT_EQ(form.EL[0]->text(), "9");
    EXPECT_EQ(form.EL[3]->text(), "5"); // values the text does not reach are the defaults
    EXPECT_TRUE(form.isVisible());
    // A database without a default set gets the built-in one.
    EXPECT_TRUE(LoadAdjustmentList(*db).empty());
    // On a database with an empty adjustment list, Defaults also creates one list entry marked as
    // the default.
    form.MiDefaults->trigger();
    EXPECT_EQ(form.EL[0]->text(), "3");
    ASSERT_EQ(LoadAdjustmentList(*db).size(), 1u);
    EXPECT_TRUE(LoadAdjustmentList(*db)[0].IsDefault);
    // Cancel leaves the record unmodified although Read and Defaults changed the boxes.
    form.CancelBtn->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(current.IsModified());
}

TEST_F(AdjForm, SaveHandsTheScreenToTheLibraryAndStaysOpen) {
    form.EL[0]->setText("7");
    // Save and Maintenance go through the stub in that order without closing the form or touching
    // the record; Save hands over the screen text, whose first field is the 7 typed above.
    form.MiSave->trigger();
    form.MIMaintenance->trigger();
    EXPECT_EQ(shownModes, (std::vector{TAdjLibraryMode::Save, TAdjLibraryMode::Maintenance}));
    EXPECT_TRUE(savedFields.starts_with("7,2,1,"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(current.IsModified());
}

} // namespace
} // namespace rq
