#include "OutsidePictures.h"

#include "CachedPng.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

std::function<QString()>& folderSource()
{
    static std::function<QString()> folder;
    return folder;
}

QString folder()
{
    const std::function<QString()>& source = folderSource();
    return source ? source() : QString();
}

} // namespace

OutsidePictures& OutsidePictures::instance()
{
    // Made with the application object's help and gone before it: the helper it runs
    // is stopped while the event loop's objects still exist.
    static OutsidePictures* pictures = [] {
        auto* made = new OutsidePictures;
        qAddPostRoutine([] { delete pictures; });
        return made;
    }();
    return *pictures;
}

void OutsidePictures::setFolder(const std::function<QString()>& folder)
{
    folderSource() = folder;
}

OutsidePictures::OutsidePictures(QObject* parent)
    : QObject(parent)
{
    connect(&client, &DovalinnailClient::thumbCreated, this, &OutsidePictures::onMade);
    connect(&client, &DovalinnailClient::thumbSkipped, this, &OutsidePictures::onSkipped);
}

QString OutsidePictures::name(const QString& source, int box) const
{
    // A changed file is a new picture.
    const QFileInfo file(source);
    const QString version = QStringLiteral("%1\n%2\n%3\n%4")
                                .arg(file.absoluteFilePath())
                                .arg(box)
                                .arg(file.size())
                                .arg(file.lastModified().toMSecsSinceEpoch());
    return QString::fromLatin1(QCryptographicHash::hash(version.toUtf8(), QCryptographicHash::Md5).toHex())
        + QStringLiteral(".outside.png");
}

QString OutsidePictures::cachedPath(const QString& source, int box) const
{
    return QDir(folder()).absoluteFilePath(name(source, box));
}

PictureRefusal OutsidePictures::refusal(const QString& source, int box) const
{
    return refusals.value(name(source, box));
}

QImage OutsidePictures::picture(const QString& source, int box)
{
    const QString cache = folder();
    if (source.isEmpty() || box <= 0 || cache.isEmpty())
        return QImage();
    const QString file = name(source, box);
    if (refusals.contains(file))
        return QImage();
    // A FIFO or a device would never give a picture, and a gone file has none: said as
    // the helper's refusals are, without asking it.
    const PictureRefusal noFile = PictureRefusal::ofFileState(source);
    if (!noFile.isNull()) {
        refusals.insert(file, noFile);
        QTimer::singleShot(0, this, [this, source, box, noFile] { emit refused(source, box, noFile); });
        return QImage();
    }
    const QString path = QDir(cache).absoluteFilePath(file);
    if (QFileInfo::exists(path)) {
        QString error;
        const QImage image = CachedPng::read(path, cache, qMax(box, 1), &error);
        if (!image.isNull())
            return image;
        qWarning() << "Cached picture not read:" << path << error;
        return QImage();
    }
    if (pending.contains(file))
        return QImage();
    if (!QDir().mkpath(cache))
        return QImage();
    auto* data = new DovalinnailClient::Data;
    data->filePath = QFileInfo(source).absoluteFilePath();
    data->thumbName = file;
    data->thumbFormat = QStringLiteral("PNG");
    data->key = file;
    data->thumbWidth = box;
    data->thumbHeight = box;
    data->photoBorder = 0;
    pending.insert(file, Request{source, box});
    client.start({{data->key, data}}, cache);
    return QImage();
}

void OutsidePictures::onMade(const DovalinnailClient::Data* data)
{
    const Request request = pending.take(data->key);
    if (!request.source.isEmpty())
        emit made(request.source, request.box);
}

void OutsidePictures::onSkipped(const DovalinnailClient::Data* data, const PictureRefusal& reason)
{
    const Request request = pending.take(data->key);
    if (request.source.isEmpty())
        return;
    refusals.insert(data->key, reason);
    emit refused(request.source, request.box, reason);
}
