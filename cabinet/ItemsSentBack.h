#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>

class AbstractThumbnailItem;
class VorendaShelf;

// Items moved into a cabinet whose file could not take them go back to the cabinets they
// came from, whose files still hold them: a move leaves its source only once the target
// has the items on disk. The user is told which items stayed where.
class ItemsSentBack
{
public:
    struct Return
    {
        QPointer<AbstractThumbnailItem> item;
        QPointer<VorendaShelf> home;
        // The category it stood in there (-1 Uncategorized) and its place in it, -1 for the end.
        int categoryKey = -1;
        int position = -1;
    };

    // Takes the items of `returns` out of `target` and puts them back, the last first, so
    // that each finds the place it left.
    static void send(VorendaShelf& target, const QList<Return>& returns);
    // What the user is told: the names of the items that stayed in each cabinet.
    static QString text(const VorendaShelf& target, const QList<QPair<VorendaShelf*, QStringList>>& stayed);
};
