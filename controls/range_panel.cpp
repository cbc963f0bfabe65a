/*
 * Hosts two editable combo boxes for a low and a high number, with a dash painted between them.
 * The rules for what the boxes hold live in the range_rules functions: the panel gathers its
 * limits and box texts, passes them in, and shows the texts returned. Leaving a box is caught by
 * an event filter on the box and its line edit, and it runs that box's exit rule. Application-wide
 * focus changes drive the entered and exited signals. Both boxes are drawn with one proxy style
 * that the panel owns, so the destructor deletes the boxes before that style goes.
 */
#include "controls/range_panel.h"

#include "controls/select_on_entry.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

#include <cmath>

namespace rq {
namespace {

// A narrow arrow leaves room for two digits in a box of 36 pixels.
class NarrowArrowStyle : public QProxyStyle {
public:
    // The proxy wraps a new instance of the application's current style, not the application's
    // style object itself.
    NarrowArrowStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        // Only combo box parts are reshaped; other controls keep the base style's rectangles.
        if (control != CC_ComboBox) return rect;
        constexpr int arrow = 11;
        const QRect frame = option->rect;
        // Example: for a frame 36 wide at x 0, right() is 35, so the arrow starts at x 24 with
        // width 11, and the edit field starts at x 2 with width 36 - 11 - 4 = 21.
        if (part == SC_ComboBoxArrow)
            rect = QRect(frame.right() - arrow, frame.top() + 1, arrow, frame.height() - 2);
        else if (part == SC_ComboBoxEditField)
            rect = QRect(frame.left() + 2, frame.top() + 2, frame.width() - arrow - 4,
                         frame.height() - 4);
        return rect;
    }
};

// Each box is editable with NoInsert, so typed text never becomes a list item. layoutBoxes later
// replaces the font size set here.
QComboBox* makeBox(QWidget* parent, const char* name, QStyle* style) {
    auto* box = new QComboBox(parent);
    box->setStyle(style);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    QFont font = box->font();
    font.setFamilies({"Tahoma", "DejaVu Sans"});
    font.setPointSize(TRangePanel::BoxFontSize);
    box->setFont(font);
    box->move(box->x(), 0);
    return box;
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

// A fitted form scales by its fit PPI over the screen PPI, so 120 over 96 gives 1.25. A fitPPI of
// 0 means the form is not fitted, and ppiRatio is used as it is.
double RangePanelScale(int fitPPI, double ppiRatio, int screenPPI) {
    return fitPPI != 0 ? static_cast<double>(fitPPI) / screenPPI : ppiRatio;
}

TRangePanel::TRangePanel(QWidget* parent)
    : QWidget(parent), boxStyle_(new NarrowArrowStyle),
      lowBox_(makeBox(this, "LowBox", boxStyle_.get())),
      highBox_(makeBox(this, "HighBox", boxStyle_.get())) {
    resize(79, 22);
    setAutoFillBackground(false);
    for (QComboBox* box : {lowBox_, highBox_}) {
        // The filter goes on both the box and its line edit, because a focus-out may reach either
        // one.
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
        // Typing "15", Tab, "17" gives 15-17, though leaving the low box put
        // 15 into the high box.
        SelectAllOnEntry(*box->lineEdit(), box);
    }
    // Focus moves across the whole application arrive here, so focusMoved can tell when focus
    // enters or leaves the panel as a whole.
    connect(qApp, &QApplication::focusChanged, this, &TRangePanel::focusMoved);
    limits_.MinLow = 0;
    limits_.MaxHigh = -1; // so that the setter below fills the lists
    SetMaxHigh(13);
    layoutBoxes();
}

TRangePanel::~TRangePanel() {
    // The boxes go before the style they are drawn with, and without exit checks.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    for (QComboBox* box : {lowBox_, highBox_}) {
        box->removeEventFilter(this);
        box->lineEdit()->removeEventFilter(this);
    }
    // The boxes are deleted here, while the style is still alive. If they were left to the QWidget
    // base, they would only go after the unique_ptr member had freed the style.
    delete lowBox_;
    delete highBox_;
}

RangeLimits TRangePanel::limitsNow() const {
    RangeLimits limits = limits_;
    // The decimal point is taken from the widget's locale on every call, so a locale change
    // applies at the next check.
    limits.DecimalPoint = utf8(locale().decimalPoint());
    return limits;
}

RangeTexts TRangePanel::texts() const {
    return {utf8(lowBox_->currentText()), utf8(highBox_->currentText())};
}

void TRangePanel::show(const RangeTexts& texts) {
    lowBox_->setEditText(QString::fromStdString(texts.Low));
    highBox_->setEditText(QString::fromStdString(texts.High));
    lowBox_->update();
    highBox_->update();
}

void TRangePanel::SetMinLow(int value) {
    if (value == limits_.MinLow) return;
    limits_.MinLow = value;
    FillLists();
    // After FillLists shows the initial texts, the low box selects list item 0: the empty item
    // when BlankOK, else MinLow.
    if (lowBox_->count() > 0) lowBox_->setCurrentIndex(0);
}

void TRangePanel::SetMaxHigh(int value) {
    if (value == limits_.MaxHigh) return;
    limits_.MaxHigh = value;
    FillLists();
}

void TRangePanel::SetScreenScale(double scale) {
    scale_ = scale;
    layoutBoxes();
    update();
}

void TRangePanel::FillLists() {
    QStringList items;
    for (const auto& item : RangeListItems(limitsNow()))
        items << QString::fromStdString(item);
    for (QComboBox* box : {lowBox_, highBox_}) {
        // Example: with BlankOK and limits 0..13, each box gets 15 items, an empty one followed by
        // 0 through 13.
        box->clear();
        box->addItems(items);
    }
    show(InitialRangeTexts(limitsNow()));
}

void TRangePanel::SetRangeText(const std::string& text, bool showFull) {
    show(rq::SetRangeText(limitsNow(), text, showFull));
    update();
}

std::string TRangePanel::GetRangeText() const {
    return rq::GetRangeText(limitsNow(), texts());
}

void TRangePanel::ValidateRange() {
    show(rq::ValidateRange(limitsNow(), texts()));
}

void TRangePanel::LowBoxExit() {
    show(rq::LowBoxExit(limitsNow(), texts()));
}

void TRangePanel::HighBoxExit() {
    show(rq::HighBoxExit(limitsNow(), texts()));
}

bool TRangePanel::contains(const QWidget* widget) const {
    // Walks through windows too: a box's drop-down list is a window of its own.
    for (; widget; widget = widget->parentWidget())
        if (widget == this) return true;
    return false;
}

void TRangePanel::focusMoved(QWidget* from, QWidget* to) {
    const bool was = contains(from);
    const bool is = contains(to);
    // A move from the low box to the high box leaves both flags true and emits nothing.
    if (!was && is) emit entered();
    if (was && !is) emit exited();
}

bool TRangePanel::eventFilter(QObject* watched, QEvent* event) {
    QComboBox* box = nullptr;
    for (QComboBox* b : {lowBox_, highBox_})
        if (watched == b || watched == b->lineEdit()) box = b;
    // Losing focus to a popup, such as the box's own drop-down list, does not count as leaving the
    // box.
    if (box && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // Only a real move of the focus leaves the box, not a window switch.
        QWidget* now = QApplication::focusWidget();
        // Focus passing between a box and its own line edit is not a leave either.
        if (now != box && now != box->lineEdit()) {
            if (box == lowBox_)
                LowBoxExit();
            else
                HighBoxExit();
        }
    }
    // The filter only observes, so every event is passed on.
    return QWidget::eventFilter(watched, event);
}

void TRangePanel::layoutBoxes() {
    const double s = scale_;
    // Example: a panel 79 wide at scale 1 has a gap of 7, giving each box (79 - 7) / 2 = 36, with
    // the high box at x 43. At scale 1.25 the font size becomes 9 + 1 = 10; at scales of 1 or less
    // it stays 9.
    const int gap = static_cast<int>(std::nearbyint(7 * s));
    const int width = (this->width() - gap) / 2;
    const int height = this->height();
    lowBox_->setGeometry(0, 0, width, height);
    highBox_->setGeometry(this->width() - width, 0, width, height);
    const int size =
        s > 1 ? BoxFontSize + static_cast<int>(std::nearbyint((s - 1) * 4)) : BoxFontSize;
    for (QComboBox* box : {lowBox_, highBox_}) {
        QFont font = box->font();
        font.setPointSize(size);
        box->setFont(font);
    }
}

void TRangePanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutBoxes();
}

void TRangePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(backgroundRole()));
    painter.setPen(palette().color(QPalette::WindowText));
    // The dash sits 6 scaled pixels left of the high box, which is x 37 in the 79-pixel example,
    // inside the gap.
    const int x = highBox_->x() - static_cast<int>(std::nearbyint(6 * scale_));
    painter.drawText(QRect(x, 3, width(), height() - 3), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("-"));
}

} // namespace rq
