#include "analysis/practice_deal_edits.h"
#include "analysis/practice_state.h"
#include "app_fixture.h"
#include "engine/atomic_file.h"
#include "engine/temporary_files.h"
#include "mainwindow/database_start.h"
#include "mainwindow/program_shutdown.h"
#include "mainwindow/program_start.h"
#include "mainwindow/project_session.h"
#include "projects/backup_record.h"
#include "projects/recent_projects.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/options_file.h"
#include "storage/database_file_names.h"
#include "storage/day_number.h"
#include "storage/sqlite_error.h"
#include "storage/storage_test_support.h"
#include "support/child_process.h"
#include "support/file_permissions_enforced.h"
#include "support/full_disk.h"
#include "support/test_paths.h"
#include "support/time_zone.h"
#include "support/written_on.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <stdexcept>

namespace rq {
namespace {

namespace fs = std::filesystem;

constexpr TWorkArea kScreen{1366, 850};

// File names in the order test::NamesIn gives them.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

class Shutdown : public test::AppFixture {
protected:
    void SetUp() override { start(); }

    // The start-up steps that the exit relies on.
    void start() {
        ASSERT_TRUE(OpenDatabases(*context));
        ReadProgramOptions(*context, kScreen, 700, 1000);
        MakeGameStore(*context);
        LoadRecentProjects(context->Project.RecentProjects, *context->Storage.DBProject);
        ASSERT_TRUE(OpenLastUsedProject(*context));
    }
    void restart() {
        context.reset();
        context = std::make_unique<TAppContext>(port);
        makeFolders();
        start();
    }

    TShutdownRequest request() {
        TShutdownRequest r;
        r.MainScreen = {10, 20, 810, 620};
        r.EnsureProjectName = [] { return true; };
        return r;
    }

    std::uint32_t openNamedProject(const std::string& name) {
        const std::uint32_t id = namedProject(name);
        EXPECT_TRUE(LoadTheProject(*context, std::to_string(id)));
        return id;
    }

    std::string options() { return readFile(OptionsFilePath(context->Engine)); }

    // The exit with the project "club" open, on the day the clock gives:
    // the program's backup of that day.
    fs::path backupOfTheClub() {
        openNamedProject("club");
        ShutDown(*context, request());
        const fs::path made =
            context->Engine.DatabasesFolder / AutomaticBackupFileName(context->Today());
        EXPECT_TRUE(fs::exists(made));
        return made;
    }

    // A copy of an older database that the user puts in the backup folder
    // under `name`.
    fs::path usersCopy(const std::string& name) {
        const fs::path older = dir / "older.db3";
        if (!fs::exists(older)) test::NewDatabase(older);
        const fs::path copy = context->Engine.DatabasesFolder / name;
        fs::copy_file(older, copy);
        return copy;
    }

    // Starts the program again and ends it on `day`, the day its clock gives.
    void exitOn(std::chrono::sys_days day) {
        restart();
        context->Today = [day] { return day; };
        port.messages.clear();
        ShutDown(*context, request());
    }

    // Daily backups from an exit on `day` on, which makes the first: the
    // options it writes keep the frequency for the exits after it.
    void firstDailyBackupOn(std::chrono::sys_days day) {
        context->Options.BackupFrequency = 0;
        context->Today = [day] { return day; };
        ShutDown(*context, request());
    }

    // Daily backups, three kept, made at exits on the `count` days up to
    // `last`: what the backup folder then holds.
    std::vector<std::string> dailyBackupsUpTo(std::chrono::sys_days last, int count) {
        context->Options.BackupRotate = 3;
        firstDailyBackupOn(last - std::chrono::days{count - 1});
        for (int before = count - 2; before >= 0; --before)
            exitOn(last - std::chrono::days{before});
        std::vector<std::string> made = test::NamesIn(context->Engine.DatabasesFolder);
        EXPECT_EQ(made.size(), static_cast<std::size_t>(count));
        return made;
    }

    // What the backup folder holds after an exit on `day`, the day whose
    // backup name a copy of the user's has, with `before` the program's last
    // backup: where a backup is due that day (daily, `frequency` 0), it
    // takes the next name free and the program's older one goes (one kept).
    std::vector<std::string> afterTheDayOfTheCopy(const fs::path& copy, const fs::path& before,
                                                  std::chrono::sys_days day, int frequency) {
        return Sorted({copy.filename().string(), frequency == 0 ? AutomaticBackupFileName(day, 2)
                                                                : before.filename().string()});
    }
};

TEST_F(Shutdown, TheUnnamedProjectIsSavedWithoutAQuestionAndItsStateComesBack) {
    context->Project.Settings.VulnerabilityIndex = 2;
    ShutDown(*context, request());
    EXPECT_TRUE(port.questions.empty());
    EXPECT_EQ(context->Storage.DBConnection, nullptr);
    EXPECT_EQ(context->GameStore, nullptr);

    const std::string written = options();
    EXPECT_NE(written.find("NoNameChanged=True"), std::string::npos);
    EXPECT_NE(written.find("MainScreen=10,20,810,620"), std::string::npos);
    EXPECT_NE(written.find("LastDatabase=" + (appFolder() / "quillon.db3").string()),
              std::string::npos);

    restart();
    EXPECT_EQ(context->Project.Settings.VulnerabilityIndex, 2);
    EXPECT_TRUE(context->Project.SettingsChanged) << "its unsaved state carried over";
}

TEST_F(Shutdown, ANamedProjectIsSavedOnlyAfterYes) {
    openNamedProject("club");
    context->Project.Settings.VulnerabilityIndex = 3;
    port.answers = {false};
    ShutDown(*context, request());
    EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});
    restart();
    EXPECT_EQ(context->Project.Settings.CurrentProjectName, "club") << "its last use was stamped";
    EXPECT_EQ(context->Project.Settings.VulnerabilityIndex, 0);

