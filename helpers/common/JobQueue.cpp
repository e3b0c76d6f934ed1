/*
 * Schedules the children of IsolatedJob::runEach. Each pass of next() starts what may start, marks
 * the jobs found done as ended, and hands out one finished outcome when it may; otherwise it waits
 * on the running children's pipes. These steps share the per-job started and ended flags and the
 * handed counts.
 */
#include "JobQueue.h"

#include "JobProcess.h"

namespace {

// In the order of the jobs, outcomes of jobs that ended before an earlier one are held
// back for it: no more than this many beyond those running, so that a slow job holds
// back little.
constexpr int MAX_HELD_BACK = 32;

} // namespace

// A negative count runs nothing, and an atOnce below 1 still runs one job at a time.
JobQueue::JobQueue(int count, std::function<QByteArray(int)> work, int atOnce, int timeoutMs,
                   std::vector<int> follows, Order order, int maxResultBytes)
    : count(qMax(0, count))
    , work(std::move(work))
    , atOnce(qMax(1, atOnce))
    , timeoutMs(timeoutMs)
    , follows(std::move(follows))
    , order(order)
    , maxResultBytes(maxResultBytes)
    , started(size_t(this->count), false)
    , ended(size_t(this->count), false)
{
}

JobQueue::~JobQueue() = default;

bool JobQueue::mayStart(int index) const
{
    if (started[size_t(index)])
        return false;
    // Example: with atOnce 4 and job 10 the next to hand out, jobs up to 45 may start; job 46
    // waits until earlier outcomes are handed.
    if (order == Order::OfJobs && index - handedInOrder >= atOnce + MAX_HELD_BACK)
        return false;
    const int earlier = index < int(follows.size()) ? follows[size_t(index)] : -1;
    // An entry that names no job, or one at or after this index, places no wait.
    return earlier < 0 || earlier >= index || ended[size_t(earlier)];
}

void JobQueue::startWhatMay()
{
    // A job whose child could not be started is done at once and takes no slot.
    int running = 0;
    for (const auto& job : jobs)
        running += job.second->isDone() ? 0 : 1;
    while (firstNotStarted < count && started[size_t(firstNotStarted)])
        ++firstNotStarted;
    // A job waiting for an earlier one is passed over: those after it may start.
    for (int index = firstNotStarted; index < count && running < atOnce; ++index) {
        if (!mayStart(index))
            continue;
        started[size_t(index)] = true;
        auto job = std::make_unique<JobProcess>([this, index] { return work(index); }, timeoutMs, maxResultBytes,
                                                JobProcess::Errors::Collected);
        running += job->isDone() ? 0 : 1;
        jobs.emplace(index, std::move(job));
    }
}

bool JobQueue::takeDone(int* index, IsolatedJob::Outcome* outcome)
{
    for (auto job = jobs.begin(); job != jobs.end(); ++job) {
        if (!job->second->isDone())
            continue;
        // In job order, only the job at handedInOrder is handed out; a later one that is done
        // stays in the map, its outcome held back.
        if (order == Order::OfJobs && job->first != handedInOrder)
            return false;
        *index = job->first;
        *outcome = IsolatedJob::Outcome{job->second->result(), job->second->failure(), job->second->errors()};
        jobs.erase(job);
        ++handed;
        // Moves past the job just handed and any after it that have ended and left the map,
        // stopping at the first one still held or still running.
        while (handedInOrder < count && ended[size_t(handedInOrder)] && !jobs.count(handedInOrder))
            ++handedInOrder;
        return true;
    }
    return false;
}

bool JobQueue::next(int* index, IsolatedJob::Outcome* outcome)
{
    while (handed < count) {
        startWhatMay();
        std::vector<JobProcess*> running;
        for (const auto& job : jobs) {
            // Marked before takeDone() and the next startWhatMay(), so jobs that follow this one
            // may start and handedInOrder may move past it.
            if (job.second->isDone())
                ended[size_t(job.first)] = true;
            else
                running.push_back(job.second.get());
        }
        if (takeDone(index, outcome))
            return true;
        JobProcess::waitForAny(running);
    }
    return false;
}
