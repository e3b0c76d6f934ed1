/*
 * Exercises SkinWindow on plain widgets. Each test builds a window, calls start with a
 * BackgroundPainter skin, a MarginProperty and four boolean switches, then checks the result: the
 * mask, the window flags and margins, the cached picture, painting, show and hide effects,
 * dragging and screenshot capture. The show and hide effects advance through a QTimeLine owned by
 * the skin, so those tests spin the event loop until isEffectRunning turns false. The
 * SkinnedWindow fixture sets the window's final geometry before creating the skin, and every test
 * except the stop test calls start exactly once before its checks.
 */
#include "TestEnvironment.h"

#include "SkinWindow.h"
#include "SkinWindowResizeHandler.h"

#include <QBitmap>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// Builds a translucent dark skin whose border painter carries the corner radius.
// startTwiceChangesNothing compares getSkin against a fresh call, so two calls with the same
// radius must compare equal.
BackgroundPainter roundSkin(double radius = 10.0)
{
    BackgroundPainter skin(QColor(32, 32, 32, 200));
    // The border alpha is 1, so the outline barely shows; the radius is what the mask checks
    // depend on.
    skin.setBorderPainter(BorderPainter(1.0, radius, QColor(32, 32, 32, 1)));
    return skin;
}

// Delivers a synthetic mouse event straight to the widget, without the window system. The global
// position is mapped from the widget itself, so handlers that work from global coordinates see
// values consistent with the local ones.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A top-level window with a children container frame and a label, 300 by 200 at (100, 100).
struct SkinnedWindow
{
    // Held by value, so the window and the children parented to it are destroyed with the fixture.
    QWidget window;
    QFrame* container;
    QLabel* label;
    // Created last, after the geometry is set. The window is passed both as the widget to skin and
    // as the second constructor argument.
    SkinWindow* skin;

    SkinnedWindow()
    {
        container = new QFrame(&window);
        // fadeHideRestoresGeometry expects this frame to be hidden while an effect runs and shown
        // again afterwards. Its object name is the only link between it and SkinWindow that
        // appears here.
        container->setObjectName(QStringLiteral("childrenContainer"));
        container->setGeometry(20, 20, 100, 40);
        label = new QLabel(QStringLiteral("Drag me"), &window);
        // The label sits well inside the 300 by 200 window, far from any resize band, so presses
        // on it test dragging rather than resizing.
        label->setGeometry(150, 100, 80, 30);
        window.setGeometry(100, 100, 300, 200);
        skin = new SkinWindow(&window, &window);
    }
};

} // namespace

class TestSkinWindow : public QObject
{
    Q_OBJECT

private slots:
    void maskCutsRoundedCorners();
    void startTwiceChangesNothing();
    void toolTipKeepsItsFlags();
    void stopRestoresAndDestructorIsSafe();
    void pictureIsCachedBySizeAndSkin();
    void paintReplacesTheWindowsOwnPainting();
    void fadeHideRestoresGeometry();
    void showDuringHideReverses();
    void geometryShowGrowsFromRect();
    void hideDuringShowReverses();
    void plainHideEndsRunningShow();
    void showOnVisibleWindowOnlyRaises();
    void effectsNeedAlphaBlend();
    void dragOnChildLabelMovesWindow();
    void dragMoveSwitchedOff();
    void captureWritesObjectNamePng();
};

// With radius 10, the corner pixels (0, 0) and (299, 199) fall outside the mask, while (150, 1),
// midway along the top edge, stays inside. The mask therefore follows the rounded border rather
// than shrinking the whole rectangle.
void TestSkinWindow::maskCutsRoundedCorners()
{
    SkinnedWindow w;
    w.skin->start(roundSkin(10.0), MarginProperty(0.0), true, false, false, true);
    const QRegion mask = w.window.mask();
    QVERIFY(!mask.isEmpty());
    QVERIFY(!mask.contains(QPoint(0, 0)));
    QVERIFY(!mask.contains(QPoint(299, 199)));
    QVERIFY(mask.contains(QPoint(150, 100)));
    QVERIFY(mask.contains(QPoint(150, 1)));

    // A square skin keeps every corner.
    w.skin->setSkin(roundSkin(0.0), true);
    // The mask is read straight after setSkin with true. pictureIsCachedBySizeAndSkin instead
    // passes false and grabs before it checks the mask.
    QVERIFY(w.window.mask().contains(QPoint(1, 1)));
}

