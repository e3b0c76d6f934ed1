/*
 * Tests how VorendaMain reads and writes the main list Vorenda.dat. Covered are preference
 * attributes and their bounds, cabinet ids and their letter cases, and damaged, foreign or hostile
 * lists with the copies kept beside them. Also covered are unlisted cabinet files taken in from
 * the data folder, and the order in which the background writer syncs list and cabinet files.
 * init() clears the disk and makes a controller whose constructor reads path(). Most tests write a
 * file, call load(), check the globals, log and RecoveryNotices, then save() and inspect what is
 * on disk.
 */
#include "TestEnvironment.h"

#include "ControllerFixture.h"
#include "DamagedFile.h"
#include "FailedSaves.h"
#include "FailedSavesHold.h"
#include "HotkeyManager.h"
#include "RecoveryNotices.h"
#include "ShelfParts.h"
#include "StoreWriter.h"
#include "StoredStateSave.h"
#include "VorendaGlobal.h"
#include "VorendaMain.h"
#include "VorendaShelf.h"

#include <QAction>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

#include <QMutex>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

// The folders and files fsync() was called on while `recordingSyncs`, by the path each
// had then, in order: the writer's thread syncs each file it commits and its folder.
QMutex syncsLock;
QStringList syncedPaths;
// Set and cleared under syncsLock by kioskFlagFollowsItsPasswordOnTheWriter; while it is false,
// fsync() records nothing, so syncs from every other test stay out of syncedPaths.
bool recordingSyncs = false;

} // namespace

// Recorded here, in the test program, where the writes' calls reach it first.
extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    // Looked up once. RTLD_NEXT skips this definition and finds the next fsync in symbol lookup
    // order, to which every call is handed on.
    static const auto systemFsync = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    // /proc/self/fd/<fd> is a symbolic link to the path the descriptor refers to. readlink()
    // writes no terminating zero, so the returned length bounds the text, and a failure (-1)
    // records nothing.
    const ssize_t length = ::readlink(link, target, sizeof target);
    {
        QMutexLocker locker(&syncsLock);
        if (recordingSyncs && length > 0)
            syncedPaths << QFile::decodeName(QByteArray(target, int(length)));
    }
    // Every call still reaches the real sync, and its result goes back unchanged, so the writer
    // works the same whether or not paths are being recorded.
    return systemFsync(fd);
}

// "Vorenda.dat": how each attribute reads, what is kept of bad files, what is written.
class TestMainDataFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readsPreferences_data();
    void readsPreferences();
    void cabinetsAreListedOnce();
    void cabinetIdsOfAnotherForm_data();
    void cabinetIdsOfAnotherForm();
    void tagsOfAnyTextAreKept();
    void numbersAreBounded_data();
    void numbersAreBounded();
    void otherTopElementIsDamaged();
    void hostileFilesKeepTheCabinets_data();
    void hostileFilesKeepTheCabinets();
    void tooManyCabinetsAreRefused();
    void otherDocumentTypeIsRefusedAndKept();
    void damagedXmlKeepsWhatWasRead();
    void damagedListKeepsEveryPreferenceAndTells_data();
    void damagedListKeepsEveryPreferenceAndTells();
    void bytesThatAreNotUtf8CostTheirCharacters_data();
    void bytesThatAreNotUtf8CostTheirCharacters();
    void emptyFileIsReadFromAWholeCopy();
    void damagedFileIsNeverOverwritten();
    void readOnlyConfigurationWritesNothing();
    void failedSaveIsLoggedAsFailure();
    void storeFolderReadInTheHomeIsToldOnce();
    void kioskFlagWaitsForItsPassword_data();
    void kioskFlagWaitsForItsPassword();
    void writesTheGoldenDocument();
    void missingFileIsNoError();
    void unlistedFilesThatHoldNoCabinetAreLeftAlone_data();
    void unlistedFilesThatHoldNoCabinetAreLeftAlone();
    void manyUnlistedCabinetsAreNamedInPart();
    // Last: they start the writer thread, which stays for the rest of the process.
    void damagedListIsKeptAsideOnceByTheWriter();
    void kioskFlagFollowsItsPasswordOnTheWriter();

private:
    // Replaces the list at path() with an XML declaration, the doctype and body, and returns that
    // path. If the open fails, nothing is written, but the path is still returned.
    QString writeFile(const QByteArray& body, const QByteArray& doctype = "<!DOCTYPE Vorenda-Data>") const;
    QStringList logLines() const;
    // Returns names, not paths, of the Vorenda.dat.damaged-* entries in the root folder. Folders
    // and special files are included, so a list that was a folder or FIFO and got moved aside is
    // counted too.
    QStringList keptFiles() const;
    // A cabinet data file named by `id` in the data folder.
    static void writeCabinetFile(const QString& id, const QByteArray& name);
    // Ids in the order of VorendaGlobal::shelves; several tests compare this order as the order
    // the cabinets were opened in.
    static QStringList shelfIds();
    QString path() const { return VorendaMain::dataFilePath(); }

    // Replaced in the middle of tests to stand for a new start, since construction reads the list;
    // cleanup() resets it before the shelves are deleted.
    std::unique_ptr<VorendaMain> controller;
};

// The update check goes to port 1 of the local host, so it stays on this machine.
// Main/WelcomeShown is set once, before any controller exists.
void TestMainDataFile::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    VorendaGlobal::verCheckUrl = QStringLiteral("http://127.0.0.1:1/vercheck.xml");
    QSettings().setValue(QStringLiteral("Main/WelcomeShown"), true);
}

// Runs before each test and removes every trace of the previous one: the list, kept copies (files
// or folders), the log and the data folder. It then turns logging on and resets the preferences. A
// known kiosk hash and the single tag "before" are set, so rows can show what a load leaves alone.
void TestMainDataFile::init()
{
    QFile::remove(path());
    for (const QString& kept : keptFiles()) {
        // keptFiles() gives bare names, so each is joined to the root folder; a folder left by the
        // hostile-file test is removed with its contents.
        const QString keptPath = QDir(VorendaGlobal::getRootLocation()).filePath(kept);
        if (QFileInfo(keptPath).isDir())
            QDir(keptPath).removeRecursively();
        else
            QFile::remove(keptPath);
    }
    QFile::remove(VorendaGlobal::getLogFileName());
    QDir(VorendaGlobal::getDataLocation()).removeRecursively();
    VorendaGlobal::logEnabled = true;
    ControllerFixture::resetPreferences();
    VorendaGlobal::kioskPasswordHash = QStringLiteral("0c9669ec677a29edba9daea8a68227df");
    VorendaGlobal::tags = QStringList{QStringLiteral("before")};
    // Made last: its constructor reads a list that no longer exists, with the state set above
    // already in place.
    controller = std::make_unique<VorendaMain>(nullptr);
}

// The controller goes before the shelves it refers to. Read-only mode and logging are turned off,
// and the three preferences tests change go back to the values the golden document expects. Tests
// also call this in the middle to stand for a quit.
void TestMainDataFile::cleanup()
{
    controller.reset();
    ControllerFixture::deleteShelves();
    VorendaGlobal::readOnlyConfig = false;
    VorendaGlobal::logEnabled = false;
    VorendaGlobal::SHELF_MAXTHUMBSIZE = 128;
    VorendaGlobal::showLabelMode = 2;
    VorendaGlobal::searchBoxOption = 1;
}

// A minimal cabinet document with only a window name, which the shelf made of it takes as its
// name. An open failure is not reported, so it shows only through what a load finds.
void TestMainDataFile::writeCabinetFile(const QString& id, const QByteArray& name)
{
    // init() removes the data folder, so it is made again before each write.
    QDir().mkpath(VorendaGlobal::getDataLocation());
    QFile file(QDir(VorendaGlobal::getDataLocation()).filePath(id + QStringLiteral(".dat")));
    if (file.open(QIODevice::WriteOnly))
        file.write("<?xml version=\"1.0\"?>\n<!DOCTYPE Vorenda-CabinetData>\n<Root><Settings><Window name=\"" + name
                   + "\"/></Settings></Root>\n");
}

QStringList TestMainDataFile::shelfIds()
{
    QStringList ids;
    for (const VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves))
        ids << shelf->id;
    return ids;
}

QString TestMainDataFile::writeFile(const QByteArray& body, const QByteArray& doctype) const
{
    QFile file(path());
    if (file.open(QIODevice::WriteOnly))
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doctype + "\n" + body);
    return path();
}

QStringList TestMainDataFile::logLines() const
{
    return TestEnvironment::logLines(VorendaGlobal::getLogFileName());
}

QStringList TestMainDataFile::keptFiles() const
{
    return QDir(VorendaGlobal::getRootLocation())
        .entryList({QStringLiteral("Vorenda.dat.damaged-*")}, QDir::Files | QDir::Dirs | QDir::System);
}

