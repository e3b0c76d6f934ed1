/*
 * Wraps a VorendaShelf for one call at a time: the entry points at the end build a temporary
 * ShelfStatusBar, and it keeps no state of its own. All shared state lives in the shelf:
 * statusMessageShown, statusMessageUnseen and thumbSizeAnchor. update() writes either the save
 * failure or the category and item counts. showDark() puts a message up and marks it shown, so
 * updateCounts() leaves it alone until update() or sliderLeft() takes it down. resizeSelection()
 * sets the selected items to the slider's size, keeps an anchor item centred and schedules a save
 * of the data file.
 */
#include "ShelfStatusBar.h"

#include "FailedSaves.h"
#include "MyThumbnailItem.h"
#include "MyThumbnailView.h"
#include "ShelfDataFile.h"
#include "ShelfParts.h"
#include "SkinWidget.h"
#include "VorendaShelf.h"

#include <QSlider>

ShelfStatusBar::ShelfStatusBar(VorendaShelf& shelf)
    : shelf(shelf)
{
}

// Returns empty when the shelf has no data file path or FailedSaves holds no entry for it;
// otherwise it returns the recorded reason.
QString ShelfStatusBar::saveFailure() const
{
    const QString file = ShelfDataFile::path(shelf);
    if (file.isEmpty() || !FailedSaves::instance().contains(file))
        return QString();
    return FailedSaves::instance().reason(file);
}

void ShelfStatusBar::update()
{
    // While the cabinet's file is not saved, the bar says so in place of the counts.
    const QString failure = saveFailure();
    if (!failure.isEmpty()) {
        // This goes through showDark, which sets statusMessageShown, so updateCounts() keeps the
        // failure up as well.
        showDark(VorendaShelf::tr("Not saved: %1").arg(failure));
        return;
    }
    // These steps undo everything showDark set: both flags, the shortened part, the plain
    // background and statusPen, the cabinet's own text pen. Any message therefore disappears on
    // the next update().
    shelf.statusMessageShown = false;
    shelf.statusMessageUnseen = false;
    shelf.statusLabelSkin->setShortenedPart(QString());
    shelf.statusLabelSkin->setBackground(BackgroundProperty(BackgroundPainter()));
    shelf.statusLabelSkin->setTextPen(shelf.statusPen);
    // The skin and flags are already reset here, so hiding the info still clears a dark message.
    if (shelf.hidecabinetinfo) {
        shelf.statusLabel->clear();
        return;
    }
    const int categories = shelf.view->getCategoryHeaderList(-1, true).size();
    const int items = shelf.view->getAllItems().size();
    const QList<AbstractThumbnailItem*> filter = shelf.view->getFilter();
    QString categoriesText;
    QString itemsText;
    // The plural follows the whole count; a search shows its share in front of it.
    if (filter.isEmpty()) {
        categoriesText = VorendaShelf::tr("%n Categories", nullptr, categories);
        itemsText = VorendaShelf::tr("%n Items", nullptr, items);
    } else {
        // For example, with 12 categories, 3 of them holding matches, and 5 hits among 40 items,
        // this reads "3/12 Categories, 5/40 Items". The plural form follows 12 and 40.
        categoriesText = VorendaShelf::tr("%1/%n Categories", nullptr, categories)
                             .arg(shelf.view->getFilteredCategoryHeaderList().size());
        // A search without hits leaves one null entry in the filter.
        itemsText = VorendaShelf::tr("%1/%n Items", nullptr, items).arg(filter.first() ? filter.size() : 0);
    }
    shelf.statusLabel->setText(VorendaShelf::tr("%1, %2", "categories, items").arg(categoriesText, itemsText));
}

void ShelfStatusBar::updateCounts()
{
    // A message stays up until update() or sliderLeft() takes it down.
    if (!shelf.statusMessageShown)
        update();
}

void ShelfStatusBar::showMessage(const QString& text)
{
    // A passing message does not hide that the cabinet's file is not saved.
    const QString failure = saveFailure();
    if (failure.isEmpty())
        showDark(text);
    else
        showDark(VorendaShelf::tr("Not saved: %1 — %2", "the reason, then a passing message").arg(failure, text));
}

void ShelfStatusBar::showMessageUntilSeen(const QString& text, const QString& fileName)
{
    const QString failure = saveFailure();
    if (failure.isEmpty())
        showDark(text, fileName);
    else
        showMessage(text);
    // This must come after showDark, which always clears the flag. The flag is true only when the
    // window was inactive as the message went up.
    shelf.statusMessageUnseen = !shelf.isActiveWindow();
}

