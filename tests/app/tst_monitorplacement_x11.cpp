#include "MonitorSwitch.h"
#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "WindowManagerRun.h"

#include <algorithm>

// The real program on a desktop of two monitors, under a window manager: new windows open
// where the user works. The first start opens on the monitor under the pointer; from a
// cabinet on the second monitor a new cabinet opens there, beside it, with its Quick
// Start over it, and a panel opens centred over the cabinet it came from.
class TestMonitorPlacementX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void firstStartOpensUnderThePointer();
    void windowsOpenOverTheCabinetTheyCameFrom_data();
    void windowsOpenOverTheCabinetTheyCameFrom();
    void aPanelComesOntoTheScreenLeft();

private:
    // A first start, its wizard dismissed and its cabinet moved to the second monitor,
    // then a start with the probe; the cabinet's window, empty when any of it failed.
    QString startOnTheSecondMonitor();
    // Opens the cabinet's menu on a free place and clicks the entries of `menuPath`; an
    // entry "* Style" is the first style of the submenu open then.
    bool choose(const QString& cabinet, const QStringList& menuPath);
    static bool pointAt(const QPoint& point);
    static QString geometryText(const QRect& rect);

    const QRect first{0, 0, 1280, 800};
    const QRect second{1280, 0, 1280, 1024};
    WindowManagerRun windowManager;
    RunningVorenda vorenda;
    TextProbe probe;
};

void TestMonitorPlacementX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under with-two-monitors)");
    // Listing the monitors also has the server look at its outputs again: until then the
    // dummy driver tells a program starting that the second one is not connected.
    QCOMPARE(MonitorSwitch::monitors(), (QList<QRect>{first, second}));
    QVERIFY(vorenda.configure());
    QString error;
    QVERIFY2(windowManager.start(&error), qPrintable(error));
}

void TestMonitorPlacementX11::cleanup()
{
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
    QVERIFY(MonitorSwitch::restore());
    QVERIFY(MonitorSwitch::waitForScreens({first, second}));
}

bool TestMonitorPlacementX11::pointAt(const QPoint& point)
{
    return RunningVorenda::xdotool(
        {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
}

QString TestMonitorPlacementX11::geometryText(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

void TestMonitorPlacementX11::firstStartOpensUnderThePointer()
{
    vorenda.resetToFirstStart();
    QVERIFY(pointAt(second.center()));
    QVERIFY(vorenda.start());
    const QString cabinet = RunningVorenda::waitForCabinet();
    QVERIFY(!cabinet.isEmpty());
    const QString wizard = RunningVorenda::waitForWindow(QStringLiteral("^Welcome to Vorenda$"));
    QVERIFY(!wizard.isEmpty());
    for (const QString& window : {cabinet, wizard}) {
        const QRect geometry = RunningVorenda::windowGeometry(window);
        QVERIFY2(second.contains(geometry), qPrintable(geometryText(geometry)));
    }
    QVERIFY(vorenda.terminate());
}

QString TestMonitorPlacementX11::startOnTheSecondMonitor()
{
    vorenda.resetToFirstStart();
    vorenda.useTextProbe(&probe);
    if (!vorenda.start())
        return QString();
    const QString cabinet = RunningVorenda::waitForCabinet();
    const QPoint place = second.topLeft() + QPoint(300, 100);
    // The program saves where it knows its cabinet to be when it ends: on a busy machine
    // the move can reach X well before it reaches the program.
    const auto programSeesItMoved = [&] {
        const QList<TextProbe::Window> windows = probe.windows();
        return std::any_of(windows.cbegin(), windows.cend(),
                           [&](const TextProbe::Window& window) { return second.contains(window.rect().center()); });
    };
    if (cabinet.isEmpty() || !RunningVorenda::dismissFirstRunWindows()
        || !QTest::qWaitFor([this] { return vorenda.listedIds().size() == 1; }, 10000)
        || !RunningVorenda::xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), cabinet,
                                     QString::number(place.x()), QString::number(place.y())})
        || !QTest::qWaitFor([&] { return RunningVorenda::windowGeometry(cabinet).topLeft() == place; }, 10000)
        || !QTest::qWaitFor(programSeesItMoved, 15000) || !vorenda.terminate())
        return QString();
    if (!vorenda.start())
        return QString();
    return RunningVorenda::waitForCabinet();
}

