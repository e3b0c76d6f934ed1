/*
 * Turns an ordinary widget into a skinned window. start() makes it frameless, installs this object
 * as the window's event filter and adds a resize handler plus mouse filters on the children, so
 * presses on them move the window; stop() undoes this from the saved flags and margins. Each paint
 * draws a cached picture of the skin, rebuilt by update() when the size, the skin generation or
 * the effect use changes, and the picture's alpha also becomes the window mask. show() and hide()
 * can run a QTimeLine effect that fades the window or moves it between two rectangles, drawing a
 * grabbed picture of skin and children meanwhile.
 */
#include "SkinWindow.h"

#include "ObjectEventFilter.h"
#include "SaveFileCommit.h"
#include "SharpPixmap.h"
#include "SkinWindowResizeHandler.h"

#include <QAbstractScrollArea>
#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QSaveFile>
#include <QWidget>
#include <QX11Info>
#include <QtDebug>

namespace {

QList<QWidget*> directChildWidgets(const QWidget* parent)
{
    return parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// Effects default to a one-second time line; each frame goes to animate() and its end to
// finished().
SkinWindow::SkinWindow(QWidget* window, QObject* parent)
    : QObject(parent)
    , window(window)
    , effectTimeLine(new QTimeLine(1000, this))
{
    connect(effectTimeLine, &QTimeLine::valueChanged, this, &SkinWindow::animate);
    connect(effectTimeLine, &QTimeLine::finished, this, &SkinWindow::finished);
}

SkinWindow::~SkinWindow()
{
    // The window may be half destroyed when its children go, so only own objects are touched.
    effectTimeLine->stop();
    deleteFilters();
    delete effectTimeLine;
}

// Nulling each pointer makes a second call, from stop() and then from the destructor, harmless.
void SkinWindow::deleteFilters()
{
    delete resizeHandler;
    resizeHandler = nullptr;
    delete mouseMoveFilter;
    mouseMoveFilter = nullptr;
    delete mousePressFilter;
    mousePressFilter = nullptr;
    delete mouseReleaseFilter;
    mouseReleaseFilter = nullptr;
}

bool SkinWindow::isCompositingAvailable()
{
    if (QX11Info::isPlatformX11())
        return QX11Info::isCompositingManagerRunning();
    // Wayland always composes; the offscreen platform keeps the alpha in its backing store.
    return true;
}

void SkinWindow::start(const BackgroundPainter& skin, const MarginProperty& margins, bool alphaBlend,
                       bool fixedSize, bool noDragMove, bool translucent)
{
    // Runs once until stop(); the window's flags and margins are kept here so stop() can restore
    // them.
    if (started || !window)
        return;
    this->skin = skin;
    ++skinGeneration;
    this->alphaBlend = alphaBlend;
    this->translucent = translucent;
    started = true;
    painting = false;
    const QRect frame = window->frameGeometry();
    const bool wasVisible = window->isVisible();
    savedWindowFlags = window->windowFlags();
    savedMargins = window->contentsMargins();

    // An optional child frame of that object name is hidden while an effect runs and shown again
    // when it ends.
    childrenContainer = window->findChild<QFrame*>(QStringLiteral("childrenContainer"));

    // WA_PaintOnScreen is never used: it leaves a raster widget unpainted in Qt 5.
    if (alphaBlend) {
        // The translucent route gives the window an alpha channel; the other sets
        // WA_NoSystemBackground so Qt does not clear the area before the skin paints over it.
        if (translucent) {
            window->setWindowFlags(savedWindowFlags | Qt::FramelessWindowHint);
            window->setAttribute(Qt::WA_TranslucentBackground);
        } else {
            window->setAttribute(Qt::WA_NoSystemBackground);
        }
    }
    // Tooltip windows keep their flags; any other loses its frame and every flag but stay-on-top,
    // and a window keeps the plain Qt::Window type.
    if ((savedWindowFlags & Qt::WindowType_Mask) != Qt::ToolTip) {
        // A window with a parent would become a child widget without the window type.
        Qt::WindowFlags flags = Qt::FramelessWindowHint | (savedWindowFlags & Qt::WindowStaysOnTopHint);
        if (window->isWindow())
            flags |= Qt::Window;
        window->setWindowFlags(flags);
    }

    window->setAttribute(Qt::WA_MouseTracking);
    // The skin's margins become contents margins, truncated to int, so layouts keep the children
    // inside the border.
    window->setContentsMargins(int(margins[MarginProperty::Left]), int(margins[MarginProperty::Top]),
                               int(margins[MarginProperty::Right]), int(margins[MarginProperty::Bottom]));
    window->installEventFilter(this);

    resizeHandler = new SkinWindowResizeHandler(this, nullptr);
    resizeHandler->setResizeEnabled(!fixedSize, 0);
    resizeHandler->setMovingEnabled(!noDragMove);

    mouseMoveFilter = new ObjectEventFilter(QEvent::MouseMove, false);
    mousePressFilter = new ObjectEventFilter(QEvent::MouseButtonPress, false);
    mouseReleaseFilter = new ObjectEventFilter(QEvent::MouseButtonRelease, false);
    for (ObjectEventFilter* filter : {mouseMoveFilter, mousePressFilter, mouseReleaseFilter})
        connect(filter, &ObjectEventFilter::filterEvent, this, &SkinWindow::mouseEvent);
    // Must follow the filters' creation: installChildrenMouseFilter() does nothing while
    // mouseMoveFilter is null.
    installChildrenMouseFilter(true);

    if (alphaBlend && !translucent)
        installChildrenFilter(window, true);

    // The flag changes may have moved the window and hidden it.
    if (translucent) {
        // On the translucent route the geometry comes back before the picture is built; on the
        // other the picture is built first, and the resize that follows rebuilds it through
        // ensurePicture() if the size differs.
        window->setGeometry(frame);
        update(false);
    } else {
        update(false);
        window->setGeometry(frame);
    }
    // Changing window flags hides a widget in Qt, so a window that was visible is shown again.
    if (wasVisible)
        window->setVisible(true);
}

void SkinWindow::stop()
{
    if (!started || !window)
        return;
    // A running effect is ended in its target state: shown if it was showing, hidden if it was
    // hiding.
    if (isEffectRunning())
        abortEffect(!effectHiding);
    started = false;
    const bool wasVisible = window->isVisible();
    if (alphaBlend && !translucent)
        window->setAttribute(Qt::WA_NoSystemBackground, false);
    window->setWindowFlags(savedWindowFlags);
    window->setAttribute(Qt::WA_MouseTracking, false);
    window->setContentsMargins(savedMargins);
    window->removeEventFilter(this);
    if (resizeHandler)
        window->removeEventFilter(resizeHandler);
    installChildrenMouseFilter(false);
    if (alphaBlend && !translucent)
        installChildrenFilter(window, false);
    window->clearMask();
    // Nulled here, so the destructor does not delete them again.
    deleteFilters();
    if (wasVisible)
        window->setVisible(true);
}

void SkinWindow::setSkin(const BackgroundPainter& skin, bool update)
{
    if (!window)
        return;
    // The generation bump alone makes the next paint or resize rebuild the picture, even with
    // update false.
    this->skin = skin;
    ++skinGeneration;
    if (update) {
        this->update(false);
        window->update();
    }
}

void SkinWindow::setAlphaBlend(bool on)
{
    if (!window || on == alphaBlend)
        return;
    alphaBlend = on;
    if (on) {
        if (translucent) {
            window->setWindowFlags(savedWindowFlags | Qt::FramelessWindowHint);
            window->setAttribute(Qt::WA_TranslucentBackground);
        } else {
            window->setAttribute(Qt::WA_NoSystemBackground);
            installChildrenFilter(window, true);
        }
    } else {
        if (translucent) {
            window->setAttribute(Qt::WA_TranslucentBackground, false);
        } else {
            window->setAttribute(Qt::WA_NoSystemBackground, false);
            installChildrenFilter(window, false);
        }
    }
    window->clearMask();
    update(false);
    window->update();
}

bool SkinWindow::isEffectRunning() const
{
    return effectTimeLine->state() == QTimeLine::Running;
}

bool SkinWindow::effectInUse() const
{
    return isEffectRunning();
}

void SkinWindow::setChildrenVisible(bool visible)
{
    if (!window)
        return;
    const QList<QWidget*> children = directChildWidgets(window);
    for (QWidget* child : children)
        child->setVisible(visible);
}

QPixmap SkinWindow::screenCanvas(const QSize& size) const
{
    // A canvas in device pixels at the window's ratio: 200x100 at ratio 2 has 400x200 pixels but
    // paints as 200x100, all transparent.
    const qreal ratio = window ? window->devicePixelRatioF() : 1.0;
    QPixmap canvas(size * ratio);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    return canvas;
}

QBitmap SkinWindow::shapeMask(const QPixmap& picture) const
{
    const QBitmap mask = picture.mask();
    // Returned as is when the ratio is 1 or the picture has no mask; a 400x200 mask at ratio 2 is
    // shrunk to 200x100.
    if (picture.devicePixelRatioF() == 1.0 || mask.isNull())
        return mask;
    // A mask is set in the window's pixels, whatever the screen's.
    return QBitmap::fromImage(
        mask.toImage().scaled(logicalSize(picture).toSize(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

QPixmap SkinWindow::renderChildren(const QSize& size) const
{
    QPixmap children = screenCanvas(size);
    const QList<QWidget*> widgets = directChildWidgets(window);
    for (QWidget* child : widgets) {
        // Only visible direct children, at their own positions, each with its descendants and
        // ignoring its mask.
        if (child->isVisible())
            child->render(&children, child->pos(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
    }
    return children;
}

// The skin with the rendered children laid at its top-left: the frozen picture an effect shows.
QPixmap SkinWindow::grabWindow()
{
    if (!window || window->size().isEmpty())
        return QPixmap();
    QPixmap image = screenCanvas(window->size());
    BackgroundPainter painter = skin;
    painter.setImagePainter(ImagePainter(renderChildren(window->size()), ImagePainter::TopLeft));
    QPainter p(&image);
    painter.paint(&p, QRectF(window->rect()));
    return image;
}

void SkinWindow::update(bool effect)
{
    if (!window)
        return;
    // The effect flag and the skin generation are recorded with the picture so ensurePicture() can
    // tell when it is stale. An empty window gets no picture and no mask.
    const bool fromEffect = effect || isEffectRunning();
    pictureGeneration = skinGeneration;
    pictureFromEffect = fromEffect;
    if (window->size().isEmpty()) {
        picture = QPixmap();
        window->clearMask();
        return;
    }
    picture = screenCanvas(window->size());
    {
        // During an effect the grabbed picture, placed with ImagePainter::Fit, is painted instead
        // of the live skin.
        QPainter painter(&picture);
        (fromEffect ? effectPainter : skin).paint(&painter, QRectF(window->rect()));
    }
    window->setMask(shapeMask(picture));
}

void SkinWindow::ensurePicture()
{
    const bool fromEffect = effectInUse();
    // Rebuilds when the logical size, the skin generation or the effect use differs from what the
    // picture was made for.
    if (logicalSize(picture).toSize() != window->size() || pictureGeneration != skinGeneration || pictureFromEffect != fromEffect)
        update(fromEffect);
}

bool SkinWindow::needsOpaqueBase() const
{
    // Without a compositor the X server ignores the alpha: the mask gives the shape and
    // the translucent skin is laid over a solid colour.
    return alphaBlend && (!translucent || !isCompositingAvailable());
}

QColor SkinWindow::opaqueBase() const
{
    // The skin's fill colour made opaque, so a half-transparent white becomes plain white; black
    // when the skin has no valid fill colour.
    if (skin.painterFlags().testFlag(BackgroundPainter::FillColor) && skin.fillColor().isValid()) {
        QColor base = skin.fillColor();
        base.setAlpha(255);
        return base;
    }
    return Qt::black;
}

bool SkinWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window || !window)
        return QObject::eventFilter(watched, event);
    // Mouse moves and presses go on to the window, paint events are always consumed, and resizes
    // rebuild the picture and then go on.
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
        return false;
    case QEvent::Paint:
        // The window's own paint handler never runs.
        if (!painting)
            paintEvent(static_cast<QPaintEvent*>(event));
        return true;
    case QEvent::Resize:
        resizeEvent(static_cast<QResizeEvent*>(event));
        return false;
    default:
        return static_cast<QObject*>(window.data())->eventFilter(watched, event);
    }
}

// Keeps the picture and mask in step with the new size; only the non-translucent route asks for a
// repaint.
void SkinWindow::resizeEvent(QResizeEvent*)
{
    ensurePicture();
    if (!translucent)
        window->update();
}

void SkinWindow::paintEvent(QPaintEvent*)
{
    if (!window)
        return;
    // Set for the paint's length, so eventFilter() skips a nested paint event.
    painting = true;
    ensurePicture();
    QPainter painter(window);
    painter.setRenderHint(QPainter::Antialiasing);
    // Source mode replaces the pixels with the solid base instead of blending over them.
    if (needsOpaqueBase()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(window->rect(), opaqueBase());
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // During an effect the picture is drawn at the time line's value, so at 0.25 the window shows
    // at quarter opacity; geometry effects fade this way too.
    if (alphaBlend && isEffectRunning())
        painter.setOpacity(effectTimeLine->currentValue());
    painter.drawPixmap(0, 0, picture);
    painting = false;
}

// Used by captureWindow(): the cached skin picture with the visible children drawn into it.
QPixmap SkinWindow::composedPicture()
{
    ensurePicture();
    if (picture.isNull())
        return QPixmap();
    QPixmap composed = picture;
    const QSize size = logicalSize(composed).toSize();
    // The skin's border lies over the children.
    BackgroundPainter overlay;
    overlay.setImagePainter(ImagePainter(renderChildren(size), ImagePainter::TopLeft));
    overlay.setBorderPainter(skin.borderPainter());
    QPainter painter(&composed);
    overlay.paint(&painter, QRectF(QPoint(0, 0), size));
    return composed;
}

void SkinWindow::captureWindow()
{
    if (!window)
        return;
    const QPixmap composed = composedPicture();
    // Nothing is written without a capture folder; the file is named after the window's object
    // name. Folder or open failures return silently, and only a failed write or commit is logged.
    if (composed.isNull() || captureFolder.isEmpty())
        return;
    const QString folder = QFileInfo(captureFolder).absoluteFilePath();
    if (!QDir().mkpath(folder))
        return;
    QSaveFile file(QDir(folder).filePath(window->objectName() + QStringLiteral(".png")));
    if (!file.open(QIODevice::WriteOnly))
        return;
    QImageWriter writer(&file, "PNG");
    if (!writer.write(composed.toImage()) || !commitSaveFile(file))
        qWarning() << "SkinWindow: could not save" << file.fileName();
}

void SkinWindow::installChildrenFilter(QWidget* parent, bool on)
{
    // Reaches every descendant, not only direct children; with on false nothing is changed.
    if (!parent || !on)
        return;
    // Children paint themselves over the skin, so none may cover it with a background.
    const QList<QWidget*> children = parent->findChildren<QWidget*>();
    for (QWidget* child : children)
        child->setAutoFillBackground(false);
}

void SkinWindow::installChildrenMouseFilter(bool on)
{
    if (!window || !mouseMoveFilter)
        return;
    const QList<QWidget*> children = directChildWidgets(window);
    for (QWidget* child : children) {
        // Graphics views are left out; scroll areas are filtered on their viewport, where their
        // mouse events arrive. Only direct children are covered.
        if (qobject_cast<QGraphicsView*>(child))
            continue;
        QWidget* target = child;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(child))
            target = area->viewport();
        for (ObjectEventFilter* filter : {mouseMoveFilter, mousePressFilter, mouseReleaseFilter}) {
            if (on)
                target->installEventFilter(filter);
            else
                target->removeEventFilter(filter);
        }
    }
}

void SkinWindow::mouseEvent(QEvent* event)
{
    // A child's mouse event counts as the window's own: a press on a label drags the window.
    if (resizeHandler && window)
        resizeHandler->eventFilter(window, event);
}

void SkinWindow::startEffect(Effect effect, const QRect& rect, int duration, int interval,
                             QTimeLine::CurveShape shape, bool hiding)
{
    effectHiding = hiding;
    effectTimeLine->setDirection(hiding ? QTimeLine::Backward : QTimeLine::Forward);
    if (isEffectRunning())
        return; // the running effect simply turns round
    this->effect = effect;
    effectTimeLine->setDuration(qMax(1, duration));
    effectTimeLine->setUpdateInterval(qMax(1, interval));
    effectTimeLine->setCurveShape(shape);
    // The effect runs between the given rect and the window's current geometry: forward, a show
    // moves from rect to it; backward, a hide moves from it to rect. Other effects keep both ends
    // at the current geometry.
    effectFromRect = effect == GeometryEffect ? rect : window->geometry();
    // Grabbed before the children container is hidden, so the frozen picture still shows the
    // children.
    effectPainter = BackgroundPainter(ImagePainter(grabWindow(), ImagePainter::Fit));
    effectToRect = window->geometry();
    update(true);
    if (childrenContainer)
        childrenContainer->hide();
    effectTimeLine->start();
}

void SkinWindow::abortEffect(bool visible)
{
    effectTimeLine->stop();
    // A geometry effect cut short jumps to the window's normal geometry before the visibility is
    // set.
    if (effect == GeometryEffect && effectToRect.isValid())
        window->setGeometry(effectToRect);
    effectHiding = false;
    if (childrenContainer)
        childrenContainer->show();
    update(false);
    window->setVisible(visible);
    if (visible) {
        window->raise();
        window->activateWindow();
    }
}

void SkinWindow::show(Effect effect, const QRect& rect, int duration, int interval, QTimeLine::CurveShape shape)
{
    if (!window)
        return;
    // Effects run only on alpha-blended windows; without blending, show and hide act at once.
    const bool animated = effect != NoEffect && alphaBlend;
    // A show during a hide effect turns it round (or ends it at once), never gets lost.
    if (isEffectRunning() && effectHiding) {
        if (animated)
            startEffect(effect, rect, duration, interval, shape, false);
        else
            abortEffect(true);
        return;
    }
    if (window->isVisible()) {
        window->raise();
        window->activateWindow();
        return;
    }
    if (animated) {
        startEffect(effect, rect, duration, interval, shape, false);
        return;
    }
    window->setVisible(true);
    window->raise();
    window->activateWindow();
}

void SkinWindow::hide(Effect effect, const QRect& rect, int duration, int interval, QTimeLine::CurveShape shape)
{
    if (!window)
        return;
    const bool animated = effect != NoEffect && alphaBlend;
    // While an effect runs, a hide without animation ends it hidden, a hide during a show turns it
    // round, and a hide during a hide changes nothing.
    if (isEffectRunning()) {
        if (!animated)
            abortEffect(false);
        else if (!effectHiding)
            startEffect(effect, rect, duration, interval, shape, true);
        return;
    }
    if (!window->isVisible())
        return;
    if (animated)
        startEffect(effect, rect, duration, interval, shape, true);
    else
        window->setVisible(false);
}

void SkinWindow::animate(qreal value)
{
    if (!window)
        return;
    if (effect == GeometryEffect) {
        const QRect& from = effectFromRect;
        const QRect& to = effectToRect;
        // Linear between the two rects at the curve's value, truncated to int: from (0,0,100,100)
        // to (100,50,300,200) at 0.5 gives (50,25,200,150).
        const QRect step(int(from.left() + (to.left() - from.left()) * value),
                         int(from.top() + (to.top() - from.top()) * value),
                         int(from.width() + (to.width() - from.width()) * value),
                         int(from.height() + (to.height() - from.height()) * value));
        // An unchanged rect still repaints, since the picture's opacity follows the value.
        if (step == window->geometry())
            window->update();
        else
            window->setGeometry(step);
    } else {
        window->update();
    }
    // Made visible on every frame, so a show appears with its first step, and a hide stays visible
    // until finished().
    window->setVisible(true);
}

void SkinWindow::finished()
{
    if (!window)
        return;
    if (effectHiding) {
        // The geometry first: set on a hidden window it could be overtaken by the
        // platform's late report of the last animation step.
        window->setGeometry(effectToRect);
        window->setVisible(false);
    } else {
        window->raise();
        window->activateWindow();
    }
    effectHiding = false;
    if (childrenContainer)
        childrenContainer->show();
    // Once the effect is over, the picture is rebuilt from the live skin.
    update(false);
}
