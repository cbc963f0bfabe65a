#include "mainwindow/application.h"

#include <QMessageBox>

#include <exception>
#include <iostream>

namespace rq {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        QMessageBox::critical(activeWindow(), QStringLiteral("Rodizi Quillon"),
                              QString::fromStdString(error.what()));
    }
    return false;
}

} // namespace rq
