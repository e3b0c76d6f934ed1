#include "LockHolderRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray thisBoot()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return file.open(QIODevice::ReadOnly) ? file.read(64).trimmed() : QByteArray();
}

// The fields of a process's stat line after its name, which may hold spaces and
// parentheses itself: the state is the first.
QList<QByteArray> fieldsAfterName(const QByteArray& stat)
{
    const int nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return {};
    return stat.mid(nameEnd + 1).simplified().split(' ');
}

} // namespace

LockHolderRecord LockHolderRecord::ofThisProcess()
{
    LockHolderRecord record;
    record.pid = QCoreApplication::applicationPid();
    record.host = QSysInfo::machineHostName();
    record.startTime = startTimeOf(record.pid);
    record.bootId = thisBoot();
    return record;
}

LockHolderRecord LockHolderRecord::parse(const QByteArray& text)
{
    // Every line ends in a line break: a record cut short is no record.
    const QList<QByteArray> lines = text.split('\n');
    LockHolderRecord record;
    if (lines.size() < 6)
        return record;
    bool pidRead = false;
    bool startRead = false;
    const qint64 pid = lines.at(0).toLongLong(&pidRead);
    const quint64 start = lines.at(3).toULongLong(&startRead);
    if (!pidRead || !startRead || pid <= 0)
        return record;
    record.pid = pid;
    record.host = QString::fromUtf8(lines.at(2)).trimmed();
    record.startTime = start;
    record.bootId = lines.at(4).trimmed();
    return record;
}

QByteArray LockHolderRecord::text() const
{
    return QByteArray::number(pid) + '\n'
        + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' + host.toUtf8() + '\n'
        + QByteArray::number(startTime) + '\n' + bootId + '\n';
}

bool LockHolderRecord::holdsNow(qint64 modified, qint64 now) const
{
    if (!isValid())
        return false;
    if (host != QSysInfo::machineHostName())
        return modified > now - staleSeconds;
    // On this computer the process itself is asked; a record of an earlier boot, or of
    // a process that has ended, names no holder, and neither does this process's own.
    if (!bootId.isEmpty() && bootId != thisBoot())
        return false;
    if (pid == QCoreApplication::applicationPid())
        return false;
    const quint64 running = startTimeOf(pid);
    return running != 0 && running == startTime;
}

quint64 LockHolderRecord::startTimeOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return 0;
    // The start time is the 22nd field; the state, after the name, the 3rd. A process
    // that has ended but is not reaped yet runs no more.
    const QList<QByteArray> fields = fieldsAfterName(stat.read(4096));
    const QByteArray state = fields.value(0);
    if (state == "Z" || state == "X")
        return 0;
    return fields.value(22 - 3).toULongLong();
}

LockHolderRecord LockHolderRecord::readFrom(int fd, qint64* modified)
{
    struct stat info = {};
    *modified = ::fstat(fd, &info) == 0 ? qint64(info.st_mtim.tv_sec) : 0;
    char text[4096];
    const ssize_t got = ::pread(fd, text, sizeof text, 0);
    return got > 0 ? parse(QByteArray(text, int(got))) : LockHolderRecord();
}
