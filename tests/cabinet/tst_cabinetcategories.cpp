/*
 * Tests how a cabinet makes and finds categories and how it asks before it removes them. Each test
 * builds its own VorendaShelf and installs categories with addCabinetCategory, fillCabinet or a
 * loaded data file. It then drives addCategory, the header factories, the menu dispatcher or
 * onDeleteCategoryRequest, and checks keys, parents, shown text and focus. Removal tests give the
 * RemoveWarningDialog to a QuestionDriver step. The step reads the dialog, or changes the shelf,
 * while the request is still waiting, so the checks after the call show how the request ended.
 * Pictures saved in the cache location are removed by cleanup after each test.
 */
#include "TestEnvironment.h"

#include "CabinetTestFixtures.h"
#include "NavigatorItem.h"
#include "QuestionDriver.h"
#include "RemoveWarningDialog.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QListWidget>

// Categories of a cabinet: new keys, finding a category by name, the headers the
// cabinet builds, and the question asked before categories are removed.
class TestCabinetCategories : public QObject
{
    Q_OBJECT

private slots:
    // Each slot ending in _data supplies the rows that QtTest runs its same-named test for, one
    // run per row, read back with QFETCH.
    void initTestCase();
    void cleanup();
    void newKeyFollowsTheLastKey_data();
    void newKeyFollowsTheLastKey();
    void newKeyFollowsALoadedFile();
    void namesMatchWithoutCaseAmongSiblings_data();
    void namesMatchWithoutCaseAmongSiblings();
    void headerTakesTheCabinetSwitches();
    void headerTogglesReachInstalledHeaders();
    void navigatorRowIsStyled();
    void nameEditorOpenedInTheBackgroundTakesTheKeys_data();
    void nameEditorOpenedInTheBackgroundTakesTheKeys();
    void newCategoryNamedByKeys_data();
    void newCategoryNamedByKeys();
    void questionListsWhatGoes_data();
    void questionListsWhatGoes();
    void refusedWithoutAQuestion_data();
    void refusedWithoutAQuestion();
    void secondRequestIsRefusedWhileOneIsOpen();
    void categoryGoneDuringTheQuestionIsNotRemoved();
    void cabinetDeletedDuringTheQuestion();
    void removalDeletesOnlyThePicturesOfItemsThatLeave_data();
    void removalDeletesOnlyThePicturesOfItemsThatLeave();

private:
    // The Remove answer given by `step` to the next remove question, run from its wait.
    static QuestionDriver* answerRemoveQuestion(QuestionDriver::Step step);
};

// QtTest calls this once, before the first test function, so every shelf made in a test sees the
// initialized and loaded globals.
void TestCabinetCategories::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
}

// QtTest calls this after every test function and after every data row, so a picture saved by one
// row cannot decide another row's existence checks.
void TestCabinetCategories::cleanup()
{
    QDir(VorendaGlobal::getCacheLocation()).removeRecursively();
}

// The driver waits for a visible RemoveWarningDialog. The caller owns the returned object, and
// each test holds it in a std::unique_ptr so it outlives the request it answers.
QuestionDriver* TestCabinetCategories::answerRemoveQuestion(QuestionDriver::Step step)
{
    return new QuestionDriver(QuestionDriver::visible<RemoveWarningDialog>(), std::move(step));
}

// Each row gives the keys installed before any new category, in installation order, and the key
// the first new category must get. That key is one above the highest loaded key, or 0 when there
// is none, whatever the gaps or order: {0, 5, 7} and {7, 0, 5} both give 8, not 3 or 6.
void TestCabinetCategories::newKeyFollowsTheLastKey_data()
{
    QTest::addColumn<QList<int>>("loadedKeys");
    QTest::addColumn<int>("firstNewKey");
    QTest::newRow("fresh cabinet") << QList<int>() << 0;
    QTest::newRow("one loaded category") << QList<int>({0}) << 1;
    QTest::newRow("keys with gaps") << QList<int>({0, 5, 7}) << 8;
    QTest::newRow("highest key first") << QList<int>({7, 0, 5}) << 8;
}

