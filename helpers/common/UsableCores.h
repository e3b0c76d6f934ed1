#pragma once

#include <QString>

// The cores this process may use: a container or `taskset` may hold it to fewer than
// the machine has, which QThread::idealThreadCount does not see. Both the cores it may
// run on and the CPU quota of its control group count. At least 1.
int usableCores();

// The cores the CPU quota of the process's control group allows, rounded up and at
// least 1; 0 when no quota holds it. The quota is cgroup v2's `cpu.max` or v1's
// `cpu.cfs_quota_us` over `cpu.cfs_period_us`, the smallest along the group and the
// groups above it. `membership` is the process's /proc/self/cgroup, which names its
// group in each hierarchy; `root` is where the hierarchies are mounted.
int cpuQuotaCores(const QString& root = QStringLiteral("/sys/fs/cgroup"),
                  const QString& membership = QStringLiteral("/proc/self/cgroup"));