// Each row gives the General attributes and the optional Hotkeys attributes, followed by what must
// be read. That is the thumbnail size, the update switch, the kiosk hash, the tags, and the
// quick-search and Show All keys as portable text. An empty key text means no binding.
void TestMainDataFile::readsPreferences_data()
{
    QTest::addColumn<QByteArray>("general");
    QTest::addColumn<QByteArray>("hotkeys");
    QTest::addColumn<int>("maxThumbSize");
    QTest::addColumn<bool>("autoUpdates");
    QTest::addColumn<QString>("kioskHash");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("quickSearch");
    QTest::addColumn<QString>("showAll");

    const QStringList before{QStringLiteral("before")};
    const QString oldHash = QStringLiteral("0c9669ec677a29edba9daea8a68227df");
    const QString meta = QStringLiteral("Meta+Space");
    const QString ctrlF10 = QStringLiteral("Ctrl+F10");
    // Not a number reads as 0, which is below the smallest size the preferences allow.
    QTest::newRow("number that is none") << QByteArray("maxthumbsize=\"abc\" tags=\"x\"") << QByteArray()
                                         << 32 << true << oldHash << QStringList{QStringLiteral("x")} << meta << ctrlF10;
    // 200 lies inside the allowed range and is kept as written, and autoupdates 0 turns updates
    // off. An empty tags attribute leaves the tags from init(), so the row expects "before".
    QTest::newRow("numbers and switches")
        << QByteArray("maxthumbsize=\"200\" autoupdates=\"0\" kioskpassword=\"abc\" tags=\"\"") << QByteArray() << 200
        << false << "abc" << before << meta << ctrlF10;
    // Only digits count as a switch, so "true" reads as off. With no tags attribute at all the
    // tags come out empty, unlike the empty tags attribute of the rows around it.
    QTest::newRow("the word true is false") << QByteArray("autoupdates=\"true\"") << QByteArray() << 128 << false
                                            << oldHash << QStringList() << meta << ctrlF10;
    QTest::newRow("empty values keep") << QByteArray("maxthumbsize=\"\" autoupdates=\"\" kioskpassword=\"\" tags=\"\"")
                                       << QByteArray() << 128 << true << oldHash << before << meta << ctrlF10;
    // The whole attribute is trimmed, not each part. "  Foo,, Bar ,foo " trims to "Foo,, Bar
    // ,foo", which splits into Foo, an empty part, " Bar " and foo. Lower-casing then dropping the
    // empty part and the second foo leaves foo and " bar ".
    QTest::newRow("tags trimmed, lower-cased, empty parts and doubles dropped")
        << QByteArray("tags=\"  Foo,, Bar ,foo \"") << QByteArray() << 128 << true << oldHash
        << QStringList{QStringLiteral("foo"), QStringLiteral(" bar ")} << meta << ctrlF10;
    // An empty quicksearch attribute yields an empty QKeySequence, and the Meta+Space check in the
    // test expects that key no longer bound.
    QTest::newRow("empty quicksearch removes the binding")
        << QByteArray() << QByteArray("quicksearch=\"\"") << 128 << true << oldHash << QStringList() << QString()
        << ctrlF10;
    QTest::newRow("hotkeys read as portable text")
        << QByteArray() << QByteArray("showall=\"Ctrl+Shift+F2\" quicksearch=\"Alt+Space\"") << 128 << true << oldHash
        << QStringList() << "Alt+Space"
        << "Ctrl+Shift+F2";
}

// One shelvesChanged signal is expected per load even with no cabinet listed. Hide All is never
// written in these rows, so it must stay at Ctrl+F11.
void TestMainDataFile::readsPreferences()
{
    QFETCH(QByteArray, general);
    QFETCH(QByteArray, hotkeys);
    QFETCH(int, maxThumbSize);
    QFETCH(bool, autoUpdates);
    QFETCH(QString, kioskHash);
    QFETCH(QStringList, tags);
    QFETCH(QString, quickSearch);
    QFETCH(QString, showAll);

    QByteArray body = "<Root><Preferences><General " + general + "/>";
    if (!hotkeys.isEmpty())
        body += "<Hotkeys " + hotkeys + "/>";
    body += "</Preferences></Root>\n";
    QSignalSpy changed(controller.get(), &VorendaMain::shelvesChanged);
    QVERIFY(controller->load(writeFile(body)));
    QCOMPARE(changed.count(), 1);

    QCOMPARE(VorendaGlobal::SHELF_MAXTHUMBSIZE, maxThumbSize);
    QCOMPARE(controller->autoUpdates, autoUpdates);
    QCOMPARE(VorendaGlobal::kioskPasswordHash, kioskHash);
    QCOMPARE(VorendaGlobal::tags, tags);
    QCOMPARE(controller->quickSearchKey, QKeySequence::fromString(quickSearch, QKeySequence::PortableText));
    QCOMPARE(controller->showAllKey, QKeySequence::fromString(showAll, QKeySequence::PortableText));
    QCOMPARE(controller->hideAllKey, QKeySequence(QStringLiteral("Ctrl+F11")));
    // The bindings and the menu follow the file.
    QCOMPARE(HotkeyManager::isBound(QKeySequence(QStringLiteral("Meta+Space"))), quickSearch == QLatin1String("Meta+Space"));
    QCOMPARE(HotkeyManager::isBound(controller->showAllKey), true);
    // The action text is the label, a tab, then the key as this platform shows it; section 1 is
    // the part after the tab.
    QCOMPARE(controller->showAllAction->text().section(QLatin1Char('\t'), 1),
             controller->showAllKey.toString(QKeySequence::NativeText));
}

// Of the six Cabinet elements only one shelf results. An empty id and a missing id make none, and
// the one nested in Unknown is not read as a cabinet. The two repeats of the first id, in the same
// and in a second Cabinets element, open nothing more.
void TestMainDataFile::cabinetsAreListedOnce()
{
    const QByteArray id = "0123456789abcdef0123456789abcdef";
    QVERIFY(controller->load(writeFile("<Root><Cabinets><Cabinet id=\"" + id + "\"/><Cabinet id=\"\"/><Cabinet/>"
                                       "<Unknown><Cabinet id=\"fedcba98765432100123456789abcdef\"/></Unknown>"
                                       "<Cabinet id=\"" + id + "\"/></Cabinets>"
                                       "<Cabinets><Cabinet id=\"" + id + "\"/></Cabinets></Root>\n")));
    QCOMPARE(VorendaGlobal::shelves.size(), 1);
    QCOMPARE(VorendaGlobal::shelves.first()->id, QString::fromLatin1(id));
    QCOMPARE(VorendaGlobal::shelves.first()->fileName, QString::fromLatin1(id + ".dat"));
    // The shelf exists though no file for it does; its file name is the id plus .dat, and loading
    // does not show it.
    QVERIFY(!VorendaGlobal::shelves.first()->isVisible());
}

// A usable id is 32 hexadecimal digits in any letter case, and the cabinet made of it always
// carries the lower-case form. The rows check what is refused by path, length or letters, and how
// case folds and renames files.
void TestMainDataFile::cabinetIdsOfAnotherForm_data()
{
    QTest::addColumn<QByteArray>("listed");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("logged");
    // The entries the list keeps naming, as written, though no cabinet is made of them.
    QTest::addColumn<QStringList>("kept");

    const QString lower = QStringLiteral("0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a");
    const QString upper = lower.toUpper();
    const auto invalid = [](const char* id) {
        return QStringLiteral("VorendaMain: The cabinet id \"%1\" is not valid; no cabinet is made of it")
            .arg(QLatin1String(id));
    };
    // A refused entry makes no shelf, but the list keeps naming it as written (the kept column),
    // so a save does not drop what the list held.
    QTest::newRow("leads out of the folder") << QByteArray("../../x") << QString() << QStringList() << invalid("../../x")
                                           << QStringList{QStringLiteral("../../x")};
    QTest::newRow("31 digits") << QByteArray("0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0") << QString() << QStringList()
                               << invalid("0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0")
                               << QStringList{QStringLiteral("0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0")};
    QTest::newRow("33 digits") << QByteArray("0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0") << QString() << QStringList()
                               << invalid("0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0")
                               << QStringList{QStringLiteral("0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0")};
    // The file the list fails to name is not hidden by that: it is taken in as unlisted.
    QTest::newRow("no hexadecimal digits") << QByteArray("0g0g0g0g0g0g0g0g0g0g0g0g0g0g0g0g") << lower << QStringList{lower}
                                           << invalid("0g0g0g0g0g0g0g0g0g0g0g0g0g0g0g0g")
                                           << QStringList{QStringLiteral("0g0g0g0g0g0g0g0g0g0g0g0g0g0g0g0g")};
    // The listed upper-case id matches the lower-case file without any renaming, so no log line is
    // expected.
    QTest::newRow("upper case is the cabinet of the lower-case file") << upper.toLatin1() << lower << QStringList{lower}
                                                                      << QString() << QStringList();
    // Listed once in each case, the two entries fold to one cabinet, and the second is logged as a
    // repeat.
    QTest::newRow("both cases are one cabinet")
        << QByteArray(upper.toLatin1() + "\"/><Cabinet id=\"" + lower.toLatin1()) << lower << QStringList{lower}
        << QStringLiteral("VorendaMain: The cabinet \"%1\" is listed more than once; it is opened once").arg(lower)
        << QStringList();
    // The list in lower case, the file in other letters: that file is the cabinet's, not
    // an unlisted one beside an empty cabinet.
    QTest::newRow("a lower-case list finds its upper-case file")
        << lower.toLatin1() << upper << QStringList{lower}
        << QStringLiteral("VorendaMain: The data file \"%1/%2.dat\" of the cabinet \"%3\" is now \"%1/%3.dat\"")
               .arg(VorendaGlobal::getDataLocation(), upper, lower)
        << QStringList();
    const QString mixed = QStringLiteral("0A0a0A0a0A0a0A0a0A0a0A0a0A0a0A0a");
    // Neither the list nor the file is lower-case: the cabinet still gets the lower-case id, and
    // the file is renamed to that id.
    QTest::newRow("list and file in other mixes of letters")
        << upper.toLatin1() << mixed << QStringList{lower}
        << QStringLiteral("VorendaMain: The data file \"%1/%2.dat\" of the cabinet \"%3\" is now \"%1/%3.dat\"")
               .arg(VorendaGlobal::getDataLocation(), mixed, lower)
        << QStringList();
    QTest::newRow("an upper-case file takes the lower-case name")
        << upper.toLatin1() << upper << QStringList{lower}
        << QStringLiteral("VorendaMain: The data file \"%1/%2.dat\" of the cabinet \"%3\" is now \"%1/%3.dat\"")
               .arg(VorendaGlobal::getDataLocation(), upper, lower)
        << QStringList();
}

