#include "HostileImages.h"
#include "HostileSvgs.h"
#include "RootOnlyTemporaryFolder.h"
#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TestPictures.h"
#include "TextProbe.h"
#include "UserIconTheme.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMimeDatabase>

#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// The real program on a real X server, with icons in the user's own icon theme that cost
// far more than their bytes or name a FIFO (a launcher's icon, the icon of plain text
// files), and a cached thumbnail that carries megabytes of text: the program decodes none
// of them itself. The image helper makes or refuses the theme's icons, the cached picture
// is made again, the program stays far below what those decodes take and ends on
// SIGTERM. A small icon of the user's theme still shows, made by the image helper.
class TestHostileIconsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void hostileIconIsNotDecodedHere_data();
    void hostileIconIsNotDecodedHere();
    void userThemeIconShows_data();
    void userThemeIconShows();
    void systemThemeLinkIsMadeApart_data();
    void systemThemeLinkIsMadeApart();
    void usersFuseMountIsMadeApart();
    void systemSvgBeyondTheBoundsIsMadeApart();
    void manyItemsShowTheirIconsAndRefusalsAreTold();

private:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Where `file` of the user's hicolor theme lies: in the user's data folder, or in
    // ~/.icons for a name that begins with "~/".
    QString themeFile(const QString& file) const;
    // Puts `content` at themeFile(file), until the test's end.
    bool placeInTheme(const QString& file, const QByteArray& content);
    // A seeded item for a launcher whose Icon= is `icon`; empty when it cannot be written.
    QByteArray launcherItem(const QString& icon) const;
    // A seeded item for a plain text file.
    QByteArray textItem() const;
    // Whether the image helper has answered for `source` at an item's largest size: it
    // made the picture, or said on standard error why not.
    bool helperAnswered(const QString& source) const;
    // True when a pixel of `image` is `color`.
    static bool shows(const QImage& image, QRgb color);

    RunningVorenda vorenda;
    QTemporaryDir dir;
    QString hicolor;
    QString errors;
    QStringList placed;
    QString fuseMount;
    RootOnlyTemporaryFolder rootOnly;
};

namespace {

const QByteArray cabinetId("00112233445566778899aabbccddeeff");
// The box an item's icon is asked of the image helper in: its largest size.
constexpr int iconBox = 256;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QString TestHostileIconsX11::themeFile(const QString& file) const
{
    if (file.startsWith(QLatin1String("~/")))
        return TestEnvironment::instance()->home() + QStringLiteral("/.icons/hicolor/") + file.mid(2);
    return hicolor + file;
}

bool TestHostileIconsX11::placeInTheme(const QString& file, const QByteArray& content)
{
    const QString at = themeFile(file);
    placed << at;
    return QDir().mkpath(QFileInfo(at).absolutePath()) && HostileImages::write(at, content);
}

QByteArray TestHostileIconsX11::launcherItem(const QString& icon) const
{
    const QString entry = path(icon + QStringLiteral(".desktop"));
    if (!HostileImages::write(entry, "[Desktop Entry]\nType=Application\nName=Launcher\nExec=true\nIcon="
                                         + icon.toUtf8() + "\n"))
        return QByteArray();
    return "<Item name=\"launcher\" type=\"0\"><target>" + QFile::encodeName(entry) + "</target></Item>";
}

QByteArray TestHostileIconsX11::textItem() const
{
    const QString target = path(QStringLiteral("notes.txt"));
    if (!HostileImages::write(target, "some notes\n"))
        return QByteArray();
    return "<Item name=\"notes\" type=\"0\"><target>" + QFile::encodeName(target) + "</target></Item>";
}

bool TestHostileIconsX11::helperAnswered(const QString& source) const
{
    // The cache file's name begins with the digest of the file and the box.
    const QByteArray picture = QFile::encodeName(source) + '\n' + QByteArray::number(iconBox);
    const QString made = QString::fromLatin1(QCryptographicHash::hash(picture, QCryptographicHash::Md5).toHex());
    if (!QDir(vorenda.store() + QStringLiteral("Cache"))
             .entryList({made + QStringLiteral(".*.outside.png")}, QDir::Files)
             .isEmpty())
        return true;
    return bytesOf(errors).contains("skipped " + QFile::encodeName(source) + ':');
}

bool TestHostileIconsX11::shows(const QImage& image, QRgb color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF))
                return true;
    return false;
}

