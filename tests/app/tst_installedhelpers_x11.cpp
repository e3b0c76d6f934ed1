#include "MediaHelperRun.h"
#include "RunningVorenda.h"
#include "TestEnvironment.h"

#include "TestPictures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// The program installed into a fresh prefix and started from there, on a real X server:
// it finds the helpers it starts in its libexec folder, with no build tree to fall back
// on. A page and a photograph pasted into a cabinet get their pictures from the
// installed web-page and image helpers.
class TestInstalledHelpers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void installedProgramStartsItsInstalledHelpers();

private:
    RunningVorenda vorenda;
};

void TestInstalledHelpers::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
}

void TestInstalledHelpers::cleanup()
{
    vorenda.stop();
}

void TestInstalledHelpers::installedProgramStartsItsInstalledHelpers()
{
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(CMAKE_COMMAND_PATH),
                  {QStringLiteral("--install"), QStringLiteral(VORENDA_BUILD_DIR), QStringLiteral("--prefix"),
                   prefix.path()});
    QVERIFY(install.waitForFinished(240000));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, install.readAll().constData());
    const QDir root(prefix.path());
    // The helpers are nowhere but in libexec: not beside the program, not on the PATH.
    QVERIFY(QFileInfo(root.filePath(QStringLiteral("libexec/vorenda/kestrim"))).isExecutable());
    QVERIFY(QFileInfo(root.filePath(QStringLiteral("libexec/vorenda/dovalin"))).isExecutable());
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("bin/dovalin"))));
    vorenda.setProgram(root.filePath(QStringLiteral("bin/vorenda")));
    vorenda.setEnvironment(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));

    QTemporaryDir temp;
    const QString page = temp.filePath(QStringLiteral("page.html"));
    {
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body style='margin:0;background:#ff00ff'></body></html>");
    }
    const QString photo = temp.filePath(QStringLiteral("photo.jpg"));
    QVERIFY(TestPictures::gradient(800, 600).save(photo, "JPEG", 90));

    QVERIFY(vorenda.start());
    const QString cabinet = vorenda.waitForCabinet();
    QVERIFY(!cabinet.isEmpty());
    // The first run's windows would take the paste.
    QVERIFY(RunningVorenda::dismissFirstRunWindows());
    QVERIFY(vorenda.holdOnClipboard({QUrl::fromLocalFile(page), QUrl::fromLocalFile(photo)}));
    QVERIFY(RunningVorenda::pasteInto(cabinet));

    // Each made by its helper: the page rendered by the web-page helper, the photograph
    // scaled by the image helper.
    QTRY_VERIFY_WITH_TIMEOUT(!vorenda.cachedThumbnail(page).isNull() && !vorenda.cachedThumbnail(photo).isNull(),
                             60000);
    QVERIFY(MediaHelperRun::pixelsNear(vorenda.cachedThumbnail(page), QColor(255, 0, 255), 29) > 256 * 100);
    QVERIFY(vorenda.waitForHelpersToEnd());
    QVERIFY(vorenda.terminate());
}

VORENDA_TEST_MAIN(TestInstalledHelpers)
#include "tst_installedhelpers_x11.moc"
