/*
 * Records a cut as copies of each MyThumbnailItem's category key, properties and label flag, with
 * the payload it put on the clipboard. Entries are matched by name and target and released one by
 * one once another cabinet's file holds them; released entries are skipped by every lookup.
 */
#include "CutItems.h"

#include "AbstractThumbnailView.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPair>
#include <QSet>

#include <algorithm>

CutItems::CutItems(const QList<AbstractThumbnailItem*>& cut, const QMimeData* data)
    : clipboardData(data)
    , items(data ? data->data(AbstractThumbnailView::clipboardMimeType()) : QByteArray())
{
    // Process-wide counter, so two cuts never share a serial, even from the same cabinet; the
    // first cut gets 1.
    static quint64 cuts = 0;
    number = ++cuts;
    for (AbstractThumbnailItem* entry : cut) {
        // Items of any other class are not recorded.
        if (auto* item = qobject_cast<MyThumbnailItem*>(entry))
            entries.append({item->getCategoryKey(), item->properties, item->isLabelShown()});
    }
}

bool CutItems::onClipboard() const
{
    // The clipboard deletes what it held once something else takes its place.
    return clipboardData && QApplication::clipboard()->mimeData(QClipboard::Clipboard) == clipboardData;
}

QList<const CutItems::Entry*> CutItems::standingIn(int key, bool homeless, const AbstractThumbnailView& view) const
{
    QList<const Entry*> found;
    for (const Entry& entry : entries) {
        if (entry.released)
            continue;
        // With `homeless`, an entry matches when its category key is not -1 and the view has no
        // header for it; an entry with key -1 matches only a query for -1.
        if (entry.categoryKey == key || (homeless && entry.categoryKey != -1 && !view.getCategoryHeader(entry.categoryKey)))
            found << &entry;
    }
    return found;
}

const CutItems::Entry* CutItems::find(const MyThumbnailItem::Properties& properties,
                                      const QList<const Entry*>& taken) const
{
    for (const Entry& entry : entries) {
        // `taken` lets two items with the same name and target map to two distinct entries over
        // successive calls.
        if (!entry.released && entry.properties.name == properties.name
            && entry.properties.target == properties.target && !taken.contains(&entry))
            return &entry;
    }
    return nullptr;
}

QList<int> CutItems::heldBy(const AbstractThumbnailView& view) const
{
    // One pass over each list: a cut and a cabinet may both be large.
    QSet<QPair<QString, QString>> held;
    // Set lookups keep this linear, rather than entries times items.
    for (AbstractThumbnailItem* item : view.getAllItems()) {
        if (const auto* thumbnail = qobject_cast<MyThumbnailItem*>(item))
            held.insert({thumbnail->properties.name, thumbnail->properties.target});
    }
    QList<int> found;
    for (int i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries.at(i);
        if (!entry.released && held.contains({entry.properties.name, entry.properties.target}))
            found << i;
    }
    return found;
}

void CutItems::release(const QList<int>& indexes)
{
    for (int index : indexes) {
        // Out-of-range indexes are ignored, and releasing an entry twice changes nothing.
        if (index >= 0 && index < entries.size())
            entries[index].released = true;
    }
}

bool CutItems::allReleased() const
{
    // True for a cut with no entries, so a cut of no MyThumbnailItem counts as released from the
    // start.
    return std::all_of(entries.cbegin(), entries.cend(), [](const Entry& entry) { return entry.released; });
}
