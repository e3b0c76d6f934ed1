#include "StoreCopyBeside.h"

#include "SaveFileCommit.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

QString StoreCopyBeside::makeFolder(const QString& store, const QString& host, QString* error)
{
    const QFileInfo storeInfo(QDir::cleanPath(QFileInfo(store).absoluteFilePath()));
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    const QString base = tr("%1 (kept on %2, %3)", "the store folder's name, this computer, the date and time")
                             .arg(storeInfo.fileName(), host, stamp);
    const QDir parent = storeInfo.dir();
    // Made new, never one that is there: whatever stands there stays untouched.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString name = attempt == 1 ? base : QStringLiteral("%1 %2").arg(base).arg(attempt);
        const QString folder = parent.absoluteFilePath(name);
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) == 0)
            return folder;
        if (errno != EEXIST)
            break;
    }
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return QString();
}

QString StoreCopyBeside::keep(const QString& store, const QString& host, const QByteArray& mainList, QString* error)
{
    const QString folder = makeFolder(store, host, error);
    if (folder.isEmpty())
        return QString();
    const QDir copy(folder);
    if (!copy.mkdir(QStringLiteral("Data"))) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return QString();
    }
    // The cabinets first, as in the store: a list names only files that are there.
    for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
        const QString file = copy.absoluteFilePath(QStringLiteral("Data/") + shelf->fileName);
        if (shelf->fileName.isEmpty() || shelf->fileName.contains(QLatin1Char('/')) || !shelf->save(file)) {
            *error = tr("The cabinet \"%1\" could not be written.").arg(shelf->name);
            return QString();
        }
    }
    QSaveFile list(copy.absoluteFilePath(QStringLiteral("Vorenda.dat")));
    if (!list.open(QIODevice::WriteOnly) || list.write(mainList) != mainList.size() || !commitSaveFile(list, error)) {
        if (error->isEmpty())
            *error = list.errorString();
        list.cancelWriting();
        return QString();
    }
    return folder;
}
