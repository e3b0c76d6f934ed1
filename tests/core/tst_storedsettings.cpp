#include "TestEnvironment.h"

#include "StoredSettings.h"
#include "StoredStateSave.h"

#include <QFile>

// Settings written through the program's settings objects reach the file by themselves,
// after the save delay, every time, and at once when everything waiting is flushed.
class TestStoredSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everyWriteReachesTheFile_data();
    void everyWriteReachesTheFile();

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

VORENDA_TEST_MAIN(TestStoredSettings)

#include "tst_storedsettings.moc"
