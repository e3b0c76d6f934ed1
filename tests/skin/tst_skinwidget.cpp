/*
 * Checks SkinWidget attached to a widget: it picks a look state from checked, hovered and enabled,
 * paints that state's background, fades hover in and out on a timeline, lays out an icon and text,
 * and turns mouse presses into clicks. Helpers in the anonymous namespace send synthetic mouse and
 * hover events, and they read the colour at the middle of a fresh grab. Most tests attach the
 * skin, then change the widget's state, then compare paintState() with the grabbed pixels. One
 * test builds a SkinWidget without a widget and calls its setters and its event filter.
 */
#include "TestEnvironment.h"

#include "SkinWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Each of the five look states gets its own colour, so a single grabbed pixel shows which state's
// background was painted.
const QColor normalColor(200, 0, 0);
const QColor selectedColor(0, 200, 0);
const QColor hoverColor(0, 0, 200);
const QColor selectedHoverColor(200, 200, 0);
const QColor disabledColor(90, 90, 90);

// The painters go in the order normal, selected, hover, selected-hover, disabled, which is the
// order paintState_data pairs with LookState.
BackgroundProperty stateColors()
{
    return BackgroundProperty(BackgroundPainter(normalColor), BackgroundPainter(selectedColor),
                              BackgroundPainter(hoverColor), BackgroundPainter(selectedHoverColor),
                              BackgroundPainter(disabledColor));
}

// A press carries its button in buttons(), while a release carries none, because the button is
// already up when the release is reported.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// This point lies well outside every test window, the largest of which spans 100..300 by 100..200,
// so parking the cursor here leaves no widget under it.
const QPoint farAway(1500, 1500);

// The real cursor is moved together with the synthetic event, so the cursor position and the hover
// event agree.
void hover(QWidget* widget, bool enter)
{
    QCursor::setPos(enter ? widget->mapToGlobal(widget->rect().center()) : farAway);
    QHoverEvent event(enter ? QEvent::HoverEnter : QEvent::HoverLeave, QPointF(5, 5), QPointF(-1, -1));
    QApplication::sendEvent(widget, &event);
}

// For an 80x30 widget this reads pixel (40, 15), which is away from any border or text edge.
QColor centre(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestSkinWidget : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts with the cursor parked away from all widgets, so no test begins in a
    // hovered state.
    void init() { QCursor::setPos(farAway); }
    void paintState_data();
    void paintState();
    void hoverFadeTurnsRound();
    void iconAndTextLayout_data();
    void iconAndTextLayout();
    void iconNeedsOneAlignmentFlag();
    void setIconRaisesMinimumSize();
    void mnemonicIsHidden();
    void clicks_data();
    void clicks();
    void buttonModeSwallowsPresses();
    void filterPaintOffLetsTheWidgetPaint();
    void nullWidgetOnlyStores();
    void fontSetters();
};

// The disabled row also sets checked and hovered, to show that being disabled outranks both.
void TestSkinWidget::paintState_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("normal") << false << false << true << int(LookState::Normal) << normalColor;
    QTest::newRow("selected") << true << false << true << int(LookState::Selected) << selectedColor;
    QTest::newRow("hover") << false << true << true << int(LookState::Hover) << hoverColor;
    QTest::newRow("selected and hover") << true << true << true << int(LookState::SelectedHover)
                                        << selectedHoverColor;
    QTest::newRow("disabled") << true << true << false << int(LookState::Disabled) << disabledColor;
}

