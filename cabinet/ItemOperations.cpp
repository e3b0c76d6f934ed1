/*
 * Carries out what the user does to single items, and routes the cabinet's item slots here. Each
 * entry point builds an ItemOperations on the cabinet and calls one method; the object keeps only
 * a reference to the cabinet. Opening asks DesktopOpener for an outcome. It then either counts the
 * open, schedules a save and may hide the frame, or reports why nothing opened: refusals, reveals
 * and untrusted entries get a modal warning, and other failures go to the status bar. Every modal
 * wait sets dialogOpen, and afterwards a QPointer check confirms the cabinet still exists before
 * anything touches it again.
 */
#include "ItemOperations.h"

#include "CabinetPanels.h"
#include "DesktopOpener.h"
#include "DockableWidget.h"
#include "FileInfoProvider.h"
#include "ItemPropertiesDialog.h"
#include "MessageDialog.h"
#include "MyThumbnailItem.h"
#include "MyThumbnailView.h"
#include "ShelfLog.h"
#include "ShelfParts.h"
#include "StartFailureText.h"
#include "ThumbType.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

// Shift reveals the item, else it opens; Alt asks for a maximized window.
void openOrLocate(VorendaShelf& shelf, AbstractThumbnailItem* item, Qt::KeyboardModifiers modifiers)
{
    // Items that are not MyThumbnailItem are ignored.
    auto* thumbnail = qobject_cast<MyThumbnailItem*>(item);
    if (!thumbnail)
        return;
    if (modifiers & Qt::ShiftModifier)
        shelf.onLocateItem(thumbnail, modifiers & Qt::AltModifier);
    else
        shelf.onOpenItem(thumbnail, modifiers & Qt::AltModifier);
}

// An address may be megabytes long (a data: URL); messages show its ends.
QString shortened(const QString& address)
{
    constexpr int shown = 120;
    if (address.size() <= shown)
        return address;
    // For example, a 300-character address shows its first 60 characters, an ellipsis and its last
    // 60, which makes 121 characters.
    return address.left(shown / 2) + QChar(0x2026) + address.right(shown / 2);
}

} // namespace

bool ItemOperations::isAddress(const MyThumbnailItem::Properties& properties) const
{
    // Web links hold addresses; a web page file the user added keeps its plain path.
    if (properties.type != ThumbWebPage)
        return false;
    const QString& target = properties.target;
    // A relative target, such as a URL, is an address. So is an absolute path that the provider
    // does not take for a web page file.
    return !QDir::isAbsolutePath(target) || !shelf.fileInfoProvider->isWebPage(QFileInfo(target));
}

bool ItemOperations::warn(const QString& text)
{
    const QPointer<VorendaShelf> self(&shelf);
    shelf.dialogOpen = true;
    MessageDialog dialog;
    dialog.exec(&shelf, text, MessageDialog::Warning, MessageDialog::OkButton);
    // The dialog runs its own event loop, which can delete the cabinet. In that case dialogOpen is
    // not touched, and false tells the caller to stop.
    if (!self)
        return false;
    shelf.dialogOpen = false;
    return true;
}

bool ItemOperations::refuse(const QString& address)
{
    ShelfLog::write(shelf, QStringLiteral("Not opened: '%1' is no web, mail or file address").arg(shortened(address)));
    return warn(VorendaShelf::tr("'%1' was not opened: only web addresses (http, https, ftp), mail addresses "
                          "(mailto) and local files and folders are opened.")
             .arg(shortened(address)));
}

bool ItemOperations::distrust(const QString& target)
{
    ShelfLog::write(shelf, QStringLiteral("Not started: the entry '%1' is not trusted; shown in the file manager")
                               .arg(shortened(target)));
    return warn(VorendaShelf::tr("'%1' was not started because it is not trusted: it is shown in the file manager "
                          "instead. A program starts from an entry in an applications folder, or from one "
                          "you made executable: to trust this one, make it executable (in its properties in "
                          "the file manager, or with \"chmod +x\") and open it again.")
             .arg(shortened(target)));
}

bool ItemOperations::reveal(const QString& target)
{
    ShelfLog::write(shelf, QStringLiteral("'%1' names a program: shown in the file manager, not opened")
                               .arg(shortened(target)));
    return warn(VorendaShelf::tr("'%1' was not opened because it leads to a program, which a link never starts: "
                          "the program is shown in the file manager instead.")
             .arg(shortened(target)));
}