    context->Project.Settings.VulnerabilityIndex = 3;
    port.answers = {true};
    ShutDown(*context, request());
    restart();
    EXPECT_EQ(context->Project.Settings.VulnerabilityIndex, 3);
}

// Where the system ends the program and no window can show, nobody could
// answer "Save this project?": a changed project is saved without it, as Yes
// would.
TEST_F(Shutdown, WithNoWindowTheSystemsExitSavesAChangedProjectWithoutAQuestion) {
    openNamedProject("club");
    context->Project.Settings.VulnerabilityIndex = 3;
    TShutdownRequest r = request();
    r.ShowsMessages = false;
    r.Unattended = true;
    EXPECT_TRUE(SettleProjectAtExit(*context, r));
    r.ProjectSettled = true;
    ShutDown(*context, r);
    EXPECT_TRUE(port.questions.empty()) << port.questions.front();
    restart();
    EXPECT_EQ(context->Project.Settings.CurrentProjectName, "club");
    EXPECT_EQ(context->Project.Settings.VulnerabilityIndex, 3);
}

// A Database command has replaced or changed the database under the open
// project (the screen shows no project of it yet): the exit writes nothing
// of that project into it, neither after a question nor, at the system's
// exit, as the save of a change.
TEST_F(Shutdown, NothingOfTheProjectGoesIntoADatabaseChangedUnderIt) {
    for (const bool unattended : {false, true}) {
        SCOPED_TRACE(unattended ? "the system's exit" : "the user's exit");
        const std::uint32_t id = openNamedProject(unattended ? "system" : "user");
        context->Project.Settings.VulnerabilityIndex = 3;
        context->DatabaseChangedUnderProject = true;
        port.questions.clear();
        port.answers = {true};
        TShutdownRequest r = request();
        r.Unattended = unattended;
        ShutDown(*context, r);
        EXPECT_TRUE(port.questions.empty()) << port.questions.front();
        restart();
        ASSERT_TRUE(LoadTheProject(*context, std::to_string(id)));
        EXPECT_EQ(context->Project.Settings.VulnerabilityIndex, 0);
    }
}

// The window settles the project while it still shows; the rest of the exit
// then neither asks again nor changes the answer.
TEST_F(Shutdown, AProjectSettledBeforeTheShutdownIsAskedOnce) {
    openNamedProject("club");
    for (const bool answer : {false, true}) {
        context->Project.Settings.VulnerabilityIndex = 3;
        port.questions.clear();
        port.answers = {answer};
        TShutdownRequest r = request();
        SettleProjectAtExit(*context, r);
        EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});
        r.ProjectSettled = true;
        ShutDown(*context, r);
        EXPECT_EQ(port.questions.size(), 1u) << answer;
        restart();
        EXPECT_EQ(context->Project.Settings.CurrentProjectName, "club");
        EXPECT_EQ(context->Project.Settings.VulnerabilityIndex, answer ? 3 : 0) << answer;
    }
}

// Board 1 of a saved project rotated, which clears its double-dummy results,
// then Exit: after No the next start finds the board as it was saved, results
// and all, as New project would have left it; after Yes, rotated.
TEST_F(Shutdown, TheBoardsFollowTheAnswerToSaveThisProject) {
    const std::uint32_t id = namedProject("club");
    test::InsertBoards(*context->Storage.DBConnection, id, 2);
    for (const bool answer : {false, true}) {
        ASSERT_TRUE(LoadTheProject(*context, std::to_string(id)));
        const TBoardData saved = *context->Storage.ProjectBoards->FirstBoard();
        ASSERT_TRUE(saved.hasddscores);
        TPracticeState practice;
        test::FakeUserPort agrees;
        ASSERT_TRUE(RotateThisDeal(*context->Storage.ProjectBoards, practice, agrees));
        context->Project.ProjectChanged = true;
        port.answers = {answer};
        ShutDown(*context, request());
        EXPECT_EQ(port.questions.back(), Tx(TextId::sb_savethisproject));

        restart();
        ASSERT_EQ(context->Project.Settings.CurrentProjectName, "club");
        EXPECT_EQ(count("select count(*) from boardplayed where projectid < 0"), 2)
            << "only the new start's undo copy";
        TProjectBoards& boards = *context->Storage.ProjectBoards;
        ASSERT_EQ(boards.GetCount(), 2);
        const TBoardData first = *boards.FirstBoard();
        if (answer) {
            EXPECT_NE(first.deal, saved.deal);
            EXPECT_FALSE(first.hasddscores);
        } else {
            EXPECT_EQ(first.deal, saved.deal);
            EXPECT_TRUE(first.hasddscores);
            EXPECT_EQ(first.optimumresulttable, saved.optimumresulttable);
            EXPECT_EQ(first.optimumscore, saved.optimumscore);
            EXPECT_EQ(first.optimumresult, saved.optimumresult);
        }
    }
}

