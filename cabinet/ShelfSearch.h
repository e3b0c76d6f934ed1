#pragma once

#include <QList>
#include <QString>

#include <memory>

class AbstractThumbnailItem;
class FilterScan;
class ObjectEventFilter;
class VorendaShelf;

// The cabinet search: the search box's text filtered over the items' names, tags or
// descriptions (a regular expression), or one of the reserved texts that list the
// items recently opened, recently added or most opened; the box's menu; bringing a
// hidden cabinet up for the hits of the quick search.
class ShelfSearch
{
public:
    explicit ShelfSearch(VorendaShelf& shelf);
    ~ShelfSearch();

    // Connects the search box and the view's model; once they exist.
    void setUp();
    // True while the search box is out of reach, hidden with its bar or on its own.
    bool unreachable() const;

    // Puts `text` into the search box, which runs the search.
    void search(const QString& text);
    void clear();
    void repeatLast();
    void showRecentlyOpened();
    void showRecentlyAdded();
    void showMostPopular();
    void searchNamesOnly();
    void searchDescriptionsOnly();
    void searchTagsOnly();
    void searchAll();
    void boxTextChanged(const QString& text);
    // The box lost the focus: its text becomes the last search.
    void boxLeft();
    void showMenu();
    // One search run over the view's items with the box's text.
    void run();
    // The same, for items that changed under the search (a new layout): a passing
    // message on the bar stays, as the user did nothing that answers it.
    void runAgain();
    // Paces the list walker: it goes on unless the progress window is paused.
    void listEntryFound(const void* item);

private:
    // Brings a hidden cabinet up to show the hits of `text`.
    void showForSearch(const QString& text);
    // 0 names, 1 tags, 2 descriptions, 3 all.
    void setFilterType(int type);
    void dropWhenUnreachable();
    // Selects the first hit now, or once the run under way has found its hits.
    void selectFirstFound();
    void showFoundRows();
    // The run itself; its result keeps the bar's message while keepBarMessage holds.
    void start();
    // The end of a run: the found list (empty: no search) to the view, labels updated.
    void showResult(QList<AbstractThumbnailItem*> found, bool searched);

    VorendaShelf& shelf;
    std::unique_ptr<ObjectEventFilter> hideFilter;
    // Tests the items against the search on several threads; a slow pattern goes on in
    // the background and its hits are shown when they are all known.
    FilterScan* scan = nullptr;
    bool selectFirstWhenFound = false;
    bool keepBarMessage = false;
};