// A second start with different arguments must leave the flags, margins, resize handler, its
// range, drag moving and the skin exactly as the first call set them.
void TestSkinWindow::startTwiceChangesNothing()
{
    SkinnedWindow w;
    // Tool is a window type. The checks below expect start to turn it into plain Window while it
    // keeps WindowStaysOnTopHint and gains FramelessWindowHint.
    w.window.setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::Tool);
    w.skin->start(roundSkin(), MarginProperty(1.0, 2.0, 3.0, 4.0), true, false, false, true);
    const Qt::WindowFlags flags = w.window.windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    // MarginProperty(1, 2, 3, 4) becomes QMargins(4, 1, 2, 3). QMargins takes left, top, right,
    // bottom, so the property's order is top, right, bottom, left.
    QCOMPARE(w.window.contentsMargins(), QMargins(4, 1, 2, 3));
    SkinWindowResizeHandler* handler = w.skin->getResizeHandler();
    QVERIFY(handler);
    // 4 is also the smallest range setResizeEnabled gives in the resize handler tests, reached
    // there with margins 0 and 3.
    QCOMPARE(handler->resizeRange(), 4);

    // Every argument differs from the first call, including an empty skin and margin 9, so any
    // value that leaked through would show in the checks below.
    w.skin->start(BackgroundPainter(), MarginProperty(9.0), false, true, true, false);
    QCOMPARE(w.window.windowFlags(), flags);
    QCOMPARE(w.window.contentsMargins(), QMargins(4, 1, 2, 3));
    QCOMPARE(w.skin->getResizeHandler(), handler);
    QCOMPARE(handler->resizeRange(), 4);
    // The second call passed true in the third position, the one the resize fixture names
    // noDragMove, yet moving stays on.
    QVERIFY(handler->isMovingEnabled());
    QCOMPARE(w.skin->getSkin(), roundSkin());
}

// A ToolTip keeps its window type and gets no FramelessWindowHint, unlike the Window in
// startTwiceChangesNothing.
void TestSkinWindow::toolTipKeepsItsFlags()
{
    QWidget tip(nullptr, Qt::ToolTip);
    tip.resize(100, 50);
    // Declared after tip, so it is destroyed first, while the widget it skins still exists.
    SkinWindow skin(&tip, nullptr);
    skin.start(roundSkin(), MarginProperty(0.0), false, true, true, false);
    QCOMPARE(tip.windowFlags() & Qt::WindowType_Mask, Qt::ToolTip);
    QVERIFY(!tip.windowFlags().testFlag(Qt::FramelessWindowHint));
}

void TestSkinWindow::stopRestoresAndDestructorIsSafe()
{
    QWidget window;
    window.setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    window.resize(200, 100);
    const Qt::WindowFlags flags = window.windowFlags();
    // Allocated with new and deleted explicitly below, so the test controls when the destructor
    // runs.
    auto* skin = new SkinWindow(&window, nullptr);
    // Margin 5 is applied here; after stop the window's contents margins must be back to zero.
    skin->start(roundSkin(), MarginProperty(5.0), true, false, false, false);
    QVERIFY(!window.mask().isEmpty());
    skin->stop();
    QCOMPARE(window.windowFlags(), flags);
    QCOMPARE(window.contentsMargins(), QMargins());
    QVERIFY(window.mask().isEmpty());
    QVERIFY(!skin->getResizeHandler());
    QVERIFY(!window.testAttribute(Qt::WA_PaintOnScreen));

    // Start again after stop, then stop and delete: nothing is deleted twice (ASan watches).
    skin->start(roundSkin(), MarginProperty(0.0), true, false, false, true);
    QVERIFY(skin->getResizeHandler());
    skin->stop();
    // Deleting after stop must not touch the handler stop already removed, and must leave the
    // window unmasked.
    delete skin;
    QVERIFY(window.mask().isEmpty());
}