void TestHostileIconsX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(dir.isValid());
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.png"))).constData(), 0600), 0);
    // The user's hicolor theme, with its own description, as a downloaded theme brings
    // it (and a machine without the system's hicolor theme needs it).
    hicolor = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/icons/hicolor/");
    QVERIFY(QDir().mkpath(hicolor));
    QVERIFY(UserIconTheme::writeHicolorDescription(hicolor));
    errors = path(QStringLiteral("vorenda-errors.txt"));
    vorenda.setStandardErrorFile(errors);
    QVERIFY(vorenda.configure(true));
}

void TestHostileIconsX11::cleanup()
{
    vorenda.stop();
    vorenda.setEnvironment(QStringLiteral("XDG_DATA_DIRS"), QString());
    if (!fuseMount.isEmpty())
        ::umount2(QFile::encodeName(fuseMount).constData(), MNT_DETACH);
    fuseMount.clear();
    for (const QString& file : qAsConst(placed))
        QFile::remove(file);
    placed.clear();
    // What the program said is the test's own output again.
    const QByteArray said = bytesOf(errors);
    std::fwrite(said.constData(), 1, size_t(said.size()), stderr);
    QFile::remove(errors);
}

void TestHostileIconsX11::hostileIconIsNotDecodedHere_data()
{
    QTest::addColumn<QString>("item");  // "launcher", "text" or "picture"
    QTest::addColumn<QString>("where"); // in the user's hicolor theme (themeFile); none for a picture
    QTest::addColumn<QByteArray>("content");

    // About 220 KB that decode to 900 MB (225 MB grey, 900 MB as Qt's 32-bit pixels).
    const QByteArray png = HostileImages::flatPng(15000);
    QTest::newRow("launcher, png of 15000") << "launcher" << "48x48/apps/vorenda-hostile-png.png" << png;
    QTest::newRow("launcher, png of 15000 in ~/.icons") << "launcher" << "~/48x48/apps/vorenda-hostile-home.png" << png;
    QTest::newRow("text file, png of 15000") << "text" << "48x48/mimetypes/text-plain.png" << png;
    // 7 MB: small enough that the image helper parses it, under its ceiling.
    QTest::newRow("launcher, svg of a million elements")
        << "launcher" << "scalable/apps/vorenda-hostile-elements.svg"
        << "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
               + QByteArray("<rect/>").repeated(1000000) + "</svg>";
    QTest::newRow("launcher, svg naming a fifo")
        << "launcher" << "scalable/apps/vorenda-hostile-fifo.svg"
        << HostileSvgs::naming(QStringLiteral("file://") + path(QStringLiteral("fifo.png")));
    // A valid thumbnail of the photo's size, with 40 text chunks of 8 MB each.
    QTest::newRow("cached thumbnail with text") << "picture" << QString()
                                                << HostileImages::textBombPng(40, 8 << 20, QSize(64, 48));
}

