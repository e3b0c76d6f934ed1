/*
 * A thumbnail item built on a Properties record. getData() exposes the record's fields as model
 * columns, with dates also available in UTC. write() and readRecord() store the record in one
 * fixed field order. Hover and click motion come from QTimeLines made on first use. Cached
 * drawings are dropped by lookChanged() when only colours change, and by itemChanged() when the
 * bounds may change. The name is edited through a child EditorItem that editLabel() creates and
 * labelEditingFinished() disposes of; the item counts as editing only while that editor exists.
 */
#include "MyThumbnailItem.h"

#include "AbstractThumbnailView.h"
#include "EditorItem.h"
#include "ImageFunctions.h"
#include "ItemPropertiesLink.h"
#include "ThumbnailItemModel.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>

namespace {
QDateTime dateTimeOrInvalid(quint32 seconds, Qt::TimeSpec spec)
{
    // A stored zero means no date and gives an invalid QDateTime, not the epoch.
    return seconds == 0 ? QDateTime() : QDateTime::fromSecsSinceEpoch(seconds, spec);
}
}

MyThumbnailItem::MyThumbnailItem(QGraphicsItem* parent)
    : ThumbnailItem(parent)
{
    setObjectName(QStringLiteral("mythumbnailitem"));
}

// The animations are made on first use: a cabinet of many items moves only a few.
QTimeLine* MyThumbnailItem::newTimeLine(int duration, QTimeLine::CurveShape shape) const
{
    // The time line is parented to the item, so Qt deletes it with the item. The const_cast exists
    // because the getters that create it are const.
    auto* line = new QTimeLine(duration, const_cast<MyThumbnailItem*>(this));
    line->setUpdateInterval(20);
    line->setCurveShape(shape);
    return line;
}

void MyThumbnailItem::setPictureRefusal(const QString& reason, const QString& toolTip)
{
    refusedPicture = reason;
    // A tooltip shows only while there is a reason for the refusal.
    setToolTip(reason.isEmpty() ? QString() : toolTip);
}

QTimeLine* MyThumbnailItem::hoverTimeLine() const
{
    if (!hoverLine) {
        hoverLine = newTimeLine(hoverDuration, hoverShape);
        connect(hoverLine, &QTimeLine::valueChanged, this, qOverload<qreal>(&MyThumbnailItem::animateHover));
    }
    return hoverLine;
}

QTimeLine* MyThumbnailItem::clickTimeLine() const
{
    if (!clickLine) {
        clickLine = newTimeLine(clickDuration, clickShape);
        connect(clickLine, &QTimeLine::valueChanged, this, qOverload<qreal>(&MyThumbnailItem::animateClick));
        connect(clickLine, &QTimeLine::finished, this, &MyThumbnailItem::finishedAnimateClick);
    }
    return clickLine;
}

MyThumbnailItem::~MyThumbnailItem()
{
    PaintCacheBudget::instance().remove(this);
    // The editor is a child item; its end must not call back into this half-destroyed item.
    if (editor)
        editor->disconnect(this);
}

bool MyThumbnailItem::isEditing() const
{
    return editor != nullptr;
}

QVariant MyThumbnailItem::getData(int column, int role) const
{
    if (role == 32)
        return data(column);
    if (role == 33)
        return properties.name.toLower() + properties.target.toLower();
    if (role == ThumbnailItemModel::UtcDateRole)
        return utcDate(column);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (column) {
    case 0:
        return properties.name;
    case 1:
        return properties.target;
    case 2:
        return properties.typeName;
    case 3:
        // Unlike columns 6 and 7, a zero date here still converts, to the epoch.
        return QDateTime::fromSecsSinceEpoch(properties.date, Qt::LocalTime);
    case 4:
        return properties.rating;
    case 5:
        // A popularity of zero shows as an empty cell.
        return properties.popularity == 0 ? QString() : QString::number(properties.popularity);
    case 6:
        return dateTimeOrInvalid(properties.accessed, Qt::LocalTime);
    case 7:
        return dateTimeOrInvalid(properties.added, Qt::LocalTime);
    case 8:
        return properties.type;
    case 9:
        return properties.size;
    case 10:
        return properties.thumbsize;
    case 11:
        return properties.customthumb;
    case 12:
        return properties.tags.join(QLatin1Char(','));
    case 13:
        return properties.notes.trimmed();
    default:
        return QVariant();
    }
}

