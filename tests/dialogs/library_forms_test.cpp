/*
 * Tests the pattern library dialog and the adjustment library dialog on a fresh database from
 * ProjectsFixture. Each fixture sets the form's mode and inputs through public fields, shows the
 * form, presses its buttons and reads its grid from row 1 on. The fake user port hands out queued
 * yes/no answers in order and records each question, so tests can check both branches of a replace
 * or delete prompt. patternSeat builds a North seat described by one HCP pattern line, and
 * cardSeat builds a South seat described by its suit cards. These are the two kinds of item the
 * pattern library stores.
 */
#include "controls/rodizi_grid.h"
#include "dialog_test_support.h"
#include "dialogs/adj_library_form.h"
#include "dialogs/library_form.h"
#include "engine/hand_fixture.h"
#include "engine/pattern_line.h"
#include "engine/seat.h"
#include "storage/db_adjustments.h"
#include "support/gallery.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace rq {
namespace {

using Names = std::vector<std::string>;

TSeat patternSeat(const std::string& hcp) {
    TSeat seat(North);
    seat.UsePatterns = true;
    // A single pattern line that limits only HCP, so seats built with different ranges differ in
    // PatternLines.
    seat.PatternLines = {test::Line({{PatternField::HCP, hcp}})};
    return seat;
}

TSeat cardSeat() {
    TSeat seat(South);
    seat.UsePatterns = false;
    // The card seat still holds one empty pattern line beside its suit cards.
    seat.PatternLines = {EmptyPatternLine()};
    seat.SuitCards = {"5432", "5432", "AKQ", "AKJ"};
    return seat;
}

class LibraryForm : public test::ProjectsFixture {
protected:
    void save(TSeat seat, const std::string& name) {
        // Saves straight to the database without the form, and the save must be done.
        ASSERT_EQ(SavePatternSet(*db, seat, name, port), TLibraryOutcome::Done);
    }
    void show(TLibraryMode mode, TSeat* seat, const std::string& name = {}) {
        // Mode, seat and proposed name are set before show(), since the tests expect the form to
        // act on them once shown.
        form.LibraryMode = mode;
        form.CurrentSeat = seat;
        form.LibraryItemName = name;
        form.show();
    }
    Names column(int col) {
        Names cells;
        // Row 0 is skipped, so an empty list gives no names at all.
        for (int row = 1; row < form.LibraryGrid->RowCount(); ++row)
            cells.push_back(form.LibraryGrid->Cells(col, row).toStdString());
        return cells;
    }
    void filter(const QString& text) {
        form.PatternNameEdit->setText(text);
        // BitBtn1 applies the text in PatternNameEdit as the filter.
        form.BitBtn1->click();
    }

    TLibraryForm form{*db, port};
};

TEST_F(LibraryForm, SavesUnderTheProposedNameWithAQuoteAndReadsItBack) {
    TSeat seat = patternSeat("15-17");
    show(TLibraryMode::Save, &seat, "Jacoby's 2NT");
    // The proposed name stays, and as a filter it is plain text.
    EXPECT_EQ(form.PatternNameEdit->text(), "Jacoby's 2NT");
    EXPECT_EQ(form.OKBtn->text(), "Save");
    // In Save mode column 1 is hidden; Delete mode shows it.
    EXPECT_TRUE(form.LibraryGrid->isColumnHidden(1));
    form.OKBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.LibraryItemName, "Jacoby's 2NT");
    EXPECT_EQ(seat.PatternSetName, "Jacoby's 2NT");

    TSeat other = patternSeat("6-10");
    show(TLibraryMode::Read, &other);
    EXPECT_EQ(form.PatternNameEdit->text(), "");
    EXPECT_EQ(column(0), Names{"Jacoby's 2NT"});
    // The signal is emitted for the current index, the first listed row.
    emit form.LibraryGrid->doubleClicked(form.LibraryGrid->currentIndex());
    EXPECT_EQ(form.PatternNameEdit->text(), "Jacoby's 2NT");
    EXPECT_TRUE(form.isVisible()); // a double click only copies the name
    form.OKBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Reading copies the saved pattern lines into the other seat.
    EXPECT_EQ(other.PatternLines, seat.PatternLines);
}

