/*
 * Drives a shown VorendaShelf with key presses and checks where the scene's focus lands, which
 * category is selected and which headers are folded. init builds a fresh shelf filled by
 * fillCabinet with ten items in three categories, shows it, waits until it is active and focuses
 * the view; cleanup destroys it and deletes the cache folder. press turns a script of
 * blank-separated key names into key clicks sent to whichever widget has focus. Two special words
 * in the script instead run Collapse All or open and escape the Categories menu. focusedText
 * reports the focus as a bracketed header name or a plain item name for the tests to compare.
 */
#include "TestEnvironment.h"

#include "CabinetTestFixtures.h"
#include "MenuType.h"
#include "QuestionDriver.h"
#include "RemoveWarningDialog.h"
#include "ShelfMenuRunner.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>

#include <memory>

// A cabinet driven by keys alone: category headers are stops of the arrow keys and fold
// like a tree's rows, the current category follows the keyboard, and the focus never
// strands on something folded away or deleted.
class TestCategoryKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void arrowsStopOnHeaders_data();
    void arrowsStopOnHeaders();
    void pasteLandsWhereTheKeyboardIs();
    void deletingTheLastItemLeavesTheFocusOnItsHeader();
    void aReaderIsToldWhereTheKeyboardIs();

private:
    // Where the keyboard is: a header's name or an item's.
    QString focusedText() const;
    void press(const QString& keys);

    // Built again for every test by init and destroyed by cleanup, so no fold, focus or paste
    // carries over between rows.
    std::unique_ptr<VorendaShelf> shelf;
};

void TestCategoryKeys::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
}

void TestCategoryKeys::init()
{
    // Cleared first, so the paste test knows the view's MIME type comes from its own copy.
    QApplication::clipboard()->clear();
    // fillCabinet: Items 0-2 in none, Documents (0) holding Items 3-5 and Letters (1)
    // with Items 6-7, Music (2) with Items 8-9.
    shelf = std::make_unique<VorendaShelf>();
    fillCabinet(*shelf);
    static_cast<QWidget&>(*shelf).resize(900, 700);
    static_cast<QWidget&>(*shelf).show();
    // Keys are sent to the focus widget, so the window must be active and the view focused before
    // any key is pressed.
    QVERIFY(QTest::qWaitForWindowActive(shelf.get()));
    shelf->view->setFocus();
    QTRY_VERIFY(shelf->view->hasFocus());
}

void TestCategoryKeys::cleanup()
{
    shelf.reset();
    // The cache folder is deleted after the shelf, so the next test's shelf starts without it.
    QDir(VorendaGlobal::getCacheLocation()).removeRecursively();
}

QString TestCategoryKeys::focusedText() const
{
    const QGraphicsItem* focus = shelf->view->scene()->focusItem();
    // A focus item that is hidden counts as none, so focus left inside a folded header reads as
    // empty.
    if (!focus || !focus->isVisible())
        return QString();
    // Headers are bracketed, as in [Documents], so a header cannot be mistaken for an item with
    // the same text.
    if (focus->type() == CategoryHeaderItem::Type)
        return QStringLiteral("[%1]").arg(static_cast<const CategoryHeaderItem*>(focus)->getText());
    if (focus->type() == AbstractThumbnailItem::Type)
        return qobject_cast<const MyThumbnailItem*>(static_cast<const AbstractThumbnailItem*>(focus))->properties.name;
    return QString();
}