TEST_F(Shutdown, BoardsOfDeletedProjectsAndUndoCopiesGoBeforeTheBackup) {
    const std::uint32_t id = openNamedProject("club");
    insertBoards(id, 2);
    insertBoards(4242, 2);                                     // a project that no longer exists
    ASSERT_TRUE(LoadTheProject(*context, std::to_string(id))); // makes the undo copy
    ASSERT_EQ(count("select count(*) from boardplayed where projectid < 0"), 2);

    long long leftAtBackup = -1;
    TShutdownRequest r = request();
    r.BackupApplicationDBs = [&](TAppContext& c) {
        EXPECT_NE(c.Storage.DBConnection, nullptr);
        leftAtBackup = count("select count(*) from boardplayed");
        return std::string();
    };
    ShutDown(*context, r);
    EXPECT_EQ(leftAtBackup, 2) << "only the open project's own boards stay";
}

TEST_F(Shutdown, OptionsThatWereNeverReadDoNotReplaceTheFile) {
    ShutDown(*context, request());
    const fs::path file = OptionsFilePath(context->Engine);
    writeFile(file, "[Options]\nColorNumber=3\n");
    context.reset();
    context = std::make_unique<TAppContext>(port);
    makeFolders();
    ASSERT_TRUE(OpenDatabases(*context));
    ShutDown(*context, request());
    EXPECT_EQ(readFile(file), "[Options]\nColorNumber=3\n");
}

TEST_F(Shutdown, AFailingStepIsToldAndTheLaterStepsStillRun) {
    TShutdownRequest r = request();
    r.BackupApplicationDBs = [](TAppContext&) -> std::string {
        throw std::runtime_error("disk full");
    };
    ShutDown(*context, r);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], Tx(TextId::sb_exitstepfailed) + "\ndisk full");
    EXPECT_TRUE(fs::exists(OptionsFilePath(context->Engine)));
    EXPECT_EQ(context->Storage.DBConnection, nullptr);
    EXPECT_EQ(context->GameStore, nullptr);
}

// The good backup of ten days ago is all that is left of the user's work when
// the database is found damaged at start: the exit of that session (with
// one backup kept, weekly) must not replace it by a backup of the empty one.
TEST_F(Shutdown, TheGoodBackupOutlivesADamagedStartAndItsExit) {
    const fs::path databases = context->Engine.DatabasesFolder;
    const std::chrono::sys_days made = LocalToday() - std::chrono::days{10};
    const fs::path good = databases / AutomaticBackupFileName(made);
    context->Today = [made] { return made; };
    ShutDown(*context, request());
    context.reset();
    writeFile(dir / "data" / "Rodizi Quillon" / "quillon.db3", "damaged beyond repair");

    restart();
    ASSERT_EQ(context->Options.BackupRotate, 1);
    ShutDown(*context, request());
    std::vector<fs::path> backups;
    for (const auto& entry : fs::directory_iterator(databases))
        if (entry.path().filename().string().starts_with("QuillonBackup_"))
            backups.push_back(entry.path());
    EXPECT_EQ(backups, std::vector<fs::path>{good});
}

// A full disk fails several exit steps; the user reads one message that
// names the cause and the folder.
TEST_F(Shutdown, ADiskThatIsFullIsToldOnce) {
    openNamedProject("club");
    context->Project.Settings.CreateSettings = std::string(100000, '1');
    context->Project.SettingsChanged = true;
    SqliteConnection& db = *context->Storage.DBConnection;
    const long long pages = count("PRAGMA page_count");
    db.execute("PRAGMA max_page_count = " + std::to_string(pages));
    db.commit();
    const fs::path file = context->ApplicationDatabasePath();
    TShutdownRequest r = request();
    r.BackupApplicationDBs = [file](TAppContext&) -> std::string {
        throw SqliteError(13, "database or disk is full", file, ENOSPC);
    };
    ShutDown(*context, r);
    ASSERT_EQ(port.messages.size(), 1u) << port.messages.back();
    EXPECT_EQ(port.messages[0],
              FormatText(Tx(TextId::sb_dbdiskfull), {file.parent_path().string()}));
}

