#include "DecodeBudget.h"

namespace {

// Far above the pictures of a cabinet's items (256 KB each) and a pattern's tile
// (16 MB), far below what the workers decoding at once could otherwise hold.
constexpr qint64 sharedBytes = 64 * 1024 * 1024;

} // namespace

DecodeBudget& DecodeBudget::shared()
{
    static DecodeBudget budget(sharedBytes);
    return budget;
}

DecodeBudget::DecodeBudget(qint64 bytes)
    : total(qMax<qint64>(1, bytes))
{
}

qint64 DecodeBudget::inUse() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return used;
}

qint64 DecodeBudget::reserve(qint64 bytes)
{
    // What is larger than the budget takes all of it.
    const qint64 taken = qBound<qint64>(0, bytes, total);
    std::unique_lock<std::mutex> lock(mutex);
    freed.wait(lock, [&] { return used + taken <= total; });
    used += taken;
    return taken;
}

void DecodeBudget::release(qint64 bytes)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        used -= bytes;
    }
    freed.notify_all();
}

DecodeBudget::Share::Share(DecodeBudget& budget, qint64 bytes)
    : budget(budget)
    , bytes(budget.reserve(bytes))
{
}

DecodeBudget::Share::~Share()
{
    budget.release(bytes);
}
