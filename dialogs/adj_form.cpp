/*
 * Edits one set of adjustment values through number boxes and check boxes: edit i holds value i,
 * switch box i holds value 23 + i, and include box i holds value 33 + i. Each show makes a fresh
 * working set from the current adjustments and fills the screen from it. OK writes the screen
 * straight into the current set, while the library menu reads into or saves from the working set
 * through ShowLibrary. translate sets the captions at each show but builds the layout from the
 * texts only the first time.
 */
#include "dialogs/adj_form.h"

#include "controls/form_theme.h"
#include "dialogs/adj_library_form.h"
#include "dialogs/open_help_url.h"
#include "dialogs/qt_texts.h"
#include "engine/numbers.h"
#include "storage/db_adjustments.h"
#include "storage/sqlite_connection.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace rq {
namespace {

// Value offsets: the layout places edits EL0 to EL22, so the switches start at 23, and the ten
// slots 23 to 32 belong to the switches.
constexpr int kFirstSwitch = 23;
constexpr int kFirstInclude = 33;
// The switches that have no box on the screen.
constexpr std::array<int, 3> kHiddenSwitches = {5, 8, 9};
// The help topic passed to OnHelp or OpenHelpURL by the Help item.
constexpr int kTotalPointsHelp = 7;

QLabel* italic(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
    return label;
}

} // namespace

