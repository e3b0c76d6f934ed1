/*
 * Connects the shared cabinet link to VorendaShelf: ensureInstalled registers one static instance,
 * and each other method forwards a request to the given cabinet's view, frame, style or ShelfParts
 * pieces, answering null, empty or false for a null cabinet.
 */
#include "VorendaShelfLink.h"

#include "CabinetShownName.h"
#include "DockableWidget.h"
#include "ShelfDataFile.h"
#include "ShelfParts.h"
#include "StorePaths.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

void VorendaShelfLink::ensureInstalled()
{
    // The static instance lives until program exit; it is installed only when no link is installed
    // yet, so later calls change nothing.
    static VorendaShelfLink link;
    if (!CabinetLink::installed())
        CabinetLink::install(&link);
}

AbstractThumbnailView* VorendaShelfLink::itemView(VorendaShelf* shelf) const
{
    return shelf ? shelf->view : nullptr;
}

void VorendaShelfLink::applyMaxThumbSize(VorendaShelf* shelf)
{
    if (!shelf)
        return;
    shelf->onMaxThumbSizeChanged();
    // Set after the pictures: the cabinet tells from the old maximum which ones must be read again.
    shelf->thumbSizeSlider->setMaximum(VorendaGlobal::SHELF_MAXTHUMBSIZE);
}

void VorendaShelfLink::applyPreferences(VorendaShelf* shelf)
{
    if (shelf)
        shelf->onApplyPreferences();
}

void VorendaShelfLink::rebaseStyles(VorendaShelf* shelf, const QString& from, const QString& to)
{
    if (!shelf)
        return;
    StorePaths::rebase(shelf->style, from, to);
    // The saved copy is rebased too, so going back to it after a preview keeps the moved paths.
    StorePaths::rebase(shelf->committedStyle, from, to);
}

void VorendaShelfLink::rebaseDataFile(VorendaShelf* shelf, const QString& from, const QString& to)
{
    if (shelf)
        ShelfParts::of(*shelf).dataFile.storeMoved(from, to);
}

bool VorendaShelfLink::isWritingPictures(const VorendaShelf* shelf) const
{
    return shelf && ShelfParts::of(*shelf).cache.isWriting();
}

QKeySequence VorendaShelfLink::showHotkey(const VorendaShelf* shelf) const
{
    // An empty sequence when the cabinet or its frame is missing.
    return shelf && shelf->frame ? shelf->frame->showHotkey() : QKeySequence();
}

QString VorendaShelfLink::shownName(const VorendaShelf* shelf) const
{
    return shelf ? cabinetShownName(*shelf) : QString();
}
