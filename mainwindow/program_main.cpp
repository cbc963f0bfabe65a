#include "mainwindow/program_main.h"

#include "mainwindow/curl_fetcher.h"
#include "mainwindow/main_window.h"
#include "mainwindow/quit_signals.h"
#include "mainwindow/single_instance.h"
#include "resources/texts.h"

#include <QApplication>

#include <iostream>

namespace rq {

int RunProgram(QApplication& app) {
    TSingleInstance instance;
    if (!instance.TryBecomePrimary()) {
        instance.NotifyPrimary();
        std::cerr << Tx(TextId::sb_secondcopy) << '\n';
        return 0;
    }
    // The window's close ends the program, also with other windows open; the
    // exit steps then run after the event loop, while every widget still exists.
    app.setQuitOnLastWindowClosed(false);
    TMainSetup setup;
    setup.ShowTipOfTheDay = true;
    setup.VersionFetcher = [](QObject* owner) { return CurlFetcher(owner); };
    TMain window(setup);
    QObject::connect(&instance, &TSingleInstance::otherInstanceStarted, &window,
                     &TMain::UniqueInstance1OtherInstance);
    // Ending the session ends the program as the close box does.
    TQuitSignals quitSignals;
    QObject::connect(&quitSignals, &TQuitSignals::quitRequested, &window, &QWidget::close);
    if (!window.FormCreate()) return 1;
    window.show();
    const int code = QApplication::exec();
    window.FormDestroy();
    return code;
}

} // namespace rq
