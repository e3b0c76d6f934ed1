/*
 * Drives a ThumbnailView through mouse clicks, key presses, focus events and context-menu
 * requests, and checks which items end up selected, current and focused. Each test gets a fresh
 * view of eight items from init, and cleanup deletes it, so no test sees another's selection,
 * filter or owner. Data-driven tests encode each scenario as a row, for example clicks as
 * "index:modifier" strings or a start item, a key and an end item, and the matching test replays
 * it. Indices in the rows refer to the items list, and at() turns -1 into nullptr so a row can
 * expect no current item.
 */
#include "TestEnvironment.h"

#include "InteractionFixtures.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGraphicsSceneContextMenuEvent>
#include <QSignalSpy>

#include <algorithm>

// Selection by mouse and keys, the gap search, focus and the Delete key of a view.
class TestViewSelection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clicksSelect_data();
    void clicksSelect();
    void rightPressKeepsOrReplacesSelection();
    void pressRecordsCategory_data();
    void pressRecordsCategory();
    void gapSearchEndsForAnySpacing_data();
    void gapSearchEndsForAnySpacing();
    void emptySpacePressReachesParentOnlyWithoutRubberBand();
    void arrowKeys_data();
    void arrowKeys();
    void shiftDownSkipsFilteredItems();
    void homeAndEndWorkWithoutFocus();
    void deleteKey_data();
    void deleteKey();
    void tabFocusSelectsFirstListedItem();
    void selectAllHonoursMultiSelectionAndFilter();
    void keyboardMenuIsOfTheCurrentItem_data();
    void keyboardMenuIsOfTheCurrentItem();

private:
    void clearFocus();
    // Maps negative indices to nullptr so rows can write -1 for "no current item"; any other index
    // must lie within items.
    AbstractThumbnailItem* at(int i) const { return i < 0 ? nullptr : items.at(i); }
    // The scene's focus item, which key handling moves separately from selection and the current
    // item.
    QGraphicsItem* focused() const { return view->scene()->focusItem(); }

    // Rebuilt by init for every test; tests that need other settings, such as categories or a
    // parent widget, build their own view instead.
    ThumbnailView* view = nullptr;
    // The eight items in the order addItems returned them; row indices and the numbers() results
    // compared below use this order.
    QList<ThumbnailItem*> items;
};

void TestViewSelection::init()
{
    view = new ThumbnailView;
    // A failed QVERIFY ends init at once, so no items are added to a view that did not show.
    QVERIFY(showGrid(*view));
    items = addItems(*view, 8);
}

void TestViewSelection::cleanup()
{
    // Deleting the view ends each test; items is cleared as well, so the next init starts with
    // only the items it adds itself.
    delete view;
    view = nullptr;
    items.clear();
}

// Selection, scene focus and the current item are three separate pieces of state, so all three are
// reset; Shift clicks and keys then start with no anchor, as in the row "shift without current
// starts at first".
void TestViewSelection::clearFocus()
{
    view->scene()->clearSelection();
    view->scene()->setFocusItem(nullptr);
    view->setCurrentItem(nullptr);
}

