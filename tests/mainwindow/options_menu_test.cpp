/*
 * Opens the Options, Total Points and Preview dialogs from the main window's menus and buttons,
 * and checks what OK and Cancel leave behind, along with the menu order and a language change.
 * SetUp starts the window for every test. TearDown resets the translation, so a language chosen in
 * one test does not reach the next. Each command runs a modal dialog that blocks until it closes,
 * so whenShown queues the dialog's actions before the command is triggered. The zero-delay timer
 * then fires inside the dialog's own event loop.
 */
#include "controls/radio_group.h"
#include "dialogs/adj_form.h"
#include "dialogs/option_form.h"
#include "dialogs/preview_form.h"
#include "engine/hand_compiler.h"
#include "engine/pattern_line.h"
#include "resources/texts.h"
#include "settings/color_schemes.h"
#include "storage/db_adjustments.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include <fstream>
#include <functional>

namespace rq {
namespace {

class OptionsMenu : public test::WindowFixture {
protected:
    void SetUp() override { start(); }
    void TearDown() override { ResetTranslation(); }

    // Acts on the modal dialog a command opens, once it is up.
    template <typename Dialog> void whenShown(std::function<void(Dialog&)> act) {
        // The timer fires only once the command's modal loop is running, so the active modal
        // widget is the dialog the command opened.
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            // A failed ASSERT here returns only from this lambda; the dialog is then left open.
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
    }
    // Deals of free hands, in the Bidding Decisions mode.
    void createDeals(int count) {
        // Gives each seat from North to West one empty pattern line, compiled and summarised, so
        // any hand fits. It then sets the deal count and clicks Create deals. On failure the last
        // message explains why.
        biddingDecisionsMode();
        for (int seat = North; seat <= West; ++seat) {
            TSeat& defined = context().Engine.DefinedSeats[seat];
            defined.UsePatterns = true;
            defined.PatternLines = {EmptyPatternLine()};
            CompileHandDefinition(defined);
            window->HandSummary(seat);
        }
        window->DealNumber->setText(QString::number(count));
        QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
        ASSERT_EQ(context().Run.BoardCount, count)
            << (port.messages.empty() ? "" : port.messages.back());
    }
    // Collects the texts of a radio group's items in order, for comparing whole lists.
    QStringList items(TRadioGroup* group) {
        QStringList texts;
        for (int i = 0; i < group->ItemCount(); ++i)
            texts << group->Item(i);
        return texts;
    }
};

// Options and Total Points Definitions must stand left of the Database menu in the menu bar.
// Delete library items must follow Import library directly.
TEST_F(OptionsMenu, TheCommandsStandInTheMenus) {
    const QList<QAction*> top = window->menuBar()->actions();
    const auto at = [&](QAction* action) { return top.indexOf(action); };
    EXPECT_LT(at(window->OptionMenu), at(window->DbMenu->menuAction()));
    EXPECT_LT(at(window->PtAdjustments), at(window->DbMenu->menuAction()));
    EXPECT_EQ(window->OptionMenu->text(), "Options");
    EXPECT_EQ(window->PtAdjustments->text(), "Total Points Definitions");
    const QList<QAction*> database = window->DbMenu->actions();
    const int library = static_cast<int>(database.indexOf(window->DeleteLibrary));
    EXPECT_EQ(database.at(library - 1)->objectName(), "ImportLibrary");
    EXPECT_EQ(window->DeleteLibrary->text(), "Delete library items");
}

// Cancel after choosing scheme 4 must leave ColorNumber at 0 and the tab style sheet unchanged. OK
// with scheme 4 and the third suit colour stores both and recolours the window.
TEST_F(OptionsMenu, OKWithAnotherSchemeRecoloursAndCancelChangesNothing) {
    const QString sheet = window->MainTab->styleSheet();
    screenshot("main-window-white.png");
    whenShown<TOptionForm>([](TOptionForm& form) {
        form.ColorBarClick(4);
        form.CancelBtn->click();
    });
    window->OptionMenu->trigger();
    EXPECT_EQ(context().Options.ColorNumber, 0);
    EXPECT_EQ(window->MainTab->styleSheet(), sheet);

    whenShown<TOptionForm>([](TOptionForm& form) {
        form.ColorBarClick(4);
        form.SuitColorItems[2]->setChecked(true);
        form.OKBtn->click();
    });
    window->OptionMenu->trigger();
    EXPECT_EQ(context().Options.ColorNumber, 4);
    EXPECT_EQ(context().Engine.TrumpColorCode, 2);
    EXPECT_EQ(context().Colors.FormColor, SchemeFormColor(4));
    EXPECT_NE(window->MainTab->styleSheet(), sheet);
    screenshot("main-window-evergreen.png");
}

// Cancel keeps the 6 boards. OK with a changed first value stores 9 and drops the boards. OK with
// nothing changed keeps the 4 boards dealt afterwards.
TEST_F(OptionsMenu, ChangedTotalPointsTakeTheBoardsAndCancelKeepsThem) {
    createDeals(6);
    whenShown<TAdjForm>([](TAdjForm& form) {
        form.EL[0]->setText("9");
        form.CancelBtn->click();
    });
    window->PtAdjustments->trigger();
    EXPECT_EQ(context().Run.BoardCount, 6);

    whenShown<TAdjForm>([](TAdjForm& form) {
        form.EL[0]->setText("9");
        form.OKBtn->click();
    });
    window->PtAdjustments->trigger();
    EXPECT_EQ((*context().Storage.CurrentAdjustments)[0], 9);
    EXPECT_EQ(context().Run.BoardCount, 0);

    // Boards dealt under the new values stay when the dialog changes nothing.
    createDeals(4);
    whenShown<TAdjForm>([](TAdjForm& form) { form.OKBtn->click(); });
    window->PtAdjustments->trigger();
    EXPECT_EQ(context().Run.BoardCount, 4);
}

TEST_F(OptionsMenu, ALanguageChangeKeepsTheChoicesAndTheDeclarerOrder) {
    // Writes a translation with only two keys into the last translation folder. Texts it lacks,
    // such as East, stay in English.
    const auto folder = window->TranslationFolders().back();
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "rodizi-quillon.nl.txt") << "sb_north=Noord\nsb_none=Geen\n";
    window->VulButtons[2]->setChecked(true);
    window->VulGroupClick();
    // Item 4 is North/South. The checked vulnerability button and this index must survive the
    // relabelling.
    window->DeclarerGroupExact->SetItemIndex(4);

