// The programs this one starts get the default signals, whatever this one
// holds back or ignores, and so end on TERM.
#include "dialogs/open_help_url.h"
#include "dialogs/started_program.h"

#include "support/program_signals.h"
#include "support/search_path.h"
#include "support/test_paths.h"
#include "support/time_limit.h"

#include <QProcess>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace rq {
namespace {

namespace fs = std::filesystem;

// A sleep that only a signal ends within the test.
QString sleepBeyondTheWait() {
    return QString::number(test::kBeyondTheWait.count());
}

TEST(StartedProgram, StartsWithTheDefaultSignalsAndDiesOfTerm) {
    QProcess sleeper;
    {
        const test::ProgramSignals program;
        StartWithDefaultSignals(sleeper);
        sleeper.start(QStringLiteral("sleep"), {sleepBeyondTheWait()});
        ASSERT_TRUE(sleeper.waitForStarted(test::kWaitLimitMs));
    }
    const auto masks = test::SignalMasksOf(static_cast<pid_t>(sleeper.processId()));
    ASSERT_TRUE(masks.has_value());
    EXPECT_EQ(masks->Blocked & test::ProgramSignals::Bits(), 0u);
    EXPECT_EQ(masks->Ignored & test::ProgramSignals::Bits(), 0u);

    ASSERT_EQ(::kill(static_cast<pid_t>(sleeper.processId()), SIGTERM), 0);
    ASSERT_TRUE(sleeper.waitForFinished(test::kWaitLimitMs)) << "TERM did not end it";
    EXPECT_EQ(sleeper.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(sleeper.exitCode(), SIGTERM);
}

// A help page goes to the desktop's opener, which runs on its own (a session
// of its own) with the default signals, so TERM ends it. The opener here
// tells its process and address and waits; perl, as a shell would clear the
// mask it was given and hide what it got.
TEST(StartedProgram, TheDesktopsOpenerRunsOnItsOwnWithTheDefaultSignals) {
    test::TempDir dir;
    fs::create_directories(dir / "bin");
    const fs::path report = dir / "report";
    const fs::path opener = dir / "bin" / "xdg-open";
    std::ofstream(opener) << "#!/usr/bin/perl\n"
                          << "open(my $out, '>', '" << report.string() << ".part') or die;\n"
                          << "print $out \"$$\\n$ARGV[0]\\n\";\nclose($out);\n"
                          << "rename('" << report.string() << ".part', '" << report.string()
                          << "');\nsleep " << test::kBeyondTheWait.count() << ";\n";
    fs::permissions(opener, fs::perms::owner_all);
    const QString address = QStringLiteral("https://www.rodizi-quillon.example/help?page=2&a=b");
    {
        const test::SearchPath path(dir / "bin");
        const test::ProgramSignals program;
        ASSERT_TRUE(OpenWithDesktop(QUrl(address)));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(report); }, test::kWaitLimitMs));
    pid_t pid = 0;
    std::string handed;
    std::ifstream(report) >> pid >> handed;
    ASSERT_GT(pid, 0);
    EXPECT_EQ(handed, address.toStdString());
    EXPECT_EQ(::getsid(pid), pid) << "a session of its own";
    const auto masks = test::SignalMasksOf(pid);
    ASSERT_TRUE(masks.has_value());
    EXPECT_EQ(masks->Blocked & test::ProgramSignals::Bits(), 0u);
    EXPECT_EQ(masks->Ignored & test::ProgramSignals::Bits(), 0u);

    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return test::ProcessEnded(pid); }, test::kWaitLimitMs))
        << "TERM did not end it";
    if (!test::ProcessEnded(pid)) ::kill(pid, SIGKILL);
}

TEST(StartedProgram, ADetachedProgramThatCannotStartIsNoStart) {
    test::TempDir dir;
    const fs::path notAProgram = dir / "notes.txt";
    std::ofstream(notAProgram) << "not a program\n";
    EXPECT_FALSE(StartDetachedProgram(QString::fromStdString(notAProgram.string()), {}));
    EXPECT_FALSE(StartDetachedProgram(QStringLiteral("/nonexistent/xdg-open"), {}));
    const test::SearchPath path(dir.path());
    EXPECT_FALSE(OpenWithDesktop(QUrl(QStringLiteral("https://www.rodizi-quillon.example/"))))
        << "no opener on the search path";
}

} // namespace
} // namespace rq
