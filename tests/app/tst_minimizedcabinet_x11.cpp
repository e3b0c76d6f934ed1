#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "TrayHost.h"
#include "WindowManagerRun.h"
#include "X11Properties.h"

#include <QAbstractNativeEventFilter>
#include <QScreen>
#include <QX11Info>

#include <cstdlib>
#include <memory>

namespace {

// The startup-notification messages sent on the test's X server (_NET_STARTUP_INFO),
// as a desktop's launcher reads them.
class StartupInfoWatch : public QAbstractNativeEventFilter
{
public:
    StartupInfoWatch()
        : begin(X11Properties::atom("_NET_STARTUP_INFO_BEGIN"))
        , more(X11Properties::atom("_NET_STARTUP_INFO"))
    {
        // They go to the root window's listeners for property changes.
        xcb_connection_t* connection = QX11Info::connection();
        const auto root = xcb_window_t(QX11Info::appRootWindow());
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr);
        const quint32 mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
        std::free(attributes);
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
        qApp->installNativeEventFilter(this);
    }
    ~StartupInfoWatch() override { qApp->removeNativeEventFilter(this); }

    QList<QByteArray> messages;

    bool nativeEventFilter(const QByteArray& eventType, void* message, long*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (client->format != 8 || (client->type != begin && client->type != more))
            return false;
        if (client->type == begin)
            partial.clear();
        const auto* bytes = reinterpret_cast<const char*>(client->data.data8);
        const int length = int(qstrnlen(bytes, 20));
        partial.append(bytes, length);
        if (length < 20)
            messages << partial;
        return false;
    }

private:
    xcb_atom_t begin;
    xcb_atom_t more;
    QByteArray partial;
};

const QByteArray cabinetId = "0123456789abcdef0123456789abcdef";

} // namespace

// The real program under a window manager (openbox) with a status area: a cabinet the
// user minimized (by the window manager's button, a taskbar, "show desktop") counts as
// hidden, and every way back gives it back restored, where it was (floating or docked),
// raised and with the focus. A second start hands its launcher's start-up token on.
class TestMinimizedCabinetX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void everyWayBringsItBack_data();
    void everyWayBringsItBack();
    void secondStartHandsOnItsToken_data();
    void secondStartHandsOnItsToken();

private:
    // The cabinet, shown by the Show All key, docked at the screen's right edge or
    // floating; its window, empty when any of it failed.
    QString startWithACabinet(bool docked);
    // Minimizes `window` as the window manager's button does, and waits until it is.
    static bool minimize(const QString& window);
    // How `window` stands: "normal, shown, active" when it is back.
    static QString stateOf(const QString& window);

    WindowManagerRun windowManager;
    RunningVorenda vorenda;
    TextProbe probe;
    std::unique_ptr<TrayHost> tray;
};

void TestMinimizedCabinetX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
    QString error;
    QVERIFY2(windowManager.start(&error), qPrintable(error));
    tray = std::make_unique<TrayHost>();
    QVERIFY(QTest::qWaitFor([&] { return tray->isReady(); }, 10000));
}

void TestMinimizedCabinetX11::cleanup()
{
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
}

QString TestMinimizedCabinetX11::startWithACabinet(bool docked)
{
    vorenda.resetToFirstStart();
    QByteArray window = "<Window name=\"Mine\"><Hotkeys show=\"Ctrl+1\"/></Window>";
    if (docked) {
        // Docked right, wholly inside the edge when shown, staying there.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect shown(screen.right() - 299, 100, 300, 400);
        window = "<Window name=\"Mine\" mode=\"3\"><Attributes mode=\"3\" autohide=\"0\" animduration=\"100\" "
                 "visiblesize=\"0\" stayontop=\"0\"/>"
                 + RunningVorenda::rectElement("Shown", shown)
                 + RunningVorenda::rectElement("Docked", shown.translated(300, 0))
                 + RunningVorenda::rectElement("Undocked", QRect(100, 100, 300, 400)) + "<Hotkeys show=\"Ctrl+1\"/></Window>";
    }
    vorenda.useTextProbe(&probe);
    if (!vorenda.seedCabinet(cabinetId, window) || !vorenda.start()
        || !QTest::qWaitFor([this] { return !tray->icons().isEmpty(); }, 30000)
        || !RunningVorenda::showCabinetByHotkey())
        return QString();
    return RunningVorenda::waitForCabinet();
}

bool TestMinimizedCabinetX11::minimize(const QString& window)
{
    return RunningVorenda::xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), window})
        && QTest::qWaitFor(
               [&] { return stateOf(window).startsWith(QLatin1String("iconic, hidden")); }, 10000);
}

QString TestMinimizedCabinetX11::stateOf(const QString& window)
{
    const auto id = xcb_window_t(window.toUInt());
    const xcb_atom_t wmState = X11Properties::atom("WM_STATE");
    const quint32 state = X11Properties::property32(id, "WM_STATE", wmState).value(0);
    const bool hidden = X11Properties::property32(id, "_NET_WM_STATE", XCB_ATOM_ATOM)
                            .contains(X11Properties::atom("_NET_WM_STATE_HIDDEN"));
    const auto root = xcb_window_t(QX11Info::appRootWindow());
    const bool active = X11Properties::property32(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW).value(0) == id;
    const QString states[] = {QStringLiteral("withdrawn"), QStringLiteral("normal"), QStringLiteral("?"),
                              QStringLiteral("iconic")};
    return QStringLiteral("%1, %2, %3")
        .arg(state < 4 ? states[state] : QStringLiteral("?"), hidden ? QStringLiteral("hidden") : QStringLiteral("shown"),
             active ? QStringLiteral("active") : QStringLiteral("inactive"));
}

