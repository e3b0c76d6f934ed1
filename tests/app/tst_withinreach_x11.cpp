#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "TrayHost.h"
#include "X11Properties.h"

#include <QProcess>
#include <QX11Info>

#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

// The real program on a desktop with and without a status area: it is always within the
// user's reach. Without one, every start shows the cabinets, deleting the last cabinet
// makes a new one, and the welcome wizard speaks of no status icon; with or without one,
// a second start brings the running program's cabinets to the front, and one that reaches
// no running program says so. A new cabinet opens a step beside the one it was made from.
class TestWithinReachX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void startShowsTheCabinets_data();
    void startShowsTheCabinets();
    void secondStartBringsTheCabinetsForward_data();
    void secondStartBringsTheCabinetsForward();
    void secondStartThatReachesNothingSaysSo();
    void quitFromTheWelcomeWizardLeavesACabinetToShow();
    void deletingTheLastCabinet_data();
    void deletingTheLastCabinet();
    void welcomeWizardSpeaksOfNoMissingStatusIcon_data();
    void welcomeWizardSpeaksOfNoMissingStatusIcon();
    void newCabinetOpensBesideTheOneItCameFrom();
    void staleShowDesktopFlagHidesNothing();

private:
    // The desktop's status area for this test when `wanted`, else none.
    static std::unique_ptr<TrayHost> statusArea(bool wanted);
    // A first start, its windows put away and its cabinet listed, ended again: the next
    // start is an ordinary one. False when any of it failed.
    bool pastTheFirstStart();
    // Right-clicks the free shelf of the cabinet `window` and chooses the entries of
    // `path`, menu after submenu, through the probe loaded into the program.
    bool chooseFromMenu(const QString& window, const QStringList& path);

    RunningVorenda vorenda;
    TextProbe probe;
};

void TestWithinReachX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
}

void TestWithinReachX11::cleanup()
{
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
    QVERIFY(vorenda.setLanguage(QStringLiteral("en")));
}

std::unique_ptr<TrayHost> TestWithinReachX11::statusArea(bool wanted)
{
    if (!wanted)
        return nullptr;
    auto tray = std::make_unique<TrayHost>();
    if (!QTest::qWaitFor([&] { return tray->isReady(); }, 10000))
        qWarning("the test's status area did not take the tray selection");
    return tray;
}

bool TestWithinReachX11::pastTheFirstStart()
{
    vorenda.resetToFirstStart();
    return vorenda.start() && !vorenda.waitForCabinet().isEmpty() && RunningVorenda::dismissFirstRunWindows()
        && QTest::qWaitFor([this] { return vorenda.listedIds().size() == 1; }, 10000) && vorenda.terminate();
}

bool TestWithinReachX11::chooseFromMenu(const QString& window, const QStringList& path)
{
    const QRect geometry = RunningVorenda::windowGeometry(window);
    const QPoint free(geometry.center().x(), geometry.y() + geometry.height() * 3 / 4);
    if (!RunningVorenda::xdotool({QStringLiteral("mousemove"), QString::number(free.x()), QString::number(free.y())})
        || !RunningVorenda::xdotool({QStringLiteral("click"), QStringLiteral("3")}))
        return false;
    for (const QString& entry : path) {
        const TextProbe::Window menu = probe.waitForWindow(QStringLiteral("PopupMenu"), entry);
        if (menu.isNull() || !RunningVorenda::clickAt(menu.rectOf(entry).center())) {
            qWarning("no menu entry \"%s\"", qPrintable(entry));
            return false;
        }
    }
    return true;
}

void TestWithinReachX11::startShowsTheCabinets_data()
{
    QTest::addColumn<bool>("withStatusArea");
    QTest::newRow("no status area") << false;
    QTest::newRow("status area") << true;
}

// Past the first start: without a status area nothing but the cabinets says the program
// runs, so they show; with one, its icon does, and the cabinets wait for their keys.
void TestWithinReachX11::startShowsTheCabinets()
{
    QFETCH(bool, withStatusArea);
    const auto tray = statusArea(withStatusArea);
    QVERIFY(pastTheFirstStart());
    const QStringList ids = vorenda.listedIds();
    QVERIFY(vorenda.start());
    if (withStatusArea) {
        QVERIFY(QTest::qWaitFor([&] { return !tray->icons().isEmpty(); }, 30000));
        QVERIFY(RunningVorenda::cabinetWindows().isEmpty());
    } else {
        QVERIFY(!RunningVorenda::waitForCabinet().isEmpty());
    }
    QVERIFY(vorenda.terminate());
    QCOMPARE(vorenda.listedIds(), ids); // shown, not made anew
}

void TestWithinReachX11::secondStartBringsTheCabinetsForward_data()
{
    startShowsTheCabinets_data();
}

