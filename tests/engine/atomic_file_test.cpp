/*
 * Tests TAtomicFileWriter and WriteFileAtomically, which build the new content in a second file
 * beside the target and put it in the target's place only on Commit. Also tests
 * PutFileUnderFreeName, which moves a built file to a name only while that name is free. Each test
 * checks what is left on disk after each step: the target's bytes, its permission bits, the links
 * that lead to it, and the count of entries in the folder, which shows whether a working file was
 * left behind. Targets that are no regular file must be refused without blocking. FreeNamePut runs
 * its tests once for each way selected through FirstFreeNamePut.
 */
#include "engine/atomic_file.h"
#include "support/test_paths.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>

namespace rq {
namespace {

// Reads the whole file as raw bytes with no newline translation, so the checks compare content
// exactly.
std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts every entry directly in the folder, of any kind, without going into subfolders; a count
// above the expected one means a working file was left.
int filesIn(const std::filesystem::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(AtomicFileWriter, TheTargetChangesOnlyAtCommit) {
    test::TempDir dir;
    const auto target = dir / "out.txt";
    std::ofstream(target, std::ios::binary) << "old and longer";
    std::string error;
    {
        TAtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(target, error));
        writer.Write("new");
        EXPECT_EQ(bytesOf(target), "old and longer");
        // During the write the folder holds the untouched target plus the writer's working file,
        // hence two entries.
        EXPECT_EQ(filesIn(dir.path()), 2);
        ASSERT_TRUE(writer.Commit(error));
    }
    EXPECT_EQ(bytesOf(target), "new");
    // After Commit the working file has become the target, so only one entry is left.
    EXPECT_EQ(filesIn(dir.path()), 1);
    {
        TAtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(target, error));
        writer.Write("dropped");
    } // never committed
    // A writer destroyed without Commit leaves the target as it was and its working file is gone
    // too, so the count is back to one.
    EXPECT_EQ(bytesOf(target), "new");
    EXPECT_EQ(filesIn(dir.path()), 1);
}

TEST(AtomicFileWriter, AFileThatCannotBeMadeNamesTheTarget) {
    test::TempDir dir;
    TAtomicFileWriter writer;
    std::string error;
    // Open fails because the folder "missing" does not exist, and the error text must name the
    // file.
    EXPECT_FALSE(writer.Open(dir / "missing" / "out.txt", error));
    EXPECT_NE(error.find("out.txt"), std::string::npos);
    // After a failed Open, both Write and Commit report failure as well.
    EXPECT_FALSE(writer.Write("x"));
    EXPECT_FALSE(writer.Commit(error));
}

namespace fs = std::filesystem;

// Keeps only the permission bits of the status, so the result compares directly with the modes set
// below.
fs::perms modeOf(const fs::path& file) {
    return fs::status(file).permissions() & fs::perms::mask;
}

TEST(AtomicFileWriter, TheReplacedFileKeepsItsPermissions) {
    test::TempDir dir;
    const auto target = dir / "private.txt";
    // Each mode is set on the old file in turn and must come through the replacement unchanged.
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_all | fs::perms::group_read,
                                 fs::perms::owner_read | fs::perms::owner_write |
                                     fs::perms::group_read | fs::perms::others_read}) {
        std::ofstream(target, std::ios::binary) << "old";
        fs::permissions(target, mode, fs::perm_options::replace);
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(target, "new", error)) << error;
        EXPECT_EQ(bytesOf(target), "new");
        EXPECT_EQ(modeOf(target), mode);
    }
}

TEST(AtomicFileWriter, APrivateFileIsPrivateWhileItIsWritten) {
    test::TempDir dir;
    const auto target = dir / "private.txt";
    std::ofstream(target, std::ios::binary) << "old";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    TAtomicFileWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(target, error));
    writer.Write("secret");
    // While nothing is committed, both the target and the working file carry owner-only read and
    // write, so the new content is not open to others before Commit.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(modeOf(entry.path()), fs::perms::owner_read | fs::perms::owner_write)
            << entry.path();
    ASSERT_TRUE(writer.Commit(error));
}