void TestCabinetCategories::newKeyFollowsTheLastKey()
{
    QFETCH(QList<int>, loadedKeys);
    QFETCH(int, firstNewKey);
    VorendaShelf shelf;
    // Installed under their stored keys, as the data file reader does.
    for (int key : qAsConst(loadedKeys))
        addCabinetCategory(shelf, key, QStringLiteral("Loaded %1").arg(key));

    // A parent of -1 places the category at the top level, and the returned header must also be
    // the one the view finds under the new key.
    CategoryHeaderItem* first = shelf.addCategory(QStringLiteral("First"), -1);
    QVERIFY(first);
    QCOMPARE(first->getKey(), firstNewKey);
    QCOMPARE(shelf.view->getCategoryHeader(firstNewKey), first);
    // The next one counts on, whatever its parent.
    CategoryHeaderItem* second = shelf.addCategory(QStringLiteral("Second"), firstNewKey);
    QVERIFY(second);
    QCOMPARE(second->getKey(), firstNewKey + 1);
    // The parent given to addCategory is recorded, so the view reports firstNewKey as the second
    // category's parent.
    QCOMPARE(shelf.view->getCategoryParent(second->getKey()), firstNewKey);
}

// Keys 0, 5 and 7 are read from a file rather than installed by hand, and the next free key must
// still be 8.
void TestCabinetCategories::newKeyFollowsALoadedFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("cabinet.dat")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A minimal data file holds empty Settings and Uncategorized elements and three categories;
    // Jazz sits under Music through its parent attribute.
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-CabinetData>\n<Root>\n"
               "<Settings/>\n<Uncategorized/>\n"
               "<Category name=\"Photos\" key=\"0\"/>\n"
               "<Category name=\"Music\" key=\"5\"/>\n"
               "<Category name=\"Jazz\" key=\"7\" parent=\"5\"/>\n"
               "</Root>\n");
    file.close();

    VorendaShelf shelf;
    QVERIFY(shelf.load(file.fileName()));
    // With -1 and true the list holds every category at any depth, so the nested Jazz counts and
    // the total is three.
    QCOMPARE(shelf.view->getCategoryHeaderList(-1, true).count(), 3);
    // A loaded name is found whatever its case, and a new one counts on from 7.
    QCOMPARE(shelf.addCategory(QStringLiteral("photos"), -1), shelf.view->getCategoryHeader(0));
    CategoryHeaderItem* header = shelf.addCategory(QStringLiteral("Books"), -1);
    QVERIFY(header);
    // Asking for "photos" returned the loaded Photos and used no key, so Books still gets 8.
    QCOMPARE(header->getKey(), 8);
}

void TestCabinetCategories::namesMatchWithoutCaseAmongSiblings_data()
{
    // found tells whether addCategory must hand back the existing Photos of the asked parent
    // instead of making a new category.
    QTest::addColumn<QString>("askedName");
    QTest::addColumn<int>("askedParent");
    QTest::addColumn<bool>("found");
    // "Photos" stands at the top and under "Trips" (key 1); "Music" (key 0) holds none.
    QTest::newRow("other case, same parent") << "photos" << -1 << true;
    QTest::newRow("upper case under a parent") << "PHOTOS" << 1 << true;
    QTest::newRow("same name, other parent") << "Photos" << 0 << false;
    QTest::newRow("a longer name") << "Photos 2" << -1 << false;
    // A null QString is not refused: it matches no existing name, so a new category with empty
    // text is made at the top level.
    QTest::newRow("empty name is a name") << QString() << -1 << false;
}

// Keys 0 to 3 are taken before the call. A match must leave the last key at 3 and the total at 4,
// and a miss must take key 4 under the asked parent.
void TestCabinetCategories::namesMatchWithoutCaseAmongSiblings()
{
    QFETCH(QString, askedName);
    QFETCH(int, askedParent);
    QFETCH(bool, found);
    VorendaShelf shelf;
    addCabinetCategory(shelf, 0, QStringLiteral("Music"));
    addCabinetCategory(shelf, 1, QStringLiteral("Trips"));
    CategoryHeaderItem* topPhotos = addCabinetCategory(shelf, 2, QStringLiteral("Photos"));
    CategoryHeaderItem* tripPhotos = addCabinetCategory(shelf, 3, QStringLiteral("Photos"), 1);
    // existing is read only in the rows where found is true, which ask for parent -1 or 1. For
    // parent 0 it is Trips' Photos and goes unused.
    CategoryHeaderItem* existing = askedParent == -1 ? topPhotos : tripPhotos;

    CategoryHeaderItem* header = shelf.addCategory(askedName, askedParent);
    QVERIFY(header);
    if (found) {
        QCOMPARE(header, existing);
        QCOMPARE(shelf.view->getLastCategoryKey(), 3);
        QCOMPARE(shelf.view->getCategoryHeaderList(-1, true).count(), 4);
    } else {
        QCOMPARE(header->getKey(), 4);
        // The new category keeps the name exactly as it was asked, with its case unchanged.
        QCOMPARE(header->getText(), askedName);
        QCOMPARE(shelf.view->getCategoryParent(4), askedParent);
        // A second request finds the category just made.
        QCOMPARE(shelf.addCategory(askedName.toUpper(), askedParent), header);
    }
}

