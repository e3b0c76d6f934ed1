#include "SettingsWriteBack.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>

// The user's settings file is written from the program's copy by the settings' writer
// thread. What another program writes into the file meanwhile (an editor, a session of
// the same home on another computer) stays, where the program did not change the same key.
class TestSettingsWriteBack : public QObject
{
    Q_OBJECT

private slots:
    void changesOfAnotherProgramStay();

private:
    // Hands the copy over and waits for the outcome told on this thread.
    bool handedOver();
};

namespace {

void setValues(const QString& path, const QList<QPair<QString, QString>>& values, const QStringList& removed = {})
{
    QSettings settings(path, QSettings::IniFormat);
    for (const auto& value : values)
        settings.setValue(value.first, value.second);
    for (const QString& key : removed)
        settings.remove(key);
    settings.sync();
}

QString valueIn(const QString& path, const QString& key)
{
    return QSettings(path, QSettings::IniFormat).value(key, QStringLiteral("(none)")).toString();
}

} // namespace

bool TestSettingsWriteBack::handedOver()
{
    QList<bool> outcomes;
    SettingsWriteBack::handOver(this, [&outcomes](bool written) { outcomes << written; });
    return QTest::qWaitFor([&] { return !outcomes.isEmpty(); }, 30000) && outcomes == QList<bool>{true};
}

void TestSettingsWriteBack::changesOfAnotherProgramStay()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString user = folder.filePath(QStringLiteral("config/Vorenda/Vorenda.conf"));
    const QString copy = folder.filePath(QStringLiteral("runtime/Vorenda/Vorenda.conf"));
    QVERIFY(QDir().mkpath(QFileInfo(user).absolutePath()) && QDir().mkpath(QFileInfo(copy).absolutePath()));
    setValues(user, {{QStringLiteral("Main/Kept"), QStringLiteral("1")},
                     {QStringLiteral("Main/Ours"), QStringLiteral("1")},
                     {QStringLiteral("Main/Dropped"), QStringLiteral("1")}});
    QVERIFY(QFile::copy(user, copy));
    QFile start(user);
    QVERIFY(start.open(QIODevice::ReadOnly));
    SettingsWriteBack::start(user, copy, start.readAll());

    // Another program changes one key and adds one; this one changes another.
    setValues(user, {{QStringLiteral("Main/Kept"), QStringLiteral("3")},
                     {QStringLiteral("Theirs/Added"), QStringLiteral("2")}});
    setValues(copy, {{QStringLiteral("Main/Ours"), QStringLiteral("4")}});
    QVERIFY(handedOver());
    QCOMPARE(valueIn(user, QStringLiteral("Main/Ours")), QStringLiteral("4"));
    QCOMPARE(valueIn(user, QStringLiteral("Main/Kept")), QStringLiteral("3"));
    QCOMPARE(valueIn(user, QStringLiteral("Theirs/Added")), QStringLiteral("2"));

    // Still there after this one's next write, which also removes a key.
    setValues(copy, {{QStringLiteral("Main/Ours"), QStringLiteral("5")}}, {QStringLiteral("Main/Dropped")});
    QVERIFY(handedOver());
    QCOMPARE(valueIn(user, QStringLiteral("Main/Ours")), QStringLiteral("5"));
    QCOMPARE(valueIn(user, QStringLiteral("Main/Dropped")), QStringLiteral("(none)"));
    QCOMPARE(valueIn(user, QStringLiteral("Main/Kept")), QStringLiteral("3"));
    QCOMPARE(valueIn(user, QStringLiteral("Theirs/Added")), QStringLiteral("2"));
    SettingsWriteBack::stop();
}

VORENDA_TEST_MAIN(TestSettingsWriteBack)

#include "tst_settingswriteback.moc"