// Files of the user's named like the program's own, beside them: with one
// backup kept, a start and an exit leave every one of them as it was, make
// the automatic backup and remove only the program's older backup and what
// its cut-off writes left.
TEST_F(Shutdown, TheUsersFilesOutliveAStartAndAnExit) {
    const fs::path databases = context->Engine.DatabasesFolder;
    const fs::path options = OptionsFilePath(context->Engine);
    const fs::path application = context->ApplicationDatabasePath();
    const std::chrono::sys_days made = LocalToday() - std::chrono::days{10};
    const fs::path own = databases / AutomaticBackupFileName(made);
    context->Today = [made] { return made; };
    ShutDown(*context, request());
    const fs::path users[] = {
        databases / "QuillonBackup_mine.db3",
        databases / "QuillonBackup_46310.2026-10-11 before the club final.db3",
        databases / "QuillonBackup_mine.db3.tmp3",
        appFolder() / "quillon.db3.tmp1",
        appFolder() / "quillon.db3.tmp0012",
        appFolder() / ("quillon.db3.tmp" + std::string(23, '4')),
        options.string() + ".tmp1",
    };
    for (const fs::path& file : users)
        writeFile(file, "the user's " + file.filename().string());
    const fs::path cutOff[] = {
        TemporaryFileName(databases / AutomaticBackupFileName(LocalToday()), 7),
        TemporaryFileName(application, 5),
        StagedFileName(application, 6),
        TemporaryFileName(options, 8),
    };
    for (const fs::path& file : cutOff)
        writeFile(file, "cut off");

    restart();
    ASSERT_EQ(context->Options.BackupRotate, 1);
    ShutDown(*context, request());
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    for (const fs::path& file : users)
        EXPECT_EQ(readFile(file), "the user's " + file.filename().string()) << file;
    for (const fs::path& file : cutOff)
        EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::exists(databases / AutomaticBackupFileName(LocalToday())));
    EXPECT_FALSE(fs::exists(own));
}

// A real backup of ten days ago (two kept, weekly) beside names of the
// program's form that it never wrote: dated after today by a clock set wrong
// once, far ahead or ten days, and day numbers that are not their dates. Two
// starts and exits: the real backup stays, today's is made once, and the
// other names are left byte for byte.
TEST_F(Shutdown, BackupsDatedAheadOrNotByTheirDayStopNothingAndStay) {
    const fs::path databases = context->Engine.DatabasesFolder;
    const std::chrono::sys_days today = LocalToday();
    context->Options.BackupRotate = 2;
    const std::chrono::sys_days made = today - std::chrono::days{10};
    context->Today = [made] { return made; };
    ShutDown(*context, request());
    const fs::path real = databases / AutomaticBackupFileName(made);
    const std::string realBytes = readFile(real);
    const fs::path strangers[] = {
        databases / "QuillonBackup_73002.2099-11-13.db3",
        databases / AutomaticBackupFileName(today + std::chrono::days{10}),
        databases / "QuillonBackup_73000.2099-11-13.db3",
        databases / "QuillonBackup_99999.2026-10-11.db3",
        databases / "QuillonBackup_46300.2026-10-01.db3", // 46300 is 2026-10-05
    };
    for (const fs::path& file : strangers)
        fs::copy_file(real, file);

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        restart();
        ASSERT_EQ(context->Options.BackupRotate, 2);
        ShutDown(*context, request());
        EXPECT_TRUE(port.messages.empty()) << port.messages.front();
        EXPECT_EQ(readFile(real), realBytes);
        SqliteConnection made(databases / AutomaticBackupFileName(today));
        EXPECT_EQ(test::CountOf(made, "select count(*) from project"), 1);
        for (const fs::path& file : strangers)
            EXPECT_EQ(readFile(file), realBytes) << file;
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(databases))
        ++files;
    EXPECT_EQ(files, std::size(strangers) + 2);
}

// A copy of an older database the user put under the next day's backup
// name, with the "_deals" twin an older version kept beside a database, both
// written before that day (copied the day before, or with the older file's
// own date kept). That day's exit makes its backup; on the next day the copy
// is no backup of that day: it neither stops a backup nor rotates the last
// one away, and neither it nor its twin is moved or deleted, then or later.
// Where that day's backup is due (daily), it takes the next name free,
// nothing is told, and the program's older backup goes.
// The name of a case: the `name` of its parameter.
constexpr auto backupCaseName = [](const auto& info) { return std::string(info.param.name); };

struct TAheadCopy {
    const char* name;
    int frequency; // 0 daily, 1 weekly
    bool olderDateKept;
};

void PrintTo(const TAheadCopy& c, std::ostream* out) {
    *out << c.name;
}

class BackupNameOfTheNextDay : public Shutdown, public testing::WithParamInterface<TAheadCopy> {};

