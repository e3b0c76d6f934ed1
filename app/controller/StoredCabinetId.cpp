#include "StoredCabinetId.h"

#include "VorendaGlobal.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

QString StoredCabinetId::read(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("\\A[0-9a-fA-F]{32}\\z"));
    if (!form.match(text).hasMatch())
        return QString();
    return text.toLower();
}

QString StoredCabinetId::adoptDataFile(const QString& written, const QString& id)
{
    if (written == id)
        return id;
    const QDir folder(VorendaGlobal::getDataLocation());
    const QString own = folder.absoluteFilePath(id + QStringLiteral(".dat"));
    const QString asWritten = folder.absoluteFilePath(written + QStringLiteral(".dat"));
    const QFileInfo ownInfo(own);
    const QFileInfo writtenInfo(asWritten);
    if (ownInfo.exists() || ownInfo.isSymLink() || !writtenInfo.exists())
        return id;
    if (!VorendaGlobal::readOnlyConfig && QFile::rename(asWritten, own)) {
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: The data file \"%1\" of the cabinet \"%2\" is now \"%3\"")
                                    .arg(asWritten, id, own));
        return id;
    }
    VorendaGlobal::addToLog(
        QStringLiteral("VorendaMain: The data file \"%1\" keeps its name; its cabinet keeps the id \"%2\"")
            .arg(asWritten, written));
    return written;
}

QString StoredCabinetId::renewDataFile(const QString& written, bool writtenIdOpen)
{
    const QDir folder(VorendaGlobal::getDataLocation());
    const QString asWritten = folder.absoluteFilePath(written + QStringLiteral(".dat"));
    if (!VorendaGlobal::readOnlyConfig) {
        const QString fresh = QUuid::createUuid().toString(QUuid::Id128);
        const QString renamed = folder.absoluteFilePath(fresh + QStringLiteral(".dat"));
        if (!QFileInfo::exists(renamed) && QFile::rename(asWritten, renamed)) {
            VorendaGlobal::addToLog(
                QStringLiteral("VorendaMain: The data file \"%1\" shares its id with another cabinet; it is now \"%2\"")
                    .arg(asWritten, renamed));
            return fresh;
        }
    }
    if (!writtenIdOpen)
        return written;
    VorendaGlobal::addToLog(
        QStringLiteral("VorendaMain: The data file \"%1\" shares its id with another cabinet and cannot be renamed; "
                       "no cabinet is made of it")
            .arg(asWritten));
    return QString();
}
