/*
 * Tests a VorendaShelf cabinet window built from the globals that VorendaGlobal loads. It covers
 * the widget tree its form builds, the state a freshly built shelf starts in, and how closing,
 * showing, hiding the bottom bar and quitting behave. initTestCase loads the globals once and
 * records the three shelf settings that data rows overwrite. cleanup puts those settings back and
 * turns logging off after every test, so each row builds its shelf from the loaded values plus
 * only its own changes. The log tests turn logging on before they build the shelf, then find their
 * lines in the log file by the shelf name they set.
 */
#include "TestEnvironment.h"

#include "CustomSortFilterProxyModel.h"
#include "DockableWidget.h"
#include "DovalinnailClient.h"
#include "KestrimnailClient.h"
#include "MyCustomStyle.h"
#include "SafariBookmarksParser.h"
#include "SkinWidget.h"
#include "SkinWindow.h"
#include "SkinWindowResizeHandler.h"
#include "ThumbnailItemModel.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QCloseEvent>
#include <QFile>
#include <QScreen>
#include <QScrollBar>

// The cabinet window: its form, the state a new cabinet starts in, closing and quitting.
class TestCabinetWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formBuildsTheWidgetTree();
    void formKeepsAnExistingObjectName();
    void newCabinetStartsWithDefaults();
    void viewMarginsFollowTheShelfAngle_data();
    void viewMarginsFollowTheShelfAngle();
    void sliderStartsAtHalfTheThumbnailSize_data();
    void sliderStartsAtHalfTheThumbnailSize();
    void closeOnlyHidesUntilTheSessionEnds_data();
    void closeOnlyHidesUntilTheSessionEnds();
    void shownWindowTakesCornersAndResizeZone_data();
    void shownWindowTakesCornersAndResizeZone();
    void bottomBarHidesWhenBothItsPartsAreHidden();
    void quitLogsAroundTheSave();
    void closeButtonHidesTheFrame();

private:
    // Reads the lines of whichever log file VorendaGlobal currently names, so the log tests see
    // what the shelf under test has just written.
    QStringList logLines() const;

    // Loaded values of the three globals that data rows overwrite before constructing a shelf;
    // cleanup copies them back after every test.
    int savedAngle = 0;
    int savedThumbSize = 0;
    int savedMaxThumbSize = 0;
};

void TestCabinetWindow::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    // The snapshot is taken after load, so cleanup restores the loaded settings and not values
    // from before loading.
    savedAngle = VorendaGlobal::SHELF_ANGLE;
    savedThumbSize = VorendaGlobal::SHELF_THUMBSIZE;
    savedMaxThumbSize = VorendaGlobal::SHELF_MAXTHUMBSIZE;
}

void TestCabinetWindow::init()
{
    // Reset before every test, so each shelf is built with the same search box option whatever an
    // earlier test changed.
    VorendaGlobal::searchBoxOption = 2;
}

void TestCabinetWindow::cleanup()
{
    VorendaGlobal::SHELF_ANGLE = savedAngle;
    VorendaGlobal::SHELF_THUMBSIZE = savedThumbSize;
    VorendaGlobal::SHELF_MAXTHUMBSIZE = savedMaxThumbSize;
    // Logging stays off between tests; the two tests that read the log switch it on themselves
    // before building their shelf.
    VorendaGlobal::logEnabled = false;
}

QStringList TestCabinetWindow::logLines() const
{
    return TestEnvironment::logLines(VorendaGlobal::getLogFileName());
}

