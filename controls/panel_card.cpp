/*
 * A card widget paints a face image, or a drawn rank and suit in mode 3, inside a rounded outline
 * that is also its window mask, and shows a coloured label for the double-dummy trick value. A
 * press raises the card and records where and when it was grabbed, and moves drag it. A left
 * release either emits cardPlayed or puts the card back in its old position and stacking place.
 */
#include "controls/panel_card.h"

#include "engine/card_codes.h"
#include "engine/suit_markup.h"
#include "engine/utilities.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <memory>

namespace rq {

TPanelCard::TPanelCard(QWidget* parent, const TCardDeck* deck)
    : QWidget(parent), deck_(deck), numberLabel_(new QLabel(this)) {
    // The timer starts on its first reading, and the shared_ptr keeps the std::function copyable.
    clock_ = [timer = std::make_shared<QElapsedTimer>()] {
        if (!timer->isValid()) timer->start();
        return timer->elapsed();
    };
    const int zoom = deck_ ? deck_->ZoomPercent : 0;
    QFont font;
    font.setFamilies({"Courier", "DejaVu Sans Mono"});
    font.setPointSize(5);
    numberLabel_->setFont(font);
    numberLabel_->setAutoFillBackground(true);
    numberLabel_->move(2, AddPercent(29, zoom));
    // The label's clicks are the card's.
    numberLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    numberLabel_->hide();
    move(0, 0);
    resize(AddPercent(71, zoom), AddPercent(95, zoom));
    LoadFace();
}

void TPanelCard::SetDDTricks(int value) {
    if (value == ddTricks_) return;
    ddTricks_ = value;
    update();
}

void TPanelCard::SetHiliteColor(const QColor& color) {
    if (color == hiliteColor_) return;
    hiliteColor_ = color;
    ApplyHilite(face_, hiliteColor_);
    update();
}

void TPanelCard::SetShowBack(bool value) {
    if (value == showBack_) return;
    showBack_ = value;
    LoadFace();
    update();
}

void TPanelCard::LoadFace() {
    if (!deck_) return;
    // Without a Face callback the front is a null image, which paintEvent leaves blank inside the
    // white outline.
    face_ = showBack_ ? deck_->Back : (deck_->Face ? deck_->Face(suit_, rank_) : QImage());
    if (!face_.isNull())
        face_ = face_.scaled(deck_->CardWidth, deck_->CardHeight, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
}

QString TPanelCard::rankText() const {
    if (rank_ >= 11 && rank_ <= 14) {
        // Honour ranks 11 to 14 take a letter from the deck language's row of the table; 'k' is
        // shown as "kn".
        const char letter = HonourLetterTable[ValidLanguage(deck_ ? deck_->Language : 0)]
                                             [static_cast<std::size_t>(rank_ - 11)];
        return letter == 'k' ? QStringLiteral("kn") : QString(QLatin1Char(letter));
    }
    if (rank_ == 10) return QStringLiteral("10");
    return rank_ >= 0 && rank_ < static_cast<int>(RankAlphabet.size())
               ? QString(QLatin1Char(RankAlphabet[static_cast<std::size_t>(rank_)]))
               : QString();
}

void TPanelCard::paintEvent(QPaintEvent*) {
    const int mode = deck_ ? deck_->Mode : 1;
    // Resizing here brings the card to the deck's size, which also re-runs resizeEvent to rebuild
    // the mask.
    if (deck_ && size() != QSize(deck_->CardWidth, deck_->CardHeight))
        resize(deck_->CardWidth, deck_->CardHeight);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int radius = CardCornerRadius(mode, width());
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(outline, Qt::white);
    if (mode == 3 && !showBack_) {
        QFont rankFont;
        rankFont.setFamilies({"Calibri", "DejaVu Sans"});
        rankFont.setPixelSize(std::max(8, height() / 4));
        painter.setFont(rankFont);
        // The text face inks with the suit's border colour, or black when that colour is grey
        // (100, 100, 100).
        const QColor ink = CardBorderColor(mode, suit_, false) == QColor(100, 100, 100)
                               ? QColor(Qt::black)
                               : CardBorderColor(mode, suit_, false);
        painter.setPen(ink);
        painter.drawText(QRect(4, 2, width() - 8, height() / 3), Qt::AlignLeft | Qt::AlignTop,
                         rankText());
        QFont suitFont;
        suitFont.setFamilies({"Tahoma", "DejaVu Sans"});
        suitFont.setPixelSize(std::max(8, height() / 3));
        painter.setFont(suitFont);
        painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(StrainSymbol(suit_, 0)));
    } else if (!face_.isNull()) {
        painter.save();
        painter.setClipPath(outline);
        painter.drawImage(rect(), face_);
        painter.restore();
    }

    const DDTricksLabel label = DDTricksLabelOf(ddTricks_);
    // The label shows only on a front face, in a mode other than 0, when DDTricksLabelOf marks the
    // value visible.
    if (showBack_ || mode == 0 || !label.Visible) {
        numberLabel_->hide();
    } else {
        QPalette palette = numberLabel_->palette();
        palette.setColor(QPalette::Window, label.Background);
        palette.setColor(QPalette::WindowText, Qt::white);
        numberLabel_->setPalette(palette);
        numberLabel_->setText(label.Text);
        numberLabel_->adjustSize();
        const double factor = deck_ ? deck_->LabelFactor : 0.3;
        // The label sits at a share of the height, 0.3 without a deck: a 95-pixel card puts it at
        // y 28.
        numberLabel_->move(2, static_cast<int>(height() * factor));
        numberLabel_->show();
    }

    painter.setPen(QPen(CardBorderColor(mode, suit_, showBack_), 1));
    painter.drawPath(outline);
}

void TPanelCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The card's window region is its rounded outline.
    QPainterPath outline;
    const int radius = CardCornerRadius(deck_ ? deck_->Mode : 1, width());
    outline.addRoundedRect(QRectF(rect()), radius, radius);
    // The mask makes the corners outside the rounded outline neither drawn nor clickable.
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void TPanelCard::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    grab_ = event->position().toPoint();
    startPos_ = pos();
    // This index lets a release put the card back under the sibling that followed it, after
    // raise() has moved it to the top.
    startIndex_ = parentWidget() ? static_cast<int>(parentWidget()->children().indexOf(this)) : 0;
    raise();
    pressedAt_ = clock_();
}

