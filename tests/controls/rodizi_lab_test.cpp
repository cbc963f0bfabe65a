/*
 * Checks how TRodiziLab paints its caption, using pixel probes on rendered images. LabelForm puts
 * a large label on a green parent and ties it to an engine state through a display context. This
 * lets a test tell the label's own background and colour scheme apart from the parent's and the
 * program-wide one.
 */
#include "controls/rodizi_lab.h"

#include "controls/caption_wrap.h"
#include "engine/engine_state.h"
#include "pixel_probe.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

using test::Find;
using test::Has;
using test::Render;

const QColor kRed(255, 0, 0);
const QColor kOrange(255, 128, 64);
const QColor kBlack(0, 0, 0);

// A parent in a colour of its own with one large label on it.
struct LabelForm {
    // The state is declared before the context that points to it, so it is built first and
    // destroyed last.
    TEngineState state;
    TDisplayContext context{&state};
    QWidget parent;
    TRodiziLab* label;
    LabelForm() {
        parent.resize(220, 120);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, QColor(200, 255, 200));
        parent.setPalette(palette);
        parent.setAutoFillBackground(true);
        label = new TRodiziLab(&parent, &context);
        label->setGeometry(0, 0, 200, 100);
        QFont font = label->font();
        font.setPointSize(28);
        label->setFont(font);
    }
    QImage image() { return Render(*label); }
};

TEST(RodiziLab, Defaults) {
    TRodiziLab label;
    // A new label is 53 by 16 with a sample caption, no colour code of its own, the parent's
    // colour and no word wrap.
    EXPECT_EQ(label.size(), QSize(53, 16));
    EXPECT_EQ(label.Caption(), "4!N N");
    EXPECT_EQ(label.ColorCode(), -1);
    EXPECT_TRUE(label.ParentColor());
    EXPECT_FALSE(label.WordWrap());
    EXPECT_EQ(label.font().pointSize(), 12);
}

TEST(RodiziLab, EmptyCaptionLeavesTheParentBackground) {
    LabelForm form;
    form.label->SetColor(Qt::blue);
    form.label->SetCaption("");
    QImage image = Render(form.parent);
    // With no caption nothing is painted, not even the label's colour; any caption fills the
    // background far from the text.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(200, 255, 200));
    form.label->SetCaption("x");
    image = Render(form.parent);
    EXPECT_EQ(image.pixelColor(150, 90), QColor(Qt::blue));
}

TEST(RodiziLab, DisabledLeftAlignedDrawsGreySymbolsRightAlignedColoured) {
    LabelForm form;
    form.label->SetCaption("!s!h");
    form.label->setEnabled(false);
    // Disabled and left-aligned, the symbols lose their red; right or centred alignment keeps them
    // coloured.
    EXPECT_FALSE(Has(form.image(), kRed));
    form.label->SetAlignment(Qt::AlignRight | Qt::AlignTop);
    EXPECT_TRUE(Has(form.image(), kRed));
    form.label->SetAlignment(Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_TRUE(Has(form.image(), kRed));
}

TEST(RodiziLab, ColorCodeAppliesToThisLabelOnly) {
    LabelForm form;
    form.label->SetCaption("!d");
    EXPECT_TRUE(Has(form.image(), kRed, 20));
    EXPECT_FALSE(Has(form.image(), kOrange, 20));
    // Colour code 2 turns the red symbol orange for this label while the shared TrumpColorCode
    // stays 0.
    form.label->SetColorCode(2);
    EXPECT_TRUE(Has(form.image(), kOrange, 20));
    EXPECT_EQ(form.state.TrumpColorCode, 0);
    // The label follows the program-wide scheme when it has none of its own.
    form.label->SetColorCode(-1);
    form.state.TrumpColorCode = 3;
    EXPECT_TRUE(Has(form.image(), kOrange, 20));
}

TEST(RodiziLab, LineBreaksStackLinesOneLineHeightApart) {
    LabelForm form;
    // Line spacing is the font height plus two pixels.
    const int lineHeight = form.label->fontMetrics().height() + 2;
    form.label->SetCaption(QString("!s") + kCaptionLineBreak + "!h");
    QImage image = form.image();
    QRect spade = Find(image, kBlack, 30);
    QRect heart = Find(image, kRed, 30);
    ASSERT_FALSE(spade.isNull());
    ASSERT_FALSE(heart.isNull());
    EXPECT_NEAR(heart.bottom() - spade.bottom(), lineHeight, 2);

    // Bottom: the last line ends at the label's bottom edge.
    form.label->SetAlignment(Qt::AlignLeft | Qt::AlignBottom);
    heart = Find(form.image(), kRed, 30);
    EXPECT_GT(heart.bottom(), form.label->height() - lineHeight);
}

TEST(RodiziLab, WordWrapBreaksAtTheColumnOfTheWidth) {
    TRodiziLab label;
    label.resize(90, 40);
    label.SetCaption("1!s 2!h 3!d 4!c");
    EXPECT_EQ(label.PaintedText(), "1!s 2!h 3!d 4!c");
    label.SetWordWrap(true);
    // At width 90 the fourth item no longer fits, so a break goes before it.
    EXPECT_EQ(label.PaintedText(), QString("1!s 2!h 3!d ") + kCaptionLineBreak + "4!c");
    label.SetCommaOnly(true);
    // With only commas allowed as break points, a caption without commas stays on one line.
    EXPECT_EQ(label.PaintedText(), "1!s 2!h 3!d 4!c");
}

} // namespace
} // namespace rq
