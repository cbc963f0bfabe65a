#pragma once
// The "Copy deals" panel of the practice-board dialog: the source project
// (picked with the project picker), how many boards it has, and the choice of
// boards to append, at random or by a list of positions.

#include "projects/practice_copy.h"

#include <QFrame>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rq {

struct TStorageState;

class TPracticeAddPanel : public QFrame {
    Q_OBJECT
public:
    // The source list is made on the open database of `storage` when the
    // dialog is shown.
    explicit TPracticeAddPanel(TStorageState& storage, QWidget* parent = nullptr);
    ~TPracticeAddPanel() override;

    // The project picker in its mode for another project with boards: the
    // picked name, none for Cancel.
    std::function<std::optional<std::string>()> PickProject;
    // The boards of a project in the deal sheets' preview; without it the
    // preview button stays hidden.
    std::function<void(TProjectBoards& boards, const std::string& projectName)> PreviewBoards;

    QLabel* LblProjectName;
    QLineEdit* SearchProjectName;
    QPushButton* SearchBtn;
    QLabel* lblDealsAvailable;
    QLineEdit* EditTotalDeals;
    QPushButton* btnViewDeals;
    QGroupBox* RGSelectionType;
    QRadioButton* RandomSelection;
    QRadioButton* SpecificDeals;
    QLineEdit* BoardRandomSelection;
    QLineEdit* BoardListSelection;
    QLabel* ErrorMessageAddDeals;

    void SetCaptions();
    // 1 makes the source list, 2 points it at a project and loads it, 3 frees it.
    void SearchBoardsPrepare(int mode, std::uint32_t projectId);
    // A new showing: no source, no selection type; the selection texts stay.
    void Reset();
    void SearchBtnClick();
    void RBRandomChange();
    void btnViewDealsClick();

    // -1 none chosen, else TSelectionType.
    int SelectionType() const;
    int SourceBoardCount() const;
    // rq::AddDeals from the source picked; `agree` is handed the source too.
    StoreResult AddDeals(TProjectBoards& target, const TRandomBelow& below,
                         const std::function<bool(TProjectBoards& source,
                                                  const std::vector<int>& positions)>& agree);

private:
    TStorageState& storage_;
    QButtonGroup* selection_;
    std::unique_ptr<TProjectBoards> searchBoards_;
};

} // namespace rq
