#include "engine/atomic_file.h"

#include "resources/texts.h"

#include <cerrno>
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

TAtomicFileWriter::~TAtomicFileWriter() {
    Discard();
}

bool TAtomicFileWriter::Open(const std::filesystem::path& target, std::string& error) {
    Discard();
    target_ = target;
    failedErrno_ = 0;
    file_ = openTemporary(target, tempPath_);
    if (file_) return true;
    error = cannotWrite(target, std::generic_category().message(errno));
    tempPath_.clear();
    return false;
}

bool TAtomicFileWriter::Write(std::string_view bytes) {
    if (!file_ || failedErrno_ != 0) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size()) return true;
    failedErrno_ = errno != 0 ? errno : EIO;
    return false;
}

bool TAtomicFileWriter::Commit(std::string& error) {
    if (!file_) {
        error = cannotWrite(target_, {});
        return false;
    }
    bool ok = failedErrno_ == 0 && std::fflush(file_) == 0;
    int savedErrno = ok ? 0 : (failedErrno_ != 0 ? failedErrno_ : errno);
    // The data must be on disk before the rename makes it the file.
    if (ok && ::fsync(::fileno(file_)) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (std::fclose(file_) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    file_ = nullptr;
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(tempPath_, target_, ec);
        if (!ec) {
            tempPath_.clear();
            return true;
        }
    }
    Discard();
    error = cannotWrite(target_, ec ? ec.message() : std::generic_category().message(savedErrno));
    return false;
}

void TAtomicFileWriter::Discard() noexcept {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!tempPath_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(tempPath_, ignored);
        tempPath_.clear();
    }
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string& error) {
    TAtomicFileWriter writer;
    if (!writer.Open(target, error)) return false;
    writer.Write(bytes);
    return writer.Commit(error);
}

} // namespace rq
