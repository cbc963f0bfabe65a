#pragma once
// The deal sheet window: the boards of a list laid out as deal sheets (whole
// deals, or one seat's hands with the auction), shown in a grid and printed
// through a print preview, or written to a PDF file.
//
// Use: make one with a TPrintAllSetup, call SetProjectBoards with the list to
// print, exec(), and afterwards put the list's position back. The print
// options ShowHCP, DD, ShowPar and Hands are read from and written to
// Setup.Options (hand it a copy to leave the user's choice alone).

#include "analysis/deal_sheet.h"
#include "dialogs/dialog_look.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QAction;
class QMenu;
class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace rq {

class TDBProject;
class TProjectBoards;
class TRodiziGrid;
class UserPort;
struct TEngineState;
struct TProgramOptions;

struct TPrintAllSetup {
    // The print options, FileMask and SavedOutputFolder.
    TProgramOptions* Options = nullptr;
    // Seat names, card language and screen scale.
    const TEngineState* Engine = nullptr;
    UserPort* Port = nullptr;
    // Names the proposed PDF file (the file-name mask's project test); may be null.
    TDBProject* Project = nullptr;
    std::string ProgramVersion;
    std::string ProjectName;
    int MainMode = 1;
    int BoardsCreatedMode = 0;
    BidCode LeadContract = NoBidCode;
    TDialogLook Look;
};

class TPrintAllForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintAllForm(TPrintAllSetup setup, QWidget* parent = nullptr);
    ~TPrintAllForm() override;

    // The list to print; the sheet is built when the form is shown.
    void SetProjectBoards(TProjectBoards* boards) { boards_ = boards; }

    // The menu: a "What hand" item (Tag 1..4 one seat North..West, 5 all
    // four; 0 keeps the choice) builds the sheet again; the display options
    // turn their option over first.
    void WhatHandClick(int tag);
    void ShowHCPMIClick();
    void ShowDDMIClick();
    void ShowParClick();
    // "Print Preview": asks whether to write a PDF file (and where), writes
    // it, then opens the preview.
    void PrintClick();

    const TDealSheet& Sheet() const { return sheet_; }
    // The proposed PDF file name, also the window's caption.
    const std::string& FileName() const { return fileName_; }
    // Draws the sheet's pages on a printer or a PDF writer, with header and
    // footer; false when it refused to begin, a page or the end.
    bool PaintPages(QPagedPaintDevice& printer);
    // The sheet as a PDF file, written beside the target and renamed over it
    // only when the whole document was written; otherwise the file there is
    // left as it was and `error` is the message: the file, and the cause
    // where the system gave one (a full disk, a read-only folder).
    bool WritePdf(const std::filesystem::path& file, std::string& error);

    // Tests replace these: the PDF file dialog (none for Cancel) and the
    // preview of the printer.
    std::function<std::optional<std::filesystem::path>(const std::string& proposed)> ChoosePdfFile;
    std::function<void(QPrinter& printer)> ShowPreview;

    // Controls, by the object names the tests find them by.
    TRodiziGrid* Grid = nullptr;
    QMenu* PrintOption = nullptr;
    QAction* ShowHCPMI = nullptr;
    QAction* ShowParMI = nullptr;
    QAction* ShowDDMI = nullptr;
    QMenu* WhatHandMI = nullptr;
    // Hand0..Hand3 (North..West), Hand4 (all four).
    std::array<QAction*, 5> HandItems{};
    QAction* Print = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void EnableMenu(bool allFour);
    void showSheet();
    std::optional<std::filesystem::path> choosePdfFile(const std::string& proposed);
    void openPreview(QPrinter& printer);
    // Paints one cell at its place on the page, overflowing into empty cells.
    void paintCell(QPainter& painter, const QRect& rect, int col, int row);

    TPrintAllSetup setup_;
    TProjectBoards* boards_ = nullptr;
    TDealSheet sheet_;
    TDealSheetMenu menu_;
    std::string fileName_;
    bool shownOnce_ = false;
};

// The font of the deal sheets: Lucida Console or another fixed-pitch font.
QFont DealSheetFont(double scale);

} // namespace rq
