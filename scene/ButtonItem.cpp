/*
 * Draws a clickable scene item with a per-state background, an optional icon and an optional
 * one-line caption, and reports clicks through its clicked signal. Its size comes from the icon's
 * and the text's extents plus their margins, unless a custom shape is set, which then gives both
 * the shape and the bounds. Setters that change the size call prepareGeometryChange before storing
 * and update after. paint uses the same measurements as boundingRect: it places the icon first and
 * shrinks the rectangle, so the caption fills what is left. Showing and hiding go through the fade
 * object, and presses go through leftPress.
 */
#include "ButtonItem.h"

#include "ItemStateSignals.h"
#include "ShadowedText.h"
#include "SharpPixmap.h"
#include "TextFunctions.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

ButtonItem::ButtonItem(QGraphicsItem* parent)
    : QObject(nullptr)
    , QGraphicsItem(parent)
{
    setObjectName(QStringLiteral("buttonitem"));
    setAcceptHoverEvents(true);
    // Each constructor makes these connections. Without them the fade's timeline would run, but
    // the item's fade value would never change and the fade would never finish.
    connectFade();
}

ButtonItem::ButtonItem(const ButtonItem& other)
    : QObject(nullptr)
    , QGraphicsItem(other.parentItem())
    , customShape(other.customShape)
    , background(other.background)
    , icon(other.icon)
    , iconMargin(other.iconMargin)
    , iconAlignment(other.iconAlignment)
    , text(other.text)
    , textMargin(other.textMargin)
    , textPen(other.textPen)
    , textFont(other.textFont)
    , textShadow(other.textShadow)
    , fade(*this, other.fade)
{
    setObjectName(QStringLiteral("buttonitem"));
    // leftPress is not copied: it is built fresh from the member initializer, so the copy starts
    // unpressed.
    setAcceptHoverEvents(other.acceptHoverEvents());
    connectFade();
}

ButtonItem::~ButtonItem() = default;

void ButtonItem::connectFade()
{
    connect(fade.timeLine(), &QTimeLine::valueChanged, this, &ButtonItem::animateVisible);
    connect(fade.timeLine(), &QTimeLine::finished, this, &ButtonItem::finishedAnimateVisible);
}

void ButtonItem::setIcon(const ImageResource& value, const MarginProperty& margin, Alignment alignment)
{
    prepareGeometryChange();
    icon = value;
    iconMargin = margin;
    iconAlignment = alignment;
    update();
}

void ButtonItem::setIcon(const ImageResource& value)
{
    prepareGeometryChange();
    icon = value;
    update();
}

void ButtonItem::setText(const QString& value)
{
    prepareGeometryChange();
    text = value;
    update();
}

void ButtonItem::setText(const QString& value, const MarginProperty& margin)
{
    prepareGeometryChange();
    text = value;
    textMargin = margin;
    update();
}

void ButtonItem::setTextFont(const FontProperty& font)
{
    prepareGeometryChange();
    textFont = font;
    update();
}

void ButtonItem::setTextPen(const PenProperty& pen)
{
    textPen = pen;
    update();
}

void ButtonItem::setTextShadow(bool on)
{
    textShadow = on;
    update();
}

void ButtonItem::setBackground(const BackgroundProperty& value)
{
    background = value;
    update();
}

void ButtonItem::setShape(const QPainterPath& value)
{
    prepareGeometryChange();
    // A non-empty path replaces both shape() and boundingRect(); an empty one brings back the
    // rectangle built from the icon and the text.
    customShape = value;
}

void ButtonItem::setAnimVisibleDuration(int ms)
{
    fade.setDuration(ms);
}

void ButtonItem::setAnimVisibleCurveShape(QTimeLine::CurveShape shape)
{
    fade.setCurveShape(shape);
}

void ButtonItem::enableVisibleAnimation(bool on)
{
    fade.setAnimated(on);
}

void ButtonItem::setVisible(bool on)
{
    fade.setVisible(on);
}

void ButtonItem::animateVisible(qreal value)
{
    fade.setValue(value);
}

void ButtonItem::finishedAnimateVisible()
{
    fade.finish();
}

QPainterPath ButtonItem::shape() const
{
    return customShape.isEmpty() ? QGraphicsItem::shape() : customShape;
}

double ButtonItem::textWidth() const
{
    if (text.isEmpty())
        return 0.0;
    // The width is measured with the Normal font whatever the state, so the size does not change
    // on hover or press. Example: an advance of 40 with margins 4 and 4 gives 48. Empty text gives
    // 0, so its margins take no room.
    return QFontMetricsF(textFont[FontProperty::Normal]).horizontalAdvance(text) + textMargin[MarginProperty::Left]
        + textMargin[MarginProperty::Right];
}

