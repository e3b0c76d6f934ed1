/*
 * Tests that XCURSOR_PATH is cut down to root's folders, and that a cursor theme name, with every
 * theme it inherits, stays inside the folders it is checked against. The folder test points
 * XCURSOR_PATH at mixed entries, calls CursorThemeFolders::keepToSystemFolders and compares what
 * is left. The theme test builds themes, a link and Inherits lines in a RootOnlyTemporaryFolder,
 * then asks CursorThemeName::check whether the name passes.
 */
#include "TestEnvironment.h"

#include "ChildEnvironment.h"
#include "CursorThemeFolders.h"
#include "CursorThemeName.h"
#include "RootOnlyTemporaryFolder.h"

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
    void themeKeepsInsideRootsFolders_data();
    void themeKeepsInsideRootsFolders();
    void inheritedNamesAreSplitAsTheLibrarySplitsThem();
};

void TestCursorThemeFolders::keepsOnlyRootsFolders_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("kept");
    const QString home = TestEnvironment::instance()->home();
    QTest::newRow("system folders") << "/usr/share:/usr/lib" << "/usr/share:/usr/lib";
    // Entries under the home go whether written out in full or with a tilde, and so does the home
    // itself.
    QTest::newRow("the home's, by name and by tilde")
        << home + QStringLiteral("/.icons:~/.icons:/usr/share:") + home << "/usr/share";
    // A relative name, the empty entry between two colons and a folder that does not exist are
    // each dropped.
    QTest::newRow("relative, missing and empty") << "icons::/no/such/folder:/usr/share" << "/usr/share";
    // A link in a folder others can write could lead elsewhere by the time the library
    // reads it: the folder it leads to now is given.
    QTest::newRow("a link from a folder others can write")
        << TestEnvironment::instance()->root() + QStringLiteral("/link-to-share") << "/usr/share";
    // Nothing is left, so the variable ends empty, and the test then checks that it is still set.
    QTest::newRow("none left") << home << "";
}

void TestCursorThemeFolders::keepsOnlyRootsFolders()
{
    QFETCH(QString, given);
    QFETCH(QString, kept);
    const QString link = TestEnvironment::instance()->root() + QStringLiteral("/link-to-share");
    QFile::link(QStringLiteral("/usr/share"), link);
    // The home's icon folder exists, so its entries are dropped for being the user's and not for
    // being missing.
    QVERIFY(QDir().mkpath(TestEnvironment::instance()->home() + QStringLiteral("/.icons")));
    qputenv("XCURSOR_PATH", QFile::encodeName(given));
    CursorThemeFolders::keepToSystemFolders();
    QCOMPARE(qEnvironmentVariable("XCURSOR_PATH"), kept);
    // An empty value must stay set, so that no default list of folders takes its place.
    QVERIFY(qEnvironmentVariableIsSet("XCURSOR_PATH"));
}

void TestCursorThemeFolders::themeKeepsInsideRootsFolders_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("passes");
    QTest::newRow("a theme of root's") << QByteArray("plain") << true;
    // A name that no folder holds reads nothing from outside root's folders, so it passes.
    QTest::newRow("a name no folder holds") << QByteArray("absent") << true;
    QTest::newRow("climbing out") << QByteArray("../../home") << false;
    QTest::newRow("a path") << QByteArray("themes/plain") << false;
    QTest::newRow("the folder's parent") << QByteArray("..") << false;
    QTest::newRow("a list") << QByteArray("plain:../x") << false;
    QTest::newRow("a control character") << QByteArray("pl\nain") << false;
    QTest::newRow("a link to the user's folder") << QByteArray("linked") << false;
    QTest::newRow("inheriting a name that climbs out") << QByteArray("inheriting") << false;
    QTest::newRow("inheriting the linked one") << QByteArray("inheritsLinked") << false;
    // The loop, where a theme inherits itself, must end, and it passes because every name in it is
    // root's.
    QTest::newRow("inheriting a theme of root's, in a loop") << QByteArray("looping") << true;
}

void TestCursorThemeFolders::themeKeepsInsideRootsFolders()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, passes);
    RootOnlyTemporaryFolder system;
    // Without a folder that only root can change there is nothing to check, so the row is skipped
    // with the folder's reason.
    if (!system.isValid())
        QSKIP(qPrintable(system.reason()));
    const QString users = TestEnvironment::instance()->home() + QStringLiteral("/.icons/users");
    QVERIFY(QDir().mkpath(users + QStringLiteral("/cursors")));
    QVERIFY(QDir().mkpath(system.filePath(QStringLiteral("plain/cursors"))));
    // A name inside root's folder that leads into the home's icon folder.
    QVERIFY(QFile::link(users, system.filePath(QStringLiteral("linked"))));
    const auto theme = [&system](const QString& folder, const QByteArray& inherits) {
        QFile index(system.filePath(folder + QStringLiteral("/index.theme")));
        return QDir().mkpath(system.filePath(folder)) && index.open(QIODevice::WriteOnly)
            && index.write("[Icon Theme]\nInherits=" + inherits + "\n") > 0;
    };
    // These three Inherits lines split their names on a comma, a semicolon and a space.
    QVERIFY(theme(QStringLiteral("inheriting"), "plain, ../../home"));
    QVERIFY(theme(QStringLiteral("inheritsLinked"), "plain;linked"));
    QVERIFY(theme(QStringLiteral("looping"), "plain looping"));
    const CursorThemeName::Check check =
        CursorThemeName::check(name, {QFile::encodeName(system.path()), QByteArray("/usr/share/icons")});
    QVERIFY2(check.passes() == passes, qPrintable(check.why));
}

void TestCursorThemeFolders::inheritedNamesAreSplitAsTheLibrarySplitsThem()
{
    // Only the first Inherits line counts, spaces around '=' are allowed, and commas, semicolons
    // and whitespace all split names.
    QCOMPARE(CursorThemeName::inherited("[Icon Theme]\nName=A\nInherits = one,two; three\tfour\nInherits=five\n"),
             (QList<QByteArray>{"one", "two", "three", "four"}));
    // A key that merely begins with Inherits is another key.
    QCOMPARE(CursorThemeName::inherited("[Icon Theme]\nInheritsNot=x\nInherits=../up\n"),
             QList<QByteArray>{"../up"});
    QVERIFY(CursorThemeName::inherited("[Icon Theme]\nName=A\n").isEmpty());
}

VORENDA_TEST_MAIN(TestCursorThemeFolders)
#include "tst_cursorthemefolders.moc"
