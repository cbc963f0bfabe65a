#include "engine/file_copy.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <array>

namespace rq {

namespace {

// Closes a descriptor when it goes out of scope.
class TDescriptor {
public:
    explicit TDescriptor(int fd) : fd_(fd) {}
    ~TDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; the error number of a failed close, else 0.
    int Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Writes all of `size` bytes; 0 or the error number. A short write is
// followed by another, which then tells why the rest cannot go.
int writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return EIO;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

} // namespace

TFileCopyFailure CopyFileBytes(const std::filesystem::path& from, const std::filesystem::path& to) {
    TDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) return {errno, true};
    TDescriptor out(::open(to.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW));
    if (out.get() < 0) return {errno, false};
    std::array<char, 1 << 16> buffer;
    for (;;) {
        const ssize_t read = ::read(in.get(), buffer.data(), buffer.size());
        if (read < 0) {
            if (errno == EINTR) continue;
            return {errno, true};
        }
        if (read == 0) break;
        if (const int error = writeAll(out.get(), buffer.data(), static_cast<std::size_t>(read)))
            return {error, false};
    }
    // A full disk may show only when the data goes to it.
    if (::fsync(out.get()) != 0) return {errno, false};
    if (const int error = out.Close()) return {error, false};
    return {};
}

} // namespace rq
