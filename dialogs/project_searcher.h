#pragma once
// "Projects": the picker that lists the projects of the database to open one,
// to delete some, or to pick another project whose boards are to be used.
// The picked name is the one stored for the chosen row.

#include "dialogs/dialog_look.h"
#include "projects/project_list.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rq {

class SqliteConnection;
class TRodiziGrid;
class UserPort;
struct TProgramOptions;

class TProjectSearcher : public QDialog {
    Q_OBJECT
public:
    // `options` holds OpenSort, the grid's sort column and direction.
    TProjectSearcher(SqliteConnection& connection, TProgramOptions& options, UserPort& port,
                     TDialogLook look = {}, QWidget* parent = nullptr);

    TProjectSearchMode ProjectSearchMode = TProjectSearchMode::Open;
    // The open project: left out of the projects with boards.
    std::uint32_t OpenProjectId = 0;
    // The chosen project's stored name after an OK (modes Open and
    // OtherWithBoards).
    const std::string& PickedName() const { return picked_; }

    // Shows the picker modally; the picked name, or none for Cancel (always
    // none in the Delete mode).
    std::optional<std::string> Pick(TProjectSearchMode mode, std::uint32_t openProjectId);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void FormResize();
    void BitBtn1Click();
    void LoadFromDB(const std::string& filter);
    void FillGrid();
    void SelectFirstRow();
    void ProjectGridSelectCell(int row);
    void ProjectGridClick();
    void ProjectGridDblClick();
    void ProjectGridHeaderClick(int column);
    void OKBtnClick();
    void DeleteProject(const std::string& name);
    std::vector<std::string> listedNames() const;

    SqliteConnection& connection_;
    TProgramOptions& options_;
    UserPort& port_;
    TDialogLook look_;
    std::vector<TProjectListRow> rows_;
    std::string selectedName_;
    std::string picked_;

    QLabel* ProjectLabel;
    QLineEdit* ProjectNameEdit;
    QPushButton* BitBtn1;
    TRodiziGrid* ProjectGrid;
    QLabel* errorText;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

} // namespace rq