void TestViewSelection::clicksSelect_data()
{
    // Clicks as "index:modifier" steps; a filter hides some items from Shift ranges.
    QTest::addColumn<QStringList>("clicks");
    // Items passed to filterItems; only these stay listed, so a Shift range skips the rest. An
    // empty list means no filter is applied.
    QTest::addColumn<QList<int>>("filtered");
    QTest::addColumn<QList<int>>("selected");
    // Index of the expected current item, or -1 for none.
    QTest::addColumn<int>("current");
    QTest::newRow("plain click") << QStringList{QStringLiteral("1"), QStringLiteral("2")} << QList<int>{}
                                 << QList<int>{2} << 2;
    // A Ctrl click adds item 3 to the selection but leaves item 1 as the current item.
    QTest::newRow("ctrl adds") << QStringList{QStringLiteral("1"), QStringLiteral("3:ctrl")} << QList<int>{}
                               << QList<int>{1, 3} << 1;
    QTest::newRow("ctrl removes") << QStringList{QStringLiteral("1"), QStringLiteral("3:ctrl"),
                                                 QStringLiteral("1:ctrl")}
                                  << QList<int>{} << QList<int>{3} << 1;
    // The Ctrl click on 1 empties the selection, so the Ctrl click on 5 makes it the only selected
    // item, and the row expects it to become current too.
    QTest::newRow("ctrl makes sole selection current")
        << QStringList{QStringLiteral("1"), QStringLiteral("1:ctrl"), QStringLiteral("5:ctrl")} << QList<int>{}
        << QList<int>{5} << 5;
    // A Shift click selects every listed item from the current item to the clicked one inclusive,
    // and the current item stays the anchor.
    QTest::newRow("shift range from current") << QStringList{QStringLiteral("1"), QStringLiteral("5:shift")}
                                              << QList<int>{} << QList<int>{1, 2, 3, 4, 5} << 1;
    QTest::newRow("shift range backwards")
        << QStringList{QStringLiteral("5"), QStringLiteral("2:shift")} << QList<int>{} << QList<int>{2, 3, 4, 5} << 5;
    // The filter keeps 0, 1, 2, 4 and 5, so 3 is hidden and the range from 1 to 5 selects 1, 2, 4
    // and 5.
    QTest::newRow("shift range skips filtered") << QStringList{QStringLiteral("1"), QStringLiteral("5:shift")}
                                                << QList<int>{0, 1, 2, 4, 5} << QList<int>{1, 2, 4, 5} << 1;
    // With no current item the range starts at index 0, so clicking 3 selects 0 to 3 and still
    // leaves no current item.
    QTest::newRow("shift without current starts at first")
        << QStringList{QStringLiteral("3:shift")} << QList<int>{} << QList<int>{0, 1, 2, 3} << -1;
    // A plain click on an item inside a multi-selection reduces the selection to that item and
    // makes it current.
    QTest::newRow("plain click on one of several")
        << QStringList{QStringLiteral("1"), QStringLiteral("4:shift"), QStringLiteral("2")} << QList<int>{}
        << QList<int>{2} << 2;
}

void TestViewSelection::clicksSelect()
{
    QFETCH(QStringList, clicks);
    QFETCH(QList<int>, filtered);
    QFETCH(QList<int>, selected);
    QFETCH(int, current);
    // The filter is set before clearFocus, so whatever filterItems does to selection or focus is
    // reset before the first click.
    if (!filtered.isEmpty()) {
        QList<AbstractThumbnailItem*> filter;
        for (int i : filtered)
            filter << items[i];
        view->filterItems(filter);
    }
    clearFocus();
    // The spy counts itemClicked emissions; the final check expects one for each plain click and
    // none for Ctrl or Shift clicks.
    QSignalSpy clicked(view, &AbstractThumbnailView::itemClicked);
    for (const QString& click : qAsConst(clicks)) {
        // For "3:shift" parts is {"3","shift"}; for "2" there is no second part, and
        // parts.value(1) then returns an empty string, so the click gets NoModifier.
        const QStringList parts = click.split(QLatin1Char(':'));
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        if (parts.value(1) == QLatin1String("ctrl"))
            modifiers = Qt::ControlModifier;
        else if (parts.value(1) == QLatin1String("shift"))
            modifiers = Qt::ShiftModifier;
        // Clicks land at the item's centre in viewport coordinates, as the mouse would send them.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, centreOf(*view, items[parts[0].toInt()]));
    }
    QCOMPARE(numbers(view->getSelectedItems()), selected);
    QCOMPARE(view->getCurrentItem(), at(current));
    // Every plain click is reported once.
    QCOMPARE(clicked.count(), int(std::count_if(clicks.cbegin(), clicks.cend(),
                                                [](const QString& c) { return !c.contains(QLatin1Char(':')); })));
}

