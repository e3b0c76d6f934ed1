#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TrayHost.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QtTest>

// The status icon of the real program in a status area: a left click shows the
// cabinets, and hides them again when all are shown.
class TestStatusIconX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void clickShowsAndHidesTheCabinets();

private:
    RunningVorenda vorenda;
};

void TestStatusIconX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
}

void TestStatusIconX11::cleanup()
{
    vorenda.stop();
}

void TestStatusIconX11::clickShowsAndHidesTheCabinets()
{
    TrayHost tray;
    QVERIFY(QTest::qWaitFor([&] { return tray.isReady(); }, 10000));
    // A first start makes a cabinet; the next one, with a status area, shows none.
    vorenda.resetToFirstStart();
    QVERIFY(vorenda.start());
    QVERIFY(!RunningVorenda::waitForCabinet().isEmpty());
    QVERIFY(RunningVorenda::dismissFirstRunWindows());
    QTRY_COMPARE_WITH_TIMEOUT(vorenda.listedIds().size(), 1, 10000);
    QVERIFY(vorenda.terminate());
    QVERIFY(vorenda.start());
    QTRY_VERIFY_WITH_TIMEOUT(!tray.icons().isEmpty(), 30000);
    QVERIFY(RunningVorenda::cabinetWindows().isEmpty());

    // Two clicks closer in time than a double click would be one double click, which
    // must not show and hide at once: the test lets that time pass between its clicks.
    const auto clickIcon = [&] {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        return RunningVorenda::clickAt(tray.icons().last().center());
    };
    QVERIFY(clickIcon());
    const QString window = RunningVorenda::waitForCabinet();
    QVERIFY(!window.isEmpty());
    QVERIFY(clickIcon());
    QTRY_VERIFY_WITH_TIMEOUT(RunningVorenda::cabinetWindows().isEmpty(), 15000);
    QVERIFY(clickIcon());
    QTRY_COMPARE_WITH_TIMEOUT(RunningVorenda::cabinetWindows(), QStringList{window}, 15000);
    QVERIFY(vorenda.terminate());
}

VORENDA_TEST_MAIN(TestStatusIconX11)
#include "tst_statusicon_x11.moc"
