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

    // Drawing takes time in step with a document's elements and path data, on the thread
    // that shows the icon, at each size asked for: up to 0.15 ms an element a size when
    // they are stroked. The largest SVG icons of Adwaita, Breeze and Papirus hold under
    // 1,000 elements in under 256 KB; a document beyond these bounds is drawn by the
    // image helper instead, a small stall here at the most.
    static constexpr int mostElements = 5000;
    static constexpr qint64 mostBytes = 1024 * 1024;

    // The icon of an SVG document's bytes (of a SystemPictureFile, or the program's
    // own); a null icon for no SVG QtSvg can draw, or one beyond mostBytes or
    // mostElements, which sets `tooLarge`.
    static QIcon fromData(const QByteArray& bytes, bool* tooLarge = nullptr);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    std::shared_ptr<const SanitizedSvg> svg;
    QHash<quint64, QPixmap> drawn;
};
