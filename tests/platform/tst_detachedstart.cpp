#include "TestEnvironment.h"

#include "ChildEnvironment.h"
#include "CursorThemeFolders.h"
#include "DetachedStart.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

// Programs started to live on by themselves: a stand-in writes down what it was given,
// where it ran, and whose it is. A start that does not get as far as the program is
// told, with the step and the system's reason.
class TestDetachedStart : public QObject
{
    Q_OBJECT

private slots:
    void startsAlone_data();
    void startsAlone();
    void tellsWhatDidNotStart_data();
    void tellsWhatDidNotStart();
    void getsTheUsersEnvironment();

private:
    // Writes `bytes` to `name` below the test's root, with the owner's execute bit.
    static QString program(const QString& name, const QByteArray& bytes, bool executable = true);
};

QString TestDetachedStart::program(const QString& name, const QByteArray& bytes, bool executable)
{
    QFile file(TestEnvironment::instance()->root() + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        file.close();
    }
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return file.fileName();
}

void TestDetachedStart::startsAlone_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("starts");
    const QString root = TestEnvironment::instance()->root();
    QTest::newRow("one argument") << QStringList{QStringLiteral("one")} << QString() << true;
    // Given as they are: no shell splits, expands or unquotes them.
    QTest::newRow("words a shell would change")
        << QStringList{QStringLiteral("two words"), QStringLiteral("$HOME"), QStringLiteral("'quoted' \"twice\""),
                       QString(), QStringLiteral("-n"), QStringLiteral("Grüße")}
        << QString() << true;
    QTest::newRow("in a folder") << QStringList() << root + QStringLiteral("/a folder") << true;
    QTest::newRow("in a folder that is gone") << QStringList() << root + QStringLiteral("/gone") << false;
}

void TestDetachedStart::startsAlone()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    QFETCH(bool, starts);
    const QString root = TestEnvironment::instance()->root();
    QVERIFY(QDir().mkpath(root + QStringLiteral("/a folder")));
    const QString record = root + QStringLiteral("/record.txt");
    QFile::remove(record);
    const QString program = TestEnvironment::instance()->installStub(
        QStringLiteral("record-start"),
        "{ pwd; for given; do printf '[%s]\\n' \"$given\"; done; echo $$; cut -d' ' -f4,6 /proc/$$/stat; } > \"" + QFile::encodeName(record)
            + ".part\" && mv \"" + QFile::encodeName(record) + ".part\" \"" + QFile::encodeName(record) + "\"\n");

    const DetachedStart::Result result = DetachedStart::start(program, arguments, folder);
    QCOMPARE(result.started(), starts);
    if (!starts)
        return;
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(record); }, 30000));
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.takeFirst(), folder.isEmpty() ? QDir::currentPath() : folder);
    const QStringList parentAndSession = lines.takeLast().split(QLatin1Char(' '));
    const QString pid = lines.takeLast();
    QStringList given;
    for (const QString& argument : arguments)
        given << QLatin1Char('[') + argument + QLatin1Char(']');
    QCOMPARE(lines, given);
    // Not ours: another parent, and a session of its own.
    QVERIFY(parentAndSession.first() != QString::number(::getpid()));
    QCOMPARE(parentAndSession.last(), pid);
}

void TestDetachedStart::tellsWhatDidNotStart_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("error");
    const int inProgram = int(DetachedStart::Step::Program);
    const QString root = TestEnvironment::instance()->root();
    const QString fine = program(QStringLiteral("fine"), "#!/bin/sh\nexit 0\n");
    QTest::newRow("script whose interpreter is missing")
        << program(QStringLiteral("orphan script"), "#!/nowhere/no-such-shell\necho hello\n") << QString()
        << inProgram << ENOENT;
    // An ELF header for a machine no kernel knows: as a binary of another architecture
    // with no emulator registered for it.
    QByteArray foreign("\x7f" "ELF\x02\x01\x01", 7);
    foreign.append(9, '\0');
    foreign.append("\x02\x00\x77\x77\x01\x00\x00\x00", 8);
    foreign.append(48, '\0');
    QTest::newRow("binary of an unknown architecture") << program(QStringLiteral("foreign"), foreign) << QString()
                                                       << inProgram << ENOEXEC;
    // No shell steps in for a file without a "#!" line.
    QTest::newRow("text with the execute bit") << program(QStringLiteral("plain text"), "touch ran\n") << QString()
                                               << inProgram << ENOEXEC;
    QTest::newRow("not executable") << program(QStringLiteral("not mine to run"), "#!/bin/sh\n", false)
                                    << QString() << inProgram << EACCES;
    QTest::newRow("missing program") << root + QStringLiteral("/gone") << QString() << inProgram << ENOENT;
    QTest::newRow("missing working folder")
        << fine << root + QStringLiteral("/no such folder") << int(DetachedStart::Step::Folder) << ENOENT;
    QTest::newRow("working folder that is a file")
        << fine << fine << int(DetachedStart::Step::Folder) << ENOTDIR;
}

void TestDetachedStart::tellsWhatDidNotStart()
{
    QFETCH(QString, executable);
    QFETCH(QString, folder);
    QFETCH(int, step);
    QFETCH(int, error);
    const DetachedStart::Result result = DetachedStart::start(executable, {QStringLiteral("--")}, folder);
    QVERIFY(!result.started());
    QCOMPARE(int(result.failedAt), step);
    QCOMPARE(result.error, error);
    QCOMPARE(result.program, executable);
    QCOMPARE(result.folder, folder);
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    QVERIFY2(result.logText().contains(reason), qPrintable(result.logText()));
    QVERIFY(result.logText().contains(step == int(DetachedStart::Step::Folder) ? folder : executable));
}

// What this process set for itself alone (its cursor folders among it) does not reach the
// user's programs: they get the value the user gave, or none where none was given.
void TestDetachedStart::getsTheUsersEnvironment()
{
    const QString home = TestEnvironment::instance()->home();
    qputenv("XCURSOR_PATH", QFile::encodeName(home) + "/.icons:/usr/share/icons");
    qunsetenv("VORENDA_UNSET_BY_USER");
    qputenv("VORENDA_KEPT", "kept as it is");
    CursorThemeFolders::keepToSystemFolders();
    ChildEnvironment::setForThisProcessOnly("VORENDA_UNSET_BY_USER", "ours");
    // This process looks only where root alone writes.
    QVERIFY(!qgetenv("XCURSOR_PATH").contains(QFile::encodeName(home)));
    const QString record = TestEnvironment::instance()->root() + QStringLiteral("/environment.txt");
    const QString program = TestEnvironment::instance()->installStub(
        QStringLiteral("record-environment"),
        "printf '%s\\n' \"${XCURSOR_PATH-none}\" \"${VORENDA_UNSET_BY_USER-none}\" \"$VORENDA_KEPT\" > \""
            + QFile::encodeName(record) + ".part\" && mv \"" + QFile::encodeName(record) + ".part\" \""
            + QFile::encodeName(record) + "\"\n");
    QVERIFY(DetachedStart::start(program, {}, QString()).started());
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(record); }, 30000));
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QFile::encodeName(home) + "/.icons:/usr/share/icons\nnone\nkept as it is\n");
}

VORENDA_TEST_MAIN(TestDetachedStart)
#include "tst_detachedstart.moc"
