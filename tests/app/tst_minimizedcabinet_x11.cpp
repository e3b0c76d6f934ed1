#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "TrayHost.h"
#include "WindowManagerRun.h"
#include "X11Properties.h"

#include <QAbstractNativeEventFilter>
#include <QFile>
#include <QScopeGuard>
#include <QScreen>
#include <QWidget>
#include <QX11Info>

#include <cstdlib>
#include <cstring>
#include <memory>

Q_DECLARE_METATYPE(WindowManagerRun::Kind)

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

using Manager = WindowManagerRun::Kind;

// Whether `manager` holds Ctrl+F1 to Ctrl+F12 for its workspaces (fluxbox, xfwm4), so
// the user has chosen other keys for the program there.
bool holdsControlF(Manager manager)
{
    return manager == Manager::Fluxbox || manager == Manager::Xfwm4;
}

// The program's Show All and Hide All keys under each window manager, as xdotool names them.
QString showAllKeys(Manager manager)
{
    return holdsControlF(manager) ? QStringLiteral("ctrl+shift+F10") : QStringLiteral("ctrl+F10");
}

QString hideAllKeys(Manager manager)
{
    return holdsControlF(manager) ? QStringLiteral("ctrl+shift+F11") : QStringLiteral("ctrl+F11");
}

// Whether `manager` holds one of the program's stock keys, so that the program says at its
// start that the key is not available: xfwm4 and fluxbox Ctrl+F1 (Quick Start), herbstluftwm
// and awesome Meta+Space (Quick Search) as the test's X server maps it.
bool holdsAStockKey(Manager manager)
{
    return manager == Manager::Xfwm4 || manager == Manager::Herbstluftwm || manager == Manager::Fluxbox
        || manager == Manager::Awesome;
}

QString managerName(Manager manager)
{
    return WindowManagerRun::name(manager);
}

constexpr quint32 allDesktops = 0xFFFFFFFF;

// Skips the row, with the reason, where the window manager it needs is not installed.
#define SKIP_WITHOUT(manager)                                                                  \
    do {                                                                                       \
        QString reason;                                                                        \
        if (!WindowManagerRun::isInstalled(manager, &reason))                                  \
            QSKIP(qPrintable(reason));                                                         \
    } while (false)