void TestHostileIconsX11::hostileIconIsNotDecodedHere()
{
    QFETCH(QString, item);
    QFETCH(QString, where);
    QFETCH(QByteArray, content);

    QByteArray seeded;
    QString target;
    if (item == QLatin1String("launcher")) {
        QVERIFY(placeInTheme(where, content));
        seeded = launcherItem(QFileInfo(where).completeBaseName());
    } else if (item == QLatin1String("text")) {
        QVERIFY(placeInTheme(where, content));
        seeded = textItem();
    } else {
        target = path(QStringLiteral("photo.png"));
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::green);
        QVERIFY(photo.save(target));
        QVERIFY(QDir().mkpath(vorenda.store() + QStringLiteral("Cache")));
        QVERIFY(HostileImages::write(vorenda.thumbnailPath(target), content));
        seeded = "<Item name=\"photo\" type=\"1\"><target>" + QFile::encodeName(target)
            + "</target><width>64</width><height>48</height></Item>";
    }
    QVERIFY(!seeded.isEmpty());
    QVERIFY(vorenda.seedCabinet(cabinetId, "<Window name=\"Icons\"/>", seeded));

    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    if (item == QLatin1String("picture")) {
        // Not read, but made again by the image helper, without text.
        QTRY_VERIFY_WITH_TIMEOUT(!bytesOf(vorenda.thumbnailPath(target)).contains("zTXt")
                                     && !vorenda.cachedThumbnail(target).isNull(),
                                 60000);
    } else {
        // The icon was found in the user's theme and given to the image helper, which made
        // it within its ceiling or said why not.
        QTRY_VERIFY_WITH_TIMEOUT(helperAnswered(themeFile(where)), 90000);
    }
    QVERIFY(vorenda.waitForHelpersToEnd());
    // The program's own high-water mark; its helpers are processes of their own. Built
    // with the sanitizers it shows this cabinet at about 200 MB: 400 MB leaves room for
    // another machine's fonts and allocator, while any one of these decodes takes more on
    // its own (the PNG 900 MB in Qt's pixels, the SVG 596 MB and the text 1.6 GB without
    // the sanitizers).
    const qint64 peak = vorenda.peakResidentBytes();
    QVERIFY2(peak > 0 && peak < 400 * 1024 * 1024, qPrintable(QStringLiteral("%1 MB at the peak").arg(peak >> 20)));
    const QStringList decoders = vorenda.mappedOutsideDecoders();
    QVERIFY2(decoders.isEmpty(), qPrintable(decoders.join(QLatin1Char(' '))));
    // However long the machine takes, it ends.
    QVERIFY(vorenda.terminate(60000));
}

void TestHostileIconsX11::userThemeIconShows_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("where");

    QTest::newRow("launcher") << "launcher" << "48x48/apps/vorenda-user-icon.png";
    QTest::newRow("text file") << "text" << "48x48/mimetypes/text-plain.png";
}

void TestHostileIconsX11::userThemeIconShows()
{
    QFETCH(QString, item);
    QFETCH(QString, where);

    QImage icon(48, 48, QImage::Format_RGB32);
    icon.fill(qRgb(255, 0, 255));
    QVERIFY(placeInTheme(where, PictureFormats::written(icon, "png")));
    const QByteArray seeded =
        item == QLatin1String("launcher") ? launcherItem(QFileInfo(where).completeBaseName()) : textItem();
    QVERIFY(!seeded.isEmpty());
    QVERIFY(vorenda.seedCabinet(cabinetId, "<Window name=\"Icons\"/>", seeded));
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QTRY_VERIFY_WITH_TIMEOUT(helperAnswered(themeFile(where)), 60000);
    // Shown once made, in the load that asked for it, and from the cache at the next.
    for (int load = 0; load < 2; ++load) {
        if (load > 0) {
            QVERIFY(vorenda.terminate(60000));
            QVERIFY(vorenda.start());
            QVERIFY(RunningVorenda::showCabinetByHotkey());
        }
        const QString window = RunningVorenda::cabinetWindows().value(0);
        QTRY_VERIFY_WITH_TIMEOUT(shows(RunningVorenda::grabWindow(window), qRgb(255, 0, 255)), 30000);
    }
    QVERIFY(vorenda.terminate(60000));
}

void TestHostileIconsX11::systemThemeLinkIsMadeApart_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QByteArray>("content");

    QImage small(48, 48, QImage::Format_RGB32);
    small.fill(qRgb(255, 0, 255));
    QTest::newRow("small picture") << "vorenda-linked-small" << PictureFormats::written(small, "png");
    QTest::newRow("png of 15000") << "vorenda-linked-large" << HostileImages::flatPng(15000);
}

