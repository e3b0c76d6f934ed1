#include "HostileImages.h"
#include "TestEnvironment.h"

#include "ImagePluginAllowList.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>

#include <cstdio>

// The image plug-ins a program loads once the allow-list is applied, in this very
// process: none that starts a program, and the formats read as before.
class TestImagePluginAllowList : public QObject
{
    Q_OBJECT

private slots:
    void postScriptStartsNoProgram();
    void allowedFormatsAreRead_data();
    void allowedFormatsAreRead();
    void withoutTheMirrorNoPluginIsLoaded();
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
    const QList<QByteArray> formats = probe.readAllStandardOutput().trimmed().split(' ');
    // Qt's own readers only: the application still starts.
    QVERIFY2(formats.contains("png"), formats.join(' ').constData());
    for (const char* format : {"eps", "jpeg", "svg", "heic", "webp"})
        QVERIFY2(!formats.contains(format), format);
    QVERIFY(probe.readAllStandardError().contains("none is loaded"));
}

int main(int argc, char** argv)
{
    // The child of withoutTheMirrorNoPluginIsLoaded: the formats read once the allow-list
    // has been applied in the environment it was given.
    if (qEnvironmentVariableIsSet("ALLOWLIST_PROBE_FOLDER")) {
        ImagePluginAllowList::apply(qEnvironmentVariable("ALLOWLIST_PROBE_FOLDER"));
        QGuiApplication app(argc, argv);
        std::printf("%s\n", QImageReader::supportedImageFormats().join(' ').constData());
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
