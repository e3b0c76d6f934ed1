/*
 * Tests ButtonItem without a window: its bounding rectangle from icon, margin, caption and
 * alignment or from a given shape, when its visible signal comes with and without the fade
 * animation, which mouse button presses it, and what a copy keeps. Painting and mouse events are
 * driven by hand, through a bare painter or a scene's sendEvent.
 */
#include "TestEnvironment.h"

#include "ButtonItem.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>

class TestButtonItem : public QObject
{
    Q_OBJECT

private slots:
    void iconOnlyBounds_data();
    void iconOnlyBounds();
    void iconBesideCaption();
    void hidingReportsWhenTheFadeEnds_data();
    void hidingReportsWhenTheFadeEnds();
    void newButtonIsTransparentUntilShown();
    void onlyTheLeftButtonPresses();
    void copyStartsFresh();
};

// 16 by 16 on the screen; `ratio` 2 is its doubled drawing, as a sharp screen loads it.
static QPixmap icon16(int ratio = 1)
{
    // The pixmap has 16 times ratio pixels but, with its device pixel ratio set, always measures
    // 16 by 16 logically.
    QPixmap pixmap(16 * ratio, 16 * ratio);
    pixmap.fill(Qt::black);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void TestButtonItem::iconOnlyBounds_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("ratio");
    QTest::newRow("left") << int(Qt::AlignLeft) << 1;
    QTest::newRow("right") << int(Qt::AlignRight) << 1;
    QTest::newRow("top") << int(Qt::AlignTop) << 1;
    QTest::newRow("bottom") << int(Qt::AlignBottom) << 1;
    QTest::newRow("centre") << int(Qt::AlignCenter) << 1;
    // A doubled drawing takes the room of its own.
    QTest::newRow("left, doubled icon") << int(Qt::AlignLeft) << 2;
    QTest::newRow("centre, doubled icon") << int(Qt::AlignCenter) << 2;
}

void TestButtonItem::iconOnlyBounds()
{
    QFETCH(int, alignment);
    QFETCH(int, ratio);
    ButtonItem button;
    button.setIcon(ImageResource(icon16(ratio)), MarginProperty(2.0), Qt::Alignment(alignment));
    // 16 for the icon plus the 2 of margin on each side gives 20 by 20, whatever the alignment,
    // and the doubled icon's 32 pixels still count as 16.
    QCOMPARE(button.boundingRect(), QRectF(0, 0, 20, 20));
    QCOMPARE(button.type(), int(QGraphicsItem::UserType + 2));
}

void TestButtonItem::iconBesideCaption()
{
    ButtonItem button;
    button.setIcon(ImageResource(icon16()), MarginProperty(0.0), Qt::AlignLeft);
    button.setText(QStringLiteral("ab"));
    const QFontMetricsF metrics{QFont()};
    // Measured with the default font, which the caption is expected to use too.
    const double textWidth = metrics.horizontalAdvance(QStringLiteral("ab"));
    // Left alignment puts the icon beside the caption: widths add, and the height is the larger of
    // 16 and the line spacing.
    QCOMPARE(button.boundingRect(), QRectF(0, 0, 16 + textWidth, qMax(16.0, metrics.lineSpacing())));
    button.setIcon(ImageResource(icon16()), MarginProperty(0.0), Qt::AlignTop);
    // Top alignment stacks them: the heights add and the width is the larger of the two.
    QCOMPARE(button.boundingRect(), QRectF(0, 0, qMax(16.0, textWidth), 16 + metrics.lineSpacing()));
    QPainterPath circle;
    circle.addEllipse(0, 0, 40, 30);
    button.setShape(circle);
    // A shape set by hand replaces the computed bounds with its own 40 by 30.
    QCOMPARE(button.boundingRect(), QRectF(0, 0, 40, 30));
}

void TestButtonItem::hidingReportsWhenTheFadeEnds_data()
{
    QTest::addColumn<bool>("animated");
    QTest::newRow("at once") << false;
    QTest::newRow("after the fade") << true;
}

