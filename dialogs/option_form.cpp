#include "dialogs/option_form.h"

#include "controls/form_theme.h"
#include "controls/rodizi_lab.h"
#include "dialogs/qt_texts.h"
#include "engine/engine_state.h"
#include "engine/user_port.h"
#include "settings/color_schemes.h"
#include "settings/option_choices.h"
#include "settings/program_options.h"
#include "storage/database_file_names.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace rq {
namespace {

// Stack pages by panel number; the language panel has no node.
int pageOfPanel(int panel) {
    switch (panel) {
    case SettingsPanel:
        return 1;
    case DatabasePanel:
        return 2;
    case BackupsPanel:
        return 3;
    default:
        return 0;
    }
}

constexpr std::array<TextId, 6> kNodeTexts = {TextId::sb_options_general,
                                              TextId::sb_options_colors,
                                              TextId::sb_options_settings,
                                              TextId::sb_options_database,
                                              TextId::sb_options_applicationdatabase,
                                              TextId::sb_options_backups};
constexpr std::array<TextId, 7> kSchemeNames = {
    TextId::sb_white,     TextId::sb_green,  TextId::sb_glacierblue, TextId::sb_shadowblue,
    TextId::sb_evergreen, TextId::sb_purple, TextId::sb_grayblue};
constexpr std::array<const char*, 8> kLanguageCodes = {"en", "nl", "it", "fr",
                                                       "sv", "pl", "es", ""};
constexpr std::array<TextId, 8> kLanguageNames = {
    TextId::sb_english, TextId::sb_dutch,  TextId::sb_italian, TextId::sb_french,
    TextId::sb_swedish, TextId::sb_polish, TextId::sb_spanish, TextId::sb_options_yourlanguage};

QPushButton* folderButton(QWidget* parent, const char* name, int tag) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(name);
    button->setProperty("Tag", tag);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* folderEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QCheckBox* checkBox(QWidget* parent, const char* name) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

TOptionForm::TOptionForm(TProgramOptions& options, TEngineState& engine, UserPort& port,
                         TDialogLook look, QWidget* parent)
    : QDialog(parent), options_(options), engine_(engine), port_(port), look_(look) {
    setObjectName(QStringLiteral("OptionForm"));
    setModal(true);
    ChooseFolder = [this](const std::string& start) {
        return QFileDialog::getExistingDirectory(this, QString(), QStr(start)).toStdString();
    };
    IsFolder = [](const std::string& folder) {
        std::error_code error;
        return std::filesystem::is_directory(folder, error);
    };
    build();
}

void TOptionForm::build() {
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setMaximumWidth(200);
    for (int group = 0; group < 2; ++group) {
        auto* top = new QTreeWidgetItem(TreeView1);
        for (int child = 0; child < 2; ++child)
            new QTreeWidgetItem(top);
        top->setExpanded(true);
    }
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1Click(); });
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Click(); });

    Panels = new QStackedWidget(this);
    Panels->setObjectName(QStringLiteral("Panels"));
    Panels->addWidget(buildColorPanel());
    Panels->addWidget(buildSettingsPanel());
    Panels->addWidget(buildDatabasePanel());
    Panels->addWidget(buildBackupPanel());
    Panels->addWidget(buildLanguagePanel());

    errorText = NewErrorLabel(this, "errorText");
    errorText->setWordWrap(true); // a message may name a long folder
    OKBtn = new QPushButton(this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    for (QPushButton* button : {OKBtn, CancelBtn}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(90);
    }
    connect(OKBtn, &QPushButton::clicked, this, &TOptionForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TOptionForm::CancelBtnClick);

    auto* top = new QHBoxLayout;
    top->addWidget(TreeView1);
    top->addWidget(Panels, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(errorText, 1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(760, 440);
}

QWidget* TOptionForm::buildColorPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("ColorPanel"));
    ColorGroup = new QGroupBox(panel);
    ColorGroup->setObjectName(QStringLiteral("ColorGroup"));
    colorButtons_ = new QButtonGroup(this);
    auto* grid = new QGridLayout(ColorGroup);
    for (int scheme = 0; scheme < ColorSchemeCount; ++scheme) {
        auto* item = new QRadioButton(ColorGroup);
        ColorItems[static_cast<std::size_t>(scheme)] = item;
        colorButtons_->addButton(item, scheme);
        grid->addWidget(item, scheme, 0);
        auto* bar = new QFrame(ColorGroup);
        bar->setObjectName(QStringLiteral("cp%1").arg(scheme));
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        for (int j = 0; j < 5; ++j) {
            auto* sample = new QFrame(bar);
            sample->setObjectName(QStringLiteral("c%1%2").arg(scheme).arg(j));
            sample->setFixedSize(34, 26);
            sample->setFrameShape(QFrame::Box);
            sample->setAutoFillBackground(true);
            sample->setProperty("scheme", scheme);
            sample->installEventFilter(this);
            sample->setCursor(Qt::PointingHandCursor);
            row->addWidget(sample);
            SamplePanels[static_cast<std::size_t>(scheme)][static_cast<std::size_t>(j)] = sample;
        }
        grid->addWidget(bar, scheme, 1);
    }
    connect(colorButtons_, &QButtonGroup::idClicked, this, [this] { ColorGroupClick(); });

    SuitColors = new QGroupBox(panel);
    SuitColors->setObjectName(QStringLiteral("SuitColors"));
    suitButtons_ = new QButtonGroup(this);
    auto* suits = new QVBoxLayout(SuitColors);
    for (int code = 0; code < 4; ++code) {
        auto* row = new QHBoxLayout;
        auto* item = new QRadioButton(SuitColors);
        SuitColorItems[static_cast<std::size_t>(code)] = item;
        suitButtons_->addButton(item, code);
        auto* sample = new TRodiziLab(SuitColors, look_.Display);
        sample->setObjectName(QStringLiteral("SuitSample%1").arg(code));
        sample->SetColorCode(code);
        sample->SetCaption(QStringLiteral("!s !h !d !c"));
        sample->setMinimumWidth(90);
        SuitSamples[static_cast<std::size_t>(code)] = sample;
        row->addWidget(item);
        row->addWidget(sample, 1);
        suits->addLayout(row);
    }
    suits->addStretch(1);
    auto* layout = new QHBoxLayout(panel);
    layout->addWidget(ColorGroup);
    layout->addWidget(SuitColors);
    return panel;
}

