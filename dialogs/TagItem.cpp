/*
 * A tag chip drawn as its text on a background. It is sized to the text plus its margins and,
 * inside a view, is no wider than the viewport less the view's spacing and margins. A marked chip
 * paints with its own pen and background, and a focused chip gets a ring. The setters store the
 * look, then call itemChanged() and update().
 */
#include "TagItem.h"

#include "AbstractThumbnailView.h"
#include "TextFunctions.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

TagItem::TagItem(QGraphicsItem* parent)
    : ThumbnailItem(parent)
    , selectedTextPen(QPen())
    , selectedBackground(BackgroundPainter())
{
    setObjectName(QStringLiteral("tagitem"));
}

TagItem::~TagItem() = default;

QPoint TagItem::getGroundPos() const
{
    return viewBoundingRect().center();
}

QPixmap TagItem::getDragImage(bool) const
{
    return QPixmap();
}

QRectF TagItem::boundingRect() const
{
    // An empty chip takes no room, and paint() then fills an empty rectangle.
    if (text.isEmpty())
        return QRectF();
    // Measured in the font of the first state, whatever state the chip is painted in.
    const QFont font = textFont[FontProperty::State(0)];
    const double horizontal = margin[MarginProperty::Left] + margin[MarginProperty::Right];
    const double vertical = margin[MarginProperty::Top] + margin[MarginProperty::Bottom];
    AbstractThumbnailView* view = getView();
    // Whole pixels, as the elision in paint() counts them: a text measured a fraction
    // wider than its rectangle would lose letters.
    const QFontMetrics metrics(font);
    if (!view) {
        // Outside a view the text is measured without a bound.
        const QRect measure = metrics.boundingRect(text);
        return QRectF(0.0, 0.0, measure.width() + horizontal, measure.height() + vertical);
    }
    const QSize viewport = view->viewport()->size();
    const MarginProperty viewMargin = view->getMargin();
    // With a viewport 400 wide, a vertical spacing of 10 and view margins of 5 and 5, 380 is left
    // for the chip.
    const double availableWidth = viewport.width() - view->getVerticalSpacing() - viewMargin[MarginProperty::Left]
        - viewMargin[MarginProperty::Right];
    const double availableHeight = viewport.height() - view->getHorizontalSpacing()
        - viewMargin[MarginProperty::Top] - viewMargin[MarginProperty::Bottom];
    const QRect measure = metrics.boundingRect(QRect(0, 0, int(availableWidth), int(availableHeight)),
                                               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    QRectF bounds(0.0, 0.0, measure.width() + horizontal, measure.height() + vertical);
    // A text wider than the room still ends at the room's edge, and paint() elides its middle to
    // fit; a negative room gives width 0.
    if (bounds.width() > availableWidth)
        bounds.setWidth(qMax(0.0, availableWidth));
    return bounds;
}

void TagItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const QRectF bounds = boundingRect();
    const auto state = BackgroundProperty::State(paintState(option));
    const BackgroundProperty& look = tagSelected ? selectedBackground : background;
    look[state].paint(painter, bounds);
    if (text.isEmpty())
        return;

    // The text sits inside the margins, and getElidedText fits it to the whole-pixel width of this
    // rectangle.
    const QRectF textRect = bounds.adjusted(margin[MarginProperty::Left], margin[MarginProperty::Top],
                                            -margin[MarginProperty::Right], -margin[MarginProperty::Bottom]);
    const QFont font = textFont[FontProperty::State(state)];
    const QString shown = getElidedText(text, font, Qt::ElideMiddle, int(textRect.width()));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font);
    // The pen takes the same state as the background, from the selected set when the chip is
    // marked.
    painter->setPen(tagSelected ? selectedTextPen[PenProperty::State(state)] : textPen[PenProperty::State(state)]);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter->restore();
    if (option && (option->state & QStyle::State_HasFocus))
        paintFocusRing(painter, bounds);
}

void TagItem::paintFocusRing(QPainter* painter, const QRectF& bounds) const
{
    // Dark outside, the highlight inside: seen on the plain chip and the marked one.
    const QRectF ring = bounds.adjusted(1.0, 1.0, -1.0, -1.0);
    // The radius is at most 9, less for a low chip: a chip 14 high gives a ring 12 high with
    // radius 6.
    const double radius = qMin(9.0, ring.height() / 2.0);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(QColor(0, 0, 0, 170), 2.0));
    painter->drawRoundedRect(ring, radius, radius);
    painter->setPen(QPen(QColor(255, 200, 0), 1.0));
    // The 2-pixel dark stroke reaches 1 pixel inside the ring, so at 1.5 inward the 1-pixel
    // highlight lies just within it.
    painter->drawRoundedRect(ring.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
    painter->restore();
}

void TagItem::setTagSelected(bool on)
{
    tagSelected = on;
    itemChanged();
    update();
}

void TagItem::setSelectedTextPen(const PenProperty& pen)
{
    selectedTextPen = pen;
    itemChanged();
    update();
}

void TagItem::setSelectedBackground(const BackgroundProperty& value)
{
    selectedBackground = value;
    itemChanged();
    update();
}