void TestSkinWidget::paintState()
{
    QFETCH(bool, checked);
    QFETCH(bool, hovered);
    QFETCH(bool, enabled);
    QFETCH(int, state);
    QFETCH(QColor, colour);

    QWidget window;
    window.setGeometry(100, 100, 200, 100);
    auto* button = new QCheckBox(&window);
    button->setGeometry(10, 10, 80, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* skin = new SkinWidget(button);
    // With the animation off, hovering switches the look at once instead of fading along the
    // timeline.
    skin->enableHoverAnimation(false);
    skin->setBackground(stateColors());
    button->setChecked(checked);
    if (hovered)
        hover(button, true);
    button->setEnabled(enabled);
    // Hover events are ignored while disabled.
    if (!enabled)
        hover(button, true);
    // paintState() returns an int, so each LookState value is cast before it is compared.
    QCOMPARE(skin->paintState(), state);
    QCOMPARE(centre(button), colour);
}

void TestSkinWidget::hoverFadeTurnsRound()
{
    QWidget window;
    window.setGeometry(100, 100, 200, 100);
    auto* label = new QLabel(&window);
    label->setGeometry(10, 10, 80, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* skin = new SkinWidget(label);
    skin->setBackground(BackgroundProperty(BackgroundPainter(normalColor), BackgroundPainter(),
                                           BackgroundPainter(hoverColor), BackgroundPainter(),
                                           BackgroundPainter()));
    // These are the timeline defaults: 700 ms, steps every 20 ms, and ease-in-out.
    QCOMPARE(skin->hoverTimeLine()->duration(), 700);
    QCOMPARE(skin->hoverTimeLine()->updateInterval(), 20);
    QCOMPARE(skin->hoverTimeLine()->curveShape(), QTimeLine::EaseInOutCurve);
    // Slow, so a busy machine still catches the fade midway: from a fifth of it on, ten
    // seconds are left, and a look late by two seconds finds it turned little.
    skin->setAnimHoverDuration(20000);

    hover(label, true);
    QCOMPARE(skin->hoverTimeLine()->state(), QTimeLine::Running);
    QTRY_VERIFY_WITH_TIMEOUT(skin->getHoverValue() > 0.2, 60000);
    const double midway = skin->getHoverValue();
    QVERIFY2(midway > 0.05 && midway < 0.95, qPrintable(QString::number(midway)));
    // Half faded in: the hover colour lies over the normal one.
    const QColor blend = centre(label);
    // The normal colour is pure red (200,0,0) and the hover colour is pure blue (0,0,200), so a
    // blend has both channels strictly between them; at half-way each is about 100.
    QVERIFY(blend.red() > 10 && blend.red() < 190);
    QVERIFY(blend.blue() > 10 && blend.blue() < 190);

    // Leaving the widget reverses the running timeline instead of starting a new one.
    hover(label, false);
    QCOMPARE(skin->hoverTimeLine()->state(), QTimeLine::Running);
    QCOMPARE(skin->hoverTimeLine()->direction(), QTimeLine::Backward);
    QTest::qWait(40);
    // Turned round where it was, without a jump.
    QVERIFY(qAbs(skin->getHoverValue() - midway) < 0.2);
    // The value can only have fallen since the timeline turned round, allowing 0.01 for rounding.
    QVERIFY(skin->getHoverValue() <= midway + 0.01);
    // While the fade-out runs, the state stays Hover; it drops to Normal only once the value
    // reaches 0.
    QCOMPARE(skin->paintState(), int(LookState::Hover));
    QTRY_COMPARE_WITH_TIMEOUT(skin->hoverTimeLine()->state(), QTimeLine::NotRunning, 60000);
    QCOMPARE(skin->getHoverValue(), 0.0);
    QCOMPARE(skin->paintState(), int(LookState::Normal));
    QCOMPARE(centre(label), normalColor);

    // Without the animation entering shows the hover look at once.
    skin->enableHoverAnimation(false);
    hover(label, true);
    QCOMPARE(skin->hoverTimeLine()->state(), QTimeLine::NotRunning);
    QCOMPARE(centre(label), hoverColor);
    hover(label, false);
    QCOMPARE(centre(label), normalColor);
}

void TestSkinWidget::iconAndTextLayout_data()
{
    // The ratio scales the pixmap's pixels while its logical size stays 16x16.
    QTest::addColumn<int>("ratio");
    QTest::newRow("plain icon") << 1;
    // The doubled drawing a sharp screen loads lays out like its own.
    QTest::newRow("doubled icon") << 2;
}

void TestSkinWidget::iconAndTextLayout()
{
    QFETCH(int, ratio);
    QLabel label(QStringLiteral("W"));
    label.resize(100, 20);
    auto* skin = new SkinWidget(&label);
    QPixmap icon(16 * ratio, 16 * ratio);
    icon.fill(Qt::red);
    icon.setDevicePixelRatio(ratio);
    skin->setMargin(MarginProperty(0.0, 0.0, 0.0, 4.0));
    skin->setSpacing(6);
    skin->setIcon(ImageResource(icon));
    skin->setTextPen(PenProperty(QPen(Qt::blue)));
    const QImage image = label.grab().toImage();

    // Worked layout: the label is 20 high, so the 16x16 icon is centred at y 2..17, and the left
    // margin of 4 (the fourth margin value) puts it at x 4..19.
    QCOMPARE(image.pixelColor(4, 2), QColor(Qt::red));
    QCOMPARE(image.pixelColor(19, 17), QColor(Qt::red));
    QVERIFY(image.pixelColor(3, 2) != QColor(Qt::red));
    QVERIFY(image.pixelColor(20, 2) != QColor(Qt::red));
    int firstTextColumn = -1;
    for (int x = 0; x < image.width() && firstTextColumn < 0; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 100 && c.red() < 100 && c.alpha() > 0) {
                firstTextColumn = x;
                break;
            }
        }
    }
    // The text should start at 4 + 16 + 6 = 26, where 6 is the spacing; the glyph's side bearing
    // allows up to 28.
    QVERIFY2(firstTextColumn >= 26 && firstTextColumn <= 28, qPrintable(QString::number(firstTextColumn)));
}

