#pragma once
// "Library Total Points Definitions": the named adjustment sets. The
// adjustments dialog shows it to save its screen under a name (mode Save),
// to read a set back (mode Read), or to delete sets and choose the default
// (mode Maintenance, where the Cancel button reads "Delete").

#include "dialogs/dialog_look.h"
#include "projects/adjustment_library.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rq {

class SqliteConnection;
class TRodiziGrid;
class UserPort;

class TAdjLibraryForm : public QDialog {
    Q_OBJECT
public:
    TAdjLibraryForm(SqliteConnection& connection, UserPort& port, TDialogLook look = {},
                    QWidget* parent = nullptr);

    TAdjLibraryMode AdjLibraryMode = TAdjLibraryMode::Read;
    // The adjustment text saved (filled by the caller) or read.
    std::string AdjLibraryFields;

    // Shows the dialog modally; true when it closed with OK.
    bool Execute(TAdjLibraryMode mode, const std::string& fields = {});

    TRodiziGrid* LibraryGrid;
    QLabel* AdjustmentLabel;
    QLineEdit* AdjNameEdit;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* DefaultBtn;

    void OKBtnClick();
    void CancelBtnClick();
    void DefaultBtnClick();
    // Escape closes in every mode; it never deletes.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void Reload();
    void LibraryGridSelectCell(int row);

    SqliteConnection& connection_;
    UserPort& port_;
    TDialogLook look_;
    std::vector<TAdjListRow> rows_;
    std::string SelectedAdjName;
    std::uint32_t SelectedAdjId = 0;
};

} // namespace rq
