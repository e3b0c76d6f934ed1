/*
 * Tests how FileInfoProvider sorts files by suffix, follows symbolic links, maps size classes,
 * names desktop entries and finds icons. initTestCase builds one temporary folder of ordinary and
 * troublesome files, and every test reads from it. Icons from outside the program go through
 * OutsidePictures and its image helper. The first icon call gives a non-null placeholder and asks
 * for the picture. Once the helper's `made` signal or its cached file arrives, a later call shows
 * the real picture. The user's hicolor folder under GenericDataLocation is filled before any
 * lookup. cleanup resets the default locale, which displayName follows.
 */
#include "HostileImages.h"
#include "HostileSvgs.h"
#include "TestEnvironment.h"
#include "UserIconTheme.h"

#include "DesktopEntry.h"
#include "EntryPictureFile.h"
#include "FileInfoProvider.h"
#include "OutsidePictures.h"
#include "ThemeIconLookup.h"

#include <QStandardPaths>

#include <QSignalSpy>

#include <sys/stat.h>

// File kinds, links, icons and desktop entries as the cabinet sees them.
class TestFileInfoProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void kindsBySuffix_data();
    void kindsBySuffix();
    void symbolicLinks();
    void sizeClasses();
    void iconsAreNeverNull_data();
    void iconsAreNeverNull();
    void genericIcons_data();
    void genericIcons();
    void desktopEntryShowsItsOwnNameAndIcon();
    void pixmapsFolderIconIsMadeApart();
    void userThemeIconIsMadeApart_data();
    void userThemeIconIsMadeApart();
    void webLocations_data();
    void webLocations();

private:
    // Joins a name onto the temporary folder; the name need not exist, as for missing.txt and
    // gone.webloc.
    QString path(const QString& name) const { return dir.filePath(name); }
    // Creates or truncates a file in the temporary folder; a failed open returns from the helper
    // only, so the caller goes on.
    void touch(const QString& name, const QByteArray& content = QByteArray());

    // One folder for the whole run: files made by one test, such as legacy.desktop or the web
    // location files, stay for the tests after it.
    QTemporaryDir dir;
    // A single provider serves every test, so whatever it keeps between calls carries from one
    // test to the next.
    FileInfoProvider provider;
};

void TestFileInfoProvider::touch(const QString& name, const QByteArray& content)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The QFile closes as it goes out of scope, which writes the content out before the caller
    // reads the file.
    file.write(content);
}