// A link stays a link and the file it leads to gets the new content, in the
// folder of that file; chains and relative links are followed.
TEST(AtomicFileWriter, WritingThroughALinkReplacesTheFileItLeadsTo) {
    test::TempDir dir;
    fs::create_directories(dir / "real");
    fs::create_directories(dir / "links");
    const auto file = dir / "real" / "deals.pbn";
    // Each case names the link to write through and the links to make first, in order, each with
    // what it points to.
    struct Case {
        const char* name;
        fs::path link;
        std::vector<std::pair<fs::path, fs::path>> made; // link, what it names
    };
    // The chain makes c2 first, leading to the file, then c1 leading to c2. The relative link is
    // read from the links folder, so ../real/deals.pbn reaches the file.
    const Case cases[] = {
        {"absolute", dir / "links" / "a.pbn", {{dir / "links" / "a.pbn", file}}},
        {"relative", dir / "links" / "r.pbn", {{dir / "links" / "r.pbn", "../real/deals.pbn"}}},
        {"chain",
         dir / "links" / "c1.pbn",
         {{dir / "links" / "c2.pbn", file}, {dir / "links" / "c1.pbn", "c2.pbn"}}},
    };
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::binary) << "old";
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace);
        for (const auto& [link, to] : c.made)
            fs::create_symlink(to, link);
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(c.link, "new", error)) << c.name << ": " << error;
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.name;
        EXPECT_EQ(bytesOf(file), "new") << c.name;
        EXPECT_EQ(modeOf(file), fs::perms::owner_read | fs::perms::owner_write) << c.name;
        // One entry in the real folder means the new content was put in place there with no
        // working file left over.
        EXPECT_EQ(filesIn(dir / "real"), 1) << c.name;
        for (const auto& made : c.made)
            fs::remove(made.first);
        // With the links removed the links folder is empty, so no working file was made beside the
        // link.
        EXPECT_EQ(filesIn(dir / "links"), 0) << c.name;
    }
    // A link to nothing yet makes the file where it points.
    fs::create_symlink(dir / "real" / "new.pbn", dir / "links" / "n.pbn");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(dir / "links" / "n.pbn", "made", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "links" / "n.pbn"));
    EXPECT_EQ(bytesOf(dir / "real" / "new.pbn"), "made");
}

// What is no regular file is never opened (a pipe would wait for a reader for
// ever) nor replaced.
TEST(AtomicFileWriter, ATargetThatIsNoRegularFileIsRefusedAndKept) {
    test::TempDir dir;
    const auto fifo = dir / "pipe.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir / "folder.csv");
    // Two links naming each other form a loop that never reaches a file.
    fs::create_symlink(dir / "loop2.csv", dir / "loop1.csv");
    fs::create_symlink(dir / "loop1.csv", dir / "loop2.csv");
    fs::create_symlink(fifo, dir / "to-pipe.csv");
    for (const fs::path& target :
         {fifo, dir / "folder.csv", dir / "loop1.csv", dir / "to-pipe.csv"}) {
        std::string error;
        // The write must come back within test::kWaitLimit and fail, and its error must name the
        // target.
        const bool written = test::FinishesWithin(
            test::kWaitLimit, [&] { return WriteFileAtomically(target, "x", error); });
        EXPECT_FALSE(written) << target;
        EXPECT_NE(error.find(target.string()), std::string::npos) << error;
        TAtomicFileWriter writer;
        EXPECT_FALSE(writer.Open(target, error)) << target;
        // A refused Open records a nonzero error number, read back through FailureErrno.
        EXPECT_NE(writer.FailureErrno(), 0) << target;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(dir / "folder.csv"));
    EXPECT_TRUE(fs::is_symlink(dir / "to-pipe.csv"));
    // Five entries remain: the pipe, the folder, the two loop links and the link to the pipe; no
    // working file is left.
    EXPECT_EQ(filesIn(dir.path()), 5);
}

// A file put under a free name never replaces what has the name, whichever
// way the file system allows: the rename that refuses a taken name, a second
// name for the file, or (where a file system has neither) a look before the
// rename. A taken name is told as such, and the built file is left for its
// maker to remove.
class FreeNamePut : public ::testing::TestWithParam<TFreeNamePut> {
protected:
    // Selects the way under test through FirstFreeNamePut. The destructor sets it back to Rename,
    // so later tests do not inherit the choice.
    FreeNamePut() { FirstFreeNamePut = GetParam(); }
    ~FreeNamePut() override { FirstFreeNamePut = TFreeNamePut::Rename; }