TEST_P(BackupNameOfTheNextDay, HoldsTheUsersCopyAndNoBackup) {
    using std::chrono::days;
    const TAheadCopy& c = GetParam();
    const fs::path databases = context->Engine.DatabasesFolder;
    const std::chrono::sys_days first = LocalToday() - days{10};
    std::chrono::sys_days today = first;
    const auto startOn = [&](std::chrono::sys_days day) {
        today = day;
        context->Today = [&today] { return today; };
    };
    const auto databasesHolds = [&](std::vector<fs::path> expected) {
        std::vector<fs::path> held;
        for (const auto& entry : fs::directory_iterator(databases))
            held.push_back(entry.path());
        std::sort(held.begin(), held.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(held, expected);
    };

    const fs::path copy = usersCopy(AutomaticBackupFileName(first + days{1}));
    const fs::path twin = DealsTwinName(copy);
    writeFile(twin, "65 boards");
    for (const fs::path& file : {copy, twin})
        ASSERT_TRUE(test::SetWrittenOn(file, c.olderDateKept ? first - days{40} : first));
    const std::string copyBytes = readFile(copy);
    const auto usersFilesStay = [&] {
        EXPECT_EQ(readFile(copy), copyBytes);
        EXPECT_EQ(readFile(twin), "65 boards");
    };

    startOn(first);
    context->Options.BackupFrequency = c.frequency;
    openNamedProject("club");
    ShutDown(*context, request());
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    const fs::path made = databases / AutomaticBackupFileName(first);
    {
        SqliteConnection backup(made);
        EXPECT_EQ(test::CountOf(backup, "select count(*) from project where projectname = 'club'"),
                  1);
    }
    usersFilesStay();

    restart();
    startOn(first + days{1});
    ASSERT_EQ(context->Options.BackupFrequency, c.frequency);
    ASSERT_EQ(context->Options.BackupRotate, 1);
    port.messages.clear();
    ShutDown(*context, request());
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    usersFilesStay();
    std::vector<std::string> held = afterTheDayOfTheCopy(copy, made, first + days{1}, c.frequency);
    held.push_back(twin.filename().string());
    EXPECT_EQ(test::NamesIn(databases), Sorted(held));

    // The next backup due is made and rotates the program's own away.
    restart();
    startOn(first + days{c.frequency == 0 ? 2 : 7});
    port.messages.clear();
    ShutDown(*context, request());
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    usersFilesStay();
    databasesHolds({databases / AutomaticBackupFileName(today), copy, twin});
}

INSTANTIATE_TEST_SUITE_P(Shutdown, BackupNameOfTheNextDay,
                         testing::Values(TAheadCopy{"WeeklyCopiedTheDayBefore", 1, false},
                                         TAheadCopy{"WeeklyOlderDateKept", 1, true},
                                         TAheadCopy{"DailyCopiedTheDayBefore", 0, false},
                                         TAheadCopy{"DailyOlderDateKept", 0, true}),
                         backupCaseName);

// A copy of an older database the user made today under tomorrow's backup
// name, and written on that day (as when the user connects it to look at
// it): it stays the user's. On that day's exit the real backup of today,
// the only copy of the current data (one kept), is kept, and the copy
// neither stands for that day's backup nor is rotated; where a backup is
// due (daily), it takes the next name free and replaces the older one.
struct TCopyWrittenOnItsDay {
    const char* name;
    int frequency; // 0 daily, 1 weekly
};

void PrintTo(const TCopyWrittenOnItsDay& c, std::ostream* out) {
    *out << c.name;
}

class CopyWrittenOnTheDayItNames : public Shutdown,
                                   public testing::WithParamInterface<TCopyWrittenOnItsDay> {};

TEST_P(CopyWrittenOnTheDayItNames, StaysTheUsersAndKeepsTheRealBackup) {
    using std::chrono::days;
    const TCopyWrittenOnItsDay& c = GetParam();
    const fs::path databases = context->Engine.DatabasesFolder;
    const std::chrono::sys_days first = LocalToday();
    context->Options.BackupFrequency = c.frequency;
    const fs::path made = backupOfTheClub();
    const std::string madeBytes = readFile(made);

    const fs::path copy = usersCopy(AutomaticBackupFileName(first + days{1}));
    ASSERT_TRUE(test::SetWrittenOn(copy, first + days{1}));
    const std::string copyBytes = readFile(copy);

    exitOn(first + days{1});
    ASSERT_EQ(context->Options.BackupFrequency, c.frequency);
    ASSERT_EQ(context->Options.BackupRotate, 1);
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    if (c.frequency != 0) {
        EXPECT_TRUE(readFile(made) == madeBytes) << "the only backup of the current data";
    }
    EXPECT_TRUE(readFile(copy) == copyBytes) << copy;
    EXPECT_EQ(test::NamesIn(databases),
              afterTheDayOfTheCopy(copy, made, first + days{1}, c.frequency));
}

INSTANTIATE_TEST_SUITE_P(Shutdown, CopyWrittenOnTheDayItNames,
                         testing::Values(TCopyWrittenOnItsDay{"Daily", 0},
                                         TCopyWrittenOnItsDay{"Weekly", 1}),
                         backupCaseName);

// The user adds an older database on the first day under a coming day's
// backup name and touches it to a day far ahead. On the day it names the
// real backup (weekly, one kept) stays, and the next real backup replaces
// it; the user's file is never changed.
TEST_F(Shutdown, ACopyTouchedFarAheadNeverCostsTheRealBackup) {
    using std::chrono::days;
    const fs::path databases = context->Engine.DatabasesFolder;
    const std::chrono::sys_days first = LocalToday();
    ASSERT_EQ(context->Options.BackupFrequency, 1);
    ASSERT_EQ(context->Options.BackupRotate, 1);
    const fs::path real = backupOfTheClub();
    const std::string realBytes = readFile(real);

    const fs::path users = usersCopy(AutomaticBackupFileName(first + days{3}));
    ASSERT_TRUE(test::SetWrittenOn(users, first + days{211}));
    const std::string usersBytes = readFile(users);

    exitOn(first + days{3});
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_TRUE(readFile(real) == realBytes) << "the only backup of the current data";
    EXPECT_EQ(test::NamesIn(databases),
              Sorted({real.filename().string(), users.filename().string()}));

    exitOn(first + days{7});
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_EQ(test::NamesIn(databases),
              Sorted({AutomaticBackupFileName(first + days{7}), users.filename().string()}));
    EXPECT_TRUE(readFile(users) == usersBytes) << users;
}

// Backups brought back from another computer or a stick under their own
// names, of days after the program's last backup: one copied in, one copied
// with its times kept and touched to the day it names. Neither is the
// program's: the next exits (weekly, one kept) make their backups and rotate
// only the program's own, and the user's files stay as they are.
TEST_F(Shutdown, BackupsBroughtBackUnderPastDaysNamesStayTheUsers) {
    using std::chrono::days;
    const fs::path databases = context->Engine.DatabasesFolder;
    const std::chrono::sys_days first = LocalToday() - days{10};
    context->Today = [first] { return first; };
    ShutDown(*context, request());
    ASSERT_TRUE(fs::exists(databases / AutomaticBackupFileName(first)));

    const fs::path stick = dir / "stick.db3";
    test::NewDatabase(stick);
    const fs::path copied = databases / AutomaticBackupFileName(first + days{4});
    const fs::path timesKept = databases / AutomaticBackupFileName(first + days{5});
    fs::copy_file(stick, copied);
    fs::copy_file(stick, timesKept);
    ASSERT_TRUE(test::SetWrittenOn(timesKept, first + days{5}));
    const std::string bytes = readFile(stick);

    for (const std::chrono::sys_days day : {first + days{8}, first + days{15}}) {
        exitOn(day);
        EXPECT_TRUE(port.messages.empty()) << port.messages.front();
        EXPECT_EQ(test::NamesIn(databases),
                  Sorted({AutomaticBackupFileName(day), copied.filename().string(),
                          timesKept.filename().string()}));
        EXPECT_TRUE(readFile(copied) == bytes) << copied;
        EXPECT_TRUE(readFile(timesKept) == bytes) << timesKept;
    }
}

// A backup made on its day in a zone fourteen hours ahead of UTC was, in a
// zone twelve hours behind UTC, made a day or two before the day it names
// (a laptop taken across the date line). It is still the program's backup
// of that day (daily, one kept): on that day it is the day's backup, and the
// next day's backup rotates it away.
TEST_F(Shutdown, ABackupMadeInAnotherTimeZoneStaysTheProgramsOwn) {
    using std::chrono::days;
    test::TimeZone zone("RQE-14");
    const fs::path databases = context->Engine.DatabasesFolder;
    const std::chrono::sys_days day = LocalToday();
    context->Options.BackupFrequency = 0;
    ShutDown(*context, request());
    const fs::path made = databases / AutomaticBackupFileName(day);
    ASSERT_TRUE(fs::exists(made));
    const std::string madeBytes = readFile(made);

    zone.set("RQW+12");
    ASSERT_LT(LocalToday(), day);
    exitOn(day);
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_EQ(test::NamesIn(databases), std::vector<std::string>{made.filename().string()});
    EXPECT_TRUE(readFile(made) == madeBytes) << made;

    exitOn(day + days{1});
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_EQ(test::NamesIn(databases),
              std::vector<std::string>{AutomaticBackupFileName(day + days{1})});
}

// The backup folder is full or read-only at exit: one message names the
// folder and the cause, and the backups there are all kept. Where no window
// can show, the message goes to the error output.
TEST_F(Shutdown, AnAutomaticBackupThatFailsIsToldWithTheFolderAndTheCause) {
    const fs::path databases = context->Engine.DatabasesFolder;
    const std::chrono::sys_days today = LocalToday();
    const fs::path older = databases / AutomaticBackupFileName(today - std::chrono::days{20});
    const fs::path newer = databases / AutomaticBackupFileName(today - std::chrono::days{10});
    context->Options.BackupRotate = 2;
    context->Today = [today] { return today - std::chrono::days{20}; };
    ShutDown(*context, request());
    exitOn(today - std::chrono::days{10});
    const std::string told = FormatText(
        Tx(TextId::sb_autobackupfailed),
        {databases.string(), FormatText(Tx(TextId::sb_dbdiskfull), {databases.string()})});
    for (const bool shows : {true, false}) {
        SCOPED_TRACE(shows);
        restart();
        context->Options.BackupRotate = 1;
        port.messages.clear();
        TShutdownRequest r = request();
        r.ShowsMessages = shows;
        testing::internal::CaptureStderr();
        {
            test::FullDisk full(databases);
            ShutDown(*context, r);
        }
        const std::string errorOutput = testing::internal::GetCapturedStderr();
        if (shows)
            EXPECT_EQ(port.messages, std::vector<std::string>{told});
        else
            EXPECT_TRUE(port.messages.empty()) << port.messages.front();
        EXPECT_NE(errorOutput.find(shows ? "disk is full" : told), std::string::npos)
            << errorOutput;
        std::vector<fs::path> left;
        for (const auto& entry : fs::directory_iterator(databases))
            left.push_back(entry.path());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<fs::path>{older, newer}));
    }
}

