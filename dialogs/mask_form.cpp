#include "dialogs/mask_form.h"

#include "dialogs/qt_texts.h"
#include "settings/program_options.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace rq {
namespace {

constexpr std::array<TextId, MaskKindCount> kKindLabels = {
    TextId::tx_mask_kind_ini,     TextId::tx_mask_kind_deals, TextId::tx_mask_kind_output,
    TextId::tx_mask_kind_preview, TextId::tx_mask_kind_db,    TextId::tx_mask_kind_dd};
// UniqueCB's entries in TMaskUniqueness order.
constexpr std::array<const char*, 4> kUniqueTexts = {"No", "-a", "-n", "[Rev n]"};

QComboBox* listBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);
    return box;
}

} // namespace

TMaskForm::TMaskForm(TProgramOptions& options, TDialogLook look, QWidget* parent)
    : QDialog(parent), options_(options), look_(look) {
    setObjectName(QStringLiteral("MaskForm"));
    setModal(true);
    OptionsGroup = new QGroupBox(this);
    OptionsGroup->setObjectName(QStringLiteral("OptionsGroup"));
    WordsCB = listBox(OptionsGroup, "WordsCB");
    UniqueCB = listBox(OptionsGroup, "UniqueCB");
    VersionCB = listBox(OptionsGroup, "VersionCB");
    DateCB = listBox(OptionsGroup, "DateCB");
    auto* optionsLayout = new QFormLayout(OptionsGroup);
    const auto addRow = [this](QFormLayout* form, TextId caption, QWidget* field) {
        auto* label = new QLabel(field->parentWidget());
        label->setBuddy(field);
        labels_.emplace_back(label, caption);
        form->addRow(label, field);
    };
    addRow(optionsLayout, TextId::tx_mask_words, WordsCB);
    addRow(optionsLayout, TextId::tx_mask_unique, UniqueCB);
    addRow(optionsLayout, TextId::tx_mask_version, VersionCB);
    addRow(optionsLayout, TextId::tx_mask_date, DateCB);

    DescriptionGroup = new QGroupBox(this);
    DescriptionGroup->setObjectName(QStringLiteral("DescriptionGroup"));
    auto* wordsLayout = new QFormLayout(DescriptionGroup);
    // A word holding ",", ";" or "}" would split the mask.
    const QRegularExpression wordCharacters(QStringLiteral("[^,;}]*"));
    for (int k = 0; k < MaskKindCount; ++k) {
        QLineEdit* edit = new QLineEdit(DescriptionGroup);
        edit->setObjectName(QStringLiteral("Edit%1").arg(k + 1));
        edit->setValidator(new QRegularExpressionValidator(wordCharacters, edit));
        Edits[static_cast<std::size_t>(k)] = edit;
        addRow(wordsLayout, kKindLabels[static_cast<std::size_t>(k)], edit);
    }

    OKBtn = new QPushButton(this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OptionsGroup);
    layout->addWidget(DescriptionGroup);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &TMaskForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

void TMaskForm::FormCreate() {
    WordsCB->clear();
    for (int n = 0; n <= MaxMaskWords; ++n)
        WordsCB->addItem(QString::number(n));
    UniqueCB->clear();
    for (const char* text : kUniqueTexts)
        UniqueCB->addItem(QString::fromLatin1(text));
    for (QComboBox* box : {VersionCB, DateCB}) {
        box->clear();
        box->addItem(QTx(TextId::sb_no));
        box->addItem(QTx(TextId::sb_yes));
    }
    WordsCB->setCurrentIndex(0);
}

void TMaskForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

TMaskSettings TMaskForm::shownSettings() const {
    TMaskSettings settings;
    settings.Words = std::max(0, WordsCB->currentIndex());
    for (std::size_t k = 0; k < Edits.size(); ++k)
        settings.KindWords[k] = Edits[k]->text().toStdString();
    settings.Unique = static_cast<TMaskUniqueness>(std::max(0, UniqueCB->currentIndex()));
    settings.Version = VersionCB->currentIndex() == 1;
    settings.Date = DateCB->currentIndex() == 1;
    return settings;
}

void TMaskForm::FormShow() {
    setWindowTitle(QTx(TextId::tx_mask_caption));
    OptionsGroup->setTitle(QTx(TextId::tx_mask_options));
    DescriptionGroup->setTitle(QTx(TextId::tx_mask_description));
    for (const auto& [label, caption] : labels_)
        label->setText(QTx(caption));
    OKBtn->setText(QTx(TextId::sb_ok));
    CancelBtn->setText(QTx(TextId::sb_cancel));
    ApplyDialogLook(*this, look_);

    TMaskSettings settings = shownSettings();
    ReadMaskSettings(options_.FileMask, settings);
    WordsCB->setCurrentIndex(settings.Words);
    for (std::size_t k = 0; k < Edits.size(); ++k)
        Edits[k]->setText(QStr(settings.KindWords[k]));
    UniqueCB->setCurrentIndex(static_cast<int>(settings.Unique));
    VersionCB->setCurrentIndex(settings.Version ? 1 : 0);
    DateCB->setCurrentIndex(settings.Date ? 1 : 0);
    FitDialog(*this, look_, true);
}

void TMaskForm::OKBtnClick() {
    options_.FileMask = WriteMaskSettings(shownSettings());
    if (SaveOptions) SaveOptions();
    accept();
}

void TMaskForm::SetDefaultMaskClick() {
    options_.FileMask = std::string(DefaultFileMask);
    for (std::size_t k = 0; k < Edits.size(); ++k)
        Edits[k]->setText(QStr(std::string(DefaultKindWords[k])));
    if (SaveOptions) SaveOptions();
}

} // namespace rq
