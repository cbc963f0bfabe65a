#pragma once
// The "Database maintenance" dialog. It shows the controls of one action
// (set with SetDatabaseAction before exec) and hands every event to
// TDatabaseMaintenance, which does the checks and the work.
//
// After exec() returns anything but Rejected, connect to DatabaseName() and
// reopen the stores and the last used project. The automatic backup at exit
// and the verification run without showing the dialog.

#include "projects/database_maintenance.h"

#include <QDialog>
#include <QString>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rq {

class TDatabaseForm : public QDialog {
    Q_OBJECT
public:
    explicit TDatabaseForm(TMaintenanceContext context, QWidget* parent = nullptr);
    ~TDatabaseForm() override;

    void SetDatabaseAction(int action) { maintenance_.DatabaseAction = action; }
    int DatabaseAction() const { return maintenance_.DatabaseAction; }
    std::filesystem::path DatabaseName() const { return maintenance_.DatabaseName(); }
    TDatabaseMaintenance& Maintenance() { return maintenance_; }

    void BackupApplicationDBs() { maintenance_.BackupApplicationDBs(); }
    static std::vector<std::string> VerfiyDatabase(SqliteConnection& connection) {
        return TDatabaseMaintenance::VerfiyDatabase(connection);
    }

    // Asks for a file as the request says; an empty text when the user
    // cancelled. A file dialog unless replaced (tests).
    std::function<QString(const TSearchRequest&)> ChooseFile;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void OKBtnClick();
    void SearchBtnClick();
    void CheckBox3Change();
    void CheckBoxRadio();
    void showControls();
    void readControls();
    void showChecks();
    void readChecks();

    TDatabaseMaintenance maintenance_;
    bool shown_ = false;

    QLabel* Label1;
    QLineEdit* CurrentDBEdit;
    QLabel* Label2;
    QLineEdit* Edit2;
    QPushButton* SearchBtn;
    QLabel* ErrorLabel;
    QLabel* ActionLabel;
    QLabel* Label4;
    QCheckBox* CheckBoxes[5];
    QLabel* Label3;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

// The file dialog of the search button.
QString ChooseDatabaseFile(QWidget* parent, const TSearchRequest& request);

} // namespace rq
