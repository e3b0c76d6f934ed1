/*
 * Carries out commands on groups of a cabinet's items: moving, sorting, refreshing or replacing
 * thumbnails, showing names or information, renaming, removing, selecting, opening and revealing.
 * Every command that can wait on a dialog or on other programs first wraps its items in QPointers
 * with guarded. It also holds a QPointer to the cabinet, so an item or cabinet deleted during the
 * wait is skipped rather than used. Removal always asks through ShelfRemoval before anything is
 * deleted.
 */
#include "ItemCommands.h"

#include "ItemOperations.h"
#include "ItemPropertiesDialog.h"
#include "MyThumbnailItem.h"
#include "MyThumbnailView.h"
#include "OverrideCursor.h"
#include "PathFunctions.h"
#include "ShelfParts.h"
#include "ShelfRemoval.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

ItemCommands::ItemCommands(VorendaShelf& shelf)
    : shelf(shelf)
{
}

// Keeps only MyThumbnailItem entries, each behind a QPointer, so a later loop finds null for any
// item deleted meanwhile and can skip it.
QList<QPointer<MyThumbnailItem>> ItemCommands::guarded(const QList<AbstractThumbnailItem*>& items)
{
    QList<QPointer<MyThumbnailItem>> list;
    for (AbstractThumbnailItem* item : items) {
        if (auto* thumbnail = qobject_cast<MyThumbnailItem*>(item))
            list.append(thumbnail);
    }
    return list;
}

// Turns the guarded list back into plain pointers, dropping every item that was deleted since
// guarded was called.
QList<AbstractThumbnailItem*> ItemCommands::present(const QList<QPointer<MyThumbnailItem>>& items)
{
    QList<AbstractThumbnailItem*> list;
    for (const QPointer<MyThumbnailItem>& item : items) {
        if (item)
            list.append(item);
    }
    return list;
}

QList<AbstractThumbnailItem*> ItemCommands::categoryItems(int categoryKey, bool withSubcategories) const
{
    MyThumbnailView* view = shelf.view;
    // Key -1 stands for every item of the view, and then withSubcategories is ignored.
    return categoryKey == -1 ? view->getAllItems() : view->getItems(categoryKey, withSubcategories);
}

void ItemCommands::move(const QList<AbstractThumbnailItem*>& items, int categoryKey)
{
    shelf.view->moveItems(items, categoryKey, true);
}

void ItemCommands::sort(int categoryKey, bool withSubcategories, Qt::SortOrder order)
{
    shelf.view->sortItems(categoryKey, withSubcategories, order, true);
}

void ItemCommands::refreshThumbnails(const QList<AbstractThumbnailItem*>& items)
{
    OverrideCursor busy(Qt::BusyCursor);
    for (const QPointer<MyThumbnailItem>& item : guarded(items)) {
        if (item)
            ShelfParts::of(shelf).jobs.refreshThumbnail(item);
    }
}

void ItemCommands::chooseCustomThumbnail()
{
    // The group is left before the dialog waits, so nothing else reads settings inside it meanwhile.
    const QString key = QStringLiteral("ImagesDir_%1").arg(shelf.id);
    shelf.settings.beginGroup(QStringLiteral("Cabinets"));
    const QString startFolder =
        shelf.settings.value(key, getStorageLocation(QStandardPaths::PicturesLocation)).toString();
    shelf.settings.endGroup();

    // dialogOpen is raised for as long as the modal dialog runs. If the cabinet is deleted during
    // the dialog, self becomes null and nothing of the cabinet is touched again, dialogOpen
    // included.
    const QPointer<VorendaShelf> self(&shelf);
    shelf.dialogOpen = true;
    const QString file =
        QFileDialog::getOpenFileName(&shelf, VorendaShelf::tr("Select Image"), startFolder,
                                     VorendaShelf::tr("Images (*.bmp *.gif *.jpeg *.jpg *.png *.tif *.tiff *.ico)"));
    if (!self)
        return;
    shelf.dialogOpen = false;
    // The cabinet may have been locked while the dialog waited.
    if (file.isEmpty() || shelf.kiosk)
        return;

    shelf.settings.beginGroup(QStringLiteral("Cabinets"));
    // The folder of the chosen file becomes the starting folder next time.
    shelf.settings.setValue(key, QFileInfo(file).absolutePath());
    shelf.settings.endGroup();
    OverrideCursor busy(Qt::BusyCursor);
    // The selection is read after the dialog closes, so the file goes to the items selected at
    // that moment.
    for (const QPointer<MyThumbnailItem>& item : guarded(shelf.view->getSelectedItems())) {
        if (item)
            ShelfParts::of(shelf).jobs.setCustomThumbnail(item, file);
    }
}