void TestFileInfoProvider::initTestCase()
{
    QVERIFY(dir.isValid());
    // The user's own hicolor icons, before any icon is looked up: a launcher's PNG, an
    // SVG whose <image> names a FIFO (drawn here, it would block the program), and the
    // icon of plain text files.
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.png"))).constData(), 0600), 0);
    // The user's writable data folder; userThemeIconIsMadeApart checks that lookups resolve here
    // and not to a system file.
    const QString hicolor = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/icons/hicolor/");
    // One folder for each icon written below: the PNG launcher icon, the SVG launcher icon and the
    // plain-text type icon.
    for (const char* folder : {"48x48/apps", "scalable/apps", "48x48/mimetypes"})
        QVERIFY(QDir().mkpath(hicolor + QLatin1String(folder)));
    // The theme's description, which desktops install with the system's hicolor theme:
    // written here, so that the test holds on a machine without it.
    QVERIFY(UserIconTheme::writeHicolorDescription(hicolor));
    // Solid colours let userThemeIconIsMadeApart tell from the centre pixel which file the helper
    // drew: blue for the launcher, magenta for text-plain.
    for (const auto& [name, colour] : {std::make_pair("48x48/apps/vorenda-user-viewer.png", Qt::blue),
                                       std::make_pair("48x48/mimetypes/text-plain.png", Qt::magenta)}) {
        QImage icon(48, 48, QImage::Format_RGB32);
        icon.fill(colour);
        QVERIFY(icon.save(hicolor + QLatin1String(name)));
    }
    QVERIFY(HostileImages::write(hicolor + QStringLiteral("scalable/apps/vorenda-user-drawing.svg"),
                                 HostileSvgs::naming(QStringLiteral("file://") + path(QStringLiteral("fifo.png")))));
    // An entry's own picture file is made by the real image helper.
    QVERIFY(QDir().mkpath(path(QStringLiteral("cache"))));
    const QString cache = path(QStringLiteral("cache"));
    // The lambda captures the path by value, because cache is a local of this function; folder and
    // program are both set before any icon is asked for.
    OutsidePictures::setFolder([cache] { return cache; });
    OutsidePictures::instance().setProgram(QStringLiteral(VORENDA_BIN_DIR "/dovalin"));
    // Eleven bytes, which symbolicLinks checks as the size of notes.txt.
    touch(QStringLiteral("notes.txt"), "some notes\n");
    // A page of nonzero size, so comparing the link's size with the page's size means something.
    touch(QStringLiteral("page.html"), "<html><body>a page of some length</body></html>");
    // Empty files whose suffixes genericIcons expects to give their own, non-generic icons; the
    // ICO one checks an upper-case suffix.
    touch(QStringLiteral("logo.icns"));
    touch(QStringLiteral("logo.ICO"));
    // A suffix no type knows, which must still get a non-null icon.
    touch(QStringLiteral("odd.zz9"));
    QVERIFY(QDir().mkdir(path(QStringLiteral("folder"))));
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The viewer entry's own icon: 64 pixels and red, so the entry test can tell it from a
    // placeholder by its size and centre colour.
    QVERIFY(red.save(path(QStringLiteral("viewer-icon.png"))));
    // Name[de] serves the locale checks; the Name under [Desktop Action New] must not win over the
    // main group's Name, and the Icon is an absolute path.
    touch(QStringLiteral("viewer.desktop"),
          "# a program\n"
          "[Desktop Entry]\n"
          "Type=Application\n"
          "Name=Picture Viewer\n"
          "Name[de]=Bildbetrachter\n"
          "Icon="
              + QFile::encodeName(path(QStringLiteral("viewer-icon.png")))
              + "\n"
                "Exec=viewer %f\n"
                "[Desktop Action New]\n"
                "Name=Not this one\n");
    // No Name key and an icon found nowhere: displayName falls back to the file name, and the icon
    // must still be non-null.
    touch(QStringLiteral("nameless.desktop"), "[Desktop Entry]\nType=Application\nIcon=no-such-icon-anywhere\n");
    // Entries whose own icon file would block the reader or take gigabytes to decode.
    touch(QStringLiteral("fifo-icon.desktop"),
          "[Desktop Entry]\nType=Application\nIcon=" + QFile::encodeName(path(QStringLiteral("fifo.png"))) + "\n");
    // iconsAreNeverNull only needs this entry's icon to be non-null and within bounds, without the
    // picture being decoded here.
    QVERIFY(HostileImages::write(path(QStringLiteral("costly.jpg")),
                                 HostileImages::jpeg(60000, 60000, 1, HostileImages::Progressive)));
    touch(QStringLiteral("costly-icon.desktop"),
          "[Desktop Entry]\nType=Application\nIcon=" + QFile::encodeName(path(QStringLiteral("costly.jpg"))) + "\n");
    // A square SVG icon that names the FIFO.
    touch(QStringLiteral("fifo-naming.svg"), HostileSvgs::naming(path(QStringLiteral("fifo.png"))).replace("'64'", "'48'"));
    // Names the square SVG above, whose <image> refers to the FIFO by a plain path.
    touch(QStringLiteral("svg-icon.desktop"),
          "[Desktop Entry]\nType=Application\nIcon=" + QFile::encodeName(path(QStringLiteral("fifo-naming.svg"))) + "\n");
    // Entries whose icon climbs out of the theme folders to those files, as the theme
    // lookup would append the suffix: no theme name, and no file either.
    const QByteArray climb = QByteArray("../").repeated(16) + QFile::encodeName(dir.path()).mid(1);
    touch(QStringLiteral("climbing-fifo.desktop"), "[Desktop Entry]\nType=Application\nIcon=" + climb + "/fifo\n");
    // The file that climbing-png.desktop would reach as "<climb>/flat" once the lookup appends the
    // suffix.
    QVERIFY(HostileImages::write(path(QStringLiteral("flat.png")), HostileImages::flatPng(16000)));
    touch(QStringLiteral("climbing-png.desktop"), "[Desktop Entry]\nType=Application\nIcon=" + climb + "/flat\n");
    // Three links: to an existing page, to a text file and to a web location that does not exist;
    // symbolicLinks expects only the first and third to be valid.
    QVERIFY(QFile::link(path(QStringLiteral("page.html")), path(QStringLiteral("page-link"))));
    QVERIFY(QFile::link(path(QStringLiteral("notes.txt")), path(QStringLiteral("notes-link"))));
    QVERIFY(QFile::link(path(QStringLiteral("gone/away.webloc")), path(QStringLiteral("webloc-link"))));
}