// Sends the root window a window manager's client message about `window`, as pagers and
// wmctrl do.
void askWindowManager(xcb_window_t window, const char* type, std::initializer_list<quint32> data)
{
    xcb_connection_t* connection = QX11Info::connection();
    const auto root = xcb_window_t(QX11Info::appRootWindow());
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = X11Properties::atom(type);
    int at = 0;
    for (const quint32 value : data)
        event.data.data32[at++] = value;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

quint32 currentDesktop()
{
    return WindowManagerRun::currentDesktop();
}

// The desktop `window` is on; 0xFFFFFFFE when it says none.
quint32 desktopOf(const QString& window)
{
    return X11Properties::property32(xcb_window_t(window.toUInt()), "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL)
        .value(0, allDesktops - 1);
}

// The rows of a test of the ways back that work under every window manager with a status
// area of the test's (a second start, the Show All key, the status menu's Show All), under
// each of `managers`: each once plain and once with the bool column `variant` set, its
// rows named with `plain` and `varied` (none where empty).
void addWayBackRows(std::initializer_list<Manager> managers, const char* variant, const char* plain,
                    const char* varied)
{
    QTest::addColumn<Manager>("manager");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>(variant);
    QTest::addColumn<bool>("docked");
    for (const Manager manager : managers) {
        for (const char* way : {"second start", "Show All key", "status menu, Show All"}) {
            for (const bool set : {false, true}) {
                QStringList name{QString::fromLatin1(way)};
                if (const char* label = set ? varied : plain; *label)
                    name << QString::fromLatin1(label);
                name << managerName(manager);
                QTest::newRow(qPrintable(name.join(QStringLiteral(", ")))) << manager << QString::fromLatin1(way) << set
                                                                   << false;
            }
        }
    }
}

// Whether `window` is on every desktop: its desktop 0xFFFFFFFF or sticky (bspwm and awesome
// keep the number of the desktop a sticky window is shown on).
bool onEveryDesktop(const QString& window)
{
    return desktopOf(window) == allDesktops
        || X11Properties::property32(xcb_window_t(window.toUInt()), "_NET_WM_STATE", XCB_ATOM_ATOM)
               .contains(X11Properties::atom("_NET_WM_STATE_STICKY"));
}

// Where `window` is, for a failure's message.
QString desktopsOf(const QString& window)
{
    const QVector<quint32> states
        = X11Properties::property32(xcb_window_t(window.toUInt()), "_NET_WM_STATE", XCB_ATOM_ATOM);
    return QStringLiteral("on desktop %1 of the user's %2, %3sticky, shown: %4")
        .arg(qint32(desktopOf(window)))
        .arg(currentDesktop())
        .arg(states.contains(X11Properties::atom("_NET_WM_STATE_STICKY")) ? QString() : QStringLiteral("not "))
        .arg(RunningVorenda::cabinetWindows().join(QLatin1Char(' ')));
}

// Whether the window manager stacks `lower` below `upper`.
bool stackedBelow(const QString& lower, const QString& upper)
{
    const QStringList order = X11Properties::stackingOrder();
    const int at = order.indexOf(lower);
    return at >= 0 && order.indexOf(upper) > at;
}

} // namespace

// The real program under a window manager (openbox, fluxbox, icewm, xfwm4) with a status
// area: a cabinet the user minimized (by the window manager's button, a taskbar, "show
// desktop"), left on another virtual desktop or covered by another window counts as
// hidden, and every way back gives it back restored, where it was (floating or docked),
// on the desktop the user is on, raised and (openbox) with the focus, in one press. A
// docked cabinet is on every desktop. A second start hands its launcher's start-up token on.
class TestMinimizedCabinetX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void everyWayBringsItBack_data();
    void everyWayBringsItBack();
    void everyWayEndsShowingTheDesktop_data();
    void everyWayEndsShowingTheDesktop();
    void secondStartHandsOnItsToken_data();
    void secondStartHandsOnItsToken();
    void everyWayBringsItFromAnotherDesktop_data();
    void everyWayBringsItFromAnotherDesktop();
    void everyWayBringsCabinetsFromSeveralDesktops_data();
    void everyWayBringsCabinetsFromSeveralDesktops();
    void dockedCabinetIsOnEveryDesktop_data();
    void dockedCabinetIsOnEveryDesktop();
    void coveredDockRisesAtItsEdge_data();
    void coveredDockRisesAtItsEdge();
    void everyWayBringsItAboveAFullScreenWindow_data();
    void everyWayBringsItAboveAFullScreenWindow();
    void startNoticeIsInFrontWithTheFocus_data();
    void startNoticeIsInFrontWithTheFocus();
    void waitingNoticeKeepsTheStatusMenuOpenAndComesAlong_data();
    void waitingNoticeKeepsTheStatusMenuOpenAndComesAlong();

private:
    // Makes `manager` the window manager, with the test's status area over it.
    bool useWindowManager(Manager manager);
    // Another program's window over the whole screen, maximized or full screen, active.
    static std::unique_ptr<QWidget> coverTheScreen(bool fullScreen);
    // The cabinet, shown by the Show All key, docked at the screen's right edge or
    // floating, once it has settled; its window, empty when any of it failed. `before`
    // gets where it lies.
    QString startWithACabinet(bool docked, QRect* before = nullptr);
    // The same under `wanted`, the pointer away from the screen's right edge first, where
    // it would bring a docked cabinet.
    QString startUnder(Manager wanted, bool docked, QRect* before);
    // Takes the way back named `way` to the cabinet `window`, once.
    bool takeWayBack(const QString& way, const QString& window);
    // Shows the desktop as the window manager's own command does (openbox: the root
    // window's _NET_SHOWING_DESKTOP, as wmctrl -k on asks), and waits until the cabinet
    // `window` is out of sight.
    bool showDesktop(const QString& window);
    // Minimizes `window` as the window manager's button does, and waits until it is.
    static bool minimize(const QString& window);
    // How `window` stands: "normal, shown, active" when it is back.
    static QString stateOf(const QString& window);
    // How far from where it asked to be a window may stand: herbstluftwm frames every floating
    // window with a title and a border of its own and places it anew whenever it maps it;
    // bspwm and awesome frame it with a border.
    int placeSlack() const { return manager == Manager::Herbstluftwm ? 200 : 2; }
    // Waits until the cabinet `window` is back where it was (`before`), alone.
    bool isBack(const QString& window, const QRect& before);
    // Waits until the notice `notice` is on the user's desktop, active and above the
    // cabinet `cabinet`, then answers it with Return and waits until it is gone.
    static bool inFrontAndAnsweredByReturn(const QString& notice, const QString& cabinet);
    // Makes the store's lock file another computer's, as a session there that took the
    // store writes it.
    bool handStoreToAnotherComputer() const;

    // The user goes to `desktop`, as a pager or wmctrl -s takes them (i3: its own command).
    bool switchToDesktop(quint32 desktop) { return windowManager && windowManager->switchToDesktop(desktop); }

    std::unique_ptr<WindowManagerRun> windowManager;
    Manager manager = Manager::Openbox;
    RunningVorenda vorenda;
    TextProbe probe;
    std::unique_ptr<TrayHost> tray;
    // Whether a start under a window manager that holds a stock key closes the notice of it.
    bool closeHotkeyNotice = true;
};

void TestMinimizedCabinetX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
}

void TestMinimizedCabinetX11::cleanup()
{
    closeHotkeyNotice = true;
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
}

