#include "HostileImages.h"
#include "RunningVorenda.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The real program on a real X server with a cabinet whose cached thumbnails were
// swapped for pictures far larger than any the helpers make (4096 a side, 64 KB that
// decode to 64 MB each): it decodes none of them, shows its cabinet within 400 MB with
// the icons of the items' kinds in their place, and maps no decoder of other projects.
// A cached thumbnail whose file changed since it was made is made again, or refused:
// by the facts of the file the helper kept with it, or, for a thumbnail kept without
// them, by its time.
class TestPoisonedCacheX11 : public QObject
{
    Q_OBJECT

public:
    // How a picture's file changed after its thumbnail was cached.
    enum Change { AnotherPicture, SameSizeAndTime, Fifo, LinkToZero };
    Q_ENUM(Change)
    // Changes a file's times do not tell (see SourceFacts).
    enum HiddenChange { OtherSizeSameTimes, CopiedOverTimesTaken, RenamedOverByOlderFile, FolderLinkSwapped };
    Q_ENUM(HiddenChange)

private slots:
    void initTestCase();
    void cleanup();
    void oversizedThumbnailsAreNotDecoded();
    void thumbnailsOfChangedFilesAreMadeAgain_data();
    void thumbnailsOfChangedFilesAreMadeAgain();
    void thumbnailsOfFilesChangedBehindTheirTimesAreMadeAgain_data();
    void thumbnailsOfFilesChangedBehindTheirTimesAreMadeAgain();

private:
    // A cabinet of `count` image items, listed in the main data file, each with its
    // own poisoned thumbnail in the cache folder.
    void seedCabinet(int count);
    // The only cabinet, holding `items` (its data file's Item elements).
    void writeCabinet(const QByteArray& items);
    // The colour in the middle of the cached thumbnail of `target`; invalid when unreadable.
    QColor thumbnailColour(const QString& target) const;
    // How many of the items' cached thumbnails are still larger than 256 a side.
    int oversizedLeft() const;

    RunningVorenda vorenda;
    QStringList targets;
};

void TestPoisonedCacheX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure(true));
}

void TestPoisonedCacheX11::cleanup()
{
    vorenda.stop();
}

void TestPoisonedCacheX11::seedCabinet(int count)
{
    QVERIFY(QDir().mkpath(vorenda.store() + QStringLiteral("Cache")));
    const QByteArray poisoned = HostileImages::flatPng(4096, true);
    // After the signature and the header chunk.
    constexpr int afterHeader = 8 + 25;
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        const QString target = TestEnvironment::instance()->root() + QStringLiteral("/gone/picture-%1.png").arg(i);
        targets << target;
        items += "<Item name=\"picture " + QByteArray::number(i) + "\" type=\"1\"><target>" + QFile::encodeName(target)
            + "</target><width>4000</width><height>3000</height></Item>";
        // Each file of its own bytes, so that none is decoded once for another.
        const QByteArray own = poisoned.left(afterHeader)
            + TestPictures::pngChunk("tEXt", QByteArray("Comment\0", 8) + QByteArray::number(i))
            + poisoned.mid(afterHeader);
        QVERIFY(HostileImages::write(vorenda.thumbnailPath(target), own));
    }
    writeCabinet(items);
}

void TestPoisonedCacheX11::writeCabinet(const QByteArray& items)
{
    const QString id = QStringLiteral("0123456789abcdef0123456789abcdef");
    QVERIFY(QDir().mkpath(vorenda.store() + QStringLiteral("Data")));
    QVERIFY(QDir().mkpath(vorenda.store() + QStringLiteral("Cache")));
    QVERIFY(HostileImages::write(vorenda.store() + QStringLiteral("Vorenda.dat"),
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n"
                                 "<Root><Cabinets><Cabinet id=\"" + id.toLatin1() + "\"/></Cabinets></Root>\n"));
    QVERIFY(HostileImages::write(vorenda.dataFile(id),
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-CabinetData>\n"
                                 "<Root><Settings><Window name=\"Poisoned\"/></Settings><Uncategorized>"
                                     + items + "</Uncategorized></Root>\n"));
}

int TestPoisonedCacheX11::oversizedLeft() const
{
    int left = 0;
    for (const QString& target : targets) {
        QFile file(vorenda.thumbnailPath(target));
        const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(24) : QByteArray();
        if (header.size() == 24 && qFromBigEndian<quint32>(header.constData() + 16) > 256)
            ++left;
    }
    return left;
}

void TestPoisonedCacheX11::oversizedThumbnailsAreNotDecoded()
{
    seedCabinet(300);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    // Each item refused its file by its header and keeps the icon of its kind in its
    // place, until the image helper makes its picture again.
    QTRY_COMPARE_WITH_TIMEOUT(oversizedLeft(), 0, 60000);
    const qint64 peak = vorenda.peakResidentBytes();
    QVERIFY2(peak > 0 && peak < 400 * 1024 * 1024, qPrintable(QStringLiteral("%1 MB at the peak").arg(peak >> 20)));
    // Every picture library in the program, Qt's and the X libraries' among them, and why
    // each may be there; none reads the user's files.
    const QStringList libraries = vorenda.mappedPictureLibraries();
    QVERIFY(!libraries.filter(QStringLiteral("libQt5Gui")).isEmpty());
    for (const QString& library : libraries)
        qInfo("%s: %s", qPrintable(library), qPrintable(RunningVorenda::whyPictureLibraryIsAllowed(library)));
    const QStringList decoders = vorenda.mappedOutsideDecoders();
    QVERIFY2(decoders.isEmpty(), qPrintable(decoders.join(QLatin1Char(' '))));
    QVERIFY(vorenda.terminate(30000));
}

