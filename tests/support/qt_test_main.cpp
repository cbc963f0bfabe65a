// Entry point of the widget test programs: GoogleTest inside a QApplication.
#include <QApplication>
#include <QEventLoop>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// All tests share one application. A request to end the event loop made
// while none runs (QCoreApplication::exit) stays behind and ends every later
// event loop at once, so a later test would fail for an earlier one. Each
// test is checked for that, and the request is cleared after it.
class EventLoopGuard : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&loop] { loop.exit(1); });
        if (loop.exec() == 1) return;
        ADD_FAILURE() << "The test left a request to end the event loop behind.";
        // Only the application's own loop resets the request.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt keeps the folder of its own settings (the file dialogs' history) from
    // their first use, while each window test moves the home folder into a
    // folder of its own and removes it at its end: Qt would write there once
    // it is gone, and make it again. They stay in the program's private world.
    const QString privateConfig = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, privateConfig);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EventLoopGuard);
    return RUN_ALL_TESTS();
}
