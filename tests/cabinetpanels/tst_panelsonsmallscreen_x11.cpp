/*
 * Runs the same two panels with QT_SCALE_FACTOR set to 2, so the program sees a screen too small
 * for them. After the window manager frames a panel, the test checks that the frame and both
 * command buttons lie within the screen's available geometry. It then checks that the page area
 * scrolls vertically but not horizontally, and that PageKeys::stopsInSight finds each Tab stop
 * scrolled into view. initTestCase starts the window manager and loads the globals;
 * cleanupTestCase deletes the two singleton panels.
 */
#include "TestEnvironment.h"
#include "PageKeys.h"
#include "WindowManagerRun.h"

#include "PersonalizationFixtures.h"
#include "PreferencesWidget.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

// The panels at twice the scale on the 1440×900 test screen, 720×450 to the program, under
// a window manager: each is smaller than it would be, framed within the screen's available
// area with OK and Cancel in sight, and its pages scroll, whole in width, so that the field
// Tab reaches is always in sight.
class TestPanelsOnSmallScreenX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void panelFitsTheScreen_data();
    void panelFitsTheScreen();

private:
    WindowManagerRun windowManager;
    PanelCabinets cabinets;
};

void TestPanelsOnSmallScreenX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QString error;
    QVERIFY2(windowManager.start(&error), qPrintable(error));
    warmUpJpegDecoder();
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    PersonalizationWidget::installCabinetLink();
}

void TestPanelsOnSmallScreenX11::cleanupTestCase()
{
    delete PersonalizationWidget::instance();
    delete PreferencesWidget::instance();
}

void TestPanelsOnSmallScreenX11::panelFitsTheScreen_data()
{
    QTest::addColumn<bool>("preferences");
    QTest::newRow("Preferences") << true;
    QTest::newRow("Personalization") << false;
}

void TestPanelsOnSmallScreenX11::panelFitsTheScreen()
{
    QFETCH(bool, preferences);
    QWidget* panel = nullptr;
    QWidget* page = nullptr;
    QList<QWidget*> buttons;
    PageKeys::Pages pages;
    if (preferences) {
        PreferencesWidget* shown = PreferencesWidget::instance();
        shown->show(nullptr, 0);
        panel = shown;
        page = shown->generalFrame;
        buttons = {shown->okButton, shown->cancelButton};
        pages = {shown->panelsFrame, shown->buttonGroup, {shown->generalFrame, shown->cabinetsFrame}};
    } else {
        PersonalizationWidget* shown = PersonalizationWidget::instance();
        shown->show(cabinets.add(QStringLiteral("Mine")), 0, AllElements);
        panel = shown;
        page = shown->generalFrame;
        buttons = {shown->okButton, shown->cancelButton};
        pages = {shown->panelsFrame, shown->buttonGroup, {shown->generalFrame, shown->appearanceFrame, shown->styleFrame}};
    }
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    const QRect area = panel->screen()->availableGeometry();
    // At scale 2 the 900-pixel screen is 450 high to the program, less whatever the desktop keeps,
    // so a height of 500 or more means the factor did not take effect.
    QVERIFY2(area.height() < 500, "the screen is not small");
    // Once the window manager has framed it, the frame is within the area.
    const bool framed = QTest::qWaitFor(
        [&] { return panel->frameGeometry() != panel->geometry() && area.contains(panel->frameGeometry()); }, 30000);
    // A timeout is tolerated as long as the panel was framed at all, so the area check below can
    // report the sizes that did not fit.
    QVERIFY(framed || panel->frameGeometry() != panel->geometry());
    // The widget's top-left corner is mapped to screen coordinates and its whole rectangle must
    // lie in the area, so a button cut off at the screen's edge fails.
    const auto inArea = [&area](const QWidget* widget) {
        return area.contains(QRect(widget->mapToGlobal(QPoint()), widget->size()));
    };
    QVERIFY2(area.contains(panel->frameGeometry()), qPrintable(QStringLiteral("%1 x %2 at %3, %4 in %5 x %6")
                                                                   .arg(panel->frameGeometry().width())
                                                                   .arg(panel->frameGeometry().height())
                                                                   .arg(panel->frameGeometry().x())
                                                                   .arg(panel->frameGeometry().y())
                                                                   .arg(area.width())
                                                                   .arg(area.height())));
    for (const QWidget* button : buttons)
        QVERIFY2(inArea(button), qPrintable(button->objectName()));

    auto* scroller = panel->findChild<QScrollArea*>();
    QVERIFY(scroller);
    // A positive maximum proves the pages overflow the viewport and have to scroll, the opposite
    // of what the ordinary-size test requires.
    QVERIFY(scroller->verticalScrollBar()->maximum() > 0);
    QVERIFY(!scroller->horizontalScrollBar()->isVisible());
    // The viewport is at least as wide as the General page, so no page needs horizontal scrolling.
    QVERIFY(scroller->viewport()->width() >= page->width());
    // Tab brings every field into sight, also one scrolled away.
    const QString fault = PageKeys::stopsInSight(pages, scroller, 40);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    panel->close();
}

// Qt reads QT_SCALE_FACTOR when the application object starts, so it is set through the main macro
// and not in initTestCase.
VORENDA_TEST_MAIN_APP_AFTER(TestPanelsOnSmallScreenX11, QApplication, qputenv("QT_SCALE_FACTOR", "2"))
#include "tst_panelsonsmallscreen_x11.moc"