// A right press on item 2, already selected with 1, keeps both selected; a right press on
// unselected item 6 replaces the selection with 6 and makes it current.
void TestViewSelection::rightPressKeepsOrReplacesSelection()
{
    for (int i : {1, 2})
        items[i]->setSelected(true);
    QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, centreOf(*view, items[2]));
    QTest::mouseRelease(view->viewport(), Qt::RightButton, Qt::NoModifier, centreOf(*view, items[2]));
    QCOMPARE(numbers(view->getSelectedItems()), (QList<int>{1, 2}));
    QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, centreOf(*view, items[6]));
    QTest::mouseRelease(view->viewport(), Qt::RightButton, Qt::NoModifier, centreOf(*view, items[6]));
    QCOMPARE(numbers(view->getSelectedItems()), QList<int>{6});
    QCOMPARE(view->getCurrentItem(), at(6));
}

void TestViewSelection::pressRecordsCategory_data()
{
    // Whether category headers 1 and 2 are set before the items are added.
    QTest::addColumn<bool>("categories");
    QTest::addColumn<QString>("where");
    // Category key the view is expected to record after the click, or -1 when none is recorded.
    QTest::addColumn<int>("key");
    QTest::newRow("gap beside an item") << true << "gap" << 2;
    QTest::newRow("below all rows") << true << "below" << 2;
    QTest::newRow("on a header") << true << "header" << 1;
    // Without categories, a press below the rows records no key.
    QTest::newRow("below rows without categories") << false << "below" << -1;
}

void TestViewSelection::pressRecordsCategory()
{
    QFETCH(bool, categories);
    QFETCH(QString, where);
    QFETCH(int, key);
    ThumbnailView grid;
    QVERIFY(showGrid(grid));
    QList<ThumbnailItem*> second;
    if (categories) {
        grid.setCategoryHeader(1, makeTextHeader(QStringLiteral("one")), -1, -1, false);
        grid.setCategoryHeader(2, makeTextHeader(QStringLiteral("two")), -1, -1, false);
        // The items added with 2 as their last argument are kept in second; the "gap" point is
        // taken at the height of the first of them.
        addItems(grid, 2, 1);
        second = addItems(grid, 2, 2);
    } else {
        second = addItems(grid, 2);
    }
    QPoint point;
    // "gap" presses at x 50 in the row of second[0], "below" presses near the bottom of the
    // viewport, and "header" presses 60 pixels left of the centre of header 1.
    if (where == QLatin1String("gap"))
        point = QPoint(50, centreOf(grid, second[0]).y());
    else if (where == QLatin1String("below"))
        point = QPoint(100, 390);
    else
        point = centreOf(grid, grid.getCategoryHeader(1)) + QPoint(-60, 0);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(grid.getSelectedCategoryKey(), key);
}

void TestViewSelection::gapSearchEndsForAnySpacing_data()
{
    // Passed as the second argument of setSpacing, with vertical as the first.
    QTest::addColumn<double>("horizontal");
    QTest::addColumn<double>("vertical");
    QTest::addColumn<bool>("found");
    // Zero, sub-pixel and negative spacings are the cases the test name requires the gap search to
    // finish for; only negative and normal spacing expect item 7 to be found.
    QTest::newRow("sub-pixel horizontal") << 0.4 << 10.0 << false;
    QTest::newRow("negative horizontal") << -10.0 << 10.0 << true;
    QTest::newRow("zero") << 0.0 << 0.0 << false;
    QTest::newRow("normal") << 10.0 << 10.0 << true;
}

