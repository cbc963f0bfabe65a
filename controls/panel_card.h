#pragma once
// TPanelCard: one playing card as a small panel that is played by a click or
// by dragging it onto a drop target, with a label for its double-dummy trick
// difference. Nothing in the program creates one yet: a host supplies the
// card deck (faces, back, size, mode) and the drop target.

#include "controls/card_panel_rules.h"
#include "engine/vocabulary.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;

namespace rq {

// The card deck the panels draw from.
struct TCardDeck {
    int ZoomPercent = 0;
    int Mode = 1; // 0 no labels, 1 and 2 images, 3 a drawn text face
    int CardWidth = 71;
    int CardHeight = 95;
    double LabelFactor = 0.3; // the label's top as a share of the card height
    QImage Back;
    std::function<QImage(int suit, int rank)> Face;
    TLang Language = 0; // honour letters of the text face
};

class TPanelCard : public QWidget {
    Q_OBJECT
public:
    explicit TPanelCard(QWidget* parent, const TCardDeck* deck);

    int DDTricks() const { return ddTricks_; }
    void SetDDTricks(int value);
    QColor HiliteColor() const { return hiliteColor_; }
    void SetHiliteColor(const QColor& color);
    int Rank() const { return rank_; }
    void SetRank(int rank) { rank_ = rank; }
    int Suit() const { return suit_; }
    void SetSuit(int suit) { suit_ = suit; }
    bool Played() const { return played_; }
    void SetPlayed(bool played) { played_ = played; }
    bool ShowBack() const { return showBack_; }
    void SetShowBack(bool value);

    // A card released over it counts as played.
    void SetDropTarget(QWidget* target) { dropTarget_ = target; }
    // Milliseconds of a steady clock; a press shorter than 500 ms is a click.
    void SetClock(std::function<qint64()> clock) { clock_ = std::move(clock); }

    void LoadFace();
    const QImage& FaceImage() const { return face_; }
    QLabel* NumberLabel() const { return numberLabel_; }

signals:
    // The card code (1 << rank) | suit of a card that was played.
    void cardPlayed(int cardCode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool isOverTarget() const;
    QString rankText() const;

    const TCardDeck* deck_;
    QLabel* numberLabel_;
    QImage face_;
    int ddTricks_ = 99;
    QColor hiliteColor_{255, 255, 255};
    int rank_ = 13;
    int suit_ = 2;
    bool played_ = false;
    bool showBack_ = false;
    QPointer<QWidget> dropTarget_;
    QPoint grab_{-1, -1};
    QPoint startPos_;
    int startIndex_ = 0;
    std::function<qint64()> clock_;
    qint64 pressedAt_ = -1;
};

} // namespace rq
