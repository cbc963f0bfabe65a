#include "engine/can_create_file.h"

#include "engine/user_port.h"
#include "resources/texts.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rq {
namespace {

// 0 when the file is missing or can be written, else the errno of the try.
int writeAccessError(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    return errno == ENOENT ? 0 : errno;
}

// Writes beside the target and renames over it, so a failure never leaves
// half a file.
int writeReplacing(const std::vector<std::string>& lines, const std::filesystem::path& file) {
    // mkstemp makes the file private: keep the mode of the file replaced.
    struct stat existing {};
    const mode_t mode = ::stat(file.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    std::filesystem::path temp = file;
    temp += ".tmpXXXXXX";
    std::string pattern = temp.string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return errno;
    FILE* out = ::fdopen(fd, "w");
    if (out == nullptr) {
        const int error = errno;
        ::close(fd);
        ::unlink(pattern.c_str());
        return error;
    }
    bool ok = true;
    for (const std::string& line : lines) {
        ok = ok && std::fwrite(line.data(), 1, line.size(), out) == line.size();
        ok = ok && std::fputc('\n', out) != EOF;
    }
    ok = ok && std::fflush(out) == 0 && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    int error = ok ? 0 : (errno != 0 ? errno : EIO);
    if (std::fclose(out) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(pattern.c_str(), file.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(pattern.c_str());
    return error;
}

void reportFailure(int error, const std::filesystem::path& file, UserPort& port) {
    const std::string name = file.string();
    if (error == EACCES || error == EPERM)
        port.ShowMessage(name + "\n" + Tx(TextId::sb_closefilefirst));
    else
        port.ShowMessage(name + "\n" + Tx(TextId::sb_accessdenied) + "\n" +
                         Tx(TextId::sb_chooseanothername));
}

} // namespace

bool CanCreateFile(const std::vector<std::string>& Lines, const std::filesystem::path& FileName,
                   UserPort& port) {
    int error = writeAccessError(FileName);
    if (error == 0) error = writeReplacing(Lines, FileName);
    if (error == 0) return true;
    reportFailure(error, FileName, port);
    return false;
}

} // namespace rq
