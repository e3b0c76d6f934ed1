#include "RunningVorenda.h"
#include "TestEnvironment.h"

#include "QuickStartDialog.h"
#include "VorendaGlobal.h"

#include <QProcess>

// The real program on a real X server: its cabinet's Quick Start command opens the
// quick-start panel, whose "Add Category / Subcategory" makes the first category of
// the empty cabinet; the category is in the cabinet's data file once the program ends.
class TestQuickStartX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void panelRunsTheCabinetsCommands();
    void commandsAreReachedByKeys();

private:
    // Where `button` of the panel lies on the screen when the panel's window is at
    // `window`: the labels lie where the form's layout puts them, here as there.
    static QPoint onScreen(QWidget* button, const QRect& window);
    // A click that lasts as long as a hand's: the panel `window` is active before the
    // button is let go, as it is for a user.
    static bool click(const QPoint& screenPoint, const QString& window);
    // The id of the window that has the keyboard focus, as xdotool tells it.
    static QString focusedWindow();
    // Opens the panel from the started program's cabinet by its key; its window, placed.
    static QString openPanel();
    // Whether a menu has opened beside `button` of the panel at `window`.
    static bool menuBeside(QWidget* button, const QRect& window);

    RunningVorenda vorenda;
};

void TestQuickStartX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    QVERIFY(vorenda.configure());
}

void TestQuickStartX11::cleanupTestCase()
{
    delete QuickStartDialog::instance();
}

void TestQuickStartX11::cleanup()
{
    vorenda.stop();
}

QPoint TestQuickStartX11::onScreen(QWidget* button, const QRect& window)
{
    // Laid out as when shown, without a window on the screen.
    QuickStartDialog* form = QuickStartDialog::instance();
    form->setAttribute(Qt::WA_DontShowOnScreen);
    form->QWidget::show();
    return window.topLeft() + button->mapTo(form, button->rect().center());
}

bool TestQuickStartX11::click(const QPoint& screenPoint, const QString& window)
{
    return RunningVorenda::xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                    QString::number(screenPoint.x()), QString::number(screenPoint.y())})
        && RunningVorenda::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")})
        && QTest::qWaitFor([&] { return focusedWindow() == window; }, 15000)
        && RunningVorenda::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

QString TestQuickStartX11::focusedWindow()
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
    if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).trimmed();
}

QString TestQuickStartX11::openPanel()
{
    const QString cabinet = RunningVorenda::waitForCabinet();
    if (cabinet.isEmpty() || !RunningVorenda::dismissFirstRunWindows())
        return QString();
    // The cabinet's Quick Start command, once the cabinet takes keys.
    QString panel;
    if (!RunningVorenda::pressUntil(
            QStringLiteral("ctrl+F1"),
            [&] { return !(panel = RunningVorenda::visibleWindows(QStringLiteral("^Quick Start$")).value(0)).isEmpty(); },
            30000, cabinet))
        return QString();
    // Mapped before it has its size, on a busy machine.
    if (!QTest::qWaitFor(
            [&] { return RunningVorenda::windowGeometry(panel).size() == QuickStartDialog::instance()->size(); }, 30000))
        return QString();
    return panel;
}

bool TestQuickStartX11::menuBeside(QWidget* button, const QRect& window)
{
    if (!RunningVorenda::waitForMenus(1))
        return false;
    // A command's menu opens at the middle of its button's right end.
    const int middle = onScreen(button, window).y();
    const QRect menu = RunningVorenda::windowGeometry(RunningVorenda::openMenus().value(0));
    if (qAbs(menu.top() - middle) <= button->height() / 2)
        return true;
    qWarning("the menu at %d, %d is not beside the button at %d", menu.x(), menu.y(), middle);
    return false;
}

