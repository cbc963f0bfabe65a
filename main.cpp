#include "mainwindow/program_main.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Rodizi Quillon");
    QApplication::setApplicationVersion(RQ_VERSION);
    return rq::RunProgram(app);
}