QVariant MyThumbnailItem::utcDate(int column) const
{
    // The same moments, and the same invalid ones, as the display role's dates.
    switch (column) {
    case 3:
        return QDateTime::fromSecsSinceEpoch(properties.date, Qt::UTC);
    case 6:
        return dateTimeOrInvalid(properties.accessed, Qt::UTC);
    case 7:
        return dateTimeOrInvalid(properties.added, Qt::UTC);
    default:
        return QVariant();
    }
}

QString MyThumbnailItem::getMimeType() const
{
    return QStringLiteral("item");
}

QPoint MyThumbnailItem::mapToDragImage(const QPointF& point) const
{
    const QRectF r = boundingRect();
    const QSize picture = pictureSize();
    // When a label is shown and is wider than the picture, the picture sits centred in it. For
    // example, a label width of 120 and a picture width of 100 give an offset of 10.
    const double offset = labelArea() ? (qMax(labelWidth, picture.width()) - picture.width()) * 0.5 : 0.0;
    const double x = point.x() - r.x() - (margin[MarginProperty::Left] + offset);
    const double y = point.y() - r.y()
        - (r.bottom() - margin[MarginProperty::Bottom] - reflectionSize - picture.height() + hoverOffset());
    return QPointF(x, y).toPoint();
}

QPixmap MyThumbnailItem::getDragImage(bool full) const
{
    if (full || image.isNull())
        return image;
    QImage picture = image.toImage();
    if (imageSize.isValid())
        picture = picture.scaled(imageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(alphaImage(picture.convertToFormat(QImage::Format_ARGB32), 80));
}

QSize MyThumbnailItem::getDragImageSize() const
{
    return imageSize;
}

void MyThumbnailItem::write(QDataStream& stream) const
{
    // The field order here must match readRecord() exactly, because the stream has no field names.
    stream << qint32(getCategoryKey()) << properties.name << qint32(properties.type) << infoShown << labelShown
           << properties.target << properties.thumbnail << properties.typeName << qint32(properties.rating)
           << qint64(properties.popularity) << qint32(properties.date) << qint32(properties.accessed)
           << qint64(properties.size) << qint32(properties.added) << properties.tags.join(QLatin1Char(','))
           << properties.notes.trimmed();
    // The eight media values are written in this order, and readRecord() reads them back by
    // position, with media[0] as width through media[7] as channels.
    for (const int value : {properties.width, properties.height, properties.length, properties.bitrate,
                            properties.framerate, properties.samplerate, properties.bitdepth, properties.channels})
        stream << qint32(value);
    stream << qint32(properties.thumbsize) << properties.customthumb;
}

bool MyThumbnailItem::readRecord(QDataStream& stream, Record& record)
{
    qint32 key = -1;
    Properties loaded;
    qint32 type = 0;
    bool info = false;
    bool label = false;
    qint32 rating = 0;
    qint64 popularity = 0;
    qint32 date = 0;
    qint32 accessed = 0;
    qint64 size = 0;
    qint32 added = 0;
    QString tags;
    // Everything is read into locals first, and the record is assigned only if the stream stays
    // Ok, so a failed read leaves the record untouched.
    stream >> key >> loaded.name >> type >> info >> label >> loaded.target >> loaded.thumbnail >> loaded.typeName
        >> rating
        >> popularity >> date >> accessed >> size >> added >> tags >> loaded.notes;
    qint32 media[8] = {};
    for (qint32& value : media)
        stream >> value;
    qint32 thumbsize = 0;
    stream >> thumbsize >> loaded.customthumb;
    if (stream.status() != QDataStream::Ok)
        return false;

    loaded.type = type;
    loaded.rating = rating;
    loaded.popularity = popularity;
    // Dates travel as qint32 and come back as quint32 with the same bits. For example, 3000000000
    // is written as -1294967296 and reads back as 3000000000.
    loaded.date = quint32(date);
    loaded.accessed = quint32(accessed);
    loaded.size = size;
    loaded.added = quint32(added);
    // Empty parts are skipped, so an empty tag string gives an empty list.
    loaded.tags = tags.split(QLatin1Char(','), Qt::SkipEmptyParts, Qt::CaseSensitive);
    loaded.width = media[0];
    loaded.height = media[1];
    loaded.length = media[2];
    loaded.bitrate = media[3];
    loaded.framerate = media[4];
    loaded.samplerate = media[5];
    loaded.bitdepth = media[6];
    loaded.channels = media[7];
    loaded.thumbsize = thumbsize;
    record = Record{key, loaded, info, label};
    return true;
}

void MyThumbnailItem::read(QDataStream& stream)
{
    Record record;
    // A short or damaged block leaves the item as it was.
    if (!readRecord(stream, record))
        return;
    properties = record.properties;
    setCategoryKey(record.categoryKey);
    // Passing false skips a layout pass for each item read; the view's layout is left to the
    // caller.
    showItemInfo(record.infoShown, false);
    showItemLabel(record.labelShown, false);
}

void MyThumbnailItem::setText(const QString& value)
{
    ThumbnailItem::setText(value);
}

void MyThumbnailItem::setTextFont(const FontProperty& font)
{
    ThumbnailItem::setTextFont(font);
}

void MyThumbnailItem::setTextPen(const PenProperty& pen)
{
    ThumbnailItem::setTextPen(pen);
}

void MyThumbnailItem::setTextShadow(bool on)
{
    ThumbnailItem::setTextShadow(on);
}

void MyThumbnailItem::itemChanged()
{
    // The old bounds are still cached here, so the scene repaints where the item was.
    prepareGeometryChange();
    // An empty rectangle makes the next boundingRect() measure again.
    cachedBoundingRect = QRectF();
    lookChanged();
    // A child editor that is open follows the new geometry.
    updateEditorPos();
}

void MyThumbnailItem::lookChanged()
{
    // Measuring the name is the costly part of a change; a new colour keeps the bounds.
    drawnPicture = QImage();
    drawnState = -1;
    reflection = QImage();
    reflectionRows = -1;
}

void MyThumbnailItem::releasePaintCache()
{
    scaledImage = QPixmap();
    // The dirty flag makes the next paint rescale from the full image, and removing the item from
    // the budget stops it being counted there.
    scaledImageDirty = true;
    drawnPicture = QImage();
    drawnState = -1;
    reflection = QImage();
    reflectionRows = -1;
    PaintCacheBudget::instance().remove(this);
}

void MyThumbnailItem::storeLook()
{
    itemChanged();
    // storeLook() may move the bounds; storeColours() only redraws within them.
    update();
}

void MyThumbnailItem::storeColours()
{
    lookChanged();
    update();
}

void MyThumbnailItem::showItemInfo(bool on, bool update)
{
    infoShown = on;
    storeLook();
    if (update && getView())
        getView()->updateLayout();
}

void MyThumbnailItem::showItemLabel(bool on, bool update)
{
    labelShown = on;
    storeLook();
    if (update && getView())
        getView()->updateLayout();
}

void MyThumbnailItem::animateClick()
{
    // Calling this first makes the time line; a bounce already running is not restarted.
    if (!clickAnimationEnabled || clickTimeLine()->state() == QTimeLine::Running)
        return;
    clickBounceCount = 0;
    clickLine->setDirection(QTimeLine::Forward);
    clickLine->start();
}

void MyThumbnailItem::setAnimHoverDuration(int ms)
{
    hoverDuration = ms;
    if (hoverLine)
        hoverLine->setDuration(ms);
}

void MyThumbnailItem::setAnimHoverCurveShape(QTimeLine::CurveShape shape)
{
    hoverShape = shape;
    if (hoverLine)
        hoverLine->setCurveShape(shape);
}

void MyThumbnailItem::setAnimClickDuration(int ms)
{
    clickDuration = ms;
    if (clickLine)
        clickLine->setDuration(ms);
}

void MyThumbnailItem::setAnimClickCurveShape(QTimeLine::CurveShape shape)
{
    clickShape = shape;
    if (clickLine)
        clickLine->setCurveShape(shape);
}

void MyThumbnailItem::setAnimHoverMaxOffset(double offset)
{
    hoverMaxOffset = offset;
}

void MyThumbnailItem::enableHoverAnimation(bool on)
{
    hoverAnimationEnabled = on;
    if (on)
        return;
    // Disabling puts the item back at rest, and a running slide is stopped where it is.
    hoverValue = 0.0;
    if (hoverLine && hoverLine->state() == QTimeLine::Running) {
        hoverLine->stop();
        update();
    }
}

void MyThumbnailItem::enableClickAnimation(bool on)
{
    clickAnimationEnabled = on;
    if (on)
        return;
    clickValue = 0.0;
    if (clickLine && clickLine->state() == QTimeLine::Running) {
        clickLine->stop();
        update();
    }
}

void MyThumbnailItem::setInfoColor(const QColor& color)
{
    infoColor = color;
    storeColours();
}

void MyThumbnailItem::setBaseColor(const QColor& color)
{
    baseColor = color;
    storeColours();
}

void MyThumbnailItem::setBaseHeight(int height)
{
    baseHeight = height;
    storeColours();
}

void MyThumbnailItem::setInfoWidth(int width)
{
    infoWidth = width;
    storeLook();
}

void MyThumbnailItem::setLabelWidth(int width)
{
    labelWidth = width;
    storeLook();
}

void MyThumbnailItem::setLabelWrapAnywhere(bool on)
{
    labelWrapAnywhere = on;
    storeLook();
}

void MyThumbnailItem::setImageWidth(int side)
{
    if (image.isNull())
        return;
    // The picture is fitted into a side-by-side square. For example, a 400 by 200 image with a
    // side of 100 becomes 100 by 50. A null image is left as it is.
    setImageSize(image.size().scaled(side, side, Qt::KeepAspectRatio));
}

void MyThumbnailItem::setImageHeight(int side)
{
    setImageWidth(side);
}

void MyThumbnailItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    AbstractThumbnailItem::hoverEnterEvent(event);
    if (!hoverAnimationEnabled)
        return;
    // Setting the direction turns a backward slide that is still running into a forward one
    // without restarting it.
    hoverTimeLine()->setDirection(QTimeLine::Forward);
    if (hoverLine->state() != QTimeLine::Running)
        hoverLine->start();
}

void MyThumbnailItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    AbstractThumbnailItem::hoverLeaveEvent(event);
    if (!hoverAnimationEnabled)
        return;
    // A backward start begins at the top; an item that never slid stays where it is.
    if (!hoverLine)
        return;
    hoverLine->setDirection(QTimeLine::Backward);
    if (hoverLine->state() != QTimeLine::Running && hoverValue > 0.0)
        hoverLine->start();
}

void MyThumbnailItem::animateHover(qreal value)
{
    hoverValue = value;
    updateEditorPos();
    update();
}

void MyThumbnailItem::animateClick(qreal value)
{
    clickValue = value;
    updateEditorPos();
    update();
}

void MyThumbnailItem::finishedAnimateClick()
{
    // Each finish reverses and restarts the time line. Starting forward with the count at 0, the
    // eighth finish comes at the end of a backward run with the count at 7, and stops there. That
    // gives four runs each way, ending where the bounce began.
    if (clickBounceCount > 6 && clickLine->direction() == QTimeLine::Backward) {
        clickBounceCount = 0;
        return;
    }
    ++clickBounceCount;
    clickLine->toggleDirection();
    clickLine->start();
}

void MyThumbnailItem::editLabel()
{
    // A second call while an editor exists, or a call on a read-only view, does nothing.
    if (editor || (getView() && getView()->isReadOnly()))
        return;
    editor = new EditorItem(false, false);
    connect(editor, &EditorItem::editingStarted, this, &MyThumbnailItem::labelEditingStarted);
    connect(editor, &EditorItem::editingFinished, this, &MyThumbnailItem::labelEditingFinished);
    connect(editor, &EditorItem::aboutToEdit, this, &MyThumbnailItem::aboutToEditLabel);
    connect(editor, &EditorItem::textEdited, this, &MyThumbnailItem::labelEdited);
    editor->setParentItem(this);
    // The editor sits above the item's other children.
    editor->setZValue(10.0);
    updateEditorPos();
    editor->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    editor->setContextMenu(false);
    editor->setFont(textFont[FontProperty::Normal]);
    if (!labelShown && getView()) {
        // The name tag's room must be there while the name is edited.
        storeLook();
        getView()->updateLayout();
    }
    // startEdit() emits aboutToEdit, and aboutToEditLabel() fills in the current name, so all
    // connections must already be in place.
    editor->startEdit();
}

