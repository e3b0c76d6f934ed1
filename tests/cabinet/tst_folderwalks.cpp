/*
 * Tests how a cabinet (VorendaShelf) fills itself from folders, standard places, application
 * entries and browser bookmarks. Each test makes a fresh cabinet with newCabinet and starts work
 * through addItems, onCreateItem, a walk command or doMenuAction. Modal questions are answered by
 * QuestionDriver callbacks as soon as they become visible. The test then waits on a QSignalSpy of
 * RecurseDirThread::finished or SafariBookmarksParser::finished and compares the result through
 * contents() as sorted "name@Category/Sub" strings. State shared across test functions is the
 * trees folder and the cabinet counter, the AddProgressWidget singleton, the GTK bookmarks file
 * and the Chromium profile, and cleanup or the tests themselves reset these between runs.
 */
#include "MenuEntries.h"
#include "TestEnvironment.h"

#include "AddProgressWidget.h"
#include "BookmarksWarningDialog.h"
#include "CategoryHeaderItem.h"
#include "FolderWarningDialog.h"
#include "MyThumbnailItem.h"
#include "MyThumbnailView.h"
#include "QuestionDriver.h"
#include "RecurseDirThread.h"
#include "SafariBookmarksParser.h"
#include "ShelfDataFile.h"
#include "ShelfParts.h"
#include "SubfoldersWarningDialog.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QLineEdit>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// A cabinet filling itself from folders: dropped folders with the folder and
// subfolder questions, pausing and aborting through the progress window, the
// standard places, application entries, and a cabinet deleted while it walks.
class TestFolderWalks : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase runs once before every other slot and cleanup after each one, so every cabinet
    // is made after the globals are loaded and every test starts with the progress window closed.
    void initTestCase();
    void cleanup();
    void folderQuestionAnswers_data();
    void folderQuestionAnswers();
    void subfolderAnswers_data();
    void subfolderAnswers();
    void subfolderQuestionOncePerWalk();
    void pausedWalk_data();
    void pausedWalk();
    void abortReachesOnlyItsOwnCabinet();
    void answerAfterAbortIsDropped();
    void allShortcutsAddThirteenGroupsOnce();
    void favoritesAreBookmarkedFolders();
    void fileDialogsAddChosenPaths();
    void applicationsAreDesktopEntries_data();
    void applicationsAreDesktopEntries();
    void deletedCabinetStopsAndIsNotSaved();
    void bookmarkFolderAnswers_data();
    void bookmarkFolderAnswers();
    void bookmarksCommand_data();
    void bookmarksCommand();
    void bookmarkImportPausesAndAborts();
    void bookmarkBoundIsTold();

private:
    // Writes `json` as the bookmarks of a Chromium profile of this user; an empty text
    // removes them.
    static bool writeChromiumBookmarks(const QByteArray& json);
    // Answers the bookmark folder question, once it shows, with "keep the folders";
    // runs `whileAsked` first.
    static std::unique_ptr<QuestionDriver> keepFoldersWhenAsked(const std::function<void()>& whileAsked = {});
    // Makes a cabinet with a fresh id and removes any data file already left under that id, so a
    // saved file found later can only come from this test.
    std::unique_ptr<VorendaShelf> newCabinet();
    // Every item as "name@Category/Subcategory" ("name@" outside categories), sorted.
    static QStringList contents(const VorendaShelf& shelf);
    // Returns true once the spy has recorded at least `count` finished signals, or false as soon
    // as one 10 second wait passes with no new signal.
    static bool waitForWalkEnd(QSignalSpy& finished, int count = 1);
    // Builds a new folder under `trees` that holds each relative path as a one-byte file, making
    // parent folders as needed, and returns its root.
    QString makeTree(const QStringList& files);
    // The GTK file manager's bookmarks of the test home, one line each.
    static bool writeGtkBookmarks(const QStringList& lines);
    // A folder in the test home, made when missing.
    static QString homeFolder(const QString& name);

    // Holds every tree made by the running test function; makeTree creates it on first use and
    // cleanup drops it, which deletes the folders on disk.
    std::unique_ptr<QTemporaryDir> trees;
    // Counts the cabinets made during the whole run and is never reset, so ids stay distinct
    // across test functions and data rows.
    int cabinets = 0;
};

void TestFolderWalks::initTestCase()
{
    // The test environment's globals are set up before VorendaGlobal loads.
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
}

void TestFolderWalks::cleanup()
{
    // The progress window is one instance shared by all tests, so a window left open or paused by
    // one test could otherwise be seen by the next.
    AddProgressWidget::instance()->close();
    // Deleting the temporary folder removes every tree the test built.
    trees.reset();
    // Removes the GTK bookmarks so the next test's favorites and places start from none.
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                  + QStringLiteral("/gtk-3.0/bookmarks"));
}

std::unique_ptr<VorendaShelf> TestFolderWalks::newCabinet()
{
    auto shelf = std::make_unique<VorendaShelf>();
    // The counter is written as 32 hex digits padded with zeros; the third cabinet, for example,
    // gets thirty-one zeros followed by "3".
    shelf->id = QStringLiteral("%1").arg(++cabinets, 32, 16, QLatin1Char('0'));
    shelf->fileName = shelf->id + QStringLiteral(".dat");
    // A data file with this id from an earlier run would make the "was saved" checks pass on its
    // own.
    QFile::remove(ShelfDataFile::path(*shelf));
    return shelf;
}

QStringList TestFolderWalks::contents(const VorendaShelf& shelf)
{
    QStringList lines;
    const QList<AbstractThumbnailItem*> items = shelf.view->getAllItems();
    for (AbstractThumbnailItem* item : items) {
        QStringList path;
        // Climbs from the item's category to the root through getCategoryParent until the key is
        // -1, prepending each header text so the root comes first. For c.txt in One/Deep the keys
        // are Deep, then One, then -1, which gives "c@One/Deep".
        for (int key = item->getCategoryKey(); key != -1; key = shelf.view->getCategoryParent(key))
            path.prepend(shelf.view->getCategoryHeader(key)->getText());
        // Every item in these cabinets is treated as a MyThumbnailItem; the names show without
        // extension (a.txt becomes "a").
        lines << static_cast<MyThumbnailItem*>(item)->properties.name + QLatin1Char('@') + path.join(QLatin1Char('/'));
    }
    // Sorting makes the comparison independent of the order in which walks add items.
    lines.sort();
    return lines;
}