// Writes the optional cabinet file and a one-entry list, then loads. It checks the shelves, the
// log line and the single notice for a refused entry. Finally it saves and checks that the list
// and the data folder hold exactly the expected entries and files.
void TestMainDataFile::cabinetIdsOfAnotherForm()
{
    QFETCH(QByteArray, listed);
    QFETCH(QString, file);
    QFETCH(QStringList, ids);
    QFETCH(QString, logged);
    QFETCH(QStringList, kept);

    // forget() clears the record of notices told, so told() below holds only what this load gives.
    RecoveryNotices::instance().forget();
    if (!file.isEmpty())
        writeCabinetFile(file, "Kept");
    QVERIFY(controller->load(writeFile("<Root><Cabinets><Cabinet id=\"" + listed + "\"/></Cabinets></Root>\n")));
    QCOMPARE(shelfIds(), ids);
    if (!logged.isEmpty())
        QVERIFY2(logLines().contains(logged), qPrintable(logLines().join(QLatin1Char('\n'))));
    // An entry kept is told, once, with the list it stands in.
    QStringList told = RecoveryNotices::instance().told();
    told = told.filter(QStringLiteral("by an id that Vorenda cannot use"));
    QCOMPARE(told.size(), kept.isEmpty() ? 0 : 1);
    if (!kept.isEmpty()) {
        // The notice quotes the refused entry and names the list by its native path, so the user
        // can find and fix it.
        QVERIFY2(told.first().contains(QLatin1Char('"') + kept.first() + QLatin1Char('"'))
                     && told.first().contains(QDir::toNativeSeparators(path())),
                 qPrintable(told.first()));
        // Told once: the next start reads the same entry and says nothing of it.
        RecoveryNotices::instance().forget();
        controller.reset();
        ControllerFixture::deleteShelves();
        controller = std::make_unique<VorendaMain>(nullptr);
        QVERIFY2(RecoveryNotices::instance().told().filter(QStringLiteral("by an id that Vorenda cannot use")).isEmpty(),
                 qPrintable(RecoveryNotices::instance().told().join(QLatin1Char('\n'))));
    }
    // Every opened shelf read the file written above, so it is named Kept. Saving each one writes
    // its file under the lower-case id.
    for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
        QCOMPARE(shelf->name, QStringLiteral("Kept")); // its items are those of its file
        shelf->save();
    }

    // The cabinets opened are written back, each into the one file it read, and the
    // entries kept as they were.
    controller->save();
    QFile saved(path());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    // One Cabinet element per opened shelf plus one per refused entry. For example, the row
    // without hexadecimal digits writes the lower-case id and the 0g… entry, two in all.
    QCOMPARE(text.count("<Cabinet id="), ids.size() + kept.size());
    for (const QString& id : ids + kept)
        QVERIFY2(text.contains("<Cabinet id=\"" + id.toLatin1() + "\"/>"), text.constData());
    const QStringList files = QDir(VorendaGlobal::getDataLocation()).entryList(QDir::Files);
    // With no shelf, the folder holds only what the test wrote, if anything. Otherwise the only
    // file is the lower-case id's, so a renamed file leaves no copy under its old name.
    if (ids.isEmpty())
        QCOMPARE(files, file.isEmpty() ? QStringList() : QStringList{file + QStringLiteral(".dat")});
    else
        QCOMPARE(files, QStringList{ids.first() + QStringLiteral(".dat")});
}

// Each tag holds something XML cannot carry as plain text, or that a reader may change: a control
// character, U+FFFF, a lone surrogate, a private-use character followed by digits, or a carriage
// return. A save and a fresh read must give back the same list, in order.
void TestMainDataFile::tagsOfAnyTextAreKept()
{
    // Tags come from the cabinets' files, whose escapes carry any character.
    const QStringList tags{QStringLiteral("a") + QChar(0x01) + QStringLiteral("b"),
                           QStringLiteral("c") + QChar(0xFFFF),
                           QString(QChar(0xD800)) + QStringLiteral("lone"),
                           QString(QChar(0xE000)) + QStringLiteral("0041"),
                           QStringLiteral("line\rend"),
                           QStringLiteral("plain")};
    VorendaGlobal::tags = tags;
    // A cabinet is made so the saved list has something in Cabinets to read back; "Done!" in the
    // log marks a finished save.
    controller->onCreateNewShelf(QStringLiteral("0123456789abcdef0123456789abcdef"), 0, -1);
    controller->save();
    QVERIFY2(logLines().contains(QStringLiteral("VorendaMain: Done!")), qPrintable(logLines().join(QLatin1Char('\n'))));

    // cleanup() stands for a quit here. The tags are set to something else, so only the reread can
    // bring the saved ones back.
    cleanup();
    VorendaGlobal::tags = QStringList{QStringLiteral("before")};
    controller = std::make_unique<VorendaMain>(nullptr); // reads the file again
    QCOMPARE(shelfIds(), QStringList{QStringLiteral("0123456789abcdef0123456789abcdef")});
    QCOMPARE(VorendaGlobal::tags, tags);
}

// Values outside a range are clamped to its nearest end. maxthumbsize runs from 32 to 256;
// showlabelmode and searchboxoption run from 0 to 2. Text that does not fit an int reads as none.
void TestMainDataFile::numbersAreBounded_data()
{
    QTest::addColumn<QByteArray>("general");
    QTest::addColumn<int>("maxThumbSize");
    QTest::addColumn<int>("showLabelMode");
    QTest::addColumn<int>("searchBoxOption");
    QTest::newRow("largest int") << QByteArray("maxthumbsize=\"2147483647\" showlabelmode=\"2147483647\" "
                                               "searchboxoption=\"2147483647\"")
                                 << 256 << 2 << 2;
    QTest::newRow("smallest int") << QByteArray("maxthumbsize=\"-2147483648\" showlabelmode=\"-2147483648\" "
                                                "searchboxoption=\"-2147483648\"")
                                  << 32 << 0 << 0;
    // 99999999999 overflows int, reads as 0, and is raised to 32. -1 and 3 lie just outside 0..2
    // and are clamped to 0 and 2.
    QTest::newRow("beyond int reads as none") << QByteArray("maxthumbsize=\"99999999999\" showlabelmode=\"-1\" "
                                                            "searchboxoption=\"3\"")
                                              << 32 << 0 << 2;
    QTest::newRow("in range") << QByteArray("maxthumbsize=\"200\" showlabelmode=\"1\" searchboxoption=\"0\"") << 200
                              << 1 << 0;
}

void TestMainDataFile::numbersAreBounded()
{
    QFETCH(QByteArray, general);
    QFETCH(int, maxThumbSize);
    QFETCH(int, showLabelMode);
    QFETCH(int, searchBoxOption);
    QVERIFY(controller->load(writeFile("<Root><Preferences><General " + general + "/></Preferences></Root>\n")));
    QCOMPARE(VorendaGlobal::SHELF_MAXTHUMBSIZE, maxThumbSize);
    QCOMPARE(VorendaGlobal::showLabelMode, showLabelMode);
    QCOMPARE(VorendaGlobal::searchBoxOption, searchBoxOption);
}

