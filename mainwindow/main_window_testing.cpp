// The Testing menu's tools on files (old project files, the analysis CSV) and
// its screen report; the menu items of Save output to CSV and Exchange Hands
// are made here with them.
#include "controls/bid_box.h"
#include "dialogs/qt_texts.h"
#include "mainwindow/form_helpers.h"
#include "mainwindow/main_window.h"
#include "projects/project_commands.h"
#include "settings/contract_boxes.h"
#include "settings/program_options.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <cmath>

namespace rq {
namespace {

// The window's contract selectors as the old project file sees them.
class WindowContractBoxes : public TContractBoxes {
public:
    // Holds a reference to the array rather than a copy, so the array must outlive this object.
    // Here each instance lives only within a single call.
    explicit WindowContractBoxes(const std::array<TBidBox*, 3>& boxes) : boxes_(boxes) {}
    TContractChoice Choice(int box) override {
        // at() throws std::out_of_range for a box index outside 0 to 2 instead of reading past the
        // array. The pointer stored at that index is dereferenced unchecked.
        const TBidBox& b = *boxes_.at(static_cast<std::size_t>(box));
        return {b.Lev(), b.Trp(), b.Dcl(), b.ContractCode};
    }
    void SetContract(int box, const std::string& text) override {
        boxes_.at(static_cast<std::size_t>(box))->SetContract(text);
    }
    std::string GetContract(int box) override {
        return boxes_.at(static_cast<std::size_t>(box))->GetContract();
    }

private:
    // As a reference member, it makes the class non-assignable, and any copy shares the same
    // window array.
    const std::array<TBidBox*, 3>& boxes_;
};

// Width comes first, then height: 1920 and 1080 give "1920 / 1080".
std::string sizeText(int width, int height) {
    return std::to_string(width) + " / " + std::to_string(height);
}

} // namespace

void TMain::buildToolMenus() {
    // Each item starts with an empty caption, and applyToolCaptions fills it in, so that call must
    // come after this one. The object name lets code find the item by name, as the File menu loop
    // below does.
    const auto testItem = [this](const char* name, void (TMain::*handler)()) {
        QAction* item = TestMenu->addAction(QString(), this, handler);
        item->setObjectName(name);
        return item;
    };
    MenuItem7 = testItem("MenuItem7", &TMain::SaveOldProjectBtnClick);
    MenuItem8 = testItem("MenuItem8", &TMain::OpenOldProjectClick);
    MenuItem6 = testItem("MenuItem6", &TMain::MenuItem6Click);
    MIShowValues = testItem("MIShowValues", &TMain::MIShowValuesClick);
    // The old-file items come first, as testers know them.
    const QList<QAction*> items = TestMenu->actions();
    // These three were just appended, so the menu is not empty and items.first() is valid.
    // Inserting them before its first action moves them to the top in this order, while
    // MIShowValues stays last.
    TestMenu->insertActions(items.first(), {MenuItem7, MenuItem8, MenuItem6});

    // File menu: behind the deal files when they are there, else before Exit.
    OutputToCSV = new QAction(this);
    OutputToCSV->setObjectName("OutputToCSV");
    connect(OutputToCSV, &QAction::triggered, this, &TMain::SaveOutputtoCSVClick);
    QAction* before = ExitMenu;
    const QList<QAction*> fileItems = FileMenu->actions();
    // The loop stops one item short of the end so that fileItems[i + 1] exists. With [Open,
    // SaveDealstoCSV, Print, Exit], before becomes Print, so the new item lands right after
    // SaveDealstoCSV. If SaveDealstoCSV is last or absent, Exit stays the anchor, and if it
    // appears twice, the last match wins.
    for (qsizetype i = 0; i + 1 < fileItems.size(); ++i)
        if (fileItems[i]->objectName() == QLatin1String("SaveDealstoCSV"))
            before = fileItems[i + 1];
    FileMenu->insertAction(before, OutputToCSV);

    // The action sits on the menu bar itself rather than inside a menu. It is then moved before
    // the player item, or before the Help menu when there is no player item.
    MiExchangePatterns = menuBar()->addAction(QString(), this, &TMain::MiExchangePatternsClick);
    MiExchangePatterns->setObjectName("MiExchangePatterns");
    // Top level, before the Double Dummy Player.
    menuBar()->insertAction(MiDDPlayer ? MiDDPlayer : HelpBtn->menuAction(), MiExchangePatterns);
}

// All six pointers are dereferenced unchecked, so buildToolMenus must have run first. The method
// only sets texts, so calling it again just renews the captions.
void TMain::applyToolCaptions() {
    MenuItem7->setText(QTx(TextId::mw_saveoldproject));
    MenuItem8->setText(QTx(TextId::mw_openoldproject));
    MenuItem6->setText(QTx(TextId::mw_savedatatocsv));
    MIShowValues->setText(QTx(TextId::mw_showscreensizes));
    OutputToCSV->setText(QTx(TextId::mw_saveoutputtocsv));
    MiExchangePatterns->setText(QTx(TextId::mw_exchangehands));
}

// ---- old project files ----------------------------------------------------------

void TMain::OpenOldProjectClick() {
    if (RefusedWhileBusyOrPatternScreen()) return;
    TAppContext& c = context_;
    QFileDialog dialog(this, QTx(TextId::mw_openoldproject));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    dialog.setNameFilter(QStringLiteral("Initialization file (*.ini)"));
    // When no folder is remembered, the dialog opens in its own default directory.
    if (!c.Engine.DialogFolder.empty()) dialog.setDirectory(QStr(c.Engine.DialogFolder.string()));
    // A cancel, or an accept with no file selected, leaves everything as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::filesystem::path file = dialog.selectedFiles().first().toStdString();
    LoadOldProjectFile(file);
    // The folder is remembered in the options even when the load failed, whereas
    // LoadOldProjectFile updates DialogFolder only on success.
    RememberFolder(c.Options, file, TFolderKind::Input);
}

void TMain::LoadOldProjectFile(const std::filesystem::path& file) {
    TAppContext& c = context_;
    WindowContractBoxes boxes(ContractBoxes);
    bool opened = false;
    // The open runs inside leaveForAnotherProject, and its result comes out through the captured
    // flag. If the lambda never runs, opened stays false and nothing below changes.
    leaveForAnotherProject(TextId::mw_openoldproject, [&] {
        opened = projectCommands().OpenOldProjectFile(file, boxes, c.Engine.ListSeparator);
    });
    if (!opened) return;
    c.Engine.DialogFolder = file.parent_path();
}

void TMain::SaveOldProjectBtnClick() {
    if (RefusedWhileBusyOrPatternScreen()) return;
    const std::optional<std::filesystem::path> file =
        chooseOutputFile("Ini", ".ini", QStringLiteral("Ini Files (*.ini)"));
    // No file means the user cancelled, so nothing is written.
    if (!file) return;
    WindowContractBoxes boxes(ContractBoxes);
    // The done message appears only when the save returns true; a failed save shows nothing here.
    if (projectCommands().SaveOldProjectFile(*file, boxes, context_.Engine.ListSeparator))
        ShowMessage(Tx(TextId::sb_dbm_done));
}

// ---- the analysis CSV -----------------------------------------------------------

void TMain::MenuItem6Click() {
    // As Save deals to CSV, as the analysis CSV; the export reads the board
    // list, which a run is filling.
    if (RefusedWhileBusy()) return;
    saveDealFile("csvtest", "Deals", ".csv", false, QStringLiteral("Spreadsheet Files (*.csv)"));
}

// ---- the screen report ----------------------------------------------------------

std::string TMain::ScreenSizesReport() const {
    const TAppContext& c = context_;
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the empty rectangles make both sizes read "0 / 0", and the screen
    // PPI falls back to 96.
    const QRect desktop = screen ? screen->geometry() : QRect();
    const QRect work = screen ? screen->availableGeometry() : QRect();
    const TWorkArea app = ScreenWorkArea(c.Engine);
    const TRect& fromFile = c.Options.MainScreenFromFile;
    const TRect& used = c.Options.MainScreen;
    const std::vector<std::pair<TextId, std::string>> lines = {
        {TextId::sr_monitors, std::to_string(screens.size())},
        {TextId::sr_desktop, sizeText(desktop.width(), desktop.height())},
        {TextId::sr_workarea, sizeText(work.width(), work.height())},
        {TextId::sr_taskbar, std::to_string(std::lround(c.Engine.PPIRatio * 50))},
        {TextId::sr_appscreen, sizeText(app.Width, app.Height)},
        {TextId::sr_previousppi, std::to_string(c.Options.LastUsedPPI)},
        {TextId::sr_screenppi,
         std::to_string(screen ? std::lround(screen->logicalDotsPerInch()) : 96L)},
        {TextId::sr_designppi, std::to_string(TEngineState::ScreenPPI)},
        {TextId::sr_monitorppi, std::to_string(c.Engine.MonitorScreenPPI)},
        {TextId::sr_ppiratio, QString::number(c.Engine.PPIRatio).toStdString()},
        {TextId::sr_mainfromini, sizeText(fromFile.Width(), fromFile.Height())},
        {TextId::sr_mainused, sizeText(used.Width(), used.Height())},
        {TextId::sr_highestppi, std::to_string(c.Engine.MonitorScreenPPI)},
        {TextId::sr_mainsize, sizeText(width(), height())},
        {TextId::sr_mainplace, sizeText(y(), x())},
    };
    std::string report;
    for (const auto& [label, value] : lines)
        report += Tx(label) + value + "\n";
    return report;
}

void TMain::MIShowValuesClick() {
    // The whole report appears in one message, one line per entry.
    ShowMessage(ScreenSizesReport());
}

} // namespace rq
