#include "RootOnlyTemporaryFolder.h"
#include "TestEnvironment.h"

#include "SharpPixmap.h"
#include "SystemPictureFile.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// The one gate through which the program decodes a picture file: a file that root alone
// can change, through every link of its path and every folder on it, read once through
// one descriptor. What fails the gate is never opened as a picture; what passes is
// decoded from the bytes read, whatever the path names afterwards.
class TestSystemPictureFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onlyRootsOwnFilesPass_data();
    void onlyRootsOwnFilesPass();
    void usersMountsDoNotPass_data();
    void usersMountsDoNotPass();
    void decodesTheBytesItRead();
    void resourcesOnlyByResourcePixmap();
    void cleanupTestCase();

private:
    QString root(const QString& name) const { return rootOnly.filePath(name); }
    QString user(const QString& name) const { return userDir.filePath(name); }
    static QByteArray png(QRgb colour, int side = 16);
    // Mounts `kind` at the folder `where`; why it cannot, else empty.
    QString mount(const QString& kind, const QString& where);

    RootOnlyTemporaryFolder rootOnly;
    QStringList mounted;
    QTemporaryDir userDir;
};

namespace {

constexpr uid_t nobody = 65534;

bool write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

QByteArray TestSystemPictureFile::png(QRgb colour, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

void TestSystemPictureFile::initTestCase()
{
    if (!rootOnly.isValid())
        QSKIP(qPrintable(rootOnly.reason()));
    QVERIFY(userDir.isValid());
    const QByteArray blue = png(qRgb(0, 0, 255));
    QVERIFY(write(root(QStringLiteral("root.png")), blue));
    QVERIFY(write(root(QStringLiteral("users.png")), blue));
    QCOMPARE(::chown(QFile::encodeName(root(QStringLiteral("users.png"))).constData(), nobody, nobody), 0);
    QVERIFY(write(root(QStringLiteral("shared.png")), blue));
    QCOMPARE(::chmod(QFile::encodeName(root(QStringLiteral("shared.png"))).constData(), 0664), 0);
    for (const char* folder : {"open", "sticky", "users"}) {
        QVERIFY(QDir().mkdir(root(QLatin1String(folder))));
        QVERIFY(write(root(QLatin1String(folder) + QStringLiteral("/icon.png")), blue));
    }
    QCOMPARE(::chmod(QFile::encodeName(root(QStringLiteral("open"))).constData(), 0777), 0);
    QCOMPARE(::chmod(QFile::encodeName(root(QStringLiteral("sticky"))).constData(), 01777), 0);
    QCOMPARE(::chown(QFile::encodeName(root(QStringLiteral("users"))).constData(), nobody, nobody), 0);
    // A user's picture, and links to it and to root's from root's folder.
    QVERIFY(write(user(QStringLiteral("mine.png")), png(qRgb(255, 0, 255))));
    QVERIFY(QFile::link(user(QStringLiteral("mine.png")), root(QStringLiteral("to-user.png"))));
    QVERIFY(QFile::link(root(QStringLiteral("root.png")), root(QStringLiteral("to-root.png"))));
    QVERIFY(QFile::link(userDir.path(), root(QStringLiteral("to-user-folder"))));
    QVERIFY(QFile::link(root(QStringLiteral("gone.png")), root(QStringLiteral("dangling.png"))));
    QCOMPARE(::mkfifo(QFile::encodeName(root(QStringLiteral("fifo.png"))).constData(), 0644), 0);
}

QString TestSystemPictureFile::mount(const QString& kind, const QString& where)
{
    const QByteArray target = QFile::encodeName(where);
    int done = -1;
    if (kind.startsWith(QLatin1String("tmpfs"))) {
        const unsigned long flags = kind.endsWith(QLatin1String("nosuid"))
            ? MS_NOSUID
            : (kind.endsWith(QLatin1String("nodev")) ? MS_NODEV : 0);
        // Root's alone, as a system folder is: a tmpfs is open to all by default.
        done = ::mount("tmpfs", target.constData(), "tmpfs", flags, "mode=0755,size=1m");
    } else if (kind == QLatin1String("file bound nosuid")) {
        done = ::mount(QFile::encodeName(root(QStringLiteral("root.png"))).constData(), target.constData(),
                       nullptr, MS_BIND, nullptr);
        if (done == 0) {
            mounted << where;
            done = ::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_NOSUID, nullptr);
        }
    } else {
        // FUSE with setuid and devices allowed: its type alone tells.
        const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        if (bindfs.isEmpty() || !QFileInfo(QStringLiteral("/dev/fuse")).exists())
            return QStringLiteral("FUSE is missing here (bindfs or /dev/fuse)");
        QProcess process;
        process.start(bindfs, {QStringLiteral("-o"), QStringLiteral("suid,dev"), QStringLiteral("--perms=a-w"),
                               root(QStringLiteral("fuse-source")), where});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return QStringLiteral("bindfs cannot mount here: %1")
                .arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        mounted << where;
        return QString();
    }
    if (done != 0)
        return QStringLiteral("cannot mount here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (!mounted.contains(where))
        mounted << where;
    return QString();
}

void TestSystemPictureFile::onlyRootsOwnFilesPass_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("passes");

    QTest::newRow("root's file") << "root.png" << true;
    QTest::newRow("link to root's file") << "to-root.png" << true;
    QTest::newRow("a user's file") << "users.png" << false;
    QTest::newRow("group-writable file") << "shared.png" << false;
    QTest::newRow("folder open to all on the path") << "open/icon.png" << false;
    QTest::newRow("sticky folder open to all") << "sticky/icon.png" << false;
    QTest::newRow("a user's folder") << "users/icon.png" << false;
    QTest::newRow("link to a user's file") << "to-user.png" << false;
    QTest::newRow("link to a user's folder") << "to-user-folder/mine.png" << false;
    QTest::newRow("FIFO") << "fifo.png" << false;
    QTest::newRow("dangling link") << "dangling.png" << false;
    QTest::newRow("missing") << "gone.png" << false;
    QTest::newRow("device") << "/dev/null" << false;
    QTest::newRow("folder") << "open" << false;
}

void TestSystemPictureFile::onlyRootsOwnFilesPass()
{
    QFETCH(QString, name);
    QFETCH(bool, passes);
    const QString path = name.startsWith(QLatin1Char('/')) ? name : root(name);
    const SystemPictureFile picture(path);
    QVERIFY2(picture.isValid() == passes, qPrintable(picture.refusal()));
    QCOMPARE(SystemPictureFile::passes(path), passes);
    QCOMPARE(picture.refusal().isEmpty(), passes);
    // Blue is root's; magenta, the user's, is never decoded.
    QCOMPARE(picture.image().isNull(), !passes);
    if (passes) {
        QCOMPARE(picture.resolvedPath(), root(QStringLiteral("root.png")));
        QCOMPARE(picture.image().pixel(8, 8), qRgb(0, 0, 255));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(picture.inode(), status.st_ino);
    }
}

void TestSystemPictureFile::usersMountsDoNotPass_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("passes");

