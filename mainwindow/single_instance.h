#pragma once
// One copy of the program per application database. The first copy holds the
// lock file beside "quillon.db3" (TDatabaseLock) and listens on a local socket
// named after that folder; a later copy on the same folder finds the lock
// taken, tells the first one through the socket when it can reach it, and
// ends. Nothing else of the program may touch the database before this check:
// a second copy would otherwise work on the database that the first one has
// open (and share its parked board copies).

#include "storage/database_lock.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>

class QLocalServer;

namespace rq {

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // `appFolder`: the folder of the application database, where the lock
    // lives. `socketFolder`: per user and session (the runtime folder by
    // default).
    explicit TSingleInstance(const QString& appFolder,
                             const QString& socketFolder = DefaultFolder(),
                             QObject* parent = nullptr);
    ~TSingleInstance() override;

    // The user's runtime folder, or a folder of the user's own in the temp folder.
    static QString DefaultFolder();

    // False when another copy holds the lock (it then listens for later
    // copies), or when the lock file can be neither taken nor checked
    // (Refusal says why). A lock file that cannot be made (a read-only
    // folder) counts as no other copy: the start reports the folder.
    bool TryBecomePrimary();
    // Empty unless the lock file was found unusable.
    const std::string& Refusal() const { return lock_->Refusal(); }
    // A later copy: tells the first one that it was started. False when the
    // first copy could not be reached.
    bool NotifyPrimary(int timeoutMs = 2000);

    // The application database's lock, for the storage to share: held by the
    // first copy for its whole run, whichever database it connects.
    std::shared_ptr<TDatabaseLock> Lock() const { return lock_; }

signals:
    // In the first copy: another copy was started (and is ending).
    void otherInstanceStarted();

private:
    void readMessage();

    QString socketPath_;
    std::shared_ptr<TDatabaseLock> lock_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace rq
