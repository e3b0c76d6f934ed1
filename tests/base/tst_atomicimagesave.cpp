/*
 * Checks saveImageAtomically inside a temporary folder. A save must replace whatever stands at the
 * target path (nothing, an old file, a link to a user's file, a dangling link) with a real file
 * holding the image. It must leave a link's target untouched and add no other entry. A failed save
 * keeps the old file and leaves no extra file beside it. Written PNGs may hold only the chunks
 * PngChunks::thumbnailChunks allows, with their text dropped and their colour space either sRGB or
 * absent.
 */
#include "TestEnvironment.h"

#include "AtomicImageSave.h"
#include "PngChunks.h"

#include <QBuffer>
#include <QColorSpace>

#include <QDir>
#include <QFile>
#include <QImage>

// Thumbnails are written whole or not at all, and only inside their own folder.
class TestAtomicImageSave : public QObject
{
    Q_OBJECT

private slots:
    void replacesWhatStandsAtThePath_data();
    void replacesWhatStandsAtThePath();
    void failureKeepsTheOldFile();
    void pngHoldsOnlyThumbnailChunks_data();
    void pngHoldsOnlyThumbnailChunks();
};

namespace {

// An unreadable or missing file gives an empty array, so its content compares equal to that of an
// empty file.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each call builds an equal half-transparent 30 x 20 image, so a saved file can be compared
// against a fresh copy.
QImage picture()
{
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(QColor(10, 120, 200, 128));
    return image;
}

} // namespace

void TestAtomicImageSave::replacesWhatStandsAtThePath_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("nothing") << "nothing";
    QTest::newRow("old thumbnail") << "file";
    QTest::newRow("link to a user's file") << "link";
    QTest::newRow("dangling link") << "dangling";
}

void TestAtomicImageSave::replacesWhatStandsAtThePath()
{
    QFETCH(QString, before);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Cache")));
    // The target stands alone in its own Cache folder, so the listing at the end shows any
    // temporary file the save left beside it.
    const QString target = dir.filePath(QStringLiteral("Cache/k."));
    const QString precious = dir.filePath(QStringLiteral("notes.txt"));
    QFile notes(precious);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("the user's own words");
    notes.close();
    if (before == QStringLiteral("file")) {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    } else if (before == QStringLiteral("link")) {
        // The link points out of Cache at the user's file: the save must replace the link itself,
        // not write through it.
        QVERIFY(QFile::link(precious, target));
    } else if (before == QStringLiteral("dangling")) {
        // Writing through this link would create "nowhere", which the checks below look for.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), target));
    }

    QString error;
    QVERIFY2(saveImageAtomically(picture(), target, "PNG", &error), qPrintable(error));
    QVERIFY(!QFileInfo(target).isSymLink());
    QCOMPARE(QImage(target).convertToFormat(QImage::Format_ARGB32), picture());
    // The link's target is untouched, and nothing else appeared.
    QCOMPARE(contentOf(precious), QByteArray("the user's own words"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nowhere"))));
    // QDir::System also lists special entries such as broken links, so a left-over link would show
    // up here too.
    QCOMPARE(
        QDir(dir.filePath(QStringLiteral("Cache"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
        QStringList{QStringLiteral("k.")});
}

void TestAtomicImageSave::failureKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("k."));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QString error;
    // Three failing saves: a format no writer knows, a null image, and an empty format. Only the
    // first is checked for a message.
    QVERIFY(!saveImageAtomically(picture(), target, "no-such-format", &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!saveImageAtomically(QImage(), target, "PNG", &error));
    QVERIFY(!saveImageAtomically(picture(), target, QByteArray(), &error));
    QCOMPARE(contentOf(target), QByteArray("old"));
    // Only files are listed: a temporary file from any of the failed saves would appear here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("k.")});
}

void TestAtomicImageSave::pngHoldsOnlyThumbnailChunks_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QColor>("shown");
    QImage texted = picture();
    texted.setText(QStringLiteral("Comment"), QString(5000, QLatin1Char('x')));
    QImage srgb = picture();
    srgb.setColorSpace(QColorSpace::SRgb);
    // Pure green in Adobe RGB lies outside sRGB: it is written as sRGB shows it.
    QImage adobe(30, 20, QImage::Format_RGB32);
    adobe.fill(QColor(0, 255, 0));
    adobe.setColorSpace(QColorSpace::AdobeRgb);
    adobe.setText(QStringLiteral("Title"), QStringLiteral("profiled"));
    QImage indexed(30, 20, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 120, 200)});
    indexed.fill(0);
    indexed.setText(QStringLiteral("Comment"), QStringLiteral("indexed"));
    QTest::newRow("text") << texted << QColor(10, 120, 200, 128);
    QTest::newRow("sRGB") << srgb << QColor(10, 120, 200, 128);
    // The expected colour is derived by converting the same image to sRGB, not given as a fixed
    // value.
    QTest::newRow("Adobe RGB and text") << adobe << adobe.convertedToColorSpace(QColorSpace::SRgb).pixelColor(0, 0);
    // As an image tool writes a one-colour icon: a one-bit palette, with its gamma.
    QImage oneBit(30, 20, QImage::Format_Mono);
    oneBit.setColorTable({qRgb(255, 0, 255), qRgb(255, 0, 255)});
    oneBit.fill(0);
    oneBit.setColorSpace(QColorSpace(QColorSpace::Primaries::SRgb, 1.8f));
    // The palette entry is built with qRgb and so is opaque, unlike the half-transparent
    // expectations above.
    QTest::newRow("indexed with text") << indexed << QColor(10, 120, 200);
    QTest::newRow("one-bit palette with a gamma") << oneBit << QColor(255, 0, 255);
}

// A thumbnail holds no chunk that the program's reader of the cache refuses.
void TestAtomicImageSave::pngHoldsOnlyThumbnailChunks()
{
    QFETCH(QImage, image);
    QFETCH(QColor, shown);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("thumb.png"));
    QString error;
    QVERIFY2(saveImageAtomically(image, path, "png", &error), qPrintable(error));
    QByteArray bytes = contentOf(path);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // An empty result means that no chunk in the file falls outside the allowed set.
    QCOMPARE(PngChunks::firstChunkOutside(&buffer, PngChunks::thumbnailChunks()), QByteArray());
    const QImage read = QImage::fromData(bytes, "png");
    QVERIFY(read.textKeys().isEmpty());
    QVERIFY(!read.colorSpace().isValid() || read.colorSpace() == QColorSpace(QColorSpace::SRgb));
    // The mask drops alpha, so only the red, green and blue bits are compared, for opaque and
    // half-transparent rows alike.
    QCOMPARE(read.pixelColor(3, 3).rgba() & 0xFFFFFFu, shown.rgba() & 0xFFFFFFu);
}

VORENDA_TEST_MAIN(TestAtomicImageSave)
#include "tst_atomicimagesave.moc"