    // Makes the file that is to be put under the free name, with fixed content so it can be
    // checked afterwards.
    fs::path built() {
        const fs::path file = dir / "built.db3";
        std::ofstream(file, std::ios::binary) << "the copy";
        return file;
    }

    test::TempDir dir;
    const fs::path target = dir / "backup.db3";
};

TEST_P(FreeNamePut, ATakenNameIsLeftAsItIs) {
    const fs::path users = dir / "users.db3";
    std::ofstream(users, std::ios::binary) << "the user's";
    const fs::path nowhere = dir / "nowhere.db3";
    // Each entry takes the target name in one way and afterwards checks that what took the name is
    // untouched.
    const struct {
        const char* what;
        std::function<void()> take;
        std::function<void()> expectKept;
    } takers[] = {
        {"a file", [&] { fs::copy_file(users, target); },
         [&] { EXPECT_EQ(bytesOf(target), "the user's"); }},
        {"a link to a file", [&] { fs::create_symlink(users, target); },
         [&] { EXPECT_TRUE(fs::is_symlink(target)); }},
        {"a link to no file", [&] { fs::create_symlink(nowhere, target); },
         [&] {
             EXPECT_TRUE(fs::is_symlink(target));
             // The dangling link's destination must not be created through the link.
             EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
         }},
        {"a folder", [&] { fs::create_directory(target); },
         [&] { EXPECT_TRUE(fs::is_directory(fs::symlink_status(target))); }},
    };
    for (const auto& taker : takers) {
        SCOPED_TRACE(taker.what);
        taker.take();
        const fs::path file = built();
        std::error_code ec;
        EXPECT_FALSE(PutFileUnderFreeName(file, target, ec));
        // A taken name must fail with file_exists and not with some other error.
        EXPECT_EQ(ec, std::errc::file_exists) << ec.message();
        taker.expectKept();
        EXPECT_EQ(bytesOf(users), "the user's");
        // The built file stays where it was, for the caller to remove.
        EXPECT_EQ(bytesOf(file), "the copy");
        // Clearing the target and the built file lets the next taker start from a free name.
        fs::remove(target);
        fs::remove(file);
    }
}

TEST_P(FreeNamePut, AFreeNameTakesTheFileWithItsSourcesPermissions) {
    const fs::path source = dir / "source.db3";
    std::ofstream(source) << "source";
    fs::permissions(source, test::PrivateMode, fs::perm_options::replace);
    const fs::path file = built();
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read,
                    fs::perm_options::replace);
    std::error_code ec;
    // TCopyOf passes the source whose permissions the target must take; the built file's
    // others_read bit must not survive.
    ASSERT_TRUE(PutFileUnderFreeName(file, target, ec, TCopyOf{source})) << ec.message();
    EXPECT_EQ(bytesOf(target), "the copy");
    EXPECT_EQ(modeOf(target), test::PrivateMode);
    // Only the target and the source remain, so the built file was moved under the new name and
    // nothing else was left.
    EXPECT_EQ(test::NamesIn(dir.path()), (std::vector<std::string>{"backup.db3", "source.db3"}));
}

// Runs both tests once per way, and the lambda names each instance after its way.
INSTANTIATE_TEST_SUITE_P(Ways, FreeNamePut,
                         ::testing::Values(TFreeNamePut::Rename, TFreeNamePut::Link,
                                           TFreeNamePut::LookThenRename),
                         [](const ::testing::TestParamInfo<TFreeNamePut>& info) {
                             switch (info.param) {
                             case TFreeNamePut::Rename:
                                 return "ARenameThatRefusesATakenName";
                             case TFreeNamePut::Link:
                                 return "ASecondNameForTheFile";
                             case TFreeNamePut::LookThenRename:
                                 return "ALookBeforeTheRename";
                             }
                             return "";
                         });

} // namespace
} // namespace rq
