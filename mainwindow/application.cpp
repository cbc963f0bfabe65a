#include "mainwindow/application.h"

#include "dialogs/message_boxes.h"
#include "storage/database_trouble.h"
#include "storage/sqlite_error.h"

#include <exception>
#include <iostream>

namespace rq {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const SqliteError& error) {
        // What went wrong in words the user can act on (a full disk, a damaged
        // file and the way to restore it); the program goes on.
        std::cerr << error.what() << '\n';
        ShowMessageBox(activeWindow(), QMessageBox::Warning,
                       QString::fromStdString(DatabaseTroubleText(error)));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        ShowMessageBox(activeWindow(), QMessageBox::Critical, QString::fromStdString(error.what()));
    }
    return false;
}

} // namespace rq
