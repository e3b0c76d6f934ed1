/*
 * Tests that BoundedImageReader, reading SVG and SVGZ files, never reaches what a document points
 * at outside itself (a PostScript file, a FIFO, itself, an oversized picture) and never starts the
 * fake Ghostscript. initTestCase writes these fixtures into a temporary folder, with one SVG per
 * way of naming them: a path, a data: URI, <use>, a style sheet, an external entity or a prefixed
 * element. hostileDocuments reads each file and expects either a 64 × 48 picture whose middle
 * pixel is qRgb(0, 255, 0), or a null image with a given error. It also checks that the marker
 * file never appears and that peak memory grew by less than MaxDecodedImageBytes.
 * keepsWhatDrawsFromTheDocument checks that SanitizedSvg keeps a small data picture and local
 * references.
 */
#include "HostileImages.h"
#include "HostileSvgs.h"
#include "TestEnvironment.h"
#include "TestPictures.h"

#include "BoundedImageReader.h"
#include "SanitizedSvg.h"
#include "StreamLimits.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace HostileImages;
using namespace TestPictures;

// SVG pictures read through the image reader: nothing a document names is read but
// small data: pictures in formats measured from their headers (no program started, no
// FIFO opened, no recursion into the document itself, no picture beyond the bound),
// and an SVGZ inflates no further than the document bound.
class TestSanitizedSvg : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this before any row, so every file the rows name exists by then.
    void initTestCase();
    void hostileDocuments_data();
    void hostileDocuments();
    void keepsWhatDrawsFromTheDocument();

private:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Always labels the bytes image/png, even when they are PostScript or SVG, so those rows give
    // mislabelled content.
    static QString dataUri(const QByteArray& bytes)
    {
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
    }

    // Holds every fixture; the folder and its files are removed when the test object is destroyed.
    QTemporaryDir dir;
    // A file at this path appears only if the fake Ghostscript ran.
    QString ghostscriptMarker;
};

