/*
 * Wraps one shared SanitizedSvg document as a QIcon engine. fromData checks the byte and element
 * bounds before it makes the engine. pixmap renders the document in its own proportions at the
 * size asked for, restyles non-Normal modes, and caches the result by size, mode and state. paint
 * goes through pixmap, and clones share the document but start with an empty cache.
 */
#include "SanitizedSvgIconEngine.h"

#include "SanitizedSvg.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

// A few sizes of a few states are asked of an icon; more are not kept.
constexpr int mostKept = 16;

} // namespace

SanitizedSvgIconEngine::SanitizedSvgIconEngine(std::shared_ptr<const SanitizedSvg> svg)
    : svg(std::move(svg))
{
}

QIcon SanitizedSvgIconEngine::fromData(const QByteArray& bytes, bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = bytes.size() > mostBytes;
    if (bytes.size() > mostBytes)
        return QIcon();
    auto svg = std::make_shared<SanitizedSvg>();
    svg->setMostElements(mostElements);
    const bool loaded = svg->loadData(bytes);
    // This overwrites the byte verdict, so from here `tooLarge` reports only the element bound.
    // setMostElements must come before loadData for that bound to apply.
    if (tooLarge)
        *tooLarge = svg->hadTooManyElements();
    if (!loaded)
        return QIcon();
    return QIcon(new SanitizedSvgIconEngine(std::move(svg)));
}

void SanitizedSvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // Renders in device pixels: a 16x16 rect at ratio 2 asks for a 32x32 pixmap, which
    // setDevicePixelRatio then draws back at 16x16.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    picture.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, picture);
}

QPixmap SanitizedSvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    if (size.isEmpty())
        return QPixmap();
    // For 48x48, Normal mode (0) and Off state (1), the key is (48 << 32) | (48 << 8) | 0 | 1.
    const quint64 key = (quint64(size.width()) << 32) | (quint64(size.height()) << 8) | (quint64(mode) << 1)
        | quint64(state);
    const auto known = drawn.constFind(key);
    if (known != drawn.constEnd())
        return known.value();
    // The document's own proportions, within the size.
    const QSize fitted = svg->defaultSize().isEmpty() ? size : svg->defaultSize().scaled(size, Qt::KeepAspectRatio);
    // A 400x4 document fitted into 16x16 scales to 16x0; expandedTo keeps each side at least 1
    // pixel for rendering.
    QPixmap picture = QPixmap::fromImage(svg->render(fitted.expandedTo(QSize(1, 1))));
    // Only a QApplication has a QStyle to generate the Disabled, Active or Selected look;
    // otherwise the plain rendering is kept.
    if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QStyleOption option;
        const QPixmap styled = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        if (!styled.isNull())
            picture = styled;
    }
    if (drawn.size() >= mostKept)
        drawn.clear();
    drawn.insert(key, picture);
    return picture;
}

QSize SanitizedSvgIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    // This is the same fit pixmap uses, without the 1-pixel floor.
    return svg->defaultSize().isEmpty() ? size : svg->defaultSize().scaled(size, Qt::KeepAspectRatio);
}

QIconEngine* SanitizedSvgIconEngine::clone() const
{
    return new SanitizedSvgIconEngine(svg);
}

QString SanitizedSvgIconEngine::key() const
{
    return QStringLiteral("SanitizedSvgIconEngine");
}
