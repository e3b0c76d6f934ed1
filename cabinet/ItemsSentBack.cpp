/*
 * Undoes a move into a cabinet that could not be saved. send() orders the returns, takes each item
 * out of the target's view and inserts it into its home cabinet's view at its recorded category
 * and place. It then groups the names of the items that went back by home cabinet and rebuilds the
 * views involved. text() turns that grouping into the message, which goes to the log, the target's
 * status bar and the recovery notices; listed() shortens long name lists.
 */
#include "ItemsSentBack.h"

#include "ItemOperations.h"
#include "MyThumbnailItem.h"
#include "MyThumbnailView.h"
#include "RecoveryNotices.h"
#include "ShelfStatusBar.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

// The names of `names`, the first few of a long list.
QString listed(const QStringList& names)
{
    // At most ten names are quoted, and a name over 60 characters becomes its first 59 and an
    // ellipsis. With 13 names the text is the first ten, joined by commas, then "and 3 more".
    constexpr int shown = 10;
    QStringList quoted;
    for (const QString& name : names.mid(0, shown))
        quoted << VorendaShelf::tr("\"%1\"").arg(name.size() > 60 ? name.left(59) + QChar(0x2026) : name);
    if (names.size() <= shown)
        return quoted.join(QStringLiteral(", "));
    return VorendaShelf::tr("%1 and %n more", "the names of the first items", names.size() - shown)
        .arg(quoted.join(QStringLiteral(", ")));
}

} // namespace

void ItemsSentBack::send(VorendaShelf& target, const QList<Return>& returns)
{
    // Those with a place the last first, so that each finds the place it left; those
    // without, at the end, in their order.
    QList<const Return*> order;
    // Example: A (place 2), B (place 5), C (end), D (place 0) are handled as D, B, A, then C.
    for (auto it = returns.crbegin(); it != returns.crend(); ++it) {
        if (it->position >= 0)
            order << &*it;
    }
    for (const Return& entry : returns) {
        if (entry.position < 0)
            order << &entry;
    }
    QSet<const Return*> back;
    for (const Return* entry : qAsConst(order)) {
        AbstractThumbnailItem* item = entry->item;
        VorendaShelf* home = entry->home;
        // Skipped when the item or its home was destroyed meanwhile (the QPointers go null), or
        // when the item is no longer in the target's view.
        if (!item || !home || item->getView() != target.view)
            continue;
        const int arrivedIn = item->getCategoryKey();
        const int index = target.view->getList(arrivedIn).indexOf(item);
        // If the item is not where its category says, or the take yields another item, this return
        // is left out and counts as not sent back.
        if (index < 0 || target.view->takeAt(arrivedIn, index, false) != item)
            continue;
        // A category deleted meanwhile leaves the item Uncategorized.
        const int key = entry->categoryKey;
        item->setCategoryKey(key != -1 && home->view->getCategoryHeader(key) ? key : -1);
        const int size = home->view->getList(item->getCategoryKey()).size();
        // A place of -1, or one past the list's end, becomes the end: place 7 in a category of 5
        // items inserts at 5.
        const int position = entry->position >= 0 && entry->position <= size ? entry->position : size;
        // A refused insert puts the item back in the target, in the category and at the index it
        // was taken from, so it is neither lost nor listed.
        if (!home->view->insertItem(position, item, false)) {
            item->setCategoryKey(arrivedIn);
            target.view->insertItem(index, item, false);
            continue;
        }
        bool ok = true;
        ItemOperations(*home).moveIn(item, &ok);
        back.insert(entry);
    }
    QList<QPair<VorendaShelf*, QStringList>> stayed;
    // Grouped by home in the order the homes first appear in returns; an item that is not a
    // thumbnail item adds an empty name.
    for (const Return& entry : returns) {
        if (!back.contains(&entry))
            continue;
        const auto* thumbnail = qobject_cast<MyThumbnailItem*>(entry.item.data());
        const QString name = thumbnail ? thumbnail->properties.name : QString();
        VorendaShelf* home = entry.home;
        auto found = std::find_if(stayed.begin(), stayed.end(), [home](const auto& e) { return e.first == home; });
        if (found == stayed.end())
            stayed.append({home, {name}});
        else
            found->second << name;
    }
    // With nothing sent back, no view is rebuilt and nothing is told.
    if (stayed.isEmpty())
        return;
    for (const auto& entry : qAsConst(stayed)) {
        entry.first->view->resetModel();
        entry.first->view->updateLayout();
    }
    target.view->resetModel();
    target.view->updateLayout();

    const QString told = text(target, stayed);
    VorendaGlobal::addToLog(QStringLiteral("VorendaShelf (%1): Not saved; the items moved in went back: %2")
                                .arg(target.name, told));
    ShelfStatusBar(target).showMessage(told);
    RecoveryNotices::instance().tell(told);
}

// A lead sentence naming the target, then one sentence per home cabinet, joined by spaces; an
// empty name takes the wording for a cabinet without a name.
QString ItemsSentBack::text(const VorendaShelf& target, const QList<QPair<VorendaShelf*, QStringList>>& stayed)
{
    QStringList parts;
    for (const auto& entry : stayed) {
        const QString names = listed(entry.second);
        parts << (entry.first->name.isEmpty()
                      ? VorendaShelf::tr("These stayed in a cabinet without a name: %1.").arg(names)
                      : VorendaShelf::tr("These stayed in the cabinet \"%1\": %2.").arg(entry.first->name, names));
    }
    const QString where = parts.join(QLatin1Char(' '));
    return target.name.isEmpty()
        ? VorendaShelf::tr("The items were not moved: a cabinet without a name cannot be saved. %1").arg(where)
        : VorendaShelf::tr("The items were not moved: the cabinet \"%1\" cannot be saved. %2").arg(target.name, where);
}
