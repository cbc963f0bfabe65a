/*
 * Builds the panel that appends boards from another project. SearchBtnClick asks PickProject for a
 * name, looks it up and loads that project's boards into searchBoards_. The loaded list then
 * supplies the count shown, the preview passed to PreviewBoards and the source for AddDeals. The
 * radio group picks random or listed selection, and RBRandomChange enables only the edit that
 * matches the choice. AddDeals hands the source, the selection type and both edits' texts to
 * rq::AddDeals.
 */
#include "dialogs/practice_add_panel.h"

#include "dialogs/dialog_look.h"
#include "dialogs/qt_texts.h"
#include "storage/storage_state.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace rq {

// storage_ is held by reference, so the storage state must outlive the panel. Its DBConnection and
// DBProject are used later, not in the constructor.
TPracticeAddPanel::TPracticeAddPanel(TStorageState& storage, QWidget* parent)
    : QFrame(parent), storage_(storage) {
    setObjectName(QStringLiteral("AddPanel"));
    LblProjectName = new QLabel(this);
    LblProjectName->setObjectName(QStringLiteral("LblProjectName"));
    SearchProjectName = new QLineEdit(this);
    SearchProjectName->setObjectName(QStringLiteral("SearchProjectName"));
    // Read-only: the name is filled only by SearchBtnClick and cleared by Reset.
    SearchProjectName->setReadOnly(true);
    SearchBtn = new QPushButton(this);
    SearchBtn->setObjectName(QStringLiteral("SearchBtn"));
    lblDealsAvailable = new QLabel(this);
    lblDealsAvailable->setObjectName(QStringLiteral("lblDealsAvailable"));
    EditTotalDeals = new QLineEdit(this);
    EditTotalDeals->setObjectName(QStringLiteral("EditTotalDeals"));
    EditTotalDeals->setReadOnly(true);
    EditTotalDeals->setAlignment(Qt::AlignRight);
    EditTotalDeals->setMaximumWidth(70);
    btnViewDeals = new QPushButton(this);
    btnViewDeals->setObjectName(QStringLiteral("btnViewDeals"));

    RGSelectionType = new QGroupBox(this);
    RGSelectionType->setObjectName(QStringLiteral("RGSelectionType"));
    RandomSelection = new QRadioButton(RGSelectionType);
    SpecificDeals = new QRadioButton(RGSelectionType);
    selection_ = new QButtonGroup(RGSelectionType);
    // The button ids are the selection types, so SelectionType can return checkedId directly; it
    // is -1 while neither button is checked.
    selection_->addButton(RandomSelection, stRandom);
    selection_->addButton(SpecificDeals, stSpecific);
    BoardRandomSelection = new QLineEdit(QStringLiteral("4"), RGSelectionType);
    BoardRandomSelection->setObjectName(QStringLiteral("BoardRandomSelection"));
    // Accepts only up to five digits, or an empty text, so the count text never carries a sign.
    // Turning it into a number is left to rq::AddDeals.
    BoardRandomSelection->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,5}")), BoardRandomSelection));
    BoardRandomSelection->setMaximumWidth(70);
    BoardListSelection = new QLineEdit(RGSelectionType);
    BoardListSelection->setObjectName(QStringLiteral("BoardListSelection"));
    // An example of the form, not text to type after.
    BoardListSelection->setPlaceholderText(QStringLiteral("1, 3-5, 8"));
    auto* choices = new QGridLayout(RGSelectionType);
    choices->addWidget(RandomSelection, 0, 0);
    choices->addWidget(BoardRandomSelection, 0, 1, Qt::AlignLeft);
    choices->addWidget(SpecificDeals, 1, 0);
    choices->addWidget(BoardListSelection, 1, 1);
    choices->setColumnStretch(1, 1);

    ErrorMessageAddDeals = NewErrorLabel(this, "ErrorMessageAddDeals");
    ErrorMessageAddDeals->setStyleSheet(QStringLiteral("color: red; font-style: italic;"));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LblProjectName, 0, 0);
    layout->addWidget(SearchProjectName, 0, 1, 1, 2);
    layout->addWidget(SearchBtn, 0, 3);
    layout->addWidget(lblDealsAvailable, 1, 0);
    layout->addWidget(EditTotalDeals, 1, 1);
    layout->addWidget(btnViewDeals, 1, 3);
    layout->addWidget(RGSelectionType, 2, 0, 1, 4);
    layout->addWidget(ErrorMessageAddDeals, 3, 0, 1, 4);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(4, 1);

    // Keeps these buttons from acting as the dialog's default button, so Enter in an edit does not
    // press them.
    for (QPushButton* button : {SearchBtn, btnViewDeals})
        button->setAutoDefault(false);
    connect(SearchBtn, &QPushButton::clicked, this, &TPracticeAddPanel::SearchBtnClick);
    connect(btnViewDeals, &QPushButton::clicked, this, &TPracticeAddPanel::btnViewDealsClick);
    // idClicked fires only on user clicks and not on setChecked, which is why Reset calls
    // RBRandomChange itself.
    connect(selection_, &QButtonGroup::idClicked, this, [this] { RBRandomChange(); });
}

