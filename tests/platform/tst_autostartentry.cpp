/*
 * Tests how the autostart entry is written and removed. It checks where the file lands under the
 * test's config folder and which keys it holds, and that a second identical write leaves the file
 * untouched. It also checks removal when autostart is off, the quoting of the Exec line, and which
 * launcher the entry names for a program, given where the program lies and what the PATH finds.
 */
#include "TestEnvironment.h"

#include "AutostartEntry.h"

class TestAutostartEntry : public QObject
{
    Q_OBJECT

private slots:
    void writesUnderConfigHome();
    void secondWriteChangesNothing();
    void removesWhenOff();
    void execQuotesAwkwardPaths_data();
    void execQuotesAwkwardPaths();
    void namesOnlyAnInstalledProgram_data();
    void namesOnlyAnInstalledProgram();
};

void TestAutostartEntry::writesUnderConfigHome()
{
    // The test environment puts the config home at config below its root, so the entry lands in
    // that folder's autostart subfolder. The Exec value is quoted even for a plain path.
    QCOMPARE(AutostartEntry::path(), TestEnvironment::instance()->root() + QStringLiteral("/config/autostart/vorenda.desktop"));
    QVERIFY(AutostartEntry::apply(true, QStringLiteral("/opt/vorenda/bin/vorenda")));
    QFile file(AutostartEntry::path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.startsWith("[Desktop Entry]\n"));
    QVERIFY(text.contains("\nType=Application\n"));
    QVERIFY(text.contains("\nExec=\"/opt/vorenda/bin/vorenda\"\n"));
    QVERIFY(text.contains("\nIcon=vorenda\n"));
}

void TestAutostartEntry::secondWriteChangesNothing()
{
    QVERIFY(AutostartEntry::apply(true, QStringLiteral("/usr/bin/vorenda")));
    const QFileInfo before(AutostartEntry::path());
    const QDateTime modified = before.lastModified();
    // The status-change time moves on any rewrite or rename over the file, even one with the same
    // bytes. Comparing it as well as the modification time shows the file was not touched at all.
    const qint64 inode = before.metadataChangeTime().toMSecsSinceEpoch();
    // The pause is long enough that a rewrite would get a later timestamp than the first write.
    QTest::qWait(20);
    QVERIFY(AutostartEntry::apply(true, QStringLiteral("/usr/bin/vorenda")));
    const QFileInfo after(AutostartEntry::path());
    QCOMPARE(after.lastModified(), modified);
    QCOMPARE(after.metadataChangeTime().toMSecsSinceEpoch(), inode);
    // No temporary files are left beside it.
    QCOMPARE(QDir(after.absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("vorenda.desktop")});
}

void TestAutostartEntry::removesWhenOff()
{
    QVERIFY(AutostartEntry::apply(true, QStringLiteral("/usr/bin/vorenda")));
    QVERIFY(AutostartEntry::apply(false, QString()));
    QVERIFY(!QFile::exists(AutostartEntry::path()));
    QVERIFY(AutostartEntry::apply(false, QString())); // already gone
}

void TestAutostartEntry::execQuotesAwkwardPaths_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QByteArray>("exec");
    QTest::newRow("space") << "/home/a b/vorenda" << QByteArray("Exec=\"/home/a b/vorenda\"");
    // The expected bytes carry a backslash before the quote and the dollar, and that backslash is
    // itself doubled by the value's own escaping. A percent sign is doubled, while a space needs
    // only the surrounding quotes.
    QTest::newRow("quote") << "/x\"y/vorenda" << QByteArray("Exec=\"/x\\\\\"y/vorenda\"");
    QTest::newRow("dollar") << "/x$HOME/vorenda" << QByteArray("Exec=\"/x\\\\$HOME/vorenda\"");
    QTest::newRow("percent") << "/100%/vorenda" << QByteArray("Exec=\"/100%%/vorenda\"");
}

void TestAutostartEntry::execQuotesAwkwardPaths()
{
    QFETCH(QString, executable);
    QFETCH(QByteArray, exec);
    QVERIFY(AutostartEntry::contents(executable).contains("\n" + exec + "\n"));
}

void TestAutostartEntry::namesOnlyAnInstalledProgram_data()
{
    QTest::addColumn<QString>("program"); // below the test's folder
    QTest::addColumn<bool>("onPath");     // the folder of `program` is on the PATH
    QTest::addColumn<QString>("launcher"); // "<path>" for the program's own path
    QTest::newRow("installed") << "prefix/bin/vorenda" << false << "<path>";
    QTest::newRow("on the PATH") << "elsewhere/vorenda" << true << "vorenda";
    QTest::newRow("installed and on the PATH") << "prefix/bin/vorenda" << true << "vorenda";
    // Another program of that name is first on the PATH.
    QTest::newRow("a build folder") << "build/bin/vorenda" << false << "";
}

void TestAutostartEntry::namesOnlyAnInstalledProgram()
{
    QFETCH(QString, program);
    QFETCH(bool, onPath);
    QFETCH(QString, launcher);
    const QString root = TestEnvironment::instance()->root() + QStringLiteral("/programs/");
    QVERIFY(QDir(root).removeRecursively());
    // prefix/bin/other and elsewhere/vorenda are made in every row, so the prefix folder and the
    // other vorenda exist whichever program the row names. Each is a shell script its owner may
    // run.
    for (const QString& file : {program, QStringLiteral("prefix/bin/other"), QStringLiteral("elsewhere/vorenda")}) {
        QVERIFY(QDir().mkpath(QFileInfo(root + file).absolutePath()));
        QFile executable(root + file);
        QVERIFY(executable.open(QIODevice::WriteOnly));
        executable.write("#!/bin/sh\n");
        executable.close();
        QVERIFY(executable.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QByteArray path = qgetenv("PATH");
    // Without its own folder on the PATH, a program of the same name in another folder is found there.
    qputenv("PATH", QFile::encodeName(root + (onPath ? QFileInfo(program).path() : QStringLiteral("elsewhere"))));
    const QString found = AutostartEntry::launcher(root + program, root + QStringLiteral("prefix/bin"));
    // PATH is restored before the comparison, since a failing QCOMPARE returns from the test at
    // once.
    qputenv("PATH", path);
    QCOMPARE(found, launcher == QLatin1String("<path>") ? root + program : launcher);
}

VORENDA_TEST_MAIN(TestAutostartEntry)
#include "tst_autostartentry.moc"
