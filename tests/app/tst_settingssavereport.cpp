#include "SmallFilesystem.h"
#include "TestEnvironment.h"

#include "FailedSaves.h"
#include "FailedSavesHold.h"
#include "SettingsSaveReport.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <cstring>
#include <functional>

// A settings file that could not be written is told with the system's reason, as any
// other file's failed save is: QSettings keeps that reason to itself, and what it did is
// done again beside the file to hear it. The settings' folder is a small real file
// system here, full or read-only.
class TestSettingsSaveReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void failedWriteIsToldWithTheSystemsReason_data();
    void failedWriteIsToldWithTheSystemsReason();

private:
    QString folder;
    bool mounted = false;
};

using FolderStep = std::function<bool(const QString&)>;
Q_DECLARE_METATYPE(FolderStep)

void TestSettingsSaveReport::initTestCase()
{
    folder = QFileInfo(QSettings().fileName()).absolutePath();
    QVERIFY(QDir().mkpath(folder));
}

void TestSettingsSaveReport::cleanup()
{
    if (mounted) {
        SmallFilesystem::setReadOnly(folder, false);
        SmallFilesystem::unmount(folder);
        mounted = false;
    }
    QSettings().clear();
    FailedSaves::instance().saved(QSettings().fileName());
}

void TestSettingsSaveReport::failedWriteIsToldWithTheSystemsReason_data()
{
    QTest::addColumn<FolderStep>("block");
    QTest::addColumn<int>("error");
    QTest::newRow("no room at all") << FolderStep([](const QString& at) { return SmallFilesystem::fill(at); })
                                    << ENOSPC;
    QTest::newRow("read-only") << FolderStep([](const QString& at) { return SmallFilesystem::setReadOnly(at, true); })
                               << EROFS;
}

void TestSettingsSaveReport::failedWriteIsToldWithTheSystemsReason()
{
    QFETCH(FolderStep, block);
    QFETCH(int, error);
    if (!SmallFilesystem::mount(folder, 1024 * 1024))
        QSKIP(qPrintable(QStringLiteral("no small filesystem: ") + SmallFilesystem::why()));
    mounted = true;
    const QString path = QSettings().fileName();
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Main/Note"), QString(4000, QLatin1Char('a')));
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }
    QVERIFY(block(folder));

    const FailedSavesHold noMessages;
    // A change waits for its write, which QSettings failed.
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QStringLiteral("Main/Note"), QString(40000, QLatin1Char('b')));
    SettingsSaveReport::report(false);
    QCOMPARE(FailedSaves::instance().reason(path), QString::fromLocal8Bit(std::strerror(error)));
    // Nothing was left beside the file, and the file is as it was.
    const QString name = QFileInfo(path).fileName();
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(!entry.startsWith(name + QLatin1Char('.')) || entry.endsWith(QLatin1String(".lock")), qPrintable(entry));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("aaaa"));
}

VORENDA_SMALL_FILESYSTEM_TEST_MAIN(TestSettingsSaveReport)

#include "tst_settingssavereport.moc"
