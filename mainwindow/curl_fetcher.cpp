#include "mainwindow/curl_fetcher.h"

#include "dialogs/started_program.h"

#include <QObject>
#include <QProcess>
#include <QTimer>

#include <memory>

namespace rq {
namespace {

// One download: calls `done` exactly once, then deletes itself; ended by its
// owner first, it never calls it.
class CurlDownload : public QObject {
    // How long the end of a download waits for a killed curl.
    static constexpr int kKillWaitMs = 5000;

public:
    CurlDownload(QObject* owner, const TCurlOptions& options, TFetchDone done)
        : QObject(owner), options_(options), done_(std::move(done)), process_(this),
          deadline_(this) {
        process_.setStandardErrorFile(QProcess::nullDevice());
        StartWithDefaultSignals(process_);
        connect(&process_, &QProcess::readyReadStandardOutput, this, [this] { collect(); });
        connect(&process_, &QProcess::finished, this,
                [this](int code, QProcess::ExitStatus status) {
                    collect();
                    const bool ok = status == QProcess::NormalExit && code == 0 && !tooLong_ &&
                                    !body_.isEmpty();
                    finish(ok);
                });
        connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) finish(false);
        });
        // curl keeps its own time limit; this one is for a curl that does not.
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, [this] { process_.kill(); });
    }
    // Ended before curl is (its owner went): no answer. The members go before
    // the QObject base and its connections, so ~QProcess ending a running curl
    // would reach collect() and finish() on members already gone.
    ~CurlDownload() override {
        finished_ = true;
        process_.disconnect();
        deadline_.disconnect();
        deadline_.stop();
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kKillWaitMs);
        }
    }

    void Start(const std::string& url) {
        const QStringList arguments = {
            QStringLiteral("--fail"),         QStringLiteral("--silent"),
            QStringLiteral("--proto"),        options_.Protocols,
            QStringLiteral("--max-time"),     QString::number(options_.MaxSeconds),
            QStringLiteral("--max-filesize"), QString::number(options_.MaxBytes),
            QStringLiteral("--url"),          QString::fromStdString(url)};
        deadline_.start((options_.MaxSeconds + 5) * 1000);
        process_.start(options_.Program, arguments, QIODevice::ReadOnly);
    }

private:
    void collect() {
        body_ += process_.readAllStandardOutput();
        if (body_.size() > options_.MaxBytes && !tooLong_) {
            tooLong_ = true;
            body_.clear();
            process_.kill();
        }
    }
    void finish(bool ok) {
        if (finished_) return;
        finished_ = true;
        deadline_.stop();
        TFetchDone done = std::move(done_);
        std::optional<std::string> body;
        if (ok) body = body_.toStdString();
        deleteLater();
        done(std::move(body));
    }

    TCurlOptions options_;
    TFetchDone done_;
    QProcess process_;
    QTimer deadline_;
    QByteArray body_;
    bool tooLong_ = false;
    bool finished_ = false;
};

} // namespace

TFetcher CurlFetcher(QObject* owner, TCurlOptions options) {
    return [owner, options](const std::string& url, TFetchDone done) {
        auto* download = new CurlDownload(owner, options, std::move(done));
        download->Start(url);
    };
}

} // namespace rq
