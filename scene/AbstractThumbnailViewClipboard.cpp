// Copy, cut and paste of AbstractThumbnailView through the system clipboard.
#include "AbstractThumbnailView.h"

#include "AbstractThumbnailItem.h"
#include "CategoryHeaderItem.h"
#include "DropIndicatorItem.h"
#include "PasteboardUrls.h"
#include "StreamLimits.h"
#include "ThumbnailViewRegistry.h"
#include "UrlPasteRun.h"

#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>

namespace {

const int MAX_PASTED_TEXT = 64 * 1024;

} // namespace

QString AbstractThumbnailView::clipboardMimeType()
{
    return QStringLiteral("application/x-abstractthumbnailview-clipboardmime");
}

// Builds the clipboard payload. The owner first adds its own formats through setMimeData. The body
// then holds this view's registry identity, the count of non-null items, and one byte block per
// item: its mime type followed by what item->write puts out. With remove set, the items are
// deleted from the view once they are serialized. The caller owns the returned object, which copy
// and cut hand to the clipboard.
QMimeData* AbstractThumbnailView::getClipboardMimeData(QList<AbstractThumbnailItem*> items, bool remove)
{
    auto* data = new QMimeData;
    // setMimeData receives the list as given, null entries included.
    emit setMimeData(items, data);

    // Null entries are dropped so that the written count equals the blocks written; three entries
    // with one null give a count of 2 and two blocks.
    QList<AbstractThumbnailItem*> present;
    for (AbstractThumbnailItem* item : qAsConst(items)) {
        if (item)
            present.append(item);
    }
    QByteArray body;
    QDataStream stream(&body, QIODevice::WriteOnly);
    // pasteItems sets the same stream version when reading, so both sides agree on the encoding.
    stream.setVersion(QDataStream::Qt_5_15);
    // The count is that of the blocks that follow, so a reader never runs past them.
    stream << ThumbnailViewRegistry::identity(this) << qint32(present.count());
    for (AbstractThumbnailItem* item : qAsConst(present)) {
        // Each item goes into its own length-prefixed QByteArray, so a reader can take every block
        // whole without knowing the item's format.
        QByteArray block;
        QDataStream blockStream(&block, QIODevice::WriteOnly);
        blockStream.setVersion(QDataStream::Qt_5_15);
        blockStream << item->getMimeType();
        item->write(blockStream);
        stream << block;
    }
    data->setData(clipboardMimeType(), body);
    // Removal comes only after serialization, because the items must still exist when write runs;
    // itemsCut is also emitted while they are alive.
    if (remove) {
        emit itemsCut(present, data);
        // The items are deleted from the view, and the model and layout are rebuilt to show it.
        deleteItems(present, false);
        resetModel();
        updateLayout();
    }
    return data;
}

void AbstractThumbnailView::copy()
{
    // An empty selection is copied too; the clipboard then holds a body whose count is zero.
    QApplication::clipboard()->setMimeData(getClipboardMimeData(getSelectedItems(), false));
}

void AbstractThumbnailView::cut()
{
    const QList<AbstractThumbnailItem*> selected = getSelectedItems();
    // With nothing selected, the clipboard keeps whatever it held.
    if (selected.isEmpty())
        return;
    // Each QPointer turns null if deleteRequest handlers delete its item, rather than leaving a
    // dangling pointer.
    QList<QPointer<AbstractThumbnailItem>> guarded;
    for (AbstractThumbnailItem* item : selected)
        guarded.append(item);
    bool ok = false;
    // The owner answers through ok whether removal is allowed; on false the items are copied but
    // stay in the view.
    emit deleteRequest(selected, &ok);
    // Items the owner deleted while answering are no longer there to copy.
    QList<AbstractThumbnailItem*> items;
    for (const QPointer<AbstractThumbnailItem>& item : qAsConst(guarded)) {
        if (item)
            items.append(item);
    }
    QApplication::clipboard()->setMimeData(getClipboardMimeData(items, ok));
}

bool AbstractThumbnailView::canPaste() const
{
    return canPaste(QApplication::clipboard()->mimeData());
}

