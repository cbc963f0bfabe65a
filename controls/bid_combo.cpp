/*
 * Provides a drop-down box whose list items and closed face are drawn by an optional painter
 * callback. A delegate sends list painting to the painter, and paintEvent draws the box frame
 * without text, then paints the current item inside the edit field. An editable box, or one
 * without a painter, falls back to standard Qt drawing in both places.
 */
#include "controls/bid_combo.h"

#include <QAbstractItemView>
#include <QStylePainter>

#include <QStyledItemDelegate>
#include <algorithm>

namespace rq {
namespace {

class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    // The delegate is parented to the box, so Qt deletes it together with the box.
    explicit OwnerDrawDelegate(BidCombo* box) : QStyledItemDelegate(box), box_(box) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!box_->Painter() || box_->isEditable()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The painter state is saved and restored so the callback's pen, font or clip settings do
        // not carry into the next item.
        painter->save();
        box_->Painter()(*painter, option.rect, index.row(),
                        (option.state & QStyle::State_Selected) != 0);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Room for the 11-point suit symbols.
        if (box_->Painter() && !box_->isEditable()) size.setHeight(std::max(size.height(), 20));
        return size;
    }

private:
    BidCombo* box_;
};

} // namespace

BidCombo::BidCombo(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new OwnerDrawDelegate(this));
}

void BidCombo::SetItemPainter(ItemPainter painter) {
    painter_ = std::move(painter);
    // Repaints the closed face at once, so the new painter is used without waiting for another
    // change.
    update();
}

void BidCombo::paintEvent(QPaintEvent* event) {
    if (!painter_ || isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are cleared, so the style draws only the frame and arrow, and the painter
    // fills the field.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // An empty box (index -1) shows only the frame.
    if (currentIndex() >= 0) {
        painter.save();
        painter.setClipRect(field);
        painter_(painter, field, currentIndex(), false);
        painter.restore();
    }
}

} // namespace rq
