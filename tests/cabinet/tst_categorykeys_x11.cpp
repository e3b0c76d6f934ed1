#include "RunningVorenda.h"
#include "TestEnvironment.h"

#include <QFile>

// The real program on a real X server, by keys alone: the arrows stop on category
// headers and fold them, and a paste lands in the category the keyboard is in, not in
// the last one the cabinet made.
class TestCategoryKeysRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pasteGoesWhereTheKeysWent_data();
    void pasteGoesWhereTheKeysWent();

private:
    bool seedCabinet() const;

    RunningVorenda vorenda;
};

namespace {

const QByteArray cabinetId = "0123456789abcdef0123456789abcdef";

QByteArray item(const QString& name)
{
    const QString target = TestEnvironment::instance()->root() + QLatin1Char('/') + name + QStringLiteral(".txt");
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return QByteArray();
    return "<Item name=\"" + name.toUtf8() + "\" type=\"0\"><target>" + QFile::encodeName(target) + "</target></Item>";
}

} // namespace

void TestCategoryKeysRun::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
}

void TestCategoryKeysRun::cleanup()
{
    vorenda.stop();
}

bool TestCategoryKeysRun::seedCabinet() const
{
    // A loose item, then Docs and Music (the last category made) with one item each.
    const QByteArray items = item(QStringLiteral("loose")) + "</Uncategorized>"
        + "<Category name=\"Docs\" key=\"0\" expand=\"1\">" + item(QStringLiteral("doc")) + "</Category>"
        + "<Category name=\"Music\" key=\"1\" expand=\"1\">" + item(QStringLiteral("song")) + "</Category>"
        + "<Uncategorized>";
    return vorenda.seedCabinet(cabinetId, "<Window name=\"Mine\"><Hotkeys show=\"Ctrl+1\"/></Window>", items);
}

void TestCategoryKeysRun::pasteGoesWhereTheKeysWent_data()
{
    // After Home and Ctrl+C on the loose item: the keys, then Ctrl+V.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("category");
    QTest::newRow("down to the header, down into Docs") << QStringList{QStringLiteral("Down"), QStringLiteral("Down")}
                                                        << "Docs";
    QTest::newRow("on the Docs header") << QStringList{QStringLiteral("Down")} << "Docs";
    QTest::newRow("up from Music's item past its header")
        << QStringList{QStringLiteral("End"), QStringLiteral("Up"), QStringLiteral("Up")} << "Docs";
    QTest::newRow("Docs folded: down passes it to Music")
        << QStringList{QStringLiteral("Down"), QStringLiteral("Left"), QStringLiteral("Down")} << "Music";
    QTest::newRow("Docs folded, then unfolded by Right")
        << QStringList{QStringLiteral("Down"), QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Down")}
        << "Docs";
}

void TestCategoryKeysRun::pasteGoesWhereTheKeysWent()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, category);
    vorenda.resetToFirstStart();
    QVERIFY(seedCabinet());
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    const QString cabinet = RunningVorenda::waitForCabinet();
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), cabinet}));

    QVERIFY(RunningVorenda::pressKeys(QStringList{QStringLiteral("Home"), QStringLiteral("ctrl+c")} + keys
                                      + QStringList{QStringLiteral("ctrl+v")}));
    // The cabinet saves the pasted copy by itself.
    QVERIFY(QTest::qWaitFor([&] { return vorenda.savedItems().size() == 4; }, 30000));
    QStringList copies;
    for (const RunningVorenda::SavedItem& saved : vorenda.savedItems()) {
        if (saved.name == QLatin1String("loose"))
            copies << saved.category;
    }
    QCOMPARE(copies.size(), 2);
    QVERIFY2(copies.contains(category), qPrintable(copies.join(QLatin1Char('|'))));
}

VORENDA_TEST_MAIN(TestCategoryKeysRun)

#include "tst_categorykeys_x11.moc"
