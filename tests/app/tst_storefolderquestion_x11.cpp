#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include <QDir>
#include <QSettings>
#include <QtTest>

#include <sys/stat.h>

// A store folder the settings name that is not there (a drive not mounted yet) is asked
// about by the real program before it makes anything, and each answer does what it says.
class TestStoreFolderQuestionX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void missingStoreIsAskedAbout_data();
    void missingStoreIsAskedAbout();
    void unreadableSettingsAreAskedAbout();

private:
    // Where the program keeps a store of its own when the settings name none.
    static QString defaultStore() { return TestEnvironment::instance()->root() + QStringLiteral("/data/Vorenda"); }
    QString otherStore() const { return TestEnvironment::instance()->root() + QStringLiteral("/other-store"); }
    static QString settingsFile()
    {
        return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Vorenda/Vorenda.conf");
    }
    static QString namedStore()
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        return settings.value(QStringLiteral("Main/StoreFolder")).toString();
    }

    RunningVorenda vorenda;
    TextProbe probe;
};

void TestStoreFolderQuestionX11::initTestCase()
{
    vorenda.useTextProbe(&probe);
}

void TestStoreFolderQuestionX11::init()
{
    // Each answer that starts the program starts it afresh: a first start's cabinet.
    vorenda.resetToFirstStart();
    QVERIFY(vorenda.configure(true));
    QVERIFY(QDir(vorenda.store()).removeRecursively());
    QVERIFY(QDir(otherStore()).removeRecursively());
    QVERIFY(QDir().mkpath(otherStore()));
}

void TestStoreFolderQuestionX11::cleanup()
{
    vorenda.stop();
    // No FIFO stays where the next test writes the settings.
    if (!QFileInfo(settingsFile()).isFile())
        QFile::remove(settingsFile());
    QDir(defaultStore()).removeRecursively();
}

void TestStoreFolderQuestionX11::missingStoreIsAskedAbout_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("quit") << "Quit";
    QTest::newRow("look again, once the drive is mounted") << "Look Again";
    QTest::newRow("choose another folder") << "Choose Another Folder...";
    QTest::newRow("make a new store there") << "Make a New Store There";
}

void TestStoreFolderQuestionX11::missingStoreIsAskedAbout()
{
    QFETCH(QString, answer);
    const QString store = vorenda.store();
    QVERIFY(vorenda.start());
    const TextProbe::Window question = probe.waitForWindow(QString(), QStringLiteral("Look Again"), 60000);
    QVERIFY(!question.isNull());
    const QString told = question.names().join(QLatin1Char('\n'));
    QVERIFY2(told.contains(QStringLiteral("is not there")) && told.contains(QDir::cleanPath(store)), qPrintable(told));
    // Nothing is made before the answer: neither the store named nor another one.
    QVERIFY(!QFileInfo::exists(store));
    QVERIFY(!QFileInfo::exists(defaultStore()));

    if (answer == QLatin1String("Look Again")) {
        // The drive is mounted meanwhile: its cabinet is what the program then shows.
        QVERIFY(vorenda.seedCabinet("0123456789abcdef0123456789abcdef",
                                    "<Window name=\"Mine\"><Hotkeys show=\"Ctrl+1\"/></Window>"));
    }
    QVERIFY(RunningVorenda::clickWhenShown(probe, QString(), answer));
    if (answer == QLatin1String("Quit")) {
        QVERIFY(vorenda.waitForExit(60000));
        QVERIFY(!QFileInfo::exists(store));
    } else if (answer == QLatin1String("Look Again")) {
        QVERIFY(vorenda.showCabinetByHotkey(60000));
        QVERIFY(vorenda.terminate(60000));
        QCOMPARE(vorenda.listedIds(), QStringList{QStringLiteral("0123456789abcdef0123456789abcdef")});
    } else if (answer == QLatin1String("Choose Another Folder...")) {
        QVERIFY(!probe.waitForWindow(QString(), QStringLiteral("Choose the Store Folder"), 30000).isNull());
        // The chooser's name field has the focus: a whole path there chooses that folder.
        QVERIFY(RunningVorenda::xdotool(
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), otherStore()}));
        QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Return")}));
        QVERIFY(!RunningVorenda::waitForCabinet(60000).isEmpty());
        QVERIFY(vorenda.terminate(60000));
        QCOMPARE(namedStore(), otherStore() + QLatin1Char('/'));
        QVERIFY(QFileInfo::exists(otherStore() + QStringLiteral("/Vorenda.dat")));
        QVERIFY(!QFileInfo::exists(store));
    } else {
        // A first start in the folder named: its new cabinet.
        QVERIFY(!RunningVorenda::waitForCabinet(60000).isEmpty());
        QVERIFY(vorenda.terminate(60000));
        QVERIFY(QFileInfo::exists(store + QStringLiteral("Vorenda.dat")));
        QCOMPARE(namedStore(), store);
    }
    QVERIFY(!QFileInfo::exists(defaultStore()));
}

// Settings that cannot be read (a FIFO, which would block whatever opens it) are asked
// about before a store is made; the default store is made only when the user says so,
// and nothing is written over the FIFO.
void TestStoreFolderQuestionX11::unreadableSettingsAreAskedAbout()
{
    QVERIFY(QFile::remove(settingsFile()));
    QCOMPARE(::mkfifo(QFile::encodeName(settingsFile()).constData(), 0600), 0);
    QVERIFY(vorenda.start());
    const TextProbe::Window question = probe.waitForWindow(QString(), QStringLiteral("Look Again"), 60000);
    QVERIFY(!question.isNull());
    const QString told = question.names().join(QLatin1Char('\n'));
    QVERIFY2(told.contains(QStringLiteral("cannot read its settings file")), qPrintable(told));
    QVERIFY(!QFileInfo::exists(defaultStore()));

    QVERIFY(RunningVorenda::clickWhenShown(probe, QString(), QStringLiteral("Use the Default Store Folder")));
    QVERIFY(!RunningVorenda::waitForCabinet(60000).isEmpty());
    QVERIFY(vorenda.terminate(60000));
    QVERIFY(QFileInfo::exists(defaultStore() + QStringLiteral("/Vorenda/Vorenda.dat")));
    struct stat status {};
    QVERIFY(::lstat(QFile::encodeName(settingsFile()).constData(), &status) == 0 && S_ISFIFO(status.st_mode));
}

VORENDA_TEST_MAIN(TestStoreFolderQuestionX11)
#include "tst_storefolderquestion_x11.moc"
