#include "HostileImages.h"
#include "HostileSvgs.h"
#include "RunningVorenda.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QImageWriter>
#include <QRegularExpression>
#include <QtEndian>

#include <sys/stat.h>
#include <zlib.h>

// The real program on a real X server with a user's style whose patterns are pictures
// that cost far more than their bytes, or SVG documents that name what must not be
// read: the program starts, shows its cabinet within 400 MB, says in its log why the
// pattern was not read, and starts no program for it. Ordinary pictures of formats
// measured from their headers are drawn.
class TestHostilePatternsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cabinetShowsDespiteItsPattern_data();
    void cabinetShowsDespiteItsPattern();

private:
    QString path(const QString& name) const { return dir.filePath(name); }
    // A grey PNG of zeros `side` pixels square, truly compressed: at 16000, about 250 KB
    // that decode to 256 MB.
    static QByteArray flatPng(int side);
    bool writeStyle(const QString& pattern) const;
    // True when a pixel of `image` is `color`, give or take what lossy coding changes.
    static bool shows(const QImage& image, QRgb color);

    RunningVorenda vorenda;
    QTemporaryDir dir;
    QString ghostscriptMarker;
};

QByteArray TestHostilePatternsX11::flatPng(int side)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(side), header.data());
    qToBigEndian<quint32>(quint32(side), header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 0; // grey
    const QByteArray row(side + 1, '\0'); // filter byte and the row
    int rows = 0;
    const QByteArray compressed =
        HostileSvgs::deflated(MAX_WBITS, [&] { return rows++ < side ? row : QByteArray(); });
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + TestPictures::pngChunk("IHDR", header)
        + TestPictures::pngChunk("IDAT", compressed) + TestPictures::pngChunk("IEND", QByteArray());
}

bool TestHostilePatternsX11::writeStyle(const QString& pattern) const
{
    QDir().mkpath(vorenda.store() + QStringLiteral("Styles"));
    const QByteArray escaped = pattern.toHtmlEscaped().toUtf8();
    return HostileImages::write(vorenda.store() + QStringLiteral("Styles/hostile.xml"),
                                "<?xml version='1.0'?>\n<!DOCTYPE Vorenda-CabinetStyle>\n"
                                "<Style id='Hostile' name='Hostile'>"
                                "<Cabinet color='#808080' pattern='" + escaped + "'/>"
                                "<Shelf color='#808080' pattern='" + escaped + "'/>"
                                "<Category color='#808080' pattern='" + escaped + "'/></Style>\n");
}

bool TestHostilePatternsX11::shows(const QImage& image, QRgb color)
{
    const auto near = [](int a, int b) { return qAbs(a - b) <= 8; };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (near(qRed(pixel), qRed(color)) && near(qGreen(pixel), qGreen(color))
                && near(qBlue(pixel), qBlue(color)))
                return true;
        }
    return false;
}