QWidget* TOptionForm::buildSettingsPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("SettingsPanel"));
    EBOutputFolder = folderEdit(panel, "EBOutputFolder");
    EBInputFolder = folderEdit(panel, "EBInputFolder");
    BtnSearchOutput = folderButton(panel, "BtnSearchOutput", 1);
    BtnSearchInput = folderButton(panel, "BtnSearchInput", 2);
    cbOpenQNPosition = checkBox(panel, "cbOpenQNPosition");
    cbShowDefaultRanges = checkBox(panel, "cbShowDefaultRanges");
    cbTipsOnStartUp = checkBox(panel, "cbTipsOnStartUp");
    auto* grid = new QGridLayout(panel);
    auto* output = new QLabel(panel);
    output->setObjectName(QStringLiteral("OutputLabel"));
    auto* input = new QLabel(panel);
    input->setObjectName(QStringLiteral("InputLabel"));
    grid->addWidget(output, 0, 0, 1, 2);
    grid->addWidget(EBOutputFolder, 1, 0);
    grid->addWidget(BtnSearchOutput, 1, 1);
    grid->addWidget(input, 2, 0, 1, 2);
    grid->addWidget(EBInputFolder, 3, 0);
    grid->addWidget(BtnSearchInput, 3, 1);
    grid->addWidget(cbOpenQNPosition, 4, 0, 1, 2);
    grid->addWidget(cbShowDefaultRanges, 5, 0, 1, 2);
    grid->addWidget(cbTipsOnStartUp, 6, 0, 1, 2);
    grid->setRowStretch(7, 1);
    for (QPushButton* button : {BtnSearchOutput, BtnSearchInput})
        connect(button, &QPushButton::clicked, this,
                [this, button] { GetOptionFolder(button->property("Tag").toInt()); });
    return panel;
}

QWidget* TOptionForm::buildDatabasePanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("DBPanel"));
    auto* label = new QLabel(panel);
    label->setObjectName(QStringLiteral("DatabaseLabel"));
    DatabaseEdit = new QLineEdit(panel);
    DatabaseEdit->setObjectName(QStringLiteral("DatabaseEdit"));
    DatabaseEdit->setEnabled(false);
    CBSaveSampleDeals = checkBox(panel, "CBSaveSampleDeals");
    cbReconnectAtStartUp = checkBox(panel, "cbReconnectAtStartUp");
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(label);
    layout->addWidget(DatabaseEdit);
    layout->addWidget(CBSaveSampleDeals);
    layout->addWidget(cbReconnectAtStartUp);
    layout->addStretch(1);
    return panel;
}