void TestSanitizedSvg::initTestCase()
{
    QVERIFY(dir.isValid());
    // A Ghostscript first on the path that only leaves a mark: PostScript must never reach it.
    ghostscriptMarker = path(QStringLiteral("gs-started"));
    QVERIFY(HostileSvgs::putMarkingGhostscriptFirst(path(QStringLiteral("bin")), ghostscriptMarker));

    const QByteArray postScript = HostileSvgs::redPostScript();
    QVERIFY(write(path(QStringLiteral("red.eps")), postScript));
    // Opening a FIFO for reading blocks until a writer comes, so a reader that opened this file
    // would hang the row rather than fail it.
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.png"))).constData(), 0600), 0);
    // Decoded at four bytes a pixel, 16000 × 16000 would take 1,024,000,000 bytes.
    QVERIFY(write(path(QStringLiteral("huge.png")), oversizedPng(16000, 16000)));

    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    const QByteArray smallPng = encoded(blue, "png");
    // An SVG that names the FIFO; sent as a data: picture below, it checks that an embedded SVG
    // cannot reach the FIFO either.
    const QByteArray svgPicture = HostileSvgs::naming(path(QStringLiteral("fifo.png")));

    QVERIFY(write(path(QStringLiteral("eps.svg")), HostileSvgs::naming(path(QStringLiteral("red.eps")))));
    QVERIFY(write(path(QStringLiteral("eps-data.svg")), HostileSvgs::naming(dataUri(postScript))));
    QVERIFY(write(path(QStringLiteral("fifo.svg")), HostileSvgs::naming(path(QStringLiteral("fifo.png")))));
    // The document names itself, so following the reference would read it again without end.
    QVERIFY(write(path(QStringLiteral("self.svg")), HostileSvgs::naming(path(QStringLiteral("self.svg")))));
    QVERIFY(write(path(QStringLiteral("huge-file.svg")), HostileSvgs::naming(path(QStringLiteral("huge.png")))));
    // 6000 × 6000 below gives 144,000,000 bytes each at four bytes a pixel, and 288,000,000 for
    // the two together.
    QVERIFY(write(path(QStringLiteral("huge-data.svg")), HostileSvgs::naming(dataUri(oversizedPng(16000, 16000)))));
    QVERIFY(write(path(QStringLiteral("svg-data.svg")), HostileSvgs::naming(dataUri(svgPicture))));
    // Each within the bound, together beyond it.
    QVERIFY(write(path(QStringLiteral("many-data.svg")),
                  HostileSvgs::naming(dataUri(oversizedPng(6000, 6000)),
                                      QByteArray("<image width='64' height='48' xlink:href='")
                                          + dataUri(oversizedPng(6000, 6000)).toLatin1() + "'/>")));
    // A picture whose cost overflows must not make room for the others.
    QVERIFY(write(path(QStringLiteral("overflowing-data.svg")),
                  HostileSvgs::naming(dataUri(sunRasterStating(0x7FFFFFFF)),
                                      QByteArray("<image width='64' height='48' xlink:href='")
                                          + dataUri(oversizedPng(8000, 8000)).toLatin1()
                                          + "'/><image width='64' height='48' xlink:href='"
                                          + dataUri(oversizedPng(8000, 8000)).toLatin1() + "'/>")));
    // <use> points at an element "#a" in another file, which must not be opened.
    QVERIFY(write(path(QStringLiteral("use.svg")),
                  HostileSvgs::naming(QString(), "<use xlink:href='" + path(QStringLiteral("fifo.png")).toUtf8() + "#a'/>")));
    QVERIFY(write(path(QStringLiteral("stylesheet.svg")),
                  "<?xml version='1.0'?><?xml-stylesheet type=\"text/css\" href=\"" + path(QStringLiteral("fifo.png")).toUtf8()
                      + "\"?>" + HostileSvgs::naming(QString())));
    // The entity comes from the internal subset and is used in text, so expanding it would read
    // the FIFO.
    QVERIFY(write(path(QStringLiteral("entity.svg")),
                  "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY outside SYSTEM '" + path(QStringLiteral("fifo.png")).toUtf8()
                      + "'>]>" + HostileSvgs::naming(QString(), "<text>&outside;</text>")));
    // The prefix "s" is bound to the SVG namespace, so a match on the literal element name "image"
    // would miss this element.
    QVERIFY(write(path(QStringLiteral("prefixed.svg")),
                  HostileSvgs::naming(QString(), "<s:image xmlns:s='http://www.w3.org/2000/svg' width='64' height='48' "
                                                 "xlink:href='" + path(QStringLiteral("red.eps")).toUtf8() + "'/>")));
    // 100,000 nested groups; the row expects a refusal whose message contains "nested more than".
    QVERIFY(write(path(QStringLiteral("deep.svg")),
                  "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='48'>" + QByteArray("<g>").repeated(100000)
                      + QByteArray("</g>").repeated(100000) + "</svg>"));
    // Inflates to 1 GiB (1 << 30 bytes); the row expects an error containing "inflates to more
    // than".
    QVERIFY(write(path(QStringLiteral("bomb.svgz")), HostileSvgs::svgzBomb(qint64(1) << 30)));
    QVERIFY(write(path(QStringLiteral("small-data.svg")), HostileSvgs::naming(dataUri(smallPng))));
    // A small compressed document must still draw, so the inflate bound does not refuse every
    // SVGZ.
    QVERIFY(write(path(QStringLiteral("small.svgz")), HostileSvgs::svgzBomb(1000)));
}

