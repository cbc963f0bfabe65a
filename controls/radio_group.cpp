/*
 * Shows a list of texts as exclusive radio buttons in a group box, placed top to bottom in a grid.
 * Each button sits in a vector and is registered in a QButtonGroup with its position as id, so the
 * group's checked id is the chosen index. SetItems reuses existing buttons, and both SetItems and
 * SetColumns re-place them through layoutItems.
 */
#include "controls/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace rq {

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)), layout_(new QGridLayout(this)) {
    group_->setExclusive(true);
    layout_->setContentsMargins(6, 4, 6, 4);
    layout_->setVerticalSpacing(2);
    // idClicked fires on user clicks, not on setChecked, so a host calling SetItemIndex does not
    // emit clicked().
    connect(group_, &QButtonGroup::idClicked, this, [this] { emit clicked(); });
}

void TRadioGroup::SetItems(const QStringList& items) {
    // The choice is read before any button is removed, so an index that is still valid can be
    // restored at the end.
    const int chosen = ItemIndex();
    // Surplus buttons go from the end, so the id of each remaining button still equals its
    // position.
    while (static_cast<int>(buttons_.size()) > items.size()) {
        QRadioButton* last = buttons_.back();
        buttons_.pop_back();
        group_->removeButton(last);
        delete last;
    }
    for (int i = 0; i < items.size(); ++i) {
        // A button is created only when i reaches the end of the vector, so its id i matches its
        // slot.
        if (i == static_cast<int>(buttons_.size())) {
            auto* button = new QRadioButton(this);
            group_->addButton(button, i);
            buttons_.push_back(button);
        }
        buttons_[static_cast<std::size_t>(i)]->setText(items[i]);
    }
    layoutItems();
    // Example: index 3 is chosen and 3 items arrive; 3 < 3 fails, so -1 clears the choice.
    SetItemIndex(chosen < items.size() ? chosen : -1);
}

QString TRadioGroup::Item(int index) const {
    return index >= 0 && index < ItemCount() ? buttons_[static_cast<std::size_t>(index)]->text()
                                             : QString();
}

int TRadioGroup::ItemIndex() const {
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < ItemCount()) {
        buttons_[static_cast<std::size_t>(index)]->setChecked(true);
        return;
    }
    // An exclusive group keeps one item checked: none needs it off for a moment.
    if (QAbstractButton* checked = group_->checkedButton()) {
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}

void TRadioGroup::SetColumns(int columns) {
    // Zero or negative counts become 1, which also keeps the division in layoutItems from dividing
    // by zero.
    columns_ = columns > 0 ? columns : 1;
    layoutItems();
}

void TRadioGroup::layoutItems() {
    const int count = ItemCount();
    // Rounds up: 7 items in 3 columns give 3 rows, so items 0-2 fill column 0, items 3-5 column 1,
    // and item 6 column 2.
    const int rows = (count + columns_ - 1) / columns_;
    for (int i = 0; i < count; ++i)
        layout_->addWidget(buttons_[static_cast<std::size_t>(i)], rows ? i % rows : 0,
                           rows ? i / rows : 0);
}

} // namespace rq
