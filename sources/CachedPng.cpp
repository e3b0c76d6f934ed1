/*
 * Reads pictures written into the cache folder. The path overload checks the file's place and
 * kind, opens it and hands it to the device overload. That overload checks the file size, the PNG
 * header, the picture's sides and its chunks, then reserves the decoded bytes in the shared
 * DecodeBudget and decodes with a reader fixed to PNG. Each refusal returns a null image through
 * failed(), with its reason written to `error` when one is given.
 */
#include "CachedPng.h"

#include "DecodeBudget.h"
#include "ImageFormatTable.h"
#include "PngChunks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

namespace {

// The signature and the header chunk's length and type, then the sides and the bit depth.
constexpr int headerBytes = 8 + 8 + 8 + 1;
// A helper's PNG of 4096 x 4096 deflated poorly is far below this.
constexpr qint64 mostFileBytes = 96 * 1024 * 1024;

// Lets each check refuse in one line: the reason goes to `error` only when the caller passed one.
QImage failed(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return QImage();
}

} // namespace

bool CachedPng::isInside(const QString& path, const QString& folder)
{
    const QFileInfo file(path);
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath() is empty for a folder that does not exist, so that refuses too.
    // Comparing the canonical folder of the file's own folder rejects subfolders, and a path
    // ending in a slash has no file name.
    return !canonicalFolder.isEmpty() && !file.fileName().isEmpty() && !file.isSymLink()
        && QFileInfo(file.absolutePath()).canonicalFilePath() == canonicalFolder;
}

QImage CachedPng::read(const QString& path, const QString& folder, int mostSide, QString* error)
{
    if (!isInside(path, folder))
        return failed(error, QStringLiteral("not a file of the cache folder"));
    // A FIFO would block the reader.
    if (!QFileInfo(path).isFile())
        return failed(error, QStringLiteral("not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(error, file.errorString());
    return read(&file, mostSide, error);
}

QImage CachedPng::read(QIODevice* device, int mostSide, QString* error)
{
    if (device->size() > mostFileBytes)
        return failed(error, QStringLiteral("too large a file"));
    // peek() leaves the device at its start, so the reader decodes the file from its first byte.
    const QByteArray header = device->peek(headerBytes);
    // The first chunk's type sits at bytes 12 to 15. Width, height and bit depth follow at 16, 20
    // and 24.
    if (header.size() < headerBytes || !ImageFormatTable::startsFile(header, "png") || header.mid(12, 4) != "IHDR")
        return failed(error, QStringLiteral("not a PNG file"));
    const quint32 width = qFromBigEndian<quint32>(header.constData() + 16);
    const quint32 height = qFromBigEndian<quint32>(header.constData() + 20);
    // The sides come from the header alone, so an oversized picture is refused before any
    // decoding.
    if (width == 0 || height == 0 || width > quint32(mostSide) || height > quint32(mostSide))
        return failed(error, QStringLiteral("%1 x %2 pixels, more than a cached picture has").arg(width).arg(height));
    // Qt decodes a PNG of 16 bits a channel into 8 bytes a pixel, any other into 4.
    const qint64 bytesPerPixel = header.at(24) == 16 ? 8 : 4;
    const QByteArray foreign = PngChunks::firstChunkOutside(device, PngChunks::thumbnailChunks());
    if (!foreign.isEmpty())
        return failed(error, QStringLiteral("a %1 chunk, which no helper writes")
                                 .arg(QString::fromLatin1(foreign.toPercentEncoding())));
    // For example, 4096 x 4096 at 8 bits reserves 4096*4096*4 = 64 MB. The Share holds that
    // reservation until this function returns, which covers the whole decode.
    const DecodeBudget::Share share(DecodeBudget::shared(), qint64(width) * height * bytesPerPixel);
    QImageReader reader(device, "png");
    // Both settings stop the reader from guessing another format from the file's bytes.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        return failed(error, reader.errorString());
    return image;
}