bool TestMinimizedCabinetX11::useWindowManager(Manager wanted)
{
    if (!windowManager || manager != wanted) {
        // The next window manager starts where this one leaves the user: on the first desktop.
        if (windowManager && wanted != Manager::Fluxbox && manager != Manager::Fluxbox)
            switchToDesktop(0);
        tray.reset();
        windowManager.reset();
        manager = wanted;
        windowManager = std::make_unique<WindowManagerRun>(wanted);
        QString error;
        if (!windowManager->start(&error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        // Fluxbox has a status area of its own, in its toolbar, awesome in its bar.
        if (!WindowManagerRun::hasOwnStatusArea(wanted)) {
            tray = std::make_unique<TrayHost>();
            if (!QTest::qWaitFor([&] { return tray->isReady(); }, 10000)) {
                qWarning("the test's status area did not take the tray selection");
                return false;
            }
        }
    }
    // The user starts on the first desktop.
    if (wanted != Manager::Fluxbox && !switchToDesktop(0)) {
        qWarning("the user stays on desktop %u", currentDesktop());
        return false;
    }
    return true;
}

QString TestMinimizedCabinetX11::startWithACabinet(bool docked, QRect* before)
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
                 + RunningVorenda::rectElement("Undocked", QRect(100, 100, 300, 400))
                 + "<Hotkeys show=\"Ctrl+1\" mouse=\"1\"/></Window>";
    }
    vorenda.useTextProbe(&probe);
    if (!vorenda.seedCabinet(cabinetId, window))
        return QString();
    if (holdsControlF(manager)) {
        QFile list(vorenda.store() + QStringLiteral("Vorenda.dat"));
        const QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n<Root><Preferences>"
                                "<Hotkeys showall=\"Ctrl+Shift+F10\" hideall=\"Ctrl+Shift+F11\" quicksearch=\"Meta+Space\"/>"
                                "</Preferences><Cabinets><Cabinet id=\"" + cabinetId + "\"/></Cabinets></Root>\n";
        if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate) || list.write(text) != text.size())
            return QString();
    }
    if (!vorenda.start() || (tray && !QTest::qWaitFor([this] { return !tray->icons().isEmpty(); }, 30000))
        || !RunningVorenda::pressUntil(showAllKeys(manager), [] { return RunningVorenda::cabinetWindows().size() == 1; }))
        return QString();
    const QString shown = RunningVorenda::waitForCabinet();
    if (shown.isEmpty())
        return shown;
    if (holdsAStockKey(manager) && closeHotkeyNotice) {
        // The program says once that the window manager holds its key, and the user closes
        // that notice: one still waiting would come along with the cabinets, in front of them.
        const QString notice = RunningVorenda::waitForWindow(QStringLiteral("^Hotkey Not Available$"));
        if (notice.isEmpty())
            return QString();
        X11Properties::requestClose(xcb_window_t(notice.toUInt()));
        if (!QTest::qWaitFor(
                [] { return RunningVorenda::visibleWindows(QStringLiteral("^Hotkey Not Available$")).isEmpty(); },
                15000))
            return QString();
    }
    // A docked cabinet has slid in before it is measured.
    QRect place;
    const bool settled = QTest::qWaitFor(
        [&] {
            const QRect now = RunningVorenda::windowGeometry(shown);
            // Framed by a border (bspwm, awesome), the frame's edge lies at the screen's; with
            // no title bar above it. Bspwm maps it a border's width further out at first, and
            // the program takes it back: there it stands wholly on the screen.
            const int slack = placeSlack();
            const int right = QGuiApplication::primaryScreen()->geometry().right();
            const int beyond = manager == Manager::Bspwm ? 0 : slack;
            const bool inPlace = !docked
                || (now.right() <= right + beyond && now.right() >= right - slack && qAbs(now.top() - 100) <= slack);
            place = now;
            return inPlace && stateOf(shown).startsWith(QLatin1String("normal, shown"));
        },
        15000);
    if (before)
        *before = place;
    if (!settled)
        qWarning("the cabinet did not settle: %s, at %d,%d %dx%d", qPrintable(stateOf(shown)), place.x(), place.y(),
                 place.width(), place.height());
    return settled ? shown : QString();
}

QString TestMinimizedCabinetX11::startUnder(Manager wanted, bool docked, QRect* before)
{
    if (!useWindowManager(wanted)
        || !RunningVorenda::xdotool({QStringLiteral("mousemove"), QStringLiteral("50"), QStringLiteral("300")}))
        return QString();
    return startWithACabinet(docked, before);
}

bool TestMinimizedCabinetX11::minimize(const QString& window)
{
    return RunningVorenda::xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), window})
        && QTest::qWaitFor(
               [&] { return stateOf(window).startsWith(QLatin1String("iconic, hidden")); }, 10000);
}

