/*
 * Builds a fixed-size modal About dialog. A drawn logo sits on the left, with the title, the
 * authors and the version, build date and platform lines beside it; below come three fixed
 * paragraphs and an OK button that accepts. showEvent applies the dialog look after the base show.
 */
#include "dialogs/about_form.h"

#include "dialogs/qt_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace rq {
namespace {

// The logo: the four suit symbols on a card.
QPixmap logo() {
    // A transparent 72 by 96 card. The half-pixel offset places the one-pixel antialiased outline
    // on whole pixels.
    QPixmap pixmap(72, 96);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(100, 100, 100), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 71, 95), 7, 7);
    QFont font;
    font.setFamilies({"DejaVu Sans", "Arial"});
    font.setPixelSize(26);
    painter.setFont(font);
    const std::array<std::pair<const char*, QColor>, 4> suits = {{{"\u2660", Qt::black},
                                                                  {"\u2665", QColor(200, 0, 0)},
                                                                  {"\u2666", QColor(200, 0, 0)},
                                                                  {"\u2663", Qt::black}}};
    for (std::size_t i = 0; i < suits.size(); ++i) {
        painter.setPen(suits[i].second);
        // The symbols go in a two-by-two grid of 36 by 40 cells starting at y = 8. i % 2 picks the
        // column and i / 2 the row, so i = 3 lands at x 36, y 48.
        const QRect cell(static_cast<int>(i % 2) * 36, 8 + static_cast<int>(i / 2) * 40, 36, 40);
        painter.drawText(cell, Qt::AlignCenter, QString::fromUtf8(suits[i].first));
    }
    return pixmap;
}

QLabel* line(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

TAbout::TAbout(TAboutFacts facts, TDialogLook look, QWidget* parent)
    : QDialog(parent), look_(look) {
    setObjectName(QStringLiteral("About"));
    setModal(true);
    setWindowTitle(QTx(TextId::ab_caption));
    Header1 = line(this, "Header1", QStringLiteral("Rodizi Quillon"));
    QFont title = Header1->font();
    title.setPointSize(title.pointSize() + 8);
    title.setBold(true);
    Header1->setFont(title);
    Header2 = line(this, "Header2", QTx(TextId::ab_authors));
    // A label with no text that only carries the logo pixmap.
    LogoImage = line(this, "LogoImage", QString());
    LogoImage->setPixmap(logo());
    // Each fact line is the translated caption, a colon, a space and the value from TAboutFacts.
    Label2 = line(this, "Label2", QTx(TextId::sb_version) + ": " + QStr(facts.Version));
    Label3 = line(this, "Label3", QTx(TextId::sb_builddate) + ": " + QStr(facts.BuildDate));
    Label4 = line(this, "Label4", QTx(TextId::sb_buildplatform) + ": " + QStr(facts.Platform));
    ReturnBtn = new QPushButton(QTx(TextId::sb_ok), this);
    ReturnBtn->setObjectName(QStringLiteral("ReturnBtn"));
    ReturnBtn->setDefault(true);
    connect(ReturnBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto* titles = new QVBoxLayout;
    titles->addWidget(Header1);
    titles->addWidget(Header2);
    titles->addSpacing(8);
    for (QLabel* label : {Label2, Label3, Label4})
        titles->addWidget(label);
    titles->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(LogoImage, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(titles, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ReturnBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    for (TextId id : {TextId::ab_thanks, TextId::ab_freesoftware, TextId::ab_licence}) {
        // These paragraphs get an empty object name. The minimum width of 420 keeps the wrapping
        // labels from being laid out narrow, and under SetFixedSize it also sets the least width
        // of the dialog.
        QLabel* fixed = line(this, "", QTx(id));
        fixed->setMinimumWidth(420);
        layout->addWidget(fixed);
    }
    layout->addLayout(buttons);
    // A fixed size, as wide as the lines need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs at every show, after the base showEvent.
    ApplyDialogLook(*this, look_);
    FitDialog(*this, look_, false);
}

} // namespace rq