bool TestFolderWalks::waitForWalkEnd(QSignalSpy& finished, int count)
{
    // One wait can return for a single signal while more are due; with count 2 and one signal
    // already recorded, the loop waits once more.
    while (finished.count() < count) {
        if (!finished.wait(10000))
            return false;
    }
    return true;
}

QString TestFolderWalks::makeTree(const QStringList& files)
{
    if (!trees)
        trees = std::make_unique<QTemporaryDir>();
    // Each tree is named by the number of entries already in the trees folder, so every call
    // inside one test function gets a name not used before.
    const QString root = trees->filePath(QStringLiteral("Tree%1").arg(QDir(trees->path()).count()));
    for (const QString& file : files) {
        const QString path = root + QLatin1Char('/') + file;
        // Makes the file's parent folders first, so "One/Deep/c.txt" creates both One and Deep.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write("x");
    }
    // Makes the root even when `files` is empty, so the returned folder always exists.
    QDir().mkpath(root);
    return root;
}

void TestFolderWalks::folderQuestionAnswers_data()
{
    // `option` is the object name of the radio button to choose, and `walks` tells whether the
    // answer starts a folder walk.
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("walks");

    const QString category = QStringLiteral("Drop");
    // The numbered rows follow the options of the folder question: a new category named after the
    // folder holding its files, the files alone, nothing, or the folder itself as one item.
    QTest::newRow("1 new category and contents")
        << "createRadioButton" << false
        << QStringList{QStringLiteral("a@") + category, QStringLiteral("b@") + category,
                       QStringLiteral("c@") + category}
        << true;
    QTest::newRow("2 contents only") << "recurseRadioButton" << false
                                     << QStringList{QStringLiteral("a@"), QStringLiteral("b@"), QStringLiteral("c@")}
                                     << true;
    // Skipping adds nothing and starts no walk.
    QTest::newRow("3 skip") << "skipRadioButton" << false << QStringList() << false;
    QTest::newRow("4 the folder as one item")
        << "asItemRadioButton" << false << QStringList{QStringLiteral("Drop@")} << false;
    // Cancel adds nothing even with "new category" chosen.
    QTest::newRow("cancel") << "createRadioButton" << true << QStringList() << false;
}

void TestFolderWalks::folderQuestionAnswers()
{
    QFETCH(QString, option);
    QFETCH(bool, cancel);
    QFETCH(QStringList, expected);
    QFETCH(bool, walks);

    auto shelf = newCabinet();
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("Drop"));
    QDir().mkpath(folder);
    for (const char* file : {"a.txt", "b.txt", "c.txt"}) {
        QFile out(folder + QLatin1Char('/') + QLatin1String(file));
        QVERIFY(out.open(QIODevice::WriteOnly));
    }
    // The spy is connected before the drop, so a walk that ends quickly is still counted.
    QSignalSpy finished(shelf->recurseDirThread, &RecurseDirThread::finished);

    // The driver answers the folder question as soon as it shows, picking the row's option and
    // pressing Cancel or OK.
    QuestionDriver driver(QuestionDriver::visible<FolderWarningDialog>(), [&](QWidget* window) {
        auto* question = static_cast<FolderWarningDialog*>(window);
        chooseOption(question->findChild<QRadioButton*>(option));
        (cancel ? question->cancelButton : question->okButton)->click();
    });
    AbstractThumbnailItem* made = nullptr;
    // Drops the folder on the cabinet outside any category; `made` is an out parameter that the
    // cabinet may fill with an item for the view to add.
    shelf->onCreateItem(QUrl::fromLocalFile(folder), QString(), -1, &made);
    // Every row's drop brings up the folder question.
    QVERIFY(driver.ran());
    // The view adds what its signal hands back.
    if (made)
        shelf->view->addItem(made, true);

    if (walks) {
        QVERIFY(waitForWalkEnd(finished));
        // The third argument of the finished signal is read as the aborted flag; a walk answered
        // with OK is expected not to be aborted.
        QCOMPARE(finished.first().at(2).toBool(), false);
        // The end of the walk saved the cabinet with its new items.
        QFile saved(ShelfDataFile::path(*shelf));
        // The data file is checked for each file's full local path, encoded as file names are on
        // disk.
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        for (const char* file : {"a.txt", "b.txt", "c.txt"})
            QVERIFY(text.contains(QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(file))));
    } else {
        // Skip, "as one item" and cancel must leave the walk thread idle with no finished signal
        // at all.
        QVERIFY(!shelf->recurseDirThread->isRunning());
        QCOMPARE(finished.count(), 0);
    }
    QCOMPARE(contents(*shelf), expected);
    // The cabinet's open-dialog flag must be cleared once the question is answered, whatever the
    // answer.
    QVERIFY(!shelf->dialogOpen);
}

void TestFolderWalks::subfolderAnswers_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("expected");
    // `aborted` is the flag expected in the finished signal.
    QTest::addColumn<bool>("aborted");

    // Subcategories follow the folders, nesting Deep under One, while a.txt at the root stays
    // outside any category.
    QTest::newRow("1 subcategories") << "createRadioButton" << false
                                     << QStringList{QStringLiteral("a@"), QStringLiteral("b@One"),
                                                    QStringLiteral("c@One/Deep"), QStringLiteral("d@Two")}
                                     << false;
    // All four files land in the cabinet with no categories.
    QTest::newRow("2 recurse without subcategories")
        << "recurseRadioButton" << false
        << QStringList{QStringLiteral("a@"), QStringLiteral("b@"), QStringLiteral("c@"), QStringLiteral("d@")} << false;
    // Only the root's own file is added.
    QTest::newRow("3 skip subfolders") << "skipRadioButton" << false << QStringList{QStringLiteral("a@")} << false;
    // Each top-level subfolder becomes one item named after it, and nothing below it is walked.
    QTest::newRow("4 subfolders as items")
        << "asItemsRadioButton" << false
        << QStringList{QStringLiteral("One@"), QStringLiteral("Two@"), QStringLiteral("a@")} << false;
    // Cancel aborts the walk after the root's own file has already been added.
    QTest::newRow("cancel") << "createRadioButton" << true << QStringList{QStringLiteral("a@")} << true;
}

