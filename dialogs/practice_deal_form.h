#pragma once
// "Practice deals": the modal dialog behind the action buttons of the
// Practice Hands tab. The action in TPracticeState::PracticeDealAction picks
// the title and the controls; OK checks the input and applies the action to
// a range of the open project's boards (by their 1-based positions), Cancel
// changes nothing.

#include "dialogs/dialog_look.h"
#include "engine/vocabulary.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rq {

class DDSolver;
class TPracticeAddPanel;
class TPracticeBidPanel;
class TProjectBoards;
class UserPort;
struct TEngineState;
struct TPracticeState;
struct TProjectState;
struct TStorageState;

// The dialog lives as long as the window; it reaches the open database's
// stores through the storage state whenever it is shown.
struct TPracticeDealEnvironment {
    TStorageState& Storage; // the open project's board list, the project store
    TProjectState& Project; // CreateSettings
    TEngineState& Engine;   // seat names, the random generator's seed
    DDSolver& Solver;       // the par of a new vulnerability
    TPracticeState& Practice;
    UserPort& Port;
    TDialogLook Look;
    // The project picker for another project with boards.
    std::function<std::optional<std::string>()> PickProject;
    // The deal sheets' preview of a project's boards; none: no preview.
    std::function<void(TProjectBoards& boards, const std::string& projectName)> PreviewBoards;
};

class TPracticeDealForm : public QDialog {
    Q_OBJECT
public:
    explicit TPracticeDealForm(TPracticeDealEnvironment environment, QWidget* parent = nullptr);
    ~TPracticeDealForm() override;

    QLabel* ActionLabel;
    QFrame* BasicPanel;
    QLabel* lblDeals;
    QLineEdit* DealFromEB;
    QLabel* lblDealsTo;
    QLineEdit* DealToEb;
    QLabel* lblFrom;
    QLabel* lblBoards;
    QLineEdit* BoardsNoFrom;
    QLabel* BoardsToLbl;
    QLineEdit* BoardsNoTo;
    QGroupBox* DealerGroup;
    QGroupBox* VulGroup;
    QGroupBox* SwitchGroup1;
    QGroupBox* SwitchGroup2;
    QLabel* ErrorLabel;
    TPracticeBidPanel* BidPanel;
    TPracticeAddPanel* AddPanel;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // The radio groups' choices: dealer and vulnerability rules 0..4, seats.
    int DealerChoice() const;
    int VulChoice() const;
    int SwitchSeat(int group) const;
    void SetDealerChoice(int index);
    void SetVulChoice(int index);

    void EnableUI();
    // True when OK may apply the action; else the reason is shown.
    bool CheckInput();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    // False when the user declined a question: nothing was changed.
    bool applyAction();
    TProjectBoards& boards();
    QGroupBox* radioGroup(const char* name, int items, QButtonGroup*& buttons);

    TPracticeDealEnvironment env_;
    QButtonGroup* dealerButtons_ = nullptr;
    QButtonGroup* vulButtons_ = nullptr;
    std::array<QButtonGroup*, 2> switchButtons_{};
};

} // namespace rq
