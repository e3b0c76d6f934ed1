#include "SettingsFileCheck.h"
#include "SettingsFileNotice.h"
#include "StoreFolderQuestion.h"
#include "TestEnvironment.h"
#include "VorendaGlobal.h"

#include <QDir>
#include <QSettings>
#include <QTextCodec>

#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// The settings file read as every stored file is: each shape an editor, a dotfiles
// folder or an accident leaves in its place names the store it named (or, where it
// cannot be read, the question names why), is told once with its copy kept, and is
// written back in a form that reads the same, never over what is no file.
class TestSettingsFile : public QObject
{
    Q_OBJECT

public:
    // What stands at the settings file's path.
    enum Shape { File, LinkToFile, Folder, Fifo, LinkToNothing, LinkToDevice };
    Q_ENUM(Shape)

private slots:
    void init();
    void damageShapes_data();
    void damageShapes();
    void storeFolderObstacles_data();
    void storeFolderObstacles();
    void storeFolderIsReadInTheHomeFolder_data();
    void storeFolderIsReadInTheHomeFolder();

private:
    static QString root() { return TestEnvironment::instance()->root(); }
    static QString dotfiles() { return root() + QStringLiteral("/dotfiles"); }
    static QByteArray encoded(const QString& text, const char* encoding);
    // The type of what stands at `path`, not following a link, and where a link points.
    static QString shapeAt(const QString& path);
};

void TestSettingsFile::init()
{
    QCoreApplication::setOrganizationName(QStringLiteral("VorendaTest"));
    QCoreApplication::setApplicationName(QStringLiteral("VorendaTest"));
    const QString path = SettingsFileCheck::defaultPath();
    QVERIFY(QDir(QFileInfo(path).absolutePath()).removeRecursively());
    QVERIFY(QDir(dotfiles()).removeRecursively());
    // Each row checks that nothing made the default store.
    QVERIFY(QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively());
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(QDir().mkpath(dotfiles()));
}

QByteArray TestSettingsFile::encoded(const QString& text, const char* encoding)
{
    const std::unique_ptr<QTextEncoder> encoder(
        QTextCodec::codecForName(encoding)->makeEncoder(QTextCodec::IgnoreHeader));
    return encoder->fromUnicode(text);
}

QString TestSettingsFile::shapeAt(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(status.st_mode)) {
        struct stat target {};
        const bool there = ::stat(QFile::encodeName(path).constData(), &target) == 0;
        return QStringLiteral("link to %1 (%2)")
            .arg(QFile::symLinkTarget(path),
                 !there ? QStringLiteral("nothing")
                        : S_ISCHR(target.st_mode) ? QStringLiteral("device") : QStringLiteral("file"));
    }
    return S_ISDIR(status.st_mode) ? QStringLiteral("folder")
        : S_ISFIFO(status.st_mode) ? QStringLiteral("fifo")
        : S_ISREG(status.st_mode)  ? QStringLiteral("file")
                                   : QStringLiteral("other");
}