void TestFolderWalks::subfolderAnswers()
{
    QFETCH(QString, option);
    QFETCH(bool, cancel);
    QFETCH(QStringList, expected);
    QFETCH(bool, aborted);

    const QString root = makeTree({QStringLiteral("a.txt"), QStringLiteral("One/b.txt"),
                                   QStringLiteral("One/Deep/c.txt"), QStringLiteral("Two/d.txt")});
    auto shelf = newCabinet();
    QSignalSpy finished(shelf->recurseDirThread, &RecurseDirThread::finished);
    int asked = 0;
    QuestionDriver driver(QuestionDriver::visible<SubfoldersWarningDialog>(), [&](QWidget* window) {
        auto* question = static_cast<SubfoldersWarningDialog*>(window);
        ++asked;
        chooseOption(question->findChild<QRadioButton*>(option));
        (cancel ? question->cancelButton : question->okButton)->click();
    });
    // Adds the tree outside any category; the walk runs on the cabinet's RecurseDirThread.
    shelf->addItems(-1, root, -1);
    QVERIFY(waitForWalkEnd(finished));

    // The tree has three subfolders, One, its child Deep and Two, but the question comes up only
    // once.
    QCOMPARE(asked, 1);
    QCOMPARE(finished.first().at(2).toBool(), aborted);
    QCOMPARE(contents(*shelf), expected);
    // The remembered answer is reset to -1 once the walk ends, so the next walk asks again.
    QCOMPARE(shelf->subfolderChoice, -1);
    // The progress window is gone once the walk ends.
    QVERIFY(!AddProgressWidget::visible());
    // Aborted or not, the end of the walk saves.
    QVERIFY(QFile::exists(ShelfDataFile::path(*shelf)));
}

void TestFolderWalks::subfolderQuestionOncePerWalk()
{
    const QString root =
        makeTree({QStringLiteral("One/a.txt"), QStringLiteral("Two/b.txt"), QStringLiteral("Three/c.txt")});
    auto shelf = newCabinet();
    QSignalSpy finished(shelf->recurseDirThread, &RecurseDirThread::finished);
    int asked = 0;
    auto answer = [&](QWidget* window) {
        ++asked;
        // Presses OK with whatever option the question shows first.
        static_cast<SubfoldersWarningDialog*>(window)->okButton->click();
    };

    {
        // Two jobs queued together make one walk: one question for both.
        QuestionDriver driver(QuestionDriver::visible<SubfoldersWarningDialog>(), answer);
        // The second addItems is queued while the first job is still running, and both jobs are
        // served by the one walk.
        shelf->addItems(-1, root, -1);
        shelf->addItems(-1, root + QStringLiteral("/Two"), -1);
        QVERIFY(waitForWalkEnd(finished));
    }
    QCOMPARE(asked, 1);
    // The two queued jobs end with a single finished signal.
    QCOMPARE(finished.count(), 1);

    // The next walk asks again.
    QuestionDriver driver(QuestionDriver::visible<SubfoldersWarningDialog>(), answer);
    // The same root walked again brings the question back, but the final list still holds only the
    // four items from the first walk.
    shelf->addItems(-1, root, -1);
    QVERIFY(waitForWalkEnd(finished, 2));
    QCOMPARE(asked, 2);
    // The second job's own files carry its own category, none.
    QCOMPARE(contents(*shelf),
             (QStringList{QStringLiteral("a@One"), QStringLiteral("b@"), QStringLiteral("b@Two"),
                          QStringLiteral("c@Three")}));
    // The counts show what the walks added.
    QCOMPARE(shelf->statusLabel->text(), QStringLiteral("3 Categories, 4 Items"));
}

// The four ways a paused walk can be ended in pausedWalk.
enum class PauseEnd { Continue, TitleBarClose, Abort, Locked };
// Lets QTest data columns carry PauseEnd values.
Q_DECLARE_METATYPE(PauseEnd)

void TestFolderWalks::pausedWalk_data()
{
    QTest::addColumn<PauseEnd>("end");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("aborted");
    // Every way except Abort and locking lets the walk go on to all four files.
    QTest::newRow("Continue") << PauseEnd::Continue << 4 << false;
    QTest::newRow("window closed") << PauseEnd::TitleBarClose << 4 << false;
    QTest::newRow("Abort") << PauseEnd::Abort << 1 << true;
    // Locked in kiosk mode, the cabinet takes nothing more: the walk ends as on Abort.
    QTest::newRow("cabinet locked") << PauseEnd::Locked << 1 << true;
}

