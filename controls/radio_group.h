#pragma once
// TRadioGroup: a captioned group of radio items, one of them chosen
// (ItemIndex, -1 for none). clicked() tells of a choice the user makes; a
// host setting ItemIndex changes the choice without it.

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace rq {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    // New item texts; the chosen index stays when it still names an item.
    void SetItems(const QStringList& items);
    int ItemCount() const { return static_cast<int>(buttons_.size()); }
    QString Item(int index) const;
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Items are laid out top to bottom in this many columns.
    void SetColumns(int columns);
    QRadioButton* Button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

signals:
    void clicked();

private:
    void layoutItems();

    QButtonGroup* group_;
    QGridLayout* layout_;
    std::vector<QRadioButton*> buttons_;
    int columns_ = 1;
};

} // namespace rq
