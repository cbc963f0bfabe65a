// Every test program runs in a world of its own: HOME and the XDG folders
// point into a fresh temporary folder before main() starts (so before a
// QApplication reads them), the working folder once the tests start, and the
// folder is removed at the end. No test reads or writes the user's files, and
// files that libraries drop into the working folder (the solver's dump.txt)
// land there too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path& worldRoot() {
    static fs::path root;
    return root;
}

void removeWorld() {
    fs::path& root = worldRoot();
    if (root.empty()) return;
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(ec), ec);
    fs::remove_all(root, ec);
    root.clear();
}

void makeWorld() {
    // A death test's child runs this program again: it lives in its parent's
    // world, which the parent removes.
    if (const char* inherited = std::getenv("RQ_TEST_WORLD");
        inherited && fs::is_directory(fs::path(inherited) / "work")) {
        fs::current_path(fs::path(inherited) / "work");
        return;
    }
    // The working folder stays until the tests start: the program starts
    // itself again for a death test from where it was started, by the name it
    // was started by ("./test_engine" by hand).
    std::string pattern = (fs::temp_directory_path() / "rq-world-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const fs::path root = pattern;
    worldRoot() = root;
    const struct {
        const char* variable;
        const char* folder;
    } folders[] = {{"HOME", "home"},
                   {"XDG_CONFIG_HOME", "home/.config"},
                   {"XDG_DATA_HOME", "home/.local/share"},
                   {"XDG_CACHE_HOME", "home/.cache"},
                   {"XDG_STATE_HOME", "home/.local/state"},
                   {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& f : folders) {
        fs::create_directories(root / f.folder);
        setenv(f.variable, (root / f.folder).c_str(), 1);
    }
    // Qt refuses a runtime folder that others may read.
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    setenv("RQ_TEST_WORLD", root.c_str(), 1);
    fs::create_directories(root / "work");
    // A listing run (no tests) ends through exit(); a test run ends after the
    // environment's TearDown, before a loaded solver may cut exit() short.
    std::atexit(removeWorld);
}

class PrivateWorld : public ::testing::Environment {
public:
    void SetUp() override {
        if (!worldRoot().empty()) fs::current_path(worldRoot() / "work");
    }
    void TearDown() override { removeWorld(); }
};

[[maybe_unused]] const bool worldMade = [] {
    makeWorld();
    ::testing::AddGlobalTestEnvironment(new PrivateWorld);
    return true;
}();

} // namespace
