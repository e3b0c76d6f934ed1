/*
 * Draws a thumbnail-view item: a picture and a one-line name on a background chosen by selection
 * and hover state. The hover look fades in and out through a QTimeLine, whose value is kept in
 * hover and used as the opacity of that look; hover enter and leave only set the timeline's
 * direction. The item spans the view's usable width, and the picture is rescaled only when
 * scaledImageDirty is set.
 */
#include "StyleItem.h"

#include "AbstractThumbnailView.h"
#include "SharpPixmap.h"
#include "TextFunctions.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {

// Room between the picture and the name.
const double pictureSpacing = 10.0;

} // namespace

StyleItem::StyleItem(QGraphicsItem* parent)
    : ThumbnailItem(parent)
    , timeLine(new QTimeLine(150, this))
{
    // At 20 ms per step, the default 150 ms fade takes about seven updates.
    timeLine->setUpdateInterval(20);
    timeLine->setCurveShape(QTimeLine::EaseInOutCurve);
    connect(timeLine, &QTimeLine::valueChanged, this, &StyleItem::animateHover);
}

StyleItem::~StyleItem()
{
    // Stopped first so that no further valueChanged reaches animateHover while the item is being
    // destroyed.
    timeLine->stop();
    delete timeLine;
}

void StyleItem::enableHoverAnimation(bool on)
{
    hoverAnimation = on;
    if (on)
        return;
    // Turning the fade off drops any hover level at once; a running fade is stopped and the item
    // repainted.
    hover = 0.0;
    if (timeLine->state() == QTimeLine::Running) {
        timeLine->stop();
        update();
    }
}

void StyleItem::setAnimHoverDuration(int ms)
{
    timeLine->setDuration(ms);
}

void StyleItem::setAnimHoverCurveShape(QTimeLine::CurveShape shape)
{
    timeLine->setCurveShape(shape);
}

void StyleItem::animateHover(qreal value)
{
    hover = value;
    update();
}

void StyleItem::fade(QTimeLine::Direction direction)
{
    if (!hoverAnimation)
        return;
    // Reversing a running timeline continues from its current value, so leaving halfway through
    // fades back from halfway. start() would begin again from the end the direction starts at, so
    // it runs only when the timeline is idle.
    timeLine->setDirection(direction);
    if (timeLine->state() != QTimeLine::Running)
        timeLine->start();
}

void StyleItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    ThumbnailItem::hoverEnterEvent(event);
    fade(QTimeLine::Forward);
}

void StyleItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    ThumbnailItem::hoverLeaveEvent(event);
    fade(QTimeLine::Backward);
}

QPoint StyleItem::getGroundPos() const
{
    return viewBoundingRect().center();
}

QPixmap StyleItem::getDragImage(bool) const
{
    return QPixmap();
}

QRectF StyleItem::boundingRect() const
{
    AbstractThumbnailView* owner = getView();
    if (!owner || !scene())
        return QRectF();
    // Without a name the line height is 0. With a 17-pixel line and a 25-pixel picture, the height
    // is 25 plus the top and bottom margins.
    const double line = text.isEmpty() ? 0.0 : QFontMetricsF(textFont[FontProperty::Normal]).lineSpacing();
    const double height = qMax(line, double(imageSize.height()));
    const MarginProperty viewMargin = owner->getMargin();
    // A viewport 300 wide with view margins of 10 and 10 gives 280, less the item's own side
    // margins.
    const double width = owner->viewport()->width() - viewMargin[MarginProperty::Left]
        - viewMargin[MarginProperty::Right];
    return QRectF(0.0, 0.0, width - margin[MarginProperty::Left] - margin[MarginProperty::Right],
                  height + margin[MarginProperty::Top] + margin[MarginProperty::Bottom]);
}

int StyleItem::paintStateFor(const QStyleOptionGraphicsItem* option) const
{
    // A null option leaves only the fade to decide between Normal and Hover.
    const bool mouseOver = option && (option->state & QStyle::State_MouseOver);
    const bool hovering = mouseOver || fading();
    if (option && (option->state & QStyle::State_Selected))
        return hovering ? LookState::SelectedHover : LookState::Selected;
    return hovering ? LookState::Hover : LookState::Normal;
}

void StyleItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const QRectF frame = boundingRect();
    const auto state = BackgroundProperty::State(paintStateFor(option));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);

    if (scaledImageDirty) {
        scaledImageDirty = false;
        // Measured on the screen: a picture of twice the pixels for a sharp screen that
        // already covers the size is kept as it is.
        const qreal ratio = image.devicePixelRatioF();
        // Scaled to imageSize times the pixel ratio and tagged with that ratio, so it draws at
        // imageSize: 40x25 at ratio 2 fits within 80x50.
        if (imageSize.width() >= 0 && imageSize.height() >= 0 && !image.isNull()
            && logicalSize(image).toSize() != imageSize) {
            scaledImage = image.scaled(imageSize * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            scaledImage.setDevicePixelRatio(ratio);
        } else {
            scaledImage = image;
        }
    }

    // The hover looks fade in over the look they leave.
    if (state == LookState::Hover)
        background[LookState::Normal].paint(painter, frame);
    else if (state == LookState::SelectedHover)
        background[LookState::Selected].paint(painter, frame);
    // At hover 0.5 the hover look is drawn half over the base look; opacity goes back to 1 for the
    // picture and the name.
    if (fading())
        painter->setOpacity(hover);
    background[state].paint(painter, frame);
    painter->setOpacity(1.0);

    if (text.isEmpty())
        return;
    QRectF content = frame.adjusted(margin[MarginProperty::Left], margin[MarginProperty::Top],
                                    -margin[MarginProperty::Right], -margin[MarginProperty::Bottom]);
    QRectF picture(QPointF(0.0, 0.0), QSizeF(imageSize));
    picture.moveCenter(content.center());
    picture.moveLeft(content.left());
    painter->drawPixmap(picture.topLeft(), scaledImage);
    // The name begins after the picture plus 10 pixels of spacing and is elided to the width that
    // is left.
    content.setLeft(content.left() + imageSize.width() + pictureSpacing);

    const QFont font = textFont[state];
    const QString shown = getElidedText(text, font, Qt::ElideRight, int(content.width()));
    painter->setFont(font);
    painter->setPen(textPen[state]);
    painter->drawText(content, Qt::AlignLeft | Qt::AlignVCenter, shown);
}
