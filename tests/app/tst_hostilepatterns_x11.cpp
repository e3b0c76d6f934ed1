#include "HostileImages.h"
#include "HostileSvgs.h"
#include "RunningVorenda.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QImageWriter>
#include <QUrl>

#include <sys/stat.h>

// The real program on a real X server with a user's style whose patterns, or a desktop
// entry whose icon, are pictures that cost far more than their bytes, or SVG documents
// that name what must not be read: the program decodes none of them itself. It starts,
// shows its cabinet within 400 MB, says in its log why the image helper made no
// picture, answers a termination request, and starts no program for the file; no
// decoder of other projects is mapped into it. An icon name that climbs out of the
// icon theme's folders is no icon at all. Ordinary pictures are drawn once the helper
// made them.
class TestHostilePatternsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cabinetShowsDespiteItsPicture_data();
    void cabinetShowsDespiteItsPicture();

private:
    QString path(const QString& name) const { return dir.filePath(name); }
    bool writeStyle(const QString& pattern) const;
    // The pictures the image helper made for this program so far.
    QStringList madePictures() const;
    // True when a pixel of `image` is `color`, give or take what lossy coding changes.
    static bool shows(const QImage& image, QRgb color);

    RunningVorenda vorenda;
    QTemporaryDir dir;
    QString ghostscriptMarker;
    int entries = 0;
};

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

QStringList TestHostilePatternsX11::madePictures() const
{
    return QDir(vorenda.store() + QStringLiteral("Cache")).entryList({QStringLiteral("*.outside.png")}, QDir::Files);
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
    QVERIFY(HostileImages::write(path(QStringLiteral("bomb.png")), HostileImages::flatPng(15000)));
    const QByteArray png = HostileImages::flatPng(16000);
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
    for (const QString& name : HostileImages::costlyPictureNames())
        QVERIFY2(HostileImages::writeCostlyPicture(dir.path(), name), qPrintable(name));

    // A first start makes the cabinet; it is then told to wear the user's style.
    QVERIFY(vorenda.configure(true));
    QVERIFY(vorenda.firstCabinetWearing(QStringLiteral("Hostile")));
}

void TestHostilePatternsX11::cleanup()
{
    vorenda.stop();
}

void TestHostilePatternsX11::cabinetShowsDespiteItsPicture_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("why");

    const QString pattern = QStringLiteral("pattern");
    const QString icon = QStringLiteral("icon");
    QTest::newRow("svgz of 1 GiB") << pattern << "bomb.svgz" << "inflates to more than";
    // Drawn without what they name.
    QTest::newRow("svg naming a fifo") << pattern << "fifo.svg" << QString();
    QTest::newRow("svg naming postscript") << pattern << "eps.svg" << QString();
    QTest::newRow("svg naming itself") << pattern << "self.svg" << QString();
    QTest::newRow("svg naming a png of 16000") << pattern << "png.svg" << QString();
    // Refused by the image helper before a decoder runs.
    const QString tooLarge = QStringLiteral("too much memory");
    QTest::newRow("icon holding a png of 16000") << pattern << "bomb.ico" << tooLarge;
    QTest::newRow("animated webp of two 7000 frames") << pattern << "bomb.webp" << tooLarge;
    QTest::newRow("heif stating 16384") << pattern << "bomb.heic" << tooLarge;
    // Whatever the helper makes of them ("*": a picture or a reason), in its child.
    for (const QString& route : {pattern, icon}) {
        for (const QString& name : HostileImages::costlyPictureNames())
            QTest::newRow(qPrintable(route + QLatin1Char(' ') + name)) << route << name << QStringLiteral("*");
    }
    // Named by a relative icon name that climbs from the theme's folders to the file:
    // neither a theme's icon nor a file, so the entry shows the icon of its kind.
    const QString climbing = QStringLiteral("climbing icon");
    QTest::newRow("icon climbing to a png of 15000") << climbing << "bomb.png" << "-";
    QTest::newRow("icon climbing to a fifo") << climbing << "fifo.png" << "-";
    // Ordinary pictures, drawn.
    QTest::newRow("heif") << pattern << "small.heic" << QString();
    QTest::newRow("icon holding a png") << pattern << "small.ico" << QString();
    QTest::newRow("webp") << pattern << "small.webp" << QString();
    QTest::newRow("webp as an entry's icon") << icon << "small.webp" << QString();
}

void TestHostilePatternsX11::cabinetShowsDespiteItsPicture()
{
    QFETCH(QString, route);
    QFETCH(QString, file);
    QFETCH(QString, why);

    const bool asPattern = route == QLatin1String("pattern");
    QVERIFY(writeStyle(asPattern ? path(file) : QString()));
    const int linesBefore = RunningVorenda::logLines().size();
    const int madeBefore = madePictures().size();
    QVERIFY(vorenda.start());
    // A cabinet of an earlier start shows on the hotkey.
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    const QString window = RunningVorenda::cabinetWindows().value(0);
    QString entry;
    if (!asPattern) {
        // An application's entry, pasted into the cabinet, names the file as its icon:
        // as a path, or climbing from the theme's folders without the suffix the lookup
        // adds.
        QByteArray icon = QFile::encodeName(path(file));
        if (route == QLatin1String("climbing icon"))
            icon = QByteArray("../").repeated(16) + icon.mid(1, icon.lastIndexOf('.') - 1);
        entry = path(QStringLiteral("entry%1.desktop").arg(++entries));
        QVERIFY(HostileImages::write(entry, "[Desktop Entry]\nType=Application\nName=Entry\nExec=true\nIcon="
                                                + icon + "\n"));
        QVERIFY(vorenda.holdOnClipboard({QUrl::fromLocalFile(entry)}));
        QVERIFY(RunningVorenda::pasteInto(window));
    }
    const QString refusal = QStringLiteral("%1 '%2' not read: ").arg(asPattern ? QStringLiteral("Pattern") : QStringLiteral("Icon"), path(file));
    const auto refused = [&] {
        return RunningVorenda::logLines().mid(linesBefore).filter(refusal).value(0);
    };
    if (why == QLatin1String("-")) {
        // The new item's icon, looked up when it was made, is in the cache: no picture
        // was asked of the helper.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(vorenda.thumbnailPath(entry)), 30000);
        QCOMPARE(madePictures().size(), madeBefore);
    } else if (why.isEmpty()) {
        // Drawn: the green field of the document or picture tiles the cabinet or shows
        // as the item's icon.
        QTRY_VERIFY_WITH_TIMEOUT(shows(RunningVorenda::grabWindow(window), qRgb(0, 255, 0)), 30000);
    } else if (why == QLatin1String("*")) {
        // The helper's child gives up at its deadline at the latest.
        QTRY_VERIFY_WITH_TIMEOUT(!refused().isEmpty() || madePictures().size() > madeBefore, 60000);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!refused().isEmpty(), 30000);
        QVERIFY2(refused().contains(why), qPrintable(refused()));
    }
    const qint64 peak = vorenda.peakResidentBytes();
    QVERIFY2(peak > 0 && peak < 400 * 1024 * 1024, qPrintable(QStringLiteral("%1 MB at the peak").arg(peak >> 20)));
    const QStringList decoders = vorenda.mappedOutsideDecoders();
    QVERIFY2(decoders.isEmpty(), qPrintable(decoders.join(QLatin1Char(' '))));
    QVERIFY(vorenda.terminate(30000));
    QVERIFY(!QFile::exists(ghostscriptMarker));
}

VORENDA_TEST_MAIN(TestHostilePatternsX11)
#include "tst_hostilepatterns_x11.moc"