void TestCategoryKeys::press(const QString& keys)
{
    // Key names, blank-separated; "collapse-all" runs the menu's Collapse All, "bar-menu"
    // opens the Categories menu by keyboard and closes it with Escape.
    static const QHash<QString, Qt::Key> names{
        {QStringLiteral("home"), Qt::Key_Home},   {QStringLiteral("end"), Qt::Key_End},
        {QStringLiteral("up"), Qt::Key_Up},       {QStringLiteral("down"), Qt::Key_Down},
        {QStringLiteral("left"), Qt::Key_Left},   {QStringLiteral("right"), Qt::Key_Right},
        {QStringLiteral("return"), Qt::Key_Return}};
    // SkipEmptyParts lets doubled blanks in a script through without producing empty keys.
    const QStringList list = keys.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& key : list) {
        if (key == QLatin1String("collapse-all")) {
            // Collapse All runs through the shelf's menu action, not through a key; the focus is
            // then waited for before the next key is sent.
            shelf->doMenuAction(CollapseAllCategories, -1);
            // The focus comes back by itself, before the next key.
            QTRY_VERIFY(!focusedText().isEmpty());
            continue;
        }
        if (key == QLatin1String("bar-menu")) {
            // The driver is set up before the menu opens, so it can close the popup with Escape;
            // ran() proves the menu really appeared.
            QuestionDriver driver([] { return QApplication::activePopupWidget(); },
                                  [](QWidget* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
            ShelfMenuRunner(*shelf).showBarMenu(ShelfMenuRunner::Categories, true);
            QVERIFY(driver.ran());
            continue;
        }
        // An unknown key name fails the test and prints the name.
        QVERIFY2(names.contains(key), qPrintable(key));
        // Each key goes to the current focus widget, so a script keeps working after focus moves,
        // such as after a menu closes.
        QTest::keyClick(QApplication::focusWidget(), names.value(key));
    }
}

void TestCategoryKeys::arrowsStopOnHeaders_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("folded");
    // Items 0 to 2 fill one row, so one down from Item 0 reaches the Documents header. current is
    // the selected category key, which is -1 on the loose items. folded lists the keys of
    // collapsed headers.
    QTest::newRow("down from the loose items to the first header") << "home down" << "[Documents]" << 0 << QList<int>();
    QTest::newRow("down from a header into its items") << "home down down" << "Item 3" << 0 << QList<int>();
    QTest::newRow("down past the last row to a subcategory") << "home down down down" << "[Letters]" << 1
                                                             << QList<int>();
    QTest::newRow("up from the first row to its header") << "home down down down down up" << "[Letters]" << 1
                                                         << QList<int>();
    QTest::newRow("up from a header to the row above") << "home down up" << "Item 2" << -1 << QList<int>();
    QTest::newRow("left folds, focus stays") << "home down down down left" << "[Letters]" << 1 << QList<int>{1};
    QTest::newRow("right unfolds") << "home down down down left right" << "[Letters]" << 1 << QList<int>();
    QTest::newRow("left on a folded header goes to its parent") << "home down down down left left" << "[Documents]"
                                                                << 0 << QList<int>{1};
    // Folding Documents also hides Letters inside it, so the next down jumps straight to Music.
    QTest::newRow("down skips what a folded header holds") << "home down left down" << "[Music]" << 2
                                                           << QList<int>{0};
    QTest::newRow("return toggles") << "home down return" << "[Documents]" << 0 << QList<int>{0};
    QTest::newRow("return twice unfolds again") << "home down return return down" << "Item 3" << 0 << QList<int>();
    QTest::newRow("a menu closed gives a header the keys back") << "home down down down bar-menu" << "[Letters]" << 1
                                                                << QList<int>();
    QTest::newRow("a menu closed gives an item the keys back") << "home down down bar-menu" << "Item 3" << 0
                                                               << QList<int>();
    QTest::newRow("end reaches the last item") << "end" << "Item 9" << 2 << QList<int>();
    // Four downs from home reach Item 6 in Letters; Collapse All folds all three categories and
    // moves the focus to the root header, Documents.
    QTest::newRow("collapse all from an item: its root header")
        << "home down down down down collapse-all" << "[Documents]" << 0 << QList<int>{0, 1, 2};
    QTest::newRow("collapse all, then the arrows go on") << "home down down collapse-all down" << "[Music]" << 2
                                                         << QList<int>{0, 1, 2};
    // The loose items stay visible after Collapse All, so home still finds Item 0.
    QTest::newRow("collapse all, then home") << "end collapse-all home" << "Item 0" << -1 << QList<int>{0, 1, 2};
}

void TestCategoryKeys::arrowsStopOnHeaders()
{
    QFETCH(QString, keys);
    QFETCH(QString, focus);
    QFETCH(int, current);
    QFETCH(QList<int>, folded);

    press(keys);

    // Polled, because the focus can settle only after the events have been processed.
    QTRY_COMPARE(focusedText(), focus);
    QCOMPARE(shelf->view->getSelectedCategoryKey(), current);
    QList<int> foldedKeys;
    // Keys are checked in order 0, 1, 2, so the folded list comes out sorted like the expected
    // rows.
    for (int key : {0, 1, 2}) {
        if (!shelf->view->getCategoryHeader(key)->isExpanded())
            foldedKeys << key;
    }
    QCOMPARE(foldedKeys, folded);
}

