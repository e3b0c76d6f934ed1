#pragma once

#include "MyThumbnailItem.h"

#include <QByteArray>
#include <QList>
#include <QPointer>

class AbstractThumbnailItem;
class AbstractThumbnailView;
class QMimeData;

// Items cut from a cabinet, as they stood in it, while the clipboard holds them: the
// cabinet's file keeps them until a paste has saved them elsewhere, so that no crash
// between the cut and that save finds them in no file.
class CutItems
{
public:
    struct Entry
    {
        int categoryKey = -1;
        MyThumbnailItem::Properties properties;
        bool labelShown = true;
        // Another cabinet's file holds it now: this one lets go of it.
        bool released = false;
    };

    // `clipboardData` is what the cut puts on the clipboard for `items`.
    CutItems(const QList<AbstractThumbnailItem*>& items, const QMimeData* clipboardData);

    // Tells this cut from any other, also from one made where this one stood.
    quint64 serial() const { return number; }
    // True while the clipboard holds what the cut put there.
    bool onClipboard() const;
    // True when `clipboardItems` (of AbstractThumbnailView::clipboardMimeType()) is what
    // the cut put on the clipboard.
    bool pastedAs(const QByteArray& clipboardItems) const { return clipboardItems == items; }
    // Those not released that stood in category `key`; with `homeless` also those whose
    // category is no longer in `view`.
    QList<const Entry*> standingIn(int key, bool homeless, const AbstractThumbnailView& view) const;
    // The entry of an item with the name and target of `properties` not among `taken`
    // and not released.
    const Entry* find(const MyThumbnailItem::Properties& properties, const QList<const Entry*>& taken) const;
    // The indexes of the entries not released of which `view` holds an item of the same
    // name and target: pasted there, or standing there before.
    QList<int> heldBy(const AbstractThumbnailView& view) const;
    // Lets go of the entries at `indexes`.
    void release(const QList<int>& indexes);
    // True once every entry was released.
    bool allReleased() const;

private:
    quint64 number;
    QPointer<const QMimeData> clipboardData;
    QByteArray items;
    QList<Entry> entries;
};