void TestViewSelection::gapSearchEndsForAnySpacing()
{
    QFETCH(double, horizontal);
    QFETCH(double, vertical);
    QFETCH(bool, found);
    // The gap right of the last item of the second row: only a walk to the left finds it.
    const QPoint gap(centreOf(*view, items[7]).x() + 25, centreOf(*view, items[7]).y());
    // The gap point was taken before the new spacing, so every row probes the same viewport
    // position.
    view->setSpacing(vertical, horizontal, false);
    QCOMPARE(view->getTargetItem(gap) != nullptr, found);
    if (found)
        QCOMPARE(view->getTargetItem(gap), at(7));
    // A point near the bottom-left corner must find no target in any row.
    QCOMPARE(view->getTargetItem(QPoint(5, 395)), nullptr);
}

namespace {
// Counts the mouse presses that reach the parent, that is, the ones the view passes on instead of
// handling itself.
class PressCounter : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};
}

void TestViewSelection::emptySpacePressReachesParentOnlyWithoutRubberBand()
{
    PressCounter parent;
    auto* inner = new ThumbnailView(&parent);
    // The view fills its parent, so the viewport point (100, 300) lies over both widgets.
    parent.resize(210, 400);
    inner->resize(210, 400);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    addItems(*inner, 2);
    const QPoint empty(100, 300);
    // With multi-selection allowed, a press on empty space is kept by the view for a rubber band,
    // so the parent sees nothing.
    QTest::mouseClick(inner->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    QCOMPARE(parent.presses, 0);
    // Without multi-selection there is no rubber band, and the test expects the same press to
    // reach the parent once.
    inner->setAllowMultiSelection(false);
    QTest::mouseClick(inner->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    QCOMPARE(parent.presses, 1);
    // A press on an item stays in the view.
    QTest::mouseClick(inner->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(*inner, inner->getAllItems()[0]));
    QCOMPARE(parent.presses, 1);
}

void TestViewSelection::arrowKeys_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("right") << 1 << int(Qt::Key_Right) << 2;
    QTest::newRow("left") << 1 << int(Qt::Key_Left) << 0;
    // Right and Left do not wrap between rows: 3 ends the first row and 4 starts the second, so
    // both keys leave the item where it was.
    QTest::newRow("right at the end of a row") << 3 << int(Qt::Key_Right) << 3;
    QTest::newRow("left at the start of a row") << 4 << int(Qt::Key_Left) << 4;
    QTest::newRow("down") << 1 << int(Qt::Key_Down) << 5;
    QTest::newRow("up") << 6 << int(Qt::Key_Up) << 2;
    QTest::newRow("down from the last row") << 6 << int(Qt::Key_Down) << 6;
    // Page Down from 0 goes to the last item, 7, and Page Up from 6 goes to the first, 0.
    QTest::newRow("page down") << 0 << int(Qt::Key_PageDown) << 7;
    QTest::newRow("page up") << 6 << int(Qt::Key_PageUp) << 0;
}

void TestViewSelection::arrowKeys()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    // Eight items in two rows of four.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(*view, items[from]));
    QTest::keyClick(view, Qt::Key(key));
    QCOMPARE(numbers(view->getSelectedItems()), QList<int>{to});
    // The key moves the scene's focus item along with the selection and the current item.
    QCOMPARE(focused(), static_cast<QGraphicsItem*>(items[to]));
    QCOMPARE(view->getCurrentItem(), at(to));
}

void TestViewSelection::shiftDownSkipsFilteredItems()
{
    // Every item but 2 stays listed.
    view->filterItems({items[0], items[1], items[3], items[4], items[5], items[6], items[7]});
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(*view, items[1]));
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    // Item 2 is filtered out, so the row below item 1 now starts with item 4.
    QCOMPARE(numbers(view->getSelectedItems()), (QList<int>{1, 3, 4, 5, 6}));
    QCOMPARE(view->getCurrentItem(), at(1));
    // Focus follows the moving end of the range, not the anchor.
    QCOMPARE(focused(), static_cast<QGraphicsItem*>(items[6]));
}

