#include "MemoryGiven.h"

#include <QByteArray>
#include <QFile>

#include <unistd.h>

namespace {

// The number a control group file holds; 0 for "max", no file or no number.
quint64 limitIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool number = false;
    const quint64 bytes = file.readLine(64).trimmed().toULongLong(&number);
    return number ? bytes : 0;
}

quint64 smaller(quint64 a, quint64 b)
{
    return b > 0 && b < a ? b : a;
}

// The lowest memory.max from the process's group of cgroup v2 up to the root.
quint64 unifiedGroupLimit(quint64 most)
{
    QFile groups(QStringLiteral("/proc/self/cgroup"));
    if (!groups.open(QIODevice::ReadOnly))
        return most;
    for (const QByteArray& line : groups.readAll().split('\n')) {
        if (!line.startsWith("0::/"))
            continue;
        QString group = QString::fromUtf8(line.mid(3)).trimmed();
        for (;;) {
            most = smaller(most, limitIn(QStringLiteral("/sys/fs/cgroup") + group + QStringLiteral("/memory.max")));
            if (group.isEmpty() || group == QLatin1String("/"))
                break;
            group.truncate(group.lastIndexOf(QLatin1Char('/')));
        }
    }
    return most;
}

} // namespace

quint64 memoryGiven()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageBytes = ::sysconf(_SC_PAGESIZE);
    quint64 most = pages > 0 && pageBytes > 0 ? quint64(pages) * quint64(pageBytes) : quint64(4) << 30;
    most = unifiedGroupLimit(most);
    // cgroup v1 states "no limit" as a number near 2^63, above any machine's memory.
    return smaller(most, limitIn(QStringLiteral("/sys/fs/cgroup/memory/memory.limit_in_bytes")));
}