void TestMinimizedCabinetX11::everyWayBringsItBack_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("docked");
    for (const char* way : {"second start", "Show All key", "cabinet's key", "status icon", "status menu"})
        QTest::newRow(way) << QString::fromLatin1(way) << false;
    // Hidden while minimized, it is shown restored, not mapped minimized again.
    QTest::newRow("Hide All key, then Show All key") << "Hide All key, then Show All key" << false;
    QTest::newRow("second start, docked") << "second start" << true;
    QTest::newRow("Show All key, docked") << "Show All key" << true;
}

void TestMinimizedCabinetX11::everyWayBringsItBack()
{
    QFETCH(QString, way);
    QFETCH(bool, docked);
    const QString window = startWithACabinet(docked);
    QVERIFY(!window.isEmpty());
    // A docked cabinet has slid in before it is measured.
    QRect before;
    QVERIFY(QTest::qWaitFor(
        [&] {
            const QRect now = RunningVorenda::windowGeometry(window);
            const bool settled = !docked || now.right() == QGuiApplication::primaryScreen()->geometry().right();
            before = now;
            return settled && stateOf(window) == QLatin1String("normal, shown, active");
        },
        15000));
    QVERIFY(minimize(window));
    QVERIFY(RunningVorenda::cabinetWindows().isEmpty());

    if (way == QLatin1String("second start")) {
        QVERIFY(RunningVorenda::startAgain());
    } else if (way == QLatin1String("Show All key")) {
        QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F10")}));
    } else if (way == QLatin1String("Hide All key, then Show All key")) {
        QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F11")}));
        QVERIFY(QTest::qWaitFor([&] { return stateOf(window).startsWith(QLatin1String("withdrawn")); }, 15000));
        QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F10")}));
    } else if (way == QLatin1String("cabinet's key")) {
        QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+1")}));
    } else if (way == QLatin1String("status icon")) {
        // A minimized cabinet counts as hidden: the click shows, it does not hide.
        QVERIFY(RunningVorenda::clickAt(tray->icons().last().center()));
    } else {
        const QPoint icon = tray->icons().last().center();
        // A right click the icon did not take as one (on a busy machine) is made again.
        QVERIFY(RunningVorenda::rightClickUntilMenu([icon] { return std::optional<QPoint>(icon); }, [this] {
            return !probe.waitForWindow(QStringLiteral("PopupMenu"), QStringLiteral("Show Cabinet"), 8000).isNull();
        }));
        const QString entry = QStringLiteral("Mine\t") + QKeySequence(QStringLiteral("Ctrl+1")).toString(QKeySequence::NativeText);
        for (const QString& step : {QStringLiteral("Show Cabinet"), entry}) {
            const TextProbe::Window menu = probe.waitForWindow(QStringLiteral("PopupMenu"), step);
            QVERIFY2(!menu.isNull(), qPrintable(step));
            QVERIFY(RunningVorenda::clickAt(menu.rectOf(step).center()));
        }
    }

    QString state;
    QVERIFY2(QTest::qWaitFor([&] { return (state = stateOf(window)) == QLatin1String("normal, shown, active"); },
                             15000),
             qPrintable(state));
    QCOMPARE(RunningVorenda::cabinetWindows(), QStringList{window});
    QCOMPARE(RunningVorenda::windowGeometry(window), before);
    QVERIFY(vorenda.terminate());
}

void TestMinimizedCabinetX11::secondStartHandsOnItsToken_data()
{
    QTest::addColumn<QString>("variable");
    QTest::newRow("X11 launcher") << "DESKTOP_STARTUP_ID";
    QTest::newRow("Wayland launcher") << "XDG_ACTIVATION_TOKEN";
}

// The running program marks the cabinet as the answer to the start (the window manager
// then takes the launch's time as the user's) and tells the launcher the start is complete.
void TestMinimizedCabinetX11::secondStartHandsOnItsToken()
{
    QFETCH(QString, variable);
    const QByteArray token = "launcher-42-vorenda-0_TIME" + QByteArray::number(quint64(QX11Info::getTimestamp()));
    StartupInfoWatch watch;
    const QString window = startWithACabinet(false);
    QVERIFY(!window.isEmpty());
    QVERIFY(minimize(window));

    QVERIFY(RunningVorenda::startAgain({{variable, QString::fromLatin1(token)}}));
    QVERIFY(QTest::qWaitFor([&] { return watch.messages.contains("remove: ID=" + token); }, 15000));
    QCOMPARE(X11Properties::property8(xcb_window_t(window.toUInt()), "_NET_STARTUP_ID"), token);
    QString state;
    QVERIFY2(QTest::qWaitFor([&] { return (state = stateOf(window)) == QLatin1String("normal, shown, active"); },
                             15000),
             qPrintable(state));
    QVERIFY(vorenda.terminate());
}

VORENDA_TEST_MAIN(TestMinimizedCabinetX11)
#include "tst_minimizedcabinet_x11.moc"
