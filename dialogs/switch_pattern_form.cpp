/*
 * Holds two radio groups that each list the four seats. Ask returns their item indexes after an OK
 * that names two different seats. Texts and items are set in the constructor and again on each
 * showing. The choices are then set to North and South once, in the constructor.
 */
#include "dialogs/switch_pattern_form.h"

#include "controls/radio_group.h"
#include "dialogs/qt_texts.h"
#include "engine/user_port.h"
#include "engine/vocabulary.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace rq {

TSwitchPatternForm::TSwitchPatternForm(UserPort& port, TDialogLook look, QWidget* parent)
    : QDialog(parent), port_(port), look_(look) {
    setObjectName(QStringLiteral("SwitchPatternForm"));
    setModal(true);
    SwitchGroup1 = new TRadioGroup(this);
    SwitchGroup1->setObjectName(QStringLiteral("SwitchGroup1"));
    SwitchGroup2 = new TRadioGroup(this);
    SwitchGroup2->setObjectName(QStringLiteral("SwitchGroup2"));
    OKBtn = new QPushButton(this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Items now, so that the first opening shows North and South chosen.
    FormShow();
    // These preselections are made only here, not in showEvent.
    SwitchGroup1->SetItemIndex(North);
    SwitchGroup2->SetItemIndex(South);

    auto* groups = new QHBoxLayout;
    groups->addWidget(SwitchGroup1);
    groups->addWidget(SwitchGroup2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    // The stretch factor of 1 gives all extra height to the radio groups, not to the button row.
    layout->addLayout(groups, 1);
    layout->addLayout(buttons);
    setMinimumSize(440, 270);

    connect(OKBtn, &QPushButton::clicked, this, &TSwitchPatternForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<std::pair<int, int>> TSwitchPatternForm::Ask() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    // First comes the index from the left group, then the index from the right one, each in the
    // order North, East, South, West.
    return std::make_pair(SwitchGroup1->ItemIndex(), SwitchGroup2->ItemIndex());
}

// The texts and the look are applied before FitDialog, so the size is worked out from the final
// texts and font.
void TSwitchPatternForm::showEvent(QShowEvent* event) {
    FormShow();
    ApplyDialogLook(*this, look_);
    FitDialog(*this, look_, true);
    QDialog::showEvent(event);
}

void TSwitchPatternForm::FormShow() {
    setWindowTitle(QTx(TextId::sw_caption));
    OKBtn->setText(QTx(TextId::sb_ok));
    CancelBtn->setText(QTx(TextId::sb_cancel));
    const QStringList seats = {QTx(TextId::sb_north), QTx(TextId::sb_east), QTx(TextId::sb_south),
                               QTx(TextId::sb_west)};
    SwitchGroup1->SetItems(seats);
    SwitchGroup2->SetItems(seats);
}

void TSwitchPatternForm::OKBtnClick() {
    // Equal indexes would exchange a seat with itself, so the message is shown and accept is
    // skipped.
    if (SwitchGroup1->ItemIndex() == SwitchGroup2->ItemIndex()) {
        port_.ShowMessage(Tx(TextId::sb_pd_switch_error));
        return;
    }
    accept();
}

} // namespace rq
