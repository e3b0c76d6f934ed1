#include "TerminationSignals.h"
#include "TestEnvironment.h"

#include <QSignalSpy>

#include <csignal>

// Termination signals reach the event loop as a Qt signal, each one; a signal the process
// was started ignoring (nohup, a script's background job) stays ignored.
class TestTerminationSignals : public QObject
{
    Q_OBJECT

private slots:
    void caughtSignalsReachTheEventLoop();
    void signalStartedIgnoredStaysIgnored();
};

namespace {

bool ignored(int number)
{
    struct sigaction now = {};
    return ::sigaction(number, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
}

} // namespace

void TestTerminationSignals::caughtSignalsReachTheEventLoop()
{
    TerminationSignals termination;
    QSignalSpy requested(&termination, &TerminationSignals::terminationRequested);
    for (const int number : {SIGTERM, SIGHUP, SIGINT})
        QCOMPARE(::raise(number), 0);
    QTRY_COMPARE_WITH_TIMEOUT(requested.count(), 3, 30000);
    QCOMPARE(requested.at(0).at(0).toInt(), SIGTERM);
    QCOMPARE(requested.at(1).at(0).toInt(), SIGHUP);
    QCOMPARE(requested.at(2).at(0).toInt(), SIGINT);
    QVERIFY(TerminationSignals::requested());
}

// Runs after the object above ended, which gave every signal back to its default.
void TestTerminationSignals::signalStartedIgnoredStaysIgnored()
{
    ::signal(SIGHUP, SIG_IGN);
    TerminationSignals::install();
    QVERIFY(ignored(SIGHUP));
    struct sigaction term = {};
    QCOMPARE(::sigaction(SIGTERM, nullptr, &term), 0);
    QVERIFY(term.sa_handler != SIG_DFL && term.sa_handler != SIG_IGN);
}

VORENDA_TEST_MAIN_APP(TestTerminationSignals, QCoreApplication)
#include "tst_terminationsignals.moc"