bool TestMinimizedCabinetX11::showDesktop(const QString& window)
{
    if (manager == Manager::Fluxbox) {
        if (!RunningVorenda::pressKeys({QStringLiteral("super+d")}))
            return false;
    } else {
        askWindowManager(xcb_window_t(QX11Info::appRootWindow()), "_NET_SHOWING_DESKTOP", {1});
    }
    return QTest::qWaitFor(
        [&] { return !RunningVorenda::cabinetWindows().contains(window); }, 15000);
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

bool TestMinimizedCabinetX11::takeWayBack(const QString& way, const QString& window)
{
    if (way == QLatin1String("second start"))
        return RunningVorenda::startAgain();
    if (way == QLatin1String("second start from a launcher")) {
        // A launcher's token carries the time of the user's click that started it.
        const QByteArray token = "launcher-7-vorenda-0_TIME" + QByteArray::number(quint64(QX11Info::getTimestamp()));
        return RunningVorenda::startAgain({{QStringLiteral("DESKTOP_STARTUP_ID"), QString::fromLatin1(token)}});
    }
    if (way == QLatin1String("Show All key"))
        return RunningVorenda::xdotool({QStringLiteral("key"), showAllKeys(manager)});
    if (way == QLatin1String("Hide All key, then Show All key")) {
        return RunningVorenda::xdotool({QStringLiteral("key"), hideAllKeys(manager)})
            && QTest::qWaitFor([&] { return stateOf(window).startsWith(QLatin1String("withdrawn")); }, 15000)
            && RunningVorenda::xdotool({QStringLiteral("key"), showAllKeys(manager)});
    }
    if (way == QLatin1String("cabinet's key"))
        return RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+1")});
    // The desktop's status area stays above other programs' windows, full-screen ones too.
    if (tray)
        tray->raise();
    if (way == QLatin1String("status icon")) {
        // A minimized cabinet counts as hidden: the click shows, it does not hide.
        return RunningVorenda::clickAt(tray->icons().last().center());
    }
    if (way == QLatin1String("edge")) {
        // The pointer touches the screen's right edge, where the docked cabinet waits.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        return RunningVorenda::xdotool({QStringLiteral("mousemove"), QString::number(screen.right()), QStringLiteral("300")});
    }
    // The status icon's menu: "Show All", or the cabinet in "Show Cabinet".
    const QPoint icon = tray->icons().last().center();
    // A right click the icon did not take as one (on a busy machine) is made again.
    if (!RunningVorenda::rightClickUntilMenu([icon] { return std::optional<QPoint>(icon); }, [this] {
            return !probe.waitForWindow(QStringLiteral("PopupMenu"), QStringLiteral("Show Cabinet"), 8000).isNull();
        }))
        return false;
    QStringList steps;
    if (way == QLatin1String("status menu, Show All") || way == QLatin1String("status menu, Quit")) {
        // Its entry names the key after a tab.
        const QString entry = way.section(QStringLiteral(", "), 1) + QLatin1Char('\t');
        for (const TextProbe::Node& node : probe.window(QStringLiteral("PopupMenu"), QStringLiteral("Show Cabinet")).nodes) {
            if (node.name.startsWith(entry))
                steps << node.name;
        }
    } else {
        steps << QStringLiteral("Show Cabinet")
              << QStringLiteral("Mine\t") + QKeySequence(QStringLiteral("Ctrl+1")).toString(QKeySequence::NativeText);
    }
    if (steps.isEmpty())
        return false;
    for (const QString& step : qAsConst(steps)) {
        const TextProbe::Window menu = probe.waitForWindow(QStringLiteral("PopupMenu"), step);
        if (menu.isNull() || !RunningVorenda::clickAt(menu.rectOf(step).center())) {
            qWarning("no menu entry \"%s\"", qPrintable(step));
            return false;
        }
    }
    return true;
}

bool TestMinimizedCabinetX11::isBack(const QString& window, const QRect& before)
{
    // Fluxbox hands the focus to no window a program gives back.
    const QString back = manager == Manager::Fluxbox ? QStringLiteral("normal, shown") : QStringLiteral("normal, shown, active");
    QString state;
    if (!QTest::qWaitFor([&] { return (state = stateOf(window)).startsWith(back); }, 15000)) {
        qWarning("the cabinet is %s", qPrintable(state));
        return false;
    }
    QStringList shown;
    QRect place;
    // A window manager may map its frame a moment after it says the window is shown.
    const bool there = QTest::qWaitFor(
        [&] {
            shown = RunningVorenda::cabinetWindows();
            place = RunningVorenda::windowGeometry(window);
            const QPoint moved = place.topLeft() - before.topLeft();
            return shown == QStringList{window} && place.size() == before.size() && qAbs(moved.x()) <= placeSlack()
                && qAbs(moved.y()) <= placeSlack();
        },
        5000);
    if (!there) {
        qWarning("shown: %s; at %d,%d %dx%d, was at %d,%d", qPrintable(shown.join(QLatin1Char(' '))), place.x(),
                 place.y(), place.width(), place.height(), before.x(), before.y());
        return false;
    }
    return true;
}

void TestMinimizedCabinetX11::everyWayBringsItBack_data()
{
    QTest::addColumn<Manager>("manager");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("docked");
    for (const char* way : {"second start", "Show All key", "cabinet's key", "status icon", "status menu"})
        QTest::newRow(way) << Manager::Openbox << QString::fromLatin1(way) << false;
    // Hidden while minimized, it is shown restored, not mapped minimized again.
    QTest::newRow("Hide All key, then Show All key") << Manager::Openbox << "Hide All key, then Show All key" << false;
    QTest::newRow("second start, docked") << Manager::Openbox << "second start" << true;
    QTest::newRow("Show All key, docked") << Manager::Openbox << "Show All key" << true;
    // Minimized where it showed, a docked cabinet waits at its edge as if slid out.
    for (const Manager manager : {Manager::Openbox, Manager::Fluxbox})
        QTest::addRow("edge, docked, %s", qPrintable(managerName(manager))) << manager << "edge" << true;
}

void TestMinimizedCabinetX11::everyWayBringsItBack()
{
    QFETCH(Manager, manager);
    QFETCH(QString, way);
    QFETCH(bool, docked);
    QRect before;
    const QString window = startUnder(manager, docked, &before);
    QVERIFY(!window.isEmpty());
    QVERIFY(minimize(window));
    QVERIFY(RunningVorenda::cabinetWindows().isEmpty());

    QVERIFY(takeWayBack(way, window));
    QVERIFY(isBack(window, before));
    QVERIFY(vorenda.terminate());
}

void TestMinimizedCabinetX11::everyWayEndsShowingTheDesktop_data()
{
    QTest::addColumn<Manager>("manager");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("docked");
    for (const Manager manager : {Manager::Openbox, Manager::Fluxbox}) {
        const QString name = managerName(manager);
        for (const char* way : {"second start", "Show All key", "status menu, Show All", "cabinet's key", "status icon"}) {
            // Fluxbox's status area is in its toolbar, out of the test's reach.
            if (manager == Manager::Fluxbox && QByteArray(way).startsWith("status"))
                continue;
            QTest::addRow("%s, %s", way, qPrintable(name)) << manager << QString::fromLatin1(way) << false;
        }
        QTest::addRow("edge, docked, %s", qPrintable(name)) << manager << "edge" << true;
        QTest::addRow("second start, docked, %s", qPrintable(name)) << manager << "second start" << true;
    }
}

// The desktop shown (openbox's Super+D, wmctrl -k on, fluxbox's ShowDesktop), every way
// back gives the cabinet back at its first press, and ends the mode as a task bar does.
void TestMinimizedCabinetX11::everyWayEndsShowingTheDesktop()
{
    QFETCH(Manager, manager);
    QFETCH(QString, way);
    QFETCH(bool, docked);
    QRect before;
    const QString window = startUnder(manager, docked, &before);
    QVERIFY(!window.isEmpty());
    QVERIFY(showDesktop(window));

    QVERIFY(takeWayBack(way, window));
    QVERIFY(isBack(window, before));
    const auto root = xcb_window_t(QX11Info::appRootWindow());
    QCOMPARE(X11Properties::property32(root, "_NET_SHOWING_DESKTOP", XCB_ATOM_CARDINAL).value(0), 0u);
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
    QVERIFY(useWindowManager(Manager::Openbox));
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

void TestMinimizedCabinetX11::everyWayBringsItFromAnotherDesktop_data()
{
    addWayBackRows({Manager::Openbox, Manager::Icewm, Manager::I3}, "sent", "user on desktop 2",
                   "cabinet sent to desktop 2");
    // Herbstluftwm has no windows on every desktop: a dock comes to the user's, as a floating
    // cabinet does.
    for (const char* way : {"second start", "Show All key", "cabinet's key"})
        QTest::addRow("%s, docked, herbstluftwm", way) << Manager::Herbstluftwm << QString::fromLatin1(way) << false
                                                       << true;
}

// A floating cabinet left on the first desktop while the user went to the second, or
// sent to the second while the user stayed: every way back brings it to the desktop the
// user is on, in one press, and takes the user nowhere.
void TestMinimizedCabinetX11::everyWayBringsItFromAnotherDesktop()
{
    QFETCH(Manager, manager);
    QFETCH(QString, way);
    QFETCH(bool, sent);
    QFETCH(bool, docked);
    SKIP_WITHOUT(manager);
    QRect before;
    const QString window = startUnder(manager, docked, &before);
    QVERIFY(!window.isEmpty());
    QCOMPARE(desktopOf(window), 0u);
    if (sent)
        QVERIFY(windowManager->sendToDesktop(xcb_window_t(window.toUInt()), 1));
    else
        QVERIFY(switchToDesktop(1));
    const quint32 users = sent ? 0 : 1;
    QVERIFY(QTest::qWaitFor([&] { return RunningVorenda::cabinetWindows().isEmpty(); }, 10000));
    QCOMPARE(desktopOf(window) != currentDesktop(), true);

    QVERIFY(takeWayBack(way, window));
    QVERIFY(isBack(window, before));
    QCOMPARE(desktopOf(window), currentDesktop());
    QCOMPARE(windowManager->userDesktop(), users);
    QVERIFY(vorenda.terminate());
}

void TestMinimizedCabinetX11::everyWayBringsCabinetsFromSeveralDesktops_data()
{
    QTest::addColumn<Manager>("manager");
    QTest::addColumn<QString>("way");
    for (const Manager manager : {Manager::I3, Manager::Icewm}) {
        for (const char* way : {"second start", "Show All key", "status menu, Show All"})
            QTest::addRow("%s, %s", way, qPrintable(managerName(manager))) << manager << QString::fromLatin1(way);
    }
}

// Two floating cabinets, each alone on a desktop before the user's: every way back brings
// both. I3 numbers only the workspaces there are: the first cabinet brought empties its
// workspace, which goes, and the user's desktop takes a lower number.
void TestMinimizedCabinetX11::everyWayBringsCabinetsFromSeveralDesktops()
{
    QFETCH(Manager, manager);
    QFETCH(QString, way);
    SKIP_WITHOUT(manager);
    QVERIFY(useWindowManager(manager));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("mousemove"), QStringLiteral("50"), QStringLiteral("300")}));
    vorenda.resetToFirstStart();
    const QByteArray second = "fedcba9876543210fedcba9876543210";
    QVERIFY(vorenda.seedCabinet(cabinetId, "<Window name=\"Mine\"><Hotkeys show=\"Ctrl+1\"/></Window>"));
    QFile secondData(vorenda.dataFile(QString::fromLatin1(second)));
    const QByteArray secondText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-CabinetData>\n<Root><Settings>"
                                  "<Window name=\"Other\"><Hotkeys show=\"Ctrl+2\"/></Window></Settings></Root>\n";
    QVERIFY(secondData.open(QIODevice::WriteOnly) && secondData.write(secondText) == secondText.size());
    secondData.close();
    QFile list(vorenda.store() + QStringLiteral("Vorenda.dat"));
    const QByteArray listText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n<Root><Cabinets>"
                                "<Cabinet id=\"" + cabinetId + "\"/><Cabinet id=\"" + second + "\"/></Cabinets></Root>\n";
    QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate) && list.write(listText) == listText.size());
    list.close();
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY(!tray || QTest::qWaitFor([this] { return !tray->icons().isEmpty(); }, 30000));
    QVERIFY(RunningVorenda::pressUntil(showAllKeys(manager), [] { return RunningVorenda::cabinetWindows().size() == 2; }));
    QStringList windows = RunningVorenda::cabinetWindows();
    windows.sort();
    QVERIFY(QTest::qWaitFor([&] { return stateOf(windows.at(1)).startsWith(QLatin1String("normal, shown")); }, 10000));

    QVERIFY(windowManager->sendToDesktop(xcb_window_t(windows.at(1).toUInt()), 1));
    QVERIFY(switchToDesktop(2));
    QVERIFY(QTest::qWaitFor([&] { return RunningVorenda::cabinetWindows().isEmpty(); }, 10000));

    QVERIFY(takeWayBack(way, windows.first()));
    QStringList shown;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     shown = RunningVorenda::cabinetWindows();
                     shown.sort();
                     return shown == windows;
                 },
                 15000),
             qPrintable(QStringLiteral("shown: %1 of %2").arg(shown.join(QLatin1Char(' ')), windows.join(QLatin1Char(' ')))));
    for (const QString& window : qAsConst(windows))
        QCOMPARE(desktopOf(window), currentDesktop());
    QCOMPARE(windowManager->userDesktop(), 2u);
    QVERIFY(vorenda.terminate());
}

