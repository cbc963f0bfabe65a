#pragma once
// A small file system for a test that needs a disk that really fills up:
// a tmpfs of `bytes` mounted on `folder` in a mount namespace of the calling
// process alone, so nothing outside it sees the mount. Root (CI) mounts it
// directly; another user through a user namespace of its own where the
// system allows one. Call it only in a child process (InChildProcess): the
// process then lives in its own namespaces, and the mount goes with it.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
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

} // namespace small_file_system_detail

// True when the file system is mounted; false where the system refuses
// (a container without the right to mount, no user namespaces).
inline bool MountSmallFileSystem(const std::filesystem::path& folder, std::size_t bytes) {
    if (!small_file_system_detail::ownMountNamespace()) return false;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    return ::mount("rq-small", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

} // namespace rq::test