// A system theme, root's alone, holds a link that root made to a picture the user can
// write: the link's folder is root's, the picture is not, so the image helper makes it.
void TestHostileIconsX11::systemThemeLinkIsMadeApart()
{
    QFETCH(QString, icon);
    QFETCH(QByteArray, content);
    if (!rootOnly.isValid())
        QSKIP(qPrintable(rootOnly.reason()));
    const QString theme = rootOnly.filePath(QStringLiteral("icons/hicolor/"));
    QVERIFY(QDir().mkpath(theme + QStringLiteral("48x48/apps")));
    QVERIFY(UserIconTheme::writeHicolorDescription(theme));
    const QString picture = path(icon + QStringLiteral(".png"));
    QVERIFY(HostileImages::write(picture, content));
    QCOMPARE(::chown(QFile::encodeName(picture).constData(), 65534, 65534), 0);
    const QString link = theme + QStringLiteral("48x48/apps/") + icon + QStringLiteral(".png");
    QVERIFY(QFile::link(picture, link));
    const QString data = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    vorenda.setEnvironment(QStringLiteral("XDG_DATA_DIRS"), rootOnly.path() + QLatin1Char(':') + data);
    const QByteArray seeded = launcherItem(icon);
    QVERIFY(!seeded.isEmpty());
    QVERIFY(vorenda.seedCabinet(cabinetId, "<Window name=\"Icons\"/>", seeded));

    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QTRY_VERIFY_WITH_TIMEOUT(helperAnswered(link), 90000);
    if (content.size() < 10000) {
        const QString window = RunningVorenda::cabinetWindows().value(0);
        QTRY_VERIFY_WITH_TIMEOUT(shows(RunningVorenda::grabWindow(window), qRgb(255, 0, 255)), 30000);
    }
    QVERIFY(vorenda.waitForHelpersToEnd());
    // As above: the picture of 15000 would take 900 MB here.
    const qint64 peak = vorenda.peakResidentBytes();
    QVERIFY2(peak > 0 && peak < 400 * 1024 * 1024, qPrintable(QStringLiteral("%1 MB at the peak").arg(peak >> 20)));
    QVERIFY(vorenda.terminate(60000));
}