TPracticeAddPanel::~TPracticeAddPanel() = default;

void TPracticeAddPanel::SetCaptions() {
    LblProjectName->setText(QTx(TextId::sb_proj));
    SearchBtn->setText(QTx(TextId::sb_pd_search));
    lblDealsAvailable->setText(QTx(TextId::sb_pd_dealsavailable));
    btnViewDeals->setText(QTx(TextId::sb_pd_viewdeals));
    RandomSelection->setText(QTx(TextId::sb_pd_randomdeals));
    SpecificDeals->setText(QTx(TextId::sb_pd_specificdeals));
}

// Mode 1 always makes a fresh list and drops any old one. Mode 2 makes a list only if none exists,
// then points it at the project and loads it. Any other mode frees the list, after which
// SourceBoardCount is 0 and AddDeals returns a default result.
void TPracticeAddPanel::SearchBoardsPrepare(int mode, std::uint32_t projectId) {
    switch (mode) {
    case 1:
        searchBoards_ = std::make_unique<TProjectBoards>(*storage_.DBConnection);
        break;
    case 2:
        if (!searchBoards_)
            searchBoards_ = std::make_unique<TProjectBoards>(*storage_.DBConnection);
        searchBoards_->SetProject(projectId);
        searchBoards_->LoadBoardList();
        break;
    default:
        searchBoards_.reset();
        break;
    }
}

void TPracticeAddPanel::Reset() {
    SearchProjectName->clear();
    EditTotalDeals->clear();
    ErrorMessageAddDeals->clear();
    // An exclusive group does not let both buttons be unchecked. Exclusivity is lifted while
    // clearing and then restored, which leaves checkedId at -1 and both edits disabled.
    selection_->setExclusive(false);
    RandomSelection->setChecked(false);
    SpecificDeals->setChecked(false);
    selection_->setExclusive(true);
    RBRandomChange();
    // The preview button is shown only when PreviewBoards is set, and stays disabled until
    // SearchBtnClick loads a project with boards.
    btnViewDeals->setVisible(static_cast<bool>(PreviewBoards));
    btnViewDeals->setEnabled(false);
}

void TPracticeAddPanel::SearchBtnClick() {
    // With no picker, or when the user cancels, the current source stays as it was.
    if (!PickProject) return;
    const std::optional<std::string> name = PickProject();
    if (!name) return;
    SearchProjectName->setText(QStr(*name));
    // The picker gives the stored name, which the lookup matches exactly.
    SearchBoardsPrepare(2, storage_.DBProject->FindByName(*name));
    EditTotalDeals->setText(QString::number(SourceBoardCount()));
    // A project with no boards leaves the preview disabled.
    btnViewDeals->setEnabled(SourceBoardCount() > 0);
}

void TPracticeAddPanel::RBRandomChange() {
    BoardRandomSelection->setEnabled(SelectionType() == stRandom);
    BoardListSelection->setEnabled(SelectionType() == stSpecific);
}

void TPracticeAddPanel::btnViewDealsClick() {
    // Also guards against a source emptied since the button was enabled.
    if (!PreviewBoards || !searchBoards_ || SourceBoardCount() == 0) return;
    PreviewBoards(*searchBoards_, SearchProjectName->text().toStdString());
}

int TPracticeAddPanel::SelectionType() const {
    return selection_->checkedId();
}

int TPracticeAddPanel::SourceBoardCount() const {
    return searchBoards_ ? searchBoards_->GetCount() : 0;
}

StoreResult TPracticeAddPanel::AddDeals(
    TProjectBoards& target, const TRandomBelow& below,
    const std::function<bool(TProjectBoards& source, const std::vector<int>& positions)>& agree) {
    // With no source loaded, the result is a default StoreResult and nothing is copied.
    if (!searchBoards_) return {};
    TProjectBoards& source = *searchBoards_;
    // The caller's agree is wrapped so that it also receives the source list by reference.
    return rq::AddDeals(
        source, target, SelectionType(), BoardRandomSelection->text().toStdString(),
        BoardListSelection->text().toStdString(), below,
        [&](const std::vector<int>& positions) { return agree(source, positions); });
}

} // namespace rq
