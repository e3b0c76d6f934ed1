#include "RunningVorenda.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QUrl>

// The real program on a real X server: a name typed in place (F2) and not yet confirmed
// is kept when the program ends, by Ctrl+Q or by the end of the session, as Return
// would keep it.
class TestQuitKeepsRenameX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void typedNameIsKept_data();
    void typedNameIsKept();

private:
    RunningVorenda vorenda;
};

void TestQuitKeepsRenameX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
}

void TestQuitKeepsRenameX11::cleanup()
{
    vorenda.resetToFirstStart();
}

void TestQuitKeepsRenameX11::typedNameIsKept_data()
{
    QTest::addColumn<bool>("byQuitKey");
    QTest::newRow("Ctrl+Q") << true;
    QTest::newRow("end of the session") << false;
}

void TestQuitKeepsRenameX11::typedNameIsKept()
{
    QFETCH(bool, byQuitKey);
    QVERIFY(vorenda.configure());
    QVERIFY(vorenda.start());
    const QString cabinet = RunningVorenda::waitForCabinet();
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(RunningVorenda::dismissFirstRunWindows());
    const QString path = QDir(TestEnvironment::instance()->root()).filePath(QStringLiteral("note.txt"));
    QFile note(path);
    QVERIFY(note.open(QIODevice::WriteOnly) && note.write("note\n") == 5);
    note.close();
    QVERIFY(vorenda.holdOnClipboard({QUrl::fromLocalFile(path)}));
    QVERIFY(RunningVorenda::pasteInto(cabinet));
    QTRY_COMPARE_WITH_TIMEOUT(vorenda.savedItems().size(), 1, 20000);

    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("F2"), QStringLiteral("ctrl+a")}));
    // The name's editor shows once F2 is handled; the typing follows it on the screen.
    const QImage before = RunningVorenda::grabWindow(cabinet);
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"),
                                     QStringLiteral("Renamed note")}));
    QVERIFY(QTest::qWaitFor([&] { return RunningVorenda::grabWindow(cabinet) != before; }, 10000));
    if (byQuitKey) {
        QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+q")}));
        QVERIFY(vorenda.waitForExit());
    } else {
        QVERIFY(vorenda.terminate());
    }
    const QList<RunningVorenda::SavedItem> saved = vorenda.savedItems();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().name, QStringLiteral("Renamed note"));
}

VORENDA_TEST_MAIN(TestQuitKeepsRenameX11)
#include "tst_quitkeepsrename_x11.moc"