// getCategoryHeaderItem builds a header that stands alone, with no parent item and no view, so the
// unique_ptr here owns it. The shelf's switches are read when the header is built: with
// hidecatstatusbutton set the state button is disabled, and a header made after the switch is
// cleared gets an enabled one.
void TestCabinetCategories::headerTakesTheCabinetSwitches()
{
    VorendaShelf shelf;
    shelf.hidecatstatusbutton = true;
    shelf.showcatfullpath = false;
    shelf.showcatnumberofitems = true;
    std::unique_ptr<CategoryHeaderItem> header(shelf.getCategoryHeaderItem(QStringLiteral("Music")));
    QVERIFY(header);
    QVERIFY(!header->parentItem());
    QVERIFY(!header->getView());
    QCOMPARE(header->getText(), QStringLiteral("Music"));
    QVERIFY(header->getStateButton());
    QVERIFY(!header->getStateButton()->isEnabled());
    QVERIFY(!header->getHideIfEmpty());
    TextItem* text = header->getTextItem();
    QVERIFY(text);
    QVERIFY(text->isEditable());
    // The text item's flag set is pinned as a single value, so any flag added or dropped for
    // header text makes this comparison fail.
    QCOMPARE(text->getFlags(), 0x184);
    // The style has given it its text colour.
    QCOMPARE(text->getPen().color(), shelf.style.categoryTextColor);

    shelf.hidecatstatusbutton = false;
    std::unique_ptr<CategoryHeaderItem> enabled(shelf.getCategoryHeaderItem(QStringLiteral("Books")));
    QVERIFY(enabled->getStateButton()->isEnabled());
}

// Unlike the switches read at build time, the two toggle slots must reach headers already in the
// view. Jazz under Music, holding one item, is checked before and after each toggle through its
// shown text.
void TestCabinetCategories::headerTogglesReachInstalledHeaders()
{
    VorendaShelf shelf;
    shelf.showcatfullpath = true;
    shelf.showcatnumberofitems = false;
    CategoryHeaderItem* music = shelf.addCategory(QStringLiteral("Music"), -1);
    CategoryHeaderItem* jazz = shelf.addCategory(QStringLiteral("Jazz"), music->getKey());
    addCabinetItem(shelf, jazz->getKey(), QStringLiteral("Take Five"));
    // The model is reset and laid out after the item is added and before the first look at Jazz's
    // shown text.
    shelf.view->resetModel();
    shelf.view->updateLayout();
    QVERIFY2(jazz->textToShow().contains(QStringLiteral("Music")), qPrintable(jazz->textToShow()));

    shelf.onShowCatFullPath();
    QVERIFY(!shelf.showcatfullpath);
    // The action's text offers what a click would do next, so once the path is hidden it offers to
    // show it.
    QCOMPARE(shelf.catFullPathAction->text(), QStringLiteral("Show Category Full Path"));
    QVERIFY2(!jazz->textToShow().contains(QStringLiteral("Music")), qPrintable(jazz->textToShow()));

    shelf.onShowCatNumberOfItems();
    // The number of items was off and is now on, so the action offers to hide it and Jazz's text
    // carries the count 1.
    QCOMPARE(shelf.catNumberOfItemsAction->text(), QStringLiteral("Hide Number Of Items In Category"));
    QVERIFY2(jazz->textToShow().contains(QLatin1Char('1')), qPrintable(jazz->textToShow()));
}

