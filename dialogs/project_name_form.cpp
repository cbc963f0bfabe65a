#include "dialogs/project_name_form.h"

#include "dialogs/qt_texts.h"
#include "projects/new_project_name.h"
#include "storage/scratch_name.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rq {

TProjectNameForm::TProjectNameForm(TDBProject& projects, UserPort& port, TDialogLook look,
                                   QWidget* parent)
    : QDialog(parent), projects_(projects), port_(port), look_(look) {
    setObjectName(QStringLiteral("ProjectNameForm"));
    setModal(true);
    NameLabel = new QLabel(this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    PName = new QLineEdit(this);
    PName->setObjectName(QStringLiteral("PName"));
    NameLabel->setBuddy(PName);
    errorText = NewErrorLabel(this, "errorText");
    OKBtn = new QPushButton(this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Enter in the edit is the OK; the buttons must not take it as well.
    OKBtn->setAutoDefault(false);
    CancelBtn->setAutoDefault(false);

    auto* name = new QHBoxLayout;
    name->addWidget(NameLabel);
    name->addWidget(PName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addWidget(errorText);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    connect(OKBtn, &QPushButton::clicked, this, &TProjectNameForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(PName, &QLineEdit::returnPressed, this, &TProjectNameForm::OKBtnClick);
}

std::optional<std::string> TProjectNameForm::Ask(const std::string& suggested) {
    SuggestedProjectName = suggested;
    if (exec() != QDialog::Accepted) return std::nullopt;
    return accepted_;
}

void TProjectNameForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TProjectNameForm::FormShow() {
    setWindowTitle(QTx(TextId::tx_projectname_caption));
    OKBtn->setText(QTx(TextId::sb_ok));
    CancelBtn->setText(QTx(TextId::sb_cancel));
    ApplyDialogLook(*this, look_);
    NameLabel->setText(QTx(TextId::sb_name) + QStringLiteral(":"));
    PName->setText(SuggestedProjectName == no_name ? QString() : QStr(SuggestedProjectName));
    errorText->clear();
    accepted_.clear();
    FitDialog(*this, look_, true);
    PName->setFocus();
}

void TProjectNameForm::OKBtnClick() {
    const TNewProjectName checked =
        AcceptProjectName(PName->text().toStdString(), projects_, port_);
    PName->setText(QStr(checked.Name));
    errorText->setText(QStr(checked.ErrorText));
    if (!checked.Accepted) return;
    accepted_ = checked.Name;
    accept();
}

} // namespace rq
