#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class SourceFacts;

// How every helper saves a thumbnail into the cache folder: through a new file beside it
// that takes the name only when complete, so a reader never sees half a picture; without
// the text and colour profile of its source, its colours in sRGB, as the cache's reader
// takes it; and not waited for on the disk. A thumbnail is a copy of its picture in the
// cache: one that a crash of the system leaves empty is found unreadable and made again,
// whereas the wait for the disk's journal cost each thumbnail half a millisecond on a
// quiet disk and several on a busy one. The facts of the file it was made of, taken
// before the helper read it, go with the new file (see SourceFacts), so that they name
// the cache file together with its picture. On failure `error` says why.
namespace ThumbnailFile {

// `picture` in `format`, at the image writer's `quality` (-1: its default).
bool save(const QImage& picture, const QString& path, const QByteArray& format, const SourceFacts& source,
          QString* error, int quality = -1);
// A picture the helper encoded itself.
bool saveEncoded(const QString& path, const QByteArray& encoded, const SourceFacts& source, QString* error);

} // namespace ThumbnailFile
