#include "mainwindow/application.h"
#include "mainwindow/program_main.h"
#include "mainwindow/quit_signals.h"

int main(int argc, char** argv) {
    // Before the first thread starts, so that every thread inherits it.
    rq::HoldQuitSignals();
    rq::TApplication app(argc, argv);
    rq::TApplication::setApplicationName("Rodizi Quillon");
    rq::TApplication::setApplicationVersion(RQ_VERSION);
    return rq::RunProgram(app);
}
