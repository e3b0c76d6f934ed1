/*
 * Writes a thumbnail through saveFileAtomically. save first encodes the picture into a buffer with
 * encodeImage, then hands the bytes to saveEncoded, whose callback writes them and attaches the
 * source's facts to the open file.
 */
#include "ThumbnailFile.h"

#include "AtomicImageSave.h"
#include "SourceFacts.h"

#include <QFileDevice>

namespace ThumbnailFile {

bool save(const QImage& picture, const QString& path, const QByteArray& format, const SourceFacts& source,
          QString* error, int quality)
{
    if (format.isEmpty()) {
        *error = QStringLiteral("no image format for %1").arg(path);
        return false;
    }
    QByteArray encoded;
    // When encoding fails, the save stops before any file is made.
    return encodeImage(picture, format, &encoded, error, quality) && saveEncoded(path, encoded, source, error);
}

bool saveEncoded(const QString& path, const QByteArray& encoded, const SourceFacts& source, QString* error)
{
    return saveFileAtomically(
        path,
        [&encoded, &source](QIODevice* file, QString* writeError) {
            // A write may take fewer bytes than asked, so the loop resumes where it stopped. A
            // return of 0 or less ends the save with the device's error.
            for (qint64 done = 0; done < encoded.size();) {
                const qint64 written = file->write(encoded.constData() + done, encoded.size() - done);
                if (written <= 0) {
                    *writeError = file->errorString();
                    return false;
                }
                done += written;
            }
            // A file system without extended attributes keeps none: the program then
            // goes by the thumbnail's time.
            if (source.isValid())
                source.attachTo(static_cast<QFileDevice*>(file)->handle());
            return true;
        },
        error, CrashSafety::Remade);
}

} // namespace ThumbnailFile