TEST_F(LibraryForm, RefusesAnEmptyOrUnknownNameInItsLabel) {
    save(patternSeat("12-14"), "Weak NT");
    TSeat seat = patternSeat("15-17");
    show(TLibraryMode::Read, &seat);
    form.OKBtn->click();
    // Errors go to the label named errorText, while the dialog stays open and the seat keeps its
    // own lines.
    EXPECT_EQ(child<QLabel>(form, "errorText")->text(), "This field must have a value");
    form.PatternNameEdit->setText("Strong NT");
    form.OKBtn->click();
    EXPECT_EQ(child<QLabel>(form, "errorText")->text(), "Name not found");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(seat.PatternLines, patternSeat("15-17").PatternLines);
}

TEST_F(LibraryForm, ReplacingAsksAndNoKeepsTheItem) {
    save(cardSeat(), "Opening");
    TSeat seat = patternSeat("15-17");
    show(TLibraryMode::Save, &seat, "Opening");
    // A pattern seat does not list card items, but their names are taken.
    EXPECT_EQ(column(0), Names{});
    // The port answers No to the first question and Yes to the second.
    port.answers = {false, true};
    form.OKBtn->click();
    EXPECT_EQ(port.questions, Names{"Replace this item? (Opening)"});
    EXPECT_TRUE(form.isVisible());
    form.OKBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    TSeat read = cardSeat();
    ASSERT_EQ(ReadPatternSet(*db, read, "Opening"), TLibraryOutcome::Done);
    // After Yes, the card item is replaced by the pattern set, so reading it switches the seat to
    // patterns.
    EXPECT_TRUE(read.UsePatterns);
}

TEST_F(LibraryForm, DeletingShowsCardsAndStaysOpenUntilExit) {
    save(cardSeat(), "Hand");
    save(patternSeat("15-17"), "Patterns");
    show(TLibraryMode::Delete, nullptr);
    EXPECT_EQ(form.OKBtn->text(), "Delete");
    EXPECT_EQ(form.CancelBtn->text(), "Exit");
    EXPECT_FALSE(form.LibraryGrid->isColumnHidden(1));
    EXPECT_EQ(column(0), (Names{"Hand", "Patterns"}));
    // Column 1 holds cards for a card item and stays empty for a pattern item.
    EXPECT_NE(column(1)[0], "");
    EXPECT_EQ(column(1)[1], "");

    form.PatternNameEdit->setText("Hand");
    // No keeps both items. The next click deletes "Hand", clears the name edit and leaves the
    // dialog open until Exit.
    port.answers = {false};
    form.OKBtn->click();
    EXPECT_EQ(column(0), (Names{"Hand", "Patterns"}));
    form.PatternNameEdit->setText("Hand");
    form.OKBtn->click();
    EXPECT_EQ(column(0), Names{"Patterns"});
    EXPECT_EQ(form.PatternNameEdit->text(), "");
    EXPECT_TRUE(form.isVisible());
    form.CancelBtn->click();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(LibraryForm, ListsAtMostAHundredAfterTheFilter) {
    // 150 names run from "set 000" to "set 149"; the list holds the first 100 in name order,
    // ending at "set 099".
    for (int i = 0; i < 150; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "set %03d", i);
        save(patternSeat("10-12"), name);
    }
    TSeat seat = patternSeat("15-17");
    show(TLibraryMode::Read, &seat);
    EXPECT_EQ(column(0).size(), 100u);
    EXPECT_EQ(column(0).back(), "set 099");
    // Filter "14" matches the twelve names containing 14, even those past the hundredth; "_"
    // matches none, so it is not taken as a wildcard.
    filter("14");
    EXPECT_EQ(column(0), (Names{"set 014", "set 114", "set 140", "set 141", "set 142", "set 143",
                                "set 144", "set 145", "set 146", "set 147", "set 148", "set 149"}));
    filter("_");
    EXPECT_EQ(column(0), Names{});
}

