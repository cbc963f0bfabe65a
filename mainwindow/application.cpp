#include "mainwindow/application.h"

#include "dialogs/message_boxes.h"
#include "storage/database_trouble.h"
#include "storage/sqlite_error.h"

#include <exception>

namespace rq {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const SqliteError& error) {
        // What went wrong in words the user can act on (a full disk, a damaged
        // file and the way to restore it); the details go to the log. The
        // program goes on.
        ShowMessageBox(activeWindow(), QMessageBox::Warning,
                       QString::fromStdString(DatabaseTroubleText(error)));
    } catch (const std::exception& error) {
        ShowMessageBox(activeWindow(), QMessageBox::Critical,
                       QString::fromStdString(DatabaseTroubleText(error)));
    }
    return false;
}

} // namespace rq