// A navigator row is also built standing alone and owned here. Its pens, margins and backgrounds
// come from the shelf: white normal text, margins 8 and 15, the same background when selected as
// when normal, a different one on hover, and a disabled background with no painter flags.
void TestCabinetCategories::navigatorRowIsStyled()
{
    VorendaShelf shelf;
    std::unique_ptr<NavigatorItem> row(shelf.getNavigatorItem(QStringLiteral("Music")));
    QVERIFY(row);
    QVERIFY(!row->parentItem());
    QCOMPARE(row->getText(), QStringLiteral("Music"));
    QCOMPARE(row->getTextPen()[PenProperty::Normal].color(), QColor(Qt::white));
    QCOMPARE(row->getMargin(), MarginProperty(8.0, 15.0, 8.0, 15.0));
    const BackgroundProperty background = row->getBackground();
    QCOMPARE(background[BackgroundProperty::Normal], background[BackgroundProperty::Selected]);
    QVERIFY(background[BackgroundProperty::Normal] != background[BackgroundProperty::Hover]);
    QVERIFY(!background[BackgroundProperty::Disabled].painterFlags());
}

void TestCabinetCategories::nameEditorOpenedInTheBackgroundTakesTheKeys_data()
{
    // The same check runs on an empty cabinet and on one that fillCabinet has filled with
    // categories and items.
    QTest::addColumn<bool>("withItems");
    QTest::newRow("empty cabinet") << false;
    QTest::newRow("cabinet with items") << true;
}

// A panel may make a category while its own window is the active one: once the cabinet
// becomes active, the typed name goes into the new category, not into the search box.
void TestCabinetCategories::nameEditorOpenedInTheBackgroundTakesTheKeys()
{
    QFETCH(bool, withItems);
    VorendaShelf shelf;
    if (withItems)
        fillCabinet(shelf);
    static_cast<QWidget&>(shelf).show();
    QVERIFY(QTest::qWaitForWindowExposed(&shelf));
    QWidget panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The panel is made active before the command, so the new category's name editor opens while
    // the shelf is in the background.
    QApplication::setActiveWindow(&panel);
    QTRY_VERIFY(panel.isActiveWindow());

    const int before = shelf.view->getRootCategoryHeaderList().size();
    // NewCategory with parent -1 makes a top-level category and opens its name editor.
    shelf.doMenuAction(NewCategory, -1);
    QApplication::setActiveWindow(&shelf);
    QTRY_VERIFY(shelf.isActiveWindow());
    // The keys go to whatever widget holds focus once the shelf is active. The checks below pass
    // only if that widget is the new category's editor and not the search box.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Docs"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    const QList<CategoryHeaderItem*> roots = shelf.view->getRootCategoryHeaderList();
    // Exactly one root category must be added, and it must come last among the roots.
    QCOMPARE(roots.size(), before + 1);
    QCOMPARE(roots.last()->getText(), QStringLiteral("Docs"));
    QVERIFY(shelf.searchBox->text().isEmpty());
}

namespace {
// Splits on bare commas and trims nothing, so rows must not put spaces after the commas. An empty
// argument gives a list of one empty string, not an empty list.
QStringList names(const char* commaSeparated)
{
    return QString::fromUtf8(commaSeparated).split(QLatin1Char(','));
}
} // namespace

void TestCabinetCategories::newCategoryNamedByKeys_data()
{
    // key holds the Qt key that ends the edit, stored as an int. names holds every category, at
    // any depth and in list order, after the edit has ended.
    QTest::addColumn<int>("parentKey");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("names");
    // fillCabinet: Documents (0) holding Letters (1), and Music (2).
    QTest::newRow("named, Return") << -1 << "Docs" << int(Qt::Key_Return)
                                   << names("Documents,Letters,Music,Docs");
    // With nothing typed the editor keeps its default name: under Documents it is Subcategory,
    // listed after the existing child Letters.
    QTest::newRow("default name, Return") << 0 << "" << int(Qt::Key_Return)
                                          << names("Documents,Letters,Subcategory,Music");
    // Escape takes the new category away whether a name was typed or not, and whether it was made
    // at the top or under a parent.
    QTest::newRow("category, Escape") << -1 << "" << int(Qt::Key_Escape)
                                      << names("Documents,Letters,Music");
    QTest::newRow("typed, Escape") << -1 << "Docs" << int(Qt::Key_Escape)
                                   << names("Documents,Letters,Music");
    QTest::newRow("subcategory, Escape") << 0 << "" << int(Qt::Key_Escape)
                                         << names("Documents,Letters,Music");
}