void TestViewSelection::homeAndEndWorkWithoutFocus()
{
    clearFocus();
    // With no focus and no current item, Right has nothing to move from, so nothing gets selected.
    QTest::keyClick(view, Qt::Key_Right);
    QVERIFY(view->getSelectedItems().isEmpty());
    // End needs no focus item: it selects the last item, 7.
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(numbers(view->getSelectedItems()), QList<int>{7});
    // Focus is reset again, so Home also starts from nothing instead of from item 7.
    clearFocus();
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(numbers(view->getSelectedItems()), QList<int>{0});
    QCOMPARE(view->getCurrentItem(), at(0));
}

void TestViewSelection::deleteKey_data()
{
    QTest::addColumn<QList<int>>("selected");
    // The answer the ViewOwner gives to a delete request.
    QTest::addColumn<bool>("allow");
    // Numbers of the items left in the view after the key.
    QTest::addColumn<QList<int>>("left");
    // Number of the item expected to be selected and focused after the deletion, or -1 when the
    // owner refuses.
    QTest::addColumn<int>("focusIndex");
    QTest::newRow("refused") << QList<int>{1, 2, 3} << false << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << -1;
    // Deleting 1, 2 and 3 puts focus on 4, the next item; deleting the last two, 6 and 7, puts it
    // on 5, the item before them.
    QTest::newRow("next takes the place") << QList<int>{1, 2, 3} << true << QList<int>{0, 4, 5, 6, 7} << 4;
    QTest::newRow("at the end") << QList<int>{6, 7} << true << QList<int>{0, 1, 2, 3, 4, 5} << 5;
}

void TestViewSelection::deleteKey()
{
    QFETCH(QList<int>, selected);
    QFETCH(bool, allow);
    QFETCH(QList<int>, left);
    QFETCH(int, focusIndex);
    const int focusedNumber = focusIndex;
    ViewOwner owner;
    owner.allowDelete = allow;
    // The owner is attached after init, so it sees only the Delete presses below.
    owner.attach(view);
    clearFocus();
    // The selection is set directly, without a current item, so the focus after deletion does not
    // depend on a previous click.
    for (int i : selected)
        items[i]->setSelected(true);
    QTest::keyClick(view, Qt::Key_Delete);
    // One request covers the whole selection, whether or not the owner allows it.
    QCOMPARE(owner.deleteRequests, 1);
    QCOMPARE(numbers(view->getAllItems()), left);
    if (focusedNumber >= 0) {
        QCOMPARE(numbers(view->getSelectedItems()), QList<int>{focusedNumber});
        QVERIFY(focused());
        // The focused item's data(0) is expected to hold the same number that numbers() reports
        // for it.
        QCOMPARE(focused()->data(0).toInt(), focusedNumber);
    } else {
        // A refused delete leaves the selection exactly as it was.
        QCOMPARE(numbers(view->getSelectedItems()), selected);
    }
    // Nothing selected: the owner is not asked.
    view->scene()->clearSelection();
    QTest::keyClick(view, Qt::Key_Delete);
    // The count stays at one after a Delete press with nothing selected.
    QCOMPARE(owner.deleteRequests, 1);
}

void TestViewSelection::tabFocusSelectsFirstListedItem()
{
    // Only items 5 and 6 stay listed, so 5 is the first listed item.
    view->filterItems({items[5], items[6]});
    clearFocus();
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    // A FocusIn with TabFocusReason is sent directly, which tests the view's focus handling
    // without needing a Tab key press to move focus.
    QApplication::sendEvent(view, &focus);
    QCOMPARE(numbers(view->getSelectedItems()), QList<int>{5});
    QCOMPARE(view->getCurrentItem(), at(5));
    QCOMPARE(focused(), static_cast<QGraphicsItem*>(items[5]));
    // With a selection, the focus goes to it and the current item stays.
    view->scene()->setFocusItem(nullptr);
    items[6]->setSelected(true);
    items[5]->setSelected(false);
    QApplication::sendEvent(view, &focus);
    // With a selection present, focus goes to the selected item 6 and the current item stays 5.
    QCOMPARE(focused(), static_cast<QGraphicsItem*>(items[6]));
    QCOMPARE(view->getCurrentItem(), at(5));
}