void TestMinimizedCabinetX11::dockedCabinetIsOnEveryDesktop_data()
{
    QTest::addColumn<Manager>("manager");
    QTest::addColumn<QString>("way");
    for (const Manager manager : {Manager::Openbox, Manager::Icewm})
        QTest::addRow("edge, %s", qPrintable(managerName(manager))) << manager << "edge";
    // Xfwm4 takes a window off its desktops when it is hidden, and puts it on the user's
    // desktop alone when it is mapped again. I3, bspwm and awesome tile ordinary windows or
    // give them title bars: the dock floats at its edge.
    for (const Manager manager : {Manager::Xfwm4, Manager::Jwm, Manager::I3, Manager::Bspwm, Manager::Awesome})
        QTest::addRow("Show All key, %s", qPrintable(managerName(manager))) << manager << "Show All key";
    for (const Manager manager : {Manager::Xfwm4, Manager::Jwm, Manager::Kwin})
        QTest::addRow("second start, %s", qPrintable(managerName(manager))) << manager << "second start";
    QTest::newRow("Show All key, kwin_x11") << Manager::Kwin << "Show All key";
}

// A docked cabinet is on every desktop, as docks and panels are, and at its edge: it stays
// where it is when the user goes to another desktop, and slides out and comes back there.
void TestMinimizedCabinetX11::dockedCabinetIsOnEveryDesktop()
{
    QFETCH(Manager, manager);
    QFETCH(QString, way);
    SKIP_WITHOUT(manager);
    QRect before;
    const QString window = startUnder(manager, true, &before);
    QVERIFY(!window.isEmpty());
    QVERIFY2(QTest::qWaitFor([&] { return onEveryDesktop(window); }, 10000), qPrintable(desktopsOf(window)));
    QVERIFY(switchToDesktop(1));
    QVERIFY2(QTest::qWaitFor([&] { return RunningVorenda::cabinetWindows() == QStringList{window}; }, 5000),
             qPrintable(desktopsOf(window)));
    QCOMPARE(RunningVorenda::windowGeometry(window), before);

    // Hidden and shown again on this desktop, it is still on every one.
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), hideAllKeys(manager)}));
    QVERIFY(QTest::qWaitFor([&] { return RunningVorenda::cabinetWindows().isEmpty(); }, 15000));
    QVERIFY(takeWayBack(way, window));
    QVERIFY(QTest::qWaitFor([&] { return RunningVorenda::windowGeometry(window) == before; }, 15000));
    QVERIFY(isBack(window, before));
    QVERIFY2(QTest::qWaitFor([&] { return onEveryDesktop(window); }, 10000), qPrintable(desktopsOf(window)));
    for (const quint32 desktop : {2u, 0u}) {
        QVERIFY(switchToDesktop(desktop));
        QVERIFY2(QTest::qWaitFor([&] { return RunningVorenda::cabinetWindows() == QStringList{window}; }, 5000),
                 qPrintable(QStringLiteral("desktop %1: %2").arg(desktop).arg(desktopsOf(window))));
    }
    QVERIFY(vorenda.terminate());
}