void TestFolderWalks::pausedWalk()
{
    QFETCH(PauseEnd, end);
    QFETCH(int, items);
    QFETCH(bool, aborted);

    const QString root =
        makeTree({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt"), QStringLiteral("d.txt")});
    auto shelf = newCabinet();
    AddProgressWidget* panel = AddProgressWidget::instance();
    // Pausing before the walk starts means it stops right after its first item.
    panel->pause();
    QSignalSpy finished(shelf->recurseDirThread, &RecurseDirThread::finished);
    shelf->addItems(-1, root, -1);

    // The first item shows the window for this cabinet; the pause holds the walk there.
    QTRY_COMPARE(shelf->view->getAllItems().size(), 1);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->shelf, shelf.get());
    QCOMPARE(panel->nameLabel->text(), QStringLiteral("a"));
    // The progress window shows a thumbnail of the item, no larger than 60 by 60 pixels.
    QVERIFY(!panel->thumbnail->pixmap()->isNull());
    QVERIFY(panel->thumbnail->pixmap()->width() <= 60 && panel->thumbnail->pixmap()->height() <= 60);
    // After 200 ms the walk still holds one item and its thread reports it is waiting, which shows
    // the pause really holds.
    QTest::qWait(200);
    QCOMPARE(shelf->view->getAllItems().size(), 1);
    QVERIFY(shelf->recurseDirThread->waiting());
    QCOMPARE(finished.count(), 0);

    switch (end) {
    case PauseEnd::Continue:
        panel->pauseButton->click();
        break;
    case PauseEnd::TitleBarClose:
        // Waits until the window is exposed so the close goes through the window system, as a
        // title-bar close does.
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        panel->windowHandle()->close();
        break;
    case PauseEnd::Abort:
        panel->abortButton->click();
        break;
    case PauseEnd::Locked:
        // Toggling kiosk mode locks the cabinet while the walk is paused.
        shelf->onToggleKioskMode();
        break;
    }
    QVERIFY(waitForWalkEnd(finished));
    QCOMPARE(finished.first().at(2).toBool(), aborted);
    // Four items when the walk goes on, and only the first one after an abort or a lock.
    QCOMPARE(shelf->view->getAllItems().size(), items);
    QVERIFY(!panel->isVisible());
    // Ending the walk also clears the window's paused state, so the next walk is not held.
    QVERIFY(!panel->paused);
    // The cabinet is saved in each case.
    QVERIFY(QFile::exists(ShelfDataFile::path(*shelf)));
}

void TestFolderWalks::abortReachesOnlyItsOwnCabinet()
{
    const QString rootA = makeTree({QStringLiteral("a1.txt"), QStringLiteral("a2.txt"), QStringLiteral("a3.txt")});
    const QString rootB = makeTree({QStringLiteral("b1.txt"), QStringLiteral("Sub/b2.txt")});
    auto shelfA = newCabinet();
    auto shelfB = newCabinet();
    // A third cabinet that never walks checks that an abort does not spread to other cabinets.
    auto idle = newCabinet();
    QSignalSpy finishedA(shelfA->recurseDirThread, &RecurseDirThread::finished);
    QSignalSpy finishedB(shelfB->recurseDirThread, &RecurseDirThread::finished);
    QSignalSpy finishedIdle(idle->recurseDirThread, &RecurseDirThread::finished);

    AddProgressWidget* panel = AddProgressWidget::instance();
    // With the window paused, A's walk halts after its first item and the window shows A.
    panel->pause();
    shelfA->addItems(-1, rootA, -1);
    QTRY_COMPARE(panel->shelf, shelfA.get());

    // B adds without the window (it is A's) and stops at its subfolder question, its
    // report outstanding; there A's Continue and Abort are pressed.
    bool bStillWalking = false;
    // The callback runs while B waits at its subfolder question, after B has added b1 but before
    // it enters Sub.
    QuestionDriver driver(QuestionDriver::visible<SubfoldersWarningDialog>(), [&](QWidget* window) {
        QCOMPARE(contents(*shelfB), QStringList{QStringLiteral("b1@")});
        // B's items leave A's window alone.
        QCOMPARE(panel->shelf, shelfA.get());
        QCOMPARE(panel->nameLabel->text(), QStringLiteral("a1"));
        // Pressing Continue and then Pause again must release A, not B's outstanding report.
        panel->pauseButton->click();  // Continue
        panel->pauseButton->click();  // Pause again
        panel->abortButton->click();
        // Recorded before the question is answered, so it shows that A's Abort did not reach B.
        bStillWalking = !shelfB->recurseDirThread->aborted();
        // Had Continue answered B's report, this answer would come too late to keep
        // B out of its subfolder.
        auto* question = static_cast<SubfoldersWarningDialog*>(window);
        // Skipping the subfolder keeps b2 out.
        chooseOption(question->skipRadioButton);
        question->okButton->click();
    });
    shelfB->addItems(-1, rootB, -1);
    QVERIFY(waitForWalkEnd(finishedB));
    QVERIFY(driver.ran());
    QVERIFY(bStillWalking);
    // B's walk ends normally with only b1.
    QCOMPARE(finishedB.first().at(2).toBool(), false);
    QCOMPARE(contents(*shelfB), QStringList{QStringLiteral("b1@")});

    QVERIFY(waitForWalkEnd(finishedA));
    // A's walk ends aborted with fewer than its three files.
    QCOMPARE(finishedA.first().at(2).toBool(), true);
    QVERIFY(shelfA->view->getAllItems().size() < 3);
    // The idle cabinet saw no walk end and no abort.
    QCOMPARE(finishedIdle.count(), 0);
    QVERIFY(!idle->recurseDirThread->aborted());
}

void TestFolderWalks::answerAfterAbortIsDropped()
{
    const QString root = makeTree({QStringLiteral("a.txt"), QStringLiteral("Sub/b.txt")});
    auto shelf = newCabinet();
    QSignalSpy finished(shelf->recurseDirThread, &RecurseDirThread::finished);
    AddProgressWidget* panel = AddProgressWidget::instance();
    QuestionDriver driver(QuestionDriver::visible<SubfoldersWarningDialog>(), [&](QWidget* window) {
        // The progress window belongs to this walk; its Abort ends the walk while the
        // question is still open.
        QCOMPARE(panel->shelf, shelf.get());
        // Abort is pressed first, then OK, so the OK answer comes after the walk has already
        // ended.
        panel->abortButton->click();
        static_cast<SubfoldersWarningDialog*>(window)->okButton->click();
    });
    shelf->addItems(-1, root, -1);
    QVERIFY(waitForWalkEnd(finished));
    QVERIFY(driver.ran());
    QCOMPARE(finished.first().at(2).toBool(), true);
    // Only the root's file remains; the late OK made no item for Sub.
    QCOMPARE(contents(*shelf), QStringList{QStringLiteral("a@")});
    // The late OK did not make a category for Sub either.
    QVERIFY(!shelf->view->getCategoryHeader(0));
    // The late answer is not remembered either.
    QCOMPARE(shelf->subfolderChoice, -1);
}

// Writes the GTK 3 bookmarks file, one bookmark per line ending in a newline, with a URL that may
// be followed by a space and a label.
bool TestFolderWalks::writeGtkBookmarks(const QStringList& lines)
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/gtk-3.0/bookmarks");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    const QByteArray text = lines.join(QLatin1Char('\n')).toUtf8() + '\n';
    // Returns true only if the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Cleans the home path so the result matches paths the cabinet builds from the same location.
QString TestFolderWalks::homeFolder(const QString& name)
{
    const QString path = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::HomeLocation)) + QLatin1Char('/')
        + name;
    QDir().mkpath(path);
    return path;
}

