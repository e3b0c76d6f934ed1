/*
 * Tests theme icon lookup against a temporary tree built once in initTestCase: a user folder and a
 * system folder holding two themes, one inheriting the other, beside stray files that the lookup
 * must pass over. The lookup rows check which file a name and a size resolve to, and the
 * inheritance chain. The other tests probe the caps on listed directories and on icon folders,
 * which folders count as root-owned, and how the sanitising SVG engine draws or refuses documents.
 * Every test reads the shared QTemporaryDir `dir`, so initTestCase must run first.
 */
#include "HostileSvgs.h"
#include "TestEnvironment.h"

#include "RootOwnedFolder.h"
#include "SanitizedSvgIconEngine.h"
#include "ThemeIconLookup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>

#include <sys/stat.h>

// The lookup of theme icons by name and size over the themes' descriptions, which
// folders are the system's, and the theme SVG drawn without following its references.
class TestThemeIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lookupByNameAndSize_data();
    void lookupByNameAndSize();
    void largeThemeIsReadUpToTheCap_data();
    void largeThemeIsReadUpToTheCap();
    void iconFoldersAreCapped();
    void rootOwnedFolders_data();
    void rootOwnedFolders();
    void svgIsDrawnFromItselfAlone();
    void svgIsBoundedInElements_data();
    void svgIsBoundedInElements();

private:
    void write(const QString& name, const QByteArray& content = QByteArray("icon"));

    QTemporaryDir dir;
};

void TestThemeIcons::write(const QString& name, const QByteArray& content)
{
    // The parent folders are made first, so nested theme paths can be written in one call; a
    // failing QVERIFY returns from this helper only, recording the failure while the caller goes
    // on.
    const QString path = dir.filePath(name);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void TestThemeIcons::initTestCase()
{
    QVERIFY(dir.isValid());
    // "Own" in the user's folder, inheriting "Base" of the system's; hicolor last.
    write(QStringLiteral("user/Own/index.theme"),
          "[Icon Theme]\nName=Own\nInherits=Base\n"
          "Directories=16x16/apps,48x48/apps,scalable/apps,../../escape,32x32@2/apps\n"
          "[16x16/apps]\nSize=16\nType=Fixed\n"
          "[48x48/apps]\nSize=48\nType=Threshold\n"
          "[scalable/apps]\nSize=48\nType=Scalable\nMinSize=8\nMaxSize=512\n"
          "[../../escape]\nSize=48\nType=Fixed\n"
          "[32x32@2/apps]\nSize=32\nScale=2\n");
    // Each size group gets its own editor icon, so the file a lookup returns tells which directory
    // group matched.
    write(QStringLiteral("user/Own/16x16/apps/editor.png"));
    write(QStringLiteral("user/Own/48x48/apps/editor.png"));
    write(QStringLiteral("user/Own/scalable/apps/editor.svg"));
    write(QStringLiteral("user/Own/32x32@2/apps/doubled.png"));
    // Lies two levels above user/Own, where the theme's `../../escape` directory points, so it
    // sits inside `dir` but outside the theme.
    write(QStringLiteral("escape/outside.png"));
    write(QStringLiteral("system/Base/index.theme"),
          "[Icon Theme]\nName=Base\nDirectories=22x22/apps\n[22x22/apps]\nSize=22\nType=Fixed\n");
    write(QStringLiteral("system/Base/22x22/apps/viewer.xpm"));
    // The user's icon of a system theme comes before the system's own.
    write(QStringLiteral("user/Base/22x22/apps/player.png"));
    write(QStringLiteral("system/Base/22x22/apps/player.png"));
    // The FIFO takes the name of an ordinary icon in a searched folder; mkfifo returns 0 on
    // success, and opening a FIFO for reading blocks until a writer comes.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("system/Base/22x22/apps"))));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("system/Base/22x22/apps/pipe.png"))).constData(),
                      0600),
             0);
}

void TestThemeIcons::lookupByNameAndSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("found");
    QTest::newRow("fixed size") << "editor" << 16 << "user/Own/16x16/apps/editor.png";
    // Size 50 is within 48 plus the default threshold of 2 the icon theme format gives a Threshold
    // group, so the 48x48 file is expected over the 16x16 and scalable ones.
    QTest::newRow("within the threshold") << "editor" << 50 << "user/Own/48x48/apps/editor.png";
    QTest::newRow("large: the scalable file") << "editor" << 256 << "user/Own/scalable/apps/editor.svg";
    // viewer exists only at 22 in Base, so a request for 48 is still expected to find it there
    // through the chain.
    QTest::newRow("inherited theme") << "viewer" << 48 << "system/Base/22x22/apps/viewer.xpm";
    QTest::newRow("user's folder first") << "player" << 22 << "user/Base/22x22/apps/player.png";
    // The Scale=2 group holds the only doubled.png, and no file is expected.
    QTest::newRow("folder of doubled pixels") << "doubled" << 32 << "";
    QTest::newRow("folder outside the theme") << "outside" << 48 << "";
    QTest::newRow("FIFO") << "pipe" << 22 << "";
    // A name carrying a path is expected to find nothing, though it would lead to an existing
    // file.
    QTest::newRow("path") << "../Base/22x22/apps/viewer" << 22 << "";
    QTest::newRow("missing") << "nothing" << 48 << "";
}

