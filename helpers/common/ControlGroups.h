#pragma once

#include <QString>

// The limits the control groups of a process set on it. A limit holds the group it is
// set on and every group below, so the one in force is the smallest along the
// process's group and the groups above it, in cgroup v2 and in the v1 hierarchy of the
// controller. `membership` is the process's /proc/self/cgroup, which names its group
// in each hierarchy; `root` is where the hierarchies are mounted.
class ControlGroups
{
public:
    explicit ControlGroups(const QString& root = QStringLiteral("/sys/fs/cgroup"),
                           const QString& membership = QStringLiteral("/proc/self/cgroup"));

    // The smallest positive limit that `cgroup2Limit` reads from a v2 group's folder
    // or `cgroup1Limit` from a folder of `controller`'s v1 hierarchy; 0 for none.
    double smallestLimit(const QString& controller, double (*cgroup2Limit)(const QString& folder),
                         double (*cgroup1Limit)(const QString& folder)) const;

    // A control file's contents, trimmed; empty when it cannot be read.
    static QByteArray read(const QString& path);

private:
    QString root;
    QString membership;
};