void TestSkinWidget::iconNeedsOneAlignmentFlag()
{
    QLabel label;
    label.resize(40, 40);
    auto* skin = new SkinWidget(&label);
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    skin->setIcon(ImageResource(icon));
    // With AlignLeft|AlignVCenter, no red shows at (5, 20), where a left-aligned, vertically
    // centred icon would lie.
    skin->setIconAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(label.grab().toImage().pixelColor(5, 20) != QColor(Qt::red));
    // With AlignCenter, the icon covers the middle of the 40x40 label.
    skin->setIconAlignment(Qt::AlignCenter);
    QCOMPARE(label.grab().toImage().pixelColor(20, 20), QColor(Qt::red));
}

void TestSkinWidget::setIconRaisesMinimumSize()
{
    QLabel label;
    label.setMinimumSize(10, 50);
    auto* skin = new SkinWidget(&label);
    skin->setMargin(MarginProperty(1.5, 2.0, 1.5, 3.0));
    skin->setIcon(ImageResource(QPixmap(16, 12)));
    // The width becomes 16 plus the side margins 2 and 3, giving 21. The height becomes 12 + 1.5 +
    // 1.5 = 15, which is below the existing 50, so 50 stays: the minimum size only rises.
    QCOMPARE(label.minimumSize(), QSize(21, 50));
}

void TestSkinWidget::mnemonicIsHidden()
{
    auto render = [](const QString& text) {
        QPushButton button(text);
        button.resize(120, 30);
        auto* skin = new SkinWidget(&button);
        skin->setTextPen(PenProperty(QPen(Qt::black)));
        skin->setTextAlignment(Qt::AlignCenter);
        return button.grab().toImage();
    };
    // The ampersand is neither drawn nor shown as an underline, so both texts give identical
    // images.
    QCOMPARE(render(QStringLiteral("&Open")), render(QStringLiteral("Open")));
}

void TestSkinWidget::clicks_data()
{
    QTest::addColumn<bool>("buttonMode");
    QTest::addColumn<int>("pressButton");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("expected");
    const QPoint inside(10, 10);
    const QPoint outside(300, 10);
    // Only a left press released inside an enabled widget counts as a click, whether or not button
    // mode is on.
    QTest::newRow("label click") << false << int(Qt::LeftButton) << inside << true << 1;
    QTest::newRow("button mode click") << true << int(Qt::LeftButton) << inside << true << 1;
    QTest::newRow("right button") << true << int(Qt::RightButton) << inside << true << 0;
    QTest::newRow("released outside") << true << int(Qt::LeftButton) << outside << true << 0;
    QTest::newRow("disabled") << true << int(Qt::LeftButton) << inside << false << 0;
}