void TestSettingsFile::damageShapes_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<QByteArray>("content");
    // The store the settings name as the user sees it; empty for the default one.
    QTest::addColumn<QString>("store");
    // What the user is told: by the notice of a file written again, or (for a file
    // that cannot be read) by the store question; empty for nothing.
    QTest::addColumn<QString>("told");

    const QString donnees = root() + QStringLiteral("/Donn\u00E9es \u20AC");
    const QString chinese = root() + QStringLiteral("/J\u00FCrgen \u4E2D/store");
    const QString latin = root() + QStringLiteral("/St\u00F6re \u00FC");
    const auto text = [](const QString& store) {
        return QStringLiteral("[Main]\nWelcomeShown=true\nStoreFolder=%1\nEnableLog=false\n").arg(store);
    };
    QByteArray ownForm;
    {
        const QString scratch = root() + QStringLiteral("/own-form.conf");
        QSettings own(scratch, QSettings::IniFormat);
        own.setValue(QStringLiteral("Main/StoreFolder"), donnees);
        own.sync();
        QFile file(scratch);
        QVERIFY(file.open(QIODevice::ReadOnly));
        ownForm = file.readAll();
        QVERIFY(ownForm.contains("\\x"));
    }
    const QString inUtf8 = QStringLiteral("saved in UTF-8");
    QTest::newRow("as the program writes it, with its escapes") << File << ownForm << donnees << QString();
    QTest::newRow("UTF-8 as an editor writes it") << File << text(donnees).toUtf8() << donnees << inUtf8;
    QTest::newRow("UTF-8, another folder") << File << text(latin).toUtf8() << latin << inUtf8;
    QTest::newRow("UTF-8 with a byte-order mark")
        << File << QByteArray("\xEF\xBB\xBF") + text(chinese).toUtf8() << chinese << inUtf8;
    QTest::newRow("Latin-1 as an older editor writes it")
        << File << text(latin).toLatin1() << latin << QStringLiteral("read as Latin-1");
    QTest::newRow("UTF-16LE without a byte-order mark")
        << File << encoded(text(donnees), "UTF-16LE") << donnees << QStringLiteral("saved as UTF-16LE");
    QTest::newRow("UTF-16BE without a byte-order mark")
        << File << encoded(text(donnees), "UTF-16BE") << donnees << QStringLiteral("saved as UTF-16BE");
    QTest::newRow("UTF-16LE with a byte-order mark")
        << File << QByteArray("\xFF\xFE") + encoded(text(chinese), "UTF-16LE") << chinese
        << QStringLiteral("saved as UTF-16LE");
    QTest::newRow("UTF-16BE with a byte-order mark")
        << File << QByteArray("\xFE\xFF") + encoded(text(chinese), "UTF-16BE") << chinese
        << QStringLiteral("saved as UTF-16BE");
    QTest::newRow("UTF-32LE with a byte-order mark")
        << File << QByteArray("\xFF\xFE\x00\x00", 4) + encoded(text(chinese), "UTF-32LE") << chinese
        << QStringLiteral("saved as UTF-32LE");
    // Far beyond any settings file a user has, and still read whole.
    QTest::newRow("UTF-16LE with a byte-order mark, 6 MB")
        << File
        << QByteArray("\xFF\xFE")
            + encoded(text(donnees) + QStringLiteral("[Search]\nHistory=%1\n").arg(QString(3 << 20, QLatin1Char('a'))),
                      "UTF-16LE")
        << donnees << QStringLiteral("saved as UTF-16LE");
    QTest::newRow("a link into a dotfiles folder, UTF-8") << LinkToFile << text(donnees).toUtf8() << donnees << inUtf8;
    QTest::newRow("a link into a dotfiles folder, as the program writes it")
        << LinkToFile << ownForm << donnees << QString();
    QTest::newRow("a folder") << Folder << QByteArray() << QString() << QStringLiteral("there is a folder in its place");
    QTest::newRow("a FIFO") << Fifo << QByteArray() << QString() << QStringLiteral("a device, a pipe or a socket");
    QTest::newRow("a link to nothing") << LinkToNothing << QByteArray() << QString()
                                       << QStringLiteral("which is not there");
    QTest::newRow("a link to a device") << LinkToDevice << QByteArray() << QString()
                                        << QStringLiteral("a device, a pipe or a socket");
}

