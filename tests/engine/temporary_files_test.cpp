#include "engine/atomic_file.h"
#include "engine/temporary_files.h"
#include "support/child_process.h"
#include "support/other_process.h"
#include "support/test_paths.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace rq {
namespace {

namespace fs = std::filesystem;

// Two copies of the program may write into one folder (a backup folder both
// use). The clean-up at the start of one never takes the file the other is
// writing; once that copy has died, its file is a leftover like any other.
TEST(CutOffWrites, AFileAnotherCopyIsWritingStaysUntilThatCopyIsGone) {
    test::TempDir dir;
    const fs::path target = dir / "backup.db3";
    test::OtherProcess writer([&] {
        // Left open for the life of the process, as a write in progress is.
        auto* file = new TAtomicFileWriter;
        std::string error;
        return file->Open(target, error) && file->Write("half of it");
    });
    ASSERT_TRUE(writer.Started());
    const std::vector<std::string> writing = test::NamesIn(dir.path());
    ASSERT_EQ(writing.size(), 1u);
    std::ofstream(dir / (writing[0] + "-journal")) << "its journal";
    std::ofstream(TemporaryFileName(target, 5)) << "cut off";
    std::ofstream(JournalFileName(TemporaryFileName(target, 5))) << "cut off";
    std::ofstream(JournalFileName(TemporaryFileName(target, 6))) << "of a file that is gone";

    const auto ours = [](std::string_view name) { return name == "backup.db3"; };
    RemoveCutOffWrites(dir.path(), ours);
    EXPECT_EQ(test::NamesIn(dir.path()),
              (std::vector<std::string>{writing[0], writing[0] + "-journal"}));

    writer.End();
    RemoveCutOffWrites(dir.path(), ours);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A write killed before its end leaves its file beside the user's file, in a
// folder the start never looks into; the next write of the same file removes
// it. The file of a write still going on in another copy stays, and so does
// every file of the user's, however alike, and another file's.
TEST(CutOffWrites, TheNextWriteOfAFileRemovesWhatItsKilledWriteLeft) {
    test::TempDir dir;
    const fs::path target = dir / "deals.pbn";
    const std::vector<std::string> usersOwn = {
        "deals.pbn.rodizi-quillon-tmp-1234567",
        "deals.pbn.tmp1",
        "other.pbn.rodizi-quillon-tmp-0000abcd",
    };
    for (const std::string& name : usersOwn)
        std::ofstream(dir / name) << "the user's";
    const auto startWriting = [&] {
        auto* file = new TAtomicFileWriter; // left open, as a write in progress is
        std::string error;
        return file->Open(target, error) && file->Write("half of it");
    };
    test::InChildProcess([&] {
        startWriting();
        ::kill(::getpid(), SIGKILL);
        return std::string();
    });
    ASSERT_EQ(test::NamesIn(dir.path()).size(), usersOwn.size() + 1)
        << "the killed write left its file";
    const std::vector<std::string> leftByTheKilled = test::NamesIn(dir.path());
    test::OtherProcess writer(startWriting);
    ASSERT_TRUE(writer.Started());
    std::vector<std::string> writing;
    for (const std::string& name : test::NamesIn(dir.path()))
        if (std::find(leftByTheKilled.begin(), leftByTheKilled.end(), name) ==
            leftByTheKilled.end())
            writing.push_back(name);
    ASSERT_EQ(writing.size(), 1u);

    std::string error;
    ASSERT_TRUE(WriteFileAtomically(target, "whole", error)) << error;
    std::vector<std::string> expected = usersOwn;
    expected.push_back("deals.pbn");
    expected.push_back(writing[0]);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(test::NamesIn(dir.path()), expected);
}

// The program's temporary files carry its name and a number of fixed width;
// only names of exactly that form tell of a cut-off write, and which target
// it was for.
TEST(CutOffWrites, OnlyTheProgramsOwnNamesAreCutOffWrites) {
    EXPECT_EQ(TemporaryFileName("/d/quillon.db3", 42),
              fs::path("/d/quillon.db3.rodizi-quillon-tmp-0000002a"));
    EXPECT_EQ(StagedFileName("/d/sheet.pdf", 0xffffffff),
              fs::path("/d/sheet.pdf.rodizi-quillon-part-ffffffff"));
    const struct {
        const char* what;
        std::string name;
        std::optional<std::string> target;
    } cases[] = {
        {"a temporary file", TemporaryFileName("quillon.db3", 7).string(), "quillon.db3"},
        {"a staged file", StagedFileName("quillon.db3", 7).string(), "quillon.db3"},
        {"a staged file's temporary copy",
         TemporaryFileName(StagedFileName("quillon.db3", 7), 8).string(), "quillon.db3"},
        {"the journal of one", JournalFileName(StagedFileName("quillon.db3", 7)).string(),
         "quillon.db3"},
        {"the options file's", TemporaryFileName("Rodizi Quillon Options.ini", 1).string(),
         "Rodizi Quillon Options.ini"},
        {"a user's copy numbered 1", "quillon.db3.tmp1", {}},
        {"a user's options copy", "Rodizi Quillon Options.ini.tmp1", {}},
        {"leading zeros", "quillon.db3.tmp0012", {}},
        {"23 digits", "quillon.db3.tmp" + std::string(23, '7'), {}},
        {"a backup's copy", "QuillonBackup_mine.db3.tmp3", {}},
        {"a part file of another program", "quillon.db3.part5", {}},
        {"upper-case digits", "quillon.db3.rodizi-quillon-tmp-0000002A", {}},
        {"seven digits", "quillon.db3.rodizi-quillon-tmp-000002a", {}},
        {"nine digits", "quillon.db3.rodizi-quillon-tmp-00000002a", {}},
        {"something after the number", TemporaryFileName("quillon.db3", 7).string() + ".bak", {}},
        {"the mark alone", ".rodizi-quillon-tmp-0000002a", {}},
        {"a journal of the user's", "quillon.db3-journal", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutOffWriteTarget(c.name), c.target) << c.what;
}

// The program's own writes in progress are claimed just the same.
TEST(CutOffWrites, AWriteInProgressKeepsItsFile) {
    test::TempDir dir;
    TAtomicFileWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(dir / "options.ini", error)) << error;
    RemoveCutOffWrites(dir.path(), [](std::string_view) { return true; });
    ASSERT_TRUE(writer.Write("[Options]"));
    ASSERT_TRUE(writer.Commit(error)) << error;
    EXPECT_EQ(test::NamesIn(dir.path()), std::vector<std::string>{"options.ini"});
}

// Another copy's clean-up, as it meets a file made and not yet claimed: it
// holds the file (its check) for `held`, then removes it, or holds it for
// good. Each meeting runs on a thread of its own; the write goes on once the
// clean-up holds the file.
class TCleanUpMeeting {
public:
    TCleanUpMeeting(int times, std::chrono::milliseconds held, bool forGood = false)
        : times_(times), held_(held), forGood_(forGood) {
        current_ = this;
        TFileClaim::BetweenMakingAndClaim = [](const fs::path& file) { current_->meet(file); };
    }
    ~TCleanUpMeeting() {
        TFileClaim::BetweenMakingAndClaim = nullptr;
        letGo_.set_value();
        for (std::thread& holder : holders_)
            holder.join();
        current_ = nullptr;
    }
    TCleanUpMeeting(const TCleanUpMeeting&) = delete;
    TCleanUpMeeting& operator=(const TCleanUpMeeting&) = delete;

    int Met() const { return met_; }

private:
    void meet(const fs::path& file) {
        if (met_ == times_) return;
        ++met_;
        std::promise<void> holding;
        std::future<void> held = holding.get_future();
        holders_.emplace_back([this, file, holding = std::move(holding)]() mutable {
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            struct flock check {};
            check.l_type = F_RDLCK;
            check.l_whence = SEEK_SET;
            check.l_len = 1;
            const bool checking = fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &check) == 0;
            holding.set_value();
            if (forGood_) {
                letGoSeen_.wait();
            } else {
                std::this_thread::sleep_for(held_);
                if (checking) ::unlink(file.c_str());
            }
            if (fd >= 0) ::close(fd);
        });
        held.wait();
    }

    static inline TCleanUpMeeting* current_ = nullptr;
    const int times_;
    const std::chrono::milliseconds held_;
    const bool forGood_;
    int met_ = 0;
    std::promise<void> letGo_;
    std::shared_future<void> letGoSeen_ = letGo_.get_future().share();
    std::vector<std::thread> holders_;
};

// An options write and a backup at the moment another copy's start cleans up
// the folder: the clean-up holds the new file for a while and takes it, five
// times over. The write waits each time, makes its file again and is made;
// nothing else is left in the folder.
TEST(FileClaim, AWriteThatMeetsACleanUpWaitsForItAndIsMade) {
    test::TempDir dir;
    const fs::path target = dir / "Rodizi Quillon Options.ini";
    TCleanUpMeeting cleanUp(5, std::chrono::milliseconds(100));
    std::string error;
    EXPECT_TRUE(WriteFileAtomically(target, "[Options]", error)) << error;
    EXPECT_EQ(cleanUp.Met(), 5);
    std::ifstream written(target);
    std::string text;
    std::getline(written, text);
    EXPECT_EQ(text, "[Options]");
    EXPECT_EQ(test::NamesIn(dir.path()), std::vector<std::string>{target.filename().string()});
}

// A program that holds a new file for good does not keep the write waiting
// for ever: it gives up in its time, removes its file and tells why.
TEST(FileClaim, AFileHeldForGoodIsGivenUpWithItsCause) {
    test::TempDir dir;
    const fs::path file = TemporaryFileName(dir / "backup.db3", 1);
    TCleanUpMeeting holder(1, {}, true);
    TFileClaim claim;
    const int failure = test::FinishesWithin(test::kWaitLimit, [&] {
        return claim.Make(file, 0600, std::chrono::milliseconds(300)) ? 0 : errno;
    });
    EXPECT_EQ(failure, EBUSY) << std::generic_category().message(failure);
    EXPECT_EQ(claim.Descriptor(), -1);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

} // namespace
} // namespace rq
