#pragma once
// What the fuzz targets share: a port that shows nothing and answers No, and a
// private folder on a memory file system when there is one, so that no target
// touches the user's files and file-backed targets run fast.

#include "engine/user_port.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace rq::fuzz {

class SilentPort : public UserPort {
public:
    void ShowMessage(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return false; }
};

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own, made once; HOME, the XDG folders and the
// working folder point into it, so that whatever a reader resolves stays there.
inline const std::filesystem::path& PrivateFolder() {
    static const std::filesystem::path folder = [] {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path made = base / ("rq-fuzz-" + std::to_string(getpid()) + "-" +
                                      std::to_string(std::random_device{}()));
        fs::create_directories(made / "config");
        fs::create_directories(made / "data");
        setenv("HOME", made.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (made / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (made / "data").c_str(), 1);
        fs::current_path(made);
        // Removed at exit; a crash leaves it for the finding's inspection.
        static struct Cleanup {
            fs::path path;
            ~Cleanup() {
                std::error_code ignored;
                fs::remove_all(path, ignored);
            }
        } cleanup{made};
        return made;
    }();
    return folder;
}

// Writes the bytes to `file` as they are.
inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace rq::fuzz