QColor TestPoisonedCacheX11::thumbnailColour(const QString& target) const
{
    const QImage thumbnail(vorenda.thumbnailPath(target), "PNG");
    return thumbnail.isNull() ? QColor() : thumbnail.pixelColor(thumbnail.rect().center());
}

void TestPoisonedCacheX11::thumbnailsOfChangedFilesAreMadeAgain_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("refusal"); // the log's words; empty where a picture comes
    QTest::newRow("another picture renamed over it") << AnotherPicture << QString();
    QTest::newRow("rewritten in place, its size and time kept") << SameSizeAndTime << QString();
    QTest::newRow("a FIFO in its place") << Fifo << "not a regular file";
    QTest::newRow("a link to /dev/zero in its place") << LinkToZero << "not a regular file";
}

// Two pictures whose thumbnails were cached after their files were written; one file
// changes before the program starts. Its thumbnail is made again, or the item says why
// none can be (a FIFO is never opened: the start goes on); the other's is kept.
void TestPoisonedCacheX11::thumbnailsOfChangedFilesAreMadeAgain()
{
    QFETCH(Change, change);
    QFETCH(QString, refusal);
    QDir folder(TestEnvironment::instance()->root() + QStringLiteral("/changing-%1").arg(int(change)));
    QVERIFY(QDir().mkpath(folder.path()));
    const QString kept = folder.filePath(QStringLiteral("kept.png"));
    const QString changed = folder.filePath(QStringLiteral("changed.png"));
    QImage blue(64, 48, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // Stored unpacked: a flat picture of another colour is then as many bytes.
    QVERIFY(blue.save(kept, "PNG", 100) && blue.save(changed, "PNG", 100));
    // Cached after the files were written, as a helper writes them.
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(QDir().mkpath(vorenda.store() + QStringLiteral("Cache")));
    QVERIFY(red.save(vorenda.thumbnailPath(kept), "PNG") && red.save(vorenda.thumbnailPath(changed), "PNG"));
    QByteArray items;
    for (const QString& target : {kept, changed})
        items += "<Item name=\"" + QFile::encodeName(QFileInfo(target).baseName()) + "\" type=\"1\"><target>"
            + QFile::encodeName(target) + "</target><width>64</width><height>48</height></Item>";
    writeCabinet(items);
    if (QTest::currentTestFailed())
        return;

    QImage green(64, 48, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QByteArray name = QFile::encodeName(changed);
    switch (change) {
    case AnotherPicture:
        QVERIFY(green.save(changed + QStringLiteral(".new"), "PNG"));
        QCOMPARE(::rename(QFile::encodeName(changed + QStringLiteral(".new")).constData(), name.constData()), 0);
        break;
    case SameSizeAndTime: {
        struct stat before {};
        QCOMPARE(::stat(name.constData(), &before), 0);
        QVERIFY(green.save(changed, "PNG", 100));
        QCOMPARE(QFileInfo(changed).size(), qint64(before.st_size));
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
        break;
    }
    case Fifo:
        QCOMPARE(::unlink(name.constData()), 0);
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        break;
    case LinkToZero:
        QCOMPARE(::unlink(name.constData()), 0);
        QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
        break;
    }

    const int linesBefore = RunningVorenda::logLines().size();
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    if (refusal.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(thumbnailColour(changed), QColor(Qt::green), 60000);
    } else {
        const QString logged = QStringLiteral("Picture of '%1' not made: ").arg(changed);
        QTRY_VERIFY_WITH_TIMEOUT(!RunningVorenda::logLines().mid(linesBefore).filter(logged).isEmpty(), 60000);
        const QString line = RunningVorenda::logLines().mid(linesBefore).filter(logged).value(0);
        QVERIFY2(line.contains(refusal), qPrintable(line));
    }
    // Asked for in the same batch as the changed one, had it been asked for.
    QVERIFY(vorenda.waitForHelpersToEnd());
    QCOMPARE(thumbnailColour(kept), QColor(Qt::red));
    QVERIFY(vorenda.terminate(30000));
}

void TestPoisonedCacheX11::thumbnailsOfFilesChangedBehindTheirTimesAreMadeAgain_data()
{
    QTest::addColumn<HiddenChange>("change");
    // The cache's file system stamps its files a day ahead of the pictures' (a share
    // whose server's clock runs ahead): every change looks older than its thumbnail.
    QTest::addColumn<bool>("cacheClockAhead");
    QTest::newRow("another size, its times taken back") << OtherSizeSameTimes << true;
    QTest::newRow("another picture copied over it, its times taken back") << CopiedOverTimesTaken << true;
    QTest::newRow("an older picture renamed over it") << RenamedOverByOlderFile << true;
    QTest::newRow("a folder link on its path swapped") << FolderLinkSwapped << false;
}

// Two pictures whose thumbnails the image helper made; one file changes in a way its
// times do not tell. Its thumbnail is made again; the other is kept, its cache file
// untouched, without the helper being asked for it.
void TestPoisonedCacheX11::thumbnailsOfFilesChangedBehindTheirTimesAreMadeAgain()
{
    QFETCH(HiddenChange, change);
    QFETCH(bool, cacheClockAhead);
    QDir folder(TestEnvironment::instance()->root() + QStringLiteral("/hidden-%1").arg(int(change)));
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("one"))));
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("two"))));
    QImage blue(64, 48, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QImage green(64, 48, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QString kept = folder.filePath(QStringLiteral("kept.png"));
    QString changed = folder.filePath(QStringLiteral("changed.png"));
    const QString older = folder.filePath(QStringLiteral("older.png"));
    // Stored unpacked: a flat picture of another colour is then as many bytes.
    QVERIFY(blue.save(kept, "PNG", 100) && blue.save(changed, "PNG", 100) && green.save(older, "PNG", 100));
    if (change == FolderLinkSwapped) {
        changed = folder.filePath(QStringLiteral("shown/picture.png"));
        QVERIFY(blue.save(folder.filePath(QStringLiteral("one/picture.png")), "PNG", 100));
        QVERIFY(green.save(folder.filePath(QStringLiteral("two/picture.png")), "PNG", 100));
        QVERIFY(QFile::link(QStringLiteral("one"), folder.filePath(QStringLiteral("shown"))));
    }
    QByteArray items;
    for (const QString& target : {kept, changed})
        items += "<Item name=\"" + QFile::encodeName(QFileInfo(target).baseName()) + "\" type=\"1\"><target>"
            + QFile::encodeName(target) + "</target><width>64</width><height>48</height></Item>";
    writeCabinet(items);
    if (QTest::currentTestFailed())
        return;

    // The helper makes both thumbnails.
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QTRY_COMPARE_WITH_TIMEOUT(thumbnailColour(kept), QColor(Qt::blue), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(thumbnailColour(changed), QColor(Qt::blue), 60000);
    QVERIFY(vorenda.waitForHelpersToEnd());
    QVERIFY(vorenda.terminate(30000));

    const QByteArray name = QFile::encodeName(changed);
    struct stat before {};
    QCOMPARE(::stat(name.constData(), &before), 0);
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    switch (change) {
    case OtherSizeSameTimes:
        QVERIFY(green.scaled(80, 60).save(changed, "PNG", 100));
        QVERIFY(QFileInfo(changed).size() != before.st_size);
        QCOMPARE(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
        break;
    case CopiedOverTimesTaken: {
        // As cp and touch -r do it: the same file, rewritten, of the same size and times.
        QFile from(older);
        QFile to(changed);
        QVERIFY(from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(to.write(from.readAll()) == before.st_size);
        to.close();
        QCOMPARE(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
        break;
    }
    case RenamedOverByOlderFile:
        QCOMPARE(::rename(QFile::encodeName(older).constData(), name.constData()), 0);
        break;
    case FolderLinkSwapped: {
        // The file behind the new link is older than the thumbnail.
        const QString link = folder.filePath(QStringLiteral("shown"));
        QVERIFY(QFile::link(QStringLiteral("two"), link + QStringLiteral(".new")));
        QCOMPARE(::rename(QFile::encodeName(link + QStringLiteral(".new")).constData(),
                          QFile::encodeName(link).constData()),
                 0);
        break;
    }
    }
    if (cacheClockAhead) {
        const struct timespec ahead[2] = {{::time(nullptr) + 86400, 0}, {::time(nullptr) + 86400, 0}};
        for (const QString& target : {kept, changed})
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(vorenda.thumbnailPath(target)).constData(), ahead, 0), 0);
    }
    struct stat keptBefore {};
    QCOMPARE(::stat(QFile::encodeName(vorenda.thumbnailPath(kept)).constData(), &keptBefore), 0);

    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QTRY_COMPARE_WITH_TIMEOUT(thumbnailColour(changed), QColor(Qt::green), 60000);
    // Asked for in the same batch as the changed one, had it been asked for: a thumbnail
    // made again is a new file.
    QVERIFY(vorenda.waitForHelpersToEnd());
    struct stat keptAfter {};
    QCOMPARE(::stat(QFile::encodeName(vorenda.thumbnailPath(kept)).constData(), &keptAfter), 0);
    QCOMPARE(keptAfter.st_ino, keptBefore.st_ino);
    QCOMPARE(keptAfter.st_mtim.tv_sec, keptBefore.st_mtim.tv_sec);
    QCOMPARE(thumbnailColour(kept), QColor(Qt::blue));
    QVERIFY(vorenda.terminate(30000));
}

VORENDA_TEST_MAIN(TestPoisonedCacheX11)
#include "tst_poisonedcache_x11.moc"
