/*
 * Checks the two ways the cabinet removes things: onDeleteItemsRequest for chosen items, and
 * CabinetCommands::deleteCabinet for the whole cabinet. Each test builds a VorendaShelf with image
 * items whose pictures are saved into a freshly emptied cache. It then sets up a QuestionDriver
 * that answers the next visible dialog of one type, starts the removal, and checks the ok flag,
 * the item count, the shelfRemoved signal and which files still exist. The driver must exist
 * before the removal call, because that call only returns once the question it opens has been
 * answered.
 */
#include "TestEnvironment.h"

#include "CabinetCommands.h"
#include "CabinetTestFixtures.h"
#include "DockableWidget.h"
#include "QuestionDriver.h"
#include "RemoveWarningDialog.h"
#include "SafariBookmarksParser.h"
#include "ShelfDataFile.h"
#include "TextFunctions.h"

#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalSpy>

// Removing items and deleting a whole cabinet: both ask first, and only what really
// leaves takes its cached picture with it.
class TestDeleting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void removalAsksWithTheNamesInOrder_data();
    void removalAsksWithTheNamesInOrder();
    void removalIsRefusedWithoutAQuestion_data();
    void removalIsRefusedWithoutAQuestion();
    void itemsGoneDuringTheQuestionAreLeftAlone();
    void lockedDuringTheQuestionRemovesNothing_data();
    void lockedDuringTheQuestionRemovesNothing();
    void deleteKeyRemovesOnlyAfterYes();
    void deletingTheCabinetRemovesItsFileAndPictures_data();
    void deletingTheCabinetRemovesItsFileAndPictures();
    void deleteQuestionTellsOfKeptCopies_data();
    void deleteQuestionTellsOfKeptCopies();

private:
    // An image item whose picture is a file of its own in the cache.
    static MyThumbnailItem* addImageItem(VorendaShelf& shelf, const QString& name);
    static QString cachePath(const MyThumbnailItem* item);
    static QuestionDriver* answerRemoval(bool yes, QStringList* names = nullptr);
};

// Runs once for the whole run, before any test. It sets the globals and then loads VorendaGlobal,
// from which every test later reads its cache and data locations.
void TestDeleting::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
}

void TestDeleting::init()
{
    // Runs before each test. The cache is emptied and made again, so any picture found there can
    // only be one the current test wrote, and a failed mkpath stops the test before anything is
    // saved.
    QDir(VorendaGlobal::getCacheLocation()).removeRecursively();
    QVERIFY(QDir().mkpath(VorendaGlobal::getCacheLocation()));
}

MyThumbnailItem* TestDeleting::addImageItem(VorendaShelf& shelf, const QString& name)
{
    // Each item gets a red 64 x 64 PNG in the cache, named from a hash of its target. Two items
    // with the same name would therefore share one picture file.
    MyThumbnailItem* item = addCabinetItem(shelf, -1, name);
    item->properties.type = 1;
    item->properties.target = QStringLiteral("/pictures/") + name + QStringLiteral(".png");
    item->properties.thumbnail = getHash(item->properties.target) + QLatin1Char('.');
    cardPicture(64, 64, Qt::red).save(cachePath(item), "PNG");
    return item;
}

QString TestDeleting::cachePath(const MyThumbnailItem* item)
{
    // The thumbnail field holds only a file name, so the full path is resolved against the cache
    // location each time it is asked for.
    return QDir(VorendaGlobal::getCacheLocation()).absoluteFilePath(item->properties.thumbnail);
}

// The caller owns the returned driver. Once a RemoveWarningDialog is visible, the driver copies
// its list rows into names in row order (when names is given), then clicks OK for yes or Cancel
// otherwise.
QuestionDriver* TestDeleting::answerRemoval(bool yes, QStringList* names)
{
    return new QuestionDriver(QuestionDriver::visible<RemoveWarningDialog>(), [yes, names](QWidget* window) {
        auto* dialog = static_cast<RemoveWarningDialog*>(window);
        if (names) {
            for (int i = 0; i < dialog->listWidget->count(); ++i)
                names->append(dialog->listWidget->item(i)->text());
        }
        (yes ? dialog->okButton : dialog->cancelButton)->click();
    });
}

void TestDeleting::removalAsksWithTheNamesInOrder_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("confirmed") << true;
    QTest::newRow("declined") << false;
}