    // A tmpfs that only root could mount is a system file system like any other.
    QTest::newRow("tmpfs") << "tmpfs" << true;
    QTest::newRow("tmpfs mounted nosuid") << "tmpfs nosuid" << false;
    QTest::newRow("tmpfs mounted nodev") << "tmpfs nodev" << false;
    QTest::newRow("FUSE reporting root") << "fuse" << false;
    // The file itself lies on the mount, its folders do not.
    QTest::newRow("file bound nosuid") << "file bound nosuid" << false;
    // Judged the system's first; then its device is bound under /media too.
    QTest::newRow("tmpfs also under /media") << "tmpfs under /media" << false;
}

// A file system a user can mount reports whatever owner its mounter likes: a file on one,
// or under a folder on one, does not pass, however root's it looks.
void TestSystemPictureFile::usersMountsDoNotPass()
{
    QFETCH(QString, kind);
    QFETCH(bool, passes);
    const QString name = QString(kind).replace(QLatin1Char(' '), QLatin1Char('-'));
    const bool wholeFolder = kind != QLatin1String("file bound nosuid");
    const QString where = root(wholeFolder ? name : name + QStringLiteral(".png"));
    if (wholeFolder)
        QVERIFY(QDir().mkpath(where));
    else
        QVERIFY(write(where, png(qRgb(0, 0, 255))));
    if (kind == QLatin1String("fuse")) {
        QVERIFY(QDir().mkpath(root(QStringLiteral("fuse-source/icons"))));
        QVERIFY(write(root(QStringLiteral("fuse-source/icons/icon.png")), png(qRgb(0, 0, 255))));
    }
    const QString why = mount(kind, where);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    const QString path = wholeFolder ? where + QStringLiteral("/icons/icon.png") : where;
    if (kind.startsWith(QLatin1String("tmpfs"))) {
        QVERIFY(QDir().mkpath(where + QStringLiteral("/icons")));
        QVERIFY(write(path, png(qRgb(0, 0, 255))));
    }
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    QCOMPARE(status.st_uid, uid_t(0));
    QCOMPARE(status.st_mode & (S_IWGRP | S_IWOTH), mode_t(0));
    // Where removable media are mounted for the user, which only the mount table tells;
    // what it told of the device before is not kept once it changed.
    std::unique_ptr<QTemporaryDir> media;
    const auto unbind = qScopeGuard([&] {
        if (media)
            ::umount2(QFile::encodeName(media->path()).constData(), MNT_DETACH);
    });
    if (kind == QLatin1String("tmpfs under /media")) {
        QVERIFY(SystemPictureFile::passes(path));
        media = std::make_unique<QTemporaryDir>(QStringLiteral("/media/vorenda-XXXXXX"));
        if (!media->isValid())
            QSKIP("no folder can be made in /media");
        QCOMPARE(::mount(QFile::encodeName(where).constData(), QFile::encodeName(media->path()).constData(), nullptr,
                         MS_BIND, nullptr),
                 0);
    }

    const SystemPictureFile picture(path);
    QVERIFY2(picture.isValid() == passes, qPrintable(picture.refusal()));
    QCOMPARE(picture.onUsersMount(), !passes);
    QCOMPARE(SystemPictureFile::passes(path), passes);
    QCOMPARE(picture.image().isNull(), !passes);
}

