#include "StoreWriter.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

// The one thread that writes the store: jobs run in the order handed over, a newer job of
// a file replaces one still waiting where what it needs allows (a cabinet's file in the
// older's place, the list behind what came before it, never over a step that counts on
// the older), and each job's end is told on the thread that handed it over, after which
// it no longer counts as waiting.
class TestStoreWriter : public QObject
{
    Q_OBJECT

private slots:
    void runsAtOnceUntilStarted();
    void writesInOrderTheNewestBytesOfEachFile();
    void newerBytesStandWhereTheirNeedsAllow_data();
    void newerBytesStandWhereTheirNeedsAllow();
    void waitsUntilTheEndIsTold();
};

void TestStoreWriter::runsAtOnceUntilStarted()
{
    StoreWriter& writer = StoreWriter::ofProcess();
    QVERIFY(!writer.isStarted());
    QStringList steps;
    writer.submit(QStringLiteral("a"), [&steps] { steps << QStringLiteral("work"); }, this,
                  [&steps] { steps << QStringLiteral("done"); });
    QCOMPARE(steps, QStringList({QStringLiteral("work"), QStringLiteral("done")}));
    QVERIFY(!writer.isBusy());
}

void TestStoreWriter::writesInOrderTheNewestBytesOfEachFile()
{
    StoreWriter& writer = StoreWriter::ofProcess();
    writer.start();
    QSignalSpy idle(&writer, &StoreWriter::idle);
    QSemaphore gate;
    QThread* const gui = QThread::currentThread();
    // Touched only by the writer thread while it runs, read once it is idle.
    auto written = std::make_shared<QStringList>();
    QStringList told;
    bool toldOnGui = true;
    const auto job = [&](const QString& key, const QString& bytes) {
        writer.submit(
            key, [written, key, bytes] { *written << key + QLatin1Char('=') + bytes; }, this,
            [&, key, bytes] {
                told << key + QLatin1Char('=') + bytes;
                toldOnGui = toldOnGui && QThread::currentThread() == gui;
            });
    };
    // Holds the writer until every job below waits.
    writer.submit(QStringLiteral("gate"), [&gate] { gate.acquire(); });
    QTRY_COMPARE(writer.runningKey(), QStringLiteral("gate"));
    job(QStringLiteral("list"), QStringLiteral("1"));
    job(QStringLiteral("cabinet"), QStringLiteral("1"));
    job(QStringLiteral("list"), QStringLiteral("2"));
    job(QStringLiteral("settings"), QStringLiteral("1"));
    job(QStringLiteral("cabinet"), QStringLiteral("2"));
    QCOMPARE(writer.waitingKeys(), QStringList({QStringLiteral("gate"), QStringLiteral("list"),
                                                QStringLiteral("settings"), QStringLiteral("cabinet")}));
    QVERIFY(told.isEmpty());
    gate.release();
    QTRY_COMPARE(idle.count(), 1);
    const QStringList expected = {QStringLiteral("list=2"), QStringLiteral("settings=1"), QStringLiteral("cabinet=2")};
    QCOMPARE(*written, expected);
    QCOMPARE(told, expected);
    QVERIFY(toldOnGui);
    QVERIFY(!writer.isBusy());
}

void TestStoreWriter::newerBytesStandWhereTheirNeedsAllow_data()
{
    // Jobs handed over while the writer is held, as "key=bytes" or a step's name; a
    // "cabinet" file takes the older's place, the "list" goes behind, "remove:" and
    // "step:" jobs are steps. Then what ran, in order.
    QTest::addColumn<QString>("handedOver");
    QTest::addColumn<QString>("ran");
    QTest::newRow("a new cabinet's newer bytes before the list naming it")
        << "cabinet=1 list=1 cabinet=2" << "cabinet=2 list=1";
    QTest::newRow("the list behind the cabinet files before it") << "list=1 cabinet=1 list=2" << "cabinet=1 list=2";
    QTest::newRow("the list not naming a removed file stays before the removal")
        << "list=1 remove:cabinet list=2" << "list=1 remove:cabinet list=2";
    QTest::newRow("the list stays before a step that counts on it")
        << "cabinet=1 list=1 step:saved list=2" << "cabinet=1 list=1 step:saved list=2";
    QTest::newRow("a third list replaces the second, not the one kept")
        << "list=1 remove:cabinet list=2 other=1 list=3" << "list=1 remove:cabinet other=1 list=3";
    QTest::newRow("a cabinet's newer bytes before a step after it")
        << "cabinet=1 step:saved cabinet=2" << "cabinet=2 step:saved";
    QTest::newRow("steps are never merged") << "step:saved remove:cabinet step:saved remove:cabinet"
                                            << "step:saved remove:cabinet step:saved remove:cabinet";
}

void TestStoreWriter::newerBytesStandWhereTheirNeedsAllow()
{
    QFETCH(QString, handedOver);
    QFETCH(QString, ran);
    StoreWriter& writer = StoreWriter::ofProcess();
    writer.start();
    QSemaphore gate;
    // Touched only by the writer thread while it runs, read once it is idle.
    auto written = std::make_shared<QStringList>();
    QStringList told;
    writer.submit(QStringLiteral("gate"), [&gate] { gate.acquire(); });
    QTRY_COMPARE(writer.runningKey(), QStringLiteral("gate"));
    for (const QString& each : handedOver.split(QLatin1Char(' '))) {
        const QString key = each.section(QLatin1Char('='), 0, 0);
        const StoreWriter::Order order = key.startsWith(QLatin1String("remove:")) || key.startsWith(QLatin1String("step:"))
            ? StoreWriter::Order::Step
            : key == QLatin1String("cabinet") ? StoreWriter::Order::InPlace
                                              : StoreWriter::Order::Behind;
        writer.submit(
            key, [written, each] { *written << each; }, this, [&told, each] { told << each; }, order);
    }
    gate.release();
    QTRY_VERIFY(!writer.isBusy());
    const QStringList expected = ran.split(QLatin1Char(' '));
    QCOMPARE(*written, expected);
    // Only a replaced job goes untold.
    QCOMPARE(told, expected);
}

void TestStoreWriter::waitsUntilTheEndIsTold()
{
    StoreWriter& writer = StoreWriter::ofProcess();
    writer.start();
    QSemaphore worked;
    bool told = false;
    writer.submit(QStringLiteral("list"), [&worked] { worked.release(); }, this, [&told] { told = true; });
    // The work is done, but its end not yet told: not saved yet.
    worked.acquire();
    // Not by an event loop, which would tell the end.
    while (!writer.runningKey().isEmpty())
        QThread::yieldCurrentThread();
    QVERIFY(writer.isWaiting(QStringLiteral("list")));
    QVERIFY(!told);
    QTRY_VERIFY(told);
    QVERIFY(!writer.isWaiting(QStringLiteral("list")));
    // A job whose context went is not told, and ends all the same.
    auto context = std::make_unique<QObject>();
    QSemaphore release;
    bool toldGone = false;
    writer.submit(QStringLiteral("gone"), [&release] { release.acquire(); }, context.get(), [&toldGone] { toldGone = true; });
    context.reset();
    release.release();
    QTRY_VERIFY(!writer.isBusy());
    QVERIFY(!toldGone);
}

QTEST_GUILESS_MAIN(TestStoreWriter)
#include "tst_storewriter.moc"
