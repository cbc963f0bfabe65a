#include "dialogs/message_boxes.h"

namespace rq {
namespace {

QMessageBox::StandardButton runBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                   QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, QStringLiteral("Rodizi Quillon"), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    runBox(parent, icon, text, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton AskQuestionBox(QWidget* parent, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) {
    return runBox(parent, QMessageBox::Question, text, buttons, defaultButton);
}

} // namespace rq