// On a home with bookmarked folders and utility programs, every one of the thirteen
// places adds its group: a folder as one item each, the first bookmark under its
// label, and the utilities as a category of their own.
void TestFolderWalks::allShortcutsAddThirteenGroupsOnce()
{
    // Returns a standard location after creating it and cleaning its path, so it exists and
    // compares equal to the cabinet's targets.
    const auto folder = [](QStandardPaths::StandardLocation location) {
        const QString path = QStandardPaths::writableLocation(location);
        QDir().mkpath(path);
        return QDir::cleanPath(path);
    };
    // The trash's files folder under the generic data location is one of the places.
    const QString trash = folder(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files");
    QDir().mkpath(trash);
    const QString projects = homeFolder(QStringLiteral("Projects"));
    // Two bookmarks: Projects with the label "Work", and Recipes with no label.
    QVERIFY(writeGtkBookmarks({QUrl::fromLocalFile(projects).toString() + QStringLiteral(" Work"),
                               QUrl::fromLocalFile(homeFolder(QStringLiteral("Recipes"))).toString()}));
    // One utility entry and one graphics entry; only the utility ends up in the Utilities
    // subcategory.
    MenuEntries menus;
    QVERIFY(menus.add(QStringLiteral("calc.desktop"), "Type=Application\nName=Calculator\nCategories=Utility;\n"));
    QVERIFY(menus.add(QStringLiteral("viewer.desktop"), "Type=Application\nName=Viewer\nCategories=Graphics;\n"));
    // The twelve item targets in the order they are expected; the thirteenth group is the
    // Utilities subcategory. Projects is the first bookmark, and "/" is the file system.
    const QStringList expected{folder(QStandardPaths::HomeLocation),      folder(QStandardPaths::DesktopLocation),
                               folder(QStandardPaths::ApplicationsLocation), projects,
                               QStringLiteral("/"),                        folder(QStandardPaths::DocumentsLocation),
                               folder(QStandardPaths::PicturesLocation),   folder(QStandardPaths::MusicLocation),
                               folder(QStandardPaths::MoviesLocation),     folder(QStandardPaths::DownloadLocation),
                               trash,                                      folder(QStandardPaths::TempLocation)};

    auto shelf = newCabinet();
    // All places go into this category, and its key is passed to the command as the target
    // category.
    const int places = shelf->addCategory(QStringLiteral("Places"), -1)->getKey();
    QSignalSpy finished(shelf->recurseDirThread, &RecurseDirThread::finished);
    // runCommand returns true for a command it handles and starts the walk.
    QVERIFY(ShelfParts::of(*shelf).walks.runCommand(AllShortcuts, places));
    QVERIFY(waitForWalkEnd(finished));
    const QList<AbstractThumbnailItem*> first = shelf->view->getAllItems();
    QStringList targets;
    QStringList names;
    // Keeps only items directly in Places, in view order, which leaves out the Calculator inside
    // Utilities.
    for (AbstractThumbnailItem* item : first) {
        if (item->getCategoryKey() != places)
            continue;
        targets << static_cast<MyThumbnailItem*>(item)->properties.target;
        names << static_cast<MyThumbnailItem*>(item)->properties.name;
    }
    QCOMPARE(targets, expected);
    QCOMPARE(names.at(3), QStringLiteral("Work"));
    QCOMPARE(names.at(4), QStringLiteral("File System"));
    QCOMPARE(names.at(10), QStringLiteral("Trash"));
    QCOMPARE(names.at(11), QStringLiteral("System's Temporary Directory"));
    // The Documents place is named after its folder, while the places checked above get fixed
    // names.
    QCOMPARE(names.at(5), QFileInfo(expected.at(5)).fileName());
    const QList<CategoryHeaderItem*> subcategories = shelf->view->getCategoryHeaderList(places, false);
    QCOMPARE(subcategories.size(), 1);
    QCOMPARE(subcategories.first()->getText(), QStringLiteral("Utilities"));
    // Calculator is the only item inside Utilities; Viewer, a graphics entry, is not added there.
    QCOMPARE(contents(*shelf).filter(QStringLiteral("@Places/")), QStringList{QStringLiteral("Calculator@Places/Utilities")});

    // A second run over the same category adds no items and no headers; the lists compare equal to
    // the first run's.
    QVERIFY(ShelfParts::of(*shelf).walks.runCommand(AllShortcuts, places));
    QVERIFY(waitForWalkEnd(finished, 2));
    QCOMPARE(shelf->view->getAllItems(), first);
    QCOMPARE(shelf->view->getCategoryHeaderList(places, false), subcategories);
    // Commands that are no places are left to the caller.
    QVERIFY(!ShelfParts::of(*shelf).walks.runCommand(RenameSelectedItem, -1));
}

// Favorites are the folders bookmarked in the file manager that exist here, under
// their labels; without bookmarks or utilities their places add nothing at all.
void TestFolderWalks::favoritesAreBookmarkedFolders()
{
    // Four bookmarks: Projects labelled Work, Recipes unlabelled, Gone, which is deleted next, and
    // a remote sftp location.
    QVERIFY(writeGtkBookmarks({QUrl::fromLocalFile(homeFolder(QStringLiteral("Projects"))).toString()
                                   + QStringLiteral(" Work"),
                               QUrl::fromLocalFile(homeFolder(QStringLiteral("Recipes"))).toString(),
                               QUrl::fromLocalFile(homeFolder(QStringLiteral("Gone"))).toString() + QStringLiteral(" Gone"),
                               QStringLiteral("sftp://server/srv Server")}));
    // The Gone bookmark then points at a folder that no longer exists.
    QDir(homeFolder(QStringLiteral("Gone"))).removeRecursively();
    auto shelf = newCabinet();
    QVERIFY(ShelfParts::of(*shelf).walks.runCommand(AddFavorites, -1));
    // Checked right after the command returns, without waiting for a walk: only the existing local
    // folders are added, under their labels or folder names.
    QCOMPARE(contents(*shelf), (QStringList{QStringLiteral("Recipes@"), QStringLiteral("Work@")}));

    // An empty list leaves the bookmarks file with just a newline, so there are no bookmarks.
    QVERIFY(writeGtkBookmarks({}));
    MenuEntries menus;
    // A graphics entry alone gives the utilities place nothing to add.
    QVERIFY(menus.add(QStringLiteral("viewer.desktop"), "Type=Application\nName=Viewer\nCategories=Graphics;\n"));
    auto empty = newCabinet();
    QSignalSpy finished(empty->recurseDirThread, &RecurseDirThread::finished);
    // Each command is still handled, so runCommand returns true for it even though nothing is
    // added.
    for (MenuType command : {AddFavorites, FavoritesShortcut, UtilitiesShortcut})
        QVERIFY(ShelfParts::of(*empty).walks.runCommand(command, -1));
    QVERIFY(waitForWalkEnd(finished));
    // No item and no category header is left behind.
    QVERIFY(empty->view->getAllItems().isEmpty());
    QVERIFY(empty->view->getRootCategoryHeaderList().isEmpty());
}

void TestFolderWalks::fileDialogsAddChosenPaths()
{
    const QString root = makeTree(
        {QStringLiteral("a.txt"), QStringLiteral(".hidden"), QStringLiteral("b.txt"), QStringLiteral("Folder/c.txt")});
    auto shelf = newCabinet();
    // Makes a driver callback that opens `folder` in the file dialog and either rejects it when
    // `names` is empty, or types `names` into the file name field and accepts.
    const auto choose = [](const QString& folder, const QString& names) {
        return [folder, names](QWidget* window) {
            auto* dialog = static_cast<QFileDialog*>(window);
            dialog->setDirectory(folder);
            if (names.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(names);
            static_cast<QDialog*>(dialog)->accept();
        };
    };

    {
        // Hidden and vanished files are skipped; the folder is remembered.
        QuestionDriver driver(QuestionDriver::visible<QFileDialog>(),
                              choose(root, QStringLiteral("\"a.txt\" \".hidden\" \"b.txt\"")));
        // b.txt is removed before the command runs, so one chosen file has vanished by the time
        // the choice is handled.
        QFile::remove(root + QStringLiteral("/b.txt"));
        QVERIFY(ShelfParts::of(*shelf).walks.runCommand(AddFiles, -1));
        QVERIFY(driver.ran());
    }
    QCOMPARE(contents(*shelf), QStringList{QStringLiteral("a@")});
    // The folder of the chosen files is stored under the ItemsDir_ key with the cabinet's id.
    QCOMPARE(shelf->settings.value(QStringLiteral("Cabinets/ItemsDir_%1").arg(shelf->id)).toString(), root);

    {
        QuestionDriver driver(QuestionDriver::visible<QFileDialog>(), choose(root, QStringLiteral("Folder")));
        // The folder shortcut adds the chosen folder as one item.
        QVERIFY(ShelfParts::of(*shelf).walks.runCommand(AddFolderShortcut, -1));
        QVERIFY(driver.ran());
    }
    QCOMPARE(contents(*shelf), (QStringList{QStringLiteral("Folder@"), QStringLiteral("a@")}));
    // Chosen folders are remembered under a separate LastDir_ key, holding the folder itself.
    QCOMPARE(shelf->settings.value(QStringLiteral("Cabinets/LastDir_%1").arg(shelf->id)).toString(),
             root + QStringLiteral("/Folder"));

    {
        // A cancelled choice adds nothing and forgets nothing.
        QuestionDriver driver(QuestionDriver::visible<QFileDialog>(), choose(root, QString()));
        QVERIFY(ShelfParts::of(*shelf).walks.runCommand(AddFolderShortcut, -1));
        QVERIFY(driver.ran());
    }
    QCOMPARE(contents(*shelf), (QStringList{QStringLiteral("Folder@"), QStringLiteral("a@")}));
    QCOMPARE(shelf->settings.value(QStringLiteral("Cabinets/LastDir_%1").arg(shelf->id)).toString(),
             root + QStringLiteral("/Folder"));
    QVERIFY(!shelf->dialogOpen);
}

void TestFolderWalks::applicationsAreDesktopEntries_data()
{
    // The command is stored as an int and turned back into a MenuType in the test.
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("expected");
    // Applications lists every shown application entry by its Name; Utilities lists only those
    // whose Categories include Utility.
    QTest::newRow("applications") << int(AddApplications)
                                  << QStringList{QStringLiteral("Calculator@"), QStringLiteral("My Editor@"),
                                                 QStringLiteral("Viewer@")};
    QTest::newRow("utilities") << int(AddUtilities)
                               << QStringList{QStringLiteral("Calculator@"), QStringLiteral("My Editor@")};
}

void TestFolderWalks::applicationsAreDesktopEntries()
{
    QFETCH(int, command);
    QFETCH(QStringList, expected);

    MenuEntries menus;
    QVERIFY(menus.add(QStringLiteral("editor.desktop"), "Type=Application\nName=My Editor\nCategories=Utility;TextEditor;\n",
                      true));
    // The user's own entry of the same id hides the system's.
    QVERIFY(menus.add(QStringLiteral("editor.desktop"), "Type=Application\nName=System Editor\nCategories=Utility;\n"));
    QVERIFY(menus.add(QStringLiteral("viewer.desktop"), "Type=Application\nName=Viewer\nCategories=Graphics;\n"));
    // NoDisplay entries, Hidden entries and Link entries are all left out of both lists.
    QVERIFY(menus.add(QStringLiteral("handler.desktop"), "Type=Application\nName=Handler\nNoDisplay=true\n"));
    QVERIFY(menus.add(QStringLiteral("gone.desktop"), "Type=Application\nName=Gone\nHidden=true\n"));
    QVERIFY(menus.add(QStringLiteral("site.desktop"), "Type=Link\nName=Site\nURL=https://example.org\n"));
    // An entry in a subfolder is still found.
    QVERIFY(menus.add(QStringLiteral("tools/calc.desktop"), "Type=Application\nName=Calculator\nCategories=Utility;\n"));
    // A file that is not a desktop entry is ignored.
    QVERIFY(menus.addOther(QStringLiteral("mimeinfo.cache")));

    auto shelf = newCabinet();
    QSignalSpy finished(shelf->recurseDirThread, &RecurseDirThread::finished);
    // No question comes up for the folders that only group entries.
    QuestionDriver driver(QuestionDriver::visible<SubfoldersWarningDialog>(), [](QWidget* window) { window->close(); });
    QVERIFY(ShelfParts::of(*shelf).walks.runCommand(MenuType(command), -1));
    QVERIFY(waitForWalkEnd(finished));
    QVERIFY(!driver.ran());
    QCOMPARE(contents(*shelf), expected);
}

void TestFolderWalks::deletedCabinetStopsAndIsNotSaved()
{
    const QString root = makeTree({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
    AddProgressWidget* panel = AddProgressWidget::instance();

    auto shelf = newCabinet();
    const QString dataFile = ShelfDataFile::path(*shelf);
    QSignalSpy finished(shelf->recurseDirThread, &RecurseDirThread::finished);
    panel->pause();
    shelf->addItems(-1, root, -1);
    QTRY_COMPARE(panel->shelf, shelf.get());

    // A deleted cabinet announces it before the event loop deletes it.
    emit shelf->shelfRemoved(shelf.get());
    // The walk is aborted and the progress window lets go of the cabinet at once, within the emit.
    QVERIFY(shelf->recurseDirThread->aborted());
    QVERIFY(!panel->isVisible());
    QVERIFY(!panel->shelf);
    // Waits for the one finished signal and for the thread to stop.
    QTRY_VERIFY(finished.count() == 1 && !shelf->recurseDirThread->isRunning());
    // After a short wait no data file exists, so the end of an aborted walk of a removed cabinet
    // does not save.
    QTest::qWait(50);
    QVERIFY(!QFile::exists(dataFile));
    // Only the first item, added before the pause held the walk, remains.
    QCOMPARE(shelf->view->getAllItems().size(), 1);
    // No new walk starts for it either.
    shelf->addItems(-1, root, -1);
    // A removed cabinet starts no new walk.
    QVERIFY(!shelf->recurseDirThread->isRunning());

    // Destroyed outright while its walk waits on a pause: the window lets go of it.
    auto other = newCabinet();
    panel->pause();
    other->addItems(-1, root, -1);
    QTRY_COMPARE(panel->shelf, other.get());
    // Destroying the cabinet while the window shows it must hide the window and clear its cabinet
    // pointer.
    other.reset();
    QVERIFY(!panel->isVisible());
    QVERIFY(!panel->shelf);
}

void TestFolderWalks::bookmarkFolderAnswers_data()
{
    // The columns are the folder name handed to onFolderFound, the chosen option, whether to
    // cancel, and the out values expected back.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("category");  // empty: none made, the data stays
    QTest::addColumn<bool>("emitDirFound");
    QTest::addColumn<bool>("skipSubfolders");
    QTest::addColumn<bool>("abort");

    // Bar and menu folders get fixed category names, even when the folder name is written in lower
    // case; other folders keep their own names.
    QTest::newRow("1 bar") << "BookmarksBar" << "createRadioButton" << false << "Bookmarks Bar" << true << false
                           << false;
    QTest::newRow("1 menu") << "bookmarksmenu" << "createRadioButton" << false << "Bookmarks Menu" << true << false
                            << false;
    QTest::newRow("1 other") << "News" << "createRadioButton" << false << "News" << true << false << false;
    // Flattening makes no category and stops folders from being reported.
    QTest::newRow("2 flatten") << "News" << "recurseRadioButton" << false << QString() << false << false << false;
    // Skipping makes no category and asks to skip what is below.
    QTest::newRow("3 skip") << "News" << "skipRadioButton" << false << QString() << true << true << false;
    // Cancel makes no category and asks to stop the import.
    QTest::newRow("cancel") << "News" << "createRadioButton" << true << QString() << true << false << true;
}

void TestFolderWalks::bookmarkFolderAnswers()
{
    QFETCH(QString, folder);
    QFETCH(QString, option);
    QFETCH(bool, cancel);
    QFETCH(QString, category);
    QFETCH(bool, emitDirFound);
    QFETCH(bool, skipSubfolders);
    QFETCH(bool, abort);

    auto shelf = newCabinet();
    // Starts as -1, meaning no category; when a category is made, onFolderFound stores its key
    // here.
    QVariant data(-1);
    bool reportFolders = true;
    bool skip = false;
    bool stop = false;
    QuestionDriver driver(QuestionDriver::visible<BookmarksWarningDialog>(), [&](QWidget* window) {
        auto* question = static_cast<BookmarksWarningDialog*>(window);
        chooseOption(question->findChild<QRadioButton*>(option));
        (cancel ? question->cancelButton : question->okButton)->click();
    });
    // reportFolders, skip and stop are out parameters that the answer sets.
    shelf->onFolderFound(folder, data, reportFolders, skip, stop);
    QVERIFY(driver.ran());

    QCOMPARE(reportFolders, emitDirFound);
    QCOMPARE(skip, skipSubfolders);
    QCOMPARE(stop, abort);
    if (category.isEmpty()) {
        QCOMPARE(data, QVariant(-1));
        QVERIFY(!shelf->view->getCategoryHeader(0));
    } else {
        CategoryHeaderItem* header = shelf->view->getCategoryHeader(data.toInt());
        QVERIFY(header);
        QCOMPARE(header->getText(), category);
    }
    // The answer holds for the rest of the import, a cancel for nothing.
    QCOMPARE(shelf->bookmarkFolderChoice == -1, cancel);
    // The end of the import forgets the answer.
    shelf->onBookmarksParserFinished(0, 0, false);
    QCOMPARE(shelf->bookmarkFolderChoice, -1);
    QVERIFY(!shelf->dialogOpen);
}

void TestFolderWalks::bookmarksCommand_data()
{
    QTest::addColumn<QByteArray>("chromium");  // empty: no browser keeps bookmarks here
    QTest::addColumn<QStringList>("expected");

    // No profile at all, an empty bookmarks bar, and a nested profile.
    QTest::newRow("no browser") << QByteArray() << QStringList();
    QTest::newRow("empty browser") << QByteArray(R"({"roots": {"bookmark_bar": {"type": "folder", "children": []}}})")
                                   << QStringList();
    // The bar holds Alpha and a Work folder with Beta, and Other holds Gamma. The expected
    // categories are Bookmarks Bar, Work inside it and Other Bookmarks, with fixed names.
    QTest::newRow("chromium") << QByteArray(R"({"version": 1, "roots": {
        "bookmark_bar": {"type": "folder", "name": "Bookmarks bar", "children": [
            {"type": "url", "name": "Alpha", "url": "https://alpha.example.org/"},
            {"type": "folder", "name": "Work", "children": [
                {"type": "url", "name": "Beta", "url": "https://beta.example.org/"}]}]},
        "other": {"type": "folder", "name": "Other bookmarks", "children": [
            {"type": "url", "name": "Gamma", "url": "https://gamma.example.org/"}]}}})")
                              << QStringList({QStringLiteral("Alpha@Bookmarks Bar"),
                                              QStringLiteral("Beta@Bookmarks Bar/Work"),
                                              QStringLiteral("Gamma@Other Bookmarks")});
}

// "Browser Bookmarks" imports every browser's bookmarks into categories after the
// folder question, or says in the status label that there are none.
void TestFolderWalks::bookmarksCommand()
{
    QFETCH(QByteArray, chromium);
    QFETCH(QStringList, expected);

    QVERIFY(writeChromiumBookmarks(chromium));
    auto shelf = newCabinet();
    // initialize is called before the spy connects to shelf->bookmarksParser.
    shelf->initialize();
    QSignalSpy finished(shelf->bookmarksParser, &SafariBookmarksParser::finished);
    // The import paints nothing until its end, but the cabinet stays painted behind
    // the question.
    bool paintedWhileAsked = false;
    const std::unique_ptr<QuestionDriver> driver =
        keepFoldersWhenAsked([&] { paintedWhileAsked = shelf->view->viewport()->updatesEnabled(); });
    // The command reads the Chromium profile written above.
    shelf->doMenuAction(AddSafariBookmarks, -1);
    QVERIFY(finished.wait(10000));
    // Clears the profile right away so later tests find no bookmarks.
    QVERIFY(writeChromiumBookmarks(QByteArray()));

    // The question, and the paint check with it, only happen when there are bookmarks to import.
    QCOMPARE(driver->ran(), !expected.isEmpty());
    QCOMPARE(paintedWhileAsked, !expected.isEmpty());
    // Painting is back on once the import ends.
    QVERIFY(shelf->view->viewport()->updatesEnabled());
    QCOMPARE(contents(*shelf), expected);
    QCOMPARE(shelf->bookmarkFolderChoice, -1);
    // The status message is shown only when no bookmarks were found.
    QCOMPARE(shelf->statusMessageShown, expected.isEmpty());
    if (expected.isEmpty())
        QCOMPARE(shelf->statusLabel->text(), QStringLiteral("No browser bookmarks were found!"));
    else
        QCOMPARE(shelf->statusLabel->text(), QStringLiteral("3 Categories, 3 Items"));
}

// The profile sits in chromium/Default under XDG_CONFIG_HOME.
bool TestFolderWalks::writeChromiumBookmarks(const QByteArray& json)
{
    const QString profile = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/chromium/Default");
    // Removes the whole chromium folder first, so no bookmarks from an earlier test remain.
    QDir(QFileInfo(profile).absolutePath()).removeRecursively();
    // Empty json only removes the profile.
    if (json.isEmpty())
        return true;
    QFile file(profile + QStringLiteral("/Bookmarks"));
    // True only if the folder is made, the file opens, and every byte is written.
    return QDir().mkpath(profile) && file.open(QIODevice::WriteOnly) && file.write(json) == json.size();
}

// Returned on the heap so the driver lives for the caller's whole scope; `whileAsked` runs before
// the answer, while the question is still visible.
std::unique_ptr<QuestionDriver> TestFolderWalks::keepFoldersWhenAsked(const std::function<void()>& whileAsked)
{
    return std::make_unique<QuestionDriver>(QuestionDriver::visible<BookmarksWarningDialog>(), [whileAsked](QWidget* window) {
        if (whileAsked)
            whileAsked();
        auto* question = static_cast<BookmarksWarningDialog*>(window);
        chooseOption(question->findChild<QRadioButton*>(QStringLiteral("createRadioButton")));
        question->okButton->click();
    });
}

// A large import shows on the progress window, whose Pause holds it, Continue lets it
// go on and Abort ends it, keeping what it made.
void TestFolderWalks::bookmarkImportPausesAndAborts()
{
    // Builds a bookmarks bar of 5000 links, with a comma before every entry but the first.
    QByteArray json = R"({"roots": {"bookmark_bar": {"type": "folder", "children": [)";
    const int count = 5000;
    for (int i = 0; i < count; ++i)
        json += (i ? ", " : "") + QStringLiteral(R"({"type": "url", "name": "Link %1", "url": "https://example.org/%1"})")
                                      .arg(i)
                                      .toUtf8();
    QVERIFY(writeChromiumBookmarks(json + "]}}}"));
    auto shelf = newCabinet();
    shelf->initialize();
    AddProgressWidget* panel = AddProgressWidget::instance();
    // Pausing before the import starts lets the test catch it part way through.
    panel->pause();
    QSignalSpy finished(shelf->bookmarksParser, &SafariBookmarksParser::finished);
    const std::unique_ptr<QuestionDriver> driver = keepFoldersWhenAsked();
    shelf->doMenuAction(AddSafariBookmarks, -1);

    const auto items = [&shelf] { return shelf->view->getAllItems().size(); };
    // Waits until the parser itself reports it is paused.
    QTRY_VERIFY_WITH_TIMEOUT(shelf->bookmarksParser->paused(), 20000);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->shelf, shelf.get());
    const int held = items();
    // Some links, but not all, have arrived by the time the pause holds.
    QVERIFY(held > 0 && held < count);
    // 100 ms later the count is unchanged, so the pause really holds.
    QTest::qWait(100);
    QCOMPARE(items(), held);

    // A second pause() on the already paused window lets the import go on, and more items arrive.
    panel->pause();
    QTRY_VERIFY(items() > held);
    panel->abort();
    QVERIFY(finished.wait(10000));
    // The finished signal's third argument reports the abort.
    QCOMPARE(finished.first().at(2).toBool(), true);
    // Items made before the abort stay, and no more arrive after it.
    const int kept = items();
    QVERIFY(kept < count);
    QTest::qWait(50);
    QCOMPARE(items(), kept);
    QVERIFY(!panel->isVisible());
    // The cabinet paints as ever again.
    QVERIFY(shelf->view->viewport()->updatesEnabled());
    // The folder answer is forgotten once the import ends.
    QCOMPARE(shelf->bookmarkFolderChoice, -1);
    QVERIFY(writeChromiumBookmarks(QByteArray()));
}

// An import stops at its bound, and a message says how many bookmarks it left out.
void TestFolderWalks::bookmarkBoundIsTold()
{
    QVERIFY(writeChromiumBookmarks(R"({"roots": {"bookmark_bar": {"type": "folder", "children": [
        {"type": "url", "name": "Alpha", "url": "https://alpha.example.org/"},
        {"type": "url", "name": "Beta", "url": "https://beta.example.org/"},
        {"type": "url", "name": "Gamma", "url": "https://gamma.example.org/"},
        {"type": "url", "name": "Delta", "url": "https://delta.example.org/"}]}}})"));
    auto shelf = newCabinet();
    shelf->initialize();
    // Caps the import at two of the four links.
    shelf->bookmarksParser->setMaxBookmarks(2);
    QSignalSpy finished(shelf->bookmarksParser, &SafariBookmarksParser::finished);
    const std::unique_ptr<QuestionDriver> folders = keepFoldersWhenAsked();
    QString message;
    // Captures the text of the message box and closes it, waiting up to 30 seconds for it to show.
    QuestionDriver box(QuestionDriver::visible<QMessageBox>(), [&message](QWidget* window) {
        message = static_cast<QMessageBox*>(window)->text();
        static_cast<QMessageBox*>(window)->accept();
    }, 30000);
    shelf->doMenuAction(AddSafariBookmarks, -1);
    QVERIFY(finished.wait(30000));
    QVERIFY(box.ran());
    // Four links with a cap of two leaves 4 - 2 = 2 left out.
    QCOMPARE(message, QStringLiteral("Only the first 2 bookmarks were imported. Left out: 2."));
    // The first two links in file order are the ones kept.
    QCOMPARE(contents(*shelf), (QStringList{QStringLiteral("Alpha@Bookmarks Bar"), QStringLiteral("Beta@Bookmarks Bar")}));
    QVERIFY(!shelf->dialogOpen);
    QVERIFY(writeChromiumBookmarks(QByteArray()));
}

VORENDA_TEST_MAIN(TestFolderWalks)
#include "tst_folderwalks.moc"
