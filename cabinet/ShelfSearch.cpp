/*
 * Runs the cabinet's search. The box's text becomes a filter rule on the proxy model, and a
 * FilterScan tests the rows against it, possibly in the background. The accepted rows become the
 * items handed to the view, with a match count on the label. Typing, a model reset and the menu
 * commands all end in start(), which cancels the scan under way first; showFoundRows starts again
 * if the row count changed while it scanned. Three reserved texts swap the pattern for a date or
 * popularity column. The VorendaShelf slots at the end only forward here.
 */
#include "ShelfSearch.h"

#include "AddProgressWidget.h"
#include "CustomSortFilterProxyModel.h"
#include "DockableWidget.h"
#include "FilterScan.h"
#include "ListIteratorThread.h"
#include "MyThumbnailView.h"
#include "ObjectEventFilter.h"
#include "PatternMatcher.h"
#include "QuickSearchWidget.h"
#include "SearchBox.h"
#include "SearchCommands.h"
#include "ShelfStatusBar.h"
#include "ShelfParts.h"
#include "ThumbnailItemModel.h"
#include "VorendaShelf.h"

#include <QMenu>
#include <QRegExp>
#include <QVector>

namespace {

// Model columns the search reads.
constexpr int nameColumn = 0;
constexpr int popularityColumn = 5;
constexpr int accessedColumn = 6;
constexpr int addedColumn = 7;
constexpr int tagsColumn = 12;
constexpr int notesColumn = 13;
// Length of the bit array built for the all-fields mode; it must stay above the highest bit set
// there (notesColumn, 13), as QBitArray::setBit needs an index below the size.
constexpr int columnSetSize = 20;

} // namespace

ShelfSearch::ShelfSearch(VorendaShelf& shelf)
    : shelf(shelf)
{
}

ShelfSearch::~ShelfSearch() = default;

void ShelfSearch::setUp()
{
    SearchBox* box = shelf.searchBox;
    // Every edit of the box, typed or set by search(), reaches boxTextChanged through this
    // connection.
    QObject::connect(box, &QLineEdit::textChanged, &shelf, &VorendaShelf::onSearchBoxTextChanged);
    QObject::connect(box, &SearchBox::searchButtonClicked, &shelf, &VorendaShelf::onSearchButtonClicked);
    // Losing the focus records the box's text as the last search (boxLeft).
    QObject::connect(shelf.searchBoxFocusFilter.get(), &ObjectEventFilter::filterEvent, &shelf,
                     &VorendaShelf::onFocusOutSearchBox);
    // A search box taken out of reach would leave its filter on with no way to clear it.
    hideFilter = std::make_unique<ObjectEventFilter>(QEvent::HideToParent, false);
    box->installEventFilter(hideFilter.get());
    shelf.topFrame->installEventFilter(hideFilter.get());
    // The filter object is the connection's context, and this object owns the filter, so the
    // lambda's `this` never outlives the connection.
    QObject::connect(hideFilter.get(), &ObjectEventFilter::filterEvent, hideFilter.get(),
                     [this](QEvent*) { dropWhenUnreachable(); });
    // A rebuilt model is filtered again through runAgain, which keeps the bar's passing message.
    QObject::connect(shelf.view->model(), &QAbstractItemModel::modelReset, &shelf, &VorendaShelf::onViewModelReset);
    // The lists of recent items test dates only; made in UTC they cost a fraction.
    shelf.proxyModel->setDateRole(ThumbnailItemModel::UtcDateRole, false);
    // Parented to the cabinet, which deletes it; the finished connection below shows the hits of a
    // background run.
    scan = new FilterScan(&shelf);
    scan->setObjectName(QStringLiteral("cabinetSearch"));
    QObject::connect(scan, &FilterScan::finished, &shelf, [this] { showFoundRows(); });
    // Each entry the list walker reports goes to listEntryFound, which decides whether the walker
    // moves on.
    QObject::connect(shelf.listIteratorThread, &ListIteratorThread::itemFound, &shelf, &VorendaShelf::onItemFound);
}

bool ShelfSearch::unreachable() const
{
    // Either flag alone puts the box out of reach.
    return shelf.hidesearchbox || shelf.hidetopbar;
}

void ShelfSearch::search(const QString& text)
{
    // While out of reach nothing is set, so clear, repeat and the reserved lists all do nothing
    // then.
    if (unreachable())
        return;
    // The search runs here, through the textChanged connection; showing the cabinet comes after.
    shelf.searchBox->setText(text);
    showForSearch(text);
}

