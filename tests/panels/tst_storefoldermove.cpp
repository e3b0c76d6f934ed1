#include "SmallFilesystem.h"
#include "TestEnvironment.h"

#include "CabinetTestFixtures.h"
#include "FileErrorText.h"
#include "ControllerFixture.h"
#include "MyThumbnailItem.h"
#include "PathFunctions.h"
#include "PreferencesWidget.h"
#include "ShelfDataFile.h"
#include "StoreFolderChange.h"
#include "StoreFolderCopy.h"
#include "StoreOwner.h"
#include "VorendaMain.h"

#include <QScopeGuard>
#include <QSettings>

#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

// Moving the store folder onto a filesystem without room for it, and again once there
// is room: the failed copy leaves the target as it was and the store where it was, the
// second makes a complete copy, and after a restart every cabinet has all its items.
class TestStoreFolderMove : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fullTargetThenRoomAgain_data();
    void fullTargetThenRoomAgain();
    void readOnlyTargetSaysWhy();
    void leftCopyIsRemovedAtStart();
    void copyKilledBeforeTheSwitchIsCopiedAgain();

private:
    // Two cabinets of three and four items, saved with the main data file.
    void seedStore();
    // The cabinets the controller holds: their names with their items' names.
    static QStringList cabinetContents();

    std::unique_ptr<VorendaMain> controller;
    QString originalStore;
    QString mounted;
};

void TestStoreFolderMove::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    VorendaGlobal::verCheckUrl = QStringLiteral("http://127.0.0.1:1/vercheck.xml");
    originalStore = VorendaGlobal::storeFolder;
}

void TestStoreFolderMove::init()
{
    VorendaGlobal::storeFolder = originalStore;
    // A test before moved the store the program had opened: each starts as a new run.
    StoreOwner::ofProcess().close();
    QSettings().setValue(QStringLiteral("Main/StoreFolder"), originalStore);
    QSettings().setValue(QStringLiteral("Main/WelcomeShown"), true);
    QDir(originalStore).removeRecursively();
    QDir().mkpath(originalStore);
    ControllerFixture::resetPreferences();
    controller = std::make_unique<VorendaMain>(nullptr);
}

void TestStoreFolderMove::cleanup()
{
    controller.reset();
    ControllerFixture::deleteShelves();
    if (!mounted.isEmpty())
        SmallFilesystem::unmount(mounted);
    mounted.clear();
}

void TestStoreFolderMove::seedStore()
{
    const QList<QStringList> cabinets = {{QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3")},
                                         {QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("b3"),
                                          QStringLiteral("b4")}};
    for (int c = 0; c < cabinets.size(); ++c) {
        VorendaShelf* shelf = controller->onCreateNewShelf(QString(), 0, -1);
        shelf->name = QStringLiteral("Cabinet %1").arg(c);
        for (const QString& item : cabinets.at(c))
            addCabinetItem(*shelf, -1, item);
        shelf->view->resetModel();
        QVERIFY(QDir().mkpath(VorendaGlobal::getDataLocation()));
        QVERIFY(shelf->save(ShelfDataFile::path(*shelf)));
    }
    controller->save();
    QVERIFY(QFile::exists(VorendaMain::dataFilePath()));
    QVERIFY(writeFile(VorendaGlobal::getCacheLocation() + QStringLiteral("/big."), bigPicture()));
}

QStringList TestStoreFolderMove::cabinetContents()
{
    QStringList contents;
    for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
        QStringList names;
        for (AbstractThumbnailItem* item : shelf->view->getAllItems())
            names << static_cast<MyThumbnailItem*>(item)->properties.name;
        contents << shelf->name + QLatin1Char(':') + names.join(QLatin1Char(','));
    }
    contents.sort();
    return contents;
}

void TestStoreFolderMove::fullTargetThenRoomAgain_data()
{
    QTest::addColumn<bool>("smallFilesystem");
    QTest::newRow("small filesystem") << true;
    // The same where no filesystem can be mounted (as in a chroot): the kernel's limit on
    // the size of a file fails the writes in the same way.
    QTest::newRow("file size limit") << false;
}

