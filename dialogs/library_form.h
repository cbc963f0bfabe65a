#pragma once
// "Library": the pattern library's picker. The hand-definition dialog saves
// the seat being edited under a name (mode Save) or reads an item into it
// (mode Read); the Database menu deletes items (mode Delete). The list shows
// the items of the seat's kind, or all of them for deleting, narrowed by the
// name box as a literal filter.

#include "dialogs/dialog_look.h"
#include "projects/pattern_library.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rq {

class SqliteConnection;
class TRodiziGrid;
class TSeat;
class UserPort;

class TLibraryForm : public QDialog {
    Q_OBJECT
public:
    TLibraryForm(SqliteConnection& connection, UserPort& port, TDialogLook look = {},
                 QWidget* parent = nullptr);

    TLibraryMode LibraryMode = TLibraryMode::Read;
    // Mode Save proposes it; after a save or a read it is the item's name.
    std::string LibraryItemName;
    // The seat saved or read (modes Save and Read).
    TSeat* CurrentSeat = nullptr;

    // Shows the dialog modally; true when it closed with OK.
    bool Execute(TLibraryMode mode, TSeat* seat, const std::string& itemName = {});

    QLabel* patternLabel;
    QLineEdit* PatternNameEdit;
    QPushButton* BitBtn1;
    TRodiziGrid* LibraryGrid;
    QLabel* errorText;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void BitBtn1Click();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void FillGrid();
    void LibraryGridSelectCell(int row);
    void LibraryGridClick();
    bool seatUsesPatterns() const;
    void showNotFound();

    SqliteConnection& connection_;
    UserPort& port_;
    TDialogLook look_;
    std::vector<TLibraryListRow> rows_;
    std::string selectedName_;
    bool showCards_ = false;
};

} // namespace rq
