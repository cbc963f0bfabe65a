// The Options and Total Points commands, the deal preview, deleting library
// items, and the interface language's translation.
#include "controls/bid_box.h"
#include "dialogs/adj_form.h"
#include "dialogs/library_form.h"
#include "dialogs/option_form.h"
#include "dialogs/preview_form.h"
#include "dialogs/qt_texts.h"
#include "engine/vocabulary.h"
#include "mainwindow/main_window.h"
#include "storage/boards_at_stake.h"
#include "storage/db_adjustments.h"
#include "storage/project_boards.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>

namespace rq {

void TMain::buildOptionMenus() {
    // Top level, between File and Database.
    OptionMenu = new QAction(this);
    OptionMenu->setObjectName("OptionMenu");
    connect(OptionMenu, &QAction::triggered, this, &TMain::OptionMenuClick);
    PtAdjustments = new QAction(this);
    PtAdjustments->setObjectName("PtAdjustments");
    connect(PtAdjustments, &QAction::triggered, this, &TMain::PtAdjustmentsClick);
    menuBar()->insertAction(DbMenu->menuAction(), OptionMenu);
    menuBar()->insertAction(DbMenu->menuAction(), PtAdjustments);

    // Tag 6, after Import library.
    DeleteLibrary = new QAction(this);
    DeleteLibrary->setObjectName("DeleteLibrary");
    DeleteLibrary->setProperty("Tag", 6);
    connect(DeleteLibrary, &QAction::triggered, this, &TMain::DeleteLibraryClick);
    QAction* before = nullptr;
    for (QAction* item : DatabaseActions)
        if (item->property("Tag").toInt() == 7) before = item;
    DbMenu->insertAction(before, DeleteLibrary);

    connect(PreviewDeals, &QPushButton::clicked, this, &TMain::PreviewDealsClick);
}

void TMain::applyOptionCaptions() {
    OptionMenu->setText(QTx(TextId::mw_options));
    PtAdjustments->setText(QTx(TextId::sb_tpa));
    DeleteLibrary->setText(QTx(TextId::mw_deletelibrary));
}

std::vector<std::filesystem::path> TMain::TranslationFolders() const {
    // Beside the program first, then the user's data folder.
    return {std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
                "translations",
            context_.Engine.AppFolder / "translations"};
}

void TMain::switchTranslation() {
    const std::string& code =
        LanguageCodeTable[static_cast<std::size_t>(ValidLanguage(context_.Engine.Language))];
    for (const std::filesystem::path& folder : TranslationFolders())
        if (SelectTranslation(folder, code)) return;
}

void TMain::OptionMenuClick() {
    if (RefusedWhileBusy()) return;
    TAppContext& c = context_;
    const int oldLanguage = c.Engine.Language;
    TimePanel->hide();
    TOptionForm form(c.Options, c.Engine, *this, dialogLook(), this);
    if (form.exec() != QDialog::Accepted) return;
    c.Options.ColorNumber = form.ColorChoice();
    SetColors();
    ShowHandSummaries();
    c.Engine.TrumpColorCode = form.SuitColorChoice();
    EnableUI();
    if (c.Engine.Language != oldLanguage) LanguageChange(false);
    HandDefinitionBox->update();
    for (TBidBox* box : ContractBoxes)
        box->update();
}

void TMain::PtAdjustmentsClick() {
    // A change takes the boards dealt for the definitions the dialog edits.
    if (RefusedWhileBusyOrPatternScreen()) return;
    TAppContext& c = context_;
    TDBAdjustments& current = *c.Storage.CurrentAdjustments;
    // Only a change made now takes the boards: the set may differ from the
    // saved project's since an earlier change whose boards were dealt after it.
    const std::string before = current.GetFields(true);
    const TAdjustmentValues valuesBefore = current;
    TAdjForm form(*c.Storage.DBConnection, current, *this, dialogLook(), this);
    form.exec();
    if (current.GetFields(true) == before) return;
    if (!AgreeToDeleteBoards(c.Project, *c.Storage.ProjectBoards, *this,
                             TBoardsDeletion::TotalPointsChange)) {
        // The boards stay, and with them the values they were counted with.
        static_cast<TAdjustmentValues&>(current) = valuesBefore;
        return;
    }
    c.Project.SettingsChanged = true;
    c.Storage.ProjectBoards->DeleteAllBoards();
    ClearAllGrids();
    c.Run.LastShownTab = -1;
    MainTabChange();
}

void TMain::DeleteLibraryClick() {
    if (RefusedWhileBusyOrPatternScreen()) return;
    TLibraryForm form(*context_.Storage.DBConnection, *this, dialogLook(), this);
    form.Execute(TLibraryMode::Delete, nullptr);
}

void TMain::PreviewDealsClick() {
    if (RefusedWhileBusy() || !PreviewDeals->isEnabled()) return;
    TAppContext& c = context_;
    TPreVueForm form(*c.Storage.DBConnection, c.Storage.ProjectBoards->GetProjectId(), c.Options,
                     c.Engine, dialogLook(), this);
    form.exec();
}

} // namespace rq
