#pragma once

#include "MyThumbnailItem.h"

#include <QByteArray>
#include <QList>
#include <QPointer>

class QMimeData;

// Items cut from a cabinet, as they stood in it, while the clipboard holds them: the
// cabinet's file keeps them until a paste has saved them elsewhere, so that no crash
// between the cut and that save finds them in no file.
struct CutItems
{
    struct Entry
    {
        int categoryKey = -1;
        MyThumbnailItem::Properties properties;
        bool labelShown = true;
    };

    // What the cut put on the clipboard; gone once the clipboard lets go of it.
    QPointer<const QMimeData> clipboardData;
    // Its items in the clipboard's own form, which a paste brings along.
    QByteArray clipboardItems;
    QList<Entry> entries;
};
