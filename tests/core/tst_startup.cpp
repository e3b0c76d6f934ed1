/*
 * Checks the program's start-up steps one at a time. It checks that an exception thrown during
 * event delivery is logged and delivery carries on, and that library paths keep Qt's plug-in
 * folders and gain a bundle's PlugIns folder. It also checks that Qt and program translators are
 * installed per language and that SIGTERM ends the session through the running MyQApplication.
 * Last, it checks that X11 is asked for under Wayland without passing that choice to child
 * programs. Each test calls one StartUp function, or uses the application object, and then checks
 * the global state it changed.
 */
#include "TestEnvironment.h"

#include "ChildEnvironment.h"
#include "MyQApplication.h"
#include "StartUp.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QTranslator>

#include <csignal>

// Throws a C string for QEvent::User and counts QEvent::User + 1, so one object can show both the
// throw and that later events still arrive.
class Thrower : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw "boom";
        if (event->type() == QEvent::User + 1) {
            ++delivered;
            return true;
        }
        return QObject::event(event);
    }
    int delivered = 0;
};

class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    void thrownTextIsLoggedAndSurvived();
    void qtPluginPathsStayAndJpegLoads();
    void bundleLayoutAddsPlugIns();
    void translationsComeFromResourcesAndQt_data();
    void translationsComeFromResourcesAndQt();
    void terminationSignalEndsTheSession();
    void x11IsPreferredForThisProgramAlone();
};

void TestStartUp::thrownTextIsLoggedAndSurvived()
{
    Thrower thrower;
    QEvent throwing(QEvent::User);
    // The thrown text must come out as this debug message; ignoreMessage also fails the test if it
    // is never printed.
    QTest::ignoreMessage(QtDebugMsg, "Exception: boom");
    // A thrown event counts as not handled: sendEvent must report false instead of letting the
    // exception leave the call.
    QCOMPARE(QCoreApplication::sendEvent(&thrower, &throwing), false);
    QEvent next(QEvent::Type(QEvent::User + 1));
    // A second event to the same object afterwards shows that delivery goes on after the throw, so
    // delivered ends at exactly 1.
    QCOMPARE(QCoreApplication::sendEvent(&thrower, &next), true);
    QCOMPARE(thrower.delivered, 1);
}

void TestStartUp::qtPluginPathsStayAndJpegLoads()
{
    const QStringList before = QCoreApplication::libraryPaths();
    // Given the test program's own folder, configureLibraryPaths must leave the list exactly as it
    // was.
    StartUp::configureLibraryPaths(QCoreApplication::applicationDirPath());
    QCOMPARE(QCoreApplication::libraryPaths(), before);

    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Writing and reading a JPEG through an in-memory buffer shows the image-format plug-ins are
    // still found; the 64×48 size is checked again after reading.
    QVERIFY2(QImageWriter(&buffer, "jpeg").write(picture), "the JPEG plug-in must be found");
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    const QImage loaded = QImageReader(&buffer, "jpeg").read();
    QCOMPARE(loaded.size(), QSize(64, 48));
}

void TestStartUp::bundleLayoutAddsPlugIns()
{
    QTemporaryDir bundle;
    // The temporary folder is laid out as Contents/MacOS beside Contents/PlugIns, and the MacOS
    // folder is passed as the program's folder.
    QVERIFY(QDir(bundle.path()).mkpath(QStringLiteral("Contents/MacOS")));
    QVERIFY(QDir(bundle.path()).mkpath(QStringLiteral("Contents/PlugIns")));
    const QStringList before = QCoreApplication::libraryPaths();
    StartUp::configureLibraryPaths(bundle.path() + QStringLiteral("/Contents/MacOS"));
    const QStringList after = QCoreApplication::libraryPaths();
    // PlugIns must be added as an absolute path and every earlier path must remain, so the bundle
    // folder adds to Qt's paths rather than replacing them.
    QVERIFY(after.contains(QDir(bundle.path() + QStringLiteral("/Contents/PlugIns")).absolutePath()));
    for (const QString& path : before)
        QVERIFY(after.contains(path));
}

void TestStartUp::translationsComeFromResourcesAndQt_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("en") << "en" << "Cancel";
    QTest::newRow("de") << "de" << "Abbrechen";
    QTest::newRow("es") << "es" << "Cancelar";
}

void TestStartUp::translationsComeFromResourcesAndQt()
{
    QFETCH(QString, language);
    QFETCH(QString, cancel);
    // English has no file to check; the other languages must have the program's .qm file among the
    // resources.
    if (language != QLatin1String("en"))
        QVERIFY(QFile::exists(QStringLiteral(":/Translations/Vorenda_%1.qm").arg(language)));
    QTranslator qtTranslator;
    QTranslator appTranslator;
    StartUp::installTranslators(qtTranslator, appTranslator, language);
    // The Qt translator stays empty for English only; the QPlatformTheme Cancel text then shows
    // which translation is active, e.g. de gives Abbrechen.
    QCOMPARE(qtTranslator.isEmpty(), language == QLatin1String("en"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
    // Both are removed before they go out of scope, so the next row starts with no translation
    // installed.
    QCoreApplication::removeTranslator(&qtTranslator);
    QCoreApplication::removeTranslator(&appTranslator);
}

void TestStartUp::terminationSignalEndsTheSession()
{
    auto* app = qobject_cast<MyQApplication*>(QCoreApplication::instance());
    QVERIFY(app);
    QSignalSpy ending(app, &MyQApplication::aboutToEndSession);
    QEventLoop loop; // quit() ends the running loop
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    // SIGTERM is raised from inside the loop; the 5-second timer exits with 2, so a missing
    // reaction fails the comparison instead of hanging.
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(2); });
    QCOMPARE(loop.exec(), 0);
    // One SIGTERM must emit the session-end signal exactly once.
    QCOMPARE(ending.count(), 1);
}

// Under Wayland the program asks for X11; the user's programs it starts do not.
void TestStartUp::x11IsPreferredForThisProgramAlone()
{
    // A Wayland display with no platform chosen is the case given to preferX11.
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    qunsetenv("QT_QPA_PLATFORM");
    StartUp::preferX11();
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb"));
    // The environment for started programs must hold no QT_QPA_PLATFORM entry, while
    // WAYLAND_DISPLAY is passed on unchanged.
    for (const QByteArray& entry : ChildEnvironment::entries())
        QVERIFY2(!entry.startsWith("QT_QPA_PLATFORM="), entry.constData());
    QVERIFY(ChildEnvironment::entries().contains("WAYLAND_DISPLAY=wayland-0"));
}

// Runs the tests with a MyQApplication as the application object, which the signal test casts to.
VORENDA_TEST_MAIN_APP(TestStartUp, MyQApplication)
#include "tst_startup.moc"