void ItemOperations::notStarted(const QString& name, const DetachedStart::Result& start)
{
    ShelfLog::write(shelf, QStringLiteral("Could not open '%1': %2").arg(shortened(name), start.logText()));
    shelf.showStatusMessage(VorendaShelf::tr("'%1' could not be started: %2", "the item's name, then why")
                                .arg(shortened(name), StartFailureText::reason(start)));
}

void ItemOperations::notThere(const QString& name, const QString& target)
{
    ShelfLog::write(shelf,
                    QStringLiteral("Could not open '%1': '%2' is not there").arg(shortened(name), shortened(target)));
    shelf.showStatusMessage(VorendaShelf::tr("'%1' could not be opened: %2 is not there. It may have been deleted, "
                                             "moved or renamed, or lie on a drive that is not connected.",
                                             "the item's name, then what it opens")
                                .arg(shortened(name), QDir::toNativeSeparators(shortened(target))));
}

void ItemOperations::notOpened(const QString& name, const QString& target)
{
    // The log names only the target. The bar names the item, with its own text when the target is
    // empty or only whitespace.
    ShelfLog::write(shelf, QStringLiteral("Could not open '%1'").arg(shortened(target)));
    shelf.showStatusMessage(
        target.trimmed().isEmpty()
            ? VorendaShelf::tr("'%1' could not be opened: it names nothing to open.", "the item's name")
                  .arg(shortened(name))
            : VorendaShelf::tr("'%1' could not be opened: %2 cannot be read, or is no program entry that can be "
                               "started.",
                               "the item's name, then what it opens")
                  .arg(shortened(name), QDir::toNativeSeparators(shortened(target))));
}

QString ItemOperations::nameOf(const MyThumbnailItem& item)
{
    return item.properties.name.isEmpty() ? item.properties.target : item.properties.name;
}

ItemOperations::ItemOperations(VorendaShelf& shelf)
    : shelf(shelf)
{
}

void ItemOperations::clicked(AbstractThumbnailItem* item, Qt::KeyboardModifiers modifiers)
{
    // Every click clears thumbSizeAnchor, and a status message that is shown gives way to the
    // regular status label.
    shelf.thumbSizeAnchor = nullptr;
    if (shelf.statusMessageShown)
        shelf.updateStatusLabel();
    // With singleClickOpen set, a single click opens and a double click only clears the anchor;
    // without it, the reverse holds.
    if (VorendaGlobal::singleClickOpen)
        openOrLocate(shelf, item, modifiers);
}

void ItemOperations::doubleClicked(AbstractThumbnailItem* item, Qt::KeyboardModifiers modifiers)
{
    shelf.thumbSizeAnchor = nullptr;
    if (!VorendaGlobal::singleClickOpen)
        openOrLocate(shelf, item, modifiers);
}

void ItemOperations::open(MyThumbnailItem* item)
{
    if (!item)
        return;
    const QString& target = item->properties.target;
    const bool address = isAddress(item->properties);
    DetachedStart::Result start;
    // Addresses go to openAddress and everything else to open. start records the launch attempt,
    // which the Failed case reads.
    switch (address ? DesktopOpener::openAddress(target, &start) : DesktopOpener::open(target, &start)) {
    case DesktopOpener::Outcome::Opened:
        break;
    case DesktopOpener::Outcome::Revealed:
        // The frame is hidden only if the cabinet survived the message.
        if (reveal(target))
            hideAfterOpening();
        return;
    case DesktopOpener::Outcome::Untrusted:
        if (distrust(target))
            hideAfterOpening();
        return;
    case DesktopOpener::Outcome::Refused:
        // A refused address never hides the frame, whatever the message returns.
        refuse(target);
        return;
    case DesktopOpener::Outcome::Missing:
        notThere(nameOf(*item), target);
        return;
    case DesktopOpener::Outcome::Failed:
        // A program that never started is reported with the reason taken from start. Otherwise the
        // target itself is reported as not openable.
        if (!start.started())
            notStarted(nameOf(*item), start);
        else
            notOpened(nameOf(*item), target);
        return;
    }
    // Only the Opened outcome reaches this point. The access time, in seconds since the epoch and
    // truncated to 32 bits, and the popularity count are updated, then written by the scheduled
    // save.
    item->properties.accessed = quint32(QDateTime::currentSecsSinceEpoch());
    item->properties.popularity += 1;
    item->animateClick();
    ShelfParts::of(shelf).dataFile.scheduleSave();
    hideAfterOpening();
}

