#pragma once
// The system's temporary folder (TMPDIR) for the length of a test, given back
// however the test ends.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace rq::test {

class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::filesystem::path& folder) {
        const char* saved = std::getenv("TMPDIR");
        hadOne_ = saved != nullptr;
        if (saved) saved_ = saved;
        std::filesystem::create_directories(folder);
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolder() {
        if (hadOne_)
            ::setenv("TMPDIR", saved_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

private:
    std::string saved_;
    bool hadOne_ = false;
};

} // namespace rq::test
