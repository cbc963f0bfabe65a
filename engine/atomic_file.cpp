#include "engine/atomic_file.h"

#include "engine/temporary_files.h"
#include "resources/texts.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rq {

namespace fs = std::filesystem;

namespace {

// As many links as the system follows in one path.
constexpr int kMaxLinks = 40;

std::string cannotWrite(const fs::path& target, const std::string& reason) {
    std::string message = Tx(TextId::sb_cannotwritefile) + ": " + target.string();
    if (!reason.empty()) message += " (" + reason + ")";
    return message;
}

std::string systemText(int errorNumber) {
    return std::generic_category().message(errorNumber);
}

// Opens a fresh file beside `file`, claimed until it is in place or gone,
// made with `mode` where no file is replaced.
std::FILE* openTemporary(const fs::path& file, unsigned mode, fs::path& tempPath,
                         TFileClaim& claim) {
    if (!MakeFileBeside(file, TFileBeside::Temporary, mode, claim, tempPath)) return nullptr;
    // The stream gets a descriptor of its own; the claim's stays open.
    const int fd = ::dup(claim.Descriptor());
    if (std::FILE* stream = fd >= 0 ? ::fdopen(fd, "wb") : nullptr) return stream;
    const int failure = errno;
    if (fd >= 0) ::close(fd);
    std::error_code ignored;
    fs::remove(tempPath, ignored);
    claim.Release();
    errno = failure;
    return nullptr;
}

} // namespace

std::optional<fs::path> ReplacedFile(const fs::path& target, std::string& error, int* errorNumber,
                                     fs::path* reached) {
    // A refusal names the target as the caller named it, and the file its
    // links lead to where that is another.
    const auto refuse = [&](const fs::path& file, int number,
                            const std::string& reason) -> std::optional<fs::path> {
        const fs::path real = InRealFolder(file);
        if (errorNumber) *errorNumber = number;
        if (reached) *reached = real;
        error = cannotWrite(target, file == target ? reason : real.string() + ": " + reason);
        return std::nullopt;
    };
    fs::path file = target;
    for (int links = 0;; ++links) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(file, ec);
        if (status.type() == fs::file_type::not_found) return InRealFolder(file);
        if (ec) return refuse(file, ec.value(), ec.message());
        if (!fs::is_symlink(status)) {
            // Opening a pipe or a device would wait for its other end.
            if (fs::is_directory(status)) return refuse(file, EISDIR, Tx(TextId::sb_notaplainfile));
            if (!fs::is_regular_file(status))
                return refuse(file, EINVAL, Tx(TextId::sb_notaplainfile));
            if (const int error = WriteAccessError(file))
                return refuse(file, error, systemText(error));
            return InRealFolder(file);
        }
        if (links == kMaxLinks) return refuse(target, ELOOP, systemText(ELOOP));
        const fs::path next = fs::read_symlink(file, ec);
        if (ec) return refuse(file, ec.value(), ec.message());
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
}

fs::path InRealFolder(const fs::path& file) {
    std::error_code ec;
    const fs::path folder =
        fs::weakly_canonical(file.has_parent_path() ? file.parent_path() : fs::path("."), ec);
    return ec ? file : folder / file.filename();
}

