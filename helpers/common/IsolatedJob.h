#pragma once

#include "AddressSanitizerBuild.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Runs one job in a child process of its own, so that a file that makes a decoder
// hang or crash costs only itself. The deadline is kept by this process, which does
// no decoding: a child still running when it passes is killed. The child writes
// nothing on standard output, leaves no core file, takes on at most JOB_MEMORY_ROOM
// of memory and ends with this process; what its work returns comes back through a
// pipe. Call it while this process runs no other thread: the child is a copy of the
// calling thread alone. Several jobs can run side by side, each in its own child.
namespace IsolatedJob {

// An output line is the most a job usually returns.
constexpr int LINE_RESULT_BYTES = 64 * 1024;

// The memory a job may take on beyond what the helper held when it started it, and the
// most its child may hold in all (its ceiling, a hard limit): a decoded picture is
// refused above 256 MB, and its decoder's reference pictures, the scaled copy and the
// thumbnail's encoding need room beside it. A job that asks for more finds its
// allocations refused, and ends as its code handles that; a child whose ceiling cannot
// be set runs no job. Under AddressSanitizer, freed memory is held back for a while (its
// quarantine, 256 MB), every block has guard zones and the shadow memory counts among
// what is held: it gets that much more room and no ceiling in all.
#if VORENDA_ADDRESS_SANITIZER
constexpr quint64 JOB_MEMORY_ROOM = quint64(1024 + 512) << 20;
constexpr quint64 JOB_MEMORY_CEILING = ~quint64(0);
#else
constexpr quint64 JOB_MEMORY_ROOM = quint64(512) << 20;
constexpr quint64 JOB_MEMORY_CEILING = JOB_MEMORY_ROOM;
#endif

// Threads this process keeps beside the one that starts jobs and that hold no lock a
// child could need (a test harness's watchdog, asleep): a job starts only while the
// process runs no thread but these; else it fails at once. None by default.
void setIdleThreads(int count);
int idleThreads();

// What `work` returned in the child, cut to `maxResultBytes`; empty when it returned
// nothing, or, with the reason in `failure`, when the child crashed, failed or was
// still running after `timeoutMs`.
QByteArray run(const std::function<QByteArray()>& work, int timeoutMs, QString* failure,
               int maxResultBytes = LINE_RESULT_BYTES);

// How one of several jobs ended: as run() tells it, and what its child wrote on
// standard error.
struct Outcome
{
    QByteArray result;
    QString failure;
    QByteArray errors;
};

// Jobs side by side: one per core this process may use, at most 8 (the disk and the
// memory bus are shared), at most one per job, and no more than would fit in a quarter
// of the memory the machine or the process's control group gives (MemoryGiven) if each
// took all its room. At least 1.
int jobsAtOnce(int jobs);

// For each of jobs that write the files `names`, the last one before it that writes
// the same file, or -1: what runEach() and JobQueue take as `follows`.
std::vector<int> followsOfSameName(const QStringList& names);

// Runs `work(0)` to `work(count - 1)` each in a child as run() does, at most `atOnce`
// at a time, and hands their outcomes to `done` in the order of the jobs, each as soon
// as it and all before it have ended. The children's standard error is collected and
// handed over with their outcome, so that the messages of a job come together, in the
// order of the jobs too. A job whose `follows` entry names an earlier job (else -1;
// no entries: none) starts only once that one has ended, as when two jobs write the
// same file and the later one must be what stays.
void runEach(int count, const std::function<QByteArray(int index)>& work, int atOnce, int timeoutMs,
             const std::function<void(int index, const Outcome& outcome)>& done,
             const std::vector<int>& follows = {}, int maxResultBytes = LINE_RESULT_BYTES);

} // namespace IsolatedJob
