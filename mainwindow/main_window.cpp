#include "mainwindow/main_window.h"

namespace rq {

TMain::TMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("Main");
    setWindowTitle("Rodizi Quillon");
    resize(1024, 720);
}

} // namespace rq
