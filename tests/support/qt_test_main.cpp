// Entry point of the widget test programs: GoogleTest inside a QApplication.
#include <QApplication>
#include <QEventLoop>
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
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EventLoopGuard);
    return RUN_ALL_TESTS();
}