// getPicture's cacheKey identifies the pixmap. Grabs and repaints at the same size and skin must
// reuse it, while a resize or a setSkin must produce a new one.
void TestSkinWindow::pictureIsCachedBySizeAndSkin()
{
    SkinnedWindow w;
    w.skin->start(roundSkin(), MarginProperty(0.0), true, false, false, true);
    // grab paints the window, so a picture exists before its key is read.
    w.window.grab();
    const qint64 key = w.skin->getPicture().cacheKey();
    w.window.grab();
    w.window.repaint();
    QCOMPARE(w.skin->getPicture().cacheKey(), key);

    // Widening to 320 must give a picture of the new size and move the cut top-right corner to x =
    // 319.
    w.window.resize(320, 200);
    w.window.grab();
    QVERIFY(w.skin->getPicture().cacheKey() != key);
    QCOMPARE(w.skin->getPicture().size(), QSize(320, 200));
    QVERIFY(!w.window.mask().contains(QPoint(319, 0)));

    const qint64 resizedKey = w.skin->getPicture().cacheKey();
    // With false, the test grabs before checking, so the new picture and the mask come from the
    // next paint.
    w.skin->setSkin(roundSkin(4.0), false);
    w.window.grab();
    QVERIFY(w.skin->getPicture().cacheKey() != resizedKey);
    QVERIFY(w.window.mask().contains(QPoint(3, 3)));
}

// The red auto-filled background must not show through. With an opaque blue skin, the centre pixel
// of the grab is pure blue.
void TestSkinWindow::paintReplacesTheWindowsOwnPainting()
{
    QWidget window;
    window.resize(60, 40);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::red);
    window.setPalette(palette);
    SkinWindow skin(&window, nullptr);
    // Every switch is false and the margin is zero, so the whole 60 by 40 area belongs to the
    // skin.
    skin.start(BackgroundPainter(QColor(0, 0, 255)), MarginProperty(0.0), false, false, false, false);
    const QImage image = window.grab().toImage();
    QCOMPARE(image.pixelColor(30, 20), QColor(0, 0, 255));
}

// A fade hide runs asynchronously. While it runs, the container is hidden and the window stays
// visible. At the end the window is hidden, its geometry is unchanged, and the container is shown
// again.
void TestSkinWindow::fadeHideRestoresGeometry()
{
    SkinnedWindow w;
    w.skin->start(roundSkin(), MarginProperty(0.0), true, false, false, true);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const QRect geometry = w.window.geometry();

    w.skin->hide(SkinWindow::FadeEffect, QRect(), 300, 20, QTimeLine::EaseInOutCurve);
    QVERIFY(w.skin->isEffectRunning());
    QVERIFY(w.container->isHidden());
    QVERIFY(w.window.isVisible());
    // QTRY_VERIFY_WITH_TIMEOUT spins the event loop, which the time line needs in order to
    // advance; 15000 ms is only an upper bound.
    QTRY_VERIFY_WITH_TIMEOUT(!w.skin->isEffectRunning(), 15000);
    QVERIFY(!w.window.isVisible());
    QCOMPARE(w.window.geometry(), geometry);
    QVERIFY(!w.container->isHidden());
}

// A show issued 100 ms into a 400 ms fade hide takes over the running effect: it keeps running,
// stops reporting hiding, and ends with the window visible and the container shown.
void TestSkinWindow::showDuringHideReverses()
{
    SkinnedWindow w;
    w.skin->start(roundSkin(), MarginProperty(0.0), true, false, false, true);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));

    w.skin->hide(SkinWindow::FadeEffect, QRect(), 400, 20, QTimeLine::LinearCurve);
    QTest::qWait(100);
    w.skin->show(SkinWindow::FadeEffect, QRect(), 400, 20, QTimeLine::LinearCurve);
    QVERIFY(w.skin->isEffectRunning());
    QVERIFY(!w.skin->isEffectHiding());
    QTRY_VERIFY_WITH_TIMEOUT(!w.skin->isEffectRunning(), 15000);
    QVERIFY(w.window.isVisible());
    QVERIFY(!w.container->isHidden());
}