// A well-formed file whose root element is not Root is refused whole. load() returns false, no
// signal is sent, and even its thumbnail size of 70 is ignored. The save moves the file aside as
// one damaged copy.
void TestMainDataFile::otherTopElementIsDamaged()
{
    const QByteArray body = "<Top><Preferences><General maxthumbsize=\"70\"/></Preferences>"
                            "<Cabinets><Cabinet id=\"0123456789abcdef0123456789abcdef\"/></Cabinets></Top>\n";
    writeFile(body);
    QSignalSpy changed(controller.get(), &VorendaMain::shelvesChanged);
    QVERIFY(!controller->load(path()));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(VorendaGlobal::SHELF_MAXTHUMBSIZE, 128);
    QVERIFY(VorendaGlobal::shelves.isEmpty());
    QVERIFY(logLines().contains(
        QStringLiteral("VorendaMain: \"%1\" is no main data file: its top element is \"Top\"").arg(path())));

    controller->save();
    QCOMPARE(keptFiles().size(), 1);
    QFile kept(QDir(VorendaGlobal::getRootLocation()).filePath(keptFiles().first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The copy is compared with endsWith, since writeFile put the declaration and doctype before
    // the body.
    QVERIFY(kept.readAll().endsWith(body));
}

void TestMainDataFile::hostileFilesKeepTheCabinets_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("logged");

    // The data folder holds the files of cabinets b, a and c (named so they sort c, a, b:
    // c's file is named in upper case, and the cabinet made of it has the lower-case id).
    const QString a = QStringLiteral("0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a");
    const QString b = QStringLiteral("0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b");
    const QString c = QStringLiteral("0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c");
    const QString rebuilt = QStringLiteral("The cabinet list was rebuilt");
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n";

    // Seeded with 31, so the noise is the same bytes on every run.
    QByteArray noise(4096, '\0');
    QRandomGenerator random(31);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    // The rebuilt order is the file names sorted. In "0C…", C (0x43) comes before a (0x61), so c's
    // file comes before those of a and b.
    QTest::newRow("random bytes") << noise << true << QStringList{c, a, b} << rebuilt;
    QTest::newRow("empty") << QByteArray() << true << QStringList{c, a, b} << rebuilt;
    // What was read before the cut keeps its place in front.
    QTest::newRow("cut") << head + "<Root><Cabinets><Cabinet id=\"" + b.toLatin1() + "\"/><Cabi" << true
                         << QStringList{b, c, a} << rebuilt;
    // Here load() returns false, yet every cabinet in the data folder still opens, in name order.
    QTest::newRow("wrong root") << head + "<Wrong><Cabinets><Cabinet id=\"" + b.toLatin1() + "\"/></Cabinets></Wrong>"
                                << false << QStringList{c, a, b} << "its top element is \"Wrong\"";
    QTest::newRow("wrong root, no document type")
        << QByteArray("<Wrong/>") << false << QStringList{c, a, b} << "its top element is \"Wrong\"";
    QTest::newRow("other document type") << QByteArray("<!DOCTYPE Vorenda-CabinetData><Root/>") << false
                                         << QStringList{c, a, b} << "is no main data file";
    // "fifo" and "folder" are markers, not content: the test makes a FIFO or a folder at the
    // list's path instead of a file.
    QTest::newRow("fifo") << QByteArray("fifo") << false << QStringList{c, a, b} << "cannot be read as a file";
    QTest::newRow("folder") << QByteArray("folder") << false << QStringList{c, a, b} << "cannot be read as a file";
    // A sound list hides no cabinet either: those it does not name follow it.
    QTest::newRow("sound file lists one") << head + "<Root><Cabinets><Cabinet id=\"" + a.toLatin1() + "\"/></Cabinets></Root>"
                                          << true << QStringList{a, c, b} << QString();
}

// Fills the data folder with three cabinets and three other entries, puts the row's content at the
// list's path, then loads. After checking shelves and log, it saves and reads again to confirm the
// order survives a new start.
void TestMainDataFile::hostileFilesKeepTheCabinets()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    QFETCH(QStringList, ids);
    QFETCH(QString, logged);

    writeCabinetFile(QStringLiteral("0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b"), "B");
    writeCabinetFile(QStringLiteral("0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a"), "A");
    writeCabinetFile(QStringLiteral("0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C"), "C");
    // Not cabinet files: a name that is no id, a kept damaged copy, a FIFO.
    writeCabinetFile(QStringLiteral("notes"), "N");
    // writeCabinetFile adds .dat, so this name is the id, .dat, the damaged suffix and .dat again.
    // It is no id plus .dat, so no cabinet is made of it.
    writeCabinetFile(QStringLiteral("0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d.dat.damaged-20260101-000000"), "D");
    // A FIFO with a valid id name: opening it to read could block, and the log must say it was
    // skipped as not a regular file.
    const QString fifo = VorendaGlobal::getDataLocation() + QStringLiteral("/0e0e0e0e0e0e0e0e0e0e0e0e0e0e0e0e.dat");
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);

    const QByteArray native = QFile::encodeName(path());
    if (content == "fifo") {
        QVERIFY(::mkfifo(native.constData(), 0600) == 0);
    } else if (content == "folder") {
        QVERIFY(QDir().mkpath(path()));
    } else {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QCOMPARE(controller->load(path()), loads);
    QCOMPARE(shelfIds(), ids);
    const QStringList lines = logLines();
    if (!logged.isEmpty()) {
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), [&](const QString& line) { return line.contains(logged); }),
                 qPrintable(lines.join(QLatin1Char('\n'))));
    }
    // A row with a log text is one whose list counts as damaged, which decides below whether a
    // copy is kept.
    const bool damaged = !logged.isEmpty();
    // Every start looks for unlisted cabinets, and names the FIFO it skips.
    QVERIFY(lines.contains(QStringLiteral("VorendaMain: \"%1\" is not a regular file; no cabinet is made of it").arg(fifo)));
    // The number added is the shelf count less the one the list itself named. Only the cut and
    // sound rows load and name a cabinet: cut gives 3 - 1 = 2, and random bytes give 3.
    QVERIFY(lines.contains(QStringLiteral("VorendaMain: The cabinet list was rebuilt from \"%1\": %2 cabinets added")
                               .arg(VorendaGlobal::getDataLocation())
                               .arg(ids.size() - (content.contains("<Cabinet id") && loads ? 1 : 0))));

    // The next save keeps the damaged thing aside, unless it holds nothing, and lists
    // what was found.
    controller->save();
    // An empty list is not kept, so the empty row gives 0 though it is damaged; every other
    // damaged row keeps exactly one copy.
    QCOMPARE(keptFiles().size(), damaged && content != QByteArray() ? 1 : 0);
    cleanup();
    controller = std::make_unique<VorendaMain>(nullptr); // reads the file again
    // The saved list now names all three in the same order, so a new start opens them in that
    // order.
    QCOMPARE(shelfIds(), ids);
}

void TestMainDataFile::tooManyCabinetsAreRefused()
{
    // A thousand cabinets take long to open in a test; the rule is the same for three.
    const int bound = VorendaMain::maxShelves;
    // The real bound is checked, lowered to 3 for the load and restored right after it, before any
    // QVERIFY that could return early and leave it lowered.
    QCOMPARE(bound, 1000);
    VorendaMain::maxShelves = 3;
    QByteArray list;
    for (int i = 0; i < 5; ++i)
        list += "<Cabinet id=\"" + QByteArray::number(i).rightJustified(32, '0') + "\"/>";
    writeFile("<Root><Cabinets>" + list + "</Cabinets><Preferences><General maxthumbsize=\"100\"/></Preferences>"
              "</Root>\n");
    // The data folder holds more; the list is not filled up beyond the bound either.
    writeCabinetFile(QStringLiteral("0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a"), "A");
    const bool loaded = controller->load(path());
    VorendaMain::maxShelves = bound;

    QVERIFY(loaded);
    QCOMPARE(shelfIds(), (QStringList{QStringLiteral("00000000000000000000000000000000"),
                                      QStringLiteral("00000000000000000000000000000001"),
                                      QStringLiteral("00000000000000000000000000000002")}));
    QCOMPARE(VorendaGlobal::SHELF_MAXTHUMBSIZE, 100); // read on after the list
    const QStringList lines = logLines();
    QVERIFY(lines.contains(QStringLiteral("VorendaMain: \"%1\" lists more than 3 cabinets; only the first 3 are opened")
                               .arg(path())));
    QVERIFY(lines.contains(QStringLiteral("VorendaMain: More than 3 cabinets in \"%1\"; the others are not opened")
                               .arg(VorendaGlobal::getDataLocation())));
    controller->save();
    // The list that named more than the bound is kept aside once at the save.
    QCOMPARE(keptFiles().size(), 1);
}

// A list with another document type is refused, and its thumbnail size 7 is ignored. The save
// keeps it byte for byte under a stamped name and writes a list that loads. A second save makes no
// further copy.
void TestMainDataFile::otherDocumentTypeIsRefusedAndKept()
{
    const QByteArray style = "<Root><Preferences><General maxthumbsize=\"7\"/></Preferences></Root>\n";
    writeFile(style, "<!DOCTYPE Vorenda-CabinetStyle>");
    QFile original(path());
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();

    QSignalSpy changed(controller.get(), &VorendaMain::shelvesChanged);
    QVERIFY(!controller->load(path()));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(VorendaGlobal::SHELF_MAXTHUMBSIZE, 128);

    controller->save();
    const QStringList kept = keptFiles();
    QCOMPARE(kept.size(), 1);
    // The kept name is the list's name, ".damaged-", then 8 digits, a dash and 6 digits.
    QVERIFY(QRegularExpression(QStringLiteral("^Vorenda\\.dat\\.damaged-\\d{8}-\\d{6}$")).match(kept.first()).hasMatch());
    QFile keptFile(QDir(VorendaGlobal::getRootLocation()).filePath(kept.first()));
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    QCOMPARE(keptFile.readAll(), bytes);
    QVERIFY(controller->load(path())); // the new file is whole

    controller->save(); // kept once, not at every save
    QCOMPARE(keptFiles().size(), 1);
}