std::unique_ptr<QWidget> TestMinimizedCabinetX11::coverTheScreen(bool fullScreen)
{
    auto browser = std::make_unique<QWidget>();
    browser->setWindowTitle(QStringLiteral("Browser"));
    if (fullScreen)
        browser->showFullScreen();
    else
        browser->showMaximized();
    if (!QTest::qWaitForWindowExposed(browser.get()))
        return nullptr;
    const QString id = QString::number(browser->winId());
    if (!RunningVorenda::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id}))
        return nullptr;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Maximized, it may leave room for panels; it covers the cabinet at the right edge.
    if (!QTest::qWaitFor([&] { return RunningVorenda::windowGeometry(id).width() >= screen.width() - 10; }, 10000))
        qWarning("the browser did not take the screen: %d wide", RunningVorenda::windowGeometry(id).width());
    // The user works in it: its last use is later than anything the program did.
    const auto root = xcb_window_t(QX11Info::appRootWindow());
    const QPoint inside = screen.center();
    if (!RunningVorenda::clickAt(inside)
        || !QTest::qWaitFor(
            [&] {
                return X11Properties::property32(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW).value(0) == id.toUInt();
            },
            10000)) {
        qWarning("the browser is not active");
        return nullptr;
    }
    return browser;
}

void TestMinimizedCabinetX11::coveredDockRisesAtItsEdge_data()
{
    QTest::addColumn<Manager>("manager");
    QTest::addColumn<bool>("fullScreen");
    for (const Manager manager : {Manager::Openbox, Manager::Icewm}) {
        QTest::addRow("maximized window, %s", qPrintable(managerName(manager))) << manager << false;
        QTest::addRow("full-screen window, %s", qPrintable(managerName(manager))) << manager << true;
    }
}

