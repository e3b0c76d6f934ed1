/*
 * Shows the Preferences panel or the Personalization panel, chosen by the data row, on a real X
 * server and measures its scrolled page area against the panel and its OK button. Each row fills a
 * PageKeys::Pages with the panel's sliding frame, its page buttons and its pages, then hands it to
 * PageKeys::stopsInSight for the Tab check. initTestCase has to run first: it starts the window
 * manager the rows depend on and loads the globals the panels read. cleanupTestCase deletes both
 * singleton panels once all rows are done.
 */
#include "PageKeys.h"
#include "TestEnvironment.h"
#include "WindowManagerRun.h"

#include "PersonalizationFixtures.h"
#include "PreferencesWidget.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

// The panels on the ordinary 1440×900 test screen under a window manager: their pages
// show whole, with no scroll bar, filling the panel down to OK and Cancel at its bottom,
// and every field Tab reaches is in sight.
class TestPanelsAtOrdinarySizeX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesShowWhole_data();
    void pagesShowWhole();

private:
    WindowManagerRun windowManager;
    PanelCabinets cabinets;
};

void TestPanelsAtOrdinarySizeX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QString error;
    // On failure start leaves its reason in error, and QVERIFY2 prints it.
    QVERIFY2(windowManager.start(&error), qPrintable(error));
    warmUpJpegDecoder();
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    PersonalizationWidget::installCabinetLink();
}

void TestPanelsAtOrdinarySizeX11::cleanupTestCase()
{
    delete PersonalizationWidget::instance();
    delete PreferencesWidget::instance();
}

void TestPanelsAtOrdinarySizeX11::pagesShowWhole_data()
{
    QTest::addColumn<bool>("preferences");
    QTest::newRow("Preferences") << true;
    QTest::newRow("Personalization") << false;
}

void TestPanelsAtOrdinarySizeX11::pagesShowWhole()
{
    QFETCH(bool, preferences);
    QWidget* panel = nullptr;
    QWidget* commands = nullptr;
    PageKeys::Pages pages;
    if (preferences) {
        PreferencesWidget* shown = PreferencesWidget::instance();
        shown->show(nullptr, 0);
        panel = shown;
        commands = shown->okButton;
        pages = {shown->panelsFrame, shown->buttonGroup, {shown->generalFrame, shown->cabinetsFrame}};
    } else {
        PersonalizationWidget* shown = PersonalizationWidget::instance();
        // The Personalization panel edits a cabinet, so one named "Mine" is made for it;
        // Preferences is shown with none.
        shown->show(cabinets.add(QStringLiteral("Mine")), 0, AllElements);
        panel = shown;
        commands = shown->okButton;
        pages = {shown->panelsFrame, shown->buttonGroup, {shown->generalFrame, shown->appearanceFrame, shown->styleFrame}};
    }
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    // The checks below assume a screen of ordinary height; on one under 800 pixels the pages would
    // rightly scroll, and the test stops here instead.
    QVERIFY2(panel->screen()->availableGeometry().height() >= 800, "the screen is not an ordinary one");
    auto* scroller = panel->findChild<QScrollArea*>();
    QVERIFY(scroller);
    // Laid out at the size it shows with.
    QVERIFY(QTest::qWaitFor([&] { return scroller->viewport()->height() > 0; }));
    QVERIFY(!scroller->verticalScrollBar()->isVisible());
    QVERIFY(!scroller->horizontalScrollBar()->isVisible());
    // A maximum of 0 means there is no range to scroll at all, which a hidden bar alone would not
    // prove.
    QCOMPARE(scroller->verticalScrollBar()->maximum(), 0);
    // The pages fill the panel: OK and Cancel follow them at its bottom, no band between.
    const int pagesEnd = scroller->mapTo(panel, QPoint(0, scroller->height())).y();
    const int commandsStart = commands->mapTo(panel, QPoint(0, 0)).y();
    QVERIFY2(commandsStart - pagesEnd < 3 * commands->height(),
             qPrintable(QStringLiteral("pages end at %1, OK starts at %2").arg(pagesEnd).arg(commandsStart)));
    // The space left below OK must stay under two button heights, so the commands sit at the
    // panel's bottom.
    QVERIFY2(panel->height() - (commandsStart + commands->height()) < 2 * commands->height(),
             qPrintable(QStringLiteral("OK ends at %1 of %2").arg(commandsStart + commands->height()).arg(panel->height())));
    // A viewport at least as tall as a page's minimum size hint lets that page show without
    // scrolling; the page's object name is printed when one does not fit.
    for (QWidget* page : qAsConst(pages.pages))
        QVERIFY2(scroller->viewport()->height() >= page->minimumSizeHint().height(), qPrintable(page->objectName()));
    // An empty result means the check passed; otherwise the text describes the first stop found
    // out of sight.
    const QString fault = PageKeys::stopsInSight(pages, scroller, 40);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    panel->close();
}

VORENDA_TEST_MAIN(TestPanelsAtOrdinarySizeX11)
#include "tst_panelsatordinarysize_x11.moc"