void TestSanitizedSvg::hostileDocuments_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRgb>("drawn"); // what the picture shows in its middle; 0 for no picture
    QTest::addColumn<QString>("error");

    // Every row that draws expects this colour in the middle, even when the picture it names is
    // left out.
    const QRgb field = qRgb(0, 255, 0);
    QTest::newRow("postscript by file") << "eps.svg" << field << QString();
    QTest::newRow("postscript by data") << "eps-data.svg" << field << QString();
    QTest::newRow("fifo") << "fifo.svg" << field << QString();
    QTest::newRow("itself") << "self.svg" << field << QString();
    QTest::newRow("huge png by file") << "huge-file.svg" << field << QString();
    QTest::newRow("huge png by data") << "huge-data.svg" << field << QString();
    QTest::newRow("svg by data") << "svg-data.svg" << field << QString();
    QTest::newRow("data pictures beyond the bound together") << "many-data.svg" << field << QString();
    QTest::newRow("overflowing cost beside data pictures") << "overflowing-data.svg" << field << QString();
    QTest::newRow("use of other documents") << "use.svg" << field << QString();
    QTest::newRow("style sheet by processing instruction") << "stylesheet.svg" << field << QString();
    QTest::newRow("outside entity") << "entity.svg" << field << QString();
    QTest::newRow("prefixed image element") << "prefixed.svg" << field << QString();
    QTest::newRow("nested 100000 deep") << "deep.svg" << QRgb(0) << "nested more than";
    QTest::newRow("svgz of 1 GiB") << "bomb.svgz" << QRgb(0) << "inflates to more than";
    QTest::newRow("small svgz") << "small.svgz" << field << QString();
}

void TestSanitizedSvg::hostileDocuments()
{
    QFETCH(QString, file);
    QFETCH(QRgb, drawn);
    QFETCH(QString, error);

    // The peak only rises, so the difference shows only how far this read pushed past the earlier
    // high-water mark.
    const qint64 peakBefore = peakResidentBytes();
    QString why;
    // An empty QSize asks for the natural size, which the rows expect to be 64 × 48.
    const QImage image = BoundedImageReader::readFile(path(file), QSize(), &why);
    if (drawn == 0) {
        QVERIFY(image.isNull());
        QVERIFY2(why.contains(error), qPrintable(why));
    } else {
        QVERIFY2(!image.isNull(), qPrintable(why));
        QCOMPARE(image.size(), QSize(64, 48));
        QCOMPARE(image.pixel(32, 24), drawn);
    }
    // Checked after every row, so any row that reaches Ghostscript fails here.
    QVERIFY(!QFile::exists(ghostscriptMarker));
    QVERIFY2(peakResidentBytes() - peakBefore < MaxDecodedImageBytes,
             qPrintable(QStringLiteral("%1 MB more at the peak").arg((peakResidentBytes() - peakBefore) >> 20)));
}

void TestSanitizedSvg::keepsWhatDrawsFromTheDocument()
{
    // A small data: picture is drawn, scaled with the document; local references stay.
    BoundedImageReader reader(path(QStringLiteral("small-data.svg")));
    // Twice the natural 64 × 48; blue in the middle shows that the data picture was kept and
    // scaled with the document.
    const QImage image = reader.read(QSize(128, 96));
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(128, 96));
    QCOMPARE(image.pixel(64, 48), qRgb(0, 0, 255));

    // The rect sits in <defs>, so it draws only through <use xlink:href='#r'>, and its fill comes
    // from the gradient by url(#g). The circle of radius 1 at the origin does not cover (5, 5).
    const QByteArray local = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'"
                             " width='10' height='10'><defs><linearGradient id='g'><stop offset='0' stop-color='red'/>"
                             "<stop offset='1' stop-color='red'/></linearGradient>"
                             "<rect id='r' width='10' height='10' fill='url(#g)'/></defs>"
                             "<use xlink:href='#r'/><a xlink:href='https://example.org/'><circle r='1'/></a></svg>";
    SanitizedSvg svg;
    QVERIFY2(svg.loadData(local), qPrintable(svg.errorString()));
    QCOMPARE(svg.droppedReferences(), 1); // the link's address only, not its drawing
    QVERIFY(svg.document().contains("<circle"));
    // Red at (5, 5) shows that both local references, to the gradient and to the rect, survived
    // sanitizing.
    QCOMPARE(svg.render(QSize(10, 10)).pixel(5, 5), qRgb(255, 0, 0));
}

VORENDA_TEST_MAIN(TestSanitizedSvg)
#include "tst_sanitizedsvg.moc"
