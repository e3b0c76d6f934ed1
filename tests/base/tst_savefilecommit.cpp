#include "SmallFilesystem.h"
#include "TestEnvironment.h"

#include "AtomicImageSave.h"
#include "SaveFileCommit.h"

#include <QDir>
#include <QScopeGuard>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

// The folder whose files' fsync() reports a full disk; empty for none.
QByteArray unsyncableFolder;

} // namespace

// A file system that tells of a lack of room only when the data reaches the disk (a
// network one), which no test can mount: for the files in `unsyncableFolder` fsync()
// fails as such a file system's does, after every write was taken.
extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto systemFsync = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    if (!unsyncableFolder.isEmpty()) {
        char link[32];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        char target[PATH_MAX];
        const ssize_t length = ::readlink(link, target, sizeof target);
        if (length > 0 && QByteArray(target, int(length)).startsWith(unsyncableFolder + '/')) {
            errno = ENOSPC;
            return -1;
        }
    }
    return systemFsync(fd);
}

// Saves onto a real filesystem that has no room left: whatever the size of the new
// content, the save reports the failure and the old file stays to the byte. A file
// system that finds no room only at the sync fails every save that waits for the disk,
// and none that does not.
class TestSaveFileCommit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void roomToldOnlyAtTheSync_data();
    void roomToldOnlyAtTheSync();
    void diskFillingUpSaysWhy_data();
    void diskFillingUpSaysWhy();
    void roomLeftSavesWhole();

private:
    QString folder() const { return TestEnvironment::instance()->root() + QStringLiteral("/small"); }
    QString path() const { return folder() + QStringLiteral("/data.xml"); }
    QStringList entries() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }
    bool mounted = false;
};

void TestSaveFileCommit::initTestCase()
{
    QVERIFY(QDir().mkpath(folder()));
    if (!SmallFilesystem::mount(folder(), 256 * 1024))
        QSKIP(qPrintable(QStringLiteral("no small filesystem: ") + SmallFilesystem::why()));
    mounted = true;
}

void TestSaveFileCommit::cleanupTestCase()
{
    if (mounted)
        SmallFilesystem::unmount(folder());
}

void TestSaveFileCommit::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("kind");
    // Below Qt's write buffer the bytes reach the disk only at the commit.
    QTest::newRow("small file") << 400 << "saveFile";
    QTest::newRow("larger than the write buffer") << 100000 << "saveFile";
    QTest::newRow("picture") << 0 << "image";
    // Not waited for on the disk: it fails at the write all the same.
    QTest::newRow("picture not synced") << 0 << "remade image";
}

void TestSaveFileCommit::fullDiskKeepsTheOldFile()
{
    QFETCH(int, size);
    QFETCH(QString, kind);
    const QByteArray old = "<old/>\n";
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    QVERIFY(SmallFilesystem::fill(folder()));

    QString error;
    bool saved = true;
    if (kind.endsWith(QLatin1String("image"))) {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::red);
        saved = saveImageAtomically(image, path(), "png", &error, -1,
                                    kind.startsWith(QLatin1String("remade")) ? CrashSafety::Remade
                                                                             : CrashSafety::Synced);
    } else {
        QSaveFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray bytes(size, 'x');
        file.write(bytes);
        saved = commitSaveFile(file, &error);
    }
    QVERIFY(!saved);
    QVERIFY(!error.isEmpty());
    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    QCOMPARE(entries(), (QStringList{QStringLiteral("data.xml"), QStringLiteral("filler")}));
    QVERIFY(QFile::remove(folder() + QStringLiteral("/filler")));
}

void TestSaveFileCommit::roomToldOnlyAtTheSync_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("saved");
    QTest::newRow("file") << "saveFile" << false;
    QTest::newRow("picture") << "image" << false;
    // A thumbnail is not waited for on the disk: it takes the name, as a picture that
    // is made again when lost may.
    QTest::newRow("picture made again when lost") << "remade image" << true;
}

void TestSaveFileCommit::roomToldOnlyAtTheSync()
{
    QFETCH(QString, kind);
    QFETCH(bool, saved);
    const QByteArray old = "<old/>\n";
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    unsyncableFolder = QFile::encodeName(QFileInfo(folder()).canonicalFilePath());
    const auto syncAgain = qScopeGuard([] { unsyncableFolder.clear(); });

    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::red);
    QString error;
    bool done = false;
    if (kind.endsWith(QLatin1String("image"))) {
        done = saveImageAtomically(image, path(), "png", &error, -1,
                                   kind.startsWith(QLatin1String("remade")) ? CrashSafety::Remade
                                                                            : CrashSafety::Synced);
    } else {
        QSaveFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(400, 'x'));
        done = commitSaveFile(file, &error);
    }
    QCOMPARE(done, saved);
    QCOMPARE(entries(), QStringList{QStringLiteral("data.xml")});
    if (saved) {
        QCOMPARE(QImage(path(), "png").convertToFormat(QImage::Format_RGB32), image);
    } else {
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    }
}

void TestSaveFileCommit::diskFillingUpSaysWhy_data()
{
    QTest::addColumn<int>("size");
    // The disk takes the first part of the write and then none: the system's reason
    // comes only with the next write.
    QTest::newRow("cut in the last write") << 12000;
    QTest::newRow("cut in an earlier write") << 100000;
}

void TestSaveFileCommit::diskFillingUpSaysWhy()
{
    QFETCH(int, size);
    const auto removeFiller = qScopeGuard([this] { QFile::remove(folder() + QStringLiteral("/filler")); });
    QVERIFY(SmallFilesystem::fill(folder(), 8192));
    QSaveFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A write past Qt's buffer goes to the disk at once and comes back short.
    const QByteArray bytes(size, 'z');
    QString error;
    if (file.write(bytes) == bytes.size()) {
        QVERIFY(!commitSaveFile(file, &error));
    } else {
        error = saveFileError(file);
        file.cancelWriting();
    }
    QCOMPARE(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
}

void TestSaveFileCommit::roomLeftSavesWhole()
{
    QSaveFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray bytes(100000, 'y');
    file.write(bytes);
    QString error;
    QVERIFY2(commitSaveFile(file, &error), qPrintable(error));
    QFile written(path());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), bytes);
}

VORENDA_SMALL_FILESYSTEM_TEST_MAIN(TestSaveFileCommit)

#include "tst_savefilecommit.moc"