TEST_F(Shutdown, TheFirstBackupOfTheDayIsMadeAtExit) {
    ShutDown(*context, request()); // the program's own automatic backup
    std::vector<fs::path> backups;
    for (const auto& entry : fs::directory_iterator(context->Engine.DatabasesFolder))
        if (entry.path().filename().string().starts_with("QuillonBackup_"))
            backups.push_back(entry.path());
    ASSERT_EQ(backups.size(), 1u);
    SqliteConnection backup(backups[0]);
    SqliteStatement projects(backup, "select count(*) from project");
    ASSERT_TRUE(projects.step());
    EXPECT_EQ(projects.columnInt64(0), 1) << "a copy of the database, its unnamed project in it";
}

// The exit is killed the moment today's backup takes its name (a big
// database, a system that would not wait): the next start and exit that day
// find the program's own backup there, tell nothing, and the rotation (daily,
// one kept) goes on with it.
TEST_F(Shutdown, AKillTheMomentTodaysBackupTakesItsNameLeavesTheProgramsBackup) {
    using std::chrono::days;
    const fs::path databases = context->Engine.DatabasesFolder;
    const std::chrono::sys_days today = LocalToday();
    ASSERT_EQ(context->Options.BackupRotate, 1);
    context->Options.BackupFrequency = 0;
    context->Today = [today] { return today - days{1}; };
    ShutDown(*context, request());
    restart();
    context->Today = [today] { return today; };
    const std::optional<std::string> survived = test::InChildProcess([&] {
        AroundFreeNamePut = [](const fs::path&, bool named) {
            if (named) ::kill(::getpid(), SIGKILL);
        };
        ShutDown(*context, request());
        return std::string("not killed");
    });
    ASSERT_FALSE(survived) << *survived;
    const std::string todays = AutomaticBackupFileName(today);
    ASSERT_EQ(test::NamesIn(databases), Sorted({AutomaticBackupFileName(today - days{1}), todays}));

    exitOn(today);
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_EQ(test::NamesIn(databases), std::vector<std::string>{todays});
    exitOn(today + days{1});
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_EQ(test::NamesIn(databases),
              std::vector<std::string>{AutomaticBackupFileName(today + days{1})});
}