void TestSettingsFile::damageShapes()
{
    QFETCH(Shape, shape);
    QFETCH(QByteArray, content);
    QFETCH(QString, store);
    QFETCH(QString, told);

    const QString path = SettingsFileCheck::defaultPath();
    const QByteArray name = QFile::encodeName(path);
    const QString target = dotfiles() + QStringLiteral("/Vorenda.conf");
    const QString device = root() + QStringLiteral("/zero");
    switch (shape) {
    case File:
    case LinkToFile: {
        QFile file(shape == File ? path : target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), qint64(content.size()));
        file.close();
        if (shape == LinkToFile)
            QVERIFY(QFile::link(target, path));
        break;
    }
    case Folder:
        QVERIFY(QDir().mkpath(path));
        break;
    case Fifo:
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        break;
    case LinkToNothing:
        QVERIFY(QFile::link(target, path));
        break;
    case LinkToDevice:
        // As root, a device of the test's own (a second /dev/zero): one a fault could
        // replace is none the machine needs. Else /dev/null, which no user can replace.
        if (::geteuid() == 0)
            QCOMPARE(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 5)), 0);
        QVERIFY(QFile::link(::geteuid() == 0 ? device : QStringLiteral("/dev/null"), path));
        break;
    }
    const QString before = shapeAt(path);

    // Returns at once, whatever stands there: a FIFO must not block the start.
    VorendaGlobal::initialize(QLocale(QStringLiteral("en_GB")));
    const SettingsFileCheck::Result check = SettingsFileCheck::last();
    const bool readable = check.state != SettingsFileCheck::Unreadable;
    QCOMPARE(readable, !store.isEmpty());
    const QString defaultStore = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCOMPARE(VorendaGlobal::storeFolder, (readable ? store : defaultStore) + QLatin1Char('/'));
    // Nothing is made before the user answers: not the folder named, not the default one.
    QVERIFY(!QFileInfo::exists(store.isEmpty() ? defaultStore : store));

    const QString notice = SettingsFileNotice::text(check);
    const QString asked = readable ? QString() : StoreFolderQuestion::obstacle(false);
    if (told.isEmpty()) {
        QVERIFY2(notice.isEmpty() && check.kept.isEmpty(), qPrintable(notice));
    } else {
        QVERIFY2((readable ? notice : asked).contains(told), qPrintable(readable ? notice : asked));
        QVERIFY(!notice.contains(QStringLiteral("UTF-8, in which it cannot be read")));
    }
    // The file as it was is kept, before anything is written over it.
    if (readable && !told.isEmpty()) {
        QFile kept(check.kept);
        QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(check.kept));
        QCOMPARE(kept.readAll(), content);
    }

    // What the program writes back reads the same, in its own form, through a link to
    // its target; over what is no file, nothing is written.
    {
        QSettings settings;
        QCOMPARE(settings.fileName() == path, readable);
        settings.setValue(QStringLiteral("Main/Language"), QStringLiteral("de"));
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }
    QCOMPARE(shapeAt(path), before);
    if (readable) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY(std::all_of(written.cbegin(), written.cend(), [](char c) { return uchar(c) < 0x80 && c != 0; }));
        QSettings again(path, QSettings::IniFormat);
        QCOMPARE(again.value(QStringLiteral("Main/StoreFolder")).toString(), store);
        QCOMPARE(again.value(QStringLiteral("Main/Language")).toString(), QStringLiteral("de"));
    } else {
        QVERIFY(!QFileInfo::exists(target));
    }

    // Told once: the next start reads the file as it is, the same store.
    VorendaGlobal::initialize(QLocale(QStringLiteral("en_GB")));
    QCOMPARE(SettingsFileCheck::last().state,
             readable ? SettingsFileCheck::Sound : SettingsFileCheck::Unreadable);
    QCOMPARE(VorendaGlobal::storeFolder, (readable ? store : defaultStore) + QLatin1Char('/'));
    QCOMPARE(shapeAt(path), before);
    if (shape == Folder)
        QVERIFY(QDir(path).removeRecursively());
    QFile::remove(path);
    QFile::remove(device);
}

void TestSettingsFile::storeFolderObstacles_data()
{
    QTest::addColumn<QString>("named"); // the store folder the settings name; empty for none
    QTest::addColumn<bool>("folderThere");
    QTest::addColumn<QString>("asked"); // what the question says; empty when none is asked

    const QString store = root() + QStringLiteral("/named-store");
    QTest::newRow("a first start: none named, none there") << QString() << false << QString();
    QTest::newRow("named and there") << store << true << QString();
    QTest::newRow("named, not there") << store << false << QStringLiteral("is not there");
    QTest::newRow("named, a file in its place") << store << false << QStringLiteral("it is not a folder");
}