void TestDeleting::removalAsksWithTheNamesInOrder()
{
    QFETCH(bool, yes);
    VorendaShelf shelf;
    MyThumbnailItem* first = addImageItem(shelf, QStringLiteral("Sunset"));
    MyThumbnailItem* second = addImageItem(shelf, QStringLiteral("Harbour"));
    MyThumbnailItem* third = addImageItem(shelf, QStringLiteral("Dunes"));
    MyThumbnailItem* staying = addImageItem(shelf, QStringLiteral("Forest"));

    QStringList shown;
    std::unique_ptr<QuestionDriver> driver(answerRemoval(yes, &shown));
    // ok starts as the opposite of the expected answer, so the later comparison proves the call
    // wrote ok in both rows.
    bool ok = !yes;
    // The null entry is skipped, so the question lists three names, in the order the list gives
    // them.
    shelf.onDeleteItemsRequest({first, nullptr, second, third}, &ok);

    QVERIFY(driver->ran());
    QCOMPARE(shown, QStringList({QStringLiteral("Sunset"), QStringLiteral("Harbour"), QStringLiteral("Dunes")}));
    QCOMPARE(ok, yes);
    // dialogOpen must be cleared once the question closes; otherwise the next request would be
    // refused as if another question were still open.
    QVERIFY(!shelf.dialogOpen);
    // The pictures go, by the cache's writer; the caller takes the items out of the view.
    for (MyThumbnailItem* item : {first, second, third})
        QTRY_COMPARE(QFile::exists(cachePath(item)), !yes);
    // An item that was not asked about keeps its picture, even after a yes.
    QVERIFY(QFile::exists(cachePath(staying)));
    QCOMPARE(shelf.view->getAllItems().size(), 4);
}

// Each row gives one reason to refuse: kiosk mode, a question already open, or a list holding
// nothing but null.
void TestDeleting::removalIsRefusedWithoutAQuestion_data()
{
    QTest::addColumn<bool>("kiosk");
    QTest::addColumn<bool>("questionOpen");
    QTest::addColumn<bool>("noItems");
    QTest::newRow("kiosk mode") << true << false << false;
    QTest::newRow("another question open") << false << true << false;
    QTest::newRow("only null items") << false << false << true;
}

void TestDeleting::removalIsRefusedWithoutAQuestion()
{
    QFETCH(bool, kiosk);
    QFETCH(bool, questionOpen);
    QFETCH(bool, noItems);
    VorendaShelf shelf;
    MyThumbnailItem* item = addImageItem(shelf, QStringLiteral("Sunset"));
    shelf.kiosk = kiosk;
    shelf.dialogOpen = questionOpen;
    std::unique_ptr<QuestionDriver> driver(answerRemoval(true));
    // ok starts true, so reading false afterwards shows the refusal set it. The driver never
    // running shows that no dialog appeared.
    bool ok = true;
    shelf.onDeleteItemsRequest(noItems ? QList<AbstractThumbnailItem*>{nullptr} : QList<AbstractThumbnailItem*>{item},
                               &ok);
    QVERIFY(!ok);
    QVERIFY(!driver->ran());
    QVERIFY(QFile::exists(cachePath(item)));
}

// The question lets everything else run; an item deleted meanwhile is neither touched
// nor reported as removable.
void TestDeleting::itemsGoneDuringTheQuestionAreLeftAlone()
{
    VorendaShelf shelf;
    MyThumbnailItem* going = addImageItem(shelf, QStringLiteral("Sunset"));
    MyThumbnailItem* staying = addImageItem(shelf, QStringLiteral("Harbour"));
    // The path is taken now, because once the answer has removed the item, going is no longer
    // read.
    const QString goingPath = cachePath(going);
    std::unique_ptr<QuestionDriver> driver(
        new QuestionDriver(QuestionDriver::visible<RemoveWarningDialog>(), [&](QWidget* window) {
            // The item leaves the view while the question is still open, before OK is clicked.
            shelf.view->removeItem(going, true);
            static_cast<RemoveWarningDialog*>(window)->okButton->click();
        }));
    bool ok = false;
    shelf.onDeleteItemsRequest({going}, &ok);
    QVERIFY(driver->ran());
    // With the only listed item gone, a yes leaves nothing to remove, so ok stays false and its
    // picture stays.
    QVERIFY(!ok);
    QVERIFY(QFile::exists(goingPath));
    QVERIFY(QFile::exists(cachePath(staying)));
}

// Three removals that each ask first: chosen items, a category with its subcategories, and the
// whole cabinet.
void TestDeleting::lockedDuringTheQuestionRemovesNothing_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("items") << "items";
    QTest::newRow("a category") << "category";
    QTest::newRow("the cabinet") << "cabinet";
}

