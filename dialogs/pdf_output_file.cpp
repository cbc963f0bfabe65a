#include "dialogs/pdf_output_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace rq {

TPdfOutputFile::TPdfOutputFile(const std::filesystem::path& file) {
    fd_ = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) {
        fail(errno);
        return;
    }
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

TPdfOutputFile::~TPdfOutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

void TPdfOutputFile::fail(int errorNumber) {
    if (failure_ == 0) failure_ = errorNumber != 0 ? errorNumber : EIO;
}

qint64 TPdfOutputFile::readData(char*, qint64) {
    return -1;
}

qint64 TPdfOutputFile::writeData(const char* data, qint64 size) {
    // Once a write failed the document has a hole: nothing after it counts.
    if (fd_ < 0 || failure_ != 0) return -1;
    qint64 written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd_, data + written, static_cast<std::size_t>(size - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail(n < 0 ? errno : ENOSPC);
            return -1;
        }
        written += n;
    }
    return written;
}

bool TPdfOutputFile::Finish() {
    if (fd_ >= 0) {
        // The document must be on the disk before it takes the file's name.
        if (failure_ == 0 && ::fsync(fd_) != 0) fail(errno);
        if (::close(fd_) != 0) fail(errno);
        fd_ = -1;
    }
    if (isOpen()) QIODevice::close();
    return failure_ == 0;
}

} // namespace rq
