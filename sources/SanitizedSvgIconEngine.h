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

    // Drawing takes time in step with a document's elements, on the thread that shows
    // the icon: far above the most any icon theme's SVG holds (under 1,000 in Adwaita,
    // Breeze and Papirus), far below what stalls the program (about 50 µs an element).
    static constexpr int mostElements = 20000;

    // The icon of an SVG document's bytes (of a SystemPictureFile, or the program's
    // own); a null icon for no SVG QtSvg can draw, or one of more than mostElements
    // elements, which sets `tooLarge`.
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