// A question waits in a loop of its own, while another window of the program (the
// personalization panel) can lock the cabinet; a yes given after the lock removes nothing.
void TestDeleting::lockedDuringTheQuestionRemovesNothing()
{
    QFETCH(QString, what);
    // A QPointer lets the test check that the cabinet was not deleted; at the end it is deleted by
    // hand.
    QPointer<VorendaShelf> shelf = new VorendaShelf;
    fillCabinet(*shelf);
    MyThumbnailItem* item = addImageItem(*shelf, QStringLiteral("Sunset"));
    const int items = shelf->view->getAllItems().size();
    // No row may emit shelfRemoved, not even the cabinet row.
    QSignalSpy removed(shelf.data(), &VorendaShelf::shelfRemoved);
    // The answer locks the cabinet first and only then says yes. qobject_cast picks the right
    // button: OK on a RemoveWarningDialog, or Yes on the QMessageBox the cabinet deletion shows.
    const auto lockThenYes = [&shelf](QWidget* window) {
        shelf->onToggleKioskMode();
        if (auto* removal = qobject_cast<RemoveWarningDialog*>(window))
            removal->okButton->click();
        else
            static_cast<QMessageBox*>(window)->button(QMessageBox::Yes)->click();
    };
    std::unique_ptr<QuestionDriver> driver;
    // The driver has to wait for the dialog type that this row's removal opens.
    if (what == QLatin1String("cabinet")) {
        driver = std::make_unique<QuestionDriver>(QuestionDriver::visible<QMessageBox>(), lockThenYes);
        CabinetCommands(*shelf).deleteCabinet();
    } else {
        driver = std::make_unique<QuestionDriver>(QuestionDriver::visible<RemoveWarningDialog>(), lockThenYes);
        if (what == QLatin1String("items")) {
            bool ok = true;
            shelf->onDeleteItemsRequest({item}, &ok);
            QVERIFY(!ok);
        } else {
            shelf->doMenuAction(RemoveCategoryWithSubcategories, 0);
        }
    }
    QVERIFY(driver->ran());
    QVERIFY(shelf);
    // The toggle must have turned kiosk on, so the cabinet is assumed to start unlocked.
    QVERIFY(shelf->kiosk);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(shelf->view->getAllItems().size(), items);
    // fillCabinet's categories must all survive the category row, three headers in all.
    QCOMPARE(shelf->view->getCategoryHeaderList(-1, true).size(), 3);
    QVERIFY(QFile::exists(cachePath(item)));
    delete shelf.data();
}

void TestDeleting::deleteKeyRemovesOnlyAfterYes()
{
    VorendaShelf shelf;
    MyThumbnailItem* item = addImageItem(shelf, QStringLiteral("Sunset"));
    addImageItem(shelf, QStringLiteral("Harbour"));
    // The model is reset and laid out so that the view holds the items the selection and the key
    // press act on.
    shelf.view->resetModel();
    shelf.view->updateLayout();
    shelf.view->clearSelection();
    item->setSelected(true);
    // The first pass declines and both items stay; the selection survives, so the second pass
    // confirms the same item and one is left.
    for (bool yes : {false, true}) {
        std::unique_ptr<QuestionDriver> driver(answerRemoval(yes));
        // Unlike a direct call to onDeleteItemsRequest, the Delete key also takes the confirmed
        // item out of the view.
        QTest::keyClick(shelf.view, Qt::Key_Delete);
        QVERIFY(driver->ran());
        QCOMPARE(shelf.view->getAllItems().size(), yes ? 1 : 2);
    }
}

void TestDeleting::deletingTheCabinetRemovesItsFileAndPictures_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("kiosk");
    QTest::newRow("confirmed") << true << false;
    QTest::newRow("declined") << false << false;
    // In kiosk mode a yes is given but never asked for: no question appears and nothing goes.
    QTest::newRow("kiosk mode") << true << true;
}