void TPanelCard::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    // grab_ holds -1 between a release and the next press, so such moves are ignored.
    if (grab_.x() == -1) return;
    move(pos() + event->position().toPoint() - grab_);
}

void TPanelCard::mouseReleaseEvent(QMouseEvent* event) {
    grab_ = QPoint(-1, -1);
    if (event->button() == Qt::LeftButton) {
        // pressedAt_ stays -1 until the first press, so a release without one never counts as a
        // click.
        const bool quick = pressedAt_ >= 0 && clock_() - pressedAt_ < 500;
        if (quick || isOverTarget()) {
            emit cardPlayed(MakeCardCode(suit_, rank_));
        } else {
            move(startPos_);
            // Back to its place among its siblings.
            if (parentWidget()) {
                const auto siblings = parentWidget()->children();
                // Example: children a, card, b with startIndex 1; raise() made them a, b, card, so
                // stackUnder(b) restores a, card, b.
                for (int i = startIndex_; i < siblings.size(); ++i)
                    if (auto* w = qobject_cast<QWidget*>(siblings[i]); w && w != this) {
                        stackUnder(w);
                        break;
                    }
            }
        }
        numberLabel_->hide();
    }
    QWidget::mouseReleaseEvent(event);
}

bool TPanelCard::isOverTarget() const {
    if (!dropTarget_ || !parentWidget()) return false;
    // Both rectangles are mapped to window coordinates, so target and card can sit under different
    // parents; any overlap counts.
    const QRect target(dropTarget_->mapTo(window(), QPoint(0, 0)), dropTarget_->size());
    const QRect card(mapTo(window(), QPoint(0, 0)), size());
    return card.intersects(target);
}

} // namespace rq