// Records the window size at every time-line step, to show that the window grows from the 40 by 30
// rect to its full 300 by 200 geometry rather than jumping there.
void TestSkinWindow::geometryShowGrowsFromRect()
{
    SkinnedWindow w;
    w.skin->start(roundSkin(), MarginProperty(0.0), true, false, false, true);
    const QRect target = w.window.geometry();
    const QRect from(150, 150, 40, 30);
    QList<QSize> sizes;
    // findChild returns one QTimeLine child of the skin; the lambda assumes it is the one that
    // drives the show.
    QObject::connect(w.skin->findChild<QTimeLine*>(), &QTimeLine::valueChanged,
                     [&](qreal) { sizes << w.window.size(); });

    w.skin->show(SkinWindow::GeometryEffect, from, 300, 20, QTimeLine::LinearCurve);
    QVERIFY(w.skin->isEffectRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!w.skin->isEffectRunning(), 15000);
    QVERIFY(w.window.isVisible());
    QCOMPARE(w.window.geometry(), target);
    QVERIFY(sizes.size() > 3);
    // 120 is well below the 300 target width, so the first step must still be small. Comparing it
    // with the middle sample shows the width growing over time.
    QVERIFY(sizes.first().width() < 120);
    QVERIFY(sizes.first().width() < sizes.at(sizes.size() / 2).width());
}

// A geometry hide issued 60 ms after the show makes the window visible turns the show around.
// Afterwards the window is hidden, but its geometry is the full target rather than the small rect.
void TestSkinWindow::hideDuringShowReverses()
{
    SkinnedWindow w;
    w.skin->start(roundSkin(), MarginProperty(0.0), true, false, false, true);
    const QRect target = w.window.geometry();
    w.skin->show(SkinWindow::GeometryEffect, QRect(150, 150, 40, 30), 400, 20, QTimeLine::LinearCurve);
    QTRY_VERIFY_WITH_TIMEOUT(w.window.isVisible(), 15000);
    QTest::qWait(60);
    w.skin->hide(SkinWindow::GeometryEffect, QRect(150, 150, 40, 30), 400, 20, QTimeLine::LinearCurve);
    QVERIFY(w.skin->isEffectRunning());
    QVERIFY(w.skin->isEffectHiding());
    QTRY_VERIFY_WITH_TIMEOUT(!w.skin->isEffectRunning(), 15000);
    QVERIFY(!w.window.isVisible());
    QCOMPARE(w.window.geometry(), target);
}

// A NoEffect hide ends a running geometry show at once: no effect is left running, and the window
// is hidden with its full geometry.
void TestSkinWindow::plainHideEndsRunningShow()
{
    SkinnedWindow w;
    w.skin->start(roundSkin(), MarginProperty(0.0), true, false, false, true);
    const QRect target = w.window.geometry();
    w.skin->show(SkinWindow::GeometryEffect, QRect(150, 150, 40, 30), 400, 20, QTimeLine::LinearCurve);
    QTRY_VERIFY_WITH_TIMEOUT(w.window.isVisible(), 15000);
    w.skin->hide(SkinWindow::NoEffect, QRect(), 0, 0, QTimeLine::LinearCurve);
    QVERIFY(!w.skin->isEffectRunning());
    QVERIFY(!w.window.isVisible());
    QCOMPARE(w.window.geometry(), target);
    // The stopped time line must not bring the window back.
    QTest::qWait(100);
    QVERIFY(!w.window.isVisible());
    // The container is visible again even though the show that hid it never finished.
    QVERIFY(!w.container->isHidden());
}

// show on a window that is already visible starts no effect and leaves it visible.
void TestSkinWindow::showOnVisibleWindowOnlyRaises()
{
    SkinnedWindow w;
    w.skin->start(roundSkin(), MarginProperty(0.0), true, false, false, true);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.skin->show(SkinWindow::FadeEffect, QRect(), 300, 20, QTimeLine::LinearCurve);
    QVERIFY(!w.skin->isEffectRunning());
    QVERIFY(w.window.isVisible());
}

