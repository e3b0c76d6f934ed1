#pragma once

#include <QHash>
#include <QIconEngine>

#include <memory>

class SanitizedSvg;

// An icon drawn from a sanitised SVG document (SanitizedSvg) at each size asked for,
// once: a theme's SVG icon without the icon engine that follows the references a
// document holds.
class SanitizedSvgIconEngine : public QIconEngine
{
public:
    explicit SanitizedSvgIconEngine(std::shared_ptr<const SanitizedSvg> svg);

    // The icon of an SVG document's bytes (of a SystemPictureFile, or the program's
    // own); a null icon for no SVG QtSvg can draw.
    static QIcon fromData(const QByteArray& bytes);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    std::shared_ptr<const SanitizedSvg> svg;
    QHash<quint64, QPixmap> drawn;
};