void ItemCommands::showLabels(const QList<AbstractThumbnailItem*>& items, bool info, bool show)
{
    for (AbstractThumbnailItem* entry : items) {
        auto* item = qobject_cast<MyThumbnailItem*>(entry);
        if (!item)
            continue;
        if (info) {
            item->showItemInfo(show, false);
            continue;
        }
        item->showItemLabel(show, false);
        // If the open properties dialog shows this item, it reloads its settings so that its label
        // setting matches the item.
        if (ItemPropertiesDialog::visible() && ItemPropertiesDialog::instance()->item == item)
            ItemPropertiesDialog::instance()->updateSettings();
    }
    // The layout is updated, and a save scheduled, once after the whole loop rather than for each
    // item.
    shelf.view->updateLayout();
    ShelfParts::of(shelf).dataFile.scheduleSave();
}

void ItemCommands::renameFirst(const QList<AbstractThumbnailItem*>& items)
{
    // Only the first item is renamed; an empty list, or a first entry that is not a
    // MyThumbnailItem, does nothing.
    if (auto* item = items.isEmpty() ? nullptr : qobject_cast<MyThumbnailItem*>(items.first()))
        item->editLabel();
}

bool ItemCommands::confirmRemoval(const QList<AbstractThumbnailItem*>& items)
{
    const QPointer<VorendaShelf> self(&shelf);
    bool ok = false;
    ShelfRemoval(shelf).itemsRequest(items, &ok);
    // Counts as not confirmed when the cabinet was deleted while the question waited, so the
    // caller never touches a deleted cabinet.
    return self && ok;
}

void ItemCommands::removeItems(const QList<AbstractThumbnailItem*>& items)
{
    // Guarded before the question, so items deleted while it waits are skipped afterwards.
    const QList<QPointer<MyThumbnailItem>> going = guarded(items);
    if (!confirmRemoval(items))
        return;
    OverrideCursor busy(Qt::BusyCursor);
    QList<AbstractThumbnailItem*> leaving;
    for (const QPointer<MyThumbnailItem>& item : going) {
        // Only items still in this cabinet's view are deleted; an item moved to another view
        // meanwhile is left alone.
        if (item && item->getView() == shelf.view)
            leaving.append(item);
    }
    shelf.view->deleteItems(leaving, false);
    shelf.view->resetModel();
    shelf.view->updateLayout();
}

void ItemCommands::removeCategoryItems(int categoryKey, bool subcategoriesOnly, bool withSubcategories)
{
    MyThumbnailView* view = shelf.view;
    // Unlike categoryItems, this passes subcategoriesOnly to getItems as well.
    const QList<AbstractThumbnailItem*> items =
        categoryKey == -1 ? view->getAllItems() : view->getItems(categoryKey, subcategoriesOnly, withSubcategories);
    if (!confirmRemoval(items))
        return;
    OverrideCursor busy(Qt::BusyCursor);
    // Every item goes, the categories stay.
    if (categoryKey == -1)
        view->removeAll(false);
    else
        view->removeItems(categoryKey, subcategoriesOnly, withSubcategories, true);
}

void ItemCommands::select(int categoryKey, bool withSubcategories)
{
    shelf.view->setFocus(Qt::OtherFocusReason);
    shelf.view->selectAll(categoryKey, withSubcategories);
}

void ItemCommands::openOrLocate(const QList<AbstractThumbnailItem*>& items, bool locate, bool maximized)
{
    OverrideCursor busy(Qt::BusyCursor);
    // Opening may hide the cabinet or change its view, and a failed reveal waits for an
    // answer; each item is looked at again. A quit while an answer waits ends the opens.
    const QPointer<VorendaShelf> self(&shelf);
    for (const QPointer<MyThumbnailItem>& item : guarded(items)) {
        if (!self || VorendaGlobal::quitting)
            return;
        if (!item)
            continue;
        if (locate)
            ItemOperations(shelf).locate(item, maximized);
        else
            ItemOperations(shelf).open(item);
    }
}
