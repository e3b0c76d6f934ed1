#include "StoredCabinetId.h"

#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>

QString StoredCabinetId::read(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("\\A[0-9a-fA-F]{32}\\z"));
    if (!form.match(text).hasMatch())
        return QString();
    return text.toLower();
}

namespace {

// The data file of the cabinet `id`, named in other letters, that no open cabinet
// keeps its items in: the one as `written` first, else the first by name.
QString fileInOtherLetters(const QDir& folder, const QString& written, const QString& id)
{
    const QString own = id + QStringLiteral(".dat");
    const auto isFree = [&own](const QString& name) {
        return name != own && std::none_of(VorendaGlobal::shelves.cbegin(), VorendaGlobal::shelves.cend(),
                                           [&name](const VorendaShelf* shelf) { return shelf->fileName == name; });
    };
    const QString asWritten = written + QStringLiteral(".dat");
    if (isFree(asWritten) && QFileInfo::exists(folder.absoluteFilePath(asWritten)))
        return asWritten;
    // Name filters ignore the letter case.
    const QStringList names = folder.entryList({own}, QDir::Files | QDir::System, QDir::Name);
    const auto found = std::find_if(names.cbegin(), names.cend(), isFree);
    return found == names.cend() ? QString() : *found;
}

} // namespace

QString StoredCabinetId::adoptDataFile(const QString& written, const QString& id)
{
    const QDir folder(VorendaGlobal::getDataLocation());
    const QString own = folder.absoluteFilePath(id + QStringLiteral(".dat"));
    const QFileInfo ownInfo(own);
    if (ownInfo.exists() || ownInfo.isSymLink())
        return id;
    // The list and the file may write the id in other letters (a copy through a
    // file system that ignores them, an edit by hand): the file is still this cabinet's.
    const QString other = fileInOtherLetters(folder, written, id);
    if (other.isEmpty())
        return id;
    const QString otherPath = folder.absoluteFilePath(other);
    if (!VorendaGlobal::readOnlyConfig && QFile::rename(otherPath, own)) {
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: The data file \"%1\" of the cabinet \"%2\" is now \"%3\"")
                                    .arg(otherPath, id, own));
        return id;
    }
    VorendaGlobal::addToLog(
        QStringLiteral("VorendaMain: The data file \"%1\" keeps its name; its cabinet keeps the id \"%2\"")
            .arg(otherPath, other.chopped(4)));
    return other.chopped(4);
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