void TestHostilePatternsX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(dir.isValid());
    ghostscriptMarker = path(QStringLiteral("gs-started"));
    QVERIFY(HostileSvgs::putMarkingGhostscriptFirst(path(QStringLiteral("bin")), ghostscriptMarker));

    QVERIFY(HostileImages::write(path(QStringLiteral("bomb.svgz")), HostileSvgs::svgzBomb(qint64(1) << 30)));
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.png"))).constData(), 0600), 0);
    QVERIFY(HostileImages::write(path(QStringLiteral("fifo.svg")), HostileSvgs::naming(path(QStringLiteral("fifo.png")))));
    QVERIFY(HostileImages::write(path(QStringLiteral("red.eps")), HostileSvgs::redPostScript()));
    QVERIFY(HostileImages::write(path(QStringLiteral("eps.svg")), HostileSvgs::naming(path(QStringLiteral("red.eps")))));
    QVERIFY(HostileImages::write(path(QStringLiteral("self.svg")), HostileSvgs::naming(path(QStringLiteral("self.svg")))));
    const QByteArray png = flatPng(16000);
    QVERIFY(HostileImages::write(path(QStringLiteral("flat.png")), png));
    QVERIFY(HostileImages::write(path(QStringLiteral("png.svg")), HostileSvgs::naming(path(QStringLiteral("flat.png")))));
    QVERIFY(HostileImages::write(path(QStringLiteral("bomb.ico")), PictureFormats::icon(png, 0)));
    QVERIFY(HostileImages::write(path(QStringLiteral("bomb.webp")), HostileImages::animatedWebp(7000, 2)));
    // Ordinary pictures of the document's green, in formats whose image plug-ins would
    // decode them to learn their size (HEIF) or tell another size than they decode (an
    // icon): measured from their own headers.
    QImage green(64, 48, QImage::Format_RGB32);
    green.fill(qRgb(0, 255, 0));
    QVERIFY(QImageWriter(path(QStringLiteral("small.heic")), "heic").write(green));
    QFile heic(path(QStringLiteral("small.heic")));
    QVERIFY(heic.open(QIODevice::ReadOnly));
    QVERIFY(HostileImages::write(path(QStringLiteral("bomb.heic")),
                                 HostileImages::withHeifSize(heic.readAll(), QSize(16384, 16384))));
    QVERIFY(HostileImages::write(path(QStringLiteral("small.ico")),
                                 PictureFormats::icon(PictureFormats::written(green, "png"), 0)));
    QImageWriter webp(path(QStringLiteral("small.webp")), "webp");
    webp.setQuality(100); // lossless
    QVERIFY(webp.write(green));

    // A first start makes the cabinet; it is then told to wear the user's style.
    QVERIFY(vorenda.configure(true));
    QVERIFY(vorenda.start());
    QVERIFY(!vorenda.waitForCabinet().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(vorenda.listedIds().size(), 1, 10000);
    QVERIFY(vorenda.terminate(30000));
    const QString dataFile = vorenda.dataFile(vorenda.listedIds().first());
    QFile file(dataFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    text.remove(QRegularExpression(QStringLiteral("(?<=<Personalization)([^>]*?)\\sstyle=\"[^\"]*\"")));
    text.replace(QStringLiteral("<Personalization"), QStringLiteral("<Personalization style=\"Hostile\""));
    QVERIFY(text.contains(QStringLiteral("<Personalization style=\"Hostile\"")));
    QVERIFY(HostileImages::write(dataFile, text.toUtf8()));
}

void TestHostilePatternsX11::cleanup()
{
    vorenda.stop();
}

void TestHostilePatternsX11::cabinetShowsDespiteItsPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("why");

    QTest::newRow("svgz of 1 GiB") << "bomb.svgz" << "inflates to more than";
    // Drawn without what they name.
    QTest::newRow("svg naming a fifo") << "fifo.svg" << QString();
    QTest::newRow("svg naming postscript") << "eps.svg" << QString();
    QTest::newRow("svg naming itself") << "self.svg" << QString();
    QTest::newRow("svg naming a png of 16000") << "png.svg" << QString();
    // Measured from their headers, refused before a decoder runs.
    const QString tooLarge = QStringLiteral("too much memory");
    QTest::newRow("icon holding a png of 16000") << "bomb.ico" << tooLarge;
    QTest::newRow("animated webp of two 7000 frames") << "bomb.webp" << tooLarge;
    // HEIF states its size in its container, which the coded picture need not keep to:
    // only the image helper, bounded on its own, decodes it.
    const QString helperOnly = QStringLiteral("only by the image helper");
    QTest::newRow("heif stating 16384") << "bomb.heic" << helperOnly;
    QTest::newRow("heif") << "small.heic" << helperOnly;
    // Measured from their headers, drawn.
    QTest::newRow("icon holding a png") << "small.ico" << QString();
    QTest::newRow("webp") << "small.webp" << QString();
}

void TestHostilePatternsX11::cabinetShowsDespiteItsPattern()
{
    QFETCH(QString, pattern);
    QFETCH(QString, why);

    QVERIFY(writeStyle(path(pattern)));
    const int linesBefore = RunningVorenda::logLines().size();
    QVERIFY(vorenda.start());
    // A cabinet of an earlier start shows on the hotkey.
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    const qint64 peak = vorenda.peakResidentBytes();
    QVERIFY2(peak > 0 && peak < 400 * 1024 * 1024, qPrintable(QStringLiteral("%1 MB at the peak").arg(peak >> 20)));
    const QStringList lines = RunningVorenda::logLines().mid(linesBefore);
    if (why.isEmpty()) {
        // Drawn: the green field of the document or picture tiles the cabinet.
        const QString window = RunningVorenda::cabinetWindows().value(0);
        QTRY_VERIFY_WITH_TIMEOUT(shows(RunningVorenda::grabWindow(window), qRgb(0, 255, 0)), 10000);
    } else {
        const QStringList said = lines.filter(QStringLiteral("Pattern '%1' not read").arg(path(pattern)));
        QVERIFY2(!said.isEmpty() && said.first().contains(why), qPrintable(lines.join(QLatin1Char('\n'))));
    }
    QVERIFY(vorenda.terminate(30000));
    QVERIFY(!QFile::exists(ghostscriptMarker));
}

VORENDA_TEST_MAIN(TestHostilePatternsX11)
#include "tst_hostilepatterns_x11.moc"
