#pragma once
// A small file system for a test that needs a disk that really fills up:
// a tmpfs of `bytes` mounted on `folder` in a mount namespace of the calling
// process alone, so nothing outside it sees the mount. Root (CI) mounts it
// directly; another user through a user namespace of its own where the
// system allows one. Or a disk of its own, as a USB stick: an ext4 file
// system in an image file, which root alone may mount. Call them only in a
// child process (InChildProcess): the process then lives in its own
// namespaces, and the mount goes with it.

#include <fcntl.h>
#include <linux/loop.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace rq::test {

namespace small_file_system_detail {

inline bool writeProcFile(const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// A user namespace in which the calling user is root, for the mount.
inline bool becomeRootOfOwnNamespace() {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    writeProcFile("/proc/self/setgroups", "deny");
    return writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") &&
           writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n");
}

// A mount namespace of the calling process alone (root's, or that of the
// root of a user namespace of its own): no mount made in it reaches the
// namespace the test came from.
inline bool ownMountNamespace() {
    const bool separate =
        ::geteuid() == 0 ? ::unshare(CLONE_NEWNS) == 0 : becomeRootOfOwnNamespace();
    return separate && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Runs mke2fs's ext4 maker on `image`, quietly; false where it is missing or
// fails.
inline bool makeExt4(const std::filesystem::path& image) {
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        // Big inodes hold the birth time; the journal makes ext4 give a new
        // file the number of one just removed.
        for (const char* maker : {"mkfs.ext4", "/usr/sbin/mkfs.ext4", "/sbin/mkfs.ext4"})
            ::execlp(maker, maker, "-q", "-F", "-I", "256", image.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace small_file_system_detail

// True when the file system is mounted; false where the system refuses
// (a container without the right to mount, no user namespaces).
inline bool MountSmallFileSystem(const std::filesystem::path& folder, std::size_t bytes) {
    if (!small_file_system_detail::ownMountNamespace()) return false;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    return ::mount("rq-small", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

// Mounts an ext4 file system of `bytes`, made in the file `image`, on
// `folder` through a loop device that goes with the mount. Empty when
// mounted; else why not.
inline std::string MountDiskImage(const std::filesystem::path& folder,
                                  const std::filesystem::path& image, off_t bytes) {
    using namespace small_file_system_detail;
    if (::geteuid() != 0) return "only root may mount a disk image";
    {
        const int fd = ::open(image.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool sized = fd >= 0 && ::ftruncate(fd, bytes) == 0;
        if (fd >= 0) ::close(fd);
        if (!sized) return "no room for the disk image";
    }
    if (!makeExt4(image)) return "mkfs.ext4 is not there or fails";
    if (!ownMountNamespace()) return "this system lets no test mount a file system";
    const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    const int imageFd = ::open(image.c_str(), O_RDWR | O_CLOEXEC);
    std::string refused = "this system gives no loop device";
    loop_config config{};
    config.fd = static_cast<__u32>(imageFd);
    config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
    // Another test may take the free device first.
    for (int tries = 0; control >= 0 && imageFd >= 0 && tries < 16; ++tries) {
        const int number = ::ioctl(control, LOOP_CTL_GET_FREE);
        const std::string device = "/dev/loop" + std::to_string(number);
        const int loop = number < 0 ? -1 : ::open(device.c_str(), O_RDWR | O_CLOEXEC);
        if (loop < 0) break;
        const bool taken = ::ioctl(loop, LOOP_CONFIGURE, &config) == 0;
        if (taken)
            refused =
                ::mount(device.c_str(), folder.c_str(), "ext4", MS_NOSUID | MS_NODEV, nullptr) == 0
                    ? ""
                    : "the disk image cannot be mounted";
        // The device lets the image go once it is no longer mounted.
        ::close(loop);
        if (taken) break;
    }
    if (imageFd >= 0) ::close(imageFd);
    if (control >= 0) ::close(control);
    return refused;
}

} // namespace rq::test
