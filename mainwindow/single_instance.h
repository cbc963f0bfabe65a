#pragma once
// One copy of the program per user. The first copy holds a lock file and
// listens on a local socket beside it; a later copy finds the lock taken,
// tells the first one through the socket and ends. Nothing else of the
// program may touch a file before this check: a second copy would otherwise
// work on the database that the first one has open.

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace rq {

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // `folder`: where the lock file and the socket live; per user and per
    // session (the runtime folder by default).
    explicit TSingleInstance(const QString& folder = DefaultFolder(), QObject* parent = nullptr);
    ~TSingleInstance() override;

    // The user's runtime folder, or a folder of the user's own in the temp folder.
    static QString DefaultFolder();

    // True when this is the only copy; it then listens for later copies.
    bool TryBecomePrimary();
    // A later copy: tells the first one that it was started. False when the
    // first copy could not be reached.
    bool NotifyPrimary(int timeoutMs = 2000);

signals:
    // In the first copy: another copy was started (and is ending).
    void otherInstanceStarted();

private:
    void readMessage();

    QString folder_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace rq
