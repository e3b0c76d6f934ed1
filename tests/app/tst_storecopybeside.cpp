#include "TestEnvironment.h"

#include "CabinetTestFixtures.h"
#include "ShelfDataFile.h"
#include "StoreCopyBeside.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every file and folder fsync() was called on, by the path it had then, in order, and
// by its inode: a file Qt writes has no name until it is committed.
QStringList synced;
QSet<quint64> syncedInodes;

} // namespace

// Recorded here, in the test program, where the copy's calls reach it first.
extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto systemFsync = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link, target, sizeof target);
    if (length > 0)
        synced << QFile::decodeName(QByteArray(target, int(length)));
    struct stat status;
    if (::fstat(fd, &status) == 0)
        syncedInodes.insert(status.st_ino);
    return systemFsync(fd);
}

// Keep a Copy writes the cabinets as they are in memory into a hidden folder beside the
// store, syncs each file and folder of it, and only then gives it its finished name and
// syncs the folder that holds it: a power cut finds a whole copy or none by that name.
class TestStoreCopyBeside : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void copyIsWholeAndSyncedBeforeItIsNamed();

private:
    static QString beside() { return TestEnvironment::instance()->root() + QStringLiteral("/beside"); }
    std::unique_ptr<VorendaShelf> cabinet(const QString& name);

    std::vector<std::unique_ptr<VorendaShelf>> cabinets;
};

void TestStoreCopyBeside::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
}

void TestStoreCopyBeside::cleanup()
{
    for (const auto& shelf : cabinets)
        VorendaGlobal::shelves.removeAll(shelf.get());
    cabinets.clear();
    QDir(beside()).removeRecursively();
}

std::unique_ptr<VorendaShelf> TestStoreCopyBeside::cabinet(const QString& name)
{
    auto shelf = std::make_unique<VorendaShelf>();
    static int count = 0;
    shelf->id = QStringLiteral("%1").arg(++count, 32, 16, QLatin1Char('e'));
    shelf->fileName = shelf->id + QStringLiteral(".dat");
    shelf->name = name;
    shelf->initialize();
    fillCabinet(*shelf);
    VorendaGlobal::shelves.append(shelf.get());
    return shelf;
}

void TestStoreCopyBeside::copyIsWholeAndSyncedBeforeItIsNamed()
{
    const QString store = beside() + QStringLiteral("/vorenda-store");
    QVERIFY(QDir().mkpath(store));
    for (const QString& name : {QStringLiteral("One"), QStringLiteral("Two")})
        cabinets.push_back(cabinet(name));
    // What an earlier keep left when it was killed goes; one that a keep running now
    // writes (it holds its lock) stays.
    const QString prefix = StoreCopyBeside::partialPrefix(store);
    QCOMPARE(prefix, QStringLiteral(".vorenda-store.partial-"));
    const QString left = beside() + QLatin1Char('/') + prefix + QStringLiteral("left01");
    const QString running = beside() + QLatin1Char('/') + prefix + QStringLiteral("busy01");
    QVERIFY(QDir().mkpath(left + QStringLiteral("/Data")) && QDir().mkpath(running));
    const int lock = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0);
    const auto unlock = qScopeGuard([lock] { ::close(lock); });

    const QByteArray list = "<?xml version=\"1.0\"?>\n<!DOCTYPE Vorenda-Data>\n<Root/>\n";
    synced.clear();
    syncedInodes.clear();
    QString error;
    const QString kept = StoreCopyBeside::keep(store, QStringLiteral("here"), list, &error);
    QVERIFY2(!kept.isEmpty(), qPrintable(error));
    QVERIFY2(QFileInfo(kept).fileName().startsWith(QStringLiteral("vorenda-store (kept on here, ")), qPrintable(kept));

    // The main list and every cabinet with all its items.
    QFile keptList(kept + QStringLiteral("/Vorenda.dat"));
    QVERIFY(keptList.open(QIODevice::ReadOnly));
    QCOMPARE(keptList.readAll(), list);
    QStringList files{QStringLiteral("Vorenda.dat")};
    for (const auto& shelf : cabinets) {
        const QString file = kept + QStringLiteral("/Data/") + shelf->fileName;
        QFile data(file);
        QVERIFY2(data.open(QIODevice::ReadOnly), qPrintable(file));
        QCOMPARE(data.readAll().count("<Item "), 10);
        files << QStringLiteral("Data/") + shelf->fileName;
    }
    QCOMPARE(QDir(kept).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("Data"), QStringLiteral("Vorenda.dat")}));
    const QStringList besideNow = QDir(beside()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QStringList expected{QFileInfo(running).fileName(), QFileInfo(kept).fileName(), QStringLiteral("vorenda-store")};
    expected.sort();
    QCOMPARE(besideNow, expected);

    // Written under a hidden name, each file synced there, then its folders, and the
    // folder beside the store once the copy has its name.
    const QStringList inPartial = synced.filter(QRegularExpression(
        QStringLiteral("^") + QRegularExpression::escape(beside() + QLatin1Char('/') + prefix)));
    QVERIFY2(!inPartial.isEmpty(), qPrintable(synced.join(QLatin1Char('\n'))));
    const QString partial = inPartial.first().section(QLatin1Char('/'), 0, beside().count(QLatin1Char('/')) + 1);
    QVERIFY(partial != left && partial != running);
    for (const QString& file : files) {
        struct stat status;
        QVERIFY(::stat(QFile::encodeName(kept + QLatin1Char('/') + file).constData(), &status) == 0);
        QVERIFY2(syncedInodes.contains(status.st_ino), qPrintable(file));
    }
    const int data = synced.indexOf(partial + QStringLiteral("/Data"));
    const int folder = synced.indexOf(partial);
    const int parent = synced.lastIndexOf(beside());
    QVERIFY2(data >= 0 && folder > data && parent > folder, qPrintable(synced.join(QLatin1Char('\n'))));
}

VORENDA_TEST_MAIN(TestStoreCopyBeside)

#include "tst_storecopybeside.moc"
