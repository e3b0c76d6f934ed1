#include "TestEnvironment.h"

#include "DetachedStart.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

// Programs started to live on by themselves: a stand-in writes down what it was given,
// where it ran, and whose it is.
class TestDetachedStart : public QObject
{
    Q_OBJECT

private slots:
    void startsAlone_data();
    void startsAlone();
};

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

    QCOMPARE(DetachedStart::start(program, arguments, folder), starts);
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

VORENDA_TEST_MAIN(TestDetachedStart)
#include "tst_detachedstart.moc"