void TestDeleting::deletingTheCabinetRemovesItsFileAndPictures()
{
    QFETCH(bool, yes);
    QFETCH(bool, kiosk);
    QPointer<VorendaShelf> shelf = new VorendaShelf;
    shelf->id = QStringLiteral("0123456789abcdef0123456789abcdef");
    shelf->fileName = shelf->id + QStringLiteral(".dat");
    // init makes only the cache, so the data location must be created here.
    QVERIFY(QDir().mkpath(VorendaGlobal::getDataLocation()));
    const QString dataFile = ShelfDataFile::path(*shelf);
    QVERIFY(!dataFile.isEmpty());
    {
        QFile file(dataFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<!DOCTYPE Vorenda-CabinetData>\n<Cabinet/>\n");
    }
    // A copy kept of it once it was damaged: a missing cabinet file is read from one.
    const QString keptCopy = dataFile + QStringLiteral(".damaged-20260101-000000");
    // This copy sits beside the data file and must go with the cabinet when deletion is confirmed.
    QVERIFY(QFile::copy(dataFile, keptCopy));
    const QString picture = cachePath(addImageItem(*shelf, QStringLiteral("Sunset")));
    // The cabinet is shown so the test can check that a confirmed deletion hides it.
    shelf->show();
    shelf->kiosk = kiosk;

    QSignalSpy removed(shelf.data(), &VorendaShelf::shelfRemoved);
    std::unique_ptr<QuestionDriver> driver(
        new QuestionDriver(QuestionDriver::visible<QMessageBox>(), [yes](QWidget* window) {
            auto* box = static_cast<QMessageBox*>(window);
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        }));
    CabinetCommands(*shelf).deleteCabinet();

    // Only a yes outside kiosk mode deletes. For example, the kiosk row (yes true, kiosk true)
    // gives gone false and a driver that never ran.
    const bool gone = yes && !kiosk;
    QCOMPARE(driver->ran(), !kiosk);
    QCOMPARE(removed.count(), gone ? 1 : 0);
    QCOMPARE(QFile::exists(dataFile), !gone);
    QCOMPARE(QFile::exists(keptCopy), !gone);
    if (gone) {
        QVERIFY(!shelf->isVisible());
        // Nothing the helpers and readers still hold reaches it any more.
        for (ThumbnailClient* client : std::initializer_list<ThumbnailClient*>{
                 shelf->kestrimClient, shelf->tulmarClient, shelf->dovalinClient, shelf->sarnekClient})
            QVERIFY(client->aborted());
        QVERIFY(shelf->weblocParser->aborted());
        QVERIFY(shelf->bookmarksParser->aborted());
        // The cabinet object is deleted after deleteCabinet returns, so the test waits for the
        // pointer to become null.
        QTRY_VERIFY(shelf.isNull());
        // Deleted by the cache's writer.
        QTRY_VERIFY(!QFile::exists(picture));
    } else {
        QVERIFY(QFile::exists(picture));
        QCOMPARE(shelf->view->getAllItems().size(), 1);
        // After a decline, the cabinet and the kept copy are removed by hand, so the next row
        // starts without them.
        delete shelf.data();
        QFile::remove(keptCopy);
    }
}

void TestDeleting::deleteQuestionTellsOfKeptCopies_data()
{
    QTest::addColumn<int>("copies");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
}

// A kept copy of a damaged data file may be all that is left of items the cabinet could
// not read: the question says that they go with the cabinet.
void TestDeleting::deleteQuestionTellsOfKeptCopies()
{
    QFETCH(int, copies);
    VorendaShelf shelf;
    // A different id from the other deletion test keeps the two tests' data files apart.
    shelf.id = QStringLiteral("0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f");
    shelf.fileName = shelf.id + QStringLiteral(".dat");
    QVERIFY(QDir().mkpath(VorendaGlobal::getDataLocation()));
    const QString dataFile = ShelfDataFile::path(shelf);
    QStringList kept;
    for (int i = 1; i <= copies; ++i) {
        // The copies are named with suffixes 1 to copies beside the data file, each holding an
        // unfinished item.
        kept << dataFile + QStringLiteral(".damaged-20260101-00000%1").arg(i);
        QFile copy(kept.last());
        QVERIFY(copy.open(QIODevice::WriteOnly));
        QVERIFY(copy.write("<Root><Uncategorized><Item name=\"Only here\"") > 0);
    }
    shelf.show();

    QString asked;
    std::unique_ptr<QuestionDriver> driver(
        new QuestionDriver(QuestionDriver::visible<QMessageBox>(), [&asked](QWidget* window) {
            auto* box = static_cast<QMessageBox*>(window);
            asked = box->text();
            box->button(QMessageBox::No)->click();
        }));
    CabinetCommands(shelf).deleteCabinet();
    QVERIFY(driver->ran());
    QVERIFY(asked.startsWith(QStringLiteral("Are you sure you want to delete this Cabinet")));
    // The copies' suffix appears in the text only when at least one copy exists.
    QCOMPARE(asked.contains(QStringLiteral(".damaged-")), copies > 0);
    if (copies > 0)
        QVERIFY2(asked.contains(QStringLiteral("(%1, named").arg(copies)), qPrintable(asked));
    // init empties only the cache, so the copies are removed here to keep the next row clean.
    for (const QString& copy : qAsConst(kept)) {
        QVERIFY(QFile::exists(copy)); // declined: every copy stays
        QFile::remove(copy);
    }
}

VORENDA_TEST_MAIN(TestDeleting)
#include "tst_deleting.moc"