// Escape while the new category is first named takes it away again; any other end of
// that edit keeps it.
void TestCabinetCategories::newCategoryNamedByKeys()
{
    QFETCH(int, parentKey);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QStringList, names);
    VorendaShelf shelf;
    fillCabinet(shelf);
    static_cast<QWidget&>(shelf).show();
    QVERIFY(QTest::qWaitForWindowActive(&shelf));

    shelf.doMenuAction(NewCategory, parentKey);
    // The command used the highest key, so the last key finds the new header, which must already
    // be in edit mode.
    CategoryHeaderItem* made = shelf.view->getCategoryHeader(shelf.view->getLastCategoryKey());
    QVERIFY(made && made->isEditing());
    // QTRY_VERIFY keeps processing events until some widget holds focus, so the keys below have a
    // target.
    QTRY_VERIFY(QApplication::focusWidget());
    if (!typed.isEmpty())
        QTest::keyClicks(QApplication::focusWidget(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

    // The list is rebuilt on each retry of QTRY_COMPARE, because a category taken away by Escape
    // may leave only after events have been processed.
    const auto shownNames = [&shelf] {
        QStringList texts;
        for (CategoryHeaderItem* header : shelf.view->getCategoryHeaderList(-1, true))
            texts << header->getText();
        return texts;
    };
    QTRY_COMPARE(shownNames(), names);
    // Whichever key ended the edit, the focus goes back to the view.
    QVERIFY(shelf.view->hasFocus());
}

void TestCabinetCategories::questionListsWhatGoes_data()
{
    // key -1 stands for every top-level category. subcategoriesOnly lists the children of key
    // instead of key itself, and recurse adds subcategories to the wording. The rows show the
    // message changing with these choices and with one name or several.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("subcategoriesOnly");
    QTest::addColumn<bool>("recurse");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("message");
    // fillCabinet: Documents (0) holding Letters (1), and Music (2).
    QTest::newRow("one category alone") << 0 << false << false << QStringList({QStringLiteral("Documents")})
                                        << "Are you sure you want to remove the following category and all the items "
                                           "it might contain?";
    QTest::newRow("one category with subcategories")
        << 0 << false << true << QStringList({QStringLiteral("Documents")})
        << "Are you sure you want to remove the following category and all the subcategories and items it might "
           "contain?";
    QTest::newRow("subcategories only") << 0 << true << true << QStringList({QStringLiteral("Letters")})
                                        << "Are you sure you want to remove the following subcategories and all the "
                                           "items they might contain?";
    QTest::newRow("every category") << -1 << false << true
                                    << QStringList({QStringLiteral("Documents"), QStringLiteral("Music")})
                                    << "Are you sure you want to remove the following categories and all the "
                                       "subcategories and items they might contain?";
}

// dialogOpen must be true while the question is up and false again afterwards, the dialog must be
// modal to the shelf, and Cancel must leave ok false and every category in place.
void TestCabinetCategories::questionListsWhatGoes()
{
    QFETCH(int, key);
    QFETCH(bool, subcategoriesOnly);
    QFETCH(bool, recurse);
    QFETCH(QStringList, names);
    QFETCH(QString, message);
    VorendaShelf shelf;
    fillCabinet(shelf);

    QString shownMessage;
    QStringList shownNames;
    QWidget* modalTo = nullptr;
    bool busyWhileAsked = false;
    // The step runs while the request waits for its answer, so everything it records is the state
    // during the question. It then clicks Cancel.
    std::unique_ptr<QuestionDriver> driver(answerRemoveQuestion([&](QWidget* window) {
        auto* dialog = static_cast<RemoveWarningDialog*>(window);
        shownMessage = dialog->questionLabel->text();
        for (int i = 0; i < dialog->listWidget->count(); ++i)
            shownNames << dialog->listWidget->item(i)->text();
        modalTo = dialog->modalParent();
        busyWhileAsked = shelf.dialogOpen;
        dialog->cancelButton->click();
    }));
    // ok starts true, so a request that never wrote it could not pass the check that it is false.
    bool ok = true;
    shelf.onDeleteCategoryRequest(key, subcategoriesOnly, recurse, &ok);

    QVERIFY(driver->ran());
    QVERIFY(!ok);
    QCOMPARE(shownMessage, message);
    QCOMPARE(shownNames, names);
    QCOMPARE(modalTo, &shelf);
    QVERIFY(busyWhileAsked);
    QVERIFY(!shelf.dialogOpen);
    // Cancel leaves everything in place.
    QCOMPARE(shelf.view->getCategoryHeaderList(-1, true).count(), 3);
}

void TestCabinetCategories::refusedWithoutAQuestion_data()
{
    // Each row must be refused before any dialog appears: kiosk mode for one category or for every
    // category, a key that names no category, and subcategoriesOnly on Music, which has none.
    QTest::addColumn<bool>("kiosk");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("subcategoriesOnly");
    QTest::newRow("kiosk mode") << true << 0 << false;
    QTest::newRow("kiosk mode, every category") << true << -1 << false;
    QTest::newRow("no such category") << false << 42 << false;
    QTest::newRow("no subcategories") << false << 2 << true;
}

void TestCabinetCategories::refusedWithoutAQuestion()
{
    QFETCH(bool, kiosk);
    QFETCH(int, key);
    QFETCH(bool, subcategoriesOnly);
    VorendaShelf shelf;
    fillCabinet(shelf);
    shelf.kiosk = kiosk;
    // The step would confirm, so a dialog shown in error would also remove something; ran() must
    // stay false.
    std::unique_ptr<QuestionDriver> driver(
        answerRemoveQuestion([](QWidget* window) { static_cast<RemoveWarningDialog*>(window)->okButton->click(); }));
    bool ok = true;
    shelf.onDeleteCategoryRequest(key, subcategoriesOnly, true, &ok);
    QVERIFY(!driver->ran());
    QVERIFY(!ok);
    QVERIFY(!shelf.dialogOpen);
}

// A request for Music made from inside the open question must be refused at once: innerOk turns
// false and only one remove dialog is visible. The confirmed outer request still succeeds and
// clears dialogOpen.
void TestCabinetCategories::secondRequestIsRefusedWhileOneIsOpen()
{
    VorendaShelf shelf;
    fillCabinet(shelf);
    bool innerOk = true;
    int questionsSeen = 0;
    std::unique_ptr<QuestionDriver> driver(answerRemoveQuestion([&](QWidget* window) {
        const auto countQuestions = [] {
            int count = 0;
            for (QWidget* top : QApplication::topLevelWidgets())
                count += top->isVisible() && qobject_cast<RemoveWarningDialog*>(top);
            return count;
        };
        shelf.onDeleteCategoryRequest(2, false, true, &innerOk);
        questionsSeen = countQuestions();
        static_cast<RemoveWarningDialog*>(window)->okButton->click();
    }));
    // ok starts false here, so only a confirmed removal can set it.
    bool ok = false;
    shelf.onDeleteCategoryRequest(0, false, true, &ok);
    QVERIFY(driver->ran());
    QVERIFY(!innerOk);
    QCOMPARE(questionsSeen, 1);
    QVERIFY(ok);
    QVERIFY(!shelf.dialogOpen);
}

// OK is clicked, yet category 0 was already removed while the question was up, so the request must
// report false and clear dialogOpen.
void TestCabinetCategories::categoryGoneDuringTheQuestionIsNotRemoved()
{
    VorendaShelf shelf;
    fillCabinet(shelf);
    std::unique_ptr<QuestionDriver> driver(answerRemoveQuestion([&](QWidget* window) {
        // Something else removes the category and its items while the user decides.
        shelf.view->removeCategory(0, false, true, true);
        static_cast<RemoveWarningDialog*>(window)->okButton->click();
    }));
    bool ok = true;
    shelf.onDeleteCategoryRequest(0, false, true, &ok);
    QVERIFY(driver->ran());
    QVERIFY(!ok);
    QVERIFY(!shelf.dialogOpen);
}

void TestCabinetCategories::cabinetDeletedDuringTheQuestion()
{
    // The shelf is made on the heap so the step can delete it while its own request is waiting.
    // The QPointer turns null on deletion, which proves the delete happened, and ok, which lives
    // on this stack, must still come back false.
    auto* shelf = new VorendaShelf;
    fillCabinet(*shelf);
    QPointer<VorendaShelf> guard(shelf);
    std::unique_ptr<QuestionDriver> driver(answerRemoveQuestion([&](QWidget*) { delete shelf; }));
    bool ok = true;
    shelf->onDeleteCategoryRequest(-1, false, true, &ok);
    QVERIFY(driver->ran());
    QVERIFY(!guard);
    QVERIFY(!ok);
}

void TestCabinetCategories::removalDeletesOnlyThePicturesOfItemsThatLeave_data()
{
    // kept lists the items whose pictures must survive, and each picture is named after its item.
    // The rows trace the tree: recursing from Documents' subcategories removes letter and draft;
    // without recursion only letter goes; Documents alone removes only doc; -1 removes all four.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("subcategoriesOnly");
    QTest::addColumn<bool>("recurse");
    QTest::addColumn<QStringList>("kept");
    // Documents (0) holds "doc", its subcategory Letters (1) holds "letter", whose
    // subcategory Drafts (3) holds "draft"; Music (2) holds "song".
    QTest::newRow("subcategories only") << 0 << true << true
                                        << QStringList({QStringLiteral("doc"), QStringLiteral("song")});
    QTest::newRow("subcategories only, not recursing")
        << 0 << true << false << QStringList({QStringLiteral("doc"), QStringLiteral("draft"), QStringLiteral("song")});
    QTest::newRow("category alone") << 0 << false << false
                                    << QStringList(
                                           {QStringLiteral("letter"), QStringLiteral("draft"), QStringLiteral("song")});
    QTest::newRow("category with subcategories") << 0 << false << true << QStringList({QStringLiteral("song")});
    QTest::newRow("every category") << -1 << false << true << QStringList();
}

void TestCabinetCategories::removalDeletesOnlyThePicturesOfItemsThatLeave()
{
    QFETCH(int, key);
    QFETCH(bool, subcategoriesOnly);
    QFETCH(bool, recurse);
    QFETCH(QStringList, kept);
    VorendaShelf shelf;
    addCabinetCategory(shelf, 0, QStringLiteral("Documents"));
    addCabinetCategory(shelf, 1, QStringLiteral("Letters"), 0);
    addCabinetCategory(shelf, 2, QStringLiteral("Music"));
    addCabinetCategory(shelf, 3, QStringLiteral("Drafts"), 1);
    const QDir cache(VorendaGlobal::getCacheLocation());
    // mkpath(".") makes the cache folder itself, since cleanup removed it after the previous test.
    QVERIFY(cache.mkpath(QStringLiteral(".")));
    const QList<QPair<int, QString>> items = {{0, QStringLiteral("doc")},
                                              {1, QStringLiteral("letter")},
                                              {3, QStringLiteral("draft")},
                                              {2, QStringLiteral("song")}};
    QStringList all;
    for (const auto& entry : items) {
        MyThumbnailItem* item = addCabinetItem(shelf, entry.first, entry.second);
        // Every item gets type 1 and a thumbnail file named after the item, saved in the cache as
        // an 8 by 8 PNG; the save must succeed.
        item->properties.type = 1;
        item->properties.thumbnail = entry.second + QStringLiteral(".png");
        QVERIFY(cardPicture(8, 8, Qt::red).save(cache.absoluteFilePath(item->properties.thumbnail), "PNG"));
        all << entry.second;
    }
    // The model is reset after all four items are added and before the request.
    shelf.view->resetModel();

    std::unique_ptr<QuestionDriver> driver(
        answerRemoveQuestion([](QWidget* window) { static_cast<RemoveWarningDialog*>(window)->okButton->click(); }));
    bool ok = false;
    // The step confirms, and ok starts false, so it turns true only if the removal went ahead.
    shelf.onDeleteCategoryRequest(key, subcategoriesOnly, recurse, &ok);
    QVERIFY(driver->ran());
    QVERIFY(ok);
    // Deleted by the cache's writer: those that leave go, then the others still stand.
    for (const QString& name : qAsConst(all))
        if (!kept.contains(name))
            QTRY_VERIFY2(!cache.exists(name + QStringLiteral(".png")), qPrintable(name));
    // The kept pictures are checked only after the waits above, so a late deletion of one of them
    // has had time to happen.
    for (const QString& name : qAsConst(kept))
        QVERIFY2(cache.exists(name + QStringLiteral(".png")), qPrintable(name));
}

VORENDA_TEST_MAIN(TestCabinetCategories)

#include "tst_cabinetcategories.moc"
