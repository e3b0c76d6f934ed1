/*
 * Tests SkinWindowResizeHandler as SkinWindow sets it up. A mouse move decides which edge zone the
 * pointer is in and sets the matching cursor. A press and drag there resizes the window within its
 * minimum and maximum size, or moves it from the centre. Fixture starts a skin on a 300 by 200
 * window, and its press, dragTo and release helpers build events from global points so positions
 * stay right while the window moves. Other tests call eventFilter directly to see what the handler
 * consumes with a popup open, in a maximised window, when inactive, in keyboard move and resize,
 * and for shortcut overrides during a drag.
 */
#include "TestEnvironment.h"

#include "SkinWindow.h"
#include "SkinWindowResizeHandler.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

using Position = SkinWindowResizeHandler::MousePosition;
// Registers the enum as a metatype, so QTest data columns and QFETCH can carry it.
Q_DECLARE_METATYPE(Position)

namespace {

// Sends a mouse event to the window at a point in its own coordinates; true when consumed
// (the window's own handler would have ignored it).
bool sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

// A skinned, resizable window of 300 by 200 at (200, 150) whose minimum size is 120 by 80.
struct Fixture
{
    // Held by value, so the skin created with it as the second argument goes away with the
    // fixture.
    QWidget window;
    SkinWindow* skin;
    SkinWindowResizeHandler* handler;

    // fixedSize and noDragMove go to start as its second and third switches, with margin 0; the
    // first and fourth switches stay false.
    explicit Fixture(bool fixedSize = false, bool noDragMove = false)
    {
        window.setMinimumSize(120, 80);
        window.setGeometry(200, 150, 300, 200);
        skin = new SkinWindow(&window, &window);
        skin->start(BackgroundPainter(QColor(40, 40, 40)), MarginProperty(0.0), false, fixedSize, noDragMove,
                    false);
        // Read once. The tests keep using this pointer after calls to setResizeEnabled,
        // setMovingEnabled and setActive.
        handler = skin->getResizeHandler();
        // Shown before any event, so mapToGlobal and the geometry refer to a real placement.
        window.show();
    }

