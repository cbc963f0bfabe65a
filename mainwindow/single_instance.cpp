#include "mainwindow/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace rq {
namespace {

constexpr char kMessage[] = "another-copy\n";

QString socketPath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("rodizi-quillon.socket"));
}

} // namespace

TSingleInstance::TSingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), folder_(folder),
      lock_(QDir(folder).filePath(QStringLiteral("rodizi-quillon.lock"))) {
    // Held as long as the program runs: only a dead owner makes it stale.
    lock_.setStaleLockTime(0);
}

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
    QDir().mkpath(folder_);
    if (!lock_.tryLock(0)) return false;
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a copy that crashed would block listening.
    QLocalServer::removeServer(socketPath(folder_));
    if (server_->listen(socketPath(folder_)))
        connect(server_.get(), &QLocalServer::newConnection, this, &TSingleInstance::readMessage);
    return true;
}

bool TSingleInstance::NotifyPrimary(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(socketPath(folder_));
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
            if (socket->readLine() == kMessage) emit otherInstanceStarted();
        };
        connect(socket, &QLocalSocket::readyRead, this, consume);
        consume(); // the message may have arrived with the connection
    }
}

} // namespace rq