void TestThemeIcons::lookupByNameAndSize()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(QString, found);
    // The user folder is passed before the system one; that order lets user/Base shadow
    // system/Base for player.
    const ThemeIconLookup lookup({dir.filePath(QStringLiteral("user")), dir.filePath(QStringLiteral("system"))},
                                 QStringLiteral("Own"), QString());
    // hicolor ends the chain though neither folder holds such a theme.
    QCOMPARE(lookup.chain(), QStringList({QStringLiteral("Own"), QStringLiteral("Base"), QStringLiteral("hicolor")}));
    QCOMPARE(lookup.file(name, size), found.isEmpty() ? QString() : dir.filePath(found));
}

void TestThemeIcons::largeThemeIsReadUpToTheCap_data()
{
    QTest::addColumn<int>("roots"); // the icon folders that hold the theme
    QTest::addColumn<int>("searched"); // the directories searched
    QTest::newRow("in one icon folder") << 1 << ThemeIconLookup::mostDirectories;
    // With eight icon folders each listed directory is visited in every one, so only
    // mostThemeFolders / 8 directories fit under that cap; with one folder the directory cap binds
    // instead.
    QTest::newRow("in eight") << 8 << ThemeIconLookup::mostThemeFolders / 8;
}

// A theme that lists more directories than are worth searching is read up to the cap:
// the icons of the first are found, none after them.
void TestThemeIcons::largeThemeIsReadUpToTheCap()
{
    QFETCH(int, roots);
    QFETCH(int, searched);
    // A hundred beyond the cap, so some listed directories must go unsearched.
    const int listed = ThemeIconLookup::mostDirectories + 100;
    QByteArray directories;
    QByteArray groups;
    for (int i = 0; i < listed; ++i) {
        directories += (i ? "," : "") + QByteArray::number(i);
        groups += "[" + QByteArray::number(i) + "]\nSize=48\nType=Fixed\n";
    }
    const QString name = QStringLiteral("Large%1").arg(roots);
    QStringList bases;
    for (int r = 0; r < roots; ++r) {
        bases << dir.filePath(QStringLiteral("large/%1").arg(r));
        // Every root gets an empty theme folder, so the theme is present in each, though only root
        // 0 holds its index.theme.
        QVERIFY(QDir().mkpath(bases.last() + QLatin1Char('/') + name));
    }
    write(QStringLiteral("large/0/%1/index.theme").arg(name),
          "[Icon Theme]\nName=Large\nDirectories=" + directories + "\n" + groups);
    // The last searched directory holds its icon in the last icon folder.
    const QString last = QStringLiteral("large/%1/%2/%3/last.png").arg(roots - 1).arg(name).arg(searched - 1);
    // With 8 roots and k searched, last.png goes into root 7 under directory k-1, the last visit
    // allowed, and beyond.png into root 0 under directory k, the first past the cap.
    write(last);
    write(QStringLiteral("large/0/%1/%2/beyond.png").arg(name).arg(searched));
    const ThemeIconLookup lookup(bases, name, QString());
    QCOMPARE(lookup.file(QStringLiteral("last"), 48), dir.filePath(last));
    QCOMPARE(lookup.file(QStringLiteral("beyond"), 48), QString());
}

// The icon folders searched end at the cap, the user's own first.
void TestThemeIcons::iconFoldersAreCapped()
{
    const QByteArray before = qgetenv("XDG_DATA_DIRS");
    QStringList data;
    for (int i = 0; i < ThemeIconLookup::mostBases + 5; ++i) {
        data << dir.filePath(QStringLiteral("data/%1").arg(i));
        QVERIFY(QDir().mkpath(data.last() + QStringLiteral("/icons")));
    }
    qputenv("XDG_DATA_DIRS", QFile::encodeName(data.join(QLatin1Char(':'))));
    const QStringList bases = ThemeIconLookup::systemBases();
    // Restored before the checks, since a failing QCOMPARE returns at once and would leave the
    // altered variable to later tests.
    qputenv("XDG_DATA_DIRS", before);
    // Exactly mostBases folders come back; the first data folder is among them and the last, five
    // past the cap, is not.
    QCOMPARE(bases.size(), ThemeIconLookup::mostBases);
    QVERIFY(bases.contains(data.first() + QStringLiteral("/icons")));
    QVERIFY(!bases.contains(data.last() + QStringLiteral("/icons")));
}