// With every start switch false, FadeEffect show and hide start no effect, and the visibility
// changes immediately.
void TestSkinWindow::effectsNeedAlphaBlend()
{
    SkinnedWindow w;
    w.skin->start(roundSkin(), MarginProperty(0.0), false, false, false, false);
    w.skin->show(SkinWindow::FadeEffect, QRect(), 300, 20, QTimeLine::LinearCurve);
    QVERIFY(!w.skin->isEffectRunning());
    QVERIFY(w.window.isVisible());
    w.skin->hide(SkinWindow::FadeEffect, QRect(), 300, 20, QTimeLine::LinearCurve);
    QVERIFY(!w.skin->isEffectRunning());
    QVERIFY(!w.window.isVisible());
}

// The events go to the child label, not the window, yet the press activates the resize handler and
// a move drags the whole window.
void TestSkinWindow::dragOnChildLabelMovesWindow()
{
    SkinnedWindow w;
    w.skin->start(roundSkin(), MarginProperty(0.0), true, false, false, true);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const QPoint start = w.window.pos();
    int activations = 0;
    // Counts activate to show that the press reaches the handler exactly once, not once for the
    // label and again for the window.
    connect(w.skin->getResizeHandler(), &SkinWindowResizeHandler::activate, [&] { ++activations; });

    sendMouse(w.label, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(activations, 1);
    sendMouse(w.label, QEvent::MouseMove, QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
    // The move goes from (10, 10) to (40, 25) in label coordinates, a step of (30, 15), and the
    // window moves by the same amount.
    QCOMPARE(w.window.pos(), start + QPoint(30, 15));
    sendMouse(w.label, QEvent::MouseButtonRelease, QPoint(40, 25), Qt::LeftButton, Qt::NoButton);
    QVERIFY(!w.skin->getResizeHandler()->isButtonDown());
}

// The same press, move and release as in dragOnChildLabelMovesWindow, but with the third start
// switch true, leaves the window where it was.
void TestSkinWindow::dragMoveSwitchedOff()
{
    SkinnedWindow w;
    w.skin->start(roundSkin(), MarginProperty(0.0), true, false, true, true);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const QPoint start = w.window.pos();
    sendMouse(w.label, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(w.label, QEvent::MouseMove, QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
    sendMouse(w.label, QEvent::MouseButtonRelease, QPoint(40, 25), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(w.window.pos(), start);
}

// captureWindow writes the object name plus .png into the capture folder and creates missing
// folders. Before setObjectName the file read back is .png.
void TestSkinWindow::captureWritesObjectNamePng()
{
    QTemporaryDir dir;
    SkinnedWindow w;
    w.skin->start(roundSkin(), MarginProperty(0.0), true, false, false, true);
    // Screenshots/deep does not exist inside the temporary dir, so captureWindow must create both
    // levels.
    const QString folder = dir.filePath(QStringLiteral("Screenshots/deep"));
    w.skin->setCaptureFolder(folder);
    w.skin->captureWindow();
    const QImage unnamed(QDir(folder).filePath(QStringLiteral(".png")));
    QCOMPARE(unnamed.size(), QSize(300, 200));
    // Pixel (0, 0) lies in the corner cut by the radius 10 skin, so the capture is transparent
    // there. (150, 10) lies inside the skin, whose fill alpha is 200.
    QCOMPARE(qAlpha(unnamed.pixel(0, 0)), 0);
    QVERIFY(qAlpha(unnamed.pixel(150, 10)) > 150);

    w.window.setObjectName(QStringLiteral("QuickSearch"));
    w.skin->captureWindow();
    QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("QuickSearch.png"))));

    // A folder that cannot be made saves nothing and reports nothing.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A regular file named file stands where a directory is needed, so file/sub cannot be created.
    w.skin->setCaptureFolder(blocker.fileName() + QStringLiteral("/sub"));
    w.skin->captureWindow();
    QVERIFY(!QFile::exists(blocker.fileName() + QStringLiteral("/sub/QuickSearch.png")));
}

VORENDA_TEST_MAIN(TestSkinWindow)
#include "tst_skinwindow.moc"