bool AbstractThumbnailView::canPaste(const QMimeData* data)
{
    if (!data)
        return false;
    // Link lists, the browser link formats and this view's own item format are accepted outright;
    // only plain text needs the checks below.
    if (data->hasUrls() || data->hasFormat(QLatin1String(MIME_WEBURLSWITHTITLES))
        || data->hasFormat(QLatin1String(MIME_TEXTURL)) || data->hasFormat(QLatin1String(MIME_MOZURL))
        || data->hasFormat(QLatin1String(MIME_NETSCAPEURL)) || data->hasFormat(clipboardMimeType()))
        return true;
    if (!data->hasText())
        return false;
    // No address or path is this long; a huge text from another client is not parsed.
    if (data->text().size() > MAX_PASTED_TEXT)
        return false;
    // What a terminal or `echo` copies ends in a line feed.
    const QString text = data->text().trimmed();
    // Text with several lines or tabs would be several entries, not one address or path.
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')))
        return false;
    // The text is parsed as Latin-1 bytes. For example, "example.org/a" passes by its dot, while a
    // bare word such as "notes" passes only if a file of that name exists relative to the working
    // directory.
    const QUrl url = QUrl::fromEncoded(text.toLatin1());
    if (!url.isEmpty() && url.isValid()
        && (text.contains(QLatin1String("www."), Qt::CaseInsensitive) || text.contains(QLatin1Char('/'))
            || text.contains(QLatin1Char('.'))))
        return true;
    return QFileInfo::exists(text);
}

void AbstractThumbnailView::paste()
{
    paste(QApplication::clipboard()->mimeData());
}

void AbstractThumbnailView::paste(const QMimeData* data, int leftOutBefore)
{
    // A drop indicator left over from a drag would otherwise stay on screen.
    if (dropIndicator)
        dropIndicator->hide();
    if (!canPaste(data)) {
        // leftOutBefore is the caller's count of program links already left out; it is reported
        // even when nothing here can be pasted.
        if (leftOutBefore > 0)
            emit programLinksLeftOut(leftOutBefore);
        return;
    }
    // The category the user last clicked wins over the selection.
    AbstractThumbnailItem* anchor = getFirstSelectedItem();
    // The first selected item anchors the paste: new items go just before it in its category. When
    // selectedCategoryKey names an existing category other than the anchor's, the anchor is
    // dropped, and the items are appended to that category instead.
    int key = anchor ? anchor->getCategoryKey() : -1;
    if (selectedCategoryKey != -1 && categories.value(selectedCategoryKey) && selectedCategoryKey != key) {
        anchor = nullptr;
        key = selectedCategoryKey;
    }
    CategoryHeaderItem* header = getCategoryHeader(key);
    // The target category unfolds so the pasted items are in sight.
    if (header && !header->isExpanded())
        header->setExpanded(true);

    // When data carries both this view's format and links, the items win.
    if (data->hasFormat(clipboardMimeType()))
        pasteItems(data->data(clipboardMimeType()), key, anchor);
    else
        pasteUrls(data, key, anchor, leftOutBefore);
}

void AbstractThumbnailView::pasteItems(const QByteArray& bytes, int key, AbstractThumbnailItem* anchor)
{
    // Any client may own the clipboard: every block is read before any item is made,
    // and damaged data makes none.
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_15);
    // The identity is read first. readCount takes 4 as the least size of each block, its
    // QByteArray length prefix.
    qint64 identity = 0;
    stream >> identity;
    int count = 0;
    if (stream.status() != QDataStream::Ok || !readCount(stream, 4, &count)) {
        qWarning("AbstractThumbnailView: damaged clipboard data ignored");
        return;
    }
    // A zero identity yields no items.
    if (identity == 0)
        return;
    QList<QByteArray> blocks;
    // Any stream error while collecting blocks abandons the whole paste before createItem has been
    // emitted once.
    for (int i = 0; i < count; ++i) {
        QByteArray block;
        stream >> block;
        if (stream.status() != QDataStream::Ok) {
            qWarning("AbstractThumbnailView: damaged clipboard data ignored");
            return;
        }
        blocks.append(block);
    }

    // createItem handlers may delete the view or the anchor. self ends the loop if the view is
    // gone. guardedAnchor turns null so that later items are appended instead of being placed by a
    // deleted item.
    QPointer<AbstractThumbnailView> self(this);
    QPointer<AbstractThumbnailItem> guardedAnchor(anchor);
    int added = 0;
    for (const QByteArray& block : qAsConst(blocks)) {
        AbstractThumbnailItem* item = nullptr;
        emit createItem(block, key, &item);
        if (!self)
            return;
        // Offset 0 inserts each item at the anchor's current index, just before it, so successive
        // items keep their clipboard order. update is false here; the layout is rebuilt once after
        // the loop.
        if (item && fileNewItem(item, key, guardedAnchor, 0, false))
            ++added;
    }
    if (added > 0) {
        resetModel();
        updateLayout();
    }
}