void TestStoreFolderMove::fullTargetThenRoomAgain()
{
    QFETCH(bool, smallFilesystem);
    const QString target = TestEnvironment::instance()->root() + QStringLiteral("/small disk");
    QDir(target).removeRecursively();
    QVERIFY(QDir().mkpath(target));
    if (smallFilesystem) {
        if (!SmallFilesystem::mount(target, 1024 * 1024))
            QSKIP(qPrintable(QStringLiteral("no small filesystem: ") + SmallFilesystem::why()));
        mounted = target;
        QVERIFY(SmallFilesystem::fill(target, 64 * 1024));
    }
    seedStore();
    if (QTest::currentTestFailed())
        return;
    const QStringList before = cabinetContents();
    QCOMPARE(before, (QStringList{QStringLiteral("Cabinet 0:a1,a2,a3"), QStringLiteral("Cabinet 1:b1,b2,b3,b4")}));
    const QMap<QString, QByteArray> store = filesBelow(originalStore);
    const QMap<QString, QByteArray> targetBefore = filesBelow(target);

    PreferencesWidget* panel = PreferencesWidget::instance();
    panel->show(controller.get(), 0);
    bool chooserShown = false;
    QStringList messages;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (!smallFilesystem) {
            limit = std::make_unique<FileSizeLimit>(128 * 1024);
            QVERIFY(limit->isActive());
        }
        messages = changeStoreFolderTo(panel, target, &chooserShown);
    }
    QVERIFY(chooserShown);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QStringLiteral("The Store Folder could not be moved")),
             qPrintable(messages.first()));
    // Nothing changed: the store, where it is, and the target, which has none of it.
    QCOMPARE(VorendaGlobal::storeFolder, originalStore);
    QCOMPARE(QSettings().value(QStringLiteral("Main/StoreFolder")).toString(), originalStore);
    QCOMPARE(filesBelow(target), targetBefore);
    QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             QStringList(targetBefore.keys()));
    QCOMPARE(filesBelow(originalStore), store);

    // Room again: the same folder now gets the whole store.
    if (smallFilesystem)
        QVERIFY(QFile::remove(target + QStringLiteral("/filler")));
    messages = changeStoreFolderTo(panel, target, &chooserShown);
    QCOMPARE(messages, QStringList{QStringLiteral("The Store Folder was successfully moved to the new location!")});
    const QString newRoot = target + QLatin1Char('/');
    QCOMPARE(VorendaGlobal::storeFolder, newRoot);
    QCOMPARE(QSettings().value(QStringLiteral("Main/StoreFolder")).toString(), newRoot);
    QCOMPARE(filesBelow(target), store);

    // The next start reads its cabinets from there, every item of them.
    panel->hide();
    controller.reset();
    ControllerFixture::deleteShelves();
    QDir(originalStore).removeRecursively();
    VorendaGlobal::initialize();
    QCOMPARE(VorendaGlobal::storeFolder, newRoot);
    controller = std::make_unique<VorendaMain>(nullptr);
    QCOMPARE(cabinetContents(), before);
}

// A move onto a filesystem mounted read-only: the message says why nothing was copied.
void TestStoreFolderMove::readOnlyTargetSaysWhy()
{
    const QString target = TestEnvironment::instance()->root() + QStringLiteral("/read-only disk");
    QDir(target).removeRecursively();
    QVERIFY(QDir().mkpath(target));
    if (!SmallFilesystem::mount(target, 1024 * 1024))
        QSKIP(qPrintable(QStringLiteral("no small filesystem: ") + SmallFilesystem::why()));
    mounted = target;
    QVERIFY(SmallFilesystem::setReadOnly(target, true));
    seedStore();
    if (QTest::currentTestFailed())
        return;

    PreferencesWidget* panel = PreferencesWidget::instance();
    panel->show(controller.get(), 0);
    bool chooserShown = false;
    const QStringList messages = changeStoreFolderTo(panel, target, &chooserShown);
    QVERIFY(chooserShown);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("Reason: ") + FileErrorText::forCode(EROFS)),
             qPrintable(messages.first()));
    QCOMPARE(VorendaGlobal::storeFolder, originalStore);
    SmallFilesystem::setReadOnly(target, false);
}

