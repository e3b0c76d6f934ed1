#include "RunningVorenda.h"
#include "TestEnvironment.h"

#include <QDir>

// The real program killed with SIGKILL at the moments that matter: what it made is
// on disk whole, and the list of cabinets never names a cabinet without its file.
class TestCrashSafetyX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void newCabinetIsOnDiskBeforeTheList_data();
    void newCabinetIsOnDiskBeforeTheList();

private:
    // Every cabinet file in the store's data folder, by id.
    QStringList cabinetFiles() const;

    RunningVorenda vorenda;
};

void TestCrashSafetyX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
}

void TestCrashSafetyX11::cleanup()
{
    vorenda.setEnvironment(QStringLiteral("VORENDA_KILL_AT"), QString());
    vorenda.resetToFirstStart();
}

QStringList TestCrashSafetyX11::cabinetFiles() const
{
    QStringList ids;
    const QDir folder(vorenda.store() + QStringLiteral("Data"));
    for (const QString& name : folder.entryList({QStringLiteral("*.dat")}, QDir::Files))
        ids << name.chopped(4);
    return ids;
}

void TestCrashSafetyX11::newCabinetIsOnDiskBeforeTheList_data()
{
    QTest::addColumn<QString>("killAt");
    QTest::newRow("killed between its file and the list") << QStringLiteral("new-cabinet-file-saved");
    QTest::newRow("killed once the list names it") << QString();
}

// The first start makes a cabinet as Cabinet > New Cabinet does: its file, with its name
// and show key, is written before the list names it, not first at the quit.
void TestCrashSafetyX11::newCabinetIsOnDiskBeforeTheList()
{
    QFETCH(QString, killAt);
    QVERIFY(vorenda.configure());
    if (!killAt.isEmpty()) {
        vorenda.setEnvironment(QStringLiteral("VORENDA_KILL_AT"), killAt);
        QVERIFY(vorenda.start());
        QVERIFY(vorenda.waitForKill());
        QVERIFY(vorenda.listedIds().isEmpty());
    } else {
        QVERIFY(vorenda.start());
        QTRY_VERIFY_WITH_TIMEOUT(!vorenda.listedIds().isEmpty(), 30000);
        vorenda.stop();
    }

    const QStringList files = cabinetFiles();
    QCOMPARE(files.size(), 1);
    for (const QString& id : vorenda.listedIds())
        QVERIFY2(files.contains(id), qPrintable(id));
    const QString file = vorenda.dataFile(files.first());
    QCOMPARE(RunningVorenda::attributeValues(file, QStringLiteral("Window"), QStringLiteral("name")),
             QStringList{QStringLiteral("Cabinet 1")});
    QCOMPARE(RunningVorenda::attributeValues(file, QStringLiteral("Hotkeys"), QStringLiteral("show")),
             QStringList{QStringLiteral("Ctrl+1")});
}

VORENDA_TEST_MAIN(TestCrashSafetyX11)

#include "tst_crashsafety_x11.moc"
