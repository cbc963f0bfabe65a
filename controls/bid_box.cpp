/*
 * A contract picker of four combo boxes for level, strain, double and declarer inside a group box.
 * Each Set method stores its value in choice_, selects the matching item with signals blocked and
 * calls EncodeContract. EncodeContract derives ContractCode and ContractText, hides the other
 * three boxes while pass is chosen and can emit changed. User picks come through activated into
 * ComboChange. The display context, possibly null, supplies the pass text, seat letters, colours
 * and scaling, and is read at each layout and paint.
 */
#include "controls/bid_box.h"

#include "controls/bid_combo.h"
#include "engine/engine_state.h"
#include "resources/texts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>

namespace rq {
namespace {

template <typename Range> QStringList qtItems(const Range& items) {
    QStringList list;
    for (const auto& item : items)
        list << QString::fromStdString(item);
    return list;
}

// Selected items are white on the highlight colour, others on white.
void fillItem(QPainter& painter, const QRect& rect, bool selected, const QColor& text,
              const QWidget* box) {
    // The pen is set after the fill, so the text drawn next uses the chosen colour.
    painter.fillRect(rect, selected ? box->palette().color(QPalette::Highlight) : Qt::white);
    painter.setPen(selected ? QColor(Qt::white) : text);
}

} // namespace

// The combos are children of the group box, so Qt deletes them with it; the painters read context_
// at paint time, so SetDisplayContext changes what they draw.
TBidBox::TBidBox(QWidget* parent, const TDisplayContext* context)
    : QGroupBox(parent), context_(context), layout_(new QHBoxLayout(this)),
      levelBox_(new BidCombo(this)), strainBox_(new BidCombo(this)), doubleBox_(new BidCombo(this)),
      declarerBox_(new BidCombo(this)) {
    setTitle(QString::fromStdString(Tx(TextId::tx_contract)));
    levelBox_->setObjectName("Lev");
    strainBox_->setObjectName("Trp");
    doubleBox_->setObjectName("XDBL");
    declarerBox_->setObjectName("Dec");
    strainBox_->addItems(qtItems(StrainLetterTable));
    doubleBox_->addItems({" ", "x", "xx"});
    declarerBox_->addItems(qtItems(SeatLetterTable));
    for (BidCombo* box : {levelBox_, strainBox_, doubleBox_, declarerBox_}) {
        layout_->addWidget(box);
        // Only what the user chooses is a change; the boxes set by the program are not.
        connect(box, &QComboBox::activated, this, [this, box] { ComboChange(box); });
    }
    layout_->addStretch(1);

    strainBox_->SetItemPainter(
        [this](QPainter& painter, const QRect& rect, int index, bool selected) {
            // NT is drawn at 8 points and 2 pixels lower, suit symbols at 11 points and 2 higher.
            const MarkupSettings settings = MarkupSettingsOf(context_);
            const int strain = StrainFromChar(strainBox_->itemText(index).toStdString());
            QFont font = painter.font();
            font.setPointSize(strain == NT ? 8 : 11);
            painter.setFont(font);
            fillItem(painter, rect, selected, StrainColor(strain, settings), strainBox_);
            const int top = rect.top() + (strain == NT ? 2 : -2);
            painter.drawText(QRect(rect.left(), top, rect.width(), rect.height()),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral(" ") + StrainSymbolText(strain, settings));
        });
    declarerBox_->SetItemPainter(
        [this](QPainter& painter, const QRect& rect, int index, bool selected) {
            const auto& letters =
                context_ && context_->Engine ? context_->Engine->SeatLetters : SeatLetterTable;
            fillItem(painter, rect, selected, declarerBox_->palette().color(QPalette::Text),
                     declarerBox_);
            // Skips indices outside the seats, such as -1 for no item.
            if (index >= 0 && index < SeatCount)
                painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                                 QStringLiteral(" ") + QString::fromStdString(letters[index]));
        });

    layoutBoxes();
    SetLevMin(1);
}

// ContractText is rebuilt without emitting changed because only the pass text may differ; each box
// is repainted for the new context.
void TBidBox::SetDisplayContext(const TDisplayContext* context) {
    context_ = context;
    layoutBoxes();
    EncodeContract(false);
    for (BidCombo* box : {levelBox_, strainBox_, doubleBox_, declarerBox_})
        box->update();
}

void TBidBox::layoutBoxes() {
    // With PPIRatio above 1 the margin is 1, spacing 2 and each box 48 pixels wide; otherwise 4, 8
    // and 42.
    const bool scaled = context_ && context_->Engine && context_->Engine->PPIRatio > 1.0;
    layout_->setContentsMargins(scaled ? 1 : 4, 2, 0, 0);
    layout_->setSpacing(scaled ? 2 : 8);
    for (BidCombo* box : {levelBox_, strainBox_, doubleBox_, declarerBox_})
        box->setFixedWidth(scaled ? 48 : 42);
}

std::string TBidBox::passText() const {
    return context_ && context_->Engine ? context_->Engine->PassText : std::string("Pass");
}

