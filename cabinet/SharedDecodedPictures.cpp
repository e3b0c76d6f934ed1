#include "SharedDecodedPictures.h"

#include "NamedFile.h"
#include "RegularFile.h"

#include <QCryptographicHash>

QImage SharedDecodedPictures::decode(const QString& path, const Decoder& decodeFile)
{
    // The name stays with the file: its suffix picks the image reader.
    NamedFile file(path);
    if (!openRegularFile(file))
        return QImage();
    if (file.size() > comparedSize)
        return decodeFile(&file);
    const QByteArray digest = QCryptographicHash::hash(file.read(comparedSize + 1), QCryptographicHash::Sha1);
    if (!file.seek(0))
        return QImage();
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (const QImage* shared = pictures.object(digest))
            return *shared;
    }
    const QImage image = decodeFile(&file);
    if (image.isNull())
        return image;
    std::lock_guard<std::mutex> lock(mutex);
    // Another thread may have decoded the same bytes meanwhile: its copy is shared.
    if (const QImage* shared = pictures.object(digest))
        return *shared;
    pictures.insert(digest, new QImage(image), 1);
    return image;
}

void SharedDecodedPictures::clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    pictures.clear();
}
