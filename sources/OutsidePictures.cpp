#include "OutsidePictures.h"

#include "CachedPng.h"
#include "StoreOwner.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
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

const QLatin1String fileSuffix(".outside.png");

QString md5(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// The part of a cache file's name that every version of one file at one box shares.
QString sharedPart(const QString& fileName)
{
    return fileName.section(QLatin1Char('.'), 0, 0);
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

void OutsidePictures::addUser(QObject* owner, const std::function<bool(const QString&)>& shows)
{
    users.append(User{owner, shows});
    connect(owner, &QObject::destroyed, this, [this](QObject* gone) {
        for (int i = users.size() - 1; i >= 0; --i)
            if (users.at(i).owner == gone)
                users.removeAt(i);
    });
}

bool OutsidePictures::isOutsidePicture(const QString& path)
{
    return path.endsWith(fileSuffix);
}

QString OutsidePictures::name(const QString& source, int box) const
{
    // The file and box name the picture; its size and time the version: a changed file is
    // a new picture, and the older versions' files can be found.
    const QFileInfo file(source);
    const QString picture = QStringLiteral("%1\n%2").arg(file.absoluteFilePath()).arg(box);
    const QString version = QStringLiteral("%1\n%2").arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
    return md5(picture) + QLatin1Char('.') + md5(version) + fileSuffix;
}

bool OutsidePictures::shownByAUser(const QString& path) const
{
    for (const User& user : users)
        if (user.shows(path))
            return true;
    return false;
}

void OutsidePictures::removeOlderVersions(const QString& cache, const QString& fileName)
{
    const QString shared = sharedPart(fileName);
    if (current.value(shared) == fileName)
        return;
    current.insert(shared, fileName);
    // Only plain files of this kind directly inside the cache folder. Their names are
    // compared as they are read: the folder holds thousands of pictures, and a pattern
    // would be matched against each at every picture made.
    const QString prefix = shared + QLatin1Char('.');
    QDirIterator versions(cache, QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    while (versions.hasNext()) {
        const QString path = versions.next();
        const QString older = versions.fileName();
        if (!older.startsWith(prefix) || !older.endsWith(fileSuffix) || older == fileName || pending.contains(older)
            || shownByAUser(path))
            continue;
        QFile::remove(path);
    }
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
    if (pending.contains(file) || refusals.contains(file))
        return QImage();
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        QString error;
        const QImage image = CachedPng::read(path, cache, qMax(box, 1), &error);
        if (!image.isNull()) {
            removeOlderVersions(cache, file);
            return image;
        }
        qWarning() << "Cached picture not read:" << path << error;
        // Not the picture the helper made at this size (damaged, or swapped for another):
        // it is made again, once.
        if (remade.contains(file))
            return QImage();
        remade.insert(file);
    }
    // Made by the helper into the cache of the store this session holds, never into a
    // store folder made again by its name.
    if (!StoreOwner::ofProcess().makeFolder(cache))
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
    if (request.source.isEmpty())
        return;
    removeOlderVersions(folder(), data->key);
    emit made(request.source, request.box);
}

void OutsidePictures::onSkipped(const DovalinnailClient::Data* data, const PictureRefusal& reason)
{
    const Request request = pending.take(data->key);
    if (request.source.isEmpty())
        return;
    refusals.insert(data->key, reason);
    // A file changed while its older version was being made: the answer for the version
    // asked for since is the one that counts, and it follows.
    for (const Request& newer : qAsConst(pending)) {
        if (newer.source == request.source && newer.box == request.box)
            return;
    }
    emit refused(request.source, request.box, reason);
}
