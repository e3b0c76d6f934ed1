// Measuring and painting of MyThumbnailItem.
#include "MyThumbnailItem.h"

#include "AbstractThumbnailView.h"
#include "InfoBoxPainter.h"
#include "ShadowedText.h"
#include "ShelfReflection.h"
#include "TextFunctions.h"
#include "VorendaGlobal.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRadialGradient>
#include <QStyleOptionGraphicsItem>

namespace {
// Room the name tag and the callout leave round their text.
constexpr double TagPadding = 8.0;
// The name tag's box stops this far above the tag's bottom; the strip below it holds the small
// arrow that points down at the picture.
constexpr double TagArrowStrip = 9.0;
// Added to the wrapped name's height in boundingRect to give the whole tag's height. It equals
// TagPadding plus the 17 that buildNameTag takes off, so the text area there is exactly as tall as
// the measured name: 8 + 17 = 25 = 16 + 5 + 4.
constexpr double TagExtra = 16.0 + 5.0 + 4.0;
// Height a callout may wrap into when the item is in no view.
constexpr double UnboundedHeight = 32767.0;

// Negative sides are clamped to zero, and a zero side gives a null image, which every caller
// checks with isNull before painting on it.
QImage transparentImage(int width, int height)
{
    QImage image(qMax(0, width), qMax(0, height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A null image counts as zero bytes, so pieces not yet built add nothing to cacheBytes.
qint64 imageBytes(const QImage& image)
{
    return image.sizeInBytes();
}
}

// The name tag's width and the measured width both start from this, so a picture wider than
// labelWidth widens the tag too.
QSize MyThumbnailItem::pictureSize() const
{
    // Without a valid image size the picture keeps its own size.
    return imageSize.isValid() ? imageSize : image.size();
}

QRectF MyThumbnailItem::boundingRect() const
{
    // An empty cached rectangle means "not measured yet"; any rectangle with both sides positive
    // is reused as it is, so whatever changes the geometry has to empty it first.
    if (cachedBoundingRect.width() > 0.0 && cachedBoundingRect.height() > 0.0)
        return cachedBoundingRect;

    const QSize picture = pictureSize();
    // Measuring always uses the Normal state's font, whatever state painting later uses, so the
    // item's size does not change between paint states.
    const QFont font = textFont[FontProperty::Normal];
    const QFontMetricsF metrics(font);
    double width = picture.width();
    double height = picture.height() + reflectionSize;
    cachedLabelHeight = 0.0;
    // The label part is at least labelWidth wide and shows at most two lines of the name. With a
    // line spacing of 15 and a name needing three lines, the box is 45 high, it is capped at 30,
    // and TagExtra makes the part 55 high.
    if (labelArea()) {
        const double spacing = metrics.lineSpacing();
        width = qMax(picture.width(), labelWidth);
        const QRectF box = metrics.boundingRect(QRectF(0.0, 0.0, width - 2 * TagPadding, 2.0 * spacing),
                                                Qt::AlignTop | Qt::AlignHCenter | Qt::TextWrapAnywhere, text);
        cachedLabelHeight = qMin(box.height(), 2.0 * spacing) + TagExtra;
        height += cachedLabelHeight;
    }
    // The callout sits beside the picture, so its width adds to the item's width, and its wrapped
    // text sets a lower bound on the height.
    if (infoShown) {
        // Without a view the callout may grow as tall as its text needs.
        const AbstractThumbnailView* view = getView();
        const double limit = view ? view->viewport()->height() : UnboundedHeight;
        const QRectF box = metrics.boundingRect(QRectF(0.0, 0.0, infoWidth - 3 * TagPadding, limit),
                                                Qt::AlignTop | Qt::AlignLeft | Qt::TextWrapAnywhere, text);
        // The callout shares the ground line with the picture, so the reflection is added to the
        // callout's height before comparing it with the picture and tag column.
        height = qMax(height, box.height() + 2 * TagPadding + reflectionSize);
        width += infoWidth;
    }
    // The margins surround the content on all four sides; the ground line and the content sizes
    // below subtract them again.
    cachedBoundingRect =
        QRectF(0.0, 0.0, width + margin[MarginProperty::Left] + margin[MarginProperty::Right],
               height + margin[MarginProperty::Top] + margin[MarginProperty::Bottom]);
    return cachedBoundingRect;
}

// boundingRect is called only for its side effect of filling cachedLabelHeight; while its cached
// rectangle is valid, the height from that last measure is returned.
double MyThumbnailItem::labelPartHeight() const
{
    boundingRect();
    return cachedLabelHeight;
}

double MyThumbnailItem::contentWidth() const
{
    return boundingRect().width() - margin[MarginProperty::Left] - margin[MarginProperty::Right];
}

double MyThumbnailItem::contentHeight() const
{
    return boundingRect().height() - margin[MarginProperty::Top] - margin[MarginProperty::Bottom];
}

// The bottom of the drawn picture: the shelf it stands on lies here, with the reflection and the
// bottom margin below.
double MyThumbnailItem::groundLine() const
{
    return boundingRect().bottom() - margin[MarginProperty::Bottom] - reflectionSize;
}

// The click bounce lifts the item by a share of the top margin, so it never leaves the bounding
// rectangle while clickValue stays within 0 and 1; a clickValue of 0.5 with a top margin of 20
// lifts it by 10.
double MyThumbnailItem::clickOffset() const
{
    return margin[MarginProperty::Top] * clickValue;
}

// Two paint states that draw with the same font and pen can share one drawn picture, so paint
// skips the rebuild when the state changes between such states.
bool MyThumbnailItem::sameLook(int state, int otherState) const
{
    const auto a = FontProperty::State(state);
    const auto b = FontProperty::State(otherState);
    return textFont[a] == textFont[b] && textPen[a] == textPen[b];
}

void MyThumbnailItem::buildScaledPicture()
{
    if (!scaledImageDirty && !scaledImage.isNull())
        return;
    scaledImageDirty = false;
    // An image size with a negative side, as an invalid QSize has, means the picture is used
    // unscaled.
    if (imageSize.width() >= 0 && imageSize.height() >= 0 && !image.isNull())
        scaledImage = image.scaled(imageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    else
        scaledImage = image;
}

QImage MyThumbnailItem::buildNameTag(int state)
{
    // The same width and height as the label part measured in boundingRect, so the tag fits the
    // room left for it exactly.
    const int width = qMax(pictureSize().width(), labelWidth);
    const int height = int(labelPartHeight());
    QImage tag = transparentImage(width, height);
    if (tag.isNull())
        return tag;
    QPainter painter(&tag);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The box fills the tag except for the arrow strip; the arrow below it points down at the
    // middle, where the picture is centred.
    infoBoxPainter(infoColor).paint(&painter, QRectF(0.0, 0.0, width, height - TagArrowStrip));
    const double centre = width * 0.5;
    const QPointF arrow[3] = {QPointF(centre - 3.0, height - TagArrowStrip), QPointF(centre, height - 4.0),
                              QPointF(centre + 3.0, height - TagArrowStrip)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(infoColor);
    painter.drawPolygon(arrow, 3);

    // The editor shows the name while it is open.
    if (editor)
        return tag;
    const QFont font = textFont[FontProperty::State(state)];
    const QFontMetricsF metrics(font);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(font);
    const QRectF area(TagPadding, TagPadding, width - 2 * TagPadding, height - TagPadding - 17.0);
    // How many whole lines fit into the text area; a zero line spacing gives none, which avoids a
    // division by zero.
    const int lines = metrics.lineSpacing() > 0.0 ? int(area.height() / metrics.lineSpacing()) : 0;
    const QString full = text.trimmed();
    // A name whose first word fits wraps between words from now on.
    if (full.contains(QLatin1Char(' '))
        && metrics.horizontalAdvance(getStringValue(full, QString(), QStringLiteral(" "))) < area.width())
        labelWrapAnywhere = false;
    QString shown = full;
    // Only an area of two or more lines elides; with one line or none the whole name is passed on.
    // With an area 74 wide and wrapping anywhere, each line allows 66 pixels, so text beyond 132
    // pixels ends in an ellipsis.
    if (lines > 1) {
        const double lineWidth = area.width() - (labelWrapAnywhere ? 8.0 : 16.0);
        shown = getElidedText(full, font, Qt::ElideRight, int(lineWidth * lines));
    }
    // Kept for isLabelElided; it is only brought up to date when a name tag is built with no
    // editor open.
    labelElided = shown != full;
    const int flags = Qt::AlignTop | Qt::AlignHCenter | (labelWrapAnywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap);
    drawShadowedText(&painter, area, flags, shown, textShadow, textPen[PenProperty::State(state)]);
    return tag;
}

QImage MyThumbnailItem::buildCallout(int state)
{
    // The callout reaches from the content's top down to the ground line, so its height follows
    // the item's measured height.
    const int height = int(contentHeight() - reflectionSize);
    QImage callout = transparentImage(infoWidth, height);
    if (callout.isNull())
        return callout;
    QPainter painter(&callout);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The box starts TagPadding in from the left; that strip holds the arrow, which points left at
    // the picture from the middle of the callout's height.
    infoBoxPainter(infoColor).paint(&painter, QRectF(TagPadding, 0.0, infoWidth - TagPadding, height));
    const double centre = height * 0.5;
    const QPointF arrow[3] = {QPointF(TagPadding, centre + 5.0), QPointF(0.0, centre),
                              QPointF(TagPadding, centre - 5.0)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(infoColor);
    painter.drawPolygon(arrow, 3);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(textFont[FontProperty::State(state)]);
    const QRectF area(2 * TagPadding, TagPadding, infoWidth - 3 * TagPadding, height - 2 * TagPadding);
    drawShadowedText(&painter, area, Qt::AlignCenter | Qt::TextWrapAnywhere, text, textShadow,
                     textPen[PenProperty::State(state)]);
    return callout;
}

// Builds the scaled picture first, then stacks the name tag over the picture, then places the
// callout to the right; the reflection is dropped because it is made from the drawn picture.
void MyThumbnailItem::buildDrawnPicture(int state)
{
    buildScaledPicture();
    drawnState = state;
    reflection = QImage();
    reflectionRows = -1;
    QImage picture = scaledImage.toImage();
    if (!picture.isNull() && picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);

    QImage piece = picture;
    if (labelArea()) {
        const QImage tag = buildNameTag(state);
        // The tag may be wider than the picture; the piece takes the tag's width and the picture
        // is centred under it.
        piece = transparentImage(tag.width(), tag.height() + picture.height());
        if (!piece.isNull()) {
            QPainter painter(&piece);
            painter.drawImage(0, 0, tag);
            painter.drawImage(QPointF((piece.width() - picture.width()) * 0.5, tag.height()), picture);
        }
    }
    if (infoShown) {
        const QImage callout = buildCallout(state);
        QImage final = transparentImage(piece.width() + callout.width(), qMax(piece.height(), callout.height()));
        if (!final.isNull()) {
            QPainter painter(&final);
            // The piece is aligned to the bottom, so the picture's foot stays on the ground line
            // when the callout is the taller part.
            painter.drawImage(0, final.height() - piece.height(), piece);
            painter.drawImage(piece.width(), 0, callout);
        }
        piece = final;
    }
    drawnPicture = piece;
}

void MyThumbnailItem::buildReflection(int rows)
{
    reflectionRows = rows;
    // reflectionOpacity runs from 0 to 255 and the helper takes a percentage: 128 gives 50.
    const int percent = (reflectionOpacity * 100) / 255;
    reflection = shelfReflection(drawnPicture, percent, rows);
    if (!reflection.isNull())
        reflection = reflection.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Each image is counted once: the reflection always counts, the drawn picture only when it is not
// the scaled picture's pixels, and the scaled picture only when it differs from the original
// image.
qint64 MyThumbnailItem::cacheBytes() const
{
    const QImage scaled = scaledImage.toImage();
    qint64 bytes = imageBytes(reflection);
    // The plain drawn picture may share the scaled picture's pixels.
    if (scaled.cacheKey() != drawnPicture.cacheKey())
        bytes += imageBytes(drawnPicture);
    if (scaledImage.cacheKey() != image.cacheKey())
        bytes += imageBytes(scaled);
    return bytes;
}

void MyThumbnailItem::paintSelectionGlow(QPainter* painter) const
{
    // A flat glow, 2.5 high and as wide as the smallest shelf image size, centred 4 above the
    // bounding rectangle's bottom.
    const QRectF r = boundingRect();
    const double width = VorendaGlobal::SHELF_MINIMAGESIZE;
    const QPointF centre(r.center().x(), r.bottom() - 4.0);
    QRadialGradient gradient(centre, width * 0.5, centre);
    QColor clear = baseColor;
    clear.setAlpha(0);
    gradient.setColorAt(0.0, baseColor);
    gradient.setColorAt(1.0, clear);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawEllipse(centre, width * 0.5, 2.5);
}

void MyThumbnailItem::paintFocusMark(QPainter* painter) const
{
    // Inset by half the dark line's width of 3, so the ring stays inside the bounding rectangle;
    // the light line is drawn on top of the dark one.
    const QRectF ring = boundingRect().adjusted(1.5, 1.5, -1.5, -1.5);
    QColor light = baseColor;
    light.setAlpha(255);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(QColor(0, 0, 0, 150), 3.0));
    painter->drawRoundedRect(ring, 4.0, 4.0);
    painter->setPen(QPen(light, 1.5));
    painter->drawRoundedRect(ring, 4.0, 4.0);
}

void MyThumbnailItem::focusInEvent(QFocusEvent* event)
{
    AbstractThumbnailItem::focusInEvent(event);
    // paint draws the focus mark from the option's state, so a repaint is needed for it to appear
    // or vanish.
    update();
}

void MyThumbnailItem::focusOutEvent(QFocusEvent* event)
{
    AbstractThumbnailItem::focusOutEvent(event);
    update();
}

void MyThumbnailItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const int state = paintState(option);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);

    // Rebuilt when missing, when the scaled picture is stale, or when the new state looks
    // different; drawnState changes only on a rebuild, so after a same-look state change it still
    // names the older state.
    if (drawnPicture.isNull() || scaledImageDirty || (drawnState != state && !sameLook(state, drawnState)))
        buildDrawnPicture(state);

    const double hover = hoverOffset();
    // With the callout shown the item does not bounce, and the picture is set at the left margin
    // instead of centred.
    const double click = infoShown ? 0.0 : clickOffset();
    const double ground = groundLine();
    QPointF at;
    if (infoShown)
        at = QPointF(margin[MarginProperty::Left], ground - drawnPicture.height() + hover);
    else
        at = QPointF(margin[MarginProperty::Left] + (contentWidth() - drawnPicture.width()) * 0.5,
                     ground - drawnPicture.height() + hover - click);
    // Rounded to whole pixels so the cached images are drawn without resampling.
    at = QPointF(qRound(at.x()), qRound(at.y()));
    painter->drawImage(at, drawnPicture);

    if (reflectionSize != 0.0 && reflectionOpacity != 0) {
        const int size = int(reflectionSize);
        const int offset = int(hover + click);
        // The reflection shrinks as the picture lifts and never exceeds the picture's height. With
        // a reflection size of 30 and a lift of 11, 19 rows show; a lift of 30 or more leaves
        // none, and nothing is drawn.
        const int rows = qMin(size - qMin(offset, size), drawnPicture.height());
        if (rows > 0) {
            // The reflection is rebuilt only when the row count changes, which happens on each
            // frame of a hover or click animation.
            if (rows != reflectionRows)
                buildReflection(rows);
            painter->drawImage(QPointF(at.x(), at.y() + drawnPicture.height()), reflection);
        }
    }

    if (option && (option->state & QStyle::State_Selected))
        paintSelectionGlow(painter);
    if (option && (option->state & QStyle::State_HasFocus))
        paintFocusMark(painter);
    painter->restore();

    // Reports this item's cached bytes after every paint, so the shared budget can later release
    // the pictures of items that go unpainted.
    PaintCacheBudget::instance().touch(this, cacheBytes());
}