// A user's folder shown through FUSE as root's alone (bindfs as a user would run it; the
// test mounts it as root, so that the program, also root here, may read it), named in
// XDG_DATA_DIRS: its theme icon looks like the system's, every folder above the
// mount is root's, yet the file system is the user's, so the image helper makes the icon
// and the program says why.
void TestHostileIconsX11::usersFuseMountIsMadeApart()
{
    if (!rootOnly.isValid())
        QSKIP(qPrintable(rootOnly.reason()));
    const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
    if (bindfs.isEmpty() || !QFileInfo(QStringLiteral("/dev/fuse")).exists())
        QSKIP("FUSE is missing here: needs bindfs and /dev/fuse");
    const QString own = path(QStringLiteral("fuse-data"));
    const QString theme = own + QStringLiteral("/icons/hicolor/");
    QVERIFY(QDir().mkpath(theme + QStringLiteral("48x48/apps")));
    QVERIFY(UserIconTheme::writeHicolorDescription(theme));
    QImage icon(48, 48, QImage::Format_RGB32);
    icon.fill(qRgb(255, 0, 255));
    const QString name = QStringLiteral("vorenda-fuse-icon");
    QVERIFY(HostileImages::write(theme + QStringLiteral("48x48/apps/") + name + QStringLiteral(".png"),
                                 PictureFormats::written(icon, "png")));
    QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("65534:65534"), own}), 0);

    const QString mounted = rootOnly.filePath(QStringLiteral("fuse"));
    QVERIFY(QDir().mkpath(mounted));
    QProcess mount;
    mount.start(bindfs, {QStringLiteral("--force-user=root"), QStringLiteral("--force-group=root"),
                         QStringLiteral("--perms=a-w"), own, mounted});
    QVERIFY(mount.waitForFinished(60000));
    if (mount.exitCode() != 0)
        QSKIP(qPrintable(QStringLiteral("bindfs cannot mount here: ")
                         + QString::fromLocal8Bit(mount.readAllStandardError()).trimmed()));
    fuseMount = mounted;
    const QString shown = mounted + QStringLiteral("/icons/hicolor/48x48/apps/") + name + QStringLiteral(".png");
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(shown).constData(), &status), 0);
    QCOMPARE(status.st_uid, uid_t(0));
    QCOMPARE(status.st_mode & (S_IWGRP | S_IWOTH | S_IWUSR), mode_t(0));

    const QString data = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    vorenda.setEnvironment(QStringLiteral("XDG_DATA_DIRS"), mounted + QLatin1Char(':') + data);
    const QByteArray seeded = launcherItem(name);
    QVERIFY(!seeded.isEmpty());
    QVERIFY(vorenda.seedCabinet(cabinetId, "<Window name=\"Icons\"/>", seeded));
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    // Made by the image helper, and shown once made.
    QTRY_VERIFY_WITH_TIMEOUT(helperAnswered(shown), 90000);
    const QString window = RunningVorenda::cabinetWindows().value(0);
    QTRY_VERIFY_WITH_TIMEOUT(shows(RunningVorenda::grabWindow(window), qRgb(255, 0, 255)), 30000);
    QVERIFY(bytesOf(errors).contains("\"" + QFile::encodeName(shown) + "\" counts as the user's"));
    QVERIFY(vorenda.terminate(60000));
}

// A system theme's SVG, root's alone, of 260,000 elements in under 8 MB: drawing it here
// would hold the program for many seconds, so the image helper makes it.
void TestHostileIconsX11::systemSvgBeyondTheBoundsIsMadeApart()
{
    if (!rootOnly.isValid())
        QSKIP(qPrintable(rootOnly.reason()));
    const QString theme = rootOnly.filePath(QStringLiteral("svg-icons/icons/hicolor/"));
    QVERIFY(QDir().mkpath(theme + QStringLiteral("scalable/apps")));
    QVERIFY(UserIconTheme::writeHicolorDescription(theme));
    const QString name = QStringLiteral("vorenda-system-elements");
    const QString file = theme + QStringLiteral("scalable/apps/") + name + QStringLiteral(".svg");
    QVERIFY(HostileImages::write(file, "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
                                           + QByteArray("<rect width='9' height='9'/>").repeated(260000)
                                           + "</svg>"));
    const QString data = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    vorenda.setEnvironment(QStringLiteral("XDG_DATA_DIRS"),
                           rootOnly.filePath(QStringLiteral("svg-icons")) + QLatin1Char(':') + data);
    const QByteArray seeded = launcherItem(name);
    QVERIFY(!seeded.isEmpty());
    QVERIFY(vorenda.seedCabinet(cabinetId, "<Window name=\"Icons\"/>", seeded));
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QTRY_VERIFY_WITH_TIMEOUT(helperAnswered(file), 90000);
    QVERIFY(bytesOf(errors).contains("\"" + QFile::encodeName(file) + "\" holds more than"));
    QVERIFY(vorenda.terminate(60000));
}