// The list is cut inside the second Cabinet element, yet load() succeeds with the size 64 and the
// one whole cabinet. Nothing is kept at load time; the save keeps one copy and still completes.
void TestMainDataFile::damagedXmlKeepsWhatWasRead()
{
    QVERIFY(controller->load(writeFile("<Root><Preferences><General maxthumbsize=\"64\"/></Preferences>"
                                       "<Cabinets><Cabinet id=\"0123456789abcdef0123456789abcdef\"/><Cabinet id=\"x\"")));
    QCOMPARE(VorendaGlobal::SHELF_MAXTHUMBSIZE, 64);
    QCOMPARE(VorendaGlobal::shelves.size(), 1);
    QVERIFY(keptFiles().isEmpty());
    controller->save();
    QCOMPARE(keptFiles().size(), 1);
    QVERIFY(logLines().contains(QStringLiteral("VorendaMain: Done!")));
}

namespace {

// Encodes UTF-8 text as UTF-16 with a byte order mark, two bytes per QChar, high byte first for
// big-endian. Characters above U+FFFF come out as their surrogate pairs. For example, '<' (0x3C)
// gives 3C 00 little-endian and 00 3C big-endian.
QByteArray utf16(const QByteArray& text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : QString::fromUtf8(text)) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        // A one-byte array is built first, so the second char is appended as a byte and not added
        // to the first as a number.
        bytes += bigEndian ? QByteArray{&high, 1} + low : QByteArray{&low, 1} + high;
    }
    return bytes;
}

} // namespace

void TestMainDataFile::damagedListKeepsEveryPreferenceAndTells_data()
{
    QTest::addColumn<QByteArray>("content");
    // What is read of the General element: run at startup, the largest thumbnail, single-click.
    QTest::addColumn<QVariantList>("general");
    QTest::addColumn<bool>("hotkeysRead");
    QTest::addColumn<QStringList>("tags");
    // Parts of the one notice that tells of the repair.
    QTest::addColumn<QStringList>("told");

    const QByteArray id = "0123456789abcdef0123456789abcdef";
    const auto list = [&](const QByteArray& general) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n<Root>\n <Preferences>\n  "
               + general
               + "\n  <Hotkeys showall=\"Ctrl+Alt+F5\" hideall=\"Ctrl+Alt+F6\" quicksearch=\"Ctrl+Alt+Q\"/>\n"
                 " </Preferences>\n <Cabinets>\n  <Cabinet id=\""
               + id + "\"/>\n </Cabinets>\n</Root>\n";
    };
    const auto general = [](const QByteArray& tags) {
        return "<General runatstartup=\"0\" maxthumbsize=\"96\" singleclickopen=\"1\" tags=\"" + tags + "\"/>";
    };
    const QByteArray sound = list(general("work,home"));
    const QStringList both{QStringLiteral("work"), QStringLiteral("home")};
    const QString stray = QStringLiteral("\"&\" or \"<\" that began no markup");
    // read holds the General values as written (0, 96, 1 as off, 96, on); defaults holds what is
    // expected when General yields nothing.
    const QVariantList read{false, 96, true};
    const QVariantList defaults{true, 128, false};

    // A raw < or & inside an attribute is kept as text and counted. This row has one; the next has
    // two, the & in "tom & jerry" and the one ending "home&".
    QTest::newRow("raw < in tags") << list(general("a<b,home")) << read << true
                                   << QStringList{QStringLiteral("a<b"), QStringLiteral("home")}
                                   << QStringList{QStringLiteral("1 ") + stray};
    QTest::newRow("raw & in tags") << list(general("tom & jerry,home&")) << read << true
                                   << QStringList{QStringLiteral("tom & jerry"), QStringLiteral("home&")}
                                   << QStringList{QStringLiteral("2 ") + stray};
    QTest::newRow("cut before the hotkeys")
        << sound.left(sound.indexOf("<Hotkeys")) << read << false << both
        << QStringList{QStringLiteral("ends early, at line 6"),
                       QStringLiteral("The hotkeys could not be read and are at their defaults.")};
    // What stands whole in a damaged element is read.
    const QString partly = QStringLiteral("The general preferences were read up to the damage; the others are at their "
                                          "defaults.");
    // The unquoted 96 breaks the element there. runatstartup before it is read, the size stays
    // 128, and singleclickopen and tags after it are still read.
    QTest::newRow("damaged general preferences")
        << list("<General runatstartup=\"0\" maxthumbsize=96 singleclickopen=\"1\" tags=\"work,home\"/>")
        << QVariantList{false, 128, true} << true << both
        << QStringList{QStringLiteral("damaged at line 5."), partly};
    // Cut just before singleclickopen: runatstartup and 96 are read, single-click stays off. With
    // no tags attribute reached, the tags come out empty, not "before".
    QTest::newRow("cut inside the general preferences")
        << sound.left(sound.indexOf("singleclickopen")) << QVariantList{false, 96, false} << false << QStringList()
        << QStringList{QStringLiteral("ends early, at line 5"), partly,
                       QStringLiteral("The hotkeys could not be read and are at their defaults.")};
    // Every value is unquoted, so nothing of General is read, and the tags keep "before" from
    // init().
    QTest::newRow("general preferences beyond repair")
        << list("<General runatstartup=0 maxthumbsize=96 singleclickopen=1/>") << defaults << true
        << QStringList{QStringLiteral("before")}
        << QStringList{QStringLiteral("The general preferences could not be read and are at their defaults.")};
    QTest::newRow("UTF-16, little-endian") << utf16(sound, false) << read << true << both
                                           << QStringList{QStringLiteral("saved as UTF-16LE")};
    QTest::newRow("UTF-16, big-endian") << utf16(sound, true) << read << true << both
                                        << QStringList{QStringLiteral("saved as UTF-16BE")};
    QByteArray declaredWide = sound;
    declaredWide.replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\"");
    // mid(2) drops the two-byte mark, leaving only the declared encoding and the bytes themselves
    // to tell the byte order.
    QTest::newRow("UTF-16LE without a mark") << utf16(declaredWide, false).mid(2) << read << true << both
                                             << QStringList{QStringLiteral("saved as UTF-16LE")};
    QTest::newRow("UTF-16BE without a mark") << utf16(declaredWide, true).mid(2) << read << true << both
                                             << QStringList{QStringLiteral("saved as UTF-16BE")};
    // Both General elements are read: the second adds play, while work, already present, is not
    // doubled. Its missing size leaves 96 from the first.
    QTest::newRow("general preferences twice")
        << list(general("work,home") + "<General runatstartup=\"0\" tags=\"play,work\"/>") << read << true
        << QStringList{QStringLiteral("work"), QStringLiteral("home"), QStringLiteral("play")}
        << QStringList{QStringLiteral("the general preferences stood in it more than once")};
    // 99999999 is above 256, so it is clamped to 256, and the notice quotes the attribute as
    // written.
    QTest::newRow("a number out of its range")
        << list("<General runatstartup=\"0\" maxthumbsize=\"99999999\" singleclickopen=\"1\" tags=\"work,home\"/>")
        << QVariantList{false, 256, true} << true << both
        << QStringList{QStringLiteral("cannot use were reset"), QStringLiteral("maxthumbsize=\"99999999\"")};
    // The first document is read whole; the values in the second (1 and 200) are not taken.
    QTest::newRow("second document after the list")
        << sound + "<Root><Preferences><General runatstartup=\"1\" maxthumbsize=\"200\"/></Preferences></Root>\n"
        << read << true << both << QStringList{QStringLiteral("something stood after the end of the list")};
    // Only the document type differs: load() returns false, General and Hotkeys stay at their
    // defaults, and the tags keep "before".
    QTest::newRow("another kind of file")
        << QByteArray(sound).replace("Vorenda-Data", "Vorenda-CabinetData") << defaults << false
        << QStringList{QStringLiteral("before")} << QStringList{QStringLiteral("is not such a list, so it was not read")};
}

