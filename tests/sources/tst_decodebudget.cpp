/*
 * Checks DecodeBudget under concurrency. 200 pool tasks each hold a DecodeBudget::Share while
 * their body runs; every tenth asks for 1000 against a budget of 100, and the rest ask for 30.
 */
#include "TestEnvironment.h"

#include "DecodeBudget.h"

#include <QRunnable>
#include <QThreadPool>

#include <atomic>

// Pictures decoded side by side share one budget: together they never hold more, and
// one larger than the whole budget decodes alone.
class TestDecodeBudget : public QObject
{
    Q_OBJECT

private slots:
    void sideBySideStayWithinIt();
};

void TestDecodeBudget::sideBySideStayWithinIt()
{
    DecodeBudget budget(100);
    std::atomic<qint64> most{0};
    std::atomic<int> notAlone{0};
    QThreadPool pool;
    pool.setMaxThreadCount(8);
    for (int i = 0; i < 200; ++i) {
        const bool large = i % 10 == 0;
        pool.start(QRunnable::create([&budget, &most, &notAlone, large] {
            const DecodeBudget::Share share(budget, large ? 1000 : 30);
            const qint64 now = budget.inUse();
            qint64 seen = most.load();
            // Keeps a running maximum: on failure compare_exchange_weak reloads seen, and the loop
            // retries while now is still larger.
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            // A large share must find inUse exactly equal to size. A request of 1000 therefore
            // counts as the whole budget of 100, with no other share held beside it.
            if (large && now != budget.size())
                ++notAlone;
            QThread::yieldCurrentThread();
        }));
    }
    pool.waitForDone();
    QVERIFY2(most.load() <= budget.size(), qPrintable(QString::number(most.load())));
    QCOMPARE(notAlone.load(), 0);
    // Every share is destroyed when its task ends, so nothing may remain in use.
    QCOMPARE(budget.inUse(), 0);
}

VORENDA_TEST_MAIN_APP(TestDecodeBudget, QCoreApplication)
#include "tst_decodebudget.moc"
