#include "NineSlice.h"

namespace NineSlice {

QVector<QImage> cut(const QImage& frame, int corner, int scale)
{
    const int w = frame.width();
    const int h = frame.height();
    // The middle of the plain drawing, so that both sizes slice the same line.
    const int midX = w / scale / 2 * scale;
    const int midY = h / scale / 2 * scale;
    const int side = corner * scale;
    return {
        frame.copy(0, 0, side, side),                 // top-left
        frame.copy(midX, 0, scale, side),             // top
        frame.copy(w - side, 0, side, side),          // top-right
        frame.copy(w - side, midY, side, scale),      // right
        frame.copy(w - side, h - side, side, side),   // bottom-right
        frame.copy(midX, h - side, scale, side),      // bottom
        frame.copy(0, h - side, side, side),          // bottom-left
        frame.copy(0, midY, side, scale),             // left
    };
}

const QVector<const char*>& pieceNames()
{
    static const QVector<const char*> names = {"TopLeft",     "Top",    "TopRight",   "Right",
                                               "BottomRight", "Bottom", "BottomLeft", "Left"};
    return names;
}

} // namespace NineSlice