// Many items of many types and launchers, their icons in the user's theme: each icon
// shows in the load that asked for it once the image helper made it, and a launcher's
// own picture file that the helper refuses is told on the bar.
void TestHostileIconsX11::manyItemsShowTheirIconsAndRefusalsAreTold()
{
    // File types known by a suffix of their own, with icons of their own names.
    QList<QPair<QString, QString>> types;
    const QMimeDatabase database;
    const QList<QMimeType> all = database.allMimeTypes();
    for (const QMimeType& type : all) {
        const QString suffix = type.preferredSuffix();
        if (types.size() == 8)
            break;
        if (suffix.isEmpty() || suffix.contains(QLatin1Char('.')) || type.iconName() == QLatin1String("text-plain")
            || database.mimeTypeForFile(QStringLiteral("x.") + suffix, QMimeDatabase::MatchExtension) != type
            || database.mimeTypeForFileNameAndData(QStringLiteral("x.") + suffix, QByteArray("x\n")) != type)
            continue;
        bool known = false;
        for (const auto& taken : qAsConst(types))
            known = known || taken.second == type.iconName();
        if (!known)
            types << qMakePair(suffix, type.iconName());
    }
    QCOMPARE(types.size(), 8);
    const auto colourOf = [](int i) { return QColor::fromHsv(i * 27, 255, 255).rgb(); };
    QByteArray items;
    QList<QRgb> colours;
    for (int i = 0; i < types.size(); ++i) {
        QImage icon(48, 48, QImage::Format_RGB32);
        icon.fill(colourOf(i));
        colours << colourOf(i);
        QVERIFY(placeInTheme(QStringLiteral("48x48/mimetypes/%1.png").arg(types.at(i).second),
                             PictureFormats::written(icon, "png")));
        for (int copy = 0; copy < 3; ++copy) {
            const QString target = path(QStringLiteral("many-%1-%2.%3").arg(i).arg(copy).arg(types.at(i).first));
            QVERIFY(HostileImages::write(target, "x\n"));
            items += "<Item name=\"file\" type=\"0\"><target>" + QFile::encodeName(target) + "</target></Item>";
        }
    }
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("vorenda-many-%1").arg(i);
        QImage icon(48, 48, QImage::Format_RGB32);
        icon.fill(colourOf(types.size() + i));
        colours << colourOf(types.size() + i);
        QVERIFY(placeInTheme(QStringLiteral("48x48/apps/%1.png").arg(name), PictureFormats::written(icon, "png")));
        items += launcherItem(name);
    }
    // A launcher's own picture file that is no picture at all.
    const QString big = path(QStringLiteral("big.png"));
    QVERIFY(HostileImages::write(big, "not a picture"));
    const QString bigEntry = path(QStringLiteral("big.desktop"));
    QVERIFY(HostileImages::write(bigEntry, "[Desktop Entry]\nType=Application\nName=Big\nExec=true\nIcon="
                                               + QFile::encodeName(big) + "\n"));
    items += "<Item name=\"big\" type=\"0\"><target>" + QFile::encodeName(bigEntry) + "</target></Item>";
    QVERIFY(vorenda.seedCabinet(cabinetId,
                                "<Window name=\"Icons\">" + RunningVorenda::rectElement("Undocked", QRect(0, 0, 1400, 860))
                                    + "</Window><Personalization thumbsize=\"48\"/>",
                                items));
    TextProbe probe;
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    const QString window = RunningVorenda::cabinetWindows().value(0);
    const auto missing = [&] {
        const QImage shown = RunningVorenda::grabWindow(window);
        QStringList absent;
        for (const QRgb colour : qAsConst(colours))
            if (!shows(shown, colour))
                absent << QColor(colour).name();
        return absent;
    };
    QTRY_VERIFY_WITH_TIMEOUT(missing().isEmpty(), 120000);
    const QString bar = QStringLiteral("The picture of big.png cannot be shown: it is not a picture Vorenda can read");
    const auto told = [&] {
        for (const TextProbe::Window& shown : probe.windows())
            if (shown.names().contains(bar))
                return true;
        return false;
    };
    QVERIFY2(QTest::qWaitFor(told, 60000), qPrintable(missing().join(QLatin1Char(' '))));
    QVERIFY(vorenda.terminate(60000));
    vorenda.useTextProbe(nullptr);
}

VORENDA_TEST_MAIN(TestHostileIconsX11)
#include "tst_hostileicons_x11.moc"