void AbstractThumbnailView::pasteUrls(const QMimeData* data, int key, AbstractThumbnailItem* anchor,
                                      int leftOutBefore)
{
    QList<QUrl> urls;
    QStringList names;
    int programLinks = 0;
    // urls and names are filled in parallel. programLinks counts the links getUrlsWithNames left
    // out, and the caller's count is added to it.
    const bool found = getUrlsWithNames(data, urls, names, {}, &programLinks);
    programLinks += leftOutBefore;
    // Told after what the paste adds, which may refresh the cabinet's bar.
    const auto tellLeftOut = [this, &programLinks] {
        if (programLinks > 0)
            emit programLinksLeftOut(programLinks);
    };
    if (!found) {
        tellLeftOut();
        return;
    }
    // Beyond immediatePasteLimit links, a background UrlPasteRun adds them. If the run cannot
    // start, the left-out count is told at once; otherwise its finished handler tells it.
    if (urls.count() > immediatePasteLimit) {
        if (!startUrlPaste(urls, names, key, anchor, false, programLinks))
            tellLeftOut();
        return;
    }
    QPointer<AbstractThumbnailView> self(this);
    QPointer<AbstractThumbnailItem> guardedAnchor(anchor);
    int added = 0;
    for (int i = 0; i < urls.count(); ++i) {
        // names.value(i) gives an empty name for any index past the end of names. Offset 0 puts
        // each link before the anchor in order, and update scrolls each new item into view.
        AbstractThumbnailItem* item = pasteUrl(urls.at(i), names.value(i), key, guardedAnchor, 0, true);
        if (!self)
            return;
        if (item)
            ++added;
    }
    if (added > 0) {
        resetModel();
        updateLayout();
    }
    tellLeftOut();
}

bool AbstractThumbnailView::startUrlPaste(const QList<QUrl>& urls, const QStringList& names, int key,
                                          AbstractThumbnailItem* anchor, bool afterAnchor, int programLinks)
{
    // Only one background run exists at a time. A second is refused with false, so the caller
    // reports its own left-out links.
    if (urlPaste) {
        qWarning("AbstractThumbnailView: links are being added already; these are left out");
        return false;
    }
    urlPaste = new UrlPasteRun(this, urls, names, key, anchor, afterAnchor);
    connect(urlPaste, &UrlPasteRun::progress, this, &AbstractThumbnailView::urlPasteProgress);
    connect(urlPaste, &UrlPasteRun::finished, this, [this, programLinks](int added, bool aborted) {
        // deleteLater is used because the run is still emitting finished when this handler runs.
        // urlPaste is cleared before urlPasteFinished is emitted, so listeners already see
        // isPastingUrls as false.
        urlPaste->deleteLater();
        urlPaste = nullptr;
        emit urlPasteFinished(added, aborted);
        if (programLinks > 0)
            emit programLinksLeftOut(programLinks);
    });
    urlPaste->start();
    return true;
}

AbstractThumbnailItem* AbstractThumbnailView::pasteUrl(const QUrl& url, const QString& name, int key,
                                                       AbstractThumbnailItem* anchor, int offset, bool update)
{
    // The owner first approves the link through acceptDropUrl, then makes the item through
    // createItem. Either handler may delete the view, so self is checked after each. The result is
    // the filed item, or nullptr when the link is refused, no item is made, or filing fails.
    QPointer<AbstractThumbnailView> self(this);
    QPointer<AbstractThumbnailItem> guardedAnchor(anchor);
    bool ok = false;
    emit acceptDropUrl(url, name, &ok);
    if (!self || !ok)
        return nullptr;
    AbstractThumbnailItem* item = nullptr;
    emit createItem(url, name, key, &item);
    if (!self || !item || !fileNewItem(item, key, guardedAnchor, offset, update))
        return nullptr;
    if (update) {
        // The item is scrolled into view with 50-pixel margins and repainted at once, so each link
        // appears as it is added.
        ensureVisible(item, 50, 50);
        repaint();
    }
    return item;
}

bool AbstractThumbnailView::isPastingUrls() const
{
    return !urlPaste.isNull();
}

void AbstractThumbnailView::abortUrlPaste()
{
    // Without a running paste, this and setUrlPastePaused do nothing.
    if (urlPaste)
        urlPaste->abort();
}

void AbstractThumbnailView::setUrlPastePaused(bool paused)
{
    if (urlPaste)
        urlPaste->setPaused(paused);
}
