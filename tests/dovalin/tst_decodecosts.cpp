#include "TestEnvironment.h"

#include "InterlacedPng.h"
#include "JxlPicture.h"
#include "PngChunks.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

// What Dovalin charges a picture before it decodes it, against the peaks measured for
// its kind (peak resident memory of Dovalin's release build making its thumbnail, the
// helper's own memory included): never below a peak, so that the memory ceiling is not
// what stops a picture, and not far above it, so that no picture that fits is refused.
class TestDecodeCosts : public QObject
{
    Q_OBJECT

private slots:
    void jpegXlCostCoversItsKindsPeak_data();
    void jpegXlCostCoversItsKindsPeak();
    void interlacedPngCostCoversItsPeak_data();
    void interlacedPngCostCoversItsPeak();

private:
    QTemporaryDir dir;
};

void TestDecodeCosts::jpegXlCostCoversItsKindsPeak_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("peakMiB"); // of a photo with grain of 4000 x 3300; 0: as lossy colour

    QTest::newRow("lossless with alpha") << "lossless alpha" << 284;
    QTest::newRow("lossless") << "lossless" << 220;
    QTest::newRow("lossy with alpha") << "lossy alpha" << 454;
    QTest::newRow("lossy") << "lossy" << 106;
    // Its picture is coded as the JPEG was, lossy, though stored in its own colours.
    QTest::newRow("JPEG kept whole") << "jpeg" << 0;
}

void TestDecodeCosts::jpegXlCostCoversItsKindsPeak()
{
    QFETCH(QString, kind);
    QFETCH(int, peakMiB);

    // Flat pictures cost the encoder no time; the cost is told from the headers alone.
    const bool alpha = kind.endsWith(QLatin1String("alpha"));
    QImage picture(4000, 3300, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    const QString source = dir.filePath(kind + (kind == QLatin1String("jpeg") ? QStringLiteral(".jpg")
                                                                             : QStringLiteral(".png")));
    QVERIFY(picture.save(source));
    const QString file = dir.filePath(kind + QStringLiteral(".jxl"));
    QStringList arguments{source, file};
    if (kind.startsWith(QLatin1String("lossless")))
        arguments << QStringLiteral("-d") << QStringLiteral("0");
    QProcess cjxl;
    cjxl.start(QStringLiteral("cjxl"), arguments);
    QVERIFY2(cjxl.waitForFinished(120000) && cjxl.exitCode() == 0, cjxl.readAllStandardError().constData());

    JxlPicture measured(file);
    QVERIFY2(measured.measure(), qPrintable(measured.errorString()));
    const qint64 cost = measured.decodeBytes();
    if (peakMiB == 0) {
        QImage colour(4000, 3300, QImage::Format_RGB32);
        colour.fill(QColor(40, 120, 200));
        QVERIFY(colour.save(dir.filePath(QStringLiteral("colour.png"))));
        cjxl.start(QStringLiteral("cjxl"), {dir.filePath(QStringLiteral("colour.png")),
                                            dir.filePath(QStringLiteral("colour.jxl"))});
        QVERIFY(cjxl.waitForFinished(120000) && cjxl.exitCode() == 0);
        JxlPicture lossy(dir.filePath(QStringLiteral("colour.jxl")));
        QVERIFY(lossy.measure());
        QCOMPARE(cost, lossy.decodeBytes());
        return;
    }
    const qint64 peak = qint64(peakMiB) << 20;
    QVERIFY2(cost >= peak && cost <= peak * 5 / 4, qPrintable(QStringLiteral("%1 MiB").arg(cost >> 20)));
}

void TestDecodeCosts::interlacedPngCostCoversItsPeak_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("colourType");
    QTest::addColumn<bool>("interlaced");
    QTest::addColumn<int>("peakMiB"); // 0: read row by row, at no cost of its own

    QTest::newRow("RGBA 80 MP") << QSize(16000, 5000) << 8 << 6 << true << 430;
    QTest::newRow("RGBA 48 MP") << QSize(8000, 6000) << 8 << 6 << true << 304;
    QTest::newRow("RGBA 24 MP") << QSize(6000, 4000) << 8 << 6 << true << 187;
    QTest::newRow("RGB 24 MP") << QSize(5712, 4286) << 8 << 2 << true << 112;
    QTest::newRow("16-bit RGB 24 MP") << QSize(5712, 4286) << 16 << 2 << true << 182;
    QTest::newRow("RGBA 80 MP, not interlaced") << QSize(16000, 5000) << 8 << 6 << false << 0;
}

void TestDecodeCosts::interlacedPngCostCoversItsPeak()
{
    QFETCH(QSize, size);
    QFETCH(int, depth);
    QFETCH(int, colourType);
    QFETCH(bool, interlaced);
    QFETCH(int, peakMiB);

    // The first bytes as a file has them: the signature, then the header chunk.
    QByteArray head = PngChunks::signature() + QByteArray("\0\0\0\x0dIHDR", 8) + QByteArray(13 + 4, '\0');
    qToBigEndian<quint32>(quint32(size.width()), head.data() + 16);
    qToBigEndian<quint32>(quint32(size.height()), head.data() + 20);
    head[24] = char(depth);
    head[25] = char(colourType);
    head[28] = char(interlaced ? 1 : 0);

    const qint64 cost = InterlacedPng::decodeBytes(head, size);
    const qint64 peak = qint64(peakMiB) << 20;
    if (peakMiB == 0)
        QCOMPARE(cost, qint64(0));
    else
        QVERIFY2(cost >= peak && cost <= peak * 13 / 10, qPrintable(QStringLiteral("%1 MiB").arg(cost >> 20)));
}

VORENDA_TEST_MAIN(TestDecodeCosts)
#include "tst_decodecosts.moc"
