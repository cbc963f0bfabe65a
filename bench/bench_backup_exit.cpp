// backup_bench: the automatic backup at exit with a big application
// database, as the days go by: each measured exit makes the day's backup and
// the rotation deletes the oldest one beyond those kept.
//
//   backup_bench [--megabytes N] [--keep K] [--exits E] [--copied-back]
//                [--users-file]
//
// prints one line: "database_bytes=B keep=K exits=E copied_back=0|1
// users_file=0|1 seconds=T cpu_seconds=C bytes_read=R reads_over_database=Q
// idle_bytes_read=I". Each figure is the mean of the measured exits;
// bytes_read counts every byte the process read through the system
// (SQLite's reads of the database as well as the backups' digests), page
// cache or disk, from /proc/self/io. idle_bytes_read is what a second exit
// that day reads (no backup due, none to delete).
// With --copied-back the backup folder is copied out and back with its
// files' times before each measured exit, as `cp -a` or `rsync -a` does.
// With --users-file the newest backup is replaced before each measured exit
// by a file of the user's of its size, new, whose first bytes differ (a
// sync tool's copy from another computer): the exit must tell it from the
// backup copied back without its times.
// The scratch folder lies in the temporary folder and needs about (K + 2)
// times the database's size.

#include "bench/bench_support.h"
#include "projects/database_backups.h"
#include "settings/program_options.h"
#include "storage/database_factory.h"
#include "storage/database_file_names.h"
#include "storage/delta_worker.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace {

using namespace rq;
namespace fs = std::filesystem;
using namespace std::chrono;

// Bytes the process has read through system calls so far.
std::int64_t bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::int64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The application database in `appFolder`, grown to about `megabytes` by a
// table of random bytes (no page of it compresses or repeats).
bool makeDatabase(const fs::path& appFolder, std::int64_t megabytes) {
    bench::ConsolePort port;
    TDatabaseFactory factory;
    TQnDeltaWorker worker(port);
    const fs::path file = ApplicationDatabasePath(appFolder);
    if (!worker.RunDeltas(factory, appFolder, file.filename().string(),
                          TQnDeltaWorker::kDatabaseKind))
        return false;
    SqliteConnection connection(file);
    connection.startTransaction();
    connection.execute("create table benchfiller (bytes blob)");
    SqliteStatement fill(connection,
                         "with recursive n(i) as (select 1 union all select i + 1 from n where i "
                         "< ?1) insert into benchfiller select randomblob(?2) from n");
    constexpr std::int64_t kRow = 64 * 1024;
    fill.bindInt(1, megabytes * 1024 * 1024 / kRow);
    fill.bindInt(2, kRow);
    fill.step();
    connection.commit();
    return true;
}

// Each file of `folder` copied to `away` and back, with its times: new
// files of new numbers, with the bytes and times of the first.
bool copiedOutAndBack(const fs::path& folder, const fs::path& away) {
    const auto copyWithTimes = [](const fs::path& from, const fs::path& to) {
        struct stat status {};
        if (::stat(from.c_str(), &status) != 0) return false;
        fs::copy_file(from, to);
        const timespec times[2] = {status.st_atim, status.st_mtim};
        return ::utimensat(AT_FDCWD, to.c_str(), times, 0) == 0;
    };
    fs::create_directories(away);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::path aside = away / entry.path().filename();
        if (!copyWithTimes(entry.path(), aside)) return false;
        fs::remove(entry.path());
        if (!copyWithTimes(aside, entry.path())) return false;
        fs::remove(aside);
    }
    return true;
}

// The backup `file` replaced by a new file of its size and other bytes.
bool replacedByAUsersFile(const fs::path& file) {
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (bytes.size() < 200) return false;
    bytes[100] = static_cast<char>(~bytes[100]);
    const fs::path users = file.parent_path() / "users-file.tmp";
    std::ofstream(users, std::ios::binary) << bytes;
    fs::rename(users, file);
    return true;
}