QComboBox* TBidBox::LevelBox() const {
    return levelBox_;
}
QComboBox* TBidBox::StrainBox() const {
    return strainBox_;
}
QComboBox* TBidBox::DoubleBox() const {
    return doubleBox_;
}
QComboBox* TBidBox::DeclarerBox() const {
    return declarerBox_;
}

// An index outside the items becomes -1, which shows no item; in a five-item box, 5 clears it.
void TBidBox::select(QComboBox* box, int index) {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

// Blocked because clear and addItems move the current index.
void TBidBox::fillLevelItems() {
    const QSignalBlocker blocker(levelBox_);
    levelBox_->clear();
    levelBox_->addItems(qtItems(BidLevelItems(levMin_)));
}

// An unchanged value returns early, neither reselecting the box nor emitting changed.
void TBidBox::SetLev(int value) {
    if (value == choice_.Lev) return;
    choice_.Lev = value;
    select(levelBox_, LevelItemIndex(value, levMin_));
    EncodeContract(true);
}

void TBidBox::SetLevMin(int value) {
    if (value == levMin_) return;
    levMin_ = value;
    fillLevelItems();
    // The level box shows item 0 when levMin_ is negative, item 2 otherwise; choice_.Lev keeps its
    // value.
    select(levelBox_, levMin_ < 0 ? 0 : 2);
    EncodeContract(true);
}

void TBidBox::SetTrp(int value) {
    if (value == choice_.Trp) return;
    choice_.Trp = value;
    select(strainBox_, value);
    EncodeContract(true);
}

void TBidBox::SetDcl(int value) {
    if (value == choice_.Dcl) return;
    choice_.Dcl = value;
    select(declarerBox_, value);
    EncodeContract(true);
}

void TBidBox::SetDbl(int value) {
    if (value == choice_.Dbl) return;
    choice_.Dbl = value;
    select(doubleBox_, value);
    EncodeContract(true);
}

void TBidBox::SetAllowX(bool value) {
    if (value == allowX_) return;
    allowX_ = value;
    EncodeContract(true);
}

void TBidBox::SetDisableDeclarer(bool value) {
    if (value == disableDeclarer_) return;
    disableDeclarer_ = value;
    declarerBox_->setEnabled(!value);
    EncodeContract(true);
}

// A level of -1 means nothing chosen, and the level box then shows its first item; update repaints
// even when changed is not emitted.
void TBidBox::EncodeContract(bool fire) {
    ContractCode = EncodeContractCode(choice_);
    if (choice_.Lev == -1) select(levelBox_, 0);
    passChosen_ = rq::PassChosen(choice_.Lev, levMin_);
    for (BidCombo* box : {strainBox_, doubleBox_, declarerBox_})
        box->setVisible(!passChosen_);
    ContractText = EncodeContractText(choice_, passText());
    if (fire) emit changed();
    update();
}

// All four boxes are read, not only the sender; setters emit for differing values, and a pick from
// any box then emits once more, even if it equals the stored value.
void TBidBox::ComboChange(QObject* sender) {
    // A box without a chosen item (typed text in an editable box) changes nothing.
    if (levelBox_->currentIndex() >= 0) SetLev(LevelOfItem(levelBox_->currentText().toStdString()));
    if (strainBox_->currentIndex() >= 0) SetTrp(strainBox_->currentIndex());
    if (doubleBox_->currentIndex() >= 0) SetDbl(doubleBox_->currentIndex());
    if (declarerBox_->currentIndex() >= 0) SetDcl(declarerBox_->currentIndex());
    if (sender == levelBox_ || sender == strainBox_ || sender == doubleBox_ ||
        sender == declarerBox_)
        EncodeContract(true);
}

void TBidBox::SetContract(const std::string& text) {
    // Level -1 only clears the level; 0 is pass, putting the other boxes on their first item while
    // keeping their stored values; any other level copies all four parts.
    const BoxContract box = ReadBoxContract(text, levMin_);
    if (box.Lev == -1) {
        choice_.Lev = -1;
    } else if (box.Lev == 0) {
        for (BidCombo* combo : {strainBox_, doubleBox_, declarerBox_})
            select(combo, 0);
        choice_.Lev = 0;
        if (levMin_ <= 0) select(levelBox_, LevelItemIndex(0, levMin_)); // the pass item
    } else {
        choice_.Lev = box.Lev;
        choice_.Trp = box.Trp;
        choice_.Dbl = box.Dbl;
        choice_.Dcl = box.Dcl;
        select(levelBox_, LevelItemIndex(box.Lev, levMin_));
        select(strainBox_, box.Trp);
        select(doubleBox_, box.Dbl);
        select(declarerBox_, box.Dcl);
    }
    EncodeContract(true);
}

// ContractText is refreshed from choice_ without emitting changed before it is turned into its
// stored form.
std::string TBidBox::GetContract() {
    EncodeContract(false);
    return StoredContractText(ContractText);
}

void TBidBox::SetBoxStyle(bool editable) {
    // The index is saved and restored with signals blocked, so switching editability keeps the
    // chosen item silently.
    for (BidCombo* box : {levelBox_, strainBox_, doubleBox_, declarerBox_}) {
        const QSignalBlocker blocker(box);
        const int index = box->currentIndex();
        box->setEditable(editable);
        box->setCurrentIndex(index);
    }
}

} // namespace rq