void TestFileInfoProvider::cleanup()
{
    // Runs after every test function, so a German default set by the desktop entry test cannot
    // leak into later tests, even when a check there fails.
    QLocale::setDefault(QLocale::c());
}

// An empty kind means none of the four predicates may hold. The rows check case-insensitive
// suffixes and formats served by image plug-ins. They also check that only the last suffix counts
// ("tar.gz") and that a dot in a folder name is no suffix.
void TestFileInfoProvider::kindsBySuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");

    QTest::newRow("audio upper case") << "Song.MP3" << "audio";
    QTest::newRow("wav") << "take.wav" << "audio";
    QTest::newRow("mpeg") << "clip.MPEG" << "video";
    QTest::newRow("mpe") << "clip.mpe" << "video";
    QTest::newRow("matroska") << "film.mkv" << "video";
    QTest::newRow("webm") << "clip.WebM" << "video";
    QTest::newRow("flac") << "track.flac" << "audio";
    QTest::newRow("ogg") << "track.ogg" << "audio";
    QTest::newRow("m4a") << "track.m4a" << "audio";
    QTest::newRow("htm") << "page.HTM" << "web";
    QTest::newRow("shortcut") << "shortcut.url" << "web";
    QTest::newRow("jpg") << "photo.JPG" << "image";
    QTest::newRow("gif") << "anim.gif" << "image";
    QTest::newRow("svg") << "drawing.svg" << "image";
    // Photo formats whose readers come in image plug-ins.
    QTest::newRow("webp") << "photo.webp" << "image";
    QTest::newRow("tiff") << "scan.TIFF" << "image";
    QTest::newRow("heic") << "IMG_0001.HEIC" << "image";
    QTest::newRow("heif") << "photo.heif" << "image";
    QTest::newRow("avif") << "photo.avif" << "image";
    QTest::newRow("jpeg xl") << "photo.jxl" << "image";
    QTest::newRow("camera raw dng") << "DSC0001.dng" << "image";
    QTest::newRow("camera raw nef") << "DSC0001.NEF" << "image";
    // PostScript is a program: its reader would run it in Ghostscript.
    QTest::newRow("postscript") << "figure.eps" << "";
    QTest::newRow("icon file") << "favicon.ico" << "";
    QTest::newRow("double suffix") << "archive.tar.gz" << "";
    QTest::newRow("no dot") << "README" << "";
    QTest::newRow("ends in a dot") << "photo." << "";
    QTest::newRow("dot in folder only") << "folder.jpg/README" << "";
}

void TestFileInfoProvider::kindsBySuffix()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    // The file lies under /nowhere and does not exist, so only the name decides the kind.
    const QFileInfo info(QStringLiteral("/nowhere/") + name);
    // Each row checks all four predicates: its own kind true and the other three false.
    QCOMPARE(provider.isAudio(info), kind == QLatin1String("audio"));
    QCOMPARE(provider.isVideo(info), kind == QLatin1String("video"));
    QCOMPARE(provider.isWebPage(info), kind == QLatin1String("web"));
    QCOMPARE(provider.isImage(info), kind == QLatin1String("image"));
}

void TestFileInfoProvider::webLocations_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("location");
    // A .webloc or .url file counts by its suffix in any case. A desktop entry counts only with
    // Type=Link. The "missing" row names a gone.webloc that does not exist, so the suffix alone is
    // not enough.
    QTest::newRow("webloc") << "site.webloc" << QByteArray("<plist/>") << true;
    QTest::newRow("url, any case") << "site.URL" << QByteArray("[InternetShortcut]\n") << true;
    QTest::newRow("link entry") << "wiki.desktop" << QByteArray("[Desktop Entry]\nType=Link\nURL=https://x.org/\n")
                                << true;
    QTest::newRow("application entry") << "tool.desktop" << QByteArray("[Desktop Entry]\nType=Application\n")
                                       << false;
    QTest::newRow("page") << "index.html" << QByteArray("<html/>") << false;
    QTest::newRow("missing") << "" << QByteArray() << false;
}