struct Measure {
    double seconds = 0;
    double cpu = 0;
    std::int64_t read = 0;
};

template <typename Run> Measure measured(Run run) {
    const std::int64_t read = bytesRead();
    const double cpu = cpuSeconds();
    const auto start = steady_clock::now();
    run();
    return {bench::SecondsSince(start), cpuSeconds() - cpu, bytesRead() - read};
}

} // namespace

int main(int argc, char** argv) {
    std::int64_t megabytes = 300;
    int keep = 4;
    int exits = 3;
    bool copiedBack = false;
    bool usersFile = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool valued = i + 1 < argc;
        if (arg == "--copied-back")
            copiedBack = true;
        else if (arg == "--users-file")
            usersFile = true;
        else if (arg == "--megabytes" && valued)
            megabytes = std::atoll(argv[++i]);
        else if (arg == "--keep" && valued)
            keep = std::atoi(argv[++i]);
        else if (arg == "--exits" && valued)
            exits = std::atoi(argv[++i]);
        else {
            std::cerr << "usage: backup_bench [--megabytes N] [--keep K] [--exits E] "
                         "[--copied-back] [--users-file]\n";
            return 2;
        }
    }
    if (megabytes < 1 || keep < 1 || exits < 1) {
        std::cerr << "backup_bench: each figure must be at least 1\n";
        return 2;
    }
    const fs::path scratch = bench::ProgramScratchFolder("backup_bench");
    const fs::path appFolder = scratch / "app";
    const fs::path databases = scratch / "databases";
    fs::create_directories(appFolder);
    fs::create_directories(databases);
    if (!makeDatabase(appFolder, megabytes)) {
        std::cerr << "backup_bench: the database could not be made\n";
        return 1;
    }
    TProgramOptions options;
    options.AutomaticBackups = true;
    options.BackupFrequency = 0; // daily
    options.BackupRotate = keep;
    sys_days today = 2025y / 1 / 1;
    TDatabaseBackups backups(options, appFolder, databases, [&today] { return today; });
    SqliteConnection connected(ApplicationDatabasePath(appFolder));
    const auto exitOn = [&](TBackupOutcome expected) {
        if (backups.BackupApplicationDBs(connected) == expected) return;
        std::cerr << "backup_bench: an exit did not do what it should\n";
        std::exit(1);
    };
    // The backups kept, made on the days before.
    for (int day = 0; day < keep; ++day, today += days{1})
        exitOn(TBackupOutcome::Made);
    const std::int64_t size =
        static_cast<std::int64_t>(fs::file_size(ApplicationDatabasePath(appFolder)));
    Measure total;
    for (int exit = 0; exit < exits; ++exit, today += days{1}) {
        if (copiedBack && !copiedOutAndBack(databases, scratch / "away")) {
            std::cerr << "backup_bench: the backups could not be copied out and back\n";
            return 1;
        }
        if (usersFile &&
            !replacedByAUsersFile(databases / AutomaticBackupFileName(today - days{1}))) {
            std::cerr << "backup_bench: the newest backup could not be replaced\n";
            return 1;
        }
        const Measure one = measured([&] { exitOn(TBackupOutcome::Made); });
        total.seconds += one.seconds;
        total.cpu += one.cpu;
        total.read += one.read;
    }
    today -= days{1};
    const Measure idle = measured([&] { exitOn(TBackupOutcome::NotDue); });
    std::printf("database_bytes=%lld keep=%d exits=%d copied_back=%d users_file=%d seconds=%.3f "
                "cpu_seconds=%.3f bytes_read=%lld reads_over_database=%.2f idle_bytes_read=%lld\n",
                static_cast<long long>(size), keep, exits, copiedBack ? 1 : 0, usersFile ? 1 : 0,
                total.seconds / exits, total.cpu / exits,
                static_cast<long long>(total.read / exits),
                static_cast<double>(total.read) / exits / static_cast<double>(size),
                static_cast<long long>(idle.read));
    return 0;
}
