#include "TestEnvironment.h"

#include "SettingsFileCheck.h"
#include "SettingsWriteBack.h"
#include "StoreWriter.h"
#include "StoredSettings.h"
#include "StoredStateSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Settings written through the program's settings objects reach the file by themselves,
// after the save delay, every time, and at once when everything waiting is flushed.
class TestStoredSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everyWriteReachesTheFile_data();
    void everyWriteReachesTheFile();
    void failedWriteIsToldAndTriedAgain_data();
    void failedWriteIsToldAndTriedAgain();

private:
    QByteArray fileBytes() const;

    QString path;
};

QByteArray TestStoredSettings::fileBytes() const
{
    // Read as bytes: a settings object made now would write what waits.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestStoredSettings::init()
{
    path = QSettings().fileName();
    QFile::remove(path);
}

void TestStoredSettings::everyWriteReachesTheFile_data()
{
    QTest::addColumn<bool>("flushed");
    QTest::newRow("after the delay") << false;
    QTest::newRow("flushed at the quit") << true;
}

void TestStoredSettings::everyWriteReachesTheFile()
{
    QFETCH(bool, flushed);
    StoredSettings settings;
    // Each write after the one before was written: a write must not be left to the
    // object's end because an earlier one was taken over.
    for (const char* value : {"first", "second", "third"}) {
        settings.setValue(QStringLiteral("Main/Probe"), QString::fromLatin1(value));
        // Joined to the one save of the delay, not written by the object on its own.
        QTRY_VERIFY(StoredStateSave::instance().isPending());
        QVERIFY(!fileBytes().contains(QByteArray("Probe=") + value));
        if (flushed)
            StoredStateSave::instance().flush();
        else
            QTRY_VERIFY_WITH_TIMEOUT(!StoredStateSave::instance().isPending(), 30000);
        QVERIFY2(fileBytes().contains(QByteArray("Probe=") + value), fileBytes().constData());
    }
}

void TestStoredSettings::failedWriteIsToldAndTriedAgain_data()
{
    QTest::addColumn<bool>("temporary");
    // The running program's way: QSettings writes a copy in memory, and the writer thread
    // writes the user's file from it and tells the outcome.
    QTest::addColumn<bool>("writtenBack");
    QTest::newRow("an object that lives on") << false << false;
    // Written as it ends, where no caller sees its status.
    QTest::newRow("a temporary object") << true << false;
    QTest::newRow("written back by the writer thread") << false << true;
    QTest::newRow("a temporary object, written back") << true << true;
}

// A settings file that cannot be written is told after each write, and written at a
// later tick once it can be, without another change.
void TestStoredSettings::failedWriteIsToldAndTriedAgain()
{
    QFETCH(bool, temporary);
    QFETCH(bool, writtenBack);
    if (writtenBack) {
        SettingsFileCheck::prepare();
        QVERIFY(SettingsFileCheck::writeBeside());
        QVERIFY(QSettings().fileName() != path);
    }
    StoredStateSave& save = StoredStateSave::instance();
    QList<bool> reports;
    save.setSettingsReport([&reports](bool written) { reports << written; });
    // A folder in the file's place: no write replaces it, whoever runs the test.
    QVERIFY(QDir().mkpath(path));
    const QByteArray value = temporary ? "ended" : "held";
    {
        StoredSettings settings;
        if (temporary) {
            StoredSettings ending;
            ending.setValue(QStringLiteral("Main/Probe"), QString::fromLatin1(value));
            save.changed();
        } else {
            settings.setValue(QStringLiteral("Main/Probe"), QString::fromLatin1(value));
        }
        QTRY_VERIFY_WITH_TIMEOUT(reports.contains(false), 30000);
        // With the system's reason, heard where the write was tried.
        QVERIFY(!writtenBack || !SettingsWriteBack::lastFailure().isEmpty());
        // Tried again at the next tick, with nothing changed since.
        QVERIFY(save.isPending());
        QTRY_VERIFY_WITH_TIMEOUT(reports.count(false) >= 2, 30000);
        QVERIFY(!reports.contains(true));

        QVERIFY(QDir(path).removeRecursively());
        QTRY_VERIFY_WITH_TIMEOUT(!reports.isEmpty() && reports.last(), 30000);
        QVERIFY2(fileBytes().contains("Probe=" + value), fileBytes().constData());
        QTRY_VERIFY_WITH_TIMEOUT(!save.isPending(), 30000);
        if (writtenBack) {
            // Told once it was on disk, on the thread that handed it over.
            QVERIFY(!StoreWriter::ofSettings().isWaiting(path));
            QVERIFY(SettingsWriteBack::lastFailure().isEmpty());
        }
    }
    save.setSettingsReport(nullptr);
    if (writtenBack) {
        SettingsFileCheck::endWriteBeside();
        SettingsFileCheck::prepare();
    }
}

VORENDA_TEST_MAIN(TestStoredSettings)

#include "tst_storedsettings.moc"