void TestCabinetWindow::formBuildsTheWidgetTree()
{
    VorendaShelf shelf;
    // A window with no name of its own gets MainWindow from the form;
    // formKeepsAnExistingObjectName covers the opposite case.
    QCOMPARE(shelf.objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(shelf.cabinetMenuButton->text(), QStringLiteral("  Cabinet  "));
    QCOMPARE(shelf.categoriesMenuButton->text(), QStringLiteral("  Categories  "));
    QCOMPARE(shelf.itemsMenuButton->text(), QStringLiteral("  Items  "));
    QCOMPARE(shelf.viewMenuButton->text(), QStringLiteral("  View  "));
    QCOMPARE(shelf.personalizeMenuButton->text(), QStringLiteral("  Personalize  "));
    QCOMPARE(shelf.helpMenuButton->text(), QStringLiteral("  Help  "));
    // The bar's painter shows each name with an access letter of its own.
    QCOMPARE(shelf.cabinetMenuButton->property("accessLetterText").toString(), QStringLiteral("  &Cabinet  "));
    // Cabinet already uses C as its access letter, so Categories is expected to mark its second
    // letter instead.
    QCOMPARE(shelf.categoriesMenuButton->property("accessLetterText").toString(), QStringLiteral("  C&ategories  "));
    QCOMPARE(shelf.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(shelf.searchBox->parentWidget(), shelf.topFrame);
    QCOMPARE(shelf.closeButton->parentWidget(), shelf.closeFrame);
    QCOMPARE(shelf.thumbSizeSlider->parentWidget(), shelf.thumbSizeFrame);
    QCOMPARE(shelf.navigator->maximumHeight(), 100);
    QCOMPARE(shelf.searchBox->minimumSize(), QSize(80, 23));

    // Tab runs view, slider, search box, navigator.
    const QList<QWidget*> tabOrder = {shelf.view, shelf.thumbSizeSlider, shelf.searchBox, shelf.navigator};
    QList<QWidget*> chain;
    // The focus chain is circular, so the walk ends only once all four widgets have been met;
    // widgets between them are skipped, and the first-seen order is what gets compared.
    for (QWidget* w = shelf.view; chain.size() < tabOrder.size(); w = w->nextInFocusChain()) {
        // The contains check keeps a widget from being added twice if the chain comes back round
        // to it.
        if (tabOrder.contains(w) && !chain.contains(w))
            chain << w;
    }
    QCOMPARE(chain, tabOrder);

    // Skins: the six menu buttons are buttons, the three labels and the close button skinned.
    for (SkinWidget* skin : {shelf.cabinetMenuButtonSkin, shelf.categoriesMenuButtonSkin, shelf.itemsMenuButtonSkin,
                             shelf.viewMenuButtonSkin, shelf.personalizeMenuButtonSkin, shelf.helpMenuButtonSkin}) {
        QVERIFY(skin);
        QVERIFY(skin->isButton());
        // All six menu skins share the one background object held by the shelf, compared by
        // pointer.
        QCOMPARE(skin->getBackground(), shelf.menuButtonBackground);
    }
    QVERIFY(shelf.closeButtonSkin && shelf.closeButtonSkin->isButton());
    QCOMPARE(shelf.nameLabelSkin->getTextFont()[FontProperty::Normal].weight(), int(QFont::Bold));
    QCOMPARE(shelf.statusLabelSkin->getTextFont()[FontProperty::Normal].weight(), int(QFont::Normal));
    QVERIFY(shelf.nameLabelSkin->getTextFont()[FontProperty::Normal].pointSizeF()
            > shelf.statusLabelSkin->getTextFont()[FontProperty::Normal].pointSizeF());
}

void TestCabinetWindow::formKeepsAnExistingObjectName()
{
    QWidget window;
    // The name is set before setupUi, so the form must leave it alone while still applying its
    // design size of 451 by 291.
    window.setObjectName(QStringLiteral("cabinet"));
    Ui_MainWindow form;
    form.setupUi(&window);
    QCOMPARE(window.objectName(), QStringLiteral("cabinet"));
    QCOMPARE(window.size(), QSize(451, 291));
}

void TestCabinetWindow::newCabinetStartsWithDefaults()
{
    // Read before construction, so the shelf's creation date must fall between this second and
    // five seconds later.
    const uint before = uint(QDateTime::currentSecsSinceEpoch());
    VorendaShelf shelf;
    QVERIFY(shelf.date >= before && shelf.date <= before + 5);
    QCOMPARE(shelf.filtertype, 3);
    QVERIFY(shelf.showcatfullpath);
    QVERIFY(shelf.shownamewithhotkey);
    // Every one of these flags starts false, kiosk mode and the two count options included.
    for (bool hidden : {shelf.kiosk, shelf.hidetopbar, shelf.hidemenubar, shelf.hidebottombar, shelf.hidename,
                        shelf.hidesearchbox, shelf.hidecabinetinfo, shelf.hidethumbsizeslider,
                        shelf.hidecatstatusbutton, shelf.showcatnumberofitems, shelf.showcatnumberofmatches})
        QVERIFY(!hidden);
    // The text font defaults to the family of the shelf's own widget font.
    QCOMPARE(shelf.textfont, shelf.font().family());
    QCOMPARE(shelf.subfolderChoice, -1);
    QCOMPARE(shelf.bookmarkFolderChoice, -1);

    // The navigator starts hidden and disabled, with an 8-pixel margin.
    QVERIFY(shelf.navigator->isHidden());
    QVERIFY(!shelf.navigator->isEnabled());
    QCOMPARE(shelf.navigator->getMargin(), MarginProperty(8.0));
    QCOMPARE(shelf.view->lineWidth(), 3);
    QCOMPARE(shelf.view->getShelfHeight(), VorendaGlobal::SHELF_HEIGHT);
    QCOMPARE(shelf.view->getShelfAngle(), VorendaGlobal::SHELF_ANGLE);
    QCOMPARE(shelf.view->getShelfThickness(), VorendaGlobal::SHELF_THICKNESS);
    QCOMPARE(shelf.view->getHorizontalSpacing(), 10.0);
    // The scroll bar and the slider both use the custom style object the shelf owns, compared by
    // pointer.
    QCOMPARE(shelf.view->verticalScrollBar()->style(), static_cast<QStyle*>(shelf.customStyle.get()));
    QCOMPARE(shelf.thumbSizeSlider->style(), static_cast<QStyle*>(shelf.customStyle.get()));
    // The proxy filters the view's own model, ignoring case.
    QCOMPARE(shelf.proxyModel->sourceModel(), static_cast<QAbstractItemModel*>(shelf.view->model()));
    QCOMPARE(shelf.proxyModel->filterCaseSensitivity(), Qt::CaseInsensitive);
    QVERIFY(shelf.matchesLabel->text().isEmpty());

    // Floating, 40 % by 80 % of the screen, centred.
    QCOMPARE(shelf.frame->mode(), DockableWidget::Undocked);
    // Available geometry leaves out areas such as task bars. On a 1920 by 1040 area the shelf must
    // be about 768 by 832. One pixel of slack covers rounding in each size, and two cover it at
    // the centre.
    const QRect screen = shelf.screen()->availableGeometry();
    QVERIFY(qAbs(shelf.width() - screen.width() * 40 / 100) <= 1);
    QVERIFY(qAbs(shelf.height() - screen.height() * 80 / 100) <= 1);
    QVERIFY((shelf.geometry().center() - screen.center()).manhattanLength() <= 2);
    // The skin is running but not alpha-blended.
    QVERIFY(shelf.skin->isStarted());
    QVERIFY(!shelf.skin->isAlphaBlend());
}

void TestCabinetWindow::viewMarginsFollowTheShelfAngle_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<double>("side");
    // The second and fourth margins take the side value, while the first and third stay 0 and 10.
    // An angle of 35 gives 30.0, and 10, 9 and 0 all give 5.0.
    QTest::newRow("35") << 35 << 30.0;
    QTest::newRow("10") << 10 << 5.0;
    QTest::newRow("9") << 9 << 5.0;
    QTest::newRow("0") << 0 << 5.0;
}

void TestCabinetWindow::viewMarginsFollowTheShelfAngle()
{
    QFETCH(int, angle);
    QFETCH(double, side);
    // The shelf reads the global angle when it is built, so the global is written first; cleanup
    // restores it.
    VorendaGlobal::SHELF_ANGLE = angle;
    VorendaShelf shelf;
    QCOMPARE(shelf.view->getMargin(), MarginProperty(0.0, side, 10.0, side));
}

void TestCabinetWindow::sliderStartsAtHalfTheThumbnailSize_data()
{
    QTest::addColumn<int>("thumbSize");
    QTest::addColumn<int>("maxThumbSize");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("enabled");
    // The slider value is half the thumbnail size kept within 32 to the maximum. 256 halves to
    // 128, 200 to 100, and 40 gives 20, which rises to the minimum of 32. With a maximum of 32 the
    // slider has no range, so it is disabled.
    QTest::newRow("defaults") << 256 << 128 << 128 << true;
    QTest::newRow("half inside") << 200 << 128 << 100 << true;
    QTest::newRow("below the minimum") << 40 << 128 << 32 << true;
    QTest::newRow("maximum 32") << 256 << 32 << 32 << false;
}

void TestCabinetWindow::sliderStartsAtHalfTheThumbnailSize()
{
    QFETCH(int, thumbSize);
    QFETCH(int, maxThumbSize);
    QFETCH(int, value);
    QFETCH(bool, enabled);
    VorendaGlobal::SHELF_THUMBSIZE = thumbSize;
    VorendaGlobal::SHELF_MAXTHUMBSIZE = maxThumbSize;
    VorendaShelf shelf;
    QCOMPARE(shelf.thumbSizeSlider->minimum(), 32);
    QCOMPARE(shelf.thumbSizeSlider->maximum(), maxThumbSize);
    QCOMPARE(shelf.thumbSizeSlider->singleStep(), 1);
    QCOMPARE(shelf.thumbSizeSlider->value(), value);
    QCOMPARE(shelf.thumbSizeSlider->isEnabled(), enabled);
    // The slider's frame is hidden exactly when the slider is disabled.
    QCOMPARE(shelf.thumbSizeFrame->isHidden(), !enabled);
}

void TestCabinetWindow::closeOnlyHidesUntilTheSessionEnds_data()
{
    QTest::addColumn<bool>("kiosk");
    QTest::addColumn<bool>("sessionEnding");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("stillVisible");
    // A close is refused unless the session is ending. The window hides in normal mode, but in
    // kiosk mode it stays visible either way.
    QTest::newRow("normal") << false << false << false << false;
    QTest::newRow("kiosk") << true << false << false << true;
    QTest::newRow("normal, session ends") << false << true << true << false;
    QTest::newRow("kiosk, session ends") << true << true << true << true;
}

void TestCabinetWindow::closeOnlyHidesUntilTheSessionEnds()
{
    QFETCH(bool, kiosk);
    QFETCH(bool, sessionEnding);
    QFETCH(bool, accepted);
    QFETCH(bool, stillVisible);
    VorendaGlobal::logEnabled = true;
    VorendaShelf shelf;
    // The name appears in every log line this shelf writes; the assertions below match on it.
    shelf.name = QStringLiteral("Closing");
    shelf.kiosk = kiosk;
    shelf.show();
    // Waiting for exposure means the close event reaches a shown window, so the stillVisible check
    // is meaningful.
    QVERIFY(QTest::qWaitForWindowExposed(&shelf));
    if (sessionEnding)
        shelf.endSession();

    // A new QCloseEvent starts accepted, so a false result means the shelf's handler ignored it.
    QCloseEvent event;
    QApplication::sendEvent(&shelf, &event);
    QCOMPARE(event.isAccepted(), accepted);
    QCOMPARE(shelf.isVisible(), stillVisible);
    const QString answer = sessionEnding ? QStringLiteral("Yes") : QStringLiteral("No");
    QVERIFY(logLines().contains(
        QStringLiteral("VorendaShelf (Closing): Close event because of ending session? %1").arg(answer)));
    // Only a session end adds this second line.
    if (sessionEnding)
        QVERIFY(logLines().contains(QStringLiteral("VorendaShelf (Closing): About to end session")));
}

void TestCabinetWindow::shownWindowTakesCornersAndResizeZone_data()
{
    QTest::addColumn<bool>("kiosk");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<double>("radius");
    QTest::addColumn<bool>("free");
    // Only the floating, non-kiosk window keeps a resize range of at least 4 and can be moved. A
    // maximized window also loses its rounded corners, with radius 0.
    QTest::newRow("floating") << false << false << 10.0 << true;
    QTest::newRow("kiosk") << true << false << 10.0 << false;
    QTest::newRow("maximized") << false << true << 0.0 << false;
}

void TestCabinetWindow::shownWindowTakesCornersAndResizeZone()
{
    QFETCH(bool, kiosk);
    QFETCH(bool, maximized);
    QFETCH(double, radius);
    QFETCH(bool, free);
    VorendaShelf shelf;
    shelf.kiosk = kiosk;
    // The spy is attached before showing, so the shelfShown signal cannot be missed.
    QSignalSpy shown(&shelf, &VorendaShelf::shelfShown);
    if (maximized)
        shelf.frame->showMaximized();
    else
        shelf.show();
    // Polled, because the signal may arrive only after show has returned.
    QTRY_VERIFY(!shown.isEmpty());
    // The signal carries the shelf that was shown as its argument.
    QCOMPARE(shown.first().first().value<VorendaShelf*>(), &shelf);
    QCOMPARE(shelf.skin->getSkin().borderPainter().radius(), radius);
    SkinWindowResizeHandler* handler = shelf.skin->getResizeHandler();
    QVERIFY(handler);
    // A range of at least 4 counts as free resizing and must match whether moving is enabled.
    QCOMPARE(handler->resizeRange() >= 4, free);
    QCOMPARE(handler->isMovingEnabled(), free);
}

void TestCabinetWindow::bottomBarHidesWhenBothItsPartsAreHidden()
{
    VorendaShelf shelf;
    shelf.hidecabinetinfo = true;
    // onWindowShown is called directly to reapply the hide flags without showing the window.
    // Hiding the cabinet info alone keeps the bar; hiding the slider too hides and disables it.
    shelf.onWindowShown();
    QVERIFY(!shelf.bottomFrame->isHidden());
    shelf.hidethumbsizeslider = true;
    shelf.onWindowShown();
    QVERIFY(shelf.bottomFrame->isHidden());
    QVERIFY(!shelf.bottomFrame->isEnabled());
}

void TestCabinetWindow::quitLogsAroundTheSave()
{
    VorendaGlobal::logEnabled = true;
    VorendaShelf shelf;
    shelf.name = QStringLiteral("Quitting");
    // Quit writes its log lines and aborts the clients before it returns; the checks below run
    // straight after it.
    shelf.quit();
    QStringList mine;
    const QStringList lines = logLines();
    // Other shelves may have written to the same log, so only this shelf's lines are kept. The
    // first and last of them must bracket everything quit logged.
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("VorendaShelf (Quitting)")))
            mine << line;
    }
    QCOMPARE(mine.first(), QStringLiteral("VorendaShelf (Quitting): About to quit"));
    QCOMPARE(mine.last(), QStringLiteral("VorendaShelf (Quitting): Ready to quit"));
    // Quit aborts all four clients and both parsers.
    QVERIFY(shelf.kestrimClient->aborted());
    QVERIFY(shelf.dovalinClient->aborted());
    QVERIFY(shelf.tulmarClient->aborted());
    QVERIFY(shelf.sarnekClient->aborted());
    QVERIFY(shelf.weblocParser->aborted());
    QVERIFY(shelf.bookmarksParser->aborted());
}

void TestCabinetWindow::closeButtonHidesTheFrame()
{
    VorendaShelf shelf;
    shelf.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shelf));
    // The click signal is emitted directly instead of simulating a mouse click; the window must
    // then hide, which is polled.
    emit shelf.closeButtonSkin->clicked();
    QTRY_VERIFY(!shelf.isVisible());
}

VORENDA_TEST_MAIN(TestCabinetWindow)
#include "tst_cabinetwindow.moc"