// Started again from the applications menu while it runs with its cabinets put away:
// the running program shows them, and the second start ends.
void TestWithinReachX11::secondStartBringsTheCabinetsForward()
{
    QFETCH(bool, withStatusArea);
    const auto tray = statusArea(withStatusArea);
    QVERIFY(pastTheFirstStart());
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    const QString window = RunningVorenda::waitForCabinet();
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F11")}));
    QVERIFY(QTest::qWaitFor([] { return RunningVorenda::cabinetWindows().isEmpty(); }, 10000));

    QVERIFY(RunningVorenda::startAgain());
    QVERIFY(QTest::qWaitFor([&] { return RunningVorenda::cabinetWindows() == QStringList{window}; }, 30000));
    QVERIFY(vorenda.terminate());
    QCOMPARE(vorenda.listedIds().size(), 1);
}

// The lock is held, as by a program that hangs before it listens: the second start tells
// the user, in their language, and ends with a failure status once the message is closed.
void TestWithinReachX11::secondStartThatReachesNothingSaysSo()
{
    QVERIFY(vorenda.setLanguage(QStringLiteral("es")));
    const QString lockPath = TestEnvironment::instance()->runtimeFolder() + QStringLiteral("/vorenda.mutex");
    const int holder = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(holder >= 0);
    QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);

    probe.forget();
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    probe.addTo(environment);
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    second.start(QStringLiteral(VORENDA_BIN_DIR "/vorenda"), QStringList());
    const TextProbe::Window message = probe.waitForWindow(
        QString(),
        QString::fromUtf8("Vorenda ya se está ejecutando, pero no respondió cuando se le pidió que mostrara sus "
                          "armarios.\n\nPuede que esté ocupado o bloqueado. Si no aparece ninguna de sus ventanas, "
                          "ciérrelo (por ejemplo, en el monitor del sistema) y vuelva a iniciar Vorenda."),
        60000);
    ::close(holder);
    QVERIFY(!message.isNull());
    QRect button;
    for (const TextProbe::Node& node : message.nodes) {
        if (node.shown && (node.role == QLatin1String("PushButton") || node.role == QLatin1String("Button")))
            button = node.rect;
    }
    QVERIFY(!button.isNull());
    // Clicked until the program has ended: a message still being placed may miss a click.
    QVERIFY(QTest::qWaitFor(
        [&] {
            if (second.waitForFinished(500))
                return true;
            RunningVorenda::clickAt(button.center());
            return false;
        },
        60000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    QVERIFY(QString::fromLocal8Bit(second.readAllStandardError())
                .contains(QStringLiteral("Vorenda: started again, but the running program did not answer")));
}

// Ctrl+Q while the welcome wizard waits: the cabinet it was made for is kept, and the
// next start, which has no welcome to show, shows that cabinet.
void TestWithinReachX11::quitFromTheWelcomeWizardLeavesACabinetToShow()
{
    vorenda.resetToFirstStart();
    QVERIFY(vorenda.start());
    const QString wizard = RunningVorenda::waitForWindow(QStringLiteral("^Welcome to Vorenda$"));
    QVERIFY(!wizard.isEmpty());
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), wizard}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+q")}));
    QVERIFY(vorenda.waitForExit());
    const QStringList ids = vorenda.listedIds();
    QCOMPARE(ids.size(), 1);

    QVERIFY(vorenda.start());
    QVERIFY(!RunningVorenda::waitForCabinet().isEmpty());
    QVERIFY(RunningVorenda::visibleWindows(QStringLiteral("^Welcome to Vorenda$")).isEmpty());
    QVERIFY(vorenda.terminate());
    QCOMPARE(vorenda.listedIds(), ids);
}

void TestWithinReachX11::deletingTheLastCabinet_data()
{
    startShowsTheCabinets_data();
}

// "Delete Cabinet" on the only cabinet: without a status area a new cabinet takes its
// place at once; with one the program runs on by its icon, and a later start without a
// status area makes a cabinet rather than show nothing.
void TestWithinReachX11::deletingTheLastCabinet()
{
    QFETCH(bool, withStatusArea);
    auto tray = statusArea(withStatusArea);
    QVERIFY(pastTheFirstStart());
    const QString deleted = vorenda.listedIds().first();
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    const QString window = RunningVorenda::waitForCabinet();
    QVERIFY(chooseFromMenu(window, {QStringLiteral("Delete Cabinet")}));
    const QString asked = QStringLiteral("Are you sure you want to delete this Cabinet and all the categories, "
                                         "subcategories and items it might contain?");
    const TextProbe::Window question = probe.waitForWindow(QString(), asked);
    QVERIFY(!question.isNull());
    QVERIFY(RunningVorenda::clickAt(question.rectOf(QStringLiteral("Yes")).center()));

    if (withStatusArea) {
        QVERIFY(QTest::qWaitFor([&] { return vorenda.listedIds().isEmpty(); }, 10000));
        QVERIFY(RunningVorenda::cabinetWindows().isEmpty());
        QVERIFY(vorenda.terminate());
        tray.reset();
        QVERIFY(vorenda.start());
    }
    QStringList ids;
    QVERIFY(QTest::qWaitFor([&] { return (ids = vorenda.listedIds()).size() == 1 && ids.first() != deleted; },
                            30000));
    const QString made = RunningVorenda::waitForCabinet();
    QVERIFY(!made.isEmpty());
    QVERIFY(vorenda.terminate());
    QCOMPARE(vorenda.listedIds(), ids);
}

