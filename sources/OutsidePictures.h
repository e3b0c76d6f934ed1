#pragma once

#include "DovalinnailClient.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

// Pictures of files from outside (a style's pattern, a desktop entry's picture, a
// custom thumbnail) as the image helper makes them: fitted into a square box, written
// as PNG files into the cache folder, and read from there only. This program decodes
// no such file itself: a file's own bytes may cost anything to decode. Each version
// of a file (its path, size and time) at each box is asked for once; until it is made
// the picture is null. A newer version replaces the files of the older ones that no
// user still shows. GUI thread only.
class OutsidePictures : public QObject
{
    Q_OBJECT

public:
    static OutsidePictures& instance();
    // Where the pictures go: asked at each request, as the folder may move.
    static void setFolder(const std::function<QString()>& folder);
    // The image helper's program; by default the one beside this program.
    void setProgram(const QString& program) { client.setProgram(program); }
    // Adds a user of the cache files (a cabinet, whose items may show an older version
    // of a picture), asked before a file of an older version is removed; it stays one
    // until `owner` is destroyed.
    void addUser(QObject* owner, const std::function<bool(const QString& path)>& shows);
    // Whether `path` names a picture file of this kind, by its name.
    static bool isOutsidePicture(const QString& path);

    // The picture of `source` no larger than `box` a side, once made; else null, and
    // the helper is asked for it unless it is being made or was refused.
    QImage picture(const QString& source, int box);
    // The cache file the picture of `source` at `box` is written to.
    QString cachedPath(const QString& source, int box) const;
    // Why there is no picture of `source` at `box`: the helper refused it, or it is no
    // regular file; null while it may still come.
    PictureRefusal refusal(const QString& source, int box) const;

signals:
    // The picture of `source` at `box` is in the cache folder.
    void made(const QString& source, int box);
    // There is no picture of `source`, for `reason`: the helper made none, or the file
    // is no regular file (told from the event loop, once for each version of the file;
    // not for a version a newer one was asked after).
    void refused(const QString& source, int box, const PictureRefusal& reason);

private:
    explicit OutsidePictures(QObject* parent = nullptr);

    struct Request
    {
        QString source;
        int box = 0;
    };

    QString name(const QString& source, int box) const;
    // Notes `fileName` in `cache` as the current version of its picture, and removes the
    // files of the other versions that no user shows.
    void removeOlderVersions(const QString& cache, const QString& fileName);
    bool shownByAUser(const QString& path) const;
    void onMade(const DovalinnailClient::Data* data);
    void onSkipped(const DovalinnailClient::Data* data, const PictureRefusal& reason);

    DovalinnailClient client;
    // By the name of the cache file.
    QHash<QString, Request> pending;
    QHash<QString, PictureRefusal> refusals;
    // The name of the version last asked for, by the name's part its versions share.
    QHash<QString, QString> current;
    struct User
    {
        QObject* owner = nullptr;
        std::function<bool(const QString&)> shows;
    };
    QList<User> users;
    // Files asked for again because what the cache held could not be read.
    QSet<QString> remade;
};