void TestThemeIcons::rootOwnedFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("system");
    QTest::newRow("the root") << "/" << true;
    QTest::newRow("the system's data") << "/usr/share" << true;
    // Expected false: the temporary folder was made by this process and so belongs to the test's
    // user.
    QTest::newRow("under the sticky temporary folder") << dir.path() << false;
    QTest::newRow("a file") << "/etc/passwd" << false;
    QTest::newRow("missing") << "/no/such/folder" << false;
}

void TestThemeIcons::rootOwnedFolders()
{
    QFETCH(QString, folder);
    QFETCH(bool, system);
    QCOMPARE(RootOwnedFolder::holds(folder), system);
}

// A theme's SVG whose <image> names a FIFO is drawn without opening it.
void TestThemeIcons::svgIsDrawnFromItselfAlone()
{
    const QString fifo = dir.filePath(QStringLiteral("system/Base/22x22/apps/pipe.png"));
    const QIcon icon = SanitizedSvgIconEngine::fromData(HostileSvgs::naming(QStringLiteral("file://") + fifo));
    const QPixmap drawn = icon.pixmap(QSize(64, 64));
    // 64x64 comes back as 64x48 and 32x32 as 32x24, so the drawing keeps the document's
    // proportions; the green centre shows its own content drawn, while a read of the writerless
    // FIFO would have blocked.
    QCOMPARE(drawn.size(), QSize(64, 48));
    QCOMPARE(drawn.toImage().pixelColor(32, 24), QColor(Qt::green));
    QCOMPARE(icon.pixmap(QSize(32, 32)).size(), QSize(32, 24));
    // The FIFO sits in a folder of the test's user, so it is not taken as a system file either.
    QVERIFY(!ThemeIconLookup::isSystemFile(fifo));
}

void TestThemeIcons::svgIsBoundedInElements_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("drawn");

    // Builds one svg root with `count` rects and then `tail`, so the document holds count + 1
    // elements before the tail.
    const auto rects = [](int count, const QByteArray& tail) {
        return "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
            + QByteArray("<rect width='8' height='8' fill='#00ff00'/>").repeated(count) + tail;
    };
    constexpr int most = SanitizedSvgIconEngine::mostElements;
    // most - 1 rects plus the svg root make exactly mostElements.
    QTest::newRow("at the bound") << rects(most - 1, "</svg>") << true;
    // Broken past the bound: refused for its elements, read no further.
    QTest::newRow("past the bound") << rects(most, "<rect/><broken") << false;
    // 260,000 elements in 8 MB: the bytes alone would let it through.
    QTest::newRow("260000 elements") << rects(260000, "</svg>") << false;
    // Grows one path's data until it passes mostBytes, so this document is refused for its bytes
    // while holding only two elements.
    QByteArray path = "M1 1";
    while (path.size() <= SanitizedSvgIconEngine::mostBytes)
        path += " L47 1 L1 47 L47 47";
    QTest::newRow("one path beyond the bytes")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'><path stroke='#000' d='" + path + "'/></svg>"
        << false;
    // The largest SVG icon of the themes installed here.
    QString largest;
    // bytes starts at 0, so empty files are never picked; symbolic links are passed over, and if
    // no SVG is found no file opens and the row is left out.
    qint64 bytes = 0;
    QDirIterator icons(QStringLiteral("/usr/share/icons"), {QStringLiteral("*.svg")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (icons.hasNext()) {
        icons.next();
        if (icons.fileInfo().size() > bytes && !icons.fileInfo().isSymLink()) {
            bytes = icons.fileInfo().size();
            largest = icons.filePath();
        }
    }
    QFile file(largest);
    if (file.open(QIODevice::ReadOnly))
        QTest::newRow("the largest theme icon here") << file.readAll() << true;
}

// Drawing takes time in step with a document's elements and bytes: a theme's SVG of more
// than a theme ever holds is not drawn here (the image helper draws it).
void TestThemeIcons::svgIsBoundedInElements()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, drawn);
    bool tooLarge = !drawn;
    const QIcon icon = SanitizedSvgIconEngine::fromData(document, &tooLarge);
    QCOMPARE(tooLarge, !drawn);
    // A refused document gives a null icon, and a drawn one must yield a pixmap at 48x48.
    QCOMPARE(icon.isNull(), !drawn);
    if (drawn)
        QVERIFY(!icon.pixmap(QSize(48, 48)).isNull());
}

VORENDA_TEST_MAIN(TestThemeIcons)
#include "tst_themeicons.moc"
