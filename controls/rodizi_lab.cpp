/*
 * Paints a caption as suit markup, one line per line break, wrapped either at a column count or at
 * a measured pixel width. Each setter stores its value and repaints. The setters that change the
 * caption or FitWidth also call updateGeometry, because sizeHint and heightForWidth are measured
 * from the wrapped text. PaintStyle is used both to measure and to paint, so the measured widths
 * match what is drawn.
 */
#include "controls/rodizi_lab.h"

#include "controls/caption_wrap.h"
#include "controls/markup_painter.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace rq {
namespace {

QFont defaultLabelFont() {
    QFont font;
    font.setFamilies({"Tahoma", "DejaVu Sans"});
    font.setPointSize(12);
    return font;
}

} // namespace

// Only paintEvent draws the background.
TRodiziLab::TRodiziLab(QWidget* parent, const TDisplayContext* context)
    : QWidget(parent), context_(context), caption_(QStringLiteral("4!N N")) {
    setAutoFillBackground(false);
    setFont(defaultLabelFont());
    resize(53, 16);
}

void TRodiziLab::SetDisplayContext(const TDisplayContext* context) {
    context_ = context;
    update();
}

void TRodiziLab::SetCaption(const QString& caption) {
    // An unchanged caption returns before updateGeometry and update.
    if (caption == caption_) return;
    caption_ = caption;
    updateGeometry();
    update();
}

void TRodiziLab::SetWordWrap(bool value) {
    wordWrap_ = value;
    update();
}

void TRodiziLab::SetCommaOnly(bool value) {
    commaOnly_ = value;
    update();
}

void TRodiziLab::SetFitWidth(bool value) {
    fitWidth_ = value;
    updateGeometry();
    update();
}

void TRodiziLab::SetColorCode(int value) {
    colorCode_ = value;
    update();
}

void TRodiziLab::SetAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void TRodiziLab::SetParentColor(bool value) {
    parentColor_ = value;
    update();
}

void TRodiziLab::SetColor(const QColor& color) {
    color_ = color;
    parentColor_ = false;
    update();
}

void TRodiziLab::SetFontColor(const QColor& color) {
    fontColor_ = color;
    update();
}

QString TRodiziLab::PaintedText() const {
    if (!wordWrap_) return caption_;
    return wrappedFor(width());
}

// Without FitWidth the caption breaks at a column limit worked out from the width. With FitWidth,
// a line is kept while its measured markup width stays within the width in pixels.
QString TRodiziLab::wrappedFor(int width) const {
    if (!fitWidth_)
        return QString::fromStdString(
            WrapCaption(caption_.toStdString(), CaptionColumnLimit(width), commaOnly_));
    const MarkupSettings style = PaintStyle();
    const QFont shownFont = font();
    return QString::fromStdString(WrapCaptionToWidth(
        caption_.toStdString(),
        [&](const std::string& line) {
            return MeasureMarkupText(shownFont, QString::fromStdString(line), style) <= width;
        },
        commaOnly_));
}

int TRodiziLab::lineHeight() const {
    return fontMetrics().height() + 2;
}

bool TRodiziLab::hasHeightForWidth() const {
    return wordWrap_ && fitWidth_;
}

// For example, a width at which the caption wraps to three lines, with lineHeight 16, asks for 48
// pixels.
int TRodiziLab::heightForWidth(int width) const {
    return lineHeight() * static_cast<int>(CaptionLines(wrappedFor(width).toStdString()).size());
}

MarkupSettings TRodiziLab::PaintStyle() const {
    MarkupSettings style = MarkupSettingsOf(context_);
    if (colorCode_ != -1) style.TrumpColorCode = colorCode_;
    return style;
}

QSize TRodiziLab::sizeHint() const {
    const int lineHeight = this->lineHeight();
    int width = 0;
    const auto lines = CaptionLines(PaintedText().toStdString());
    for (const auto& line : lines)
        width =
            std::max(width, MeasureMarkupText(font(), QString::fromStdString(line), PaintStyle()));
    return {width, lineHeight * static_cast<int>(lines.size())};
}

void TRodiziLab::paintEvent(QPaintEvent*) {
    const int lineHeight = fontMetrics().height() + 2;
    int y = 0;
    // This centres by one line's height, so with several lines only the first is centred and the
    // others run below it.
    if (alignment_ & Qt::AlignVCenter) y = (height() - lineHeight) / 2; // from one line
    if (caption_.isEmpty()) return; // not even the background: the parent shows

    QPainter painter(this);
    QColor background = color_;
    if (parentColor_)
        background = parentWidget()
                         ? parentWidget()->palette().color(parentWidget()->backgroundRole())
                         : palette().color(QPalette::Window);
    // A default QColor is invalid, so with ParentColor off and Color never set, nothing is filled.
    if (background.isValid()) painter.fillRect(rect(), background);
    painter.setFont(font());
    painter.setPen(fontColor_);

    const std::string text = PaintedText().toStdString();
    const auto lines = CaptionLines(text);
    // With height 40, lineHeight 16 and two breaks there are three lines, so y = 40 - 48 = -8 and
    // the first line starts above the top edge.
    if (alignment_ & Qt::AlignBottom)
        y = height() -
            (static_cast<int>(std::count(text.begin(), text.end(), kCaptionLineBreak)) + 1) *
                lineHeight;

    const MarkupSettings style = PaintStyle();
    const bool enabled = isEnabled();
    const QRect client = rect();
    for (const auto& line : lines) {
        const QString shown = QString::fromStdString(line);
        if (alignment_ & (Qt::AlignRight | Qt::AlignHCenter)) {
            // The first call, with its flag false, is used only for the width w it returns. The
            // second call draws at x, either against the right edge or half the spare width in
            // from the left.
            const int w = DrawMarkupText(painter, client, 0, y, shown, false, enabled, style);
            const int x =
                (alignment_ & Qt::AlignRight) ? client.width() - w : (client.width() - w) / 2;
            DrawMarkupText(painter, client, x, y, shown, true, true, style);
        } else {
            DrawMarkupText(painter, client, 0, y, shown, true, enabled, style);
        }
        y += lineHeight;
    }
}

} // namespace rq
