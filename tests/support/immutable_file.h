#pragma once
// A file nobody may change, rename over or delete for the length of a test,
// as "chattr +i" makes it: root only, on a file system that keeps the flag
// (ext4, tmpfs, ...). Made() tells whether the system allowed it; the flag
// goes again however the test ends, so that its clean-up can remove the file.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

namespace rq::test {

class ImmutableFile {
public:
    explicit ImmutableFile(std::filesystem::path file) : file_(std::move(file)) {
        made_ = setFlag(true);
    }
    ~ImmutableFile() {
        if (made_) setFlag(false);
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    bool Made() const { return made_; }

private:
    bool setFlag(bool on) {
        const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return false;
        int flags = 0;
        bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (set) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            set = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return set;
    }

    std::filesystem::path file_;
    bool made_ = false;
};

} // namespace rq::test