// Fewer backups are to be kept, and the record of the backups may not be
// written (read-only, in a folder that takes files): the exit deletes none
// of them and tells why in one message, and so does the exit of the next
// day, whose backup cannot be recorded; each names the record as the file
// that could not be used, never a folder as read-only. The next exit that
// can write the record makes its backup and rotates them.
TEST_F(Shutdown, ARotationItsRecordCannotFollowDeletesNoneAndIsTold) {
    using std::chrono::days;
    const fs::path databases = context->Engine.DatabasesFolder;
    const fs::path record = BackupRecordPath(context->Engine.AppFolder);
    const std::chrono::sys_days today = LocalToday();
    const std::vector<std::string> three = dailyBackupsUpTo(today, 3);

    const std::string cause = FormatText(
        Tx(TextId::sb_filenotused), {record.string(), std::generic_category().message(EACCES)});
    const struct {
        std::chrono::sys_days day;
        TextId told;
    } exits[] = {{today, TextId::sb_backupsnotrotated},
                 {today + days{1}, TextId::sb_autobackupfailed}};
    for (const auto& readOnly : exits) {
        restart();
        context->Today = [day = readOnly.day] { return day; };
        context->Options.BackupRotate = 1;
        port.messages.clear();
        fs::permissions(record, fs::perms::owner_read);
        {
            test::FilePermissionsEnforced asAnyUser;
            ShutDown(*context, request());
        }
        fs::permissions(record, test::PrivateMode);
        EXPECT_EQ(port.messages, std::vector<std::string>{
                                     FormatText(Tx(readOnly.told), {databases.string(), cause})});
        EXPECT_EQ(test::NamesIn(databases), three);
    }

    exitOn(today + days{1});
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_EQ(test::NamesIn(databases),
              std::vector<std::string>{AutomaticBackupFileName(today + days{1})});
}

