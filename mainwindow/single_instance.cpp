#include "mainwindow/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace rq {
namespace {

constexpr char kMessage[] = "another-copy\n";

// One socket per application database, named after its folder: copies that
// work on other folders do not disturb each other.
QString socketPath(const QString& socketFolder, const QString& appFolder) {
    const QByteArray key = QDir(appFolder).canonicalPath().toUtf8();
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
    return QDir(socketFolder).filePath(QStringLiteral("rodizi-quillon-%1.socket").arg(hash));
}

} // namespace

TSingleInstance::TSingleInstance(const QString& appFolder, const QString& socketFolder,
                                 QObject* parent)
    : QObject(parent), socketPath_(socketPath(socketFolder, appFolder)),
      lock_(std::make_shared<TDatabaseLock>(appFolder.toStdString())) {}

TSingleInstance::~TSingleInstance() {
    if (server_) server_->close();
}

QString TSingleInstance::DefaultFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("rodizi-quillon-%1").arg(getuid()));
    QDir().mkpath(folder);
    return folder;
}

bool TSingleInstance::TryBecomePrimary() {
    const TDatabaseLock::TResult result = lock_->TryLock();
    if (result == TDatabaseLock::TResult::HeldByOther || result == TDatabaseLock::TResult::Unusable)
        return false;
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a copy that crashed would block listening.
    QLocalServer::removeServer(socketPath_);
    if (server_->listen(socketPath_))
        connect(server_.get(), &QLocalServer::newConnection, this, &TSingleInstance::readMessage);
    return true;
}

bool TSingleInstance::NotifyPrimary(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kMessage);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void TSingleInstance::readMessage() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto consume = [this, socket] {
            if (!socket->canReadLine()) return;
            if (socket->readLine() != kMessage) return;
            // Told from the event loop, not from inside the socket: the first
            // copy shows a message, and the socket may be gone when it returns.
            QMetaObject::invokeMethod(this, &TSingleInstance::otherInstanceStarted,
                                      Qt::QueuedConnection);
        };
        connect(socket, &QLocalSocket::readyRead, this, consume);
        consume(); // the message may have arrived with the connection
    }
}

} // namespace rq
