#pragma once

#include "PngChunks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QString>

// What a helper leaves in the cache folder, as the cache's reader takes it: a whole PNG
// (its end chunk last, its pixels decoded) of the chunks a helper writes only (no text,
// no colour profile), and no temporary file of a save beside it. For tests that link
// the base library.
namespace CachedThumbnailCheck {

// Why the thumbnail at `path` is not such a file; empty when it is.
inline QString fault(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const QByteArray foreign = PngChunks::firstChunkOutside(&file, PngChunks::thumbnailChunks());
    if (!foreign.isEmpty())
        return QStringLiteral("a %1 chunk").arg(QString::fromLatin1(foreign.toPercentEncoding()));
    static const QByteArray end("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    if (file.size() < end.size() || !file.seek(file.size() - end.size()) || file.read(end.size()) != end)
        return QStringLiteral("not ended by IEND");
    file.seek(0);
    QImageReader reader(&file, "png");
    reader.setDecideFormatFromContent(false);
    if (reader.read().isNull())
        return reader.errorString();
    const QDir folder = QFileInfo(path).absoluteDir();
    const QStringList all = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    const QStringList shown = folder.entryList(QDir::Files | QDir::System);
    if (all.size() != shown.size())
        return QStringLiteral("a hidden file beside it");
    return QString();
}

} // namespace CachedThumbnailCheck
