#pragma once
// The program's message and question boxes. Their text is always plain text:
// it may hold what a file, a database or a server said, and Qt would render
// anything that looks like HTML (links to local files, pictures).

#include <QMessageBox>

namespace rq {

// A modal box with an OK button.
void ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text);

// A modal question; the button clicked (the escape button for Escape or the
// close box).
QMessageBox::StandardButton AskQuestionBox(QWidget* parent, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton);

} // namespace rq