// A shown docked cabinet, then another program's window maximized or full screen over
// it: a touch at its edge brings it above that window, as a touch brings it slid out.
void TestMinimizedCabinetX11::coveredDockRisesAtItsEdge()
{
    QFETCH(Manager, manager);
    QFETCH(bool, fullScreen);
    SKIP_WITHOUT(manager);
    QRect before;
    const QString window = startUnder(manager, true, &before);
    QVERIFY(!window.isEmpty());
    const auto browser = coverTheScreen(fullScreen);
    QVERIFY(browser);
    const QString other = QString::number(browser->winId());
    QVERIFY2(QTest::qWaitFor([&] { return stackedBelow(window, other); }, 10000),
             qPrintable(X11Properties::stackingOrder().join(QLatin1Char(' '))));

    QVERIFY(takeWayBack(QStringLiteral("edge"), window));
    QVERIFY2(QTest::qWaitFor([&] { return stackedBelow(other, window); }, 15000),
             qPrintable(X11Properties::stackingOrder().join(QLatin1Char(' ')) + QStringLiteral(" cabinet ") + window));
    QCOMPARE(RunningVorenda::windowGeometry(window), before);
    QVERIFY(vorenda.terminate());
}

void TestMinimizedCabinetX11::everyWayBringsItAboveAFullScreenWindow_data()
{
    QTest::addColumn<Manager>("manager");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("hiddenFirst");
    QTest::addColumn<bool>("fullScreen"); // else maximized
    const char* const ways[] = {"second start", "Show All key", "status menu, Show All"};
    for (const Manager manager : {Manager::Xfwm4, Manager::Openbox}) {
        for (const char* way : ways) {
            for (const bool hiddenFirst : {false, true})
                QTest::addRow("%s%s, %s", way, hiddenFirst ? ", put away first" : "", qPrintable(managerName(manager)))
                    << manager << QString::fromLatin1(way) << hiddenFirst << true;
        }
    }
    // A second start over a full-screen window, with and without a launcher's start-up
    // token, under window managers that keep programs from stealing the focus: it must
    // not count as stealing.
    for (const Manager manager : {Manager::Metacity, Manager::Marco}) {
        for (const char* way : {"second start", "second start from a launcher"})
            QTest::addRow("%s, full-screen window, %s", way, qPrintable(managerName(manager)))
                << manager << QString::fromLatin1(way) << false << true;
    }
    // Fluxbox gives the focus only to a pager's request; its status area is its own.
    for (const char* way : {"cabinet's key", "second start", "Show All key"})
        QTest::addRow("%s, full-screen window, fluxbox", way) << Manager::Fluxbox << QString::fromLatin1(way) << false
                                                              << true;
    for (const bool fullScreen : {true, false}) {
        for (const char* way : {"second start", "second start from a launcher", "cabinet's key", "Show All key"})
            QTest::addRow("%s, %s window, kwin_x11", way, fullScreen ? "full-screen" : "maximized")
                << Manager::Kwin << QString::fromLatin1(way) << false << fullScreen;
    }
}

// Another program full screen in front, the user's last click in it (xfwm4 keeps it in a
// layer of its own above the others; metacity and marco let no program steal the focus
// from it; fluxbox does both, and lowers it only for a window it gives the focus on the same
// screen; kwin_x11 keeps programs from stealing the focus, also from a maximized one): the
// hotkeys, the status menu and a second start bring the cabinet above it.
void TestMinimizedCabinetX11::everyWayBringsItAboveAFullScreenWindow()
{
    QFETCH(Manager, manager);
    QFETCH(QString, way);
    QFETCH(bool, hiddenFirst);
    QFETCH(bool, fullScreen);
    SKIP_WITHOUT(manager);
    QRect before;
    const QString window = startUnder(manager, false, &before);
    QVERIFY(!window.isEmpty());
    if (hiddenFirst) {
        QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), hideAllKeys(manager)}));
        QVERIFY(QTest::qWaitFor([&] { return RunningVorenda::cabinetWindows().isEmpty(); }, 15000));
    }
    const auto browser = coverTheScreen(fullScreen);
    QVERIFY(browser);
    const QString other = QString::number(browser->winId());
    if (!hiddenFirst)
        QVERIFY(QTest::qWaitFor([&] { return stackedBelow(window, other); }, 10000));

    QVERIFY(takeWayBack(way, window));
    QVERIFY2(QTest::qWaitFor([&] { return stackedBelow(other, window); }, 15000),
             qPrintable(X11Properties::stackingOrder().join(QLatin1Char(' ')) + QStringLiteral(" cabinet ") + window));
    QVERIFY(vorenda.terminate());
}

bool TestMinimizedCabinetX11::inFrontAndAnsweredByReturn(const QString& notice, const QString& cabinet)
{
    const auto root = xcb_window_t(QX11Info::appRootWindow());
    const auto standing = [&] {
        const quint32 active = X11Properties::property32(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW).value(0);
        const quint32 desktop = desktopOf(notice);
        return QStringLiteral("desktop %1 of %2, %3, %4")
            .arg(desktop)
            .arg(currentDesktop())
            .arg(active == notice.toUInt() ? QStringLiteral("active") : QStringLiteral("inactive"),
                 stackedBelow(cabinet, notice) ? QStringLiteral("above the cabinet")
                                               : QStringLiteral("not above the cabinet"));
    };
    const QString wanted = QStringLiteral("desktop %1 of %1, active, above the cabinet").arg(currentDesktop());
    QString now;
    if (!QTest::qWaitFor([&] { return (now = standing()) == wanted; }, 15000)) {
        qWarning("the notice stands at %s", qPrintable(now));
        return false;
    }
    // The keyboard is the notice's: Return answers it (pressed again where a busy machine
    // lost the press).
    return RunningVorenda::pressUntil(QStringLiteral("Return"),
                                      [&] { return !RunningVorenda::cabinetWindows().contains(notice); }, 15000);
}

