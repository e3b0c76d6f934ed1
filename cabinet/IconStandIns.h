#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

class AbstractThumbnailItem;
class VorendaShelf;

// Puts the normalised icons that come from the worker on the items whose icon stood in
// for them, in every cabinet (an item may have moved meanwhile). Icons that come close
// together are put in place in one walk over the items, a slice of them at a time, so
// the program answers while thousands of items get theirs.
class IconStandIns
{
public:
    explicit IconStandIns(VorendaShelf& shelf);

    // Items showing the picture `standInKey` (its cache key) show `picture` instead.
    void replace(qint64 standInKey, const QPixmap& picture);

private:
    void step();

    VorendaShelf& shelf;
    // Come and not yet put in place; being put in place by the walk under way.
    QHash<qint64, QPixmap> arrived;
    QHash<qint64, QPixmap> applying;
    QList<QPointer<AbstractThumbnailItem>> walk;
    int walked = 0;
    QTimer timer;
};
