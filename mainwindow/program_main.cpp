#include "mainwindow/program_main.h"

#include "dialogs/message_boxes.h"
#include "engine/file_utilities.h"
#include "mainwindow/curl_fetcher.h"
#include "mainwindow/main_window.h"
#include "mainwindow/quit_signals.h"
#include "mainwindow/single_instance.h"
#include "resources/texts.h"

#include <QApplication>
#include <QStandardPaths>

#include <filesystem>
#include <iostream>
#include <system_error>

namespace rq {

int RunProgram(QApplication& app) {
    // Held back since main began; until the window takes them, they end the
    // program through whatever event loop runs (a second copy's box).
    TQuitSignals quitSignals;
    const QMetaObject::Connection beforeTheWindow = QObject::connect(
        &quitSignals, &TQuitSignals::quitRequested, &app, [] { QCoreApplication::exit(0); });
    // The lock lives beside the application database, so that it holds for
    // every copy that would work on that database.
    const std::filesystem::path appFolder = AppFolderIn(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString());
    std::error_code ignored;
    std::filesystem::create_directories(appFolder, ignored);
    TSingleInstance instance(QString::fromStdString(appFolder.string()));
    if (!instance.TryBecomePrimary()) {
        // Whether another copy works on the database cannot be told.
        if (const std::string& refusal = instance.Refusal(); !refusal.empty()) {
            std::cerr << refusal << '\n';
            if (MessageBoxesCanShow())
                ShowMessageBox(nullptr, QMessageBox::Warning, QString::fromStdString(refusal));
            return 1;
        }
        std::cerr << Tx(TextId::sb_secondcopy) << '\n';
        // The first copy shows the message when it can be reached; a copy on
        // the same folder from another session cannot, so this one does.
        if (!instance.NotifyPrimary() && MessageBoxesCanShow())
            ShowMessageBox(nullptr, QMessageBox::Warning,
                           QString::fromStdString(Tx(TextId::sb_secondcopy)));
        return 0;
    }
    // The window's close ends the program, also with other windows open; the
    // exit steps then run after the event loop, while every widget still exists.
    app.setQuitOnLastWindowClosed(false);
    TMainSetup setup;
    setup.ShowTipOfTheDay = true;
    setup.VersionFetcher = [](QObject* owner) { return CurlFetcher(owner); };
    setup.ProgramLock = instance.Lock();
    TMain window(setup);
    QObject::connect(&instance, &TSingleInstance::otherInstanceStarted, &window,
                     &TMain::UniqueInstance1OtherInstance);
    // Ending the session ends the program as the close box does.
    QObject::disconnect(beforeTheWindow);
    QObject::connect(&quitSignals, &TQuitSignals::quitRequested, &window,
                     &TMain::CloseForTheSystem);
    if (!window.FormCreate()) return 1;
    window.show();
    const int code = QApplication::exec();
    window.FormDestroy();
    return code;
}

} // namespace rq
