#include "mainwindow/main_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Rodizi Quillon");
    QApplication::setApplicationVersion(RQ_VERSION);
    rq::TMain window;
    window.show();
    return QApplication::exec();
}
