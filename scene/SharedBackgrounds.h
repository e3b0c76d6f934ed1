#pragma once

#include "BackgroundPainter.h"

#include <QCache>
#include <QPixmap>
#include <QSize>

// Pictures of backgrounds as painted at one size, shared by every item that paints
// the same background at that size: thousands of category headers of one cabinet
// are as wide as each other and keep one picture per look instead of one each.
// The latest used pictures only; GUI thread only.
class SharedBackgrounds
{
public:
    // `painter` painted into a transparent pixmap of `size`; null for an empty size.
    static QPixmap rendered(const BackgroundPainter& painter, const QSize& size);

private:
    struct Look
    {
        BackgroundPainter painter;
        QSize size;

        bool operator==(const Look& other) const { return size == other.size && painter == other.painter; }
        // Of the size and the layers alone: equal looks hash alike, and the few looks
        // of one size are told apart by comparing them.
        friend uint qHash(const Look& look, uint seed = 0)
        {
            return ::qHash((quint64(uint(look.size.width())) << 32) | uint(look.size.height()), seed)
                ^ uint(look.painter.painterFlags());
        }
    };
    // Each costing 1: enough for the looks and widths the cabinets show at a time.
    static QCache<Look, QPixmap>& pictures();
};
