#include "HostileImages.h"
#include "TestEnvironment.h"

#include "OutsidePictures.h"

#include <QSignalSpy>

// A picture of a file from outside, as the real image helper makes it: what the cache
// holds in its name is read no larger than the size asked for, and a file swapped for
// a larger picture (or anything unreadable) is made again.
class TestOutsidePictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unreadableCacheFileIsMadeAgain_data();
    void unreadableCacheFileIsMadeAgain();

private:
    QTemporaryDir dir;
    QString cache;
};

void TestOutsidePictures::initTestCase()
{
    QVERIFY(dir.isValid());
    cache = dir.filePath(QStringLiteral("cache"));
    QVERIFY(QDir().mkpath(cache));
    const QString folder = cache;
    OutsidePictures::setFolder([folder] { return folder; });
    OutsidePictures::instance().setProgram(QStringLiteral(VORENDA_BIN_DIR "/dovalin"));
}

void TestOutsidePictures::unreadableCacheFileIsMadeAgain_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QByteArray>("swapped");
    // An entry's icon at 256 and a pattern's tile at 2048, each swapped for a picture one
    // pixel larger (which is flat: a few KB), and a file that is no PNG.
    QTest::newRow("icon swapped for a larger picture") << 256 << HostileImages::flatPng(257, true);
    QTest::newRow("tile swapped for a larger picture") << 2048 << HostileImages::flatPng(2049, true);
    // A picture of the right size that holds a chunk no helper writes: text the reader
    // would inflate whole and keep, a colour profile, a chunk of its own.
    const QByteArray small = HostileImages::flatPng(16, true);
    const QByteArray zText = QByteArray("Comment\0\0", 9) + qCompress(QByteArray(4096, 'x')).mid(4);
    QTest::newRow("icon with compressed text")
        << 256 << TestPictures::withPngChunks(small, TestPictures::pngChunk("zTXt", zText).repeated(3));
    QTest::newRow("icon with plain text")
        << 256 << TestPictures::withPngChunks(small, TestPictures::pngChunk("tEXt", "Title\0words"));
    const QByteArray iText("Title\0\0\0\0\0w", 11);
    QTest::newRow("icon with international text")
        << 256 << TestPictures::withPngChunks(small, TestPictures::pngChunk("iTXt", iText));
    const QByteArray profile = QByteArray("icc\0\0", 5) + qCompress("x").mid(4);
    QTest::newRow("icon with a colour profile")
        << 256 << TestPictures::withPngChunks(small, TestPictures::pngChunk("iCCP", profile));
    QTest::newRow("icon with an unknown chunk")
        << 256 << TestPictures::withPngChunks(small, TestPictures::pngChunk("zzZz", "own"));
    QTest::newRow("icon swapped for no picture") << 256 << QByteArray("\x89PNG\r\n\x1a\n and nothing more");
}

void TestOutsidePictures::unreadableCacheFileIsMadeAgain()
{
    QFETCH(int, box);
    QFETCH(QByteArray, swapped);
    const QString source = dir.filePath(QStringLiteral("%1.png").arg(QString::fromLatin1(QTest::currentDataTag())));
    QImage green(64, 48, QImage::Format_RGB32);
    green.fill(Qt::green);
    QVERIFY(green.save(source));

    OutsidePictures& pictures = OutsidePictures::instance();
    QVERIFY(HostileImages::write(pictures.cachedPath(source, box), swapped));
    QSignalSpy made(&pictures, &OutsidePictures::made);
    QVERIFY(pictures.picture(source, box).isNull());
    QTRY_VERIFY_WITH_TIMEOUT(!made.isEmpty(), 90000);
    const QImage picture = pictures.picture(source, box);
    QCOMPARE(picture.size(), QSize(64, 48));
    QCOMPARE(picture.pixelColor(32, 24), QColor(Qt::green));
}

VORENDA_TEST_MAIN(TestOutsidePictures)
#include "tst_outsidepictures.moc"
