#pragma once

#include <QPixmap>
#include <QString>

// The pictures of style patterns: a built-in pattern from the program's resources, a
// user's pattern file as the image helper made it into the cache folder (no larger
// than a tile needs). A style reaches the cabinet's painters and every category header,
// so each picture is kept once for each version of its file.
class StylePatternPixmaps
{
public:
    // The side a pattern's tile is fitted into.
    static constexpr int tileSide = 2048;

    // The pattern at `path`; null for no path, and for a user's pattern until the
    // helper made it (OutsidePictures tells when) or when it refused it.
    static QPixmap pixmap(const QString& path);
};
