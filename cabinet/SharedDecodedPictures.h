#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QString>

#include <functional>
#include <mutex>

class QIODevice;

// Pictures decoded from files, by the digest of the files' bytes: a cabinet's cache
// holds the same icon under many names (one per item whose file is gone, say), and
// those decode once and share one image. The latest pictures only, so thousands of
// different ones cost nothing extra; safe on any thread.
class SharedDecodedPictures
{
public:
    // Decodes the picture of `file`, open for reading at its start and telling its name.
    using Decoder = std::function<QImage(QIODevice* file)>;

    // The picture of the file at `path`: one decoded before from the same bytes, else
    // what `decode` makes of the file. The file is opened once, and only if it is a
    // regular file (a FIFO would block the thread): else the picture is null. Only
    // small files are compared; others decode.
    QImage decode(const QString& path, const Decoder& decode);
    void clear();

    // Files up to this size are compared by their bytes: icons and thumbnails, not photos.
    static constexpr qint64 comparedSize = 256 * 1024;

private:
    std::mutex mutex;
    // By digest, each costing 1: enough for the icons a cabinet shares.
    QCache<QByteArray, QImage> pictures{64};
};