void TestQuickStartX11::panelRunsTheCabinetsCommands()
{
    QVERIFY(vorenda.start());
    const QString cabinet = RunningVorenda::waitForCabinet();
    QVERIFY(!cabinet.isEmpty());
    const QString panel = openPanel();
    QVERIFY(!panel.isEmpty());
    const QRect window = RunningVorenda::windowGeometry(panel);
    QVERIFY(RunningVorenda::saveScreenshot(RunningVorenda::grabWindow(panel), QStringLiteral("quickstart.png")));

    // A command's menu pops up beside its button.
    QuickStartDialog* form = QuickStartDialog::instance();
    const QRect shot = window.adjusted(0, 0, 320, 120);
    const QImage closed = RunningVorenda::grabScreen(shot);
    QVERIFY(click(onScreen(form->dockToScreenButton, window), panel));
    QVERIFY(RunningVorenda::waitForMenus(1));
    const QPoint besidePanel(window.width() + 20, form->dockToScreenButton->mapTo(form, QPoint(0, 20)).y());
    QImage open;
    // Open, the menu is drawn when the program gets to it.
    QVERIFY(QTest::qWaitFor(
        [&] {
            open = RunningVorenda::grabScreen(shot);
            return closed.pixel(besidePanel) != open.pixel(besidePanel);
        },
        30000));
    QVERIFY(RunningVorenda::saveScreenshot(open, QStringLiteral("quickstart-menu.png")));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QVERIFY(RunningVorenda::waitForMenus(0));

    // The new cabinet has no category: the command makes the first one and opens its
    // name for editing in the cabinet.
    QVERIFY(click(onScreen(form->newCategoryButton, window), panel));
    // The category is saved a while after it is made, with its name's editor open
    // since then; the typing goes to the cabinet once it has the focus.
    QTRY_COMPARE_WITH_TIMEOUT(RunningVorenda::attributeValues(vorenda.dataFile(vorenda.listedIds().value(0)),
                                                              QStringLiteral("Category"), QStringLiteral("name")),
                              QStringList{QStringLiteral("Category")}, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), cabinet, 30000);
    QVERIFY(RunningVorenda::xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("Docs")}));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    // Input reaches the program in the order it was sent: once the menu asked for after
    // the name is open, the name's keys were all handled.
    QVERIFY(click(onScreen(form->dockToScreenButton, window), panel));
    QVERIFY(RunningVorenda::waitForMenus(1));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QVERIFY(RunningVorenda::waitForMenus(0));

    QVERIFY(vorenda.terminate());
    const QStringList ids = vorenda.listedIds();
    QCOMPARE(ids.size(), 1);
    QCOMPARE(RunningVorenda::attributeValues(vorenda.dataFile(ids.first()), QStringLiteral("Category"),
                                             QStringLiteral("name"), {QStringLiteral("<no file>")}),
             QStringList{QStringLiteral("Docs")});
}

// By keys alone: Tab reaches the commands after the cabinet list, the arrows move between
// them, and Return or Space runs the one that has the focus.
void TestQuickStartX11::commandsAreReachedByKeys()
{
    vorenda.resetToFirstStart();
    QVERIFY(vorenda.start());
    const QString panel = openPanel();
    QVERIFY(!panel.isEmpty());
    const QRect window = RunningVorenda::windowGeometry(panel);
    QuickStartDialog* form = QuickStartDialog::instance();
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), panel}));
    QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), panel, 15000);
    // The list has the focus first.
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Tab"), QStringLiteral("Return")}));
    QVERIFY(menuBeside(form->changeStyleButton, window));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Escape")}));
    QVERIFY(RunningVorenda::waitForMenus(0));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                                       QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("space")}));
    QVERIFY(menuBeside(form->helpSupportButton, window));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Escape")}));
    QVERIFY(RunningVorenda::waitForMenus(0));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Up"), QStringLiteral("Return")}));
    QVERIFY(menuBeside(form->dockToScreenButton, window));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Escape")}));
    QVERIFY(RunningVorenda::waitForMenus(0));
    QVERIFY(vorenda.terminate());
}

VORENDA_TEST_MAIN(TestQuickStartX11)
#include "tst_quickstart_x11.moc"
