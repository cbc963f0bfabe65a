// Copies of a database (backups, the restore's safety copy and the restored
// file, exports) are never readable by more people than the database they
// copy, whatever the user's umask: they take its permissions, and its owner
// where the system allows. A copy that cannot be made is told with its real
// cause.
#include "projects/maintenance_fixture.h"
#include "projects/project_io.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_file_names.h"
#include "storage/db_project.h"
#include "storage/storage_test_support.h"
#include "support/umask.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

namespace rq {
namespace {

namespace fs = std::filesystem;
using test::MaintenanceFixture;

// Permissions and owner of a file.
struct TFileMode {
    mode_t Mode = 0;
    uid_t Owner = 0;
    gid_t Group = 0;
    bool operator==(const TFileMode&) const = default;
};

TFileMode fileModeOf(const fs::path& file) {
    struct stat found {};
    EXPECT_EQ(::stat(file.c_str(), &found), 0) << file;
    return {static_cast<mode_t>(found.st_mode & 07777), found.st_uid, found.st_gid};
}

void PrintTo(const TFileMode& mode, std::ostream* out) {
    *out << std::oct << "mode 0" << mode.Mode << std::dec << ", owner " << mode.Owner << ":"
         << mode.Group;
}

class DatabaseCopy;

// One way the program copies a database: which file it copies and the copy
// it makes.
struct TCopyCase {
    const char* name;
    // The restore copies the backup it restores; everything else the
    // connected database.
    bool copiesTheRestoredBackup;
    std::function<fs::path(DatabaseCopy&)> makeCopy;
};

void PrintTo(const TCopyCase& copy, std::ostream* out) {
    *out << copy.name;
}

class DatabaseCopy : public MaintenanceFixture,
                     public ::testing::WithParamInterface<std::tuple<TCopyCase, mode_t>> {
public:
    DatabaseCopy() {
        makeProject(*storage.DBConnection, "Mine", 0, 2);
        test::NewDatabase(backup);
        SqliteConnection saved(backup);
        makeProject(saved, "Saved", 1, 1);
    }

    fs::path backupTo(const fs::path& target) {
        EXPECT_EQ(run(daBackup, target), TDialogResult::OK);
        return target;
    }
    // The user's older file, which anybody may read, is overwritten.
    fs::path backupOverAFileOpenToAll() {
        std::ofstream(target) << "an older file";
        EXPECT_EQ(::chmod(target.c_str(), 0666), 0);
        port.answers = {true};
        return backupTo(target);
    }
    fs::path restored() {
        EXPECT_EQ(run(daRestore, backup), TDialogResult::OK);
        return appDatabase;
    }
    fs::path safetyCopy() {
        EXPECT_EQ(run(daRestore, backup), TDialogResult::OK);
        for (const auto& entry : fs::directory_iterator(engine.DatabasesFolder))
            if (MatchesFileMask(entry.path().filename().string(), SafetyCopyMask))
                return entry.path();
        ADD_FAILURE() << "no safety copy";
        return {};
    }
    fs::path automaticBackup() {
        form.BackupApplicationDBs();
        return engine.DatabasesFolder / AutomaticBackupFileName(today);
    }
    fs::path exported(int action, std::array<bool, 5> boxes) {
        form.DatabaseAction = action;
        form.FormShow();
        form.Controls.Edit2 = target.string();
        form.Controls.CheckBoxChecked = boxes;
        EXPECT_EQ(form.OKBtnClick(), TDialogResult::OK);
        form.FormClose();
        return target;
    }
    fs::path currentProjectExported() {
        TProjectIO io{project, engine.DefinedSeats, *storage.CurrentAdjustments,
                      *storage.ProjectBoards, options};
        EXPECT_TRUE(
            LoadProjectSettings(io, storage.DBProject->FindByName("Mine"), *storage.DBProject));
        return exported(daExportProjects, {false, false, false, true, false});
    }

    fs::path backup = dir / "saved.db3";
    fs::path target = dir / "copy.db3";
};

const TCopyCase kCopies[] = {
    {"AutomaticBackup", false, [](DatabaseCopy& t) { return t.automaticBackup(); }},
    {"BackupToANewFile", false, [](DatabaseCopy& t) { return t.backupTo(t.target); }},
    {"BackupOverAFileOpenToAll", false,
     [](DatabaseCopy& t) { return t.backupOverAFileOpenToAll(); }},
    {"SafetyCopyBeforeARestore", false, [](DatabaseCopy& t) { return t.safetyCopy(); }},
    {"RestoredDatabase", true, [](DatabaseCopy& t) { return t.restored(); }},
    {"LibraryExport", false,
     [](DatabaseCopy& t) {
         return t.exported(daExportLibrary, {false, false, false, false, false});
     }},
    {"ProjectsExport", false,
     [](DatabaseCopy& t) {
         return t.exported(daExportProjects, {true, true, true, false, false});
     }},
    {"CurrentProjectExport", false, [](DatabaseCopy& t) { return t.currentProjectExported(); }},
};

// Under umask 022 the copy of a private database (0600), or of one its group
// may read (0640), has exactly its permissions; where the program may give
// it the database's owner (as root), it has that too. Every other file
// involved is open to all, so a copy that took its permissions from one of
// them, or from the umask, shows.
TEST_P(DatabaseCopy, IsReadableByNoMoreThanTheDatabaseItCopies) {
    const auto& [copy, mode] = GetParam();
    const test::Umask usual;
    const fs::path source = copy.copiesTheRestoredBackup ? backup : appDatabase;
    for (const fs::path& file : {appDatabase, backup})
        ASSERT_EQ(::chmod(file.c_str(), file == source ? mode : 0644), 0);
    // Only root may give a file to another user.
    const bool mayGiveAway = ::geteuid() == 0;
    if (mayGiveAway) {
        ASSERT_EQ(::chown(source.c_str(), 65534, 65534), 0);
    }
    const TFileMode expected = fileModeOf(source);

    const fs::path made = copy.makeCopy(*this);
    ASSERT_TRUE(fs::exists(made)) << (port.messages.empty() ? "" : port.messages.back());
    EXPECT_EQ(fileModeOf(made), expected) << made;
    SqliteConnection opened(made);
    EXPECT_GT(count(opened, "select count(*) from deltaDB"), 0) << "a whole database";
}

std::string copyCaseName(const ::testing::TestParamInfo<DatabaseCopy::ParamType>& info) {
    const TCopyCase& copy = std::get<0>(info.param);
    const bool private_ = std::get<1>(info.param) == 0600;
    return std::string(copy.name) + (private_ ? "OfAPrivateDatabase" : "OfAGroupsDatabase");
}

INSTANTIATE_TEST_SUITE_P(Copies, DatabaseCopy,
                         ::testing::Combine(::testing::ValuesIn(kCopies),
                                            ::testing::Values(0600u, 0640u)),
                         copyCaseName);

// The backup folder has been replaced by a file: the automatic backup and
// the restore's safety copy each tell that folder and the system's reason
// ("Not a directory"), not a missing folder.
class BackupFolder : public MaintenanceFixture {};

TEST_F(BackupFolder, ThatIsAFileIsToldAsSuch) {
    const fs::path folder = engine.DatabasesFolder;
    fs::remove(folder);
    std::ofstream(folder) << "a file of the folder's name";
    const std::string cause = FormatText(
        Tx(TextId::sb_filenotused), {folder.string(), std::generic_category().message(ENOTDIR)});

    std::string failure;
    TDatabaseBackups backups(options, engine.AppFolder, folder, [this] { return today; });
    EXPECT_EQ(backups.BackupApplicationDBs(*storage.DBConnection, &failure),
              TBackupOutcome::Failed);
    EXPECT_EQ(failure, cause) << "the automatic backup";

    makeProject(*test::NewDatabase(dir / "saved.db3"), "Saved", 0, 1);
    EXPECT_EQ(run(daRestore, dir / "saved.db3"), TDialogResult::None);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_TRUE(port.messages[0].ends_with(" could not be written. " + cause)) << port.messages[0];
    EXPECT_EQ(std::ifstream(folder).peek(), 'a') << "the file is left as it was";
}

} // namespace
} // namespace rq
