#pragma once
// "Project name": asks for the name a project is saved under. A typed name
// is cleaned of illegal characters, may not be empty, and replaces an
// existing project only when the user agrees (AcceptProjectName).

#include "dialogs/dialog_look.h"

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rq {

class TDBProject;
class UserPort;

class TProjectNameForm : public QDialog {
    Q_OBJECT
public:
    TProjectNameForm(TDBProject& projects, UserPort& port, TDialogLook look = {},
                     QWidget* parent = nullptr);

    // Shown in the name edit when the dialog opens; "no_name" shows nothing.
    std::string SuggestedProjectName = "no_name";
    // The accepted name after an OK.
    const std::string& AcceptedName() const { return accepted_; }

    // Shows the dialog modally; the accepted name, or none for Cancel.
    std::optional<std::string> Ask(const std::string& suggested);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void OKBtnClick();

    TDBProject& projects_;
    UserPort& port_;
    TDialogLook look_;
    std::string accepted_;

    QLabel* NameLabel;
    QLineEdit* PName;
    QLabel* errorText;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

} // namespace rq
