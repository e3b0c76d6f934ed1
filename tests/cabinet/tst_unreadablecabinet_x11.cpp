#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include <QDir>

#include <algorithm>
#include <sys/stat.h>

// The real program meets, in place of a listed cabinet's data file, something it cannot
// read: every start tells the user why, and neither the session nor its end writes over
// it, moves it or keeps copies of it.
class TestUnreadableCabinetX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void everyStartTellsAndLeavesItAlone_data();
    void everyStartTellsAndLeavesItAlone();

private:
    // Where a link in the store may lead, outside it.
    static QString outside() { return TestEnvironment::instance()->root() + QStringLiteral("/elsewhere.dat"); }
    // Waits for the message whose text starts with `opening`, and answers it; the text,
    // or empty when none came.
    QString answerMessage(const QString& opening);

    TextProbe probe;
    RunningVorenda vorenda;
};

namespace {

const QString cabinetId = QStringLiteral("0123456789abcdef0123456789abcdef");

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What stands at `path`: its kind, inode and mode, and where a link leads.
QString fingerprint(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("nothing");
    return QStringLiteral("mode %1 inode %2 -> %3")
        .arg(status.st_mode, 0, 8)
        .arg(status.st_ino)
        .arg(QFile::symLinkTarget(path));
}

} // namespace

void TestUnreadableCabinetX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
}

void TestUnreadableCabinetX11::cleanup()
{
    vorenda.resetToFirstStart();
}

QString TestUnreadableCabinetX11::answerMessage(const QString& opening)
{
    TextProbe::Window message;
    QString said;
    const auto findMessage = [&] {
        for (const TextProbe::Window& window : probe.windows()) {
            for (const QString& text : window.names()) {
                if (text.startsWith(opening)) {
                    message = window;
                    said = text;
                }
            }
        }
        return !message.isNull();
    };
    if (!QTest::qWaitFor(findMessage, 30000)
        || !RunningVorenda::clickAt(message.rectOf(QStringLiteral("OK")).center()))
        return QString();
    return QTest::qWaitFor([&] { return (message = TextProbe::Window(), !findMessage()); }, 10000) ? said : QString();
}

void TestUnreadableCabinetX11::everyStartTellsAndLeavesItAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << "folder" << "because it is a folder.";
    QTest::newRow("fifo") << "fifo" << "because it is a named pipe (FIFO).";
    QTest::newRow("link to /dev/zero") << "device link" << "because it is a link to a device.";
    QTest::newRow("link that leads nowhere") << "dangling link" << "because it is a link to a file that is not there.";
}

void TestUnreadableCabinetX11::everyStartTellsAndLeavesItAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QVERIFY(vorenda.configure(true));
    const QString data = vorenda.store() + QStringLiteral("Data");
    QVERIFY(QDir().mkpath(data));
    QVERIFY(writeAll(vorenda.store() + QStringLiteral("Vorenda.dat"),
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n"
                     "<Root><Cabinets><Cabinet id=\"" + cabinetId.toLatin1() + "\"/></Cabinets></Root>\n"));
    const QString file = vorenda.dataFile(cabinetId);
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(file));
        QVERIFY(writeAll(file + QStringLiteral("/inside"), "kept"));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (kind == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(outside(), file));
    } else {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
    }
    const QString before = fingerprint(file);
    const QStringList namesBefore = QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    vorenda.useTextProbe(&probe);
    for (int start = 0; start < 2; ++start) {
        QVERIFY(vorenda.start());
        const QString told = answerMessage(QStringLiteral("A cabinet without a name could not be opened: "));
        QVERIFY2(told.startsWith(QStringLiteral("A cabinet without a name could not be opened: its data file %1 "
                                                "cannot be read, %2")
                                     .arg(QDir::toNativeSeparators(file), reason)),
                 qPrintable(told));
        // The end of the session saves every file: not this one.
        QVERIFY(vorenda.terminate());
        QCOMPARE(fingerprint(file), before);
        QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), namesBefore);
    }
    if (kind == QLatin1String("folder"))
        QCOMPARE(QDir(file).entryList(QDir::Files), QStringList{QStringLiteral("inside")});
    // Nothing is written through the link, outside the store.
    QCOMPARE(fingerprint(outside()), QStringLiteral("nothing"));
    const QStringList lines = RunningVorenda::logLines();
    QVERIFY2(!lines.filter(QStringLiteral("cannot be read as a file")).isEmpty(),
             qPrintable(lines.join(QLatin1Char('\n'))));
}

VORENDA_TEST_MAIN(TestUnreadableCabinetX11)
#include "tst_unreadablecabinet_x11.moc"
