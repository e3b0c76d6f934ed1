#pragma once

#include <QImage>
#include <QString>

class QIODevice;

// Reads a picture the helpers wrote into the cache folder, the only pictures of files
// this program decodes itself: a regular file directly inside that folder, read as
// PNG and nothing else (no format is guessed from its bytes), no larger than
// `mostSide` pixels a side, the size the reader asked a helper for: measured from the
// file's header before anything is decoded, and holding only the chunks a helper writes
// (no text, colour profile or unknown chunk). Anything else is a null image, the reason
// in `error`. Pictures decoded side by side share one memory budget (DecodeBudget).
class CachedPng
{
public:
    CachedPng() = delete;

    // Whether `path` names a file directly inside `folder`, there or not (no link, no
    // subfolder).
    static bool isInside(const QString& path, const QString& folder);
    static QImage read(const QString& path, const QString& folder, int mostSide, QString* error = nullptr);
    // The PNG of `device`, open at its start, whatever file it is.
    static QImage read(QIODevice* device, int mostSide, QString* error = nullptr);
};