// The store folder is asked about where the settings name one that is not there or is no
// folder, and only then; a first start makes its own.
void TestSettingsFile::storeFolderObstacles()
{
    QFETCH(QString, named);
    QFETCH(bool, folderThere);
    QFETCH(QString, asked);

    QVERIFY(QDir(root() + QStringLiteral("/named-store")).removeRecursively());
    QFile::remove(root() + QStringLiteral("/named-store"));
    if (folderThere)
        QVERIFY(QDir().mkpath(named));
    const bool fileThere = asked.contains(QLatin1String("folder"));
    if (fileThere) {
        QFile file(named);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (!named.isEmpty())
        QSettings().setValue(QStringLiteral("Main/StoreFolder"), named);
    VorendaGlobal::initialize(QLocale(QStringLiteral("en_GB")));
    const QString obstacle = StoreFolderQuestion::obstacle(false);
    if (asked.isEmpty())
        QVERIFY2(obstacle.isEmpty(), qPrintable(obstacle));
    else
        QVERIFY2(obstacle.contains(asked), qPrintable(obstacle));
    // Nothing made by the question's own check, but a first start's store.
    const QFileInfo store(QDir::cleanPath(VorendaGlobal::getRootLocation()));
    QCOMPARE(store.isDir(), named.isEmpty() || folderThere);
    QCOMPARE(store.isFile(), fileThere);
}

void TestSettingsFile::storeFolderIsReadInTheHomeFolder_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("inHome"); // where it lies below the home folder; empty: as named
    QTest::newRow("~/ and a folder") << QStringLiteral("~/tildestore") << QStringLiteral("tildestore");
    QTest::newRow("~ alone") << QStringLiteral("~") << QStringLiteral(".");
    QTest::newRow("~/ with a trailing separator") << QStringLiteral("~/tildestore/") << QStringLiteral("tildestore");
    QTest::newRow("relative") << QStringLiteral("stores/mine") << QStringLiteral("stores/mine");
    QTest::newRow("relative, from here") << QStringLiteral("./mine") << QStringLiteral("mine");
    // A folder whose name begins with "~" is a folder of that name.
    QTest::newRow("~ before a name") << QStringLiteral("~mine") << QStringLiteral("~mine");
    QTest::newRow("absolute") << root() + QStringLiteral("/absolute-store") << QString();
}

// A store folder the settings name by a path that does not say where it begins is read
// in the home folder, whatever folder the program was started from, and noted to be told;
// the store question names the folder so read.
void TestSettingsFile::storeFolderIsReadInTheHomeFolder()
{
    QFETCH(QString, named);
    QFETCH(QString, inHome);
    const QString started = root() + QStringLiteral("/started-here");
    QVERIFY(QDir().mkpath(started));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(started));
    QSettings().setValue(QStringLiteral("Main/StoreFolder"), named);
    VorendaGlobal::initialize(QLocale(QStringLiteral("en_GB")));
    const QString obstacle = StoreFolderQuestion::obstacle(false);
    QVERIFY(QDir::setCurrent(before));

    const QString expected = inHome.isEmpty() ? named : QDir::cleanPath(QDir::home().absoluteFilePath(inHome));
    QCOMPARE(QDir::cleanPath(VorendaGlobal::getRootLocation()), QDir::cleanPath(expected));
    QCOMPARE(VorendaGlobal::storeFolderWrittenAs, inHome.isEmpty() ? QString() : named);
    QVERIFY(!QFileInfo::exists(started + QLatin1Char('/') + named));
    if (!obstacle.isEmpty())
        QVERIFY2(obstacle.contains(QDir::toNativeSeparators(QDir::cleanPath(expected)) + QLatin1Char(',')),
                 qPrintable(obstacle));
    VorendaGlobal::storeFolderWrittenAs.clear();
}

VORENDA_TEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
