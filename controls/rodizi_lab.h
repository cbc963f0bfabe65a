#pragma once
// TRodiziLab: a label that shows its caption as suit markup. chr(22) in the
// caption starts a new line; WordWrap breaks long captions; ColorCode picks
// the suit-colour scheme of this label alone.

#include "controls/display_context.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace rq {

class TRodiziLab : public QWidget {
    Q_OBJECT
public:
    explicit TRodiziLab(QWidget* parent = nullptr, const TDisplayContext* context = nullptr);

    // The program-wide suit-colour scheme and card language come from the context.
    void SetDisplayContext(const TDisplayContext* context);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    bool CommaOnly() const { return commaOnly_; }
    void SetCommaOnly(bool value);
    // With WordWrap: lines break where the next piece of the caption no
    // longer fits the label's width as painted (not at a column), and the
    // label asks its layout for the height of all its lines.
    bool FitWidth() const { return fitWidth_; }
    void SetFitWidth(bool value);
    // Suit-colour scheme 0..3 of this label; -1 the program-wide scheme.
    int ColorCode() const { return colorCode_; }
    void SetColorCode(int value);

    // Horizontal (left, right, centre) and vertical (top, centre, bottom) placement.
    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment alignment);

    // The background is the parent's colour, else Color.
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    // Kept with the forms' layouts; it changes nothing on screen.
    bool RightAdj = false;
    QColor Color() const { return color_; }
    void SetColor(const QColor& color); // also turns ParentColor off
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& color);

    // The text as painted: the caption, wrapped when WordWrap is on.
    QString PaintedText() const;
    // The style the caption is painted with.
    MarkupSettings PaintStyle() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The caption wrapped for a width in pixels.
    QString wrappedFor(int width) const;
    int lineHeight() const;

    const TDisplayContext* context_ = nullptr;
    QString caption_;
    bool wordWrap_ = false;
    bool commaOnly_ = false;
    bool fitWidth_ = false;
    int colorCode_ = -1;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    bool parentColor_ = true;
    QColor color_;
    QColor fontColor_ = Qt::black;
};

} // namespace rq
