#include "HostileImages.h"
#include "TestEnvironment.h"
#include "TestPictures.h"

#include "BoundedImageReader.h"
#include "WholeJpegPicture.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

// The JPEG Dovalin decodes in its own process: measured from its headers as the image
// reader measures it, handed whole to the decoder at the size as stored, and any file
// the decoder does not take left to the image reader.
class TestWholeJpegPicture : public QObject
{
    Q_OBJECT

private slots:
    void decoderSeesWhatTheReaderMeasures_data();
    void decoderSeesWhatTheReaderMeasures();

private:
    QTemporaryDir dir;
};

void TestWholeJpegPicture::decoderSeesWhatTheReaderMeasures_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QSize>("upright");
    QTest::addColumn<bool>("decoderCalled");

    const QImage picture = TestPictures::gradient(320, 200);
    const QByteArray plain = TestPictures::encoded(picture, "jpeg", 90);
    QTest::newRow("sequential") << plain << QSize(320, 200) << true;
    QTest::newRow("turned a quarter") << TestPictures::withOrientation(picture, QStringLiteral("jpg"), 6)
                                      << QSize(200, 320) << true;
    // The reader refuses a second frame header: so must the measure the decoder relies on.
    QByteArray twoFrames = plain;
    const int frame = twoFrames.indexOf(QByteArray("\xFF\xC0", 2));
    QVERIFY(frame > 0);
    const int frameLength = (quint8(twoFrames[frame + 2]) << 8 | quint8(twoFrames[frame + 3])) + 2;
    QByteArray second = twoFrames.mid(frame, frameLength);
    second[5] = char(0x10);
    twoFrames.insert(frame + frameLength, second);
    QTest::newRow("two frame headers") << twoFrames << QSize() << false;
    QByteArray progressive;
    {
        QBuffer buffer(&progressive);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        QVERIFY(writer.write(picture));
    }
    QTest::newRow("progressive, the reader's") << progressive << QSize(320, 200) << false;
    QTest::newRow("png, the reader's") << TestPictures::encoded(picture, "png") << QSize(320, 200) << false;
}

void TestWholeJpegPicture::decoderSeesWhatTheReaderMeasures()
{
    QFETCH(QByteArray, file);
    QFETCH(QSize, upright);
    QFETCH(bool, decoderCalled);

    const QString name = dir.filePath(QStringLiteral("whole-%1.jpg").arg(QLatin1String(QTest::currentDataTag())));
    QVERIFY(HostileImages::write(name, file));
    BoundedImageReader plain(name);
    plain.setAutoTransform(true);
    QCOMPARE(plain.measure(), upright.isValid());
    QCOMPARE(plain.uprightSize(), upright);

    WholeJpegPicture photo(name);
    QCOMPARE(photo.measure(), decoderCalled);
    if (!decoderCalled) {
        QVERIFY2(photo.errorString().contains(QStringLiteral("left to the image reader")),
                 qPrintable(photo.errorString()));
        return;
    }
    QCOMPARE(photo.uprightSize(), upright);
    QCOMPARE(photo.transformation(), plain.transformation());

    QByteArray given;
    QSize asked;
    const auto decoder = [&](const QByteArray& bytes, const QSize& target) {
        given = bytes;
        asked = target;
        QImage decoded(target, QImage::Format_RGB32);
        decoded.fill(Qt::red);
        return decoded;
    };
    const QSize fitted = upright.scaled(64, 64, Qt::KeepAspectRatio);
    const QSize stored = photo.transformation() & QImageIOHandler::TransformationRotate90 ? fitted.transposed() : fitted;
    const QImage thumbnail = photo.read(stored, decoder, 64 * 1024 * 1024);
    // The file's bytes as they are, the size as stored, and the picture turned upright.
    QCOMPARE(given, file);
    QCOMPARE(asked, stored);
    QCOMPARE(thumbnail.size(), fitted);
    QCOMPARE(thumbnail.pixel(10, 10), qRgb(255, 0, 0));
}

VORENDA_TEST_MAIN(TestWholeJpegPicture)

#include "tst_wholejpegpicture.moc"
