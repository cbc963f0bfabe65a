#pragma once
// A drop-down box whose items (and closed face) may be drawn by the owner.

#include <QComboBox>

#include <functional>

namespace rq {

class BidCombo : public QComboBox {
    Q_OBJECT
public:
    // Draws item `index` into `rect`; `selected` for the highlighted list item.
    using ItemPainter = std::function<void(QPainter&, const QRect& rect, int index, bool selected)>;

    explicit BidCombo(QWidget* parent = nullptr);
    // Without a painter the box draws its item texts.
    void SetItemPainter(ItemPainter painter);
    const ItemPainter& Painter() const { return painter_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ItemPainter painter_;
};

} // namespace rq
