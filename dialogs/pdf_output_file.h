#pragma once
// The file a PDF document is written into, as the device the PDF writer
// writes to. A printer tells of no failed write; this device keeps the
// system's reason of the first one (a full disk), so that the failure can be
// told with its cause.

#include <QIODevice>

#include <filesystem>

namespace rq {

class TPdfOutputFile : public QIODevice {
public:
    // Opens `file` (a staged file, made already) for writing from its start;
    // FailureErrno tells when it cannot be opened.
    explicit TPdfOutputFile(const std::filesystem::path& file);
    ~TPdfOutputFile() override;
    TPdfOutputFile(const TPdfOutputFile&) = delete;
    TPdfOutputFile& operator=(const TPdfOutputFile&) = delete;

    // Puts what was written on the disk and closes the file; false when that
    // or any write before failed.
    bool Finish();
    // The system's error number of the first failure; 0 when none.
    int FailureErrno() const { return failure_; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void fail(int errorNumber);

    int fd_ = -1;
    int failure_ = 0;
};

} // namespace rq
