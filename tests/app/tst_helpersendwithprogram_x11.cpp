#include "HostileImages.h"
#include "LocalHttpServer.h"
#include "RunningVorenda.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QUuid>
#include <QtTest>

#include <csignal>

// The real program on a real X server leaves nothing running once it ends: not the
// thumbnail helpers it was running when SIGTERM came (their own children among them),
// and no D-Bus daemon started for it where the session has no bus.
class TestHelpersEndWithProgramX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void noBusDaemonIsStartedForTheProgram();
    void helpersEndWithTheProgram_data();
    void helpersEndWithTheProgram();

private:
    // The only cabinet, holding `items` (its data file's Item elements).
    bool writeCabinet(const QByteArray& items);
    // The processes whose environment holds `NAME=value`, and whose name is one of `names`.
    static QList<qint64> processesWith(const QByteArray& entry, const QStringList& names);
    // The processes started by `parent` and by theirs, all the way down.
    static QList<qint64> descendants(qint64 parent);
    // Whether the process `pid` still runs (a zombie waiting to be reaped has ended).
    static bool runs(qint64 pid);

    RunningVorenda vorenda;
    QList<qint64> leftBehind;
};

void TestHelpersEndWithProgramX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure(true));
}

void TestHelpersEndWithProgramX11::cleanup()
{
    vorenda.stop();
    vorenda.setEnvironment(QStringLiteral("VORENDA_TEST_RUN"), QString());
    for (const qint64 pid : qAsConst(leftBehind))
        ::kill(pid_t(pid), SIGKILL);
    leftBehind.clear();
}

bool TestHelpersEndWithProgramX11::writeCabinet(const QByteArray& items)
{
    const QByteArray id("0123456789abcdef0123456789abcdef");
    return QDir().mkpath(vorenda.store() + QStringLiteral("Data"))
        && HostileImages::write(vorenda.store() + QStringLiteral("Vorenda.dat"),
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n"
                                "<Root><Cabinets><Cabinet id=\"" + id + "\"/></Cabinets></Root>\n")
        && HostileImages::write(vorenda.dataFile(QString::fromLatin1(id)),
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-CabinetData>\n"
                                "<Root><Settings><Window name=\"Ending\"/></Settings><Uncategorized>"
                                    + items + "</Uncategorized></Root>\n");
}

QList<qint64> TestHelpersEndWithProgramX11::processesWith(const QByteArray& entry, const QStringList& names)
{
    QList<qint64> found;
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& process : processes) {
        QFile name(QStringLiteral("/proc/%1/comm").arg(process));
        QFile environment(QStringLiteral("/proc/%1/environ").arg(process));
        if (!name.open(QIODevice::ReadOnly) || !names.contains(QString::fromLocal8Bit(name.readAll().trimmed()))
            || !environment.open(QIODevice::ReadOnly))
            continue;
        if (environment.readAll().split('\0').contains(entry))
            found << process.toLongLong();
    }
    return found;
}

QList<qint64> TestHelpersEndWithProgramX11::descendants(qint64 parent)
{
    QList<qint64> found;
    QList<qint64> parents{parent};
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    while (!parents.isEmpty()) {
        const QString wanted = QString::number(parents.takeFirst());
        for (const QString& process : processes) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // "pid (name) state ppid ...": the name may hold blanks and brackets.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields.at(1) == wanted.toLatin1()) {
                found << process.toLongLong();
                parents << process.toLongLong();
            }
        }
    }
    return found;
}

bool TestHelpersEndWithProgramX11::runs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const QByteArray state = line.mid(line.lastIndexOf(')') + 2, 1);
    return !state.isEmpty() && state != "Z" && state != "X";
}

