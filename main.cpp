#include "mainwindow/application.h"
#include "mainwindow/program_main.h"

int main(int argc, char** argv) {
    rq::TApplication app(argc, argv);
    rq::TApplication::setApplicationName("Rodizi Quillon");
    rq::TApplication::setApplicationVersion(RQ_VERSION);
    return rq::RunProgram(app);
}
