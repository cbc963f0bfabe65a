/*
 * Shows one read-only tip text and a check box for tips at start-up. Each showing draws the next
 * tip index from chooser_, shows its text and sets the box from the options. done writes the box
 * back to the options, whichever way the form was closed.
 */
#include "dialogs/tip_form.h"

#include "dialogs/qt_texts.h"
#include "settings/program_options.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rq {

TTipForm::TTipForm(TProgramOptions& options, TDialogLook look, QWidget* parent)
    : QDialog(parent), options_(options), look_(look) {
    setObjectName(QStringLiteral("TipForm"));
    setModal(true);
    mmTip = new QPlainTextEdit(this);
    mmTip->setObjectName(QStringLiteral("mmTip"));
    mmTip->setReadOnly(true);
    cbShowMe = new QCheckBox(this);
    cbShowMe->setObjectName(QStringLiteral("cbShowMe"));
    OKBtn = new QPushButton(this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // As the default button, OK takes Enter even when the tip text has focus.
    OKBtn->setDefault(true);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbShowMe);
    bottom->addStretch();
    bottom->addWidget(OKBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mmTip, 1);
    layout->addLayout(bottom);
    setMinimumSize(420, 220);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TTipForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TTipForm::FormShow() {
    setWindowTitle(QTx(TextId::tip_caption));
    cbShowMe->setText(QTx(TextId::tip_showme));
    OKBtn->setText(QTx(TextId::sb_ok));
    ApplyDialogLook(*this, look_);
    // The box starts from the stored option each time, so it matches what done saved last.
    cbShowMe->setChecked(options_.TipOfTheDay);
    // Every showing draws a new tip; TipIndex reports the one drawn here.
    tipIndex_ = chooser_.Next();
    mmTip->setPlainText(QStr(TipText(tipIndex_)));
    FitDialog(*this, look_, true);
    // Focus goes to OK so that Enter closes the form at once.
    OKBtn->setFocus();
}

void TTipForm::done(int result) {
    // Closed by OK, Escape or the close box alike.
    options_.TipOfTheDay = cbShowMe->isChecked();
    QDialog::done(result);
}

} // namespace rq
