/*
 * Asks for a deal number between 1 and an upper bound in a modal dialog. GetDealNumber stores the
 * bound and runs exec. showEvent resets Number to -1 and the edit to a selected "0" at every show.
 * OK passes the typed text to ValidateDealNumber, whose outcome accepts the number and closes the
 * dialog, resets the edit, or shows a message and stays open.
 */
#include "dialogs/deal_number_form.h"

#include "dialogs/qt_texts.h"
#include "engine/numbers.h"
#include "resources/format_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rq {

// The checks run in order: an empty text is refused with a message, text that does not convert or
// gives a number below 1 resets the edit, and a number above maxNumber is refused with the range.
// With maxNumber 20: "" is refused, "0" resets, "25" is refused naming 1 and 20, and "7" is
// accepted as 7.
TDealNumberCheck ValidateDealNumber(const std::string& text, int maxNumber) {
    if (text.empty()) return {TDealNumberCheck::Refuse, -1, Tx(TextId::sb_empty)};
    int number = 0;
    if (!TryTextToInt(text, number) || number < 1) return {TDealNumberCheck::ResetEdit, -1, {}};
    if (number > maxNumber)
        return {TDealNumberCheck::Refuse, -1,
                FormatText(Tx(TextId::sb_between), {"1", std::to_string(maxNumber)})};
    return {TDealNumberCheck::Accept, number, {}};
}

TDealNumberForm::TDealNumberForm(TDialogLook look, QWidget* parent) : QDialog(parent), look_(look) {
    setObjectName(QStringLiteral("DealNumberForm"));
    setModal(true);
    setWindowTitle(QTx(TextId::gb_caption));
    PNameLabel = new QLabel(QTx(TextId::sb_board) + QStringLiteral(":"), this);
    PName = new QLineEdit(this);
    PName->setObjectName(QStringLiteral("PName"));
    PNameLabel->setBuddy(PName);
    errorText = NewErrorLabel(this, "errorText");
    OKBtn = new QPushButton(QTx(TextId::sb_ok), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // Enter in the edit runs OK.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QTx(TextId::sb_cancel), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Cancel must not become the default when it takes focus, or Enter would cancel instead of
    // running OK.
    CancelBtn->setAutoDefault(false);
    connect(OKBtn, &QPushButton::clicked, this, &TDealNumberForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* field = new QHBoxLayout;
    field->addWidget(PNameLabel);
    field->addWidget(PName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addWidget(errorText);
    layout->addLayout(buttons);
}

// OKBtnClick reads MaxNumber, so it is set before exec. Number is reset to -1 on each show and set
// only on Accept, so Cancel or the close box returns -1.
int TDealNumberForm::GetDealNumber(int maxNumber) {
    MaxNumber = maxNumber;
    exec();
    return Number;
}

void TDealNumberForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ApplyDialogLook(*this, look_);
    Number = -1;
    // The selected "0" is replaced by the first key typed.
    PName->setText(QStringLiteral("0"));
    PName->selectAll();
    PName->setFocus();
    errorText->clear();
    FitDialog(*this, look_, true);
}

void TDealNumberForm::OKBtnClick() {
    const TDealNumberCheck check = ValidateDealNumber(PName->text().toStdString(), MaxNumber);
    switch (check.Outcome) {
    case TDealNumberCheck::Accept:
        Number = check.Number;
        accept();
        break;
    case TDealNumberCheck::ResetEdit:
        PName->setText(QStringLiteral("0"));
        PName->selectAll();
        break;
    case TDealNumberCheck::Refuse:
        errorText->setText(QStr(check.Message));
        break;
    }
}

} // namespace rq