void ShelfStatusBar::tellProgramLinksLeftOut(int count)
{
    showMessage(VorendaShelf::tr("%n link(s) to programs left out: a link brings an address, never a program to run.",
                                 nullptr, count));
}

// The background property takes five painters: the dark one in the first, second and fifth places
// and an empty one in the others. The text pen is white, whatever the style.
void ShelfStatusBar::showDark(const QString& text, const QString& fileName)
{
    shelf.statusLabelSkin->setShortenedPart(fileName);
    BackgroundPainter dark(QColor(0, 0, 0, 80));
    dark.setBorderPainter(BorderPainter(0.0, 10.0, QColor(0, 0, 0, 0)));
    shelf.statusLabelSkin->setBackground(
        BackgroundProperty(dark, dark, BackgroundPainter(), BackgroundPainter(), dark));
    shelf.statusLabelSkin->setTextPen(PenProperty(QPen(Qt::white)));
    shelf.statusLabel->setText(text);
    shelf.statusMessageShown = true;
    shelf.statusMessageUnseen = false;
}

void ShelfStatusBar::sliderLeft()
{
    // The next resizeSelection() picks its anchor afresh. A message left from resizing, such as
    // "No item is selected!", gives way to the counts.
    shelf.thumbSizeAnchor = nullptr;
    if (shelf.statusMessageShown)
        update();
}

void ShelfStatusBar::resizeSelection()
{
    // Values the program sets, as at loading, resize nothing; nor does a locked cabinet
    // take a value its slider was moved to before the lock.
    if (!shelf.thumbSizeSlider->hasFocus() || shelf.kiosk)
        return;
    const QList<AbstractThumbnailItem*> selected = shelf.view->getSelectedItems();
    if (selected.isEmpty()) {
        shelf.thumbSizeAnchor = nullptr;
        showMessage(VorendaShelf::tr("No item is selected!"));
        return;
    }
    // The anchor may have left the cabinet since the last step.
    if (shelf.thumbSizeAnchor && !shelf.view->getAllItems().contains(shelf.thumbSizeAnchor))
        shelf.thumbSizeAnchor = nullptr;
    // If itemAtCenter() gives null, the loop below takes the first resized item that is visible to
    // the view.
    if (!shelf.thumbSizeAnchor)
        shelf.thumbSizeAnchor = shelf.view->itemAtCenter();
    // Updates stay off while every item changes size and are turned on again before one relayout.
    shelf.view->setUpdatesEnabled(false);
    for (AbstractThumbnailItem* entry : selected) {
        auto* item = qobject_cast<MyThumbnailItem*>(entry);
        if (!item)
            continue;
        // The size depends on the item's type and custom thumbnail as well as the slider, so one
        // slider value can give different items different sizes.
        const int size = VorendaShelf::getThumbnailSize(item->properties.type, item->properties.customthumb,
                                                        shelf.thumbSizeSlider->value());
        item->properties.thumbsize = size;
        // The image is rescaled only when its width differs. normalizeSize works from the image's
        // own size, so its proportions are kept.
        if (size != item->getImageSize().width())
            item->setImageSize(VorendaShelf::normalizeSize(item->getImage().size(), size));
        if (!shelf.thumbSizeAnchor && item->isVisibleToView())
            shelf.thumbSizeAnchor = item;
    }
    shelf.view->setUpdatesEnabled(true);
    shelf.view->hideFloatingLabel();
    shelf.view->updateLayout();
    if (shelf.thumbSizeAnchor)
        shelf.view->centerOn(shelf.thumbSizeAnchor);
    // The new thumbsize values reach the data file without waiting for quit.
    ShelfParts::of(shelf).dataFile.scheduleSave();
}

void ShelfStatusBar::refuseMoveWhileLocked()
{
    // Called before the move reaches the value: setting the position back cancels it.
    if (shelf.kiosk)
        shelf.thumbSizeSlider->setSliderPosition(shelf.thumbSizeSlider->value());
}

// ---- The cabinet's entry points

void VorendaShelf::updateStatusLabel()
{
    // Each entry point builds a throwaway wrapper; it holds only the reference, so it costs almost
    // nothing.
    ShelfStatusBar(*this).update();
}

void VorendaShelf::showStatusMessage(const QString& text)
{
    ShelfStatusBar(*this).showMessage(text);
}

void VorendaShelf::onFocusOutThumbSizeSlider(QEvent*)
{
    ShelfStatusBar(*this).sliderLeft();
}

void VorendaShelf::onThumbSizeChanged(int)
{
    ShelfStatusBar(*this).resizeSelection();
}
