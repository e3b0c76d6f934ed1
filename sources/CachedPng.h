#pragma once

#include <QImage>
#include <QString>

class QIODevice;

// Reads a picture the helpers wrote into the cache folder, the only pictures of files
// this program decodes itself: a regular file directly inside that folder, read as
// PNG and nothing else (no format is guessed from its bytes), no larger than
// `mostSide` pixels a side. Anything else is a null image, the reason in `error`.
class CachedPng
{
public:
    CachedPng() = delete;

    // Larger than any picture a helper writes: a pattern's tile is 2048 a side.
    static constexpr int defaultMostSide = 4096;

    // Whether `path` names a file directly inside `folder`, there or not (no link, no
    // subfolder).
    static bool isInside(const QString& path, const QString& folder);
    static QImage read(const QString& path, const QString& folder, int mostSide = defaultMostSide,
                       QString* error = nullptr);
    // The PNG of `device`, open at its start, whatever file it is.
    static QImage read(QIODevice* device, int mostSide = defaultMostSide, QString* error = nullptr);
};
