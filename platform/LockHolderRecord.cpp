#include "LockHolderRecord.h"

#include <QFile>
#include <QSysInfo>

#include <unistd.h>

namespace {

const int defaultRefreshMilliseconds = 30 * 1000;
// The count's width: at one refresh a second, it runs for centuries.
const int countWidth = 12;

QByteArray thisBoot()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return file.open(QIODevice::ReadOnly) ? file.read(64).trimmed() : QByteArray();
}

// The file name of this program, read from the kernel: valid before the application
// object exists (which Qt's applicationFilePath() is not).
QByteArray thisProgram()
{
    char target[4096];
    const ssize_t got = ::readlink("/proc/self/exe", target, sizeof target - 1);
    if (got <= 0)
        return QByteArray();
    QByteArray path(target, int(got));
    // A program replaced while it runs is named "<path> (deleted)".
    const QByteArray deleted(" (deleted)");
    if (path.endsWith(deleted))
        path.chop(deleted.size());
    return path.mid(path.lastIndexOf('/') + 1);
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

int LockHolderRecord::refreshMilliseconds()
{
    static const int period = [] {
        bool given = false;
        const int asked = qEnvironmentVariableIntValue("VORENDA_LOCK_REFRESH_MS", &given);
        return given && asked >= 10 && asked <= 3600 * 1000 ? asked : defaultRefreshMilliseconds;
    }();
    return period;
}

LockHolderRecord LockHolderRecord::ofThisProcess()
{
    LockHolderRecord record;
    record.pid = ::getpid();
    record.program = thisProgram();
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
    record.program = lines.at(1).trimmed();
    record.host = QString::fromUtf8(lines.at(2)).trimmed();
    record.startTime = start;
    record.bootId = lines.at(4).trimmed();
    if (lines.size() > 6)
        record.refreshes = lines.at(5).toULongLong();
    return record;
}

QByteArray LockHolderRecord::text() const
{
    return QByteArray::number(pid) + '\n' + program + '\n' + host.toUtf8() + '\n' + QByteArray::number(startTime)
        + '\n' + bootId + '\n' + QByteArray::number(refreshes).rightJustified(countWidth, '0') + '\n';
}

bool LockHolderRecord::namesSameHolder(const LockHolderRecord& other) const
{
    return isValid() && pid == other.pid && host == other.host && startTime == other.startTime
        && bootId == other.bootId;
}

bool LockHolderRecord::isOfAnotherComputer() const
{
    return isValid() && host != QSysInfo::machineHostName();
}

bool LockHolderRecord::namesLiveProcessHere() const
{
    if (!isValid() || isOfAnotherComputer())
        return false;
    if (!bootId.isEmpty() && bootId != thisBoot())
        return false;
    if (pid == ::getpid())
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

QByteArray LockHolderRecord::textOf(int fd)
{
    char text[4096];
    const ssize_t got = ::pread(fd, text, sizeof text, 0);
    return got > 0 ? QByteArray(text, int(got)) : QByteArray();
}

QString LockHolderRecord::hostIn(const QByteArray& text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n')).value(2).trimmed();
}
