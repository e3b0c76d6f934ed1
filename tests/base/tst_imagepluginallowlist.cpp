#include "HostileImages.h"
#include "TestEnvironment.h"

#include "ImageFormatTable.h"
#include "ImagePluginAllowList.h"
#include "RuntimeFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/stat.h>

// The image plug-ins a program loads once the allow-list is applied, in this very
// process: none that starts a program, and the formats read as before. A program that
// loads only those its own pictures need maps no other, yet knows what the helpers read.
// Every program mirrors them in the runtime folder of its locks and job files.
class TestImagePluginAllowList : public QObject
{
    Q_OBJECT

private slots:
    void postScriptStartsNoProgram();
    void allowedFormatsAreRead_data();
    void allowedFormatsAreRead();
    void withoutTheMirrorNoPluginIsLoaded();
    void mirrorLiesInTheRuntimeFolder_data();
    void mirrorLiesInTheRuntimeFolder();
    void ownPicturesMapNoOtherDecoder();
    void desktopThemePluginsAreLeftOut();
};

void TestImagePluginAllowList::postScriptStartsNoProgram()
{
    // A Ghostscript that leaves a mark when it is started.
    QTemporaryDir work;
    const QString mark = work.filePath(QStringLiteral("gs-started"));
    TestEnvironment::instance()->installStub(QStringLiteral("gs"), "touch '" + QFile::encodeName(mark) + "'\n");
    const QStringList names = HostileImages::writePostScriptPictures(work.path());
    QCOMPARE(names.size(), 4);
    for (const QString& name : names) {
        QImage(work.filePath(name));
        QImageReader(work.filePath(name)).size();
    }
    QVERIFY2(!QFile::exists(mark), "Ghostscript was started");
    QVERIFY(!QImageReader::supportedImageFormats().contains("eps"));
    // Qt's SVG plug-in would read what a document names; documents are drawn sanitised.
    QVERIFY(!QImageReader::supportedImageFormats().contains("svg"));
}

void TestImagePluginAllowList::allowedFormatsAreRead_data()
{
    QTest::addColumn<QByteArray>("format");
    for (const char* format : {"png", "jpeg", "gif", "tiff", "webp", "tga", "pcx", "ras", "rgb", "xcf", "psd", "ico",
                               "heic", "avif", "jxl", "exr", "hdr", "kra", "ora", "icns", "mng"})
        QTest::newRow(format) << QByteArray(format);
}

void TestImagePluginAllowList::allowedFormatsAreRead()
{
    QFETCH(QByteArray, format);
    QVERIFY2(QImageReader::supportedImageFormats().contains(format), format.constData());
    // Those a plug-in also writes come back at their size.
    if (!QImageWriter::supportedImageFormats().contains(format))
        return;
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    QVERIFY(QImageWriter(&buffer, format).write(picture));
    buffer.seek(0);
    QCOMPARE(QImageReader(&buffer, format).read().size(), picture.size());
}