// The copy of Item 0 goes where the keys went, not into the last category made.
void TestCategoryKeys::pasteLandsWhereTheKeyboardIs()
{
    press(QStringLiteral("home"));
    QTRY_COMPARE(focusedText(), QStringLiteral("Item 0"));
    // Ctrl+C copies Item 0; the wait ends once the clipboard carries the view's own MIME type.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QTRY_VERIFY(QApplication::clipboard()->mimeData()->hasFormat(AbstractThumbnailView::clipboardMimeType()));
    // From Item 0 the four downs pass Documents, Item 3 and Letters, then land on Item 6.
    press(QStringLiteral("down down down down"));
    QTRY_COMPARE(focusedText(), QStringLiteral("Item 6"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);

    // Letters, key 1, grows from 2 to 3 items while Music, key 2, keeps its 2.
    QTRY_COMPARE(shelf->view->getList(1).size(), 3);
    QStringList letters;
    for (AbstractThumbnailItem* item : shelf->view->getList(1))
        letters << qobject_cast<MyThumbnailItem*>(item)->properties.name;
    QVERIFY2(letters.contains(QStringLiteral("Item 0")), qPrintable(letters.join(QLatin1Char(','))));
    QCOMPARE(shelf->view->getList(2).size(), 2);
}

void TestCategoryKeys::deletingTheLastItemLeavesTheFocusOnItsHeader()
{
    // Answers the remove question by focusing OK and pressing Return.
    const auto answerYes = [](QWidget* window) {
        auto* dialog = static_cast<RemoveWarningDialog*>(window);
        dialog->okButton->setFocus();
        typeKey(dialog, Qt::Key_Return);
    };
    // Deleting Item 9 and then Item 8 empties Music; each round, end reaches whichever item is now
    // last.
    for (const QString& gone : {QStringLiteral("Item 9"), QStringLiteral("Item 8")}) {
        press(QStringLiteral("end"));
        QTRY_COMPARE(focusedText(), gone);
        // The driver is created before Delete, so it is already waiting when the question dialog
        // appears.
        std::unique_ptr<QuestionDriver> driver(
            new QuestionDriver(QuestionDriver::visible<RemoveWarningDialog>(), answerYes));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTRY_VERIFY(driver->ran());
        // The window manager gives the cabinet its keys back once the question has gone.
        QApplication::setActiveWindow(shelf.get());
        QTRY_VERIFY(shelf->view->hasFocus());
    }
    // With Music empty, the focus falls back to its header instead of being lost.
    QTRY_COMPARE(focusedText(), QStringLiteral("[Music]"));
    QVERIFY(shelf->view->getList(2).isEmpty());
    // The keys go on from there.
    press(QStringLiteral("up"));
    QTRY_COMPARE(focusedText(), QStringLiteral("Item 7"));
}

namespace {

// The entry of the view's accessible list named `name`; null if none.
QAccessibleInterface* entryNamed(QAccessibleInterface* list, const QString& name)
{
    // Looks through the list's children one by one and returns the first whose accessible name
    // matches.
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* entry = list->child(i);
        if (entry && entry->text(QAccessible::Name) == name)
            return entry;
    }
    return nullptr;
}

} // namespace

// The items and headers are read out: each by name, where the keyboard is, and what a
// fold hides.
void TestCategoryKeys::aReaderIsToldWhereTheKeyboardIs()
{
    press(QStringLiteral("home down"));
    QTRY_COMPARE(focusedText(), QStringLiteral("[Documents]"));

    // The view's accessible interface acts as the list, and its focused child should be the
    // focused header.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(shelf->view);
    QVERIFY(list);
    QAccessibleInterface* focused = list->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("Documents"));
    QCOMPARE(focused->role(), QAccessible::TreeItem);
    QVERIFY(focused->state().focused && focused->state().expanded);
    QCOMPARE(focused->parent(), list);
    // indexOfChild and child must round-trip to the same interface.
    QCOMPARE(list->child(list->indexOfChild(focused)), focused);
    QAccessibleInterface* item = entryNamed(list, QStringLiteral("Item 3"));
    QVERIFY(item);
    QVERIFY(!item->state().invisible && !item->state().focused);
    // A header sits above its first item: the header's bottom is at or above the item's top.
    QVERIFY(focused->rect().bottom() <= item->rect().top());

    press(QStringLiteral("left"));
    // After the fold the header reports collapsed and Item 3 turns invisible, while Item 8 in
    // Music stays visible.
    QTRY_VERIFY(focused->state().collapsed);
    QVERIFY(item->state().invisible);
    QVERIFY(!entryNamed(list, QStringLiteral("Item 8"))->state().invisible);
}

VORENDA_TEST_MAIN(TestCategoryKeys)

#include "tst_categorykeys.moc"