void TestViewSelection::selectAllHonoursMultiSelectionAndFilter()
{
    // With single selection, selectAll keeps the one selected item, 2, instead of selecting
    // everything.
    view->setAllowMultiSelection(false);
    items[2]->setSelected(true);
    view->selectAll();
    QCOMPARE(numbers(view->getSelectedItems()), QList<int>{2});
    view->setAllowMultiSelection(true);
    // With multi-selection on again, selectAll selects only the listed items 1 and 4.
    view->filterItems({items[1], items[4]});
    view->selectAll();
    QCOMPARE(numbers(view->getSelectedItems()), (QList<int>{1, 4}));
}

void TestViewSelection::keyboardMenuIsOfTheCurrentItem_data()
{
    QTest::addColumn<bool>("menuKey"); // else Shift+F10
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("current");
    // Numbers of the items the menu is expected to be for, in ascending order.
    QTest::addColumn<QList<int>>("menuFor");
    QTest::newRow("Menu key, one item") << true << QList<int>{} << 6 << QList<int>{6};
    QTest::newRow("Shift+F10, one item") << false << QList<int>{} << 6 << QList<int>{6};
    // When the current item is part of the selection the menu covers the whole selection; when it
    // is outside (the next row), only the current item.
    QTest::newRow("current item in the selection") << true << QList<int>{2, 6} << 6 << QList<int>{2, 6};
    QTest::newRow("current item outside the selection") << false << QList<int>{2, 3} << 6 << QList<int>{6};
}

// The Menu key and Shift+F10 open the menu of the item the keyboard is on, beside it,
// not of whatever lies at the view's corner.
void TestViewSelection::keyboardMenuIsOfTheCurrentItem()
{
    QFETCH(bool, menuKey);
    QFETCH(QList<int>, selected);
    QFETCH(int, current);
    QFETCH(QList<int>, menuFor);
    QList<int> shownFor;
    QPoint shownAt;
    // Counts emissions of the view and category menu signals; the keyboard menu must use neither.
    int others = 0;
    connect(view, &AbstractThumbnailView::showItemContextMenu, this,
            [&](QList<AbstractThumbnailItem*> menuItems, QGraphicsSceneContextMenuEvent* event) {
                shownFor = numbers(menuItems);
                shownAt = event->screenPos();
            });
    connect(view, &AbstractThumbnailView::showContextMenu, this, [&] { ++others; });
    connect(view, &AbstractThumbnailView::showCategoryContextMenu, this, [&] { ++others; });

    // The click makes current the current item; replacing the selection afterwards leaves it
    // current even when it is no longer selected.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(*view, items[current]));
    if (!selected.isEmpty())
        view->scene()->clearSelection();
    for (int i : selected)
        items[i]->setSelected(true);
    if (menuKey) {
        // What the platform sends for the Menu key: a keyboard event at the view's corner.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(view, &event);
    } else {
        // Shift+F10 arrives as a key event, not as a QContextMenuEvent.
        QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    }
    // Sorted so that the order in which the signal lists the items does not matter.
    std::sort(shownFor.begin(), shownFor.end());
    QCOMPARE(shownFor, menuFor);
    QCOMPARE(others, 0);
    const QRect item = view->mapFromScene(items[current]->sceneBoundingRect()).boundingRect();
    // The item's rectangle in global coordinates, one pixel larger so a menu placed at its right
    // or bottom border still counts; the (5, 5) corner of the keyboard event lies outside it.
    const QRect near(view->viewport()->mapToGlobal(item.topLeft()), item.size() + QSize(1, 1));
    // On failure the message prints the global position the menu was shown at.
    QVERIFY2(near.contains(shownAt), qPrintable(QStringLiteral("%1,%2").arg(shownAt.x()).arg(shownAt.y())));
}

VORENDA_TEST_MAIN(TestViewSelection)
#include "tst_viewselection.moc"
