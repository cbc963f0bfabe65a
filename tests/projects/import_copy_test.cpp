// The working copy of an import: private, in a folder of the program's own,
// and gone at the next start or import when the import was killed while it
// was being made. Nothing of another program's or user's is touched.
#include "engine/temporary_files.h"
#include "projects/database_backups.h"
#include "projects/import_copy.h"
#include "projects/maintenance_fixture.h"
#include "storage/db_project.h"
#include "storage/staged_file.h"
#include "storage/storage_test_support.h"
#include "support/child_process.h"
#include "support/other_process.h"
#include "support/temporary_folder.h"
#include "support/test_paths.h"
#include "support/umask.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace rq {
namespace {

namespace fs = std::filesystem;
using test::MaintenanceFixture;

mode_t permissionsOf(const fs::path& file) {
    struct stat found {};
    EXPECT_EQ(::lstat(file.c_str(), &found), 0) << file;
    return found.st_mode & 07777;
}

// How the program comes back after a killed import: started again, or with
// the next import.
enum class TNext { Start, Import };

void PrintTo(TNext next, std::ostream* out) {
    *out << (next == TNext::Start ? "the next start" : "the next import");
}

class KilledImport : public MaintenanceFixture, public ::testing::WithParamInterface<TNext> {
protected:
    KilledImport() {
        // A source of some size, open to all: the copy is private all the same.
        auto db = test::NewDatabase(source);
        makeProject(*db, "Club night", 0, 400);
        db.reset();
        ::chmod(source.c_str(), 0644);
    }
    TDialogResult importProjects() {
        form.DatabaseAction = daImportProjects;
        form.FormShow();
        form.Controls.Edit2 = source.string();
        form.Controls.ClashMode = TClashMode::Skip;
        const TDialogResult result = form.OKBtnClick();
        form.FormClose();
        return result;
    }
    // The import run in a child that the system ends as its copy reaches
    // half the source's size.
    void killImportHalfway() {
        const auto half = static_cast<rlim_t>(fs::file_size(source) / 2);
        const std::optional<std::string> ended = test::InChildProcess([&] {
            test::EndWhenAFileGrowsPast(half);
            importProjects();
            return std::string("the import was not cut off");
        });
        ASSERT_FALSE(ended) << *ended;
    }
    // The files of a working copy in the program's folder.
    std::vector<std::string> workingCopies() {
        std::vector<std::string> found;
        for (const std::string& name : test::NamesIn(ImportCopyFolder(engine.AppFolder)))
            if (CutOffWriteTarget(name) == ImportCopyTarget(engine.AppFolder).filename())
                found.push_back(name);
        return found;
    }