QWidget* TOptionForm::buildBackupPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("BackupPanel"));
    CBAutomaticBackup = checkBox(panel, "CBAutomaticBackup");
    EBBackupFolder = folderEdit(panel, "EBBackupFolder");
    BtnSearchBackup = folderButton(panel, "BtnSearchBackup", 3);
    connect(BtnSearchBackup, &QPushButton::clicked, this, [this] { GetOptionFolder(3); });
    RGBackupFrequency = new QGroupBox(panel);
    RGBackupFrequency->setObjectName(QStringLiteral("RGBackupFrequency"));
    auto* frequencies = new QVBoxLayout(RGBackupFrequency);
    auto* frequencyGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        FrequencyItems[static_cast<std::size_t>(i)] = new QRadioButton(RGBackupFrequency);
        frequencyGroup->addButton(FrequencyItems[static_cast<std::size_t>(i)], i);
        frequencies->addWidget(FrequencyItems[static_cast<std::size_t>(i)]);
    }
    EBMaxBackups = new QLineEdit(panel);
    EBMaxBackups->setObjectName(QStringLiteral("EBMaxBackups"));
    EBMaxBackups->setAlignment(Qt::AlignRight);
    EBMaxBackups->setMaximumWidth(80);
    EBMaxBackups->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), this));
    auto* folder = new QLabel(panel);
    folder->setObjectName(QStringLiteral("BackupFolderLabel"));
    auto* rotate = new QLabel(panel);
    rotate->setObjectName(QStringLiteral("MaxBackupsLabel"));
    auto* grid = new QGridLayout(panel);
    grid->addWidget(CBAutomaticBackup, 0, 0, 1, 2);
    grid->addWidget(folder, 1, 0, 1, 2);
    grid->addWidget(EBBackupFolder, 2, 0);
    grid->addWidget(BtnSearchBackup, 2, 1);
    grid->addWidget(RGBackupFrequency, 3, 0, 1, 2);
    auto* rotateRow = new QHBoxLayout;
    rotateRow->addWidget(rotate);
    rotateRow->addWidget(EBMaxBackups);
    rotateRow->addStretch(1);
    grid->addLayout(rotateRow, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);
    return panel;
}

QWidget* TOptionForm::buildLanguagePanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("LanguagePanel"));
    LanguageRG = new QGroupBox(panel);
    LanguageRG->setObjectName(QStringLiteral("LanguageRG"));
    languageButtons_ = new QButtonGroup(this);
    auto* items = new QVBoxLayout(LanguageRG);
    for (int i = 0; i < static_cast<int>(LanguageItems.size()); ++i) {
        LanguageItems[static_cast<std::size_t>(i)] = new QRadioButton(LanguageRG);
        languageButtons_->addButton(LanguageItems[static_cast<std::size_t>(i)], i);
        items->addWidget(LanguageItems[static_cast<std::size_t>(i)]);
    }
    connect(languageButtons_, &QButtonGroup::idClicked, this, &TOptionForm::LanguageRGClick);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(LanguageRG);
    layout->addStretch(1);
    return panel;
}

void TOptionForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TOptionForm::FormShow() {
    updating_ = true;
    OptionsOldLanguage = engine_.Language;
    if (QAbstractButton* item = colorButtons_->button(options_.ColorNumber)) item->setChecked(true);
    if (QAbstractButton* item = suitButtons_->button(engine_.TrumpColorCode))
        item->setChecked(true);
    cbShowDefaultRanges->setChecked(options_.DefaultRanges);
    cbOpenQNPosition->setChecked(options_.OpenQNPosition);
    cbTipsOnStartUp->setChecked(options_.TipOfTheDay);
    if (look_.Colors) PaintBackground(*this, look_.Colors->FormColor);
    for (int scheme = 0; scheme < ColorSchemeCount; ++scheme) {
        TSchemeColors colors;
        SetSchemeColors(scheme, colors);
        const std::array<TRGBColor, 5> bar = {colors.MainPanelColor, colors.PanelColor,
                                              colors.FormColor, colors.AltPanelColor,
                                              colors.ButtonColor};
        for (std::size_t j = 0; j < bar.size(); ++j)
            PaintBackground(*SamplePanels[static_cast<std::size_t>(scheme)][j], bar[j]);
    }

    const TOptionChoices choices = OptionChoicesOf(options_, engine_);
    EBInputFolder->setText(QStr(choices.InputFolder));
    EBOutputFolder->setText(QStr(choices.OutputFolder));
    EBBackupFolder->setText(QStr(choices.BackupFolder));
    cbReconnectAtStartUp->setChecked(choices.ReconnectAtStartup);
    CBSaveSampleDeals->setChecked(choices.SaveSampleDeals);
    DatabaseEdit->setText(
        QString::fromStdString(ApplicationDatabasePath(engine_.AppFolder).string()));
    CBAutomaticBackup->setChecked(choices.AutomaticBackups);
    FrequencyItems[static_cast<std::size_t>(std::clamp(choices.BackupFrequency, 0, 2))]->setChecked(
        true);
    EBMaxBackups->setText(QStr(choices.MaxBackups));
    LanguageItems[static_cast<std::size_t>(LanguageItemOfCode(engine_.Language))]->setChecked(true);
    errorText->clear();

    // The panel of the node last used, the colours the first time.
    panelNumber_ = ColorsPanelNumber;
    if (lastNode_ < 0)
        Panels->setCurrentIndex(pageOfPanel(panelNumber_));
    else
        TreeView1Click();
    LanguageChange();
    ApplyDialogLook(*this, look_);
    if (look_.Colors) PaintBackground(*this, look_.Colors->FormColor);
    updating_ = false;
    FitDialog(*this, look_, false);
}

void TOptionForm::TreeView1Click() {
    QTreeWidgetItem* current = TreeView1->currentItem();
    if (current) {
        int node = 0;
        for (QTreeWidgetItemIterator it(TreeView1); *it; ++it, ++node)
            if (*it == current) break;
        lastNode_ = node;
    }
    if (lastNode_ >= 0) panelNumber_ = OptionPanelOfNode(lastNode_);
    ShowPanel();
}

void TOptionForm::ShowPanel() {
    Panels->setCurrentIndex(pageOfPanel(panelNumber_));
}

void TOptionForm::previewScheme(int scheme) {
    TSchemeColors colors;
    SetSchemeColors(scheme, colors);
    PaintBackground(*this, colors.FormColor);
    ThemeForm(*this, colors, scheme);
}

void TOptionForm::ColorGroupClick() {
    // Only the dialog shows the scheme; the options keep theirs until the
    // caller takes the choice after OK.
    previewScheme(ColorChoice());
}

void TOptionForm::ColorBarClick(int scheme) {
    if (QAbstractButton* item = colorButtons_->button(scheme)) item->setChecked(true);
    ColorGroupClick();
}

