#include "NewCategoryNaming.h"

#include "CategoryHeaderItem.h"
#include "MyThumbnailView.h"
#include "TextItem.h"

#include <QTimer>

NewCategoryNaming::NewCategoryNaming(MyThumbnailView* view, int key, std::function<void()> removed)
    : view(view)
    , key(key)
    , removed(std::move(removed))
{
}

void NewCategoryNaming::watch(MyThumbnailView* view, CategoryHeaderItem* header, std::function<void()> removed)
{
    TextItem* text = header ? header->getTextItem() : nullptr;
    if (!view || !text || !header->isEditing())
        return;
    // Owned by the text item, so it goes with the header whatever ends it.
    auto* naming = new NewCategoryNaming(view, header->getKey(), std::move(removed));
    naming->setParent(text);
    connect(text, &TextItem::textEdited, naming, [naming](QString&) { naming->named = true; });
    connect(text, &TextItem::editingFinished, naming, &NewCategoryNaming::finished);
}

void NewCategoryNaming::finished()
{
    // One naming only: a later rename that is cancelled keeps the category.
    disconnect(parent(), nullptr, this, nullptr);
    if (!named && view) {
        // The header is still inside its own signal: it goes once that has returned.
        const QPointer<MyThumbnailView> target = view;
        const int removedKey = key;
        const std::function<void()> after = removed;
        QTimer::singleShot(0, target, [target, removedKey, after] {
            if (!target || !target->getCategoryHeader(removedKey))
                return;
            target->removeCategory(removedKey, false, true);
            if (after)
                after();
        });
    }
    deleteLater();
}