void TestButtonItem::hidingReportsWhenTheFadeEnds()
{
    QFETCH(bool, animated);
    QGraphicsScene scene;
    auto* button = new ButtonItem;
    scene.addItem(button);
    button->enableVisibleAnimation(animated);
    button->setAnimVisibleDuration(60);
    button->setVisible(true);
    // Without the animation the test expects the visible value to stay 0.0 even while shown; with
    // it, the fade-in ends at 1.0.
    QTRY_COMPARE(button->getVisibleValue(), animated ? 1.0 : 0.0);
    QSignalSpy visible(button, &ButtonItem::visible);
    button->setVisible(false);
    if (animated) {
        QCOMPARE(visible.count(), 0);
        QVERIFY(button->isVisible());
        QTRY_COMPARE(visible.count(), 1);
    }
    QCOMPARE(visible.count(), 1);
    // The signal's second argument carries the new visibility, false here.
    QCOMPARE(visible.first().at(1).toBool(), false);
    QVERIFY(!button->isVisible());

    // Showing again during a fade-out turns it round without hiding.
    if (animated) {
        button->setVisible(true);
        QTRY_COMPARE(button->getVisibleValue(), 1.0);
        // The longer fade makes sure the 60 ms wait ends in the middle of the fade-out.
        button->setAnimVisibleDuration(400);
        button->setVisible(false);
        QTest::qWait(60);
        button->setVisible(true);
        QTRY_COMPARE(button->getVisibleValue(), 1.0);
        QVERIFY(button->isVisible());
    }
}

void TestButtonItem::newButtonIsTransparentUntilShown()
{
    ButtonItem button;
    button.setBackground(BackgroundProperty(BackgroundPainter(QColor(Qt::red))));
    button.setIcon(ImageResource(icon16()));
    QImage canvas(16, 16, QImage::Format_ARGB32);
    auto render = [&]() {
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        QStyleOptionGraphicsItem option;
        // Painted straight onto the image with a default option, so no scene or view is involved.
        button.paint(&painter, &option, nullptr);
    };
    render();
    // A fresh button draws nothing, not even its red background, until it is shown.
    QCOMPARE(qAlpha(canvas.pixel(8, 8)), 0);
    // Turning the animation off is expected to make it draw at full opacity without any call to
    // setVisible.
    button.enableVisibleAnimation(false);
    render();
    QCOMPARE(qAlpha(canvas.pixel(8, 8)), 255);
}

void TestButtonItem::onlyTheLeftButtonPresses()
{
    QGraphicsScene scene;
    auto* button = new ButtonItem;
    button->setIcon(ImageResource(icon16()));
    scene.addItem(button);
    QSignalSpy clicked(button, &ButtonItem::clicked);
    auto send = [&](QEvent::Type type, Qt::MouseButton which) {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(which);
        event.setScenePos(QPointF(8, 8));
        event.setPos(QPointF(8, 8));
        // Preset to accepted, so a false return means the button ignored the event.
        event.setAccepted(true);
        scene.sendEvent(button, &event);
        return event.isAccepted();
    };
    QVERIFY(!send(QEvent::GraphicsSceneMousePress, Qt::RightButton));
    QVERIFY(!button->isPressed());
    QVERIFY(send(QEvent::GraphicsSceneMousePress, Qt::LeftButton));
    QVERIFY(button->isPressed());
    // The release after a left press ends the press and emits clicked once.
    send(QEvent::GraphicsSceneMouseRelease, Qt::LeftButton);
    QVERIFY(!button->isPressed());
    QCOMPARE(clicked.count(), 1);
}

void TestButtonItem::copyStartsFresh()
{
    ButtonItem source;
    source.setIcon(ImageResource(icon16()), MarginProperty(1.0), Qt::AlignTop);
    source.setText(QStringLiteral("caption"));
    source.enableVisibleAnimation(false);
    ButtonItem copy(source);
    QCOMPARE(copy.boundingRect(), source.boundingRect());
    QCOMPARE(copy.getText(), QStringLiteral("caption"));
    // The copy has the same bounds and caption as the source, but its visible value starts at 0.0
    // and its animation stays off, as it was on the source.
    QCOMPARE(copy.getVisibleValue(), 0.0);
    QVERIFY(!copy.isVisibleAnimationEnabled());
}

VORENDA_TEST_MAIN(TestButtonItem)
#include "tst_buttonitem.moc"
