#include "TestEnvironment.h"

#include "ChildEnvironment.h"
#include "CursorThemeFolders.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The X cursor library reads cursor files in this process: it is given only folders
// that root alone can change, each by the name it resolves to.
class TestCursorThemeFolders : public QObject
{
    Q_OBJECT

private slots:
    void keepsOnlyRootsFolders_data();
    void keepsOnlyRootsFolders();
};

void TestCursorThemeFolders::keepsOnlyRootsFolders_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("kept");
    const QString home = TestEnvironment::instance()->home();
    QTest::newRow("system folders") << "/usr/share:/usr/lib" << "/usr/share:/usr/lib";
    QTest::newRow("the home's, by name and by tilde")
        << home + QStringLiteral("/.icons:~/.icons:/usr/share:") + home << "/usr/share";
    QTest::newRow("relative, missing and empty") << "icons::/no/such/folder:/usr/share" << "/usr/share";
    // A link in a folder others can write could lead elsewhere by the time the library
    // reads it: the folder it leads to now is given.
    QTest::newRow("a link from a folder others can write")
        << TestEnvironment::instance()->root() + QStringLiteral("/link-to-share") << "/usr/share";
    QTest::newRow("none left") << home << "";
}

void TestCursorThemeFolders::keepsOnlyRootsFolders()
{
    QFETCH(QString, given);
    QFETCH(QString, kept);
    const QString link = TestEnvironment::instance()->root() + QStringLiteral("/link-to-share");
    QFile::link(QStringLiteral("/usr/share"), link);
    QVERIFY(QDir().mkpath(TestEnvironment::instance()->home() + QStringLiteral("/.icons")));
    qputenv("XCURSOR_PATH", QFile::encodeName(given));
    CursorThemeFolders::keepToSystemFolders();
    QCOMPARE(qEnvironmentVariable("XCURSOR_PATH"), kept);
    QVERIFY(qEnvironmentVariableIsSet("XCURSOR_PATH"));
}

VORENDA_TEST_MAIN(TestCursorThemeFolders)
#include "tst_cursorthemefolders.moc"
