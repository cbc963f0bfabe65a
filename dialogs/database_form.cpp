/*
 * Puts the database maintenance dialog on screen for a TMaintenanceContext that holds the logic
 * and the state of every control in Controls. Before each call into the context, readControls or
 * readChecks copies the widgets into Controls. Afterwards showControls or showChecks copies
 * Controls back to the widgets. The first non-spontaneous show runs the context's FormShow, then
 * themes, captions and sizes the dialog. done runs FormClose only if that show happened. The file
 * picker is called through the ChooseFile function member, which the constructor points at
 * ChooseDatabaseFile.
 */
#include "dialogs/database_form.h"

#include "controls/form_theme.h"
#include "dialogs/dialog_look.h"
#include "dialogs/qt_texts.h"
#include "resources/texts.h"
#include "settings/color_schemes.h"
#include "settings/program_options.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace rq {

namespace {

template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

constexpr int kMinimumWidth = 830;
constexpr int kMinimumHeight = 500;

} // namespace

// Starts the picker at the request's folder joined with its file name. Returns an empty string
// when the user cancels.
QString ChooseDatabaseFile(QWidget* parent, const TSearchRequest& request) {
    const QString start = QStr((request.Folder / request.FileName).string());
    const QString filter = QTx(TextId::sb_dbm_file_filter);
    // Opening a file needs no extra options, so the static picker suffices. Saving needs a dialog
    // object to set the suffix and the overwrite option.
    if (!request.Save) return QFileDialog::getOpenFileName(parent, QString(), start, filter);
    QFileDialog dialog(parent, QString(), start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets ".db3" added.
    dialog.setDefaultSuffix(QStringLiteral("db3"));
    // The overwrite question is the maintenance dialog's own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

TDatabaseForm::TDatabaseForm(TMaintenanceContext context, QWidget* parent)
    : QDialog(parent), maintenance_(std::move(context)) {
    setObjectName(QStringLiteral("DatabaseForm"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    ChooseFile = [this](const TSearchRequest& request) {
        return ChooseDatabaseFile(this, request);
    };

    ActionLabel = named(new QLabel(this), "ActionLabel");
    QFont heading = ActionLabel->font();
    heading.setBold(true);
    heading.setItalic(true);
    ActionLabel->setFont(heading);
    Label1 = named(new QLabel(this), "Label1");
    CurrentDBEdit = named(new QLineEdit(this), "CurrentDBEdit");
    // The current database is only shown, never edited.
    CurrentDBEdit->setReadOnly(true);
    CurrentDBEdit->setEnabled(false);
    Label2 = named(new QLabel(this), "Label2");
    Edit2 = named(new QLineEdit(this), "Edit2");
    SearchBtn = named(new QPushButton(this), "SearchBtn");
    ErrorLabel = NewErrorLabel(this, "ErrorLabel");
    QFont italic = ErrorLabel->font();
    italic.setItalic(true);
    ErrorLabel->setFont(italic);
    ErrorLabel->setWordWrap(true);

    Label4 = named(new QLabel(this), "Label4");
    const char* boxNames[5] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"};
    for (int i = 0; i < 5; ++i)
        CheckBoxes[i] = named(new QCheckBox(this), boxNames[i]);
    Label3 = named(new QLabel(this), "Label3");
    RadioButton1 = named(new QRadioButton(this), "RadioButton1");
    RadioButton2 = named(new QRadioButton(this), "RadioButton2");
    RadioButton3 = named(new QRadioButton(this), "RadioButton3");
    // Only a start value: showControls sets the radio buttons from Controls.ClashMode.
    RadioButton1->setChecked(true);
    OKBtn = named(new QPushButton(this), "OKBtn");
    CancelBtn = named(new QPushButton(this), "CancelBtn");
    OKBtn->setDefault(true);

    auto* files = new QGridLayout;
    files->addWidget(Label1, 0, 0);
    files->addWidget(CurrentDBEdit, 1, 0);
    files->addWidget(Label2, 2, 0);
    files->addWidget(Edit2, 3, 0);
    files->addWidget(SearchBtn, 3, 1);
    files->addWidget(ErrorLabel, 4, 0, 1, 2);

    auto* types = new QVBoxLayout;
    types->addWidget(Label4);
    for (QCheckBox* box : CheckBoxes)
        types->addWidget(box);
    types->addStretch();
    auto* clashes = new QVBoxLayout;
    clashes->addWidget(Label3);
    clashes->addWidget(RadioButton1);
    clashes->addWidget(RadioButton2);
    clashes->addWidget(RadioButton3);
    clashes->addStretch();
    auto* choices = new QHBoxLayout;
    choices->addLayout(types);
    choices->addLayout(clashes);
    choices->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto* page = new QVBoxLayout(this);
    page->addWidget(ActionLabel);
    page->addLayout(files);
    page->addLayout(choices);
    page->addStretch();
    page->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(SearchBtn, &QPushButton::clicked, this, [this] { SearchBtnClick(); });
    // Boxes 0 to 2, the project types, go to CheckBox3Change. Boxes 3 and 4, this project or all
    // projects, go to CheckBoxRadio.
    for (int i = 0; i < 3; ++i)
        connect(CheckBoxes[i], &QCheckBox::clicked, this, [this] { CheckBox3Change(); });
    for (int i = 3; i < 5; ++i)
        connect(CheckBoxes[i], &QCheckBox::clicked, this, [this] { CheckBoxRadio(); });
}

TDatabaseForm::~TDatabaseForm() = default;

void TDatabaseForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window. They
    // and any later show before done must not rerun FormShow. shown_ is cleared in done, so the
    // next exec fills the dialog again.
    if (shown_ || event->spontaneous()) return;
    shown_ = true;
    FormShow();
}

void TDatabaseForm::done(int result) {
    // FormClose is paired with a FormShow that actually ran.
    if (shown_) maintenance_.FormClose();
    shown_ = false;
    QDialog::done(result);
}

void TDatabaseForm::FormShow() {
    maintenance_.FormShow();

    // The colour scheme comes from the context's program options, not from a TDialogLook.
    const int scheme = maintenance_.Options().ColorNumber;
    TSchemeColors colors;
    SetSchemeColors(scheme, colors);
    PaintBackground(*this, colors.AltPanelColor);

    setWindowTitle(QTx(TextId::sb_dbm_caption));
    OKBtn->setText(QTx(TextId::sb_ok));
    CancelBtn->setText(QTx(TextId::sb_cancel));
    SearchBtn->setText(QTx(TextId::sb_dbm_search));
    Label4->setText(QTx(TextId::sb_dbm_project_types));
    const TextId boxTexts[5] = {TextId::sb_dbm_leads, TextId::sb_dbm_bidding_decisions,
                                TextId::sb_dbm_practice, TextId::sb_dbm_only_this_project,
                                TextId::sb_dbm_all_projects};
    for (int i = 0; i < 5; ++i)
        CheckBoxes[i]->setText(QTx(boxTexts[i]));
    Label3->setText(QTx(TextId::sb_dbm_import_options));
    RadioButton1->setText(QTx(TextId::sb_dbm_skip));
    RadioButton2->setText(QTx(TextId::sb_dbm_overwrite));
    RadioButton3->setText(QTx(TextId::sb_dbm_rename));
    ThemeForm(*this, colors, scheme);

    // Runs after the fixed captions, since the context's own texts and visibility flags go on top
    // of them.
    showControls();

    // Fitted to the screen, where the main window put it.
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        resize(std::min(std::max(width(), kMinimumWidth), area.width()),
               std::min(std::max(height(), kMinimumHeight), area.height()));
    }
}

// Copies every display field of Controls to its widget. Controls is the single place the context
// writes what the user sees.
void TDatabaseForm::showControls() {
    const TMaintenanceControls& ui = maintenance_.Controls;
    ActionLabel->setText(QStr(ui.ActionLabel));
    Label1->setText(QStr(ui.Label1));
    CurrentDBEdit->setText(QStr(ui.CurrentDBEdit));
    Label2->setText(QStr(ui.Label2));
    Label2->setVisible(ui.Label2Visible);
    Edit2->setText(QStr(ui.Edit2));
    Edit2->setVisible(ui.Edit2Visible);
    Edit2->setEnabled(ui.Edit2Enabled);
    // Edit2's enabled state and its read-only state both follow Edit2Enabled, so a disabled path
    // cannot be typed into.
    Edit2->setReadOnly(!ui.Edit2Enabled);
    SearchBtn->setVisible(ui.SearchBtnVisible);
    SetButtonState(*SearchBtn, ui.SearchBtnEnabled, maintenance_.Options().ColorNumber);
    ErrorLabel->setText(QStr(ui.ErrorLabel));
    Label3->setVisible(ui.ImportOptionsVisible);
    RadioButton1->setVisible(ui.ImportOptionsVisible);
    RadioButton2->setVisible(ui.ImportOptionsVisible);
    RadioButton3->setVisible(ui.ImportOptionsVisible);
    RadioButton1->setChecked(ui.ClashMode == TClashMode::Skip);
    RadioButton2->setChecked(ui.ClashMode == TClashMode::Overwrite);
    RadioButton3->setChecked(ui.ClashMode == TClashMode::Rename);
    Label4->setVisible(ui.ProjectTypesVisible);
    for (int i = 0; i < 5; ++i)
        CheckBoxes[i]->setVisible(ui.CheckBoxVisible[static_cast<std::size_t>(i)]);
    showChecks();
}

// Copies back only what the user can change: the path, the clash mode and the checks.
void TDatabaseForm::readControls() {
    TMaintenanceControls& ui = maintenance_.Controls;
    ui.Edit2 = Edit2->text().toStdString();
    // If neither of the first two buttons is checked, the mode read back is Rename.
    ui.ClashMode = RadioButton1->isChecked()   ? TClashMode::Skip
                   : RadioButton2->isChecked() ? TClashMode::Overwrite
                                               : TClashMode::Rename;
    readChecks();
}

void TDatabaseForm::showChecks() {
    for (int i = 0; i < 5; ++i)
        CheckBoxes[i]->setChecked(
            maintenance_.Controls.CheckBoxChecked[static_cast<std::size_t>(i)]);
}

void TDatabaseForm::readChecks() {
    for (int i = 0; i < 5; ++i)
        maintenance_.Controls.CheckBoxChecked[static_cast<std::size_t>(i)] =
            CheckBoxes[i]->isChecked();
}

// The context may change other boxes in reply to this one, so all five are read before the call
// and shown again after it.
void TDatabaseForm::CheckBox3Change() {
    readChecks();
    maintenance_.CheckBox3Change();
    showChecks();
}

void TDatabaseForm::CheckBoxRadio() {
    readChecks();
    maintenance_.CheckBoxRadio();
    showChecks();
}

void TDatabaseForm::SearchBtnClick() {
    // Read first, so the request is built from the path the user typed.
    readControls();
    const TSearchRequest request = maintenance_.SearchRequest();
    ErrorLabel->clear();
    const QString chosen = ChooseFile ? ChooseFile(request) : QString();
    // A cancelled picker leaves the path, Controls and the context unchanged.
    if (chosen.isEmpty()) return;
    maintenance_.SearchChosen(chosen.toStdString());
    Edit2->setText(chosen);
}

void TDatabaseForm::OKBtnClick() {
    readControls();
    // The context may rewrite the path and the error text, so both are shown again whatever the
    // result.
    const TDialogResult result = maintenance_.OKBtnClick();
    Edit2->setText(QStr(maintenance_.Controls.Edit2));
    ErrorLabel->setText(QStr(maintenance_.Controls.ErrorLabel));
    // Any result other than OK or Cancel keeps the dialog open, showing the new error text.
    if (result == TDialogResult::OK) accept();
    if (result == TDialogResult::Cancel) reject();
}

} // namespace rq