void TestFileInfoProvider::webLocations()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, location);
    // Files made here stay in the shared folder for later tests.
    if (!name.isEmpty())
        touch(name, content);
    const QString file = name.isEmpty() ? path(QStringLiteral("gone.webloc")) : path(name);
    QCOMPARE(provider.isWebLocation(QFileInfo(file)), location);
    // A folder is never one, whatever its name.
    QVERIFY(!provider.isWebLocation(QFileInfo(dir.path())));
}

void TestFileInfoProvider::symbolicLinks()
{
    const QFileInfo pageLink(path(QStringLiteral("page-link")));
    const QFileInfo page(path(QStringLiteral("page.html")));
    // A valid link reports its target's size, modification time and type.
    QVERIFY(provider.isValidSymLink(pageLink));
    QCOMPARE(provider.size(pageLink), page.size());
    QCOMPARE(provider.lastModified(pageLink), page.lastModified());
    QCOMPARE(provider.type(pageLink), provider.type(page));

    // A link to a plain text file is not a valid link here, while the one to a web page is.
    QVERIFY(!provider.isValidSymLink(QFileInfo(path(QStringLiteral("notes-link")))));
    // The target need not exist for a web location.
    QVERIFY(provider.isValidSymLink(QFileInfo(path(QStringLiteral("webloc-link")))));
    // An ordinary file is never a valid link.
    QVERIFY(!provider.isValidSymLink(page));

    // A folder and a missing file both report size 0, while notes.txt gives its 11 bytes; a folder
    // still gets a type name.
    QCOMPARE(provider.size(QFileInfo(path(QStringLiteral("folder")))), 0);
    QCOMPARE(provider.size(QFileInfo(path(QStringLiteral("missing.txt")))), 0);
    QCOMPARE(provider.size(QFileInfo(path(QStringLiteral("notes.txt")))), 11);
    QVERIFY(!provider.type(QFileInfo(path(QStringLiteral("folder")))).isEmpty());
}

void TestFileInfoProvider::sizeClasses()
{
    QCOMPARE(FileInfoProvider::getSize(FileInfoProvider::Size16), QSize(16, 16));
    QCOMPARE(FileInfoProvider::getSize(FileInfoProvider::Size32), QSize(32, 32));
    QCOMPARE(FileInfoProvider::getSize(FileInfoProvider::Size48), QSize(48, 48));
    QCOMPARE(FileInfoProvider::getSize(FileInfoProvider::Size256), QSize(256, 256));
    // Values outside the enum, such as 7 and -1, fall back to 48 by 48.
    QCOMPARE(FileInfoProvider::getSize(FileInfoProvider::IconSize(7)), QSize(48, 48));
    QCOMPARE(FileInfoProvider::getSize(FileInfoProvider::IconSize(-1)), QSize(48, 48));
}

