/*
 * Shows a local file in the file manager, first by the FileManager1 ShowItems call on the session
 * bus, which selects the item. When that fails, it opens the file's folder with xdg-open instead.
 */
#include "FileManagerReveal.h"

#include "DetachedStart.h"

#include <QDBusMessage>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace FileManagerReveal {

bool showItem(const QString& localPath, const QDBusConnection& bus, const QString& service)
{
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowItems"));
    // The empty string is the call's startup id.
    call << QStringList{QUrl::fromLocalFile(localPath).toString(QUrl::FullyEncoded)} << QString();
    // Blocks at most 3000 ms; an error reply or a timeout counts as failure, which sends reveal to
    // the folder fallback.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool openParentFolder(const QString& localPath)
{
    // The absolute folder holding the path: /tmp/x/a.txt gives /tmp/x.
    const QString folder = QFileInfo(localPath).absolutePath();
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // xdg-open takes no "--": a file: URL never begins with '-', so it is never read as an option.
    return !opener.isEmpty()
        && DetachedStart::start(opener, {QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded)}).started();
}

bool reveal(const QString& localPath)
{
    if (showItem(localPath, QDBusConnection::sessionBus()))
        return true;
    return openParentFolder(localPath);
}

} // namespace FileManagerReveal