int WriteAccessError(const fs::path& file) {
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

void RemoveCutOffWritesOf(const fs::path& target) {
    RemoveCutOffWritesBeside(target);
    // A write through a link builds its file beside the file the link leads to.
    std::string refusal;
    const std::optional<fs::path> file = ReplacedFile(target, refusal);
    if (file && *file != target) RemoveCutOffWritesBeside(*file);
}

bool PutFileInPlace(const fs::path& built, const fs::path& file, std::error_code& ec,
                    const std::optional<TCopyOf>& copyOf) {
    KeepModeOf(file, built, copyOf);
    fs::rename(built, file, ec);
    return !ec;
}

namespace {

bool putUnderFreeName(const fs::path& built, const fs::path& file, std::error_code& ec) {
    const auto failed = [&ec](int number) {
        ec.assign(number, std::generic_category());
        return false;
    };
    // The errors of a file system that lacks the way tried.
    const auto lacking = [](int number) {
        return number == EINVAL || number == ENOSYS || number == ENOTSUP || number == EPERM;
    };
    if (FirstFreeNamePut == TFreeNamePut::Rename) {
        if (::renameat2(AT_FDCWD, built.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (!lacking(errno)) return failed(errno);
    }
    if (FirstFreeNamePut != TFreeNamePut::LookThenRename) {
        if (::link(built.c_str(), file.c_str()) == 0) {
            // The file is in place; a first name left behind is a cut-off
            // write's, which the next write beside it removes.
            ::unlink(built.c_str());
            return true;
        }
        if (!lacking(errno)) return failed(errno);
    }
    struct stat taken {};
    if (::lstat(file.c_str(), &taken) == 0) return failed(EEXIST);
    if (errno != ENOENT) return failed(errno);
    fs::rename(built, file, ec);
    return !ec;
}

} // namespace

bool PutFileUnderFreeName(const fs::path& built, const fs::path& file, std::error_code& ec,
                          const std::optional<TCopyOf>& copyOf) {
    ec.clear();
    // Nothing is replaced: whatever took the name meanwhile gives the copy
    // nothing of its owner or permissions.
    if (copyOf) KeepModeOf(fs::path(), built, *copyOf);
    if (AroundFreeNamePut) AroundFreeNamePut(file, false);
    const bool put = putUnderFreeName(built, file, ec);
    if (put && AroundFreeNamePut) AroundFreeNamePut(file, true);
    return put;
}

TAtomicFileWriter::~TAtomicFileWriter() {
    Discard();
}

bool TAtomicFileWriter::Open(const fs::path& target, std::string& error,
                             std::optional<fs::perms> newFileMode) {
    Discard();
    target_ = target;
    failedErrno_ = 0;
    lastErrno_ = 0;
    const std::optional<fs::path> file = ReplacedFile(target, error, &lastErrno_);
    if (!file) return false;
    file_ = *file;
    // What replaces a file has that file's permissions from its making
    // (MakeFileBeside); a new file of a mode of its own is private until it
    // has that mode.
    stream_ = openTemporary(file_, newFileMode ? 0600 : 0666, tempPath_, claim_);
    if (stream_) {
        std::error_code ec;
        if (newFileMode && !fs::exists(file_, ec) &&
            ::fchmod(claim_.Descriptor(), static_cast<mode_t>(*newFileMode & fs::perms::mask)) !=
                0) {
            // The file then has the mode it was made with.
        }
        return true;
    }
    lastErrno_ = errno;
    error = cannotWrite(target, systemText(errno));
    tempPath_.clear();
    return false;
}

bool TAtomicFileWriter::Write(std::string_view bytes) {
    if (!stream_ || failedErrno_ != 0) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) == bytes.size()) return true;
    failedErrno_ = errno != 0 ? errno : EIO;
    return false;
}

bool TAtomicFileWriter::Commit(std::string& error) {
    if (!stream_) {
        if (lastErrno_ == 0) lastErrno_ = EBADF;
        error = cannotWrite(target_, {});
        return false;
    }
    bool ok = failedErrno_ == 0 && std::fflush(stream_) == 0;
    int savedErrno = ok ? 0 : (failedErrno_ != 0 ? failedErrno_ : errno);
    // The data must be on disk before the rename makes it the file.
    if (ok && ::fsync(::fileno(stream_)) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (std::fclose(stream_) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    stream_ = nullptr;
    std::error_code ec;
    if (ok && PutFileInPlace(tempPath_, file_, ec)) {
        tempPath_.clear();
        claim_.Release();
        return true;
    }
    Discard();
    lastErrno_ = ec ? ec.value() : savedErrno;
    error = cannotWrite(target_, ec ? ec.message() : systemText(savedErrno));
    return false;
}

void TAtomicFileWriter::Discard() noexcept {
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!tempPath_.empty()) {
        std::error_code ignored;
        fs::remove(tempPath_, ignored);
        tempPath_.clear();
    }
    claim_.Release();
}

bool WriteFileAtomically(const fs::path& target, std::string_view bytes, std::string& error,
                         std::optional<fs::perms> newFileMode) {
    TAtomicFileWriter writer;
    if (!writer.Open(target, error, newFileMode)) return false;
    writer.Write(bytes);
    return writer.Commit(error);
}

} // namespace rq