bool TestMonitorPlacementX11::choose(const QString& cabinet, const QStringList& menuPath)
{
    const QRect geometry = RunningVorenda::windowGeometry(cabinet);
    if (!pointAt(QPoint(geometry.center().x(), geometry.y() + geometry.height() * 3 / 4))
        || !RunningVorenda::xdotool({QStringLiteral("click"), QStringLiteral("3")}))
        return false;
    for (const QString& entry : menuPath) {
        QRect place;
        const bool found = QTest::qWaitFor(
            [&] {
                for (const TextProbe::Window& menu : probe.windows()) {
                    if (menu.nodes.first().role != QStringLiteral("PopupMenu"))
                        continue;
                    for (const QString& name : menu.names()) {
                        const bool style = entry == QStringLiteral("* Style") && name.endsWith(QStringLiteral(" Style"));
                        if (style || name == entry) {
                            place = menu.rectOf(name);
                            return true;
                        }
                    }
                }
                return false;
            },
            15000);
        if (!found || !RunningVorenda::clickAt(place.center())) {
            qWarning("no menu entry \"%s\" to click", qPrintable(entry));
            return false;
        }
    }
    return true;
}

void TestMonitorPlacementX11::windowsOpenOverTheCabinetTheyCameFrom_data()
{
    QTest::addColumn<QStringList>("menuPath");
    QTest::addColumn<QString>("title"); // of the window that opens over the one it came from
    // How many times the menu is chosen to make a cabinet, which the window opens over; 0:
    // the menu makes none, and the window opens over the cabinet it was chosen in.
    QTest::addColumn<int>("made");
    QTest::addColumn<bool>("centred"); // else along the monitor's right edge
    const QStringList newCabinet{QStringLiteral("New Cabinet"), QStringLiteral("* Style")};
    QTest::newRow("Preferences") << QStringList{QStringLiteral("Personalize"), QStringLiteral("Preferences...")}
                                 << QStringLiteral("Vorenda Preferences") << 0 << true;
    QTest::newRow("New Cabinet") << newCabinet << QStringLiteral("Quick Start") << 1 << true;
    QTest::newRow("New Cabinet twice from the same one") << newCabinet << QStringLiteral("Quick Start") << 2 << true;
    QTest::newRow("Quick Start Guide")
        << QStringList{QStringLiteral("Help & Support"), QStringLiteral("Quick Start Guide")}
        << QStringLiteral("Vorenda Quick Start Guide") << 0 << false;
}