    fs::path source = dir / "club.db3";
    fs::path temporary = dir / "tmp";
};

// Database > Import projects is killed while it copies the source (the
// system ends it at half the file's size). Its copy, made under umask 022 of
// a file open to all, is private (0600) in the program's own folder (0700),
// not in the temporary folder all users share. The next start or import
// removes it; a working copy that another running copy is making stays, and
// so does every file of another name or another user's, however alike. What
// earlier versions left in the temporary folder under their own names goes
// too.
TEST_P(KilledImport, LeavesAPrivateCopyThatTheNextStartOrImportRemoves) {
    const test::Umask usual;
    const test::TemporaryFolder shared(temporary);
    ASSERT_NO_FATAL_FAILURE(killImportHalfway());

    const fs::path folder = ImportCopyFolder(engine.AppFolder);
    EXPECT_EQ(test::NamesIn(temporary), std::vector<std::string>{})
        << "nothing in the shared folder";
    const std::vector<std::string> left = workingCopies();
    ASSERT_FALSE(left.empty()) << "the killed import left its copy";
    EXPECT_EQ(permissionsOf(folder), 0700u);
    for (const std::string& name : left) // the copy and the journal SQLite keeps beside it
        EXPECT_EQ(permissionsOf(folder / name), 0600u) << name;

    // What another copy of the program is making now, and what is not the
    // program's or this user's.
    test::OtherProcess otherCopy([&] {
        auto* making = new TStagedFile(ImportCopyTarget(engine.AppFolder)); // held to the end
        return making->FailureErrno() == 0;
    });
    ASSERT_TRUE(otherCopy.Started());
    std::vector<std::string> staying;
    for (const std::string& name : workingCopies())
        if (std::find(left.begin(), left.end(), name) == left.end()) staying.push_back(name);
    ASSERT_EQ(staying.size(), 1u);
    for (const std::string& name : {std::string("import.db3.rodizi-quillon-part-1234567"),
                                    std::string("import.db3"), std::string("notes.txt")}) {
        std::ofstream(folder / name) << "the user's";
        staying.push_back(name);
    }
    const std::string earlier = "rodizi-quillon-import-3141592653.db3.rodizi-quillon-part-0badcafe";
    std::ofstream(temporary / earlier) << "left by an earlier version";
    std::ofstream(temporary / (earlier + "-journal")) << "its journal";
    std::vector<std::string> others = {
        "rodizi-quillon-import-3141592653.db3.rodizi-quillon-part-0BADCAFE",
        "rodizi-quillon-import-mine.db3.rodizi-quillon-part-0badcafe",
        "rodizi-quillon-import-3141592653.db3",
        "club.db3.rodizi-quillon-part-0badcafe",
    };
    for (const std::string& name : others)
        std::ofstream(temporary / name) << "another program's";
    // Another user's, of the earlier versions' form (only root may make one).
    if (::geteuid() == 0) {
        const std::string theirs = "rodizi-quillon-import-27.db3.rodizi-quillon-part-00c0ffee";
        std::ofstream(temporary / theirs) << "another user's";
        ASSERT_EQ(::chown((temporary / theirs).c_str(), 65534, 65534), 0);
        others.push_back(theirs);
    }
    std::sort(others.begin(), others.end());

    if (GetParam() == TNext::Start) {
        RemoveCutOffCopies(engine.AppFolder, engine.DatabasesFolder);
    } else {
        EXPECT_EQ(importProjects(), TDialogResult::OK);
        EXPECT_NE(storage.DBProject->FindByName("Club night"), 0u);
    }
    std::sort(staying.begin(), staying.end());
    EXPECT_EQ(test::NamesIn(folder), staying);
    EXPECT_EQ(test::NamesIn(temporary), others);
}

INSTANTIATE_TEST_SUITE_P(ImportCopy, KilledImport, ::testing::Values(TNext::Start, TNext::Import),
                         [](const ::testing::TestParamInfo<TNext>& info) {
                             return info.param == TNext::Start ? "NextStart" : "NextImport";
                         });

// The working folder is there only while an import works: it goes with the
// copy after an import carried out, and after a killed one once the next
// start has removed what it left.
TEST_F(KilledImport, TheWorkingFolderGoesOnceEmpty) {
    const fs::path folder = ImportCopyFolder(engine.AppFolder);
    EXPECT_EQ(importProjects(), TDialogResult::OK);
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder))) << "after an import carried out";

    const test::TemporaryFolder shared(temporary);
    ASSERT_NO_FATAL_FAILURE(killImportHalfway());
    ASSERT_FALSE(workingCopies().empty());
    RemoveCutOffCopies(engine.AppFolder, engine.DatabasesFolder);
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder))) << "after a killed one, at the next start";
}

// The program's folder is the program's: a link or a file under its name is
// neither followed nor replaced, and the import is refused with the cause.
TEST_F(KilledImport, AFolderNameTakenByAFileOrALinkIsLeftAlone) {
    const fs::path folder = ImportCopyFolder(engine.AppFolder);
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere);
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link" : "a file");
        fs::remove(folder);
        if (link)
            fs::create_symlink(elsewhere, folder);
        else
            std::ofstream(folder) << "the user's";
        port.messages.clear();
        EXPECT_EQ(importProjects(), TDialogResult::None);
        EXPECT_EQ(fs::is_symlink(fs::symlink_status(folder)), link);
        EXPECT_TRUE(fs::is_empty(elsewhere));
        if (!link) {
            std::ifstream kept(folder);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's");
        }
        ASSERT_FALSE(port.messages.empty());
        EXPECT_NE(port.messages.back().find(std::generic_category().message(ENOTDIR)),
                  std::string::npos)
            << port.messages.back();
        EXPECT_EQ(storage.DBProject->FindByName("Club night"), 0u);
    }
}

} // namespace
} // namespace rq