// With no session bus named and none listening in the runtime folder, the D-Bus library
// would start one for the display (dbus-launch and its dbus-daemon), which outlives
// the program.
void TestHelpersEndWithProgramX11::noBusDaemonIsStartedForTheProgram()
{
    vorenda.unsetEnvironment(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    QVERIFY(!QFileInfo::exists(TestEnvironment::instance()->runtimeFolder() + QStringLiteral("/bus")));
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty())
        QSKIP("dbus-launch (dbus-x11) is needed to show what the D-Bus library would start");
    // The daemons inherit the program's environment: this run's mark finds them.
    const QString mark = QUuid::createUuid().toString(QUuid::WithoutBraces);
    vorenda.setEnvironment(QStringLiteral("VORENDA_TEST_RUN"), mark);
    QVERIFY(writeCabinet(QByteArray()));
    QVERIFY(vorenda.runOnce());
    leftBehind = processesWith("VORENDA_TEST_RUN=" + mark.toLatin1(),
                               {QStringLiteral("dbus-launch"), QStringLiteral("dbus-daemon")});
    QVERIFY2(leftBehind.isEmpty(), "a session bus was started for the program");
}

void TestHelpersEndWithProgramX11::helpersEndWithTheProgram_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM: the orderly end") << int(SIGTERM);
    QTest::newRow("SIGKILL: no time to end anything") << int(SIGKILL);
}

// The program ends while the helpers make pictures of files and web pages (the pages'
// server never answers): once it has ended, its helpers and their children end too,
// also when it is killed and can end none of them itself.
void TestHelpersEndWithProgramX11::helpersEndWithTheProgram()
{
    QFETCH(int, signal);
    LocalHttpServer stalled;
    QDir pictures(TestEnvironment::instance()->root() + QStringLiteral("/ending-%1").arg(signal));
    QVERIFY(QDir().mkpath(pictures.path()));
    QImage picture(1600, 1200, QImage::Format_RGB32);
    QByteArray items;
    for (int i = 0; i < 40; ++i) {
        picture.fill(QColor::fromHsv(i * 9, 200, 200));
        const QString file = pictures.filePath(QStringLiteral("picture-%1.png").arg(i));
        QVERIFY(picture.save(file));
        items += "<Item name=\"picture " + QByteArray::number(i) + "\" type=\"1\"><target>" + QFile::encodeName(file)
            + "</target></Item>";
        stalled.enqueueStall();
        items += "<Item name=\"page " + QByteArray::number(i) + "\" type=\"4\"><target>http://127.0.0.1:"
            + QByteArray::number(stalled.port()) + "/page-" + QByteArray::number(i) + "</target></Item>";
    }
    QVERIFY(writeCabinet(items));
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    const qint64 program = vorenda.processId();
    // Both helpers at work, the page helper with a page process of its own.
    QList<qint64> helpers;
    QStringList names;
    const bool working = QTest::qWaitFor(
        [&] {
            helpers = descendants(program);
            names = vorenda.helpersRunning();
            return names.contains(QStringLiteral("dovalin")) && names.contains(QStringLiteral("kestrim"))
                && helpers.size() > names.size();
        },
        60000);
    QVERIFY2(working, qPrintable(QStringLiteral("helpers %1, %2 processes")
                                     .arg(names.join(QLatin1Char(' ')))
                                     .arg(helpers.size())));
    // Held where they stand: left to themselves they would stay so for ever, so only the
    // program's end can end them, whatever the machine's pace.
    leftBehind = helpers;
    for (const qint64 pid : qAsConst(helpers))
        ::kill(pid_t(pid), SIGSTOP);
    if (signal == SIGTERM) {
        QVERIFY(vorenda.terminate(30000));
    } else {
        QCOMPARE(::kill(pid_t(program), SIGKILL), 0);
        QVERIFY(vorenda.waitForKill());
    }
    // Ended and reaped: its helpers and their children end after it.
    QList<qint64> running;
    const bool ended = QTest::qWaitFor(
        [&] {
            running.clear();
            for (const qint64 pid : qAsConst(helpers))
                if (runs(pid))
                    running << pid;
            return running.isEmpty();
        },
        60000);
    QVERIFY2(ended, qPrintable(QStringLiteral("%1 of its %2 processes run on").arg(running.size()).arg(helpers.size())));
}

VORENDA_TEST_MAIN(TestHelpersEndWithProgramX11)
#include "tst_helpersendwithprogram_x11.moc"