void ItemOperations::locate(MyThumbnailItem* item, bool maximized)
{
    // Kiosk mode refuses reveals as well as changes.
    if (shelf.kiosk || !item)
        return;
    const QString target = item->properties.target;
    // An empty target skips both the lookup and the message, but the frame may still hide.
    if (!target.isEmpty() && !VorendaGlobal::locateItem(target, maximized)) {
        const QPointer<VorendaShelf> self(&shelf);
        shelf.dialogOpen = true;
        MessageDialog dialog;
        dialog.exec(&shelf,
                    VorendaShelf::tr("Could not locate '%1', make sure the file that this item refers to has not been "
                                     "deleted or moved!")
                        .arg(target),
                    MessageDialog::Critical, MessageDialog::OkButton);
        if (!self)
            return;
        shelf.dialogOpen = false;
    }
    hideAfterOpening();
}

bool ItemOperations::keepsShownAfterOpening() const
{
    // A kiosk cabinet, or one whose frame does not auto-hide, always stays shown; otherwise
    // CabinetPanels::workOn decides.
    if (shelf.kiosk || !shelf.frame->isAutoHide())
        return true;
    return CabinetPanels::workOn(shelf);
}

void ItemOperations::hideAfterOpening()
{
    if (!keepsShownAfterOpening())
        shelf.frame->hide();
}

void ItemOperations::renameSelected()
{
    if (shelf.kiosk)
        return;
    // Only the first selected item is renamed, and the floating label is hidden so it does not
    // cover the editor.
    auto* item = qobject_cast<MyThumbnailItem*>(shelf.view->getFirstSelectedItem());
    if (!item)
        return;
    item->editLabel();
    shelf.view->hideFloatingLabel();
    shelf.view->ensureVisible(item, 50, 50);
}

void ItemOperations::showSelectedProperties()
{
    if (shelf.kiosk)
        return;
    auto* item = qobject_cast<MyThumbnailItem*>(shelf.view->getFirstSelectedItem());
    if (!item)
        return;
    shelf.view->hideFloatingLabel();
    shelf.view->ensureVisible(item, 50, 50);
    // The dialog is shown only when instance() returns one.
    if (ItemPropertiesDialog* dialog = ItemPropertiesDialog::instance())
        dialog->show(item);
}

void ItemOperations::toggleSelectedInfo()
{
    if (shelf.kiosk)
        return;
    for (AbstractThumbnailItem* selected : shelf.view->getSelectedItems()) {
        if (auto* item = qobject_cast<MyThumbnailItem*>(selected))
            item->showItemInfo(!item->isInfoShown(), false);
    }
    shelf.view->hideFloatingLabel();
    shelf.view->updateLayout();
}

void ItemOperations::toggleSelectedLabels()
{
    if (shelf.kiosk)
        return;
    for (AbstractThumbnailItem* selected : shelf.view->getSelectedItems()) {
        auto* item = qobject_cast<MyThumbnailItem*>(selected);
        if (!item)
            continue;
        item->showItemLabel(!item->isLabelShown(), false);
        if (ItemPropertiesDialog::visible() && ItemPropertiesDialog::instance()->item == item)
            ItemPropertiesDialog::instance()->updateSettings();
    }
    shelf.view->hideFloatingLabel();
    shelf.view->updateLayout();
    // The layout is updated once after every selected item has changed, and only then is a save
    // scheduled.
    ShelfParts::of(shelf).dataFile.scheduleSave();
}

void ItemOperations::moveIn(AbstractThumbnailItem* item, bool* ok)
{
    // The answer to the view depends only on kiosk mode, so an item that is not a MyThumbnailItem
    // is still allowed in, just without the steps that follow.
    if (ok)
        *ok = !shelf.kiosk;
    auto* thumbnail = qobject_cast<MyThumbnailItem*>(item);
    if (shelf.kiosk || !thumbnail)
        return;
    // The item takes this cabinet's style, and its drawn size is worked out for its kind. For
    // example, an icon kind without a custom thumbnail is capped at SHELF_ICONSIZE.
    ShelfParts::of(shelf).jobs.adoptAwaited(thumbnail);
    shelf.onApplyStyle(shelf.style, thumbnail);
    const int size = VorendaShelf::getThumbnailSize(thumbnail->properties.type, thumbnail->properties.customthumb,
                                                    thumbnail->properties.thumbsize);
    // The picture is resized only when its width differs from the wanted size; normalizeSize keeps
    // the aspect ratio.
    if (size != thumbnail->getImageSize().width())
        thumbnail->setImageSize(VorendaShelf::normalizeSize(thumbnail->getImage().size(), size));
}

