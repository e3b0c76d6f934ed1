#include "RootOnlyTemporaryFolder.h"
#include "TestEnvironment.h"

#include "DesktopEntry.h"
#include "EntryPictureFile.h"
#include "FileInfoProvider.h"
#include "OutsidePictures.h"

#include <QBuffer>
#include <QDir>
#include <QIcon>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// Icons of a system theme, in a folder only root can change, as the program draws them:
// the file itself must be root's, not only its folder, and what is drawn at every size
// is what was checked when the icon was looked up. A link to a user's picture goes to
// the image helper; a theme swapped for the user's, or for a FIFO, after the lookup is
// neither decoded nor waited for. Qt is given no folder to find icons in on its own.
class TestSystemThemeIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void qtSearchesNoFolder();
    void linkToUsersPictureIsMadeApart();
    void themeSwappedAfterTheLookup_data();
    void themeSwappedAfterTheLookup();

private:
    QString user(const QString& name) const { return userDir.filePath(name); }
    // ~/.icons/hicolor made a link to `target`.
    static bool pointUsersTheme(const QString& target);
    // A launcher of the icon `name`: its desktop entry's path.
    QString launcher(const QString& name) const;

    RootOnlyTemporaryFolder rootOnly;
    QTemporaryDir userDir;
    std::unique_ptr<FileInfoProvider> provider;
    QString systemTheme;
};

namespace {

constexpr uid_t nobody = 65534;
const QRgb blue = qRgb(0, 0, 255);
const QRgb magenta = qRgb(255, 0, 255);

bool writePng(const QString& path, QRgb colour, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && image.save(path, "png");
}

QString usersTheme()
{
    return QDir::homePath() + QStringLiteral("/.icons/hicolor");
}

} // namespace

bool TestSystemThemeIcons::pointUsersTheme(const QString& target)
{
    QFile::remove(usersTheme());
    return QDir().mkpath(QDir::homePath() + QStringLiteral("/.icons")) && QFile::link(target, usersTheme());
}

QString TestSystemThemeIcons::launcher(const QString& name) const
{
    const QString path = user(name + QStringLiteral(".desktop"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("[Desktop Entry]\nType=Application\nName=Launcher\nExec=true\nIcon=" + name.toUtf8() + "\n");
    return path;
}

void TestSystemThemeIcons::initTestCase()
{
    if (!rootOnly.isValid())
        QSKIP(qPrintable(rootOnly.reason()));
    QVERIFY(userDir.isValid());
    // The system's hicolor theme, root's alone: blue icons at two sizes, and one a link
    // to a user's magenta picture.
    systemTheme = rootOnly.filePath(QStringLiteral("icons/hicolor"));
    QVERIFY(QDir().mkpath(systemTheme));
    QFile description(systemTheme + QStringLiteral("/index.theme"));
    QVERIFY(description.open(QIODevice::WriteOnly));
    description.write("[Icon Theme]\nName=Hicolor\nDirectories=16x16/apps,48x48/apps\n\n"
                      "[16x16/apps]\nSize=16\nType=Fixed\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
    description.close();
    for (const char* name : {"vorenda-swap-user", "vorenda-swap-fifo"})
        for (const int side : {16, 48})
            QVERIFY(writePng(QStringLiteral("%1/%2x%2/apps/%3.png").arg(systemTheme).arg(side).arg(QLatin1String(name)),
                             blue, side));
    QVERIFY(writePng(user(QStringLiteral("mine.png")), magenta, 48));
    QCOMPARE(::chown(QFile::encodeName(user(QStringLiteral("mine.png"))).constData(), nobody, nobody), 0);
    QVERIFY(QFile::link(user(QStringLiteral("mine.png")), systemTheme + QStringLiteral("/48x48/apps/vorenda-linked.png")));
    // The user's theme of the same name, which the test swaps in: magenta, and a FIFO.
    QVERIFY(writePng(user(QStringLiteral("hicolor/16x16/apps/vorenda-swap-user.png")), magenta, 16));
    QCOMPARE(::mkfifo(QFile::encodeName(user(QStringLiteral("hicolor/16x16/apps/vorenda-swap-fifo.png"))).constData(),
                      0644),
             0);
    QVERIFY(QFile::copy(systemTheme + QStringLiteral("/index.theme"), user(QStringLiteral("hicolor/index.theme"))));
    // ~/.icons/hicolor leads to the system's theme until it is swapped.
    QVERIFY(pointUsersTheme(systemTheme));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(rootOnly.path()));
    QVERIFY(QDir().mkpath(user(QStringLiteral("cache"))));
    const QString cache = user(QStringLiteral("cache"));
    OutsidePictures::setFolder([cache] { return cache; });
    OutsidePictures::instance().setProgram(QStringLiteral(VORENDA_BIN_DIR "/dovalin"));
    provider = std::make_unique<FileInfoProvider>();
}

void TestSystemThemeIcons::cleanup()
{
    QVERIFY(pointUsersTheme(systemTheme));
}

void TestSystemThemeIcons::qtSearchesNoFolder()
{
    for (const QString& folder : QIcon::themeSearchPaths() + QIcon::fallbackSearchPaths())
        QVERIFY2(folder.startsWith(QLatin1String(":/")), qPrintable(folder));
    QVERIFY(QIcon::fromTheme(QStringLiteral("vorenda-swap-user")).isNull());
}

// A root-made link in the system's theme to a user's picture: the image helper makes it.
void TestSystemThemeIcons::linkToUsersPictureIsMadeApart()
{
    // Found through ~/.icons/hicolor, which leads to the system's theme.
    const QString link = usersTheme() + QStringLiteral("/48x48/apps/vorenda-linked.png");
    const QString entry = launcher(QStringLiteral("vorenda-linked"));
    QCOMPARE(EntryPictureFile::of(DesktopEntry(entry)), link);
    const QFileInfo item(entry);
    QStringList awaited;
    const QPixmap first = provider->icon(item, FileInfoProvider::Size48, false, &awaited);
    QVERIFY(!awaited.isEmpty());
    QVERIFY(first.isNull() || first.toImage().pixel(24, 24) != magenta);
    OutsidePictures& pictures = OutsidePictures::instance();
    QTRY_VERIFY_WITH_TIMEOUT(!pictures.picture(link, 256).isNull(), 90000);
    QCOMPARE(provider->icon(item, FileInfoProvider::Size48, false).toImage().pixel(24, 24), magenta);
}

void TestSystemThemeIcons::themeSwappedAfterTheLookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("the user's picture") << "vorenda-swap-user";
    QTest::newRow("a FIFO") << "vorenda-swap-fifo";
}

// The icon is looked up and shown at one size; the user's ~/.icons/hicolor, a link to
// the system's theme, is then pointed at a theme of the user's. Another size is drawn
// from what was read at the lookup.
void TestSystemThemeIcons::themeSwappedAfterTheLookup()
{
    QFETCH(QString, name);
    const QFileInfo item(launcher(name));
    QStringList awaited{QStringLiteral("(none yet)")};
    QCOMPARE(provider->icon(item, FileInfoProvider::Size48, false, &awaited).toImage().pixel(24, 24), blue);
    QVERIFY(awaited.isEmpty());
    QVERIFY(pointUsersTheme(user(QStringLiteral("hicolor"))));
    const QPixmap small = provider->icon(item, FileInfoProvider::Size16, false);
    QCOMPARE(small.size(), QSize(16, 16));
    QCOMPARE(small.toImage().pixel(8, 8), blue);
}

VORENDA_TEST_MAIN(TestSystemThemeIcons)
#include "tst_systemthemeicons.moc"
