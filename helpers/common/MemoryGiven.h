#pragma once

#include <QString>
#include <QtGlobal>

// The memory this process and its children may use: the machine's, or less where the
// control groups it runs in give less.
quint64 memoryGiven();

// The memory limit of the process's control groups: cgroup v2's `memory.max` or v1's
// `memory.limit_in_bytes`, the smallest along its group and the groups above it; 0
// when none holds it. `root` and `membership` as for ControlGroups.
quint64 memoryLimit(const QString& root = QStringLiteral("/sys/fs/cgroup"),
                    const QString& membership = QStringLiteral("/proc/self/cgroup"));
