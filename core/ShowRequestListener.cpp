#include "ShowRequestListener.h"

#include "RuntimeFolder.h"
#include "VorendaGlobal.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

ShowRequestListener::ShowRequestListener(QObject* parent)
    : QObject(parent)
    , server(new QLocalServer(this))
{
    connect(server, &QLocalServer::newConnection, this, &ShowRequestListener::onNewConnection);
}

bool ShowRequestListener::listen(const QString& name)
{
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return false;
    const QString path = folder + name;
    QLocalServer::removeServer(path);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        VorendaGlobal::addToLog(QStringLiteral("ShowRequestListener: Cannot listen on %1: %2")
                                    .arg(path, server->errorString()));
        return false;
    }
    return true;
}

void ShowRequestListener::onNewConnection()
{
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        // The connection is the request; what it sends is not read. The answer tells the
        // start that this program took it, and the socket closes once it is written.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->write("shown\n");
        socket->disconnectFromServer();
        if (delivering)
            emit showRequested();
        else
            pending = true;
        if (QWidget* question = QApplication::activeModalWidget()) {
            question->raise();
            question->activateWindow();
        }
    }
}

void ShowRequestListener::deliver()
{
    delivering = true;
    if (pending) {
        pending = false;
        emit showRequested();
    }
}