void TestFileInfoProvider::iconsAreNeverNull_data()
{
    QTest::addColumn<QString>("name");
    // Ordinary files, a folder, a missing file, links and every troublesome desktop entry from
    // initTestCase: each must give a non-null icon and return at all.
    for (const char* name : {"notes.txt", "page.html", "folder", "odd.zz9", "missing.bin", "nameless.desktop",
                             "page-link", "webloc-link", "fifo-icon.desktop", "costly-icon.desktop",
                             "svg-icon.desktop", "climbing-fifo.desktop", "climbing-png.desktop"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestFileInfoProvider::iconsAreNeverNull()
{
    QFETCH(QString, name);
    const QFileInfo info(path(name));
    QVERIFY(!provider.icon(info).isNull());
    for (const auto size : {FileInfoProvider::Size16, FileInfoProvider::Size48, FileInfoProvider::Size256}) {
        const QSize wanted = FileInfoProvider::getSize(size);
        // Without scaling, the icon may be smaller than the size class but never larger; with
        // scaling it is exactly that size.
        const QPixmap unscaled = provider.icon(info, size, false);
        QVERIFY(!unscaled.isNull());
        QVERIFY(unscaled.width() <= wanted.width() && unscaled.height() <= wanted.height());
        QCOMPARE(provider.icon(info, size, true).size(), wanted);
    }
}

void TestFileInfoProvider::genericIcons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("generic");

    // Plain text, and a link to a page, get the generic icon. A folder, .icns and .ico files and
    // an application entry each have their own, and a missing file is not generic.
    QTest::newRow("text file") << "notes.txt" << true;
    QTest::newRow("link to a page") << "page-link" << true;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("icns") << "logo.icns" << false;
    QTest::newRow("ICO") << "logo.ICO" << false;
    QTest::newRow("application entry") << "viewer.desktop" << false;
    QTest::newRow("missing") << "missing.txt" << false;
}

void TestFileInfoProvider::genericIcons()
{
    QFETCH(QString, name);
    QFETCH(bool, generic);
    QCOMPARE(provider.isGenericIcon(path(name)), generic);
    // An empty path is never a generic icon.
    QVERIFY(!provider.isGenericIcon(QString()));
}

void TestFileInfoProvider::desktopEntryShowsItsOwnNameAndIcon()
{
    const QFileInfo viewer(path(QStringLiteral("viewer.desktop")));
    // displayName follows QLocale's default: de_DE picks Name[de], and fr_FR, with no Name[fr],
    // falls back to Name.
    QCOMPARE(provider.displayName(viewer), QStringLiteral("Picture Viewer"));
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    QCOMPARE(provider.displayName(viewer), QStringLiteral("Bildbetrachter"));
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    QCOMPARE(provider.displayName(viewer), QStringLiteral("Picture Viewer"));
    // Ordinary files, and an entry without a Name key, show their file name with its suffix.
    QCOMPARE(provider.displayName(QFileInfo(path(QStringLiteral("notes.txt")))), QStringLiteral("notes.txt"));
    QCOMPARE(provider.displayName(QFileInfo(path(QStringLiteral("nameless.desktop")))),
             QStringLiteral("nameless.desktop"));

    // An application entry is a bundle of type "Application" whose size reads 0, whatever its byte
    // count.
    QVERIFY(provider.isBundle(viewer));
    QCOMPARE(provider.type(viewer), QObject::tr("Application"));
    QCOMPARE(provider.size(viewer), 0);

    // Its own 64-pixel icon, once the image helper made it; not enlarged unless asked.
    const QPixmap meanwhile = provider.icon(viewer, FileInfoProvider::Size256, false);
    // Before the helper is done, the call gives a placeholder, never a null pixmap.
    QVERIFY(!meanwhile.isNull());
    // Other pictures (the user's theme icons) may be made meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(!OutsidePictures::instance().picture(path(QStringLiteral("viewer-icon.png")), 256).isNull(),
                             90000);
    // After the helper's 256 picture exists, the unscaled icon keeps the source's 64 by 64 and the
    // red centre pixel at (32, 32).
    const QPixmap own = provider.icon(viewer, FileInfoProvider::Size256, false);
    QCOMPARE(own.size(), QSize(64, 64));
    QCOMPARE(own.toImage().pixelColor(32, 32), QColor(Qt::red));
    // Asking for scaling enlarges the same picture to exactly 256 by 256.
    const QPixmap scaled = provider.icon(viewer, FileInfoProvider::Size256, true);
    QCOMPARE(scaled.size(), QSize(256, 256));
    QCOMPARE(scaled.toImage().pixelColor(128, 128), QColor(Qt::red));
}

void TestFileInfoProvider::pixmapsFolderIconIsMadeApart()
{
    // An older program's icon, named by the entry and found in a pixmaps folder: a file
    // of no icon theme, made by the image helper as an entry's own picture file is.
    const QString pixmaps = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/pixmaps");
    // The picture sits in the user's pixmaps folder, and the entry below names it only by its bare
    // name.
    QVERIFY(QDir().mkpath(pixmaps));
    QImage green(48, 48, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QString picture = pixmaps + QStringLiteral("/vorenda-legacy-viewer.png");
    QVERIFY(green.save(picture));
    touch(QStringLiteral("legacy.desktop"), "[Desktop Entry]\nType=Application\nIcon=vorenda-legacy-viewer\n");
    const QFileInfo legacy(path(QStringLiteral("legacy.desktop")));

    // The spy is made before the icon is asked for, so a `made` signal emitted at once is still
    // recorded.
    QSignalSpy made(&OutsidePictures::instance(), &OutsidePictures::made);
    QVERIFY(!provider.icon(legacy, FileInfoProvider::Size256, false).isNull());
    // Other entries' pictures may arrive meanwhile.
    const auto madeThis = [&] {
        // Compares canonical paths, so another spelling of the same file still counts as this
        // picture.
        for (const QList<QVariant>& signal : qAsConst(made))
            if (QFileInfo(signal.at(0).toString()).canonicalFilePath() == QFileInfo(picture).canonicalFilePath())
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(madeThis(), 90000);
    const QPixmap own = provider.icon(legacy, FileInfoProvider::Size256, false);
    // The helper's picture keeps the source's 48 by 48 and shows its green centre.
    QCOMPARE(own.size(), QSize(48, 48));
    QCOMPARE(own.toImage().pixelColor(24, 24), QColor(Qt::green));
}

void TestFileInfoProvider::userThemeIconIsMadeApart_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour");
    // An empty file column makes the test write a desktop entry named after the icon; the
    // text-plain row reaches its icon through notes.txt's type.
    QTest::newRow("launcher's PNG") << "vorenda-user-viewer" << "" << QSize(48, 48) << QColor(Qt::blue);
    QTest::newRow("launcher's SVG naming a FIFO") << "vorenda-user-drawing" << "" << QSize(64, 48)
                                                  << QColor(Qt::green);
    QTest::newRow("plain text file's type") << "text-plain" << "notes.txt" << QSize(48, 48) << QColor(Qt::magenta);
}

// An icon of a theme in the user's own folders is found by name and size, and the image
// helper makes it: the program shows the helper's picture and never reads the file.
void TestFileInfoProvider::userThemeIconIsMadeApart()
{
    QFETCH(QString, icon);
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(QColor, colour);
    // The lookup at 256 must resolve into the user's data folder, and to no file that
    // isThemeIconLookup::isSystemFile counts as the system's.
    const QString themed = ThemeIconLookup::system().file(icon, 256);
    QVERIFY2(themed.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)),
             qPrintable(themed));
    QVERIFY(!ThemeIconLookup::isSystemFile(themed));
    if (file.isEmpty()) {
        file = QStringLiteral("%1.desktop").arg(icon);
        touch(file, "[Desktop Entry]\nType=Application\nIcon=" + icon.toUtf8() + "\n");
        // The entry's picture file is the theme's: the route of the helper's pictures.
        QCOMPARE(EntryPictureFile::of(DesktopEntry(path(file))), themed);
    }
    const QFileInfo item(path(file));
    OutsidePictures& pictures = OutsidePictures::instance();
    QSignalSpy made(&pictures, &OutsidePictures::made);
    // What the cabinet keeps to know which items take the picture once it is made; an
    // earlier test may have had it made.
    const bool madeBefore = QFileInfo(pictures.cachedPath(themed, 256)).isFile();
    QStringList awaited;
    QVERIFY(!provider.icon(item, FileInfoProvider::Size256, false, &awaited).isNull());
    // The two booleans differ exactly when the theme file is awaited and not yet made, or made and
    // not awaited.
    QVERIFY2(awaited.contains(themed) != madeBefore, qPrintable(awaited.join(QLatin1Char(' '))));
    QStringList otherAwaited;
    // The awaited list is per item: page.html's icon at the same size must not wait on this theme
    // file.
    provider.icon(QFileInfo(path(QStringLiteral("page.html"))), FileInfoProvider::Size256, false, &otherAwaited);
    QVERIFY(!otherAwaited.contains(themed));
    QTRY_VERIFY_WITH_TIMEOUT(!pictures.picture(themed, 256).isNull(), 90000);
    // Once the picture is made, it is kept as a cached file.
    QVERIFY(QFileInfo(pictures.cachedPath(themed, 256)).isFile());
    const QPixmap shown = provider.icon(item, FileInfoProvider::Size256, false);
    QCOMPARE(shown.size(), size);
    // The centre pixel tells the helper's picture from a placeholder; for example, (32, 24) for
    // the 64 by 48 SVG row.
    QCOMPARE(shown.toImage().pixelColor(size.width() / 2, size.height() / 2), colour);
}

VORENDA_TEST_MAIN(TestFileInfoProvider)
#include "tst_fileinfoprovider.moc"