bool TOptionForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched->property("scheme").isValid()) {
        ColorBarClick(watched->property("scheme").toInt());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int TOptionForm::ColorChoice() const {
    return std::max(0, colorButtons_->checkedId());
}

int TOptionForm::SuitColorChoice() const {
    return std::max(0, suitButtons_->checkedId());
}

void TOptionForm::GetOptionFolder(int tag) {
    QLineEdit* edit = tag == 1 ? EBOutputFolder : tag == 2 ? EBInputFolder : EBBackupFolder;
    const std::string chosen = ChooseFolder(edit->text().toStdString());
    if (!chosen.empty()) edit->setText(QStr(chosen));
}

void TOptionForm::LanguageRGClick(int item) {
    if (updating_) return;
    engine_.Language = LanguageCodeOfItem(item);
    if (!LanguageItemOffered(item)) {
        LanguageItems[0]->setChecked(true);
        engine_.Language = 0;
        port_.ShowMessage(Tx(TextId::sb_options_maketranslation));
    }
    LanguageChange();
}

void TOptionForm::LanguageChange() {
    setWindowTitle(QTx(TextId::op_caption));
    OKBtn->setText(QTx(TextId::sb_ok));
    CancelBtn->setText(QTx(TextId::sb_cancel));
    int node = 0;
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it, ++node)
        (*it)->setText(0, QTx(kNodeTexts[static_cast<std::size_t>(node)]));
    const std::array<TextId, 3> frequencies = {TextId::sb_options_daily, TextId::sb_options_weekly,
                                               TextId::sb_options_monthly};
    for (std::size_t i = 0; i < frequencies.size(); ++i)
        FrequencyItems[i]->setText(QTx(frequencies[i]));
    for (std::size_t i = 0; i < LanguageItems.size(); ++i) {
        const QString code = kLanguageCodes[i][0] ? QStringLiteral(" (%1)").arg(kLanguageCodes[i])
                                                  : QStringLiteral(" .....");
        LanguageItems[i]->setText(QTx(kLanguageNames[i]) + code);
    }
    for (std::size_t i = 0; i < kSchemeNames.size(); ++i)
        ColorItems[i]->setText(QTx(kSchemeNames[i]));
    ColorGroup->setTitle(QTx(TextId::op_colorscheme));
    SuitColors->setTitle(QTx(TextId::op_suitcolors));
    findChild<QLabel*>(QStringLiteral("OutputLabel"))->setText(QTx(TextId::op_outputfolder));
    findChild<QLabel*>(QStringLiteral("InputLabel"))->setText(QTx(TextId::op_inputfolder));
    cbOpenQNPosition->setText(QTx(TextId::op_openposition));
    cbShowDefaultRanges->setText(QTx(TextId::op_showranges));
    cbTipsOnStartUp->setText(QTx(TextId::op_tips));
    findChild<QLabel*>(QStringLiteral("DatabaseLabel"))->setText(QTx(TextId::op_quillondb));
    CBSaveSampleDeals->setText(QTx(TextId::op_savesamples));
    cbReconnectAtStartUp->setText(QTx(TextId::op_reconnect));
    CBAutomaticBackup->setText(QTx(TextId::op_automaticbackups));
    findChild<QLabel*>(QStringLiteral("BackupFolderLabel"))->setText(QTx(TextId::op_backupfolder));
    RGBackupFrequency->setTitle(QTx(TextId::op_frequency));
    findChild<QLabel*>(QStringLiteral("MaxBackupsLabel"))->setText(QTx(TextId::op_maxbackups));
    LanguageRG->setTitle(QTx(TextId::op_language));
    for (TRodiziLab* sample : SuitSamples)
        sample->update();
}

void TOptionForm::OKBtnClick() {
    TOptionChoices choices;
    choices.DefaultRanges = cbShowDefaultRanges->isChecked();
    choices.OpenQNPosition = cbOpenQNPosition->isChecked();
    choices.TipOfTheDay = cbTipsOnStartUp->isChecked();
    choices.ReconnectAtStartup = cbReconnectAtStartUp->isChecked();
    choices.SaveSampleDeals = CBSaveSampleDeals->isChecked();
    choices.AutomaticBackups = CBAutomaticBackup->isChecked();
    for (int i = 0; i < 3; ++i)
        if (FrequencyItems[static_cast<std::size_t>(i)]->isChecked()) choices.BackupFrequency = i;
    choices.OutputFolder = EBOutputFolder->text().toStdString();
    choices.InputFolder = EBInputFolder->text().toStdString();
    choices.BackupFolder = EBBackupFolder->text().toStdString();
    choices.MaxBackups = EBMaxBackups->text().toStdString();
    // Refused as a whole: nothing is stored before every value is known good.
    // The dialog stays on the panel of the refused entry and says why.
    if (const auto refusal = StoreOptionChoices(choices, options_, engine_, IsFolder)) {
        errorText->setText(QStr(refusal->Message));
        // The tree follows, so that the panel is the one its node shows.
        int node = 0;
        for (QTreeWidgetItemIterator it(TreeView1); *it; ++it, ++node)
            if (!IsOptionGroupNode(node) && OptionPanelOfNode(node) == refusal->Panel) {
                TreeView1->setCurrentItem(*it);
                break;
            }
        panelNumber_ = refusal->Panel;
        ShowPanel();
        QLineEdit* entry = refusal->Entry == TOptionEntry::OutputFolder   ? EBOutputFolder
                           : refusal->Entry == TOptionEntry::InputFolder  ? EBInputFolder
                           : refusal->Entry == TOptionEntry::BackupFolder ? EBBackupFolder
                                                                          : EBMaxBackups;
        entry->setFocus();
        entry->selectAll();
        return;
    }
    accept();
}

void TOptionForm::CancelBtnClick() {
    reject();
}

void TOptionForm::reject() {
    if (engine_.Language != OptionsOldLanguage) {
        engine_.Language = OptionsOldLanguage;
        LanguageChange();
    }
    QDialog::reject();
}

} // namespace rq
