// The end-of-session signals reach the event loop as one request each time.
#include "mainwindow/quit_signals.h"
#include "support/time_limit.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace rq {
namespace {

// After the process has started another program (as the version check starts
// curl): the thread sanitizer, for one, then stopped calling signal handlers
// on the thread that started it, and the program no longer ended.
TEST(QuitSignals, EachSignalIsARequestAlsoAfterAProgramWasStarted) {
    TQuitSignals quitSignals;
    int requests = 0;
    QObject::connect(&quitSignals, &TQuitSignals::quitRequested, [&] { ++requests; });
    QProcess other;
    other.start(QStringLiteral("true"), {});
    ASSERT_TRUE(other.waitForFinished(test::kWaitLimitMs));

    int expected = 0;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ASSERT_EQ(::raise(signal), 0);
        ++expected;
        EXPECT_TRUE(QTest::qWaitFor([&] { return requests >= expected; }, test::kWaitLimitMs))
            << signal;
        EXPECT_EQ(requests, expected) << signal;
    }
}

} // namespace
} // namespace rq