// What can be read of a damaged list is kept, every preference and hotkey of it; the
// user is told what could not be read and where the file as it was is kept, before the
// cabinets the list no longer names; the list written anew reads as it was read.
void TestMainDataFile::damagedListKeepsEveryPreferenceAndTells()
{
    QFETCH(QByteArray, content);
    QFETCH(QVariantList, general);
    QFETCH(bool, hotkeysRead);
    QFETCH(QStringList, tags);
    QFETCH(QStringList, told);

    RecoveryNotices::instance().forget();
    writeCabinetFile(QStringLiteral("0123456789abcdef0123456789abcdef"), "Mine");
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const bool refused = content.contains("CabinetData");
    // Run twice: after the damaged load, and after a fresh controller reads the list the save
    // wrote. Both must give the same values.
    const auto checkPreferences = [&] {
        QCOMPARE(controller->runAtStartup, general.at(0).toBool());
        QCOMPARE(VorendaGlobal::SHELF_MAXTHUMBSIZE, general.at(1).toInt());
        QCOMPARE(VorendaGlobal::singleClickOpen, general.at(2).toBool());
        QCOMPARE(VorendaGlobal::tags, tags);
        QCOMPARE(controller->showAllKey.toString(), hotkeysRead ? QStringLiteral("Ctrl+Alt+F5") : QStringLiteral("Ctrl+F10"));
        QCOMPARE(controller->hideAllKey.toString(), hotkeysRead ? QStringLiteral("Ctrl+Alt+F6") : QStringLiteral("Ctrl+F11"));
        QCOMPARE(controller->quickSearchKey.toString(),
                 hotkeysRead ? QStringLiteral("Ctrl+Alt+Q") : QStringLiteral("Meta+Space"));
        // In every row the one cabinet opens, whether the list names it or it is taken in from the
        // data folder.
        QCOMPARE(shelfIds(), QStringList{QStringLiteral("0123456789abcdef0123456789abcdef")});
    };
    QCOMPARE(controller->load(path()), !refused);
    checkPreferences();
    const QStringList texts = RecoveryNotices::instance().told();
    QVERIFY(!texts.isEmpty());
    // Only the first notice is checked: it must hold every part the row names, the list's native
    // path, and a kept name.
    for (const QString& part : told)
        QVERIFY2(texts.first().contains(part), qPrintable(texts.first()));
    QVERIFY2(texts.first().contains(QDir::toNativeSeparators(path())) && texts.first().contains(QLatin1String(".damaged-")),
             qPrintable(texts.first()));

    controller->save();
    const QStringList kept = keptFiles();
    QCOMPARE(kept.size(), 1);
    QFile keptFile(QDir(VorendaGlobal::getRootLocation()).filePath(kept.first()));
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    // The kept copy matches the damaged bytes exactly, UTF-16 rows included, so nothing is lost
    // even where reading recoded it.
    QCOMPARE(keptFile.readAll(), content);

    // Written anew in UTF-8, the list reads as it was read, and tells of nothing.
    const bool runAtStartup = controller->runAtStartup;
    cleanup();
    RecoveryNotices::instance().forget();
    controller = std::make_unique<VorendaMain>(nullptr);
    QCOMPARE(controller->runAtStartup, runAtStartup);
    checkPreferences();
    QVERIFY2(RecoveryNotices::instance().told().isEmpty(), qPrintable(RecoveryNotices::instance().told().join(QLatin1Char('\n'))));
    QFile written(path());
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The declaration shows the rewrite is UTF-8 even when the damaged list was UTF-16.
    QVERIFY(written.readAll().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

void TestMainDataFile::bytesThatAreNotUtf8CostTheirCharacters_data()
{
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<QByteArray>("tags");
    QTest::addColumn<QStringList>("readTags");
    QTest::addColumn<QString>("told");

    // The bytes \xFC and \xE9 are not UTF-8. The tag must still read as café with U+00E9, and the
    // notice must speak of 2 characters, one in the comment and one in the tags.
    QTest::newRow("Latin-1 byte in a comment") << QByteArray("<!-- Einstellungen f\xFCr Vorenda -->")
                                               << QByteArray("caf\xE9,work") << QStringList{QStringLiteral("caf\u00E9"), QStringLiteral("work")}
                                               << "2 character";
    // A valid two-byte UTF-8 sequence next to a lone byte that is not. The notice speaks of
    // replacement, while the plain-ASCII tag reads unchanged.
    QTest::newRow("byte that is not UTF-8 beside UTF-8")
        << QByteArray("<!-- \xC3\xBC \xFC -->") << QByteArray("work") << QStringList{QStringLiteral("work")} << "replaced by";
}

// A byte from another editor's encoding costs its character: every preference and
// cabinet is read, the user is told, and the file as it was is kept aside.
void TestMainDataFile::bytesThatAreNotUtf8CostTheirCharacters()
{
    QFETCH(QByteArray, comment);
    QFETCH(QByteArray, tags);
    QFETCH(QStringList, readTags);
    QFETCH(QString, told);

    RecoveryNotices::instance().forget();
    const QByteArray id = "0123456789abcdef0123456789abcdef";
    writeCabinetFile(QString::fromLatin1(id), "Mine");
    writeFile(comment + "\n<Root><Preferences><General maxthumbsize=\"200\" autoupdates=\"0\" tags=\"" + tags
              + "\"/><Hotkeys showall=\"Ctrl+Shift+F2\"/></Preferences><Cabinets><Cabinet id=\"" + id
              + "\"/></Cabinets></Root>\n");
    QFile original(path());
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();

    QVERIFY(controller->load(path()));
    QCOMPARE(VorendaGlobal::SHELF_MAXTHUMBSIZE, 200);
    QCOMPARE(controller->autoUpdates, false);
    QCOMPARE(VorendaGlobal::tags, readTags);
    QCOMPARE(controller->showAllKey, QKeySequence::fromString(QStringLiteral("Ctrl+Shift+F2"), QKeySequence::PortableText));
    QCOMPARE(shelfIds(), QStringList{QString::fromLatin1(id)});
    const QStringList texts = RecoveryNotices::instance().told();
    // Exactly one notice, naming the list by its native path, and the save keeps the original
    // bytes aside.
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().contains(told) && texts.first().contains(QDir::toNativeSeparators(path())),
             qPrintable(texts.first()));

    controller->save();
    const QStringList kept = keptFiles();
    QCOMPARE(kept.size(), 1);
    QFile keptFile(QDir(VorendaGlobal::getRootLocation()).filePath(kept.first()));
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    QCOMPARE(keptFile.readAll(), bytes);
}

// An empty list beside a whole copy is read from the copy; a copy that holds nothing
// is never chosen, nor is the empty list kept aside.
void TestMainDataFile::emptyFileIsReadFromAWholeCopy()
{
    RecoveryNotices::instance().forget();
    writeFile("<Root><Preferences><General maxthumbsize=\"96\"/></Preferences></Root>\n");
    QVERIFY(QFile::rename(path(), path() + QStringLiteral(".damaged-20261201-101010")));
    // Opening a QFile temporary for writing creates an empty file. This makes an empty copy under
    // a second suffix, and the next statement makes an empty list.
    QFile(path() + QStringLiteral(".damaged-20261202-101010")).open(QIODevice::WriteOnly);
    QFile(path()).open(QIODevice::WriteOnly);

    QVERIFY(controller->load(path()));
    QCOMPARE(VorendaGlobal::SHELF_MAXTHUMBSIZE, 96);
    // One notice, naming the copy that held the list; the empty copy is passed over.
    QCOMPARE(RecoveryNotices::instance().told().size(), 1);
    QVERIFY2(RecoveryNotices::instance().told().first().contains(QLatin1String(".damaged-20261201-101010")),
             qPrintable(RecoveryNotices::instance().told().first()));
    controller->save();
    // Still only the two copies the test made. The save wrote a list with content in place, and
    // kept the empty one nowhere.
    QCOMPARE(keptFiles().size(), 2);
    QVERIFY(QFileInfo(path()).size() > 0);
}

void TestMainDataFile::damagedFileIsNeverOverwritten()
{
    const QByteArray damaged = "<Root><Cabinets><Cabinet";
    writeFile(damaged);
    QVERIFY(controller->load(path()));
    // The names it would be kept under are taken, so it cannot be kept aside.
    const QDateTime now = QDateTime::currentDateTime();
    // Stamps for now and the next two seconds are all taken, so the save finds every name in use
    // even if the clock ticks meanwhile. Each stamp has mostNames names: the bare one, then -2, -3
    // and so on.
    for (int second = 0; second < 3; ++second) {
        const QString base = path() + QStringLiteral(".damaged-")
            + now.addSecs(second).toString(QStringLiteral("yyyyMMdd-hhmmss"));
        for (int n = 1; n <= DamagedFile::mostNames; ++n) {
            QFile taken(n == 1 ? base : QStringLiteral("%1-%2").arg(base).arg(n));
            QVERIFY(taken.open(QIODevice::WriteOnly));
        }
    }
    // With no free name, the damaged list cannot be kept aside, so save(path) refuses and leaves
    // its bytes in place.
    QVERIFY(!controller->save(path()));
    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().endsWith(damaged));
}

void TestMainDataFile::readOnlyConfigurationWritesNothing()
{
    const QByteArray before = "<Root/>\n";
    writeFile(before);
    VorendaGlobal::readOnlyConfig = true;
    // A new cabinet gives the save something to write, so the absence of "Saving..." shows the
    // read-only flag stopped it.
    controller->onCreateNewShelf(QString(), 0, -1);
    controller->save();
    QVERIFY(!controller->save(path()));

    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().endsWith(before));
    const QStringList lines = logLines();
    QVERIFY(lines.contains(QStringLiteral("VorendaMain: Read-Only Configuration")));
    QVERIFY(!lines.contains(QStringLiteral("VorendaMain: Saving...")));
}

