#include "PaintFixtures.h"
#include "TestEnvironment.h"

#include "CachedPictureStore.h"
#include "CachedPng.h"

#include <QColorSpace>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

ino_t inodeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

} // namespace

// One icon stored under many names is written once; every name reads as the picture,
// and replacing one name leaves the others as they were.
class TestCachedPictureStore : public QObject
{
    Q_OBJECT

private slots:
    void samePictureIsWrittenOnce();
    void queuedWorkIsDoneOnce();
    void readAfterWritesFindsTheLastPictureStored();
    void storedPictureIsReadFromTheCache_data();
    void storedPictureIsReadFromTheCache();
};

void TestCachedPictureStore::samePictureIsWrittenOnce()
{
    QTemporaryDir dir;
    const auto path = [&dir](const char* name) { return dir.filePath(QLatin1String(name)); };
    CachedPictureStore store;
    QStringList notStored;
    connect(&store, &CachedPictureStore::notStored, this, [&notStored](const QString& path) { notStored << path; });
    const QImage red = solidPixmap(48, 48, Qt::red).toImage();
    store.store(path("a."), red);
    store.store(path("b."), red);
    store.store(path("c."), red);
    // Storing it again where it is changes nothing.
    store.store(path("b."), red);
    store.waitForDone();
    for (const char* name : {"a.", "b.", "c."})
        QCOMPARE(QImage(path(name)).pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(inodeOf(path("b.")), inodeOf(path("a.")));
    QCOMPARE(inodeOf(path("c.")), inodeOf(path("a.")));

    // Another picture over one name: that name alone changes.
    store.store(path("b."), solidPixmap(48, 48, Qt::blue).toImage());
    store.waitForDone();
    QCOMPARE(QImage(path("b.")).pixelColor(5, 5), QColor(Qt::blue));
    QCOMPARE(QImage(path("a.")).pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(QImage(path("c.")).pixelColor(5, 5), QColor(Qt::red));

    // A file replaced behind the store's back is no source for new names.
    QImage green(48, 48, QImage::Format_RGB32);
    green.fill(Qt::green);
    QVERIFY(QFile::remove(path("a.")));
    QVERIFY(green.save(path("a."), "PNG"));
    store.store(path("d."), red);
    store.waitForDone();
    QCOMPARE(QImage(path("d.")).pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(QImage(path("a.")).pixelColor(5, 5), QColor(Qt::green));

    // Nothing is left beside the names: each was written aside and renamed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
    QVERIFY(notStored.isEmpty());

    // A file that cannot be written is told; one in a folder not there yet is made.
    QVERIFY(QFile(path("blocked")).open(QIODevice::WriteOnly));
    store.store(dir.filePath(QStringLiteral("blocked/f.")), red);
    store.store(dir.filePath(QStringLiteral("new/g.")), red);
    QTRY_COMPARE(notStored, QStringList{dir.filePath(QStringLiteral("blocked/f."))});
    QCOMPARE(QImage(dir.filePath(QStringLiteral("new/g."))).pixelColor(5, 5), QColor(Qt::red));
}

// An icon is normalised once for all the names it is stored under, and reported.
void TestCachedPictureStore::queuedWorkIsDoneOnce()
{
    QTemporaryDir dir;
    CachedPictureStore store;
    QList<QImage> normalized;
    connect(&store, &CachedPictureStore::normalized, this,
            [&normalized](const QString& tag, const QImage& picture) {
                QCOMPARE(tag, QStringLiteral("icon"));
                normalized << picture;
            });
    QImage big(256, 256, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::red);
    for (int i = 0; i < 50; ++i)
        store.normalizeAndStore(dir.filePath(QStringLiteral("%1.").arg(i)), big, QStringLiteral("icon"), 32, 128,
                                i == 0);
    store.waitForDone();
    QTRY_COMPARE(normalized.size(), 1);
    QCOMPARE(normalized.first().size(), QSize(128, 128));
    QCOMPARE(QImage(dir.filePath(QStringLiteral("49."))).size(), QSize(128, 128));
    QCOMPARE(inodeOf(dir.filePath(QStringLiteral("49."))), inodeOf(dir.filePath(QStringLiteral("0."))));
}

// A read placed after writes sees each of them done, the last picture of a name among
// them, though the writer still had them all queued when the read was asked for.
void TestCachedPictureStore::readAfterWritesFindsTheLastPictureStored()
{
    QTemporaryDir dir;
    CachedPictureStore store;
    const QString name = dir.filePath(QStringLiteral("again."));
    QStringList others;
    for (int i = 0; i < 20; ++i) {
        others << dir.filePath(QStringLiteral("other%1.").arg(i));
        store.store(others.last(), solidPixmap(64 + i, 64, QColor(i * 10, 0, 0)).toImage());
    }
    store.store(name, solidPixmap(48, 48, Qt::red).toImage());
    store.store(name, solidPixmap(48, 48, Qt::blue).toImage());
    QColor seen;
    int there = 0;
    store.afterWrites([&] {
        seen = QImage(name).pixelColor(5, 5);
        for (const QString& other : qAsConst(others))
            there += QFileInfo::exists(other);
    });
    store.waitForDone();
    QCOMPARE(seen, QColor(Qt::blue));
    QCOMPARE(there, others.size());
}

void TestCachedPictureStore::storedPictureIsReadFromTheCache_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QColor>("shown");
    QImage texted(48, 48, QImage::Format_ARGB32);
    texted.fill(Qt::red);
    texted.setText(QStringLiteral("Software"), QStringLiteral("a drawing program"));
    QImage adobe(48, 48, QImage::Format_RGB32);
    adobe.fill(QColor(0, 255, 0));
    adobe.setColorSpace(QColorSpace::AdobeRgb);
    QTest::newRow("text of a theme's PNG") << texted << QColor(Qt::red);
    QTest::newRow("colour profile") << adobe << adobe.convertedToColorSpace(QColorSpace::SRgb).pixelColor(0, 0);
}

// What an icon brought from its file is not written: the program's reader of the cache
// takes the picture.
void TestCachedPictureStore::storedPictureIsReadFromTheCache()
{
    QFETCH(QImage, image);
    QFETCH(QColor, shown);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("icon."));
    CachedPictureStore store;
    store.store(path, image);
    store.waitForDone();
    QString error;
    const QImage read = CachedPng::read(path, dir.path(), 256, &error);
    QVERIFY2(!read.isNull(), qPrintable(error));
    QCOMPARE(read.pixelColor(24, 24), shown);
}

VORENDA_TEST_MAIN(TestCachedPictureStore)
#include "tst_cachedpicturestore.moc"
