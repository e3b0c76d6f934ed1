#include "ForEachPart.h"

#include "PartThreads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// What the threads of one call share. A helper that starts only after the others took
// every part finds none and ends: the call waits for the parts, not for its helpers,
// which on a busy machine may wait long for a time slice.
struct Parts
{
    Parts(int count, const std::function<void(int)>& work)
        : count(count)
        , work(work)
    {
    }

    void take()
    {
        for (int part = next++; part < count; part = next++) {
            work(part);
            if (++done == count) {
                const std::lock_guard<std::mutex> guard(lock);
                allDone.notify_all();
            }
        }
    }

    void waitForAll()
    {
        std::unique_lock<std::mutex> guard(lock);
        allDone.wait(guard, [this] { return done == count; });
    }

    const int count;
    // Called only for a part taken, so never once every part is done.
    const std::function<void(int)>& work;
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::mutex lock;
    std::condition_variable allDone;
};

// Threads of its own for the parts, where the kept threads are busy with another call.
void onFreshThreads(int parts, int threads, const std::function<void(int)>& work)
{
    const auto shared = std::make_shared<Parts>(parts, work);
    try {
        for (int i = 1; i < std::min(threads, parts); ++i)
            std::thread([shared] { shared->take(); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the threads there are do all the parts.
    }
    shared->take();
    shared->waitForAll();
}

} // namespace

void forEachPart(int parts, int threads, const std::function<void(int)>& work)
{
    const int helpers = std::min(threads, parts) - 1;
    if (helpers <= 0) {
        for (int part = 0; part < parts; ++part)
            work(part);
        return;
    }
    if (!PartThreads::ofThisProcess().run(parts, helpers, work))
        onFreshThreads(parts, threads, work);
}
