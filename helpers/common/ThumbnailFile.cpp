#include "ThumbnailFile.h"

#include "AtomicImageSave.h"

namespace ThumbnailFile {

bool save(const QImage& picture, const QString& path, const QByteArray& format, QString* error, int quality)
{
    return saveImageAtomically(picture, path, format, error, quality, CrashSafety::Remade);
}

bool saveEncoded(const QString& path, const QByteArray& encoded, QString* error)
{
    return saveBytesAtomically(path, encoded, error, CrashSafety::Remade);
}

} // namespace ThumbnailFile
