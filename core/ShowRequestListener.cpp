#include "ShowRequestListener.h"

#include "RuntimeFolder.h"
#include "StartupActivation.h"
#include "VorendaGlobal.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace {

// A request line is "show", a blank and a token of at most 255 bytes.
constexpr qint64 longestRequest = 512;
const char* const answeredProperty = "vorendaAnswered";

} // namespace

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

QByteArray ShowRequestListener::tokenOf(const QByteArray& line)
{
    const QByteArray request = line.trimmed();
    if (!request.startsWith("show "))
        return QByteArray();
    const QByteArray token = request.mid(5).trimmed();
    return StartupActivation::isValid(token) ? token : QByteArray();
}

void ShowRequestListener::onNewConnection()
{
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        socket->setReadBufferSize(longestRequest);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->canReadLine() || socket->bytesAvailable() >= longestRequest)
                answer(socket);
        });
        // The connection alone asks: a start that wrote nothing, or not a whole line, is answered when it goes.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { answer(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->canReadLine() || socket->state() != QLocalSocket::ConnectedState)
            answer(socket);
    }
}

void ShowRequestListener::deliver()
{
    delivering = true;
    if (pending) {
        pending = false;
        emit showRequested(pendingToken);
        pendingToken.clear();
    }
}

void ShowRequestListener::answer(QLocalSocket* socket)
{
    if (socket->property(answeredProperty).toBool())
        return;
    socket->setProperty(answeredProperty, true);
    const QByteArray line = socket->readLine(longestRequest);
    // The answer tells the start that this program took its request; the socket closes
    // once it is written.
    // Written out now: the start waits for nothing that bringing the windows forward does.
    if (socket->state() == QLocalSocket::ConnectedState) {
        socket->write("shown\n");
        socket->flush();
    }
    socket->disconnectFromServer();
    if (socket->state() == QLocalSocket::UnconnectedState)
        socket->deleteLater();
    const QByteArray token = tokenOf(line);
    if (delivering) {
        emit showRequested(token);
    } else {
        pending = true;
        pendingToken = token;
    }
    if (QWidget* question = QApplication::activeModalWidget()) {
        question->raise();
        question->activateWindow();
    }
}