    // Returns whether the press was consumed. Left button is the default, and the same value is
    // used as the held buttons.
    bool press(const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
    {
        return sendMouse(&window, QEvent::MouseButtonPress, pos, button, button);
    }
    // Window coordinates at the time of the press: the window moves under the cursor.
    void dragTo(const QPoint& global)
    {
        QMouseEvent event(QEvent::MouseMove, window.mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }
    // Reports LeftButton as the changing button and no buttons held, as a real release does.
    void release(const QPoint& global)
    {
        QMouseEvent event(QEvent::MouseButtonRelease, window.mapFromGlobal(global), global, Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }
};

} // namespace

class TestSkinWindowResizeHandler : public QObject
{
    Q_OBJECT

private slots:
    void resizeRange_data();
    void resizeRange();
    void zones_data();
    void zones();
    void rightEdgeResizeStopsAtMinimum();
    void topLeftResizeKeepsBottomRight();
    void maximumSizeBoundsResize();
    void centreDragMovesUnlessSwitchedOff();
    void rightButtonDoesNothing();
    void popupBlocksTheHandler();
    void maximisedWindowStaysPut();
    void inactiveHandlerIgnoresEverything();
    void keyboardMoveNudgesAndEnds();
    void shortcutsWaitDuringDrag();
};

// Off gives -1. When on, margins 0 and 3 both give 4 and margin 6 gives 6, so in these rows
// margins below 4 are raised to 4.
void TestSkinWindowResizeHandler::resizeRange_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("range");
    QTest::newRow("off") << false << 6 << -1;
    QTest::newRow("zero gives the smallest") << true << 0 << 4;
    QTest::newRow("three gives the smallest") << true << 3 << 4;
    QTest::newRow("six") << true << 6 << 6;
}

void TestSkinWindowResizeHandler::resizeRange()
{
    QFETCH(bool, on);
    QFETCH(int, margin);
    QFETCH(int, range);
    QWidget window;
    SkinWindow skin(&window, nullptr);
    // Built directly around the skin, without start, so resizeRange is seen before any
    // setResizeEnabled call.
    SkinWindowResizeHandler handler(&skin, nullptr);
    // A fresh handler reports -1, the same as the off row.
    QCOMPARE(handler.resizeRange(), -1);
    handler.setResizeEnabled(on, margin);
    QCOMPARE(handler.resizeRange(), range);
}

// With the fixture's range of 4, (150, 4) still counts as Top while (5, 100) is Center. The band
// therefore covers offsets 0 to 4 from the top and left edges. Corners pair FDiag for top-left and
// bottom-right, and BDiag for the other two.
void TestSkinWindowResizeHandler::zones_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<Position>("zone");
    QTest::addColumn<int>("cursor");
    QTest::newRow("top-left") << QPoint(2, 3) << SkinWindowResizeHandler::TopLeft << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-right") << QPoint(297, 198) << SkinWindowResizeHandler::BottomRight
                                  << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-left") << QPoint(0, 199) << SkinWindowResizeHandler::BottomLeft
                                 << int(Qt::SizeBDiagCursor);
    QTest::newRow("top-right") << QPoint(299, 4) << SkinWindowResizeHandler::TopRight << int(Qt::SizeBDiagCursor);
    QTest::newRow("top") << QPoint(150, 4) << SkinWindowResizeHandler::Top << int(Qt::SizeVerCursor);
    QTest::newRow("bottom") << QPoint(150, 196) << SkinWindowResizeHandler::Bottom << int(Qt::SizeVerCursor);
    QTest::newRow("left") << QPoint(1, 100) << SkinWindowResizeHandler::Left << int(Qt::SizeHorCursor);
    QTest::newRow("right") << QPoint(297, 100) << SkinWindowResizeHandler::Right << int(Qt::SizeHorCursor);
    QTest::newRow("centre") << QPoint(150, 100) << SkinWindowResizeHandler::Center << int(Qt::ArrowCursor);
    QTest::newRow("just inside the zone") << QPoint(5, 100) << SkinWindowResizeHandler::Center
                                          << int(Qt::ArrowCursor);
}

// A move with no button held sets both the zone and the window's cursor.
void TestSkinWindowResizeHandler::zones()
{
    QFETCH(QPoint, pos);
    QFETCH(Position, zone);
    QFETCH(int, cursor);
    Fixture f;
    sendMouse(&f.window, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    QCOMPARE(f.handler->mousePosition(), zone);
    QCOMPARE(int(f.window.cursor().shape()), cursor);

    // Without resizing every point inside is the middle.
    f.handler->setResizeEnabled(false, 0);
    sendMouse(&f.window, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    QCOMPARE(f.handler->mousePosition(), SkinWindowResizeHandler::Center);
}

// A press 3 px from the right edge takes the Right zone. Dragging 50 px left gives width 250, and
// dragging far past the left edge stops at the 120 minimum width, while the top-left corner and
// the height stay.
void TestSkinWindowResizeHandler::rightEdgeResizeStopsAtMinimum()
{
    Fixture f;
    const QRect start = f.window.geometry();
    QVERIFY(f.press(QPoint(297, 100)));
    QCOMPARE(f.handler->mousePosition(), SkinWindowResizeHandler::Right);
    QCOMPARE(f.window.cursor().shape(), Qt::SizeHorCursor);

    // 247 is 50 px left of the press point at 297, so the width goes from 300 to 250.
    f.dragTo(f.window.mapToGlobal(QPoint(247, 100)));
    QCOMPARE(f.window.geometry(), QRect(start.topLeft(), QSize(250, 200)));
    // -400 would give a negative width, so the minimum width of 120 takes over.
    f.dragTo(f.window.mapToGlobal(QPoint(-400, 120)));
    QCOMPARE(f.window.geometry(), QRect(start.topLeft(), QSize(120, 200)));
    // The synthetic moves never moved the real cursor, so this releases at a point unrelated to
    // the drag.
    f.release(QCursor::pos());
    QVERIFY(!f.handler->isButtonDown());
}

// Pressing at (1, 1) and dragging to (51, 21) moves the corner by (50, 20), since the press was
// one pixel in. Dragging onto the bottom-right clamps at 120 by 80 with the bottom-right fixed.
// QRect's right is left plus width minus 1, which is why the new left is right minus 119.
void TestSkinWindowResizeHandler::topLeftResizeKeepsBottomRight()
{
    Fixture f;
    const QRect start = f.window.geometry();
    QVERIFY(f.press(QPoint(1, 1)));
    f.dragTo(start.topLeft() + QPoint(51, 21));
    QCOMPARE(f.window.geometry(), QRect(start.topLeft() + QPoint(50, 20), start.bottomRight()));
    f.dragTo(start.bottomRight());
    QCOMPARE(f.window.geometry(), QRect(QPoint(start.right() - 119, start.bottom() - 79), start.bottomRight()));
}

// A bottom-right drag far past the window stops at the maximum of 340 by 230, and the top-left
// stays fixed.
void TestSkinWindowResizeHandler::maximumSizeBoundsResize()
{
    Fixture f;
    f.window.setMaximumSize(340, 230);
    const QRect start = f.window.geometry();
    QVERIFY(f.press(QPoint(298, 198)));
    QCOMPARE(f.handler->mousePosition(), SkinWindowResizeHandler::BottomRight);
    // The offset (600, 500) from the top-left is far past 340 by 230, so both sides clamp.
    f.dragTo(start.topLeft() + QPoint(600, 500));
    QCOMPARE(f.window.geometry(), QRect(start.topLeft(), QSize(340, 230)));
}

// A centre press at (150, 100) dragged to the offset (170, 90) from the top-left moves the window
// by (20, -10), the same step as the pointer.
void TestSkinWindowResizeHandler::centreDragMovesUnlessSwitchedOff()
{
    Fixture f;
    const QRect start = f.window.geometry();
    QVERIFY(f.press(QPoint(150, 100)));
    f.dragTo(start.topLeft() + QPoint(170, 90));
    QCOMPARE(f.window.geometry(), start.translated(20, -10));
    f.release(start.topLeft() + QPoint(170, 90));

    // With dragging off, a press in the middle goes on to the window (a button there gets its click).
    f.handler->setMovingEnabled(false);
    const QRect moved = f.window.geometry();
    // With moving off, the centre press is no longer consumed.
    QVERIFY(!f.press(QPoint(150, 100)));
    f.dragTo(moved.topLeft() + QPoint(200, 150));
    QCOMPARE(f.window.geometry(), moved);

    // A real child button clicked through QTest must still get its click while the handler filters
    // the window.
    auto* button = new QPushButton(QStringLiteral("Press"), &f.window);
    button->setGeometry(100, 80, 100, 40);
    button->show();
    int clicks = 0;
    connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

// A right-button press on the right edge is not consumed, starts no drag, and the moves after it
// change nothing.
void TestSkinWindowResizeHandler::rightButtonDoesNothing()
{
    Fixture f;
    const QRect start = f.window.geometry();
    QVERIFY(!f.press(QPoint(297, 100), Qt::RightButton));
    QVERIFY(!f.handler->isButtonDown());
    f.dragTo(start.topLeft() + QPoint(200, 100));
    QCOMPARE(f.window.geometry(), start);
}

// While a popup is open, the filter consumes neither a press nor a move, and starts no drag.
// eventFilter is called directly, so the events reach the handler despite the popup.
void TestSkinWindowResizeHandler::popupBlocksTheHandler()
{
    Fixture f;
    const QRect start = f.window.geometry();
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    menu.popup(QPoint(600, 500));
    QTRY_VERIFY(QApplication::activePopupWidget());

    QMouseEvent press(QEvent::MouseButtonPress, QPoint(150, 100), f.window.mapToGlobal(QPoint(150, 100)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!f.handler->eventFilter(&f.window, &press));
    QVERIFY(!f.handler->isButtonDown());
    QMouseEvent move(QEvent::MouseMove, QPoint(190, 130), f.window.mapToGlobal(QPoint(190, 130)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!f.handler->eventFilter(&f.window, &move));
    QCOMPARE(f.window.geometry(), start);
    menu.close();
}

// A maximised window refuses the press: nothing is consumed, no drag starts, and a move leaves its
// geometry alone.
void TestSkinWindowResizeHandler::maximisedWindowStaysPut()
{
    Fixture f;
    f.window.setWindowState(Qt::WindowMaximized);
    QVERIFY(f.window.isMaximized());
    const QRect start = f.window.geometry();
    QVERIFY(!f.press(QPoint(150, 100)));
    QVERIFY(!f.handler->isButtonDown());
    f.dragTo(start.topLeft() + QPoint(300, 300));
    QCOMPARE(f.window.geometry(), start);
}

// setActive with Move and Resize together turns both off. The cursor goes back to the arrow, and a
// press on the right edge is no longer consumed.
void TestSkinWindowResizeHandler::inactiveHandlerIgnoresEverything()
{
    Fixture f;
    f.handler->setActive(SkinWindowResizeHandler::Move | SkinWindowResizeHandler::Resize, false);
    QVERIFY(!f.handler->isActive(SkinWindowResizeHandler::Move));
    QCOMPARE(f.window.cursor().shape(), Qt::ArrowCursor);
    const QRect start = f.window.geometry();
    QVERIFY(!f.press(QPoint(297, 100)));
    f.dragTo(start.topLeft() + QPoint(100, 100));
    QCOMPARE(f.window.geometry(), start);

    f.handler->setActive(SkinWindowResizeHandler::Move, true);
    // isActive with a combined mask is true when either bit is on: Move alone satisfies Move and
    // Resize, while Resize on its own stays false.
    QVERIFY(f.handler->isActive(SkinWindowResizeHandler::Move | SkinWindowResizeHandler::Resize));
    QVERIFY(!f.handler->isActive(SkinWindowResizeHandler::Resize));
}

// doMove enters keyboard move mode in the Center zone. An arrow moves the real cursor 8 px, Ctrl
// with an arrow moves it 1 px, other keys do nothing, and Escape ends the mode.
void TestSkinWindowResizeHandler::keyboardMoveNudgesAndEnds()
{
    Fixture f;
    // The real cursor is placed over the window first, because the checks below read QCursor::pos.
    QCursor::setPos(f.window.mapToGlobal(QPoint(150, 100)));
    f.handler->doMove();
    QVERIFY(f.handler->isMoveResizeMode());
    QCOMPARE(f.handler->mousePosition(), SkinWindowResizeHandler::Center);
    const QPoint before = QCursor::pos();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    f.handler->eventFilter(&f.window, &right);
    QCOMPARE(QCursor::pos(), before + QPoint(8, 0));
    QKeyEvent fine(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
    f.handler->eventFilter(&f.window, &fine);
    // Right gave (8, 0), then Ctrl+Down adds one pixel down, giving (8, 1).
    QCOMPARE(QCursor::pos(), before + QPoint(8, 1));
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    f.handler->eventFilter(&f.window, &other);
    QCOMPARE(QCursor::pos(), before + QPoint(8, 1));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    f.handler->eventFilter(&f.window, &escape);
    QVERIFY(!f.handler->isMoveResizeMode());

    // Outside a keyboard move the keys leave the cursor alone.
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    f.handler->eventFilter(&f.window, &left);
    QCOMPARE(QCursor::pos(), before + QPoint(8, 1));

    // A keyboard resize takes the corner of the cursor's quadrant; the first arrow picks the edge.
    QCursor::setPos(f.window.mapToGlobal(QPoint(250, 40)));
    // (250, 40) lies right of the middle (150) and above it (100) in the 300 by 200 window, so the
    // corner is TopRight.
    f.handler->doResize();
    QCOMPARE(f.handler->mousePosition(), SkinWindowResizeHandler::TopRight);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    f.handler->eventFilter(&f.window, &down);
    // Down moves the vertical side of the corner to the bottom: TopRight becomes BottomRight.
    QCOMPARE(f.handler->mousePosition(), SkinWindowResizeHandler::BottomRight);
    // Escape again leaves resize mode before the fixture is destroyed.
    f.handler->eventFilter(&f.window, &escape);
}

// Accepting ShortcutOverride sends the key to the widget instead of its shortcuts. The handler
// must accept it only while a button is down, and must drop that state when a popup takes the
// release or when the window is maximised before it.
void TestSkinWindowResizeHandler::shortcutsWaitDuringDrag()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // True only when the filter both returns true and leaves the event accepted.
    const auto shortcutWaits = [&f] {
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_W, Qt::ControlModifier);
        return f.handler->eventFilter(&f.window, &override) && override.isAccepted();
    };
    QVERIFY(!shortcutWaits());
    // Pressed through the window system, so that the program knows the button is down.
    QTest::mousePress(f.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    QVERIFY(f.handler->isButtonDown());
    QVERIFY(shortcutWaits());
    QTest::mouseRelease(f.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    QVERIFY(!shortcutWaits());

    // The press opened a menu, which took the release: the shortcuts work again once
    // it is gone, and the window did not stay in its drag.
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    // Pressing first and then opening the menu lets the popup take the release instead of the
    // window.
    QTest::mousePress(f.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    menu.popup(f.window.mapToGlobal(QPoint(150, 100)));
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::mouseRelease(f.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    menu.close();
    // The checks below run only after the popup has actually gone.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(!shortcutWaits());
    QVERIFY(!f.handler->isButtonDown());

    // Maximized before the release, the window still ends the drag.
    QVERIFY(f.press(QPoint(150, 100)));
    // Maximising between press and release must not leave isButtonDown set. In
    // maximisedWindowStaysPut, by contrast, the press itself is refused.
    f.window.setWindowState(Qt::WindowMaximized);
    f.release(f.window.mapToGlobal(QPoint(150, 100)));
    QVERIFY(!f.handler->isButtonDown());
}

VORENDA_TEST_MAIN(TestSkinWindowResizeHandler)
#include "tst_skinwindowresizehandler.moc"