void TestMainDataFile::failedSaveIsLoggedAsFailure()
{
    // A plain file where the store folder should be: nothing can be made inside it.
    const QString saved = VorendaGlobal::storeFolder;
    const QString blocker = TestEnvironment::instance()->root() + QStringLiteral("/blocker");
    QFile block(blocker);
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    VorendaGlobal::storeFolder = blocker + QStringLiteral("/store/");
    controller->save();
    // Restored before any check, so a failing QVERIFY cannot leave the store folder pointing into
    // the plain file.
    VorendaGlobal::storeFolder = saved;

    const QStringList lines = logLines();
    QVERIFY(!lines.contains(QStringLiteral("VorendaMain: Done!")));
    QVERIFY(lines.contains(QStringLiteral("VorendaMain: Saving \"%1/store/Vorenda.dat\" failed").arg(blocker)));
    // save(path) reports the failure through its result, as the log did for save().
    QVERIFY(!controller->save(blocker + QStringLiteral("/Vorenda.dat")));
}

// A store folder the settings named by a path read in the home folder is told when the
// program starts, and the settings name it in full from then on: the next start says
// nothing.
void TestMainDataFile::storeFolderReadInTheHomeIsToldOnce()
{
    // The old controller goes first and the notices are forgotten, so the notice counted comes
    // only from the next construction.
    controller.reset();
    RecoveryNotices::instance().forget();
    // The setting is as read, with a tilde. The new controller must tell of it once, quoting it
    // and naming the resolved root by its native, cleaned path.
    VorendaGlobal::storeFolderWrittenAs = QStringLiteral("~/tildestore");
    controller = std::make_unique<VorendaMain>(nullptr);
    const QStringList told = RecoveryNotices::instance().told().filter(QStringLiteral("\"~/tildestore\""));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QDir::toNativeSeparators(QDir::cleanPath(VorendaGlobal::getRootLocation()))),
             qPrintable(told.first()));
    // flush() writes the pending settings now, so the check reads what the next start would find.
    StoredStateSave::instance().flush();
    QCOMPARE(QSettings().value(QStringLiteral("Main/StoreFolder")).toString(), VorendaGlobal::getRootLocation());
    QVERIFY(VorendaGlobal::storeFolderWrittenAs.isEmpty());

    controller.reset();
    RecoveryNotices::instance().forget();
    controller = std::make_unique<VorendaMain>(nullptr);
    QVERIFY(RecoveryNotices::instance().told().filter(QStringLiteral("Store Folder")).isEmpty());
    // Removed, so the tests after this one use the default store folder.
    QSettings().remove(QStringLiteral("Main/StoreFolder"));
}

void TestMainDataFile::kioskFlagWaitsForItsPassword_data()
{
    QTest::addColumn<bool>("kiosk");
    QTest::newRow("kiosk flag: waits for the list") << true;
    QTest::newRow("no kiosk flag: saved at once") << false;
}

// A cabinet's kiosk flag never reaches the disk before the password that guards it:
// while the list cannot be written, a cabinet that would carry the flag stays unsaved,
// is noted as failing, and is written at a later tick once the list is.
void TestMainDataFile::kioskFlagWaitsForItsPassword()
{
    QFETCH(bool, kiosk);
    // Failures only noted: no message waits for an answer.
    const FailedSavesHold hold;
    VorendaShelf* shelf = controller->onCreateNewShelf(QString(), 0, -1);
    QVERIFY(shelf);
    // A first save of the list and the cabinet gives the bytes that later writes are compared
    // with.
    controller->save();
    shelf->save();
    const QString cabinet = QDir(VorendaGlobal::getDataLocation()).absoluteFilePath(shelf->fileName);
    const auto bytes = [](const QString& file) {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    };
    const QByteArray before = bytes(cabinet);
    QVERIFY(!before.isEmpty());

    // A folder in the list's place: no write replaces it, whoever runs the test.
    QVERIFY(QFile::remove(path()));
    QVERIFY(QDir().mkpath(path()));
    const QString password = QStringLiteral("926bb8e6c62c823e63afbd414e9229a7");
    VorendaGlobal::kioskPasswordHash = password;
    shelf->kiosk = kiosk;
    shelf->name = QStringLiteral("Changed");
    shelf->save();
    // With the flag, the cabinet keeps its old bytes; without it, the rename is written although
    // the list fails.
    QCOMPARE(bytes(cabinet) == before, kiosk);
    QCOMPARE(FailedSaves::instance().contains(cabinet), kiosk);
    QVERIFY(FailedSaves::instance().contains(path()));
    // Tried again by itself, and held again while the list still fails.
    QCOMPARE(ShelfParts::of(*shelf).dataFile.isSavePending(), kiosk);
    const auto held = [this] {
        return logLines().filter(QStringLiteral("Not saved: its kiosk password is not on disk yet")).size();
    };
    // One held line so far with the flag, none without.
    QCOMPARE(held(), kiosk ? 1 : 0);
    if (kiosk) {
        // A second held line shows a retry ran by itself while the list still failed, and the
        // cabinet still kept its old bytes.
        QTRY_VERIFY_WITH_TIMEOUT(held() >= 2, 30000);
        QCOMPARE(bytes(cabinet), before);
    }

    // With the folder gone, the list can be written at the next retry, which must then write the
    // cabinet too.
    QVERIFY(QDir(path()).removeRecursively());
    if (kiosk) {
        // Without another change: the retry writes the list, then the cabinet.
        QTRY_VERIFY_WITH_TIMEOUT(bytes(cabinet) != before, 30000);
        QVERIFY2(bytes(path()).contains("kioskpassword=\"" + password.toLatin1() + '"'), bytes(path()).constData());
    }
    QVERIFY(!FailedSaves::instance().contains(cabinet));
    // Resets FailedSaves for the tests that follow, whichever way this test went.
    FailedSaves::instance().markAllTold();
    FailedSaves::instance().saved(path());
}

// The exact bytes of a save: four-space indentation and a fixed attribute order. Tags are written
// lower-case, trimmed ("home " becomes home) and joined by commas. The empty quick-search key is
// an empty attribute, and the cabinets appear in the order created.
void TestMainDataFile::writesTheGoldenDocument()
{
    controller->onCreateNewShelf(QStringLiteral("0123456789abcdef0123456789abcdef"), 0, -1);
    controller->onCreateNewShelf(QStringLiteral("fedcba98765432100123456789abcdef"), 0, -1);
    controller->autoUpdates = false;
    controller->quickSearchKey = QKeySequence();
    VorendaGlobal::appLanguage = QStringLiteral("de");
    VorendaGlobal::tags = QStringList{QStringLiteral("Work"), QStringLiteral("home ")};
    QVERIFY(controller->save(path()));
    VorendaGlobal::appLanguage = QStringLiteral("en");

    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE Vorenda-Data>\n"
        "<Root>\n"
        "    <Preferences>\n"
        "        <General runatstartup=\"1\" autoupdates=\"0\" maxthumbsize=\"128\" singleclickopen=\"0\" "
        "showkiosk=\"1\" kioskpassword=\"0c9669ec677a29edba9daea8a68227df\" showlabelmode=\"2\" "
        "searchboxoption=\"1\" language=\"de\" animhover=\"1\" animclick=\"1\" tags=\"work,home\"/>\n"
        "        <Hotkeys showall=\"Ctrl+F10\" hideall=\"Ctrl+F11\" quicksearch=\"\"/>\n"
        "    </Preferences>\n"
        "    <Cabinets>\n"
        "        <Cabinet id=\"0123456789abcdef0123456789abcdef\"/>\n"
        "        <Cabinet id=\"fedcba98765432100123456789abcdef\"/>\n"
        "    </Cabinets>\n"
        "</Root>\n";
    QCOMPARE(file.readAll(), expected);

    // With no cabinet the list is an empty element.
    cleanup();
    // init() again gives a fresh controller with no shelves, so the save writes an empty Cabinets
    // element.
    init();
    QVERIFY(controller->save(path()));
    QFile empty(path());
    QVERIFY(empty.open(QIODevice::ReadOnly));
    QVERIFY(empty.readAll().contains("    <Cabinets/>\n"));
}

// With no list, load() returns false with no signal and no shelves. The save then writes a list
// and keeps nothing aside, as there was nothing to keep.
void TestMainDataFile::missingFileIsNoError()
{
    QSignalSpy changed(controller.get(), &VorendaMain::shelvesChanged);
    QVERIFY(!controller->load(path()));
    QCOMPARE(changed.count(), 0);
    QVERIFY(VorendaGlobal::shelves.isEmpty());
    controller->save();
    QVERIFY(keptFiles().isEmpty());
    QVERIFY(QFile::exists(path()));
}

void TestMainDataFile::unlistedFilesThatHoldNoCabinetAreLeftAlone_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("withKeptCopy");
    QTest::addColumn<bool>("takenIn");

    const QByteArray cabinet = "<?xml version=\"1.0\"?>\n<!DOCTYPE Vorenda-CabinetData>\n<Root><Settings>"
                               "<Window name=\"Kept\"/></Settings></Root>\n";
    // A 16-byte header, its final zero byte included by the length argument, then 4096 bytes of i
    // * 7 cut to a char.
    QByteArray database("SQLite format 3\0", 16);
    for (int i = 0; i < 4096; ++i)
        database += char(i * 7);
    QTest::newRow("another program's database") << database << false << false;
    QTest::newRow("another program's XML")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE plist>\n<plist><dict/></plist>\n") << false << false;
    QTest::newRow("empty") << QByteArray() << false << false;
    // What is left of a cabinet is still one.
    QTest::newRow("a cabinet cut short") << cabinet.left(cabinet.indexOf("</Settings>")) << false << true;
    // A block of zero bytes in front does not stop the cabinet document after it from being found.
    QTest::newRow("a cabinet after a zeroed block") << QByteArray(4096, '\0') + cabinet << false << true;
    // An empty file counts as a cabinet when a kept damaged copy stands beside it.
    QTest::newRow("empty beside a kept copy") << QByteArray() << true << true;
}

