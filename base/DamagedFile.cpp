#include "DamagedFile.h"

#include "KillPoint.h"
#include "RegularFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A hard link costs no room and appears whole at once; where the file system has none,
// QFile::copy writes a temporary file first and renames it, so no half copy takes the
// name. What is no plain file (a folder, a FIFO, a link) holds nothing a save could
// lose and would not be replaced by one: it is moved aside as it is.
bool copyTo(const QString& path, const QString& name)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink())
        return QFile::rename(path, name);
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(name).constData()) == 0)
        return true;
    return QFile::copy(path, name);
}

QStringList keptNames(const QString& path);

// True when the regular files `a` and `b` hold the same bytes: the same file under two
// names (a hard link), or two files read alike to their end.
bool sameContent(const QString& a, const QString& b)
{
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 || ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    if (first.st_dev == second.st_dev && first.st_ino == second.st_ino)
        return true;
    if (first.st_size != second.st_size)
        return false;
    QFile one(a);
    QFile other(b);
    if (!openRegularFile(one) || !openRegularFile(other))
        return false;
    constexpr qint64 chunk = 64 * 1024;
    for (;;) {
        const QByteArray left = one.read(chunk);
        const QByteArray right = other.read(chunk);
        if (left != right || one.error() != QFileDevice::NoError || other.error() != QFileDevice::NoError)
            return false;
        if (left.isEmpty())
            return true;
    }
}

// A copy kept earlier that holds what `path` holds now, else empty: a file that stays
// damaged through starts whose saves fail is kept once, not once a start.
QString keptWithSameContent(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink())
        return QString();
    for (const QString& name : keptNames(path)) {
        const QString candidate = info.dir().absoluteFilePath(name);
        if (!QFileInfo(candidate).isSymLink() && sameContent(path, candidate))
            return candidate;
    }
    return QString();
}

} // namespace

bool DamagedFile::keepAside(const QString& path, QString* kept)
{
    kept->clear();
    if (!QFileInfo::exists(path) || holdsNothing(path))
        return true;
    const QString same = keptWithSameContent(path);
    if (!same.isEmpty()) {
        *kept = same;
        return true;
    }
    const QString base = QStringLiteral("%1.damaged-%2")
                             .arg(path, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")));
    for (int n = 1; n <= mostNames; ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1-%2").arg(base).arg(n);
        // A dangling link is a name taken as well.
        if (QFileInfo::exists(name) || QFileInfo(name).isSymLink())
            continue;
        if (!copyTo(path, name))
            return false;
        *kept = name;
        KillPoint::reached("damaged-file-kept");
        return true;
    }
    return false;
}

namespace {

// The names in the folder of `path` of the copies kept of it.
QStringList keptNames(const QString& path)
{
    const QFileInfo info(path);
    return info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")}, QDir::Files | QDir::Hidden);
}

} // namespace

void DamagedFile::removeKept(const QString& path)
{
    const QDir folder = QFileInfo(path).dir();
    for (const QString& name : keptNames(path))
        QFile::remove(folder.absoluteFilePath(name));
}

int DamagedFile::keptCount(const QString& path)
{
    return keptNames(path).size();
}

QString DamagedFile::latestKept(const QString& path)
{
    const QFileInfo info(path);
    static const QRegularExpression suffix(QStringLiteral("\\.damaged-(\\d{8}-\\d{6})(?:-(\\d+))?\\z"));
    const QStringList names = keptNames(path);
    QString latest;
    QString latestStamp;
    int latestNumber = 0;
    for (const QString& name : names) {
        const QRegularExpressionMatch match = suffix.match(name);
        if (!match.hasMatch() || name.size() != info.fileName().size() + match.capturedLength())
            continue;
        const QString candidate = info.dir().absoluteFilePath(name);
        if (QFileInfo(candidate).isSymLink() || holdsNothing(candidate))
            continue;
        const QString stamp = match.captured(1);
        const int number = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
        if (latest.isEmpty() || stamp > latestStamp || (stamp == latestStamp && number > latestNumber)) {
            latest = candidate;
            latestStamp = stamp;
            latestNumber = number;
        }
    }
    return latest;
}

bool DamagedFile::holdsNothing(const QString& path)
{
    QFile file(path);
    if (!openRegularFile(file))
        return false;
    // A file that holds something shows it in its first bytes, as a rule.
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = file.read(buffer, sizeof buffer);
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        for (qint64 i = 0; i < read; ++i) {
            const char c = buffer[i];
            if (c != '\0' && c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return false;
        }
    }
}
