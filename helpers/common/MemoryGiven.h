#pragma once

#include <QtGlobal>

// The memory this process and its children may use: the machine's, or less where the
// control group it runs in (cgroup v2's memory.max up its tree, or v1's
// memory.limit_in_bytes) gives less.
quint64 memoryGiven();