void TestMinimizedCabinetX11::startNoticeIsInFrontWithTheFocus_data()
{
    QTest::addColumn<Manager>("manager");
    for (const Manager manager : {Manager::Openbox, Manager::Metacity})
        QTest::newRow(qPrintable(managerName(manager))) << manager;
}

// Without a status area the cabinets show at the start; a notice told at the start (here:
// a cabinet the list did not name was taken in) is in front of them, with the focus, so
// Return answers it.
void TestMinimizedCabinetX11::startNoticeIsInFrontWithTheFocus()
{
    QFETCH(Manager, manager);
    SKIP_WITHOUT(manager);
    QVERIFY(useWindowManager(manager));
    tray.reset();
    vorenda.resetToFirstStart();
    QVERIFY(vorenda.seedCabinet(cabinetId, "<Window name=\"Mine\"/>"));
    QFile list(vorenda.store() + QStringLiteral("Vorenda.dat"));
    const QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n"
                            "<Root><Cabinets/></Root>\n";
    QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate) && list.write(text) == text.size());
    list.close();
    QVERIFY(vorenda.start());
    QStringList windows;
    QString notice;
    QVERIFY(QTest::qWaitFor(
        [&] {
            windows = RunningVorenda::cabinetWindows();
            for (const QString& window : qAsConst(windows)) {
                if (!X11Properties::property32(xcb_window_t(window.toUInt()), "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW)
                         .isEmpty())
                    notice = window;
            }
            return windows.size() == 2 && !notice.isEmpty();
        },
        30000));
    windows.removeAll(notice);
    QVERIFY(inFrontAndAnsweredByReturn(notice, windows.first()));
    QVERIFY(vorenda.terminate());
}

bool TestMinimizedCabinetX11::handStoreToAnotherComputer() const
{
    const QString lockFile = vorenda.store() + QStringLiteral(".vorenda.lock");
    QFile other(lockFile);
    const QByteArray theirs = "4242\nvorenda\nothercomp\n12345\nboot\n";
    return QFile::remove(lockFile) && other.open(QIODevice::WriteOnly) && other.write(theirs) == theirs.size();
}

void TestMinimizedCabinetX11::waitingNoticeKeepsTheStatusMenuOpenAndComesAlong_data()
{
    QTest::addColumn<Manager>("manager");
    QTest::addColumn<bool>("question"); // the store's question, else the hotkey's notice
    QTest::addColumn<QString>("way");
    QTest::newRow("hotkey notice, xfwm4") << Manager::Xfwm4 << false << "status menu, Show All";
    for (const Manager manager : {Manager::Openbox, Manager::Icewm}) {
        for (const char* way : {"status menu, Show All", "status menu, Quit"}) {
            QTest::newRow(qPrintable(QStringLiteral("store question, %1, %2").arg(QLatin1String(way), managerName(manager))))
                << manager << true << QString::fromLatin1(way);
        }
    }
}

// A notice or a question waits while the user goes to another desktop: xfwm4 holds
// Ctrl+F1, the program's Quick Start key, which the program tells at the start; another
// computer took the store, which the program asks about. The status icon's menu opens
// there all the same. Its Show All brings the notice along with the cabinet, in front,
// with the focus; its Quit brings the question so, and ends the program once the
// question and the notice its answer gives are answered.
void TestMinimizedCabinetX11::waitingNoticeKeepsTheStatusMenuOpenAndComesAlong()
{
    QFETCH(Manager, manager);
    QFETCH(bool, question);
    QFETCH(QString, way);
    SKIP_WITHOUT(manager);
    closeHotkeyNotice = false;
    // The lock's refresh finds the store taken soon.
    if (question)
        vorenda.setEnvironment(QStringLiteral("VORENDA_LOCK_REFRESH_MS"), QStringLiteral("200"));
    const auto reset =
        qScopeGuard([&] { vorenda.setEnvironment(QStringLiteral("VORENDA_LOCK_REFRESH_MS"), QString()); });
    QRect before;
    const QString window = startUnder(manager, false, &before);
    QVERIFY(!window.isEmpty());
    QString notice;
    if (question) {
        QVERIFY(handStoreToAnotherComputer());
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QStringList shown = RunningVorenda::cabinetWindows();
                notice = shown.value(shown.indexOf(window) == 0 ? 1 : 0);
                return shown.size() == 2 && !probe.window(QString(), QStringLiteral("Keep a Copy")).isNull();
            },
            60000));
    } else {
        notice = RunningVorenda::waitForWindow(QStringLiteral("^Hotkey Not Available$"));
    }
    QVERIFY(!notice.isEmpty());
    QVERIFY(switchToDesktop(1));

    QVERIFY(takeWayBack(way, window));
    // Return keeps a copy: the notice that says where comes next, and the quit waits for it too.
    QVERIFY(inFrontAndAnsweredByReturn(notice, window));
    if (way == QLatin1String("status menu, Quit")) {
        QVERIFY(RunningVorenda::cabinetWindows().contains(window));
        QVERIFY(QTest::qWaitFor([&] { return !probe.window(QString(), QStringLiteral("OK")).isNull(); }, 60000));
        QStringList shown;
        QVERIFY(QTest::qWaitFor([&] { return (shown = RunningVorenda::cabinetWindows()).size() == 2; }, 15000));
        shown.removeAll(window);
        QVERIFY(inFrontAndAnsweredByReturn(shown.first(), window));
        QVERIFY(vorenda.waitForExit());
        return;
    }
    QVERIFY(vorenda.terminate());
}

VORENDA_TEST_MAIN(TestMinimizedCabinetX11)
#include "tst_minimizedcabinet_x11.moc"
