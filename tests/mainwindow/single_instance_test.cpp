#include "mainwindow/single_instance.h"
#include "support/test_paths.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(SingleInstance, ALaterCopyFindsTheFirstAndTellsIt) {
    test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    TSingleInstance first(folder);
    ASSERT_TRUE(first.TryBecomePrimary());
    QSignalSpy told(&first, &TSingleInstance::otherInstanceStarted);

    TSingleInstance second(folder);
    EXPECT_FALSE(second.TryBecomePrimary());
    EXPECT_TRUE(second.NotifyPrimary());
    EXPECT_TRUE(told.wait(3000));
    EXPECT_EQ(told.count(), 1);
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
    EXPECT_FALSE(alone.NotifyPrimary(200)) << "nobody listens there";
}

} // namespace
} // namespace rq
