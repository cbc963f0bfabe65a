#pragma once
// "Preview Deals": the open project's boards straight from the database,
// either the four hands of every board (DrawGridAll) or one seat in detail
// (DrawGridOne). Rows are read a page at a time as they come into view; a
// header click sorts by that column in the database. The tab, the suit
// sorting and the sort direction are kept in the options for the next
// showing within the run.

#include "dialogs/dialog_look.h"

#include <QDialog>

#include <cstdint>
#include <memory>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTableView;

namespace rq {

class SqliteConnection;
class TPreviewModel;
class TPreviewSort;
struct TEngineState;
struct TProgramOptions;

class TPreVueForm : public QDialog {
    Q_OBJECT
public:
    TPreVueForm(SqliteConnection& connection, std::uint32_t projectId, TProgramOptions& options,
                const TEngineState& engine, TDialogLook look = {}, QWidget* parent = nullptr);
    ~TPreVueForm() override;

    QTabBar* TabControl = nullptr;
    QTableView* DrawGridAll = nullptr;
    QTableView* DrawGridOne = nullptr;
    QGroupBox* SortRG = nullptr;
    QRadioButton* SortByLength = nullptr;
    QRadioButton* SortByRank = nullptr;
    QPushButton* ReturnBtn = nullptr;

    // Tab index 0..3 a seat, 4 all four.
    void ShowRGClick();
    void GridHeaderClick(int column);
    void SortRGClick();
    // The text a data cell of the shown grid shows (row 1 = first board).
    QString CellText(int column, int row) const;
    // The ORDER BY in force.
    std::string OrderBy() const;
    QTableView* ShownGrid() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void FormClose();
    bool byLength() const;
    void measureColumns(QTableView* grid, TPreviewModel* model);

    TProgramOptions& options_;
    std::unique_ptr<TPreviewSort> sort_;
    std::unique_ptr<TPreviewModel> allModel_;
    std::unique_ptr<TPreviewModel> oneModel_;
    TDialogLook look_;
};

} // namespace rq
