#include "MemoryGiven.h"

#include "ControlGroups.h"

#include <unistd.h>

namespace {

// Bytes a control file states; 0 for "max", no file or no number. cgroup v1 states
// "no limit" as a number near 2^63, above any machine's memory: that is none too.
double limitBytes(const QString& path)
{
    bool number = false;
    const double bytes = ControlGroups::read(path).toDouble(&number);
    return number && bytes > 0 && bytes < double(quint64(1) << 60) ? bytes : 0;
}

double cgroup2Limit(const QString& folder)
{
    return limitBytes(folder + QStringLiteral("/memory.max"));
}

double cgroup1Limit(const QString& folder)
{
    return limitBytes(folder + QStringLiteral("/memory.limit_in_bytes"));
}

} // namespace

quint64 memoryLimit(const QString& root, const QString& membership)
{
    return quint64(ControlGroups(root, membership).smallestLimit(QStringLiteral("memory"), cgroup2Limit, cgroup1Limit));
}

quint64 memoryGiven()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageBytes = ::sysconf(_SC_PAGESIZE);
    const quint64 machine = pages > 0 && pageBytes > 0 ? quint64(pages) * quint64(pageBytes) : quint64(4) << 30;
    const quint64 limit = memoryLimit();
    return limit > 0 && limit < machine ? limit : machine;
}
