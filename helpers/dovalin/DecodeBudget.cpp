/*
 * Hands out bytes by ticket. acquire draws a turn and waits until that turn is being served and
 * its bytes fit, then passes the turn on. release gives bytes back and wakes every waiter to check
 * again.
 */
#include "DecodeBudget.h"

DecodeBudget::DecodeBudget(qint64 bytes)
    : budget(qMax<qint64>(0, bytes))
{
}

qint64 DecodeBudget::held() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return used;
}

int DecodeBudget::waiting() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return int(nextTurn - serving);
}

qint64 DecodeBudget::acquire(qint64 bytes)
{
    // Clamping to the budget lets an oversized request run once nothing else is held.
    const qint64 wanted = qBound<qint64>(0, bytes, budget);
    std::unique_lock<std::mutex> lock(mutex);
    const quint64 turn = nextTurn++;
    changed.wait(lock, [&] { return turn == serving && used + wanted <= budget; });
    used += wanted;
    ++serving;
    // The next in line may fit beside this one.
    changed.notify_all();
    return wanted;
}

void DecodeBudget::release(qint64 bytes)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        used -= bytes;
    }
    changed.notify_all();
}