void ShelfSearch::showForSearch(const QString& text)
{
    // Only a hidden cabinet with a non-empty search is brought up; clearing the box never shows
    // it.
    if (shelf.isVisible() || text.isEmpty())
        return;
    shelf.frame->show();
    // Showing the cabinet may clear its search box (the global show option); the
    // search that brought the cabinet up stays in force.
    if (shelf.searchBox->text() != text)
        shelf.searchBox->setText(text);
    // The quick search panel goes back on top with the focus, so typing continues there after the
    // cabinet appears.
    if (QuickSearchWidget* panel = QuickSearchWidget::instance()) {
        panel->raise();
        panel->activateWindow();
    }
}

void ShelfSearch::boxTextChanged(const QString& text)
{
    if (unreachable())
        return;
    // The run comes first so that selectFirstFound can see whether a scan is still going.
    run();
    selectFirstFound();
    showForSearch(text);
}

void ShelfSearch::selectFirstFound()
{
    // The flag is consumed by showResult once the background run ends.
    if (scan->isRunning())
        selectFirstWhenFound = true;
    else
        shelf.view->selectFirstVisibleItem();
}

void ShelfSearch::run()
{
    // A run the user caused replaces the bar's message with the full status label.
    keepBarMessage = false;
    start();
}

void ShelfSearch::runAgain()
{
    keepBarMessage = true;
    start();
}

void ShelfSearch::start()
{
    // Any earlier scan is cancelled before its rule is replaced.
    scan->cancel();
    const QString text = shelf.searchBox->text();
    // Empty text hands an empty list with searched false: the filter is lifted and the matches
    // label stays blank.
    if (text.isEmpty()) {
        showResult({}, false);
        return;
    }

    // A null date, passed as the rule's second date.
    const QDateTime none;
    // Starting from the proxy's current columns is what lets an unknown filter mode keep them
    // below.
    int keyColumn = shelf.proxyModel->filterKeyColumn();
    QBitArray keyColumns = shelf.proxyModel->getFilterKeyColumns();
    QDateTime from;
    QRegExp pattern(QString(), Qt::CaseInsensitive, QRegExp::RegExp);
    // Reserved texts match only whole, in any case. Each clears the column set so the single key
    // column applies.
    if (text.compare(QLatin1String(RECENTLYOPENED_COMMAND), Qt::CaseInsensitive) == 0) {
        keyColumns = QBitArray();
        keyColumn = accessedColumn;
    } else if (text.compare(QLatin1String(RECENTLYADDED_COMMAND), Qt::CaseInsensitive) == 0) {
        keyColumns = QBitArray();
        keyColumn = addedColumn;
        // Midnight of today: only items added since the day began are listed.
        from = QDateTime(QDate::currentDate(), QTime(0, 0));
    } else if (text.compare(QLatin1String(MOSTPOPULAR_COMMAND), Qt::CaseInsensitive) == 0) {
        keyColumns = QBitArray();
        keyColumn = popularityColumn;
    } else {
        pattern.setPattern(text);
        // A pattern PatternMatcher rejects shows "Not found" at once, without a scan.
        if (!PatternMatcher::isUsable(pattern)) {
            showResult({}, true);
            return;
        }
        switch (shelf.filtertype) {
        // Modes 0 to 2 search one column each.
        case 0: keyColumns = QBitArray(); keyColumn = nameColumn; break;
        case 1: keyColumns = QBitArray(); keyColumn = tagsColumn; break;
        case 2: keyColumns = QBitArray(); keyColumn = notesColumn; break;
        case 3:
            // Mode 3 sets bits 0, 12 and 13 of a 20-bit set, and -1 as the key column leaves the
            // columns to the set.
            keyColumns = QBitArray(columnSetSize);
            keyColumns.setBit(nameColumn);
            keyColumns.setBit(tagsColumn);
            keyColumns.setBit(notesColumn);
            keyColumn = -1;
            break;
        default:
            // An unknown mode from a data file keeps the columns of the last run.
            break;
        }
    }

    // The scan reads the rows by the proxy's rule, so the proxy need not evaluate them.
    shelf.proxyModel->setFilterRule(keyColumns, keyColumn, from, none, pattern);
    // A true return is taken as a finished scan, shown at once; otherwise the finished connection
    // made in setUp shows it later.
    if (scan->start(*shelf.proxyModel))
        showFoundRows();
}