double ButtonItem::textHeight() const
{
    if (text.isEmpty())
        return 0.0;
    return QFontMetricsF(textFont[FontProperty::Normal]).lineSpacing() + textMargin[MarginProperty::Top]
        + textMargin[MarginProperty::Bottom];
}

QSizeF ButtonItem::iconSize() const
{
    // A doubled drawing takes the room of its own.
    return logicalSize(icon[ImageResource::Normal]);
}

double ButtonItem::iconWidth() const
{
    return iconSize().width() + iconMargin[MarginProperty::Left] + iconMargin[MarginProperty::Right];
}

double ButtonItem::iconHeight() const
{
    return iconSize().height() + iconMargin[MarginProperty::Top] + iconMargin[MarginProperty::Bottom];
}

QRectF ButtonItem::boundingRect() const
{
    // With a custom shape, the alignment and the measurements are ignored.
    if (!customShape.isEmpty())
        return customShape.boundingRect();
    const int alignment = int(iconAlignment);
    // Only exactly AlignLeft or AlignRight puts the icon beside the text; any other value,
    // combined flags such as AlignCenter included, stacks them. Example: icon 16x16 with margins
    // of 2 is 20x20 and text is 48x18. AlignLeft gives 68x20, AlignTop gives 48x38.
    if (alignment == Qt::AlignLeft || alignment == Qt::AlignRight)
        return QRectF(0.0, 0.0, iconWidth() + textWidth(), qMax(iconHeight(), textHeight()));
    return QRectF(0.0, 0.0, qMax(textWidth(), iconWidth()), iconHeight() + textHeight());
}

void ButtonItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    QRectF r = boundingRect();
    const bool hover = option && (option->state & QStyle::State_MouseOver);
    // The state index is 0 by default, 1 when pressed, 2 on hover and 3 when pressed under hover.
    // It picks the background, icon, font and pen.
    int state = hover ? 2 : 0;
    if (leftPress.isPressed())
        state = hover ? 3 : 1;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // When the fade is off, the item is drawn fully opaque whatever the fade value holds.
    painter->setOpacity(fade.isAnimated() ? fade.value() : 1.0);

    background[BackgroundProperty::State(state)].paint(painter, r);

    const QPixmap stateIcon = icon[ImageResource::State(state)];
    if (!stateIcon.isNull()) {
        const QSizeF size = iconSize();
        const double w = size.width();
        const double h = size.height();
        const double iw = iconWidth();
        const double ih = iconHeight();
        bool drawn = true;
        QPointF at;
        switch (int(iconAlignment)) {
        case Qt::AlignLeft:
            at = QPointF(iconMargin[MarginProperty::Left], (r.height() - h) * 0.5);
            // The icon's column, margins included, is cut from the rectangle so the caption is
            // centered in what remains.
            r.setLeft(r.left() + iw);
            break;
        case Qt::AlignRight:
            // On the right, the icon starts after the whole text width, text margins included,
            // plus its own left margin.
            at = QPointF(iconMargin[MarginProperty::Left] + textWidth(), (r.height() - h) * 0.5);
            r.setRight(r.right() - iw);
            break;
        case Qt::AlignTop:
            at = QPointF((r.width() - w) * 0.5, iconMargin[MarginProperty::Top]);
            r.setTop(r.top() + ih);
            break;
        case Qt::AlignBottom:
            at = QPointF((r.width() - w) * 0.5, iconMargin[MarginProperty::Top] + textHeight());
            r.setBottom(r.bottom() - ih);
            break;
        case Qt::AlignCenter:
            // Centered, the rectangle is not cut, so the caption is drawn over the icon.
            at = QPointF((r.width() - w) * 0.5, (r.height() - h) * 0.5);
            break;
        default:
            // Any other alignment value leaves the icon undrawn and the rectangle whole.
            drawn = false;
            break;
        }
        if (drawn)
            painter->drawPixmap(at, stateIcon);
    }

    if (!text.isEmpty()) {
        r.adjust(textMargin[MarginProperty::Left], textMargin[MarginProperty::Top], -textMargin[MarginProperty::Right],
                 -textMargin[MarginProperty::Bottom]);
        const QFont font = textFont[FontProperty::State(state)];
        // The caption is cut in the middle to fit the width left after the margins, truncated to
        // whole pixels.
        const QString caption = getElidedText(text, font, Qt::ElideMiddle, int(r.width()));
        const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
        painter->setFont(font);
        drawShadowedText(painter, r, flags, caption, textShadow, textPen[PenProperty::State(state)]);
    }
    painter->restore();
}

QVariant ButtonItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Every change is passed to reportStateChange, and its result is what the scene receives.
    return reportStateChange(this, change, value);
}

void ButtonItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    leftPress.press(event);
}

void ButtonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // clicked is emitted only when leftPress accepts the release as the end of its press.
    if (leftPress.release(event))
        emit clicked(this, event);
}
