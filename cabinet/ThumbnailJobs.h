#pragma once

#include "AwaitedIcons.h"
#include "DovalinnailClient.h"
#include "KestrimnailClient.h"
#include "MadePictureQueue.h"
#include "SarneknailClient.h"
#include "ShelfStyle.h"
#include "TulmarnailClient.h"
#include "WeblocParser.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

class MyThumbnailItem;
class QPixmap;
class VorendaShelf;

// The thumbnails a cabinet asks its helpers for: one job per item for the client of
// its kind, the pictures the clients report back, the user's own pictures, refreshing
// an item's picture and the pictures' fit to a changed largest size. Also the reading
// of web-location files, whose items become web links.
class ThumbnailJobs
{
public:
    explicit ThumbnailJobs(VorendaShelf& shelf);

    // Connects the clients and the web-location reader; once they exist.
    void setUp();
    // Stops the thumbnail helpers and the readers of web-location files and bookmarks:
    // what they hold is dropped and nothing more of it reaches the cabinet.
    void abort();

    void requestKestrimnail(MyThumbnailItem* item);
    void requestDovalinnail(MyThumbnailItem* item);
    void requestTulmarnail(MyThumbnailItem* item);
    void requestSarneknail(MyThumbnailItem* item);
    // The job of the item's kind; none for an icon.
    void requestFor(MyThumbnailItem* item);
    // A finished job: its results go to the item, then its picture, when it loads.
    void kestrimCreated(const KestrimnailClient::Data* data);
    void dovalinCreated(const DovalinnailClient::Data* data);
    // The image helper refused an item's file: its tooltip and Properties say why, and
    // the bar once.
    void dovalinSkipped(const DovalinnailClient::Data* data, const PictureRefusal& reason);
    void tulmarCreated(const TulmarnailClient::Data* data);
    void sarnekCreated(const SarneknailClient::Data* data);

    void parseWebloc(MyThumbnailItem* item);
    // A read web-location file: its item becomes a web link to the file's address.
    void weblocParsed(const WeblocParser::Data* data);
    // The image helper makes the picture; the bar says why when it cannot.
    void setCustomThumbnail(MyThumbnailItem* item, const QString& file);
    void refreshThumbnail(MyThumbnailItem* item);
    void fitToMaxThumbSize();
    // The cabinet's style took patterns `before` did not use: those refused already are
    // told again, as no refusal will come for them.
    void stylePatternsTaken(const ShelfStyle& before);
    // The item's icon stands in for the pictures the image helper makes of `files`: it
    // takes them as they come, and is told at once of those refused already.
    void awaitIcon(MyThumbnailItem* item, const QStringList& files);
    // An item moved here from another cabinet: the pictures it waited for there come
    // here, and a refusal of them is told on this cabinet's bar.
    void adoptAwaited(MyThumbnailItem* item);
    const AwaitedIcons& awaitedIcons() const { return awaited; }
    // Whether pictures the helpers made are still being read or shown.
    bool showingPictures() const { return madePictures.isBusy(); }
    // A picture read from the cache for an item, as items keep it: it replaces the icon
    // that stood in meanwhile, and the item keeps its file.
    void showCachedPicture(MyThumbnailItem* item, const QString& path, const QPixmap& picture);
    // Puts a picture as items keep it, or an icon standing in for one (see
    // ThumbnailCache::storedItemIcon), on an item by the fitting rule, and refreshes
    // what shows it.
    void showKeptPicture(MyThumbnailItem* item, const QPixmap& picture, int size);

private:
    // A picture from outside is in the cache now: a custom thumbnail waiting for it, a
    // pattern of the cabinet's style, a desktop entry's icon or a file type's.
    void outsidePictureMade(const QString& source, int box);
    void outsidePictureRefused(const QString& source, int box, const PictureRefusal& reason);
    // Says on the item (its tooltip and Properties), in the log and once on the bar why
    // no picture of its `file` can be shown.
    void tellRefusal(MyThumbnailItem* item, const QString& file, const PictureRefusal& reason);
    // Says in the log, on the cabinet's bar and on the items chosen for it (their
    // tooltips and Properties) why the user's picture is not used.
    void customPictureRefused(const QList<MyThumbnailItem*>& items, const QString& source,
                              const PictureRefusal& reason);
    // The icons made meanwhile, shown a few at a time: the helper reports many at once,
    // and each is read and stored for its items.
    void showMadeIcons();
    // The items that waited for the icon made of `source` show it; web links showing the
    // web-link icon among them.
    void showMadeIcon(const QString& source);
    // Says on the items (their tooltips and Properties) why the icon made of `file`
    // cannot be shown, and in the log and on the bar once.
    void tellIconRefused(const QList<MyThumbnailItem*>& items, const QString& file, const PictureRefusal& reason);
    // `picture` as items keep it.
    void showCustomThumbnail(MyThumbnailItem* item, const QString& path, const QPixmap& picture);
    // Sets the cache file an item's picture is kept in.
    void replaceThumbnail(MyThumbnailItem* item, const QString& path);
    // Shows the picture a helper cached for the job `key` on the item, once it is read.
    void showJobPicture(MyThumbnailItem* item, const QString& key);
    void showMadePicture(MyThumbnailItem* item, const QString& path, const QPixmap& picture, const QString& error);

    VorendaShelf& shelf;
    struct CustomPicture
    {
        QPointer<MyThumbnailItem> item;
        QString source;
    };
    QList<CustomPicture> customWaiting;
    AwaitedIcons awaited;
    QStringList madeIcons;
    QTimer madeIconTimer;
    // The icon files whose refusal the bar told.
    QSet<QString> iconRefusalsTold;
    // Last: it stops, and calls back no more, before the rest goes.
    MadePictureQueue madePictures;
};