void ShelfSearch::showFoundRows()
{
    // Items changed while the scan went on: its rows no longer name the same items.
    if (scan->scannedRows() != shelf.view->modelRowCount()) {
        // The same text is scanned again over the current rows; this repeats until a scan ends on
        // a stable count.
        start();
        return;
    }
    QList<AbstractThumbnailItem*> found;
    const QVector<int>& rows = scan->acceptedRows();
    found.reserve(rows.size());
    for (const int row : rows) {
        // A row with no item is dropped, so the list may be shorter than the accepted rows.
        if (AbstractThumbnailItem* item = shelf.view->itemAt(row))
            found.append(item);
    }
    showResult(found, true);
}

void ShelfSearch::showResult(QList<AbstractThumbnailItem*> found, bool searched)
{
    // Cleared first, so a run with no search leaves the label empty.
    shelf.matchesLabel->clear();
    if (searched) {
        if (found.isEmpty()) {
            // A single null entry tells the view a search found nothing, as an empty list means no
            // search at all.
            found.append(nullptr);
            shelf.matchesLabel->setText(VorendaShelf::tr("Not found"));
        } else if (found.size() == 1) {
            shelf.matchesLabel->setText(VorendaShelf::tr("1 match"));
        } else {
            // For example, 5 hits give "5 matches".
            shelf.matchesLabel->setText(VorendaShelf::tr("%1 matches").arg(found.size()));
        }
    }
    shelf.view->hideFloatingLabel();
    shelf.view->filterItems(found);
    // After a model reset only the counts are refreshed; a user's run rewrites the whole status
    // label.
    if (keepBarMessage)
        ShelfStatusBar(shelf).updateCounts();
    else
        shelf.updateStatusLabel();
    // A selection deferred by selectFirstFound is made now that the hits are in the view.
    if (selectFirstWhenFound) {
        selectFirstWhenFound = false;
        shelf.view->selectFirstVisibleItem();
    }
}

void ShelfSearch::dropWhenUnreachable()
{
    // Only acts when the box is out of reach and still holds a search.
    if (!unreachable() || shelf.searchBox->text().isEmpty())
        return;
    // The box ignores its own change while out of reach, so the run is made here.
    shelf.searchBox->clear();
    // With the empty text, start() lifts the filter.
    run();
}

void ShelfSearch::clear()
{
    search(QString());
}

void ShelfSearch::repeatLast()
{
    // lastSearch is set by boxLeft when the box loses the focus.
    search(shelf.lastSearch);
}

void ShelfSearch::showRecentlyOpened()
{
    // Checked here too, so no status message claims a list that search() refused.
    if (unreachable())
        return;
    search(QLatin1String(RECENTLYOPENED_COMMAND));
    shelf.showStatusMessage(VorendaShelf::tr("Showing Recently Opened Items!"));
}

void ShelfSearch::showRecentlyAdded()
{
    if (unreachable())
        return;
    search(QLatin1String(RECENTLYADDED_COMMAND));
    shelf.showStatusMessage(VorendaShelf::tr("Showing Recently Added Items!"));
}

void ShelfSearch::showMostPopular()
{
    if (unreachable())
        return;
    search(QLatin1String(MOSTPOPULAR_COMMAND));
    shelf.showStatusMessage(VorendaShelf::tr("Showing Most Popular Items!"));
}

void ShelfSearch::setFilterType(int type)
{
    // The mode is saved with the data file, and exactly one of the four menu actions is checked.
    shelf.filtertype = type;
    ShelfParts::of(shelf).dataFile.scheduleSave();
    shelf.searchNamesOnlyAction->setChecked(type == 0);
    shelf.searchTagsOnlyAction->setChecked(type == 1);
    shelf.searchDescriptionsOnlyAction->setChecked(type == 2);
    shelf.searchAllAction->setChecked(type == 3);
    // A reserved list ignores the mode, so switching empties the box; other text stays and the
    // view's model is reset.
    if (isReservedSearch(shelf.searchBox->text()))
        clear();
    else
        shelf.view->resetModel();
    // The first item under the new mode is selected, now or when the scan ends.
    selectFirstFound();
}

void ShelfSearch::searchNamesOnly()
{
    setFilterType(0);
    shelf.showStatusMessage(VorendaShelf::tr("Searching Names Only!"));
}

void ShelfSearch::searchTagsOnly()
{
    setFilterType(1);
    shelf.showStatusMessage(VorendaShelf::tr("Searching Tags Only!"));
}