class AdjLibraryForm : public test::ProjectsFixture {
protected:
    void SetUp() override {
        TDBAdjustments set(*db);
        // Two rows: the default values marked as default under Standard, and "1,1,1" under
        // Jacoby's.
        set.Insert(DefaultAdjustmentValues, "Standard", true);
        set.Insert("1,1,1", "Jacoby's", false);
    }
    void show(TAdjLibraryMode mode, const std::string& fields = {}) {
        form.AdjLibraryMode = mode;
        form.AdjLibraryFields = fields;
        form.show();
    }
    Names column(int col) {
        Names cells;
        for (int row = 1; row < form.LibraryGrid->RowCount(); ++row)
            cells.push_back(form.LibraryGrid->Cells(col, row).toStdString());
        return cells;
    }
    void clickRow(int row) {
        // The click lands on the centre of the selected cell, because Read and Default act only on
        // a clicked row.
        form.LibraryGrid->SetCurrentCell(1, row);
        QTest::mouseClick(form.LibraryGrid->viewport(), Qt::LeftButton, {},
                          form.LibraryGrid->visualRect(form.LibraryGrid->currentIndex()).center());
    }

    TAdjLibraryForm form{*db, port};
};

TEST_F(AdjLibraryForm, SavingUnderAnExistingNameAsksAndNoChangesNothing) {
    show(TAdjLibraryMode::Save, "2,2,2");
    // Column 1 lists names and column 2 marks the default with Yes, while column 0 is hidden.
    EXPECT_EQ(column(1), (Names{"Standard", "Jacoby's"}));
    EXPECT_EQ(column(2), (Names{"Yes", ""}));
    EXPECT_TRUE(form.LibraryGrid->isColumnHidden(0));
    EXPECT_FALSE(form.DefaultBtn->isVisible());
    form.AdjNameEdit->setText("Standard");
    port.answers = {false};
    form.OKBtn->click();
    EXPECT_EQ(port.questions, Names{"Replace this item? (Standard)"});
    EXPECT_TRUE(form.isVisible());
    // No leaves the stored values as they were.
    EXPECT_EQ(ReadAdjustments(*db, "Standard"), std::string(DefaultAdjustmentValues));

    form.OKBtn->click(); // Yes this time: the default mark stays
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(ReadAdjustments(*db, "Standard"), "2,2,2");
    EXPECT_TRUE(LoadAdjustmentList(*db)[0].IsDefault);
}

TEST_F(AdjLibraryForm, ReadingNeedsAClickedRow) {
    show(TAdjLibraryMode::Read);
    // In Read mode the name can only come from a clicked row, so OK does nothing until then.
    EXPECT_TRUE(form.AdjNameEdit->isReadOnly());
    form.OKBtn->click();
    EXPECT_TRUE(form.isVisible());
    clickRow(2);
    EXPECT_EQ(form.AdjNameEdit->text(), "Jacoby's");
    form.OKBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.AdjLibraryFields, "1,1,1");
}

TEST_F(AdjLibraryForm, MaintenanceSetsOneDefaultAndClosesWhenTheLastIsDeleted) {
    show(TAdjLibraryMode::Maintenance);
    EXPECT_EQ(form.OKBtn->text(), "Exit");
    EXPECT_EQ(form.CancelBtn->text(), "Delete");
    EXPECT_TRUE(form.DefaultBtn->isVisible());
    form.DefaultBtn->click(); // no row clicked: nothing
    EXPECT_EQ(column(2), (Names{"Yes", ""}));
    clickRow(2);
    // Marking Jacoby's moves the single Yes away from Standard.
    form.DefaultBtn->click();
    EXPECT_EQ(column(2), (Names{"", "Yes"}));

    // Escape closes; it never deletes.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(LoadAdjustmentList(*db).size(), 2u);
    show(TAdjLibraryMode::Maintenance);
    port.answers = {false};
    // The first Delete is answered No and keeps both rows. The next two remove Standard and then
    // Jacoby's, and removing the last one closes the dialog as rejected.
    form.CancelBtn->click();
    EXPECT_EQ(column(1).size(), 2u);
    form.CancelBtn->click();
    EXPECT_EQ(column(1), Names{"Jacoby's"});
    EXPECT_TRUE(form.isVisible());
    form.CancelBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(LoadAdjustmentList(*db).empty());
}

} // namespace
} // namespace rq