TAdjForm::TAdjForm(SqliteConnection& connection, TDBAdjustments& current, UserPort& port,
                   TDialogLook look, QWidget* parent)
    : QDialog(parent), connection_(connection), current_(current), port_(port), look_(look) {
    setObjectName(QStringLiteral("AdjForm"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    build();
    // The layout is made with the texts of the language in force.
    translate();
    // The default library call runs a modal library dialog. If Execute fails, it returns false and
    // leaves fields as they were; otherwise fields becomes the library's AdjLibraryFields.
    ShowLibrary = [this](TAdjLibraryMode mode, std::string& fields) {
        TAdjLibraryForm library(connection_, port_, look_, this);
        if (!library.Execute(mode, fields)) return false;
        fields = library.AdjLibraryFields;
        return true;
    };
}

TAdjForm::~TAdjForm() = default;

void TAdjForm::build() {
    auto* menu = new QMenuBar(this);
    QMenu* library = menu->addMenu(QString());
    library->setObjectName(QStringLiteral("MiLibrary"));
    MiRead = library->addAction(QString(), this, &TAdjForm::MiReadClick);
    MiRead->setObjectName(QStringLiteral("MiRead"));
    MiSave = library->addAction(QString(), this, &TAdjForm::MiSaveClick);
    MiSave->setObjectName(QStringLiteral("MiSave"));
    MIMaintenance = library->addAction(QString(), this, &TAdjForm::MIMaintenanceClick);
    MIMaintenance->setObjectName(QStringLiteral("MIMaintenance"));
    MiDefaults = menu->addAction(QString(), this, &TAdjForm::MiDefaultsClick);
    MiDefaults->setObjectName(QStringLiteral("MiDefaults"));
    // A host's OnHelp takes precedence. Without it, and without Options in the look, the item does
    // nothing.
    MiHelp = menu->addAction(QString(), this, [this] {
        if (OnHelp) return OnHelp(kTotalPointsHelp);
        if (look_.Options) OpenHelpURL(*look_.Options, kTotalPointsHelp, port_);
    });
    MiHelp->setObjectName(QStringLiteral("MiHelp"));

    for (int i = 0; i < static_cast<int>(EL.size()); ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("EL%1").arg(i));
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(48);
        EL[static_cast<std::size_t>(i)] = edit;
    }
    for (int i = 0; i < static_cast<int>(CB.size()); ++i) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("CB%1").arg(i));
        CB[static_cast<std::size_t>(i)] = box;
    }
    // The hidden boxes still exist, so FillScreen and ScreenToAdjustments still read and write
    // their values.
    for (int hidden : kHiddenSwitches)
        CB[static_cast<std::size_t>(hidden)]->hide();
    for (int i = 0; i < static_cast<int>(TP.size()); ++i) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("TP%1").arg(i));
        TP[static_cast<std::size_t>(i)] = box;
    }
    // The HCP box cannot be changed, and FillScreen always checks it.
    TP[0]->setEnabled(false);
    OKBtn = new QPushButton(this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TAdjForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Captions are set once the texts are known, at every show.
void TAdjForm::translate() {
    // Runs in the constructor and again at each show. The captions set here follow the language,
    // but the texts built into the layout below are fixed at the first call.
    setWindowTitle(QTx(TextId::sb_tpa));
    findChild<QMenu*>(QStringLiteral("MiLibrary"))->setTitle(QTx(TextId::df_library));
    MiRead->setText(QTx(TextId::sb_read));
    MiSave->setText(QTx(TextId::sb_save));
    MIMaintenance->setText(QTx(TextId::ad_maintenance));
    MiDefaults->setText(QTx(TextId::ad_restoredefaults));
    MiHelp->setText(QTx(TextId::ad_help));
    OKBtn->setText(QTx(TextId::sb_ok));
    CancelBtn->setText(QTx(TextId::sb_cancel));
    const std::array<TextId, 7> include = {TextId::sb_hcp, TextId::sb_lp_nt, TextId::sb_lp_s,
                                           TextId::sb_ssp, TextId::sb_ha_nt, TextId::sb_ha_s,
                                           TextId::sb_ha_o};
    for (std::size_t i = 0; i < include.size(); ++i)
        TP[i]->setText(QTx(include[i]));
    const std::array<std::pair<int, TextId>, 7> switches = {{
        {0, TextId::ad_aceless},
        {1, TextId::ad_threeaces},
        {2, TextId::ad_threetens},
        {3, TextId::ad_acestens},
        {4, TextId::ad_flat},
        {6, TextId::ad_threeoffive},
        {7, TextId::ad_bergen},
    }};
    for (const auto& [box, text] : switches)
        CB[static_cast<std::size_t>(box)]->setText(QTx(text));
    CB[7]->setToolTip(QTx(TextId::ad_bergenhint));

    // The layout is made from the texts once.
    if (layout()) return;
    auto* root = new QVBoxLayout(this);
    root->setMenuBar(findChild<QMenuBar*>());
    auto* columns = new QHBoxLayout;
    root->addLayout(columns, 1);

    // Reuses the box's QFormLayout or makes one, then adds one row per caption with the edits from
    // first on. For example, the declarer box with first 20 gets EL20 to EL22.
    auto pointRows = [this](QGroupBox* box, int first, const std::vector<TextId>& captions) {
        auto* form = qobject_cast<QFormLayout*>(box->layout());
        if (!form) form = new QFormLayout(box);
        for (std::size_t i = 0; i < captions.size(); ++i)
            form->addRow(QTx(captions[i]), EL[static_cast<std::size_t>(first) + i]);
    };
    const std::vector<TextId> shortness = {TextId::sb_void, TextId::sb_singleton,
                                           TextId::sb_doubleton};

    auto* shortSuit = new QGroupBox(QTx(TextId::ad_shortsuit), this);
    auto* shortColumn = new QVBoxLayout(shortSuit);
    auto* dummy3 = new QGroupBox(QTx(TextId::ad_dummythree), shortSuit);
    pointRows(dummy3, 0, shortness);
    auto* dummy4 = new QGroupBox(QTx(TextId::ad_dummyfour), shortSuit);
    pointRows(dummy4, 3, shortness);
    auto* declarer = new QGroupBox(QTx(TextId::ad_declarer), shortSuit);
    pointRows(declarer, 20, shortness);
    for (QGroupBox* box : {dummy3, dummy4, declarer})
        shortColumn->addWidget(box);
    shortColumn->addWidget(italic(QTx(TextId::ad_shortsuitrule), shortSuit));
    columns->addWidget(shortSuit);

    auto* honors = new QGroupBox(QTx(TextId::ad_honors), this);
    auto* honorColumns = new QHBoxLayout(honors);
    const std::array<std::vector<TextId>, 3> honorCaptions = {{
        {TextId::ad_singletona, TextId::ad_singletonk, TextId::ad_singletonq,
         TextId::ad_singletonj},
        {TextId::ad_doubletonak, TextId::ad_doubletonaq, TextId::ad_doubletonaj,
         TextId::ad_doubletonkq, TextId::ad_doubletonkj, TextId::ad_doubletonqj},
        {TextId::ad_doubletonax, TextId::ad_doubletonkx, TextId::ad_doubletonqx,
         TextId::ad_doubletonjx},
    }};
    // The honour columns take consecutive edits starting at EL6: four in the first column (EL6 to
    // EL9), six in the second (EL10 to EL15) and four in the third (EL16 to EL19). first advances
    // by each column's count.
    int first = 6;
    for (const auto& captions : honorCaptions) {
        auto* form = new QFormLayout;
        for (std::size_t i = 0; i < captions.size(); ++i)
            form->addRow(QTx(captions[i]), EL[static_cast<std::size_t>(first) + i]);
        first += static_cast<int>(captions.size());
        honorColumns->addLayout(form);
    }
    columns->addWidget(honors);

    auto* right = new QVBoxLayout;
    auto* other = new QGroupBox(QTx(TextId::ad_other), this);
    auto* otherColumn = new QVBoxLayout(other);
    // Switches 5, 8 and 9 are hidden and are left out of the layout.
    for (int box : {0, 1, 2, 3, 4, 6})
        otherColumn->addWidget(CB[static_cast<std::size_t>(box)]);
    otherColumn->addWidget(new QLabel(QTx(TextId::ad_threeoffivelabel), other));
    otherColumn->addWidget(CB[7]);
    otherColumn->addWidget(new QLabel(QTx(TextId::ad_bergenlabel), other));
    right->addWidget(other);
    auto* includeBox = new QGroupBox(QTx(TextId::ad_include), this);
    auto* includeColumn = new QVBoxLayout(includeBox);
    for (QCheckBox* box : TP)
        includeColumn->addWidget(box);
    includeColumn->addWidget(italic(QTx(TextId::ad_lengthpoints), includeBox));
    includeColumn->addWidget(new QLabel(QTx(TextId::ad_lengthrule), includeBox));
    right->addWidget(includeBox);
    columns->addLayout(right);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    root->addLayout(buttons);
}

void TAdjForm::showEvent(QShowEvent* event) {
    translate();
    ApplyDialogLook(*this, look_);
    if (look_.Colors) PaintBackground(*this, look_.Colors->AltPanelColor);
    // A new working set is made at every show and loaded from the current adjustments, so reads
    // and defaults from an earlier show that did not end with OK are dropped.
    AdjWorkingSet = std::make_unique<TDBAdjustments>(connection_);
    AdjWorkingSet->SetFields(current_.GetFields(true));
    FillScreen();
    FitDialog(*this, look_, true);
    // At least 1100 by 392 even when the layout asks for less, and fixed, so the dialog cannot be
    // resized.
    setFixedSize(sizeHint().expandedTo(QSize(1100, 392)));
    // The base showEvent runs only after the screen is filled and sized.
    QDialog::showEvent(event);
}

// AdjWorkingSet is created in showEvent, so this holds only once the dialog has been shown.
const TAdjustmentValues& TAdjForm::WorkingSet() const {
    return *AdjWorkingSet;
}

void TAdjForm::FillScreen() {
    const TAdjustmentValues& set = *AdjWorkingSet;
    for (std::size_t i = 0; i < EL.size(); ++i)
        EL[i]->setText(QString::number(set[static_cast<int>(i)]));
    // A switch is checked only for the value 1. Any other value shows unchecked and is stored back
    // as 0 on OK.
    for (std::size_t i = 0; i < CB.size(); ++i)
        CB[i]->setChecked(set[kFirstSwitch + static_cast<int>(i)] == 1);
    // HCP always count: a set that says otherwise (an old file's) is shown,
    // and stored on OK, as the box that cannot be changed says.
    TP[0]->setChecked(true);
    for (std::size_t i = 1; i < TP.size(); ++i)
        TP[i]->setChecked(set[kFirstInclude + static_cast<int>(i)] == 1);
}

void TAdjForm::ScreenToAdjustments(TAdjustmentValues& set) {
    for (std::size_t i = 0; i < EL.size(); ++i) {
        int value = 0;
        // A box whose trimmed text TryTextToInt rejects stores 0. No range check is made here.
        if (!TryTextToInt(EL[i]->text().trimmed().toStdString(), value)) value = 0;
        set.Values[i] = value;
    }
    for (std::size_t i = 0; i < CB.size(); ++i)
        set.Values[kFirstSwitch + i] = CB[i]->isChecked() ? 1 : 0;
    for (std::size_t i = 0; i < TP.size(); ++i)
        set.Values[kFirstInclude + i] = TP[i]->isChecked() ? 1 : 0;
    set.GetFields(false);
}

void TAdjForm::OkBtnClick() {
    // OK writes the screen into the current set, not the working set. The working set only carries
    // what the menu items load.
    ScreenToAdjustments(current_);
    accept();
}

void TAdjForm::MiDefaultsClick() {
    // Defaults go into the working set only, so the current set changes only if OK follows.
    AdjWorkingSet->LoadDefault();
    connection_.commit();
    FillScreen();
}

void TAdjForm::MiReadClick() {
    std::string fields;
    // A cancelled library dialog leaves the working set and the screen unchanged.
    if (!ShowLibrary(TAdjLibraryMode::Read, fields)) return;
    AdjWorkingSet->SetFields(fields);
    FillScreen();
}

void TAdjForm::MiSaveClick() {
    // The screen is copied into the working set first, so the library saves what is shown,
    // including edits not yet confirmed with OK. Whether the save went ahead is not checked.
    ScreenToAdjustments(*AdjWorkingSet);
    std::string fields = AdjWorkingSet->FieldsText;
    ShowLibrary(TAdjLibraryMode::Save, fields);
}

void TAdjForm::MIMaintenanceClick() {
    std::string fields;
    // Maintenance starts with empty fields, and its result is not used.
    ShowLibrary(TAdjLibraryMode::Maintenance, fields);
}

} // namespace rq
