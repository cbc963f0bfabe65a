#pragma once
// "Total Points Definitions": the 40 total-point adjustment values. Point
// counts EL0..EL22 (values 0-22), switches CB0..CB9 (23-32; CB5, CB8 and CB9
// are not shown but keep their values) and TP0..TP6 (33-39, what the total
// includes). The screen edits a working copy; OK writes into the set in
// force. Read, Save and Maintenance go through the adjustments library and
// keep the dialog open.

#include "dialogs/dialog_look.h"
#include "projects/adjustment_library.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace rq {

class SqliteConnection;
class TAdjustmentValues;
class TDBAdjustments;
class UserPort;

class TAdjForm : public QDialog {
    Q_OBJECT
public:
    // `current` is CurrentAdjustments: only OK changes it.
    TAdjForm(SqliteConnection& connection, TDBAdjustments& current, UserPort& port,
             TDialogLook look = {}, QWidget* parent = nullptr);
    ~TAdjForm() override;

    // Shows the adjustments library in a mode with the adjustment text to
    // save; true on OK, `fields` then holding what was read. Tests replace it.
    std::function<bool(TAdjLibraryMode mode, std::string& fields)> ShowLibrary;
    // Opens a help link by its index.
    std::function<void(int link)> OnHelp;

    std::array<QLineEdit*, 23> EL{};
    std::array<QCheckBox*, 10> CB{};
    std::array<QCheckBox*, 7> TP{};
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QAction* MiRead = nullptr;
    QAction* MiSave = nullptr;
    QAction* MIMaintenance = nullptr;
    QAction* MiDefaults = nullptr;
    QAction* MiHelp = nullptr;

    // The screen's values into `set` (a point count that is no number is 0),
    // its text rebuilt.
    void ScreenToAdjustments(TAdjustmentValues& set);
    void FillScreen();
    // The working copy the screen shows.
    const TAdjustmentValues& WorkingSet() const;

    void OkBtnClick();
    void MiReadClick();
    void MiSaveClick();
    void MIMaintenanceClick();
    void MiDefaultsClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void translate();

    SqliteConnection& connection_;
    TDBAdjustments& current_;
    UserPort& port_;
    TDialogLook look_;
    std::unique_ptr<TDBAdjustments> AdjWorkingSet;
};

} // namespace rq
