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
// pattern was not read, and starts no program for it.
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
    // A 16000 x 16000 grey PNG of zeros, truly compressed: about 250 KB that decode to 256 MB.
    static QByteArray flatPng(int side);
    // An icon file whose directory says 256 x 256 over `png`.
    static QByteArray iconHolding(const QByteArray& png);
    bool writeStyle(const QString& pattern) const;
    static bool shows(const QImage& image, QRgb color);

    RunningVorenda vorenda;
    QTemporaryDir dir;
    QString ghostscriptMarker;
};

QByteArray TestHostilePatternsX11::flatPng(int side)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&png](const QByteArray& type, const QByteArray& data) {
        QByteArray word(4, '\0');
        qToBigEndian<quint32>(quint32(data.size()), word.data());
        png += word + type + data;
        const QByteArray checked = type + data;
        qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(checked.constData()), uInt(checked.size()))),
                              word.data());
        png += word;
    };
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(side), header.data());
    qToBigEndian<quint32>(quint32(side), header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 0; // grey
    chunk("IHDR", header);

    const QByteArray row(side + 1, '\0'); // filter byte and the row
    int rows = 0;
    const QByteArray compressed =
        HostileSvgs::deflated(MAX_WBITS, [&] { return rows++ < side ? row : QByteArray(); });
    chunk("IDAT", compressed);
    chunk("IEND", QByteArray());
    return png;
}

QByteArray TestHostilePatternsX11::iconHolding(const QByteArray& png)
{
    QByteArray icon("\0\0\1\0\1\0", 6);
    // 256 x 256 (written as 0), no palette, one plane, 32 bits, then size and offset.
    QByteArray entry("\0\0\0\0\1\0\x20\0", 8);
    QByteArray word(4, '\0');
    qToLittleEndian<quint32>(quint32(png.size()), word.data());
    entry += word;
    qToLittleEndian<quint32>(quint32(6 + 16), word.data());
    entry += word;
    return icon + entry + png;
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
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                return true;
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
    QVERIFY(HostileImages::write(path(QStringLiteral("bomb.ico")), iconHolding(png)));
    // Only the format tells: HEIF's reader decodes the whole picture to learn its size.
    QImage small(64, 48, QImage::Format_RGB32);
    small.fill(Qt::red);
    QVERIFY(QImageWriter(path(QStringLiteral("small.heic")), "heic").write(small));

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
    QTest::newRow("icon holding a png of 16000") << "bomb.ico" << "not measured from their headers";
    QTest::newRow("heif") << "small.heic" << "not measured from their headers";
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
        // Drawn: the document's own green field tiles the cabinet.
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