void ItemOperations::selected(AbstractThumbnailItem* item, bool on)
{
    auto* thumbnail = qobject_cast<MyThumbnailItem*>(item);
    // The slider's value is saved as the cabinet's size for new items: a locked
    // cabinet keeps it.
    if (!on || !thumbnail || shelf.kiosk)
        return;
    // A thumbsize of 0 means no size was set, so half of SHELF_THUMBSIZE is used; either value is
    // then clamped to the slider's range.
    const int size = thumbnail->properties.thumbsize ? thumbnail->properties.thumbsize
                                                     : VorendaGlobal::SHELF_THUMBSIZE / 2;
    QSlider* slider = shelf.thumbSizeSlider;
    slider->setValue(qBound(slider->minimum(), size, slider->maximum()));
}

void ItemOperations::selectAll()
{
    shelf.view->setFocus(Qt::OtherFocusReason);
    shelf.view->selectAll();
}

void ItemOperations::showShelfAt(int offset)
{
    const QList<VorendaShelf*>& shelves = VorendaGlobal::shelves;
    const int index = shelves.indexOf(&shelf);
    if (shelves.size() < 2 || index < 0)
        return;
    // Adding the list size before the modulo keeps the index from going negative. For example,
    // index 0 with offset -1 among 3 cabinets gives (0 - 1 + 3) % 3 = 2, the last cabinet. With
    // fewer than two cabinets, or an unlisted one, nothing happens.
    const int next = (index + offset + shelves.size()) % shelves.size();
    shelves.at(next)->frame->show();
}


// ---- The cabinet's entry points

void VorendaShelf::onItemClicked(AbstractThumbnailItem* item, Qt::KeyboardModifiers modifiers)
{
    // Each entry point builds a short-lived ItemOperations on this cabinet and forwards the call
    // to it.
    ItemOperations(*this).clicked(item, modifiers);
}

void VorendaShelf::onItemDoubleClicked(AbstractThumbnailItem* item, Qt::KeyboardModifiers modifiers)
{
    ItemOperations(*this).doubleClicked(item, modifiers);
}

// Linux has no "open maximized" request for another program, so the flag goes unused.
void VorendaShelf::onOpenItem(MyThumbnailItem* item, bool)
{
    ItemOperations(*this).open(item);
}

void VorendaShelf::onLocateItem(MyThumbnailItem* item, bool maximized)
{
    ItemOperations(*this).locate(item, maximized);
}

void VorendaShelf::onShowItemInfo()
{
    ItemOperations(*this).toggleSelectedInfo();
}

void VorendaShelf::onShowItemLabel()
{
    ItemOperations(*this).toggleSelectedLabels();
}

void VorendaShelf::onRenameItem()
{
    ItemOperations(*this).renameSelected();
}

void VorendaShelf::onSetItemProperties()
{
    ItemOperations(*this).showSelectedProperties();
}

void VorendaShelf::onMoveItem(AbstractThumbnailItem* item, int, AbstractThumbnailView*, bool* ok)
{
    // The category and source view that the signal passes are not used.
    ItemOperations(*this).moveIn(item, ok);
}

void VorendaShelf::onItemSelected(AbstractThumbnailItem* item, bool on)
{
    ItemOperations(*this).selected(item, on);
}

void VorendaShelf::onSelectAll()
{
    ItemOperations(*this).selectAll();
}

void VorendaShelf::onNextShelf()
{
    ItemOperations(*this).showShelfAt(1);
}

void VorendaShelf::onPreviousShelf()
{
    ItemOperations(*this).showShelfAt(-1);
}

// Clicks on navigator items are accepted and do nothing.
void VorendaShelf::onNavigatorItemClicked(AbstractThumbnailItem*, Qt::KeyboardModifiers)
{
}

void VorendaShelf::onNavigatorItemDoubleClicked(AbstractThumbnailItem*, Qt::KeyboardModifiers)
{
}
