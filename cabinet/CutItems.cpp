#include "CutItems.h"

#include "AbstractThumbnailView.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

CutItems::CutItems(const QList<AbstractThumbnailItem*>& cut, const QMimeData* data)
    : clipboardData(data)
    , items(data ? data->data(AbstractThumbnailView::clipboardMimeType()) : QByteArray())
{
    for (AbstractThumbnailItem* entry : cut) {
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
        if (entry.categoryKey == key || (homeless && entry.categoryKey != -1 && !view.getCategoryHeader(entry.categoryKey)))
            found << &entry;
    }
    return found;
}

const CutItems::Entry* CutItems::find(const MyThumbnailItem::Properties& properties,
                                      const QList<const Entry*>& taken) const
{
    for (const Entry& entry : entries) {
        if (entry.properties.name == properties.name && entry.properties.target == properties.target
            && !taken.contains(&entry))
            return &entry;
    }
    return nullptr;
}
