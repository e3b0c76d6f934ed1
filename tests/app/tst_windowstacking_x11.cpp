#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "WindowManagerRun.h"
#include "X11Properties.h"

#include <QWidget>

// The real program's panels and questions under a window manager: each is the dialog of
// the cabinet it was opened from (WM_TRANSIENT_FOR) and stands above that cabinet, but
// another program's window that the user brings forward covers it as it covers the
// cabinet; it does not float over the whole desktop. A second start of the program
// brings its cabinet in front of that window.
class TestWindowStackingX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void dialogsGoBehindAnotherProgramWithTheirCabinet_data();
    void dialogsGoBehindAnotherProgramWithTheirCabinet();
    void secondStartBringsTheCabinetAboveAnotherProgram();

private:
    // Whether the window manager stacks the windows of `bottomFirst` in that order
    // (others may lie between them).
    static bool stackedInOrder(const QStringList& bottomFirst);
    static bool activate(const QString& window);
    // A start past the first, whose cabinet shows without a status area; the cabinet's
    // window, empty when any of it failed.
    QString startWithACabinet();

    WindowManagerRun windowManager;
    RunningVorenda vorenda;
    TextProbe probe;
};

void TestWindowStackingX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
    QString error;
    QVERIFY2(windowManager.start(&error), qPrintable(error));
}

void TestWindowStackingX11::cleanup()
{
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
}

bool TestWindowStackingX11::stackedInOrder(const QStringList& bottomFirst)
{
    const QStringList order = X11Properties::stackingOrder();
    int last = -1;
    for (const QString& window : bottomFirst) {
        const int at = order.indexOf(window);
        if (at <= last)
            return false;
        last = at;
    }
    return true;
}

bool TestWindowStackingX11::activate(const QString& window)
{
    return RunningVorenda::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
}

QString TestWindowStackingX11::startWithACabinet()
{
    vorenda.resetToFirstStart();
    if (!vorenda.start() || vorenda.waitForCabinet().isEmpty() || !RunningVorenda::dismissFirstRunWindows()
        || !QTest::qWaitFor([this] { return vorenda.listedIds().size() == 1; }, 10000) || !vorenda.terminate())
        return QString();
    vorenda.useTextProbe(&probe);
    if (!vorenda.start())
        return QString();
    return RunningVorenda::waitForCabinet();
}

void TestWindowStackingX11::dialogsGoBehindAnotherProgramWithTheirCabinet_data()
{
    QTest::addColumn<QStringList>("menuPath");
    QTest::addColumn<QString>("title"); // empty: a question, titled as the cabinet is
    QTest::newRow("Preferences") << QStringList{QStringLiteral("Personalize"), QStringLiteral("Preferences...")}
                                 << QStringLiteral("Vorenda Preferences");
    QTest::newRow("delete question") << QStringList{QStringLiteral("Delete Cabinet")} << QString();
}

void TestWindowStackingX11::dialogsGoBehindAnotherProgramWithTheirCabinet()
{
    QFETCH(QStringList, menuPath);
    QFETCH(QString, title);
    const QString cabinet = startWithACabinet();
    QVERIFY(!cabinet.isEmpty());

    const QRect geometry = RunningVorenda::windowGeometry(cabinet);
    const QPoint free(geometry.center().x(), geometry.y() + geometry.height() * 3 / 4);
    QVERIFY(RunningVorenda::xdotool(
        {QStringLiteral("mousemove"), QString::number(free.x()), QString::number(free.y())}));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("click"), QStringLiteral("3")}));
    for (const QString& entry : menuPath) {
        const TextProbe::Window menu = probe.waitForWindow(QStringLiteral("PopupMenu"), entry);
        QVERIFY2(!menu.isNull(), qPrintable(entry));
        QVERIFY(RunningVorenda::clickAt(menu.rectOf(entry).center()));
    }
    QString dialog;
    if (title.isEmpty()) {
        QStringList windows;
        QVERIFY(QTest::qWaitFor([&] { return (windows = RunningVorenda::cabinetWindows()).size() == 2; }, 15000));
        windows.removeAll(cabinet);
        dialog = windows.first();
    } else {
        dialog = RunningVorenda::waitForWindow(QStringLiteral("^") + title + QStringLiteral("$"));
    }
    QVERIFY(!dialog.isEmpty());
    const auto id = xcb_window_t(dialog.toUInt());
    QCOMPARE(X11Properties::property32(id, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW),
             QVector<quint32>{cabinet.toUInt()});
    QVERIFY(!X11Properties::property32(id, "_NET_WM_STATE", XCB_ATOM_ATOM)
                 .contains(X11Properties::atom("_NET_WM_STATE_ABOVE")));
    QVERIFY(QTest::qWaitFor([&] { return stackedInOrder({cabinet, dialog}); }, 10000));

    // The user switches to a browser that fills the screen: it covers both.
    QWidget browser;
    browser.setWindowTitle(QStringLiteral("Browser"));
    browser.resize(geometry.size() * 2);
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    const QString other = QString::number(browser.winId());
    QVERIFY(activate(other));
    QVERIFY2(QTest::qWaitFor([&] { return stackedInOrder({cabinet, other}) && stackedInOrder({dialog, other}); },
                             10000),
             qPrintable(X11Properties::stackingOrder().join(QLatin1Char(' ')) + QStringLiteral(" cabinet ") + cabinet
                        + QStringLiteral(" dialog ") + dialog + QStringLiteral(" browser ") + other));

    // Back to the cabinet: its dialog comes up with it, above it.
    QVERIFY(activate(cabinet));
    QVERIFY2(QTest::qWaitFor([&] { return stackedInOrder({other, cabinet, dialog}); }, 10000),
             qPrintable(X11Properties::stackingOrder().join(QLatin1Char(' '))));
    QVERIFY(vorenda.terminate());
}

// Started again while a browser covers its cabinet: the running program brings the
// cabinet in front of the browser.
void TestWindowStackingX11::secondStartBringsTheCabinetAboveAnotherProgram()
{
    const QString cabinet = startWithACabinet();
    QVERIFY(!cabinet.isEmpty());
    QWidget browser;
    browser.setWindowTitle(QStringLiteral("Browser"));
    browser.resize(RunningVorenda::windowGeometry(cabinet).size() * 2);
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    const QString other = QString::number(browser.winId());
    QVERIFY(activate(other));
    QVERIFY(QTest::qWaitFor([&] { return stackedInOrder({cabinet, other}); }, 10000));

    QVERIFY(RunningVorenda::startAgain());
    QVERIFY2(QTest::qWaitFor([&] { return stackedInOrder({other, cabinet}); }, 10000),
             qPrintable(X11Properties::stackingOrder().join(QLatin1Char(' ')) + QStringLiteral(" cabinet ") + cabinet
                        + QStringLiteral(" browser ") + other));
    QVERIFY(vorenda.terminate());
}

VORENDA_TEST_MAIN(TestWindowStackingX11)
#include "tst_windowstacking_x11.moc"