    context().Engine.Language = 9;
    window->LanguageChange(false);
    EXPECT_EQ(window->SeatButtons[North]->text().trimmed(), "Noord");
    EXPECT_EQ(window->VulButtons[0]->text(), "Geen");
    EXPECT_TRUE(window->VulButtons[2]->isChecked());
    EXPECT_EQ(items(window->DeclarerGroupExact),
              (QStringList{"Noord", "East", "South", "West", "North/South", "East/West"}));
    EXPECT_EQ(items(window->DeclarerGroupAtLeast), items(window->DeclarerGroupExact));
    EXPECT_EQ(window->DeclarerGroupExact->ItemIndex(), 4);

    context().Engine.Language = 0;
    window->LanguageChange(false);
    EXPECT_EQ(window->SeatButtons[North]->text().trimmed(), "North");
}

// Preview stays disabled until boards exist. The dialog's grid must then show one row for each of
// the 3 boards dealt.
TEST_F(OptionsMenu, ThePreviewOpensOnTheProjectsBoards) {
    EXPECT_FALSE(window->PreviewDeals->isEnabled());
    createDeals(3);
    ASSERT_TRUE(window->PreviewDeals->isEnabled());
    int rows = -1;
    whenShown<TPreVueForm>([&rows](TPreVueForm& form) {
        rows = form.ShownGrid()->model()->rowCount();
        form.ReturnBtn->click();
    });
    QTest::mouseClick(window->PreviewDeals, Qt::LeftButton);
    EXPECT_EQ(rows, 3);
}

} // namespace
} // namespace rq