void TestSkinWidget::clicks()
{
    QFETCH(bool, buttonMode);
    QFETCH(int, pressButton);
    QFETCH(QPoint, releaseAt);
    QFETCH(bool, enabled);
    QFETCH(int, expected);
    QLabel label(QStringLiteral("Go"));
    label.resize(80, 24);
    auto* skin = new SkinWidget(&label);
    skin->setButton(buttonMode);
    label.setEnabled(enabled);
    QSignalSpy spy(skin, &SkinWidget::clicked);
    const auto button = Qt::MouseButton(pressButton);
    sendMouse(&label, QEvent::MouseButtonPress, QPoint(10, 10), button);
    sendMouse(&label, QEvent::MouseButtonRelease, releaseAt, button);
    QCOMPARE(spy.count(), expected);
    // A release without a press before it is no click.
    sendMouse(&label, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton);
    QCOMPARE(spy.count(), expected);
}

void TestSkinWidget::buttonModeSwallowsPresses()
{
    QLabel label(QStringLiteral("Go"));
    label.resize(80, 24);
    auto* skin = new SkinWidget(&label);
    skin->setBackground(stateColors());
    skin->enableHoverAnimation(false);
    skin->setButton(true);
    // Button mode turns on hover tracking and blocks the context menu, so a right press opens no
    // menu.
    QCOMPARE(label.contextMenuPolicy(), Qt::PreventContextMenu);
    QVERIFY(label.testAttribute(Qt::WA_Hover));

    QMouseEvent press(QEvent::MouseButtonPress, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // In button mode, the filter consumes the press and shows the selected look until the matching
    // release.
    QVERIFY(skin->eventFilter(&label, &press));
    QCOMPARE(skin->paintState(), int(LookState::Selected));
    QCOMPARE(centre(&label), selectedColor);
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QVERIFY(skin->eventFilter(&label, &release));
    QCOMPARE(skin->paintState(), int(LookState::Normal));

    skin->setButton(false);
    // Once button mode is off, the filter passes the press on to the label and removes the hover
    // attribute.
    QVERIFY(!skin->eventFilter(&label, &press));
    QVERIFY(!label.testAttribute(Qt::WA_Hover));
    // A label pressed outside button mode is not selected.
    QCOMPARE(skin->paintState(), int(LookState::Normal));
}

void TestSkinWidget::filterPaintOffLetsTheWidgetPaint()
{
    QPushButton button;
    button.resize(80, 30);
    auto* skin = new SkinWidget(&button);
    // With filter painting on, only the skin's colour shows at the button's centre.
    skin->setBackground(BackgroundProperty(BackgroundPainter(normalColor)));
    QCOMPARE(centre(&button), normalColor);
    // The button's own bevel now lies over the skin.
    skin->setFilterPaint(false);
    QVERIFY(centre(&button) != normalColor);
}

void TestSkinWidget::nullWidgetOnlyStores()
{
    // With no widget, the setters only store their values and the getters return them.
    SkinWidget skin(nullptr);
    skin.setBackground(stateColors());
    skin.setIcon(ImageResource(QPixmap(8, 8)));
    skin.setButton(true);
    skin.setTextBold(true);
    QVERIFY(skin.isButton());
    QCOMPARE(skin.getBackground(), stateColors());
    QVERIFY(!skin.isUnderCursor());
    QLabel other;
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(1, 1), QPoint(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Events on an object the skin is not attached to are passed on untouched.
    QVERIFY(!skin.eventFilter(&other, &press));
}

void TestSkinWidget::fontSetters()
{
    QLabel label(QStringLiteral("Text"));
    auto* skin = new SkinWidget(&label);
    QFont font(QStringLiteral("DejaVu Sans"), 11);
    skin->setTextFont(FontProperty(font));
    QCOMPARE(label.font().pointSize(), 11);
    skin->setTextBold(true);
    // Setting bold changes every state's font, as the Disabled entry shows, and the label's
    // current font follows.
    QCOMPARE(label.font().weight(), int(QFont::Bold));
    QCOMPARE(skin->getTextFont()[FontProperty::Disabled].weight(), int(QFont::Bold));
    skin->setTextFamily(QStringLiteral("DejaVu Serif"));
    QCOMPARE(label.font().family(), QStringLiteral("DejaVu Serif"));
    // A family change likewise reaches the Hover state's font as well as the label.
    QCOMPARE(skin->getTextFont()[FontProperty::Hover].family(), QStringLiteral("DejaVu Serif"));
}

VORENDA_TEST_MAIN(TestSkinWidget)
#include "tst_skinwidget.moc"