void ShelfSearch::searchDescriptionsOnly()
{
    setFilterType(2);
    shelf.showStatusMessage(VorendaShelf::tr("Searching Descriptions Only!"));
}

void ShelfSearch::searchAll()
{
    setFilterType(3);
    shelf.showStatusMessage(VorendaShelf::tr("Searching All Fields!"));
}

void ShelfSearch::boxLeft()
{
    const QString text = shelf.searchBox->text();
    // Reserved texts found anywhere in the box, and an empty box, leave the previous last search
    // in place.
    if (text.isEmpty() || text.contains(QLatin1String(RECENTLYOPENED_COMMAND))
        || text.contains(QLatin1String(RECENTLYADDED_COMMAND)) || text.contains(QLatin1String(MOSTPOPULAR_COMMAND)))
        return;
    shelf.lastSearch = text;
}

void ShelfSearch::showMenu()
{
    // The flag holds only while the menu's own event loop runs in exec.
    shelf.menuOpen = true;
    auto* menu = new QMenu(&shelf);
    menu->addAction(shelf.repeatLastSearchAction);
    menu->addAction(shelf.recentlyOpenedAction);
    menu->addAction(shelf.recentlyAddedAction);
    menu->addSeparator();
    menu->addAction(shelf.searchNamesOnlyAction);
    menu->addAction(shelf.searchDescriptionsOnlyAction);
    menu->addAction(shelf.searchTagsOnlyAction);
    menu->addAction(shelf.searchAllAction);
    menu->addSeparator();
    menu->addAction(shelf.clearSearchAction);
    // The menu opens under the box's bottom-left corner; deleting it afterwards leaves the
    // cabinet's actions in place.
    menu->exec(shelf.searchBox->mapToGlobal(shelf.searchBox->rect().bottomLeft()));
    shelf.menuOpen = false;
    delete menu;
}

void ShelfSearch::listEntryFound(const void* item)
{
    // An aborted walk or a null entry ends the pacing: the walker is not told to go on.
    if (shelf.listIteratorThread->aborted() || !item)
        return;
    AddProgressWidget* panel = AddProgressWidget::instance();
    // A paused progress window holds the walker when it belongs to no cabinet or to this one; it
    // then waits for the next call to next().
    if (panel && (!panel->shelf || panel->shelf == &shelf) && panel->paused)
        return;
    shelf.listIteratorThread->next();
}

// ---- The cabinet's entry points

void VorendaShelf::search(const QString& text)
{
    // These slots forward to the ShelfSearch kept in the cabinet's ShelfParts.
    ShelfParts::of(*this).search.search(text);
}

void VorendaShelf::onClearSearch()
{
    ShelfParts::of(*this).search.clear();
}

void VorendaShelf::onRepeatLastSearch()
{
    ShelfParts::of(*this).search.repeatLast();
}

void VorendaShelf::onShowRecentlyOpened()
{
    ShelfParts::of(*this).search.showRecentlyOpened();
}

void VorendaShelf::onShowRecentlyAdded()
{
    ShelfParts::of(*this).search.showRecentlyAdded();
}

void VorendaShelf::onShowMostPopular()
{
    ShelfParts::of(*this).search.showMostPopular();
}

void VorendaShelf::onSearchNamesOnly()
{
    ShelfParts::of(*this).search.searchNamesOnly();
}

void VorendaShelf::onSearchDescriptionsOnly()
{
    ShelfParts::of(*this).search.searchDescriptionsOnly();
}

void VorendaShelf::onSearchTagsOnly()
{
    ShelfParts::of(*this).search.searchTagsOnly();
}

void VorendaShelf::onSearchAll()
{
    ShelfParts::of(*this).search.searchAll();
}

void VorendaShelf::onSearchBoxTextChanged(const QString& text)
{
    ShelfParts::of(*this).search.boxTextChanged(text);
}

void VorendaShelf::onSearchButtonClicked()
{
    ShelfParts::of(*this).search.showMenu();
}

void VorendaShelf::onFocusOutSearchBox(QEvent*)
{
    ShelfParts::of(*this).search.boxLeft();
}

void VorendaShelf::onViewModelReset()
{
    ShelfParts::of(*this).search.runAgain();
}

// The walker's value argument is not used.
void VorendaShelf::onItemFound(void* item, QVariant)
{
    ShelfParts::of(*this).search.listEntryFound(item);
}
