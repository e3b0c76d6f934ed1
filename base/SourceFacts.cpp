/*
 * Takes a file's facts by stat, later compares them with whatever the path then leads to, and
 * carries them as a short line of text in an extended attribute of a thumbnail's cache file. of()
 * and comparedWith() both stat through links; toText() and fromText() turn the six numbers into
 * text and back; attachTo() and recordedWith() write and read that text under one attribute name.
 * Facts left invalid by any failed step never compare as Same and are never written.
 */
#include "SourceFacts.h"

#include <QFile>
#include <QHash>
#include <QList>

#include <cstring>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>

namespace {

// In the user's space of attributes: the owner of the cache file may write it.
constexpr char attributeName[] = "user.vorenda.source";
// Far more than the facts take; a longer value is no record of ours.
constexpr int mostTextBytes = 512;

// Whole nanoseconds since the epoch: 2 seconds and 5 nanoseconds give 2000000005.
qint64 nanoseconds(const struct timespec& time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

SourceFacts SourceFacts::of(const QString& path)
{
    // Facts made by default are invalid, so a failed stat returns them unchanged.
    SourceFacts facts;
    struct stat file {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &file) != 0)
        return facts;
    facts.valid = true;
    facts.regular = S_ISREG(file.st_mode);
    facts.size = file.st_size;
    facts.modifiedNs = nanoseconds(file.st_mtim);
    facts.changedNs = nanoseconds(file.st_ctim);
    facts.inode = file.st_ino;
    facts.device = file.st_dev;
    // Asked by path again after the stat; 0 when statfs fails, and comparedWith() then trusts the
    // device number alone.
    facts.fileSystem = fileSystemId(path);
    return facts;
}

quint64 SourceFacts::fileSystemId(const QString& path)
{
    struct statfs system {};
    if (::statfs(QFile::encodeName(path).constData(), &system) != 0)
        return 0;
    // f_fsid is copied as two 32-bit words, the first into the high half: words 1 and 2 give
    // 0x0000000100000002.
    quint32 halves[2] = {};
    static_assert(sizeof(halves) == sizeof(system.f_fsid), "two 32-bit words");
    std::memcpy(halves, &system.f_fsid, sizeof(halves));
    return (quint64(halves[0]) << 32) | halves[1];
}

SourceFacts::Now SourceFacts::comparedWith(const QString& path) const
{
    struct stat file {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &file) != 0)
        return Now::Gone;
    // Every fact except where the file lies must match exactly; an invalid or non-regular record
    // counts as Changed whenever the path still leads somewhere.
    if (!valid || !regular || !S_ISREG(file.st_mode) || qint64(file.st_size) != size
        || nanoseconds(file.st_mtim) != modifiedNs || nanoseconds(file.st_ctim) != changedNs
        || quint64(file.st_ino) != inode)
        return Now::Changed;
    // A matching device number settles it without asking statfs.
    if (quint64(file.st_dev) == device)
        return Now::Same;
    // Another device number: the same file system mounted again, or another one.
    return fileSystem != 0 && fileSystemId(path) == fileSystem ? Now::Same : Now::Changed;
}

QByteArray SourceFacts::toText() const
{
    // The empty text is what attachTo() refuses to write.
    if (!valid || !regular)
        return QByteArray();
    // For example "size=10 modified=… changed=… inode=… device=… filesystem=…", keys in this
    // order.
    return QByteArrayLiteral("size=") + QByteArray::number(size) + " modified=" + QByteArray::number(modifiedNs)
        + " changed=" + QByteArray::number(changedNs) + " inode=" + QByteArray::number(inode)
        + " device=" + QByteArray::number(device) + " filesystem=" + QByteArray::number(fileSystem);
}

SourceFacts SourceFacts::fromText(const QByteArray& text)
{
    SourceFacts facts;
    // Refused before splitting, as no written record is that long.
    if (text.size() > mostTextBytes)
        return facts;
    QHash<QByteArray, QByteArray> values;
    const QList<QByteArray> words = text.split(' ');
    for (const QByteArray& word : words) {
        const int equals = word.indexOf('=');
        // A word without '=' or starting with it is skipped; a repeated key keeps its last value,
        // since QHash::insert replaces.
        if (equals > 0)
            values.insert(word.left(equals), word.mid(equals + 1));
    }
    // Any of the six keys missing or not a number voids the whole record.
    bool read[6] = {};
    facts.size = values.value("size").toLongLong(&read[0]);
    facts.modifiedNs = values.value("modified").toLongLong(&read[1]);
    facts.changedNs = values.value("changed").toLongLong(&read[2]);
    facts.inode = values.value("inode").toULongLong(&read[3]);
    facts.device = values.value("device").toULongLong(&read[4]);
    facts.fileSystem = values.value("filesystem").toULongLong(&read[5]);
    for (const bool known : read)
        if (!known)
            return SourceFacts();
    // A negative size is parsed but leaves the facts invalid; only facts of a regular file are
    // ever written, so regular follows validity.
    facts.valid = facts.size >= 0;
    facts.regular = facts.valid;
    return facts;
}

bool SourceFacts::attachTo(int fd) const
{
    const QByteArray text = toText();
    // Flags 0 creates the attribute or replaces an older value.
    return !text.isEmpty() && ::fsetxattr(fd, attributeName, text.constData(), size_t(text.size()), 0) == 0;
}

SourceFacts SourceFacts::recordedWith(const QString& picture)
{
    // One byte more than a record may hold: a 513-byte value returns that length and is refused
    // below, while a longer one makes the call itself fail.
    char text[mostTextBytes + 1];
    // The cache file's own attribute: a link standing there is no thumbnail.
    const ssize_t length = ::lgetxattr(QFile::encodeName(picture).constData(), attributeName, text, sizeof(text));
    // No attribute, no attribute support or an empty value all give invalid facts.
    if (length <= 0 || length > mostTextBytes)
        return SourceFacts();
    return fromText(QByteArray(text, int(length)));
}