// The bytes read are what is decoded: a file swapped in after the check is not read,
// and a picture beyond the bound is not decoded.
void TestSystemPictureFile::decodesTheBytesItRead()
{
    const QString swapped = root(QStringLiteral("swapped.png"));
    QVERIFY(write(swapped, png(qRgb(0, 0, 255))));
    const SystemPictureFile picture(swapped);
    QVERIFY(picture.isValid());
    QVERIFY(QFile::remove(swapped));
    QVERIFY(QFile::link(user(QStringLiteral("mine.png")), swapped));
    QCOMPARE(picture.image().pixel(8, 8), qRgb(0, 0, 255));
    QVERIFY(QFile::remove(swapped));
    QCOMPARE(::mkfifo(QFile::encodeName(swapped).constData(), 0644), 0);
    QCOMPARE(picture.image().pixel(8, 8), qRgb(0, 0, 255));

    const QString large = root(QStringLiteral("large.png"));
    QVERIFY(write(large, png(qRgb(0, 0, 255), SystemPictureFile::MOST_SIDE + 1)));
    const SystemPictureFile tooLarge(large);
    QVERIFY(tooLarge.isValid());
    QVERIFY(tooLarge.image().isNull());
}

void TestSystemPictureFile::resourcesOnlyByResourcePixmap()
{
    QVERIFY(!resourcePixmap(QStringLiteral(":/Resources/Images/mac/key48.png")).isNull());
    QVERIFY(resourcePixmap(root(QStringLiteral("root.png"))).isNull());
    QVERIFY(resourcePixmap(user(QStringLiteral("mine.png"))).isNull());
}

void TestSystemPictureFile::cleanupTestCase()
{
    for (const QString& where : qAsConst(mounted))
        ::umount2(QFile::encodeName(where).constData(), MNT_DETACH);
}

VORENDA_TEST_MAIN(TestSystemPictureFile)
#include "tst_systempicturefile.moc"
