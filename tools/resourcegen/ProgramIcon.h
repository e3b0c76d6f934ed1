#pragma once

#include <QByteArray>
#include <QImage>

class QPainter;

// The program icon: a small wooden cabinet with shelves of books and pictures.
// Smaller sizes drop detail and keep edges on whole pixels.
namespace ProgramIcon {

// Draws the icon at `size` pixels a side on `p`.
void paint(QPainter& p, int size);
QImage render(int size);
// The icon as an SVG document, drawn at `size` units a side.
QByteArray scalable(int size);

} // namespace ProgramIcon