// A file of another program under a name of a cabinet's form is neither shown as a
// cabinet nor written over; the log names it.
void TestMainDataFile::unlistedFilesThatHoldNoCabinetAreLeftAlone()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, withKeptCopy);
    QFETCH(bool, takenIn);

    const QString id = QStringLiteral("0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d");
    QVERIFY(QDir().mkpath(VorendaGlobal::getDataLocation()));
    const QString file = QDir(VorendaGlobal::getDataLocation()).filePath(id + QStringLiteral(".dat"));
    {
        QFile data(file);
        QVERIFY(data.open(QIODevice::WriteOnly));
        QCOMPARE(data.write(content), qint64(content.size()));
    }
    if (withKeptCopy) {
        QFile copy(file + QStringLiteral(".damaged-20260101-000000"));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        QVERIFY(copy.write("<?xml version=\"1.0\"?>\n<!DOCTYPE Vorenda-CabinetData>\n<Root/>\n") > 0);
    }
    // An empty but sound list names nothing, so the file can only come in as unlisted.
    QVERIFY(controller->load(writeFile("<Root><Cabinets/></Root>\n")));
    QCOMPARE(shelfIds(), takenIn ? QStringList{id} : QStringList());
    const QString logged =
        QStringLiteral("VorendaMain: \"%1\" holds no cabinet; no cabinet is made of it, and it is left as it is").arg(file);
    // The log line appears only for a file that was not taken in.
    QCOMPARE(logLines().contains(logged), !takenIn);
    if (takenIn)
        return;

    controller->save();
    QFile data(file);
    QVERIFY(data.open(QIODevice::ReadOnly));
    QCOMPARE(data.readAll(), content);
    // keptCount of 0: the foreign file was not moved aside either, and the list does not name its
    // id.
    QCOMPARE(DamagedFile::keptCount(file), 0);
    QFile list(path());
    QVERIFY(list.open(QIODevice::ReadOnly));
    QVERIFY(!list.readAll().contains(id.toLatin1()));
}

// Hundreds of unlisted cabinets once gave a message of every name whose button was off
// the screen: it names the first few and counts the others.
void TestMainDataFile::manyUnlistedCabinetsAreNamedInPart()
{
    const int count = 30;
    const QString tail(200, QLatin1Char('x'));
    for (int i = 0; i < count; ++i) {
        // Ids are i in 32 zero-padded digits. Names are "Cabinet", a two-digit number and 200 x's,
        // so every name is long.
        writeCabinetFile(QStringLiteral("%1").arg(i, 32, 10, QLatin1Char('0')),
                         QStringLiteral("Cabinet %1 %2").arg(i, 2, 10, QLatin1Char('0')).arg(tail).toUtf8());
    }
    QVERIFY(controller->load(writeFile("<Root><Cabinets/></Root>\n")));
    QCOMPARE(VorendaGlobal::shelves.size(), count);

    QMessageBox* told = nullptr;
    // The box appears after load() returns. QTRY_VERIFY re-runs the lambda, letting events run
    // between tries, until a visible box names Cabinet 00.
    QTRY_VERIFY([&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box && box->isVisible() && box->text().contains(QStringLiteral("Cabinet 00")))
                told = box;
        }
        return told != nullptr;
    }());
    const QString text = told->text();
    const int named = VorendaMain::namedUnlistedShelves;
    // Only the first namedUnlistedShelves cabinets are named, each cut after its first x's. If
    // that number were 10, the text would end "and 20 more."
    for (int i = 0; i < count; ++i)
        QCOMPARE(text.contains(QStringLiteral("Cabinet %1 x").arg(i, 2, 10, QLatin1Char('0'))), i < named);
    QVERIFY2(text.contains(QStringLiteral("and %1 more.").arg(count - named)), qPrintable(text));
    QVERIFY2(!text.contains(tail), "a long name is cut short");
    const QRect screen = told->screen()->availableGeometry();
    // boundedTo takes the smaller width and height of the two sizes, so equality means the box
    // fits the screen's available area both ways.
    QVERIFY2(screen.size().boundedTo(told->frameGeometry().size()) == told->frameGeometry().size(),
             qPrintable(QStringLiteral("%1 x %2 px").arg(told->frameGeometry().width()).arg(told->frameGeometry().height())));
    told->close();
}

// A second save handed to the writer after the first has run but before its end is told
// writes over the list the first one wrote: that list is never kept as the damaged one.
void TestMainDataFile::damagedListIsKeptAsideOnceByTheWriter()
{
    const QByteArray damaged = "<Root><Cabinets><Cabinet";
    writeFile(damaged);
    QVERIFY(controller->load(path()));
    StoreWriter& writer = StoreWriter::ofProcess();
    writer.start();
    QSemaphore first;
    QSemaphore second;
    // Each hold task blocks the writer's thread on a semaphore, so the test decides when queued
    // work runs. The first hold runs, the save queues behind it, and the second hold queues after
    // that.
    writer.submit(QStringLiteral("hold:first"), [&first] { first.acquire(); });
    controller->save();
    writer.submit(QStringLiteral("hold:second"), [&second] { second.acquire(); });
    first.release();
    // The first save is on disk, its end not yet told: no event loop meanwhile.
    while (writer.runningKey() != QLatin1String("hold:second"))
        QThread::yieldCurrentThread();
    // This second save queues behind the second hold, while the first save's end is still not
    // told.
    controller->save();
    second.release();
    QTRY_VERIFY(!writer.isBusy());
    const QStringList kept = keptFiles();
    // kept equals a list of its own first element only when it has exactly one entry; an empty
    // list gives {""} and fails.
    QCOMPARE(kept, QStringList{kept.value(0)});
    QFile file(QDir(VorendaGlobal::getRootLocation()).filePath(kept.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().endsWith(damaged));
}

// A kiosk cabinet's newer save, handed over while an older one still waits, goes behind
// the list that holds its password: the flag never reaches the disk first.
void TestMainDataFile::kioskFlagFollowsItsPasswordOnTheWriter()
{
    StoreWriter& writer = StoreWriter::ofProcess();
    writer.start();
    VorendaShelf* shelf = controller->onCreateNewShelf(QString(), 0, -1);
    QVERIFY(shelf);
    controller->save();
    // The first save of list and cabinet must finish, so the syncs recorded later belong only to
    // the saves queued behind the hold.
    QTRY_VERIFY(!writer.isBusy());
    QSemaphore gate;
    // If a check returns early, the guard releases the gate, so the writer's thread does not stay
    // blocked for the rest of the process.
    const auto release = qScopeGuard([&gate] {
        if (gate.available() == 0)
            gate.release();
    });
    writer.submit(QStringLiteral("hold"), [&gate] { gate.acquire(); });
    // The hold must be running before anything is queued, so every save below waits behind it.
    QTRY_COMPARE(writer.runningKey(), QStringLiteral("hold"));
    // Both wait: a list and the cabinet without the flag.
    VorendaGlobal::kioskPasswordHash.clear();
    controller->save();
    shelf->save();
    // The password and the flag are set, and a newer cabinet save carrying the flag is handed over
    // while the older one still waits.
    VorendaGlobal::kioskPasswordHash = QStringLiteral("5eb65d433a752f20d1da4eb86c784c8a");
    shelf->kiosk = true;
    shelf->save();
    {
        QMutexLocker locker(&syncsLock);
        // Recording starts only now, so syncs from earlier saves are left out.
        syncedPaths.clear();
        recordingSyncs = true;
    }
    gate.release();
    QTRY_VERIFY(!writer.isBusy());
    QStringList order;
    {
        QMutexLocker locker(&syncsLock);
        recordingSyncs = false;
        const QString data = QDir::cleanPath(VorendaGlobal::getDataLocation());
        const QString root = QDir::cleanPath(VorendaGlobal::getRootLocation());
        // Each path is classed by folder, the data folder checked first as it may lie inside the
        // root, and repeats in a row are merged. For example, list, list, cabinet, cabinet becomes
        // list, cabinet.
        for (const QString& synced : qAsConst(syncedPaths)) {
            const QString file = synced.startsWith(data) ? QStringLiteral("cabinet")
                : synced.startsWith(root)               ? QStringLiteral("list")
                                                        : QString();
            if (!file.isEmpty() && order.value(order.size() - 1) != file)
                order << file;
        }
    }
    QCOMPARE(order.value(order.size() - 1), QStringLiteral("cabinet"));
    QVERIFY2(order.contains(QStringLiteral("list")), qPrintable(order.join(QLatin1Char(' '))));
    // The flag and the password are put back, so nothing of this cabinet's kiosk state remains for
    // later saves.
    shelf->kiosk = false;
    VorendaGlobal::kioskPasswordHash.clear();
}

VORENDA_TEST_MAIN(TestMainDataFile)
#include "tst_maindatafile.moc"