// A move killed half-way leaves its hidden full copy in the target, which the store does
// not name: the next start finds it by the settings and removes it, and the user's own
// files there stay.
void TestStoreFolderMove::leftCopyIsRemovedAtStart()
{
    const QString target = TestEnvironment::instance()->root() + QStringLiteral("/killed move");
    QDir(target).removeRecursively();
    QVERIFY(writeFile(target + QStringLiteral("/notes.txt"), "notes"));
    QVERIFY(writeFile(target + QStringLiteral("/.vorenda-copy-Ab12Cd/files/Data/a.dat"), "a full copy"));
    QVERIFY(writeFile(originalStore + QStringLiteral(".vorenda-copy-Ef34Gh/files/Data/a.dat"), "an older one"));
    QSettings().setValue(QStringLiteral("Main/StoreFolderCopyTarget"), target);

    controller.reset();
    ControllerFixture::deleteShelves();
    controller = std::make_unique<VorendaMain>(nullptr);
    QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("notes.txt")});
    QVERIFY(!QFile::exists(originalStore + QStringLiteral(".vorenda-copy-Ef34Gh")));
    QVERIFY(!QSettings().contains(QStringLiteral("Main/StoreFolderCopyTarget")));

    // A copy names its target only while it runs.
    QString reason;
    QVERIFY2(StoreFolderCopy::copy(originalStore, target, &reason).isEmpty(), qPrintable(reason));
    QVERIFY(!QSettings().contains(QStringLiteral("Main/StoreFolderCopyTarget")));
}

// Killed after the copy landed but before the settings named it: the folder holds a
// complete copy of the store as it was then. It is never taken as a store; a later move
// there copies the store as it is now, with nothing of the earlier copy left over.
void TestStoreFolderMove::copyKilledBeforeTheSwitchIsCopiedAgain()
{
    const QString target = TestEnvironment::instance()->root() + QStringLiteral("/killed before the switch");
    QDir(target).removeRecursively();
    seedStore();
    if (QTest::currentTestFailed())
        return;
    const QString stalePicture = VorendaGlobal::getCacheLocation() + QStringLiteral("/big.");

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        StoreFolderCopy copy(removeTrailingSeparator(originalStore), target);
        if (copy.run())
            ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QVERIFY(QFile::exists(target + QStringLiteral("/Vorenda.dat")));
    QVERIFY(StoreFolderCopy::holdsUnfinishedCopy(target));
    QVERIFY(!StoreFolderCopy::holdsStore(target));

    // The next start, and changes since: an item added, a cached picture gone.
    controller.reset();
    ControllerFixture::deleteShelves();
    controller = std::make_unique<VorendaMain>(nullptr);
    QCOMPARE(QSettings().value(QStringLiteral("Main/StoreFolder")).toString(), originalStore);
    QVERIFY(!VorendaGlobal::shelves.isEmpty());
    VorendaShelf* shelf = VorendaGlobal::shelves.first();
    addCabinetItem(*shelf, -1, QStringLiteral("since"));
    shelf->view->resetModel();
    QVERIFY(shelf->save(ShelfDataFile::path(*shelf)));
    QVERIFY(QFile::remove(stalePicture));
    const QStringList now = cabinetContents();
    QVERIFY(now.join(QLatin1Char(' ')).contains(QStringLiteral("since")));

    PreferencesWidget* panel = PreferencesWidget::instance();
    panel->show(controller.get(), 0);
    bool chooserShown = false;
    const QStringList messages = changeStoreFolderTo(panel, target, &chooserShown);
    QCOMPARE(messages, QStringList{QStringLiteral("The Store Folder was successfully moved to the new location!")});
    const QString newRoot = target + QLatin1Char('/');
    QCOMPARE(QSettings().value(QStringLiteral("Main/StoreFolder")).toString(), newRoot);
    // Every file of the store now, and none the earlier copy had that the store has not.
    // (Their bytes may differ: the move saves the cabinets as they are now into it.)
    QCOMPARE(filesBelow(target).keys(), filesBelow(originalStore).keys());
    QVERIFY(!QFile::exists(target + QStringLiteral("/Cache/big.")));
    QVERIFY(!StoreFolderCopy::holdsUnfinishedCopy(target));

    panel->hide();
    controller.reset();
    ControllerFixture::deleteShelves();
    QDir(originalStore).removeRecursively();
    VorendaGlobal::initialize();
    controller = std::make_unique<VorendaMain>(nullptr);
    QCOMPARE(cabinetContents(), now);
}

VORENDA_SMALL_FILESYSTEM_TEST_MAIN(TestStoreFolderMove)

#include "tst_storefoldermove.moc"