void MyThumbnailItem::aboutToEditLabel(QString& value)
{
    value = text;
}

void MyThumbnailItem::labelEdited(QString value)
{
    // An empty name, an unchanged one, or any change on a read-only view is dropped.
    if (value.isEmpty() || value == text || (getView() && getView()->isReadOnly()))
        return;
    properties.name = value;
    setText(value);
}

QString MyThumbnailItem::savedName() const
{
    const QString typed = editor ? editor->typedText() : QString();
    // As labelEdited() would take it.
    if (typed.isEmpty() || typed == text || (getView() && getView()->isReadOnly()))
        return properties.name;
    return typed;
}

void MyThumbnailItem::labelEditingStarted()
{
    editingStarted();
}

void MyThumbnailItem::labelEditingFinished()
{
    // The guard makes a second finish signal a no-op.
    if (!editor)
        return;
    EditorItem* finished = editor;
    // The pointer is cleared first so that isEditing() is already false and no callback reaches
    // the editor. deleteLater() is used because this runs inside the editor's own signal.
    editor = nullptr;
    finished->disconnect(this);
    finished->deleteLater();
    // The name tag's room, added by editLabel(), is measured again now that no editor needs it.
    storeLook();
    setFocus(Qt::OtherFocusReason);
    editingFinished();
    if (AbstractThumbnailView* view = getView()) {
        view->resetModel();
        view->updateLayout();
    }
    if (ItemPropertiesLink* link = ItemPropertiesLink::installed())
        link->itemRenamed(this);
}

void MyThumbnailItem::updateEditorPos()
{
    if (!editor)
        return;
    const double width = qMax(pictureSize().width(), labelWidth);
    const double height = labelPartHeight();
    // The top sits one label height above the picture and moves with hover and click. For example,
    // a ground line of 300, a picture height of 100, a label height of 40 and no motion give 160.
    const double top = groundLine() - pictureSize().height() - height + hoverOffset() - clickOffset();
    // The editor is inset 6 on the left and top, and shrinks by 12 in width and 21 in height,
    // never below zero. For example, a width of 100 and a height of 40 give 88 by 19.
    editor->setSize(QSizeF(qMax(0.0, width - 12.0), qMax(0.0, height - 21.0)));
    editor->setPos(margin[MarginProperty::Left] + 6.0, top + 6.0);
}
