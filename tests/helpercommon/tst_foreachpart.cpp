#include "ForEachPart.h"
#include "HarnessThreads.h"
#include "TestEnvironment.h"

#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

// forEachPart on the threads a process keeps: every part exactly once, call after call,
// from two callers at once, and in a process forked from one whose threads are waiting;
// a part that throws, on the calling thread or a kept one, ends the call only once no
// other thread works on it.
class TestForEachPart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { allowHarnessThreads(); }
    void everyPartOnce_data();
    void everyPartOnce();
    void twoCallersAtOnce();
    void forkedProcessHasThreadsOfItsOwn();
    void throwingPartEndsTheCall_data();
    void throwingPartEndsTheCall();
};

namespace {

// How often each part was done by one call; false unless each was done once.
bool eachOnce(int parts, int threads)
{
    std::vector<std::atomic<int>> done(size_t(qMax(parts, 0)));
    forEachPart(parts, threads, [&](int part) { ++done[size_t(part)]; });
    for (const std::atomic<int>& count : done)
        if (count != 1)
            return false;
    return true;
}

} // namespace

void TestForEachPart::everyPartOnce_data()
{
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("threads");
    QTest::newRow("no parts") << 0 << 8;
    QTest::newRow("one thread") << 100 << 1;
    QTest::newRow("more threads than parts") << 3 << 8;
    QTest::newRow("more parts than threads") << 1000 << 4;
    // A call wanting more threads than the last one had starts the rest.
    QTest::newRow("more threads than before") << 1000 << 12;
}

void TestForEachPart::everyPartOnce()
{
    QFETCH(int, parts);
    QFETCH(int, threads);
    for (int call = 0; call < 50; ++call)
        QVERIFY2(eachOnce(parts, threads), qPrintable(QStringLiteral("call %1").arg(call)));
}

void TestForEachPart::twoCallersAtOnce()
{
    // The second caller finds the kept threads at work, and does its parts itself.
    std::atomic<bool> allOnce{true};
    auto caller = [&] {
        for (int call = 0; call < 200; ++call)
            if (!eachOnce(64, 4))
                allOnce = false;
    };
    std::thread other(caller);
    caller();
    other.join();
    QVERIFY(allOnce);
}

void TestForEachPart::forkedProcessHasThreadsOfItsOwn()
{
    QVERIFY(eachOnce(64, 4)); // the parent's threads start, then wait
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0)
        ::_exit(eachOnce(64, 4) && eachOnce(1000, 8) ? 0 : 1);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY(eachOnce(64, 4));
}

void TestForEachPart::throwingPartEndsTheCall_data()
{
    QTest::addColumn<bool>("callerThrows");
    QTest::newRow("on the calling thread, a kept one in a part") << true;
    QTest::newRow("on a kept thread") << false;
}

void TestForEachPart::throwingPartEndsTheCall()
{
    QFETCH(bool, callerThrows);
    // Two parts on two threads, each thread in a part at once: each thread's part waits
    // for the other's, so that neither can take both, whatever the order they come in.
    std::mutex mutex;
    std::condition_variable changed;
    bool helperInPart = false;
    bool callerLeaving = false;
    bool helperDone = false;
    const std::thread::id caller = std::this_thread::get_id();
    const auto work = [&](int) {
        std::unique_lock<std::mutex> lock(mutex);
        if (std::this_thread::get_id() == caller) {
            changed.wait(lock, [&] { return helperInPart; });
            callerLeaving = true;
            changed.notify_all();
            if (callerThrows)
                throw std::runtime_error("caller");
            return;
        }
        helperInPart = true;
        changed.notify_all();
        if (!callerThrows)
            throw std::runtime_error("helper");
        // Still at work when the caller's part throws: the call may end only after this.
        changed.wait(lock, [&] { return callerLeaving; });
        lock.unlock();
        std::this_thread::yield();
        lock.lock();
        helperDone = true;
    };
    QString thrown;
    try {
        forEachPart(2, 2, work);
    } catch (const std::runtime_error& failure) {
        thrown = QString::fromLatin1(failure.what());
    }
    QCOMPARE(thrown, callerThrows ? QStringLiteral("caller") : QStringLiteral("helper"));
    {
        const std::lock_guard<std::mutex> lock(mutex);
        QCOMPARE(helperDone, callerThrows);
    }
    // The kept threads serve the next call.
    QVERIFY(eachOnce(1000, 4));
}

VORENDA_TEST_MAIN(TestForEachPart)
#include "tst_foreachpart.moc"
