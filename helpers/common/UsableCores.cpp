#include "UsableCores.h"

#include "RegularFile.h"

#include <QDir>
#include <QThread>

#include <cmath>
#include <limits>
#include <sched.h>

namespace {

// Control files are a line or two; anything longer is no control file.
constexpr qint64 controlFileBytes = 4096;

QByteArray readControlFile(const QString& path)
{
    QByteArray contents;
    readRegularFile(path, controlFileBytes, contents);
    return contents.trimmed();
}

// The smaller of two quotas, 0 standing for none.
double smallerQuota(double a, double b)
{
    return a > 0 && (b <= 0 || a < b) ? a : b;
}

// The CPUs a quota of `quota` in each `period` allows; 0 for none ("max", -1, or
// nothing readable).
double quotaCores(const QByteArray& quota, const QByteArray& period)
{
    bool quotaRead = false;
    bool periodRead = false;
    const double runTime = quota.toDouble(&quotaRead);
    const double periodTime = period.toDouble(&periodRead);
    return quotaRead && periodRead && runTime > 0 && periodTime > 0 ? runTime / periodTime : 0;
}

double cgroup2Quota(const QString& folder)
{
    const QList<QByteArray> fields = readControlFile(folder + QStringLiteral("/cpu.max")).split(' ');
    return fields.size() == 2 ? quotaCores(fields.at(0), fields.at(1)) : 0;
}

double cgroup1Quota(const QString& folder)
{
    return quotaCores(readControlFile(folder + QStringLiteral("/cpu.cfs_quota_us")),
                      readControlFile(folder + QStringLiteral("/cpu.cfs_period_us")));
}

// The folder of the group `group` in the hierarchy mounted at `mount`. A container
// mounts its own group as the hierarchy's top, while /proc/self/cgroup may still name
// it by its path from the machine's top: then the path's leading parts are not there.
QString groupFolder(const QString& mount, const QString& group)
{
    QStringList parts = group.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.contains(QStringLiteral("..")))
        parts.clear();
    for (;;) {
        const QString folder = mount + QLatin1Char('/') + parts.join(QLatin1Char('/'));
        if (parts.isEmpty() || QDir(folder).exists())
            return QDir::cleanPath(folder);
        parts.removeFirst();
    }
}

// The smallest quota of the group in `mount` and of the groups above it, each of which
// holds all below it; 0 for none.
double smallestQuota(const QString& mount, const QString& group, double (*quotaOf)(const QString& folder))
{
    double smallest = 0;
    QString folder = groupFolder(mount, group);
    const QString top = QDir::cleanPath(mount);
    for (;;) {
        smallest = smallerQuota(quotaOf(folder), smallest);
        if (folder.size() <= top.size())
            return smallest;
        folder = folder.left(folder.lastIndexOf(QLatin1Char('/')));
    }
}

} // namespace

int cpuQuotaCores(const QString& root, const QString& membership)
{
    QByteArray lines;
    if (!readRegularFile(membership, 64 * 1024, lines))
        return 0;
    double smallest = 0;
    // Each line is "hierarchy:controllers:group"; cgroup v2 has hierarchy 0 and no
    // controllers listed, mounted at the root or, beside v1 hierarchies, at "unified".
    for (const QByteArray& line : lines.split('\n')) {
        const int first = line.indexOf(':');
        const int second = line.indexOf(':', first + 1);
        if (first < 0 || second < 0)
            continue;
        const QString controllers = QString::fromUtf8(line.mid(first + 1, second - first - 1));
        const QString group = QString::fromUtf8(line.mid(second + 1));
        if (line.left(first) == "0" && controllers.isEmpty()) {
            const bool unifiedOnly = QFile::exists(root + QStringLiteral("/cgroup.controllers"));
            const QString mount = unifiedOnly ? root : root + QStringLiteral("/unified");
            smallest = smallerQuota(smallestQuota(mount, group, cgroup2Quota), smallest);
        } else if (controllers.split(QLatin1Char(',')).contains(QStringLiteral("cpu"))) {
            const QString mount = root + QLatin1Char('/') + controllers;
            smallest = smallerQuota(
                smallestQuota(QDir(mount).exists() ? mount : root + QStringLiteral("/cpu"), group, cgroup1Quota),
                smallest);
        }
    }
    if (smallest <= 0)
        return 0;
    return int(qBound(1.0, std::ceil(smallest), double(std::numeric_limits<int>::max())));
}

int usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    const int allowed = ::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0
        ? CPU_COUNT(&set)
        : qMax(1, QThread::idealThreadCount());
    // Read once: a helper lives shorter than any change of its container's quota.
    static const int quota = cpuQuotaCores();
    return quota > 0 ? qMin(allowed, quota) : allowed;
}
