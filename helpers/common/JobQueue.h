#pragma once

#include "IsolatedJob.h"

#include <QByteArray>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class JobProcess;

// The jobs of one helper run, each in a child of its own (see IsolatedJob), and the two
// rules all the helpers keep for them: no more children at once than asked, and a job
// that names an earlier one (two jobs that write one thumbnail) starts only once that
// one has ended, so that the later one's file is what stays. Outcomes are handed over
// in the order of the jobs or in the order they end.
class JobQueue
{
public:
    enum class Order { OfJobs, OfEnding };

    // `follows[i]` is the earlier job that job i waits for, or -1 (no entries: none).
    JobQueue(int count, std::function<QByteArray(int index)> work, int atOnce, int timeoutMs,
             std::vector<int> follows, Order order, int maxResultBytes = IsolatedJob::LINE_RESULT_BYTES);
    // Children still running are killed.
    ~JobQueue();
    JobQueue(const JobQueue&) = delete;
    JobQueue& operator=(const JobQueue&) = delete;

    // Waits for the next outcome in the queue's order; false once every job was handed.
    bool next(int* index, IsolatedJob::Outcome* outcome);

private:
    bool mayStart(int index) const;
    void startWhatMay();
    bool takeDone(int* index, IsolatedJob::Outcome* outcome);

    const int count;
    const std::function<QByteArray(int)> work;
    const int atOnce;
    const int timeoutMs;
    const std::vector<int> follows;
    const Order order;
    const int maxResultBytes;
    std::vector<bool> started;
    std::vector<bool> ended;
    int firstNotStarted = 0;
    int handed = 0;
    int handedInOrder = 0; // the jobs before this one are all handed over
    std::map<int, std::unique_ptr<JobProcess>> jobs; // started and not yet handed
};
