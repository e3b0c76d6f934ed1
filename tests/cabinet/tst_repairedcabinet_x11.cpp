#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include <QDir>

#include <algorithm>

// The real program reads a cabinet file it cannot hold as it is (categories nested
// deeper than it keeps, a name longer than it keeps): the user is told once,
// the file as it was is kept aside whole at the next save, and the next start reads
// the saved file without a word.
class TestRepairedCabinetX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void repairIsToldOnceAndTheFileKept_data();
    void repairIsToldOnceAndTheFileKept();

private:
    TextProbe probe;
    RunningVorenda vorenda;
};

void TestRepairedCabinetX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
}

void TestRepairedCabinetX11::cleanup()
{
    vorenda.resetToFirstStart();
}

void TestRepairedCabinetX11::repairIsToldOnceAndTheFileKept_data()
{
    QTest::addColumn<QByteArray>("categories");
    QTest::addColumn<QString>("told");
    QByteArray deep;
    for (int level = 0; level < 1005; ++level)
        deep += "<Category name=\"L" + QByteArray::number(level) + "\">";
    deep += "<Item name=\"deepest\" type=\"0\"><target>/tmp</target></Item>";
    for (int level = 0; level < 1005; ++level)
        deep += "</Category>";
    QTest::newRow("nesting") << deep << "its categories nest deeper than 1,000 levels";
    QTest::newRow("long name") << "<Category name=\"" + QByteArray(40000, 'n') + "\" key=\"0\"/>"
                               << "a category name longer than 32,767 characters is cut to that length.";
    QTest::newRow("long item name") << "<Uncategorized><Item name=\"" + QByteArray(40000, 'i')
            + "\" type=\"0\"><target>/tmp</target></Item></Uncategorized>"
                                    << "texts of items longer than an item keeps are cut to that length.";
}

void TestRepairedCabinetX11::repairIsToldOnceAndTheFileKept()
{
    QFETCH(QByteArray, categories);
    QFETCH(QString, told);
    QVERIFY(vorenda.configure(true));
    const QString id = QStringLiteral("0123456789abcdef0123456789abcdef");
    QVERIFY(QDir().mkpath(vorenda.store() + QStringLiteral("Data")));
    QFile list(vorenda.store() + QStringLiteral("Vorenda.dat"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n<Root><Cabinets><Cabinet id=\""
               + id.toLatin1() + "\"/></Cabinets></Root>\n");
    list.close();
    const QByteArray original = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-CabinetData>\n<Root>"
                                "<Settings><Window name=\"Mine\"/></Settings>" + categories + "</Root>\n";
    QFile cabinetFile(vorenda.dataFile(id));
    QVERIFY(cabinetFile.open(QIODevice::WriteOnly) && cabinetFile.write(original) == original.size());
    cabinetFile.close();

    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    // The message that names the cabinet, among whatever else a start shows.
    const QString opening = QStringLiteral("The cabinet \"Mine\" was not read quite as its file says: ");
    TextProbe::Window message;
    const auto findMessage = [&] {
        for (const TextProbe::Window& window : probe.windows()) {
            const QStringList texts = window.names();
            const auto opens = [&](const QString& text) { return text.startsWith(opening); };
            if (std::any_of(texts.cbegin(), texts.cend(), opens))
                message = window;
        }
        return !message.isNull();
    };
    QVERIFY2(QTest::qWaitFor(findMessage, 30000), "no message tells of the repair");
    const QStringList texts = message.names();
    const bool says = std::any_of(texts.cbegin(), texts.cend(), [&](const QString& text) {
        return text.startsWith(opening) && text.contains(told) && text.contains(QLatin1String(".damaged-"));
    });
    QVERIFY2(says, qPrintable(texts.join(QLatin1Char('\n')).left(2000)));
    QVERIFY(RunningVorenda::clickAt(message.rectOf(QStringLiteral("OK")).center()));
    QVERIFY(QTest::qWaitFor([&] { return (message = TextProbe::Window(), !findMessage()); }, 10000));
    QVERIFY(vorenda.terminate());

    // The file as it was is kept beside the saved one, to the byte.
    const QStringList kept = QDir(vorenda.store() + QStringLiteral("Data"))
                                 .entryList({id + QStringLiteral(".dat.damaged-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QFile keptFile(vorenda.store() + QStringLiteral("Data/") + kept.first());
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    QVERIFY(keptFile.readAll() == original);

    // The saved file reads as it is: nothing more to tell.
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QVERIFY(vorenda.terminate());
    const QStringList lines = RunningVorenda::logLines();
    const QStringList lastRun = lines.mid(lines.lastIndexOf(QStringLiteral("--- NEW SESSION STARTED ---")));
    QVERIFY2(lastRun.filter(QStringLiteral("kept aside at the next save")).isEmpty(),
             qPrintable(lastRun.join(QLatin1Char('\n'))));
}

VORENDA_TEST_MAIN(TestRepairedCabinetX11)
#include "tst_repairedcabinet_x11.moc"