void TestImagePluginAllowList::withoutTheMirrorNoPluginIsLoaded()
{
    // A folder for the mirror that cannot be made: below a plain file.
    QTemporaryDir work;
    QFile plain(work.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ALLOWLIST_PROBE_FOLDER"), plain.fileName() + QStringLiteral("/runtime"));
    probe.setProcessEnvironment(environment);
    probe.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(probe.waitForFinished(120000));
    QCOMPARE(probe.exitCode(), 0);
    const QList<QByteArray> formats = probe.readAllStandardOutput().split('\n').value(0).trimmed().split(' ');
    // Qt's own readers only: the application still starts.
    QVERIFY2(formats.contains("png"), formats.join(' ').constData());
    for (const char* format : {"eps", "jpeg", "svg", "heic", "webp"})
        QVERIFY2(!formats.contains(format), format);
    QVERIFY(probe.readAllStandardError().contains("none is loaded"));
}

void TestImagePluginAllowList::mirrorLiesInTheRuntimeFolder_data()
{
    QTest::addColumn<QString>("runtimeMode");
    QTest::newRow("private runtime folder") << "0700";
    QTest::newRow("runtime folder open to others") << "0755";
    QTest::newRow("no runtime folder") << "";
}

void TestImagePluginAllowList::mirrorLiesInTheRuntimeFolder()
{
    QFETCH(QString, runtimeMode);
    QTemporaryDir work;
    const QString runtime = work.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkdir(runtime));
    QVERIFY(::chmod(QFile::encodeName(runtime).constData(), runtimeMode.toUInt(nullptr, 8)) == 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ALLOWLIST_PROBE_FOLDER"), QString());
    environment.insert(QStringLiteral("TMPDIR"), work.path());
    if (runtimeMode.isEmpty())
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    else
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);

    // The folder the locks and job files take in that environment.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(work.path()));
    if (runtimeMode.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    const QString folder = runtimeFolder();
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    if (savedTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTemp);
    QVERIFY(!folder.isEmpty());
    QCOMPARE(folder.startsWith(runtime + QLatin1Char('/')), runtimeMode == QLatin1String("0700"));

    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(probe.waitForFinished(120000));
    QCOMPARE(probe.exitCode(), 0);
    const QList<QByteArray> lines = probe.readAllStandardOutput().split('\n');
    QVERIFY(lines.size() >= 2);
    const QStringList mirrors = QString::fromLocal8Bit(lines.at(1)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVERIFY(!mirrors.isEmpty());
    for (const QString& mirror : mirrors)
        QVERIFY2(mirror.startsWith(folder + QStringLiteral("vorenda-plugins-")), qPrintable(mirror));
}

void TestImagePluginAllowList::ownPicturesMapNoOtherDecoder()
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ALLOWLIST_PROBE_OWN"), QStringLiteral("1"));
    probe.setProcessEnvironment(environment);
    probe.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(probe.waitForFinished(120000));
    QCOMPARE(probe.exitCode(), 0);
    const QList<QByteArray> lines = probe.readAllStandardOutput().split('\n');
    QVERIFY(lines.size() >= 3);
    const QList<QByteArray> helperFormats = lines.at(0).split(' ');
    const QList<QByteArray> read = lines.at(1).split(' ');
    const QByteArray mapped = lines.at(2);
    // The formats the helpers read, told without loading their plug-ins.
    QSet<QByteArray> expected;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        expected.insert(format.toLower());
    // And those the helpers read with no plug-in: SVG, drawn once sanitised.
    for (const QByteArray& format : ImageFormatTable::namesReadWithoutPlugin())
        expected.insert(format);
    QCOMPARE(QSet<QByteArray>(helperFormats.cbegin(), helperFormats.cend()), expected);
    for (const char* format : {"png", "jpeg", "xpm"})
        QVERIFY2(read.contains(format), format);
    for (const char* format : {"webp", "tiff", "heic", "avif", "jxl", "gif", "svg", "eps"})
        QVERIFY2(!read.contains(format), format);
    QVERIFY2(mapped.isEmpty(), mapped.constData());
}

void TestImagePluginAllowList::desktopThemePluginsAreLeftOut()
{
    // A plug-in folder as a desktop's packages leave it: a platform theme beside the
    // platform plug-ins.
    QTemporaryDir work;
    const QString plugins = work.filePath(QStringLiteral("plugins"));
    for (const char* kind : {"platforms", "platformthemes"}) {
        QVERIFY(QDir().mkpath(plugins + QLatin1Char('/') + QLatin1String(kind)));
        QFile file(plugins + QLatin1Char('/') + QLatin1String(kind) + QStringLiteral("/libplugin.so"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString runtime = work.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkdir(runtime));
    QVERIFY(::chmod(QFile::encodeName(runtime).constData(), 0700) == 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), plugins);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("ALLOWLIST_PROBE_FOLDER"), QString());
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(probe.waitForFinished(120000));
    QCOMPARE(probe.exitCode(), 0);
    const QList<QByteArray> lines = probe.readAllStandardOutput().split('\n');
    QVERIFY(lines.size() >= 2);
    const QStringList mirrors = QString::fromLocal8Bit(lines.at(1)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList platformFolders;
    for (const QString& mirror : mirrors) {
        QVERIFY2(!QFileInfo::exists(mirror + QStringLiteral("/platformthemes")), qPrintable(mirror));
        if (QFileInfo(mirror + QStringLiteral("/platforms/libplugin.so")).exists())
            platformFolders << mirror;
    }
    // The folder was mirrored: only its theme was left out.
    QCOMPARE(platformFolders.size(), 1);
}

int main(int argc, char** argv)
{
    // The child of ownPicturesMapNoOtherDecoder: the formats the helpers read, those read
    // in it, and the image plug-ins and icon engines mapped into it but JPEG's, after it
    // read a picture of every format by its content and an SVG icon that names a FIFO.
    if (qEnvironmentVariableIsSet("ALLOWLIST_PROBE_OWN")) {
        ImagePluginAllowList::apply(ImagePluginAllowList::ownPictureFiles());
        QGuiApplication app(argc, argv);
        ImagePluginAllowList::applyAgain();
        QList<QByteArray> helperFormats = ImagePluginAllowList::helperFormats().values();
        std::printf("%s\n", helperFormats.join(' ').constData());
        std::printf("%s\n", QImageReader::supportedImageFormats().join(' ').constData());
        QBuffer unknown;
        unknown.setData(QByteArray("RIFF\0\0\0\0WEBPVP8 ") + QByteArray(64, '\0'));
        QImageReader(&unknown).read();
        // No icon engine draws an SVG file here: one that followed the document's
        // reference would block on the FIFO.
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("fifo.png"));
        const QString svg = dir.filePath(QStringLiteral("icon.svg"));
        if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0
            || !HostileImages::write(svg, HostileSvgs::naming(QStringLiteral("file://") + fifo)))
            return 1;
        const bool drawn = !QIcon(svg).pixmap(QSize(32, 32)).isNull();
        QFile maps(QStringLiteral("/proc/self/maps"));
        QByteArray plugins;
        if (maps.open(QIODevice::ReadOnly))
            for (const QByteArray& line : maps.readAll().split('\n')) {
                const QByteArray path = line.mid(line.indexOf('/')) + ' ';
                if ((line.contains("/imageformats/") || line.contains("/iconengines/"))
                    && !line.endsWith("/libqjpeg.so") && !plugins.contains(path))
                    plugins += path;
            }
        std::printf("%s\n", plugins.constData());
        return drawn ? 2 : 0;
    }
    // The child of withoutTheMirrorNoPluginIsLoaded and mirrorLiesInTheRuntimeFolder: the
    // formats read once the allow-list has been applied in the environment it was given
    // (in the folder it names, or by default), and the plug-in folders searched.
    if (qEnvironmentVariableIsSet("ALLOWLIST_PROBE_FOLDER")) {
        ImagePluginAllowList::apply(qEnvironmentVariable("ALLOWLIST_PROBE_FOLDER"));
        QGuiApplication app(argc, argv);
        ImagePluginAllowList::applyAgain();
        std::printf("%s\n", QImageReader::supportedImageFormats().join(' ').constData());
        std::printf("%s\n", qPrintable(QCoreApplication::libraryPaths().join(QLatin1Char(' '))));
        return 0;
    }
    TestEnvironment environment;
    ImagePluginAllowList::apply();
    QGuiApplication app(argc, argv);
    TestImagePluginAllowList test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_imagepluginallowlist.moc"
