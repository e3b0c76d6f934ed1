/*
 * Counts the cores a process may use: the CPUs its affinity mask allows, capped by the CPU quota
 * of its control groups. The two quota readers turn cpu.max, or the v1 quota over its period, into
 * a fractional core count. ControlGroups keeps the smallest along the hierarchy, and cpuQuotaCores
 * rounds it up.
 */
#include "UsableCores.h"

#include "ControlGroups.h"

#include <QThread>

#include <cmath>
#include <limits>
#include <sched.h>

namespace {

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
    const QList<QByteArray> fields = ControlGroups::read(folder + QStringLiteral("/cpu.max")).split(' ');
    // cpu.max holds quota and period separated by a space, such as "150000 100000", which gives
    // 1.5 cores. In "max 100000" the first field is not a number, so it yields 0.
    return fields.size() == 2 ? quotaCores(fields.at(0), fields.at(1)) : 0;
}

double cgroup1Quota(const QString& folder)
{
    return quotaCores(ControlGroups::read(folder + QStringLiteral("/cpu.cfs_quota_us")),
                      ControlGroups::read(folder + QStringLiteral("/cpu.cfs_period_us")));
}

} // namespace

int cpuQuotaCores(const QString& root, const QString& membership)
{
    const double smallest =
        ControlGroups(root, membership).smallestLimit(QStringLiteral("cpu"), cgroup2Quota, cgroup1Quota);
    if (smallest <= 0)
        return 0;
    // Rounding up turns 1.5 into 2, and the lower bound makes a quota of 0.2 still give 1.
    return int(qBound(1.0, std::ceil(smallest), double(std::numeric_limits<int>::max())));
}

int usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // When the affinity mask cannot be read or is empty, Qt's thread count stands in.
    const int allowed = ::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0
        ? CPU_COUNT(&set)
        : qMax(1, QThread::idealThreadCount());
    // Read once: a helper lives shorter than any change of its container's quota.
    static const int quota = cpuQuotaCores();
    return quota > 0 ? qMin(allowed, quota) : allowed;
}
