#pragma once
// "Deal number": asks for the place of a deal in the project, 1 to the
// number of deals (Go to deal).

#include "dialogs/dialog_look.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rq {

// What OK does with the text typed: accept the number, put "0" back in the
// edit (no number, or one below 1), or stay open with a message.
struct TDealNumberCheck {
    enum TOutcome { Accept, ResetEdit, Refuse } Outcome = Refuse;
    int Number = -1;
    std::string Message;
};
// Blanks inside the text are dropped ("1 2" is 12).
TDealNumberCheck ValidateDealNumber(const std::string& text, int maxNumber);

class TDealNumberForm : public QDialog {
    Q_OBJECT
public:
    explicit TDealNumberForm(TDialogLook look = {}, QWidget* parent = nullptr);

    // Shows the dialog for 1..maxNumber; the number accepted, or -1 on Cancel.
    int GetDealNumber(int maxNumber);
    int MaxNumber = 0;
    int Number = -1;

    void OKBtnClick();

    QLineEdit* PName = nullptr;
    QLabel* PNameLabel = nullptr;
    QLabel* errorText = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDialogLook look_;
};

} // namespace rq
