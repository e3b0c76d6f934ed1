#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <mutex>

// One memory budget for pictures decoded side by side: a decoding reserves the bytes of
// its picture first and waits while others hold too much of the budget, so that the
// workers reading a cabinet's pictures never hold more than it together, however many
// there are. A picture larger than the whole budget waits until it decodes alone.
// Safe on any thread.
class DecodeBudget
{
public:
    // The budget the cached pictures of this program share.
    static DecodeBudget& shared();

    explicit DecodeBudget(qint64 bytes);
    DecodeBudget(const DecodeBudget&) = delete;
    DecodeBudget& operator=(const DecodeBudget&) = delete;

    // Bytes reserved until it goes.
    class Share
    {
    public:
        Share(DecodeBudget& budget, qint64 bytes);
        ~Share();
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

    private:
        DecodeBudget& budget;
        qint64 bytes;
    };

    qint64 size() const { return total; }
    // The bytes reserved now.
    qint64 inUse() const;

private:
    qint64 reserve(qint64 bytes);
    void release(qint64 bytes);

    const qint64 total;
    mutable std::mutex mutex;
    std::condition_variable freed;
    qint64 used = 0;
};
