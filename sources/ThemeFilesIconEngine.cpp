/*
 * Serves a theme's per-size picture files as a QIcon engine. pixmap picks a file for the larger
 * side of the size asked for and decodes it at most once through source. It then shrinks the
 * picture if too big, restyles non-Normal modes and caches the result by size and mode. actualSize
 * runs the same path, so asking for a size also decodes and caches.
 */
#include "ThemeFilesIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

ThemeFilesIconEngine::ThemeFilesIconEngine(const QMap<int, SystemPictureFile>& files)
    : files(files)
{
}

QPixmap ThemeFilesIconEngine::source(int side)
{
    if (files.isEmpty())
        return QPixmap();
    // With files for 16, 24 and 48, side 20 gives 24 and side 32 gives 48. Side 64 runs past the
    // end and steps back to 48.
    auto it = files.lowerBound(side);
    if (it == files.end())
        --it;
    const int key = it.key();
    auto known = decoded.find(key);
    if (known == decoded.end())
        known = decoded.insert(key, QPixmap::fromImage(it.value().image()));
    return known.value();
}

void ThemeFilesIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    picture.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, picture);
}

QPixmap ThemeFilesIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // The state is left out of the cache key as well, so On and Off share one picture.
    Q_UNUSED(state)
    if (size.isEmpty())
        return QPixmap();
    const quint64 key = (quint64(size.width()) << 32) | (quint64(size.height()) << 8) | quint64(mode);
    const auto known = given.constFind(key);
    if (known != given.constEnd())
        return known.value();
    QPixmap picture = source(qMax(size.width(), size.height()));
    // Never larger than asked, as Qt's own icons.
    if (picture.width() > size.width() || picture.height() > size.height())
        picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (mode != QIcon::Normal && !picture.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QStyleOption option;
        const QPixmap styled = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        if (!styled.isNull())
            picture = styled;
    }
    // A full cache is emptied whole before the insert.
    if (given.size() >= 16)
        given.clear();
    given.insert(key, picture);
    return picture;
}

QSize ThemeFilesIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return pixmap(size, mode, state).size();
}

QIconEngine* ThemeFilesIconEngine::clone() const
{
    return new ThemeFilesIconEngine(files);
}

QString ThemeFilesIconEngine::key() const
{
    return QStringLiteral("ThemeFilesIconEngine");
}
