#include "engine/atomic_file.h"

#include "resources/texts.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>
#include <unistd.h>

namespace rq {
namespace {

std::string cannotWrite(const std::filesystem::path& target, const std::string& reason) {
    std::string message = Tx(TextId::sb_cannotwritefile) + ": " + target.string();
    if (!reason.empty()) message += " (" + reason + ")";
    return message;
}

// Opens a fresh file beside target; "x" refuses to reuse an existing name.
std::FILE* openTemporary(const std::filesystem::path& target, std::filesystem::path& tempPath) {
    std::random_device random;
    for (int attempt = 0; attempt < 20; ++attempt) {
        tempPath = target;
        tempPath += ".tmp" + std::to_string(random() % 1000000);
        if (std::FILE* file = std::fopen(tempPath.c_str(), "wbx")) return file;
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string& error) {
    std::filesystem::path tempPath;
    std::FILE* file = openTemporary(target, tempPath);
    if (!file) {
        error = cannotWrite(target, std::generic_category().message(errno));
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    int savedErrno = ok ? 0 : errno;
    // The data must be on disk before the rename makes it the file.
    if (ok && ::fsync(::fileno(file)) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(tempPath, target, ec);
        if (!ec) return true;
    }
    std::error_code ignored;
    std::filesystem::remove(tempPath, ignored);
    error = cannotWrite(target, ec ? ec.message() : std::generic_category().message(savedErrno));
    return false;
}

} // namespace rq
