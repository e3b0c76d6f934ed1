/*
 * Carries out IsolatedJob's calls on top of JobProcess and JobQueue: run() drives one child alone,
 * polling until it is done, and runEach() pulls outcomes from a queue that keeps the order of the
 * jobs. jobsAtOnce() and followsOfSameName() size the queue and chain its jobs.
 */
#include "IsolatedJob.h"

#include "JobProcess.h"
#include "JobQueue.h"
#include "MemoryGiven.h"
#include "UsableCores.h"

#include <QHash>


namespace IsolatedJob {

namespace {

constexpr int MAX_JOBS_AT_ONCE = 8;

int idleThreadCount = 0;

} // namespace

void setIdleThreads(int count)
{
    idleThreadCount = qMax(0, count);
}

int idleThreads()
{
    return idleThreadCount;
}

QByteArray run(const std::function<QByteArray()>& work, int timeoutMs, QString* failure, int maxResultBytes)
{
    JobProcess job(work, timeoutMs, maxResultBytes, JobProcess::Errors::Shared);
    while (!job.isDone())
        JobProcess::waitForAny({&job});
    *failure = job.failure();
    return job.result();
}

int jobsAtOnce(int jobs)
{
    const quint64 byMemory = memoryGiven() / 4 / JOB_MEMORY_ROOM;
    // Example: 8 GiB given with 512 MiB of room makes 8192 / 4 / 512 = 4; with 6 cores and 10 jobs
    // that gives min(6, 10, 8, 4) = 4. The cap of 8 comes before the cast to int, so a large
    // byMemory cannot overflow it.
    return qMax(1, qMin(qMin(usableCores(), jobs), int(qMin<quint64>(MAX_JOBS_AT_ONCE, byMemory))));
}

std::vector<int> followsOfSameName(const QStringList& names)
{
    std::vector<int> follows;
    follows.reserve(size_t(names.size()));
    QHash<QString, int> lastByName;
    for (int i = 0; i < names.size(); ++i) {
        // Looked up before this index is recorded, so names {a, b, a} give {-1, -1, 0}.
        follows.push_back(lastByName.value(names.at(i), -1));
        lastByName.insert(names.at(i), i);
    }
    return follows;
}

void runEach(int count, const std::function<QByteArray(int index)>& work, int atOnce, int timeoutMs,
             const std::function<void(int index, const Outcome& outcome)>& done, const std::vector<int>& follows,
             int maxResultBytes)
{
    JobQueue queue(count, work, atOnce, timeoutMs, follows, JobQueue::Order::OfJobs, maxResultBytes);
    int index = 0;
    Outcome outcome;
    while (queue.next(&index, &outcome))
        done(index, outcome);
}

} // namespace IsolatedJob