// A record of the backups that does not read is told at the exit, once,
// with its cause, and stays as it is: one whose heading does not read (no
// backup is made, none deleted), and one with a line that does not (the
// backup is made, and the line kept).
TEST_F(Shutdown, ARecordThatDoesNotReadIsToldOnceAndKept) {
    using std::chrono::days;
    const fs::path databases = context->Engine.DatabasesFolder;
    const fs::path record = BackupRecordPath(context->Engine.AppFolder);
    const std::chrono::sys_days today = LocalToday();
    firstDailyBackupOn(today - days{1});
    const std::vector<std::string> made = test::NamesIn(databases);
    const std::string text = readFile(record);
    const std::string heading = text.substr(0, text.find('\n'));

    writeFile(record, "Rodizi Quillon's backups" + text.substr(heading.size()));
    exitOn(today);
    const std::string cause =
        FormatText(Tx(TextId::sb_backuprecordunread), {record.string(), heading});
    EXPECT_EQ(port.messages, std::vector<std::string>{FormatText(Tx(TextId::sb_autobackupfailed),
                                                                 {databases.string(), cause})});
    EXPECT_EQ(test::NamesIn(databases), made);
    EXPECT_EQ(readFile(record), "Rodizi Quillon's backups" + text.substr(heading.size()));

    writeFile(record, text + "an edit of the user's\n");
    exitOn(today);
    EXPECT_EQ(port.messages, std::vector<std::string>{FormatText(Tx(TextId::sb_backuprecordlines),
                                                                 {record.string(), "1", "2"})});
    EXPECT_EQ(test::NamesIn(databases), std::vector<std::string>{AutomaticBackupFileName(today)});
    EXPECT_NE(readFile(record).find("\nan edit of the user's\n"), std::string::npos);
}

// The record of the backups deleted, or emptied, after the day's backup was
// made: a second start and exit that day cannot tell whether the file under
// today's name is its own. It blames nobody: it tells nothing, leaves that
// file as it is and makes the backup under the next name free; a third
// start and exit that day finds it made.
TEST_F(Shutdown, ARecordLostAfterTodaysBackupBlamesNobody) {
    const fs::path databases = context->Engine.DatabasesFolder;
    const fs::path record = BackupRecordPath(context->Engine.AppFolder);
    const std::chrono::sys_days today = LocalToday();
    const fs::path made = backupOfTheClub();
    const std::string madeBytes = readFile(made);
    for (const bool emptied : {false, true}) {
        SCOPED_TRACE(emptied ? "emptied" : "deleted");
        if (emptied)
            writeFile(record, "");
        else
            fs::remove(record);
        exitOn(today);
        EXPECT_TRUE(port.messages.empty()) << port.messages.front();
        exitOn(today);
        EXPECT_TRUE(port.messages.empty()) << port.messages.front();
        EXPECT_TRUE(readFile(made) == madeBytes) << made;
    }
    EXPECT_EQ(test::NamesIn(databases),
              Sorted({made.filename().string(), AutomaticBackupFileName(today, 2),
                      AutomaticBackupFileName(today, 3)}));
}

// Automatic backups are off, and the record of the backups cannot be read
// (its heading edited, or a file the program may not read) while more
// backups are kept than the options now ask: no backup is due, so nothing
// is told; nothing it may list is deleted, and the record is not written
// over. Turned on again with the record mended, the rotation goes on.
TEST_F(Shutdown, AnUnreadableRecordWithBackupsOffTellsNothingAndDeletesNothing) {
    using std::chrono::days;
    const fs::path databases = context->Engine.DatabasesFolder;
    const fs::path record = BackupRecordPath(context->Engine.AppFolder);
    const std::chrono::sys_days today = LocalToday();
    const std::vector<std::string> two = dailyBackupsUpTo(today - days{1}, 2);
    const std::string text = readFile(record);
    const std::string edited = "Rodizi Quillon's backups" + text.substr(text.find('\n'));

    for (const bool readable : {true, false}) {
        SCOPED_TRACE(readable ? "its heading edited" : "not to be read");
        writeFile(record, edited);
        restart();
        context->Today = [today] { return today; };
        context->Options.AutomaticBackups = false;
        context->Options.BackupRotate = 1;
        port.messages.clear();
        if (!readable) fs::permissions(record, fs::perms::none);
        {
            test::FilePermissionsEnforced asAnyUser;
            ShutDown(*context, request());
        }
        fs::permissions(record, test::PrivateMode);
        EXPECT_TRUE(port.messages.empty()) << port.messages.front();
        EXPECT_EQ(test::NamesIn(databases), two);
        EXPECT_EQ(readFile(record), edited);
    }

    writeFile(record, text);
    restart();
    context->Today = [today] { return today; };
    ASSERT_FALSE(context->Options.AutomaticBackups);
    ASSERT_EQ(context->Options.BackupRotate, 1);
    port.messages.clear();
    ShutDown(*context, request());
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_EQ(test::NamesIn(databases), std::vector<std::string>{two.back()});
}

} // namespace
} // namespace rq
