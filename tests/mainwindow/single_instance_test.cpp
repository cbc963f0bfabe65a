/*
 * Checks TSingleInstance, which lets one copy of the program own a data folder. TryBecomePrimary
 * claims the folder. A later copy that fails to claim it calls NotifyPrimary, and the primary then
 * emits otherInstanceStarted. The optional second constructor argument is a session folder: the
 * lock follows the data folder, but the notice only reaches a primary that listens in the same
 * session. Destroying the primary frees the folder for the next copy.
 */
#include "mainwindow/single_instance.h"
#include "support/test_paths.h"
#include "support/time_limit.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(SingleInstance, ALaterCopyFindsTheFirstAndTellsIt) {
    test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    TSingleInstance first(folder);
    ASSERT_TRUE(first.TryBecomePrimary());
    // The spy is attached before the second copy starts, so that copy's notice is counted.
    QSignalSpy told(&first, &TSingleInstance::otherInstanceStarted);

    TSingleInstance second(folder);
    EXPECT_FALSE(second.TryBecomePrimary());
    EXPECT_TRUE(second.NotifyPrimary(test::kWaitLimitMs));
    // The signal comes through the event loop, so the spy waits for it for up to the test's limit.
    EXPECT_TRUE(told.wait(test::kWaitLimitMs));
    EXPECT_EQ(told.count(), 1);
}

// Two sessions with the same data folder but runtime folders of their own
// must not both work on its database.
TEST(SingleInstance, TheLockBelongsToTheDataFolderNotTheSession) {
    test::TempDir dir;
    const QString data = QString::fromStdString(dir.path().string());
    const QString sessionA = QString::fromStdString((dir / "run-a").string());
    const QString sessionB = QString::fromStdString((dir / "run-b").string());
    QDir().mkpath(sessionA);
    QDir().mkpath(sessionB);
    TSingleInstance first(data, sessionA);
    ASSERT_TRUE(first.TryBecomePrimary());
    TSingleInstance second(data, sessionB);
    EXPECT_FALSE(second.TryBecomePrimary());
    // The lock still holds across sessions, but the notice fails because the first copy listens
    // only in sessionA.
    EXPECT_FALSE(second.NotifyPrimary(test::kWaitLimitMs))
        << "the first copy listens in its own session";

    QDir().mkpath(QString::fromStdString((dir / "elsewhere").string()));
    TSingleInstance otherData(QString::fromStdString((dir / "elsewhere").string()), sessionA);
    // A different data folder has its own lock, even inside the same session.
    EXPECT_TRUE(otherData.TryBecomePrimary());
}

TEST(SingleInstance, TheFolderIsFreeAgainOnceTheFirstCopyHasEnded) {
    test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    {
        TSingleInstance first(folder);
        ASSERT_TRUE(first.TryBecomePrimary());
    }
    TSingleInstance next(folder);
    EXPECT_TRUE(next.TryBecomePrimary());
    TSingleInstance alone(QString::fromStdString((dir / "elsewhere").string()));
    // No copy claimed elsewhere, so the notice finds no listener and returns false within the
    // limit.
    EXPECT_FALSE(alone.NotifyPrimary(test::kWaitLimitMs)) << "nobody listens there";
}

} // namespace
} // namespace rq