void TestMonitorPlacementX11::windowsOpenOverTheCabinetTheyCameFrom()
{
    QFETCH(QStringList, menuPath);
    QFETCH(QString, title);
    QFETCH(int, made);
    QFETCH(bool, centred);
    const QString cabinet = startOnTheSecondMonitor();
    QVERIFY(!cabinet.isEmpty());
    const QRect from = RunningVorenda::windowGeometry(cabinet);
    QVERIFY2(second.contains(from), qPrintable(geometryText(from)));
    // The pointer goes back to the first monitor: the windows follow the cabinet, not it.
    QVERIFY(choose(cabinet, menuPath));
    QVERIFY(pointAt(first.center()));

    QString owner = cabinet;
    QStringList cabinets{cabinet};
    QList<QPoint> places{from.topLeft()};
    for (int count = 1; count <= made; ++count) {
        if (count > 1) {
            // Once more from the first cabinet, brought in front of the one made from it,
            // once the user has closed the window over that one.
            const QString pattern = QStringLiteral("^") + title + QStringLiteral("$");
            const QString over = RunningVorenda::waitForWindow(pattern);
            QVERIFY(!over.isEmpty());
            QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), over}));
            QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Escape")}));
            QVERIFY(QTest::qWaitFor([&] { return RunningVorenda::visibleWindows(pattern).isEmpty(); }, 15000));
            QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), cabinet}));
            QVERIFY(choose(cabinet, menuPath));
            QVERIFY(pointAt(first.center()));
        }
        QStringList now;
        QVERIFY(QTest::qWaitFor([&] { return (now = RunningVorenda::cabinetWindows()).size() == count + 1; }, 15000));
        for (const QString& known : qAsConst(cabinets))
            now.removeAll(known);
        QCOMPARE(now.size(), 1);
        owner = now.first();
        cabinets << owner;
        const QRect geometry = RunningVorenda::windowGeometry(owner);
        QVERIFY2(second.contains(geometry), qPrintable(geometryText(geometry)));
        // Cascaded: down and to the right of the one it was made from, and on top of no
        // other, so that every cabinet shows its top.
        QVERIFY2(geometry.x() > from.x() && geometry.y() > from.y() && !places.contains(geometry.topLeft()),
                 qPrintable(geometryText(geometry) + QStringLiteral(" from ") + geometryText(from)));
        places << geometry.topLeft();
    }
    const QString window = RunningVorenda::waitForWindow(QStringLiteral("^") + title + QStringLiteral("$"));
    QVERIFY(!window.isEmpty());
    const QRect over = RunningVorenda::windowGeometry(owner);
    const QRect opened = RunningVorenda::windowGeometry(window);
    if (!centred) {
        // Along the monitor's right edge, the window manager's border between them.
        QVERIFY2(second.contains(opened.center()) && second.right() - opened.right() <= 16,
                 qPrintable(geometryText(opened)));
        QVERIFY(vorenda.terminate());
        return;
    }
    QVERIFY2(second.contains(opened), qPrintable(geometryText(opened)));
    // Centred over its owner; the window manager's frame may shift it by its title bar.
    const QPoint off = opened.center() - over.center();
    QVERIFY2(qAbs(off.x()) <= 8 && qAbs(off.y()) <= 40,
             qPrintable(geometryText(opened) + QStringLiteral(" over ") + geometryText(over)));
    QVERIFY(vorenda.terminate());
}

// A panel open on the second monitor when it goes away comes wholly onto the first.
void TestMonitorPlacementX11::aPanelComesOntoTheScreenLeft()
{
    const QString cabinet = startOnTheSecondMonitor();
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(choose(cabinet, {QStringLiteral("Personalize"), QStringLiteral("Preferences...")}));
    const QString window = RunningVorenda::waitForWindow(QStringLiteral("^Vorenda Preferences$"));
    QVERIFY(!window.isEmpty());
    // In the second monitor's far corner, where the user may have moved it.
    const QRect opened = RunningVorenda::windowGeometry(window);
    const QPoint corner = second.bottomRight() - QPoint(opened.width() + 40, opened.height() + 40);
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), window,
                                     QString::number(corner.x()), QString::number(corner.y())}));
    QVERIFY(QTest::qWaitFor([&] { return RunningVorenda::windowGeometry(window).x() > opened.x(); }, 30000));

    QVERIFY(MonitorSwitch::switchOff());
    QStringList seen;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const QRect now = RunningVorenda::windowGeometry(window);
                     if (seen.isEmpty() || seen.last() != geometryText(now))
                         seen << geometryText(now);
                     return first.contains(now);
                 },
                 30000),
             qPrintable(seen.join(QStringLiteral(", then "))));
    QVERIFY(vorenda.terminate());
}

VORENDA_TEST_MAIN(TestMonitorPlacementX11)
#include "tst_monitorplacement_x11.moc"