void TestWithinReachX11::welcomeWizardSpeaksOfNoMissingStatusIcon_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("withStatusArea");
    QTest::addColumn<QString>("hint");
    QTest::newRow("English") << "en" << false
                             << "You can fully personalize cabinets and change preferences by using the shortcut "
                                "menus displayed when right-clicking on a cabinet, category or item.";
    QTest::newRow("German") << "de" << false
                            << QStringLiteral("Über die Kontextmenüs, die ein Rechtsklick auf einen Schrank, eine "
                                              "Kategorie oder ein Objekt öffnet, können Sie Schränke ganz nach "
                                              "Ihren Wünschen gestalten und die Einstellungen ändern.");
    QTest::newRow("Spanish") << "es" << false
                             << QStringLiteral("Puede personalizar por completo los armarios y cambiar las "
                                               "preferencias con los menús contextuales que aparecen al hacer clic "
                                               "derecho en un armario, una categoría o un elemento.");
    QTest::newRow("English, status area")
        << "en" << true
        << "You can fully personalize cabinets and change preferences by using the shortcut menus displayed when "
           "right-clicking on a cabinet, category, item or the status icon.";
}

// The wizard's hint names the status icon only where there is one to right-click.
void TestWithinReachX11::welcomeWizardSpeaksOfNoMissingStatusIcon()
{
    QFETCH(QString, language);
    QFETCH(bool, withStatusArea);
    QFETCH(QString, hint);
    const auto tray = statusArea(withStatusArea);
    vorenda.resetToFirstStart();
    QVERIFY(vorenda.setLanguage(language));
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY2(!probe.waitForWindow(QString(), hint, 30000).isNull(), qPrintable(hint));
}

// "New Cabinet" on a cabinet's menu: the new one opens a step down and to the right of
// it, on its screen, not exactly over it.
void TestWithinReachX11::newCabinetOpensBesideTheOneItCameFrom()
{
    QVERIFY(pastTheFirstStart());
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    const QString first = RunningVorenda::waitForCabinet();
    QVERIFY(!first.isEmpty());
    QVERIFY(chooseFromMenu(first, {QStringLiteral("New Cabinet"), QStringLiteral("Wood #2 Style")}));
    QStringList windows;
    QVERIFY(QTest::qWaitFor([&] { return (windows = RunningVorenda::cabinetWindows()).size() == 2; }, 30000));
    windows.removeAll(first);
    const QRect from = RunningVorenda::windowGeometry(first);
    const QRect made = RunningVorenda::windowGeometry(windows.first());
    QCOMPARE(made.topLeft() - from.topLeft(), QPoint(32, 32));
    QVERIFY(vorenda.terminate());
    QCOMPARE(vorenda.listedIds().size(), 2);
}

// A window manager that quit left "show desktop" on, and its check window is gone: the
// flag is believed of no window manager that runs, so a shown cabinet counts as shown
// and a click on the status icon puts it away.
void TestWithinReachX11::staleShowDesktopFlagHidesNothing()
{
    const auto tray = statusArea(true);
    QVERIFY(pastTheFirstStart());
    QVERIFY(vorenda.start());
    QVERIFY(QTest::qWaitFor([&] { return !tray->icons().isEmpty(); }, 30000));
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QVERIFY(!RunningVorenda::waitForCabinet().isEmpty());

    xcb_connection_t* connection = QX11Info::connection();
    const auto root = xcb_window_t(QX11Info::appRootWindow());
    const quint32 on = 1;
    // An id no window has: the X server hands out ids to clients from their own range.
    const xcb_window_t gone = xcb_generate_id(connection);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, X11Properties::atom("_NET_SHOWING_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &on);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, X11Properties::atom("_NET_SUPPORTING_WM_CHECK"),
                        XCB_ATOM_WINDOW, 32, 1, &gone);
    xcb_flush(connection);

    QVERIFY(RunningVorenda::clickAt(tray->icons().last().center()));
    const bool putAway = QTest::qWaitFor([] { return RunningVorenda::cabinetWindows().isEmpty(); }, 15000);
    xcb_delete_property(connection, root, X11Properties::atom("_NET_SHOWING_DESKTOP"));
    xcb_delete_property(connection, root, X11Properties::atom("_NET_SUPPORTING_WM_CHECK"));
    xcb_flush(connection);
    QVERIFY(putAway);
    QVERIFY(vorenda.terminate());
}

VORENDA_TEST_MAIN(TestWithinReachX11)
#include "tst_withinreach_x11.moc"
