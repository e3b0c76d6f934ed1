#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include <QDir>
#include <QRandomGenerator>

#include <algorithm>

// The real program reads a cabinet file it cannot hold as it is (categories nested
// deeper than it keeps, a name longer than it keeps, a byte that is not UTF-8, stray
// bytes, a cut): the user is told once, nothing that could be read is lost, the file as
// it was is kept aside whole at the next save, and the next start reads the saved file
// without a word. A file that holds nothing is read from a whole copy kept aside.
class TestRepairedCabinetX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void repairIsToldOnceAndTheFileKept_data();
    void repairIsToldOnceAndTheFileKept();
    void fileThatHoldsNothingIsToldOnce_data();
    void fileThatHoldsNothingIsToldOnce();
    void listInAnotherEncodingKeepsThePreferences();

private:
    // Writes a list that names the one cabinet `id`.
    bool writeList(const QString& id, const QByteArray& before = QByteArray(),
                   const QByteArray& preferences = QByteArray()) const;
    // Waits for the message that has a text starting with `opening`, checks that one of
    // its texts starting so holds each of `holds`, and answers it.
    bool answerMessage(const QString& opening, const QStringList& holds);
    // The lines the program logged in its last session.
    static QStringList lastSessionLog();

    TextProbe probe;
    RunningVorenda vorenda;
};

namespace {

const QString cabinetId = QStringLiteral("0123456789abcdef0123456789abcdef");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Items "item 0" ... in an Uncategorized element; `stray` stands in the notes of the
// item `hit`, or, with `in` "name", in its name.
QByteArray items(int count, int hit = -1, const QByteArray& stray = QByteArray(), const QByteArray& in = "notes")
{
    QByteArray bytes = "<Uncategorized>\n";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray here = i == hit ? stray : QByteArray();
        bytes += "  <Item name=\"item " + n + (in == "name" ? here : QByteArray()) + "\" type=\"0\">\n    <target>/srv/none/"
                 + n + "</target>\n    <notes>note " + n + (in == "notes" ? here : QByteArray()) + "</notes>\n  </Item>\n";
    }
    return bytes + "</Uncategorized>\n";
}

QStringList names(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("item %1").arg(i);
    return list;
}

QStringList savedNames(const QString& path)
{
    QStringList list;
    for (const RunningVorenda::SavedItem& item : RunningVorenda::itemsOf(path))
        list << item.name;
    return list;
}

} // namespace

void TestRepairedCabinetX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
}

void TestRepairedCabinetX11::cleanup()
{
    vorenda.resetToFirstStart();
}

bool TestRepairedCabinetX11::writeList(const QString& id, const QByteArray& before,
                                       const QByteArray& preferences) const
{
    return QDir().mkpath(vorenda.store() + QStringLiteral("Data"))
           && writeAll(vorenda.store() + QStringLiteral("Vorenda.dat"),
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n" + before + "<Root>"
                           + preferences + "<Cabinets><Cabinet id=\"" + id.toLatin1() + "\"/></Cabinets></Root>\n");
}

bool TestRepairedCabinetX11::answerMessage(const QString& opening, const QStringList& holds)
{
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
    if (!QTest::qWaitFor(findMessage, 30000)) {
        qWarning("no message starts with \"%s\"", qPrintable(opening));
        return false;
    }
    const QStringList texts = message.names();
    const bool says = std::any_of(texts.cbegin(), texts.cend(), [&](const QString& text) {
        return text.startsWith(opening)
               && std::all_of(holds.cbegin(), holds.cend(), [&](const QString& part) { return text.contains(part); });
    });
    if (!says) {
        qWarning("the message says: %s", qPrintable(texts.join(QLatin1Char('\n')).left(2000)));
        return false;
    }
    // On a busy machine a click can come before the message takes input: clicked again
    // while it still shows.
    const QPoint ok = message.rectOf(QStringLiteral("OK")).center();
    for (int click = 0; click < 5; ++click) {
        if (!RunningVorenda::clickAt(ok))
            return false;
        if (QTest::qWaitFor([&] { return (message = TextProbe::Window(), !findMessage()); }, 4000))
            return true;
    }
    return false;
}

QStringList TestRepairedCabinetX11::lastSessionLog()
{
    const QStringList lines = RunningVorenda::logLines();
    return lines.mid(lines.lastIndexOf(QStringLiteral("--- NEW SESSION STARTED ---")));
}

void TestRepairedCabinetX11::repairIsToldOnceAndTheFileKept_data()
{
    QTest::addColumn<QByteArray>("categories");
    // The document ends with the categories, without the end of its Root.
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("told");
    // The names of the items the saved file holds; not looked at when empty.
    QTest::addColumn<QStringList>("kept");
    QByteArray deep;
    for (int level = 0; level < 1005; ++level)
        deep += "<Category name=\"L" + QByteArray::number(level) + "\">";
    deep += "<Item name=\"deepest\" type=\"0\"><target>/tmp</target></Item>";
    for (int level = 0; level < 1005; ++level)
        deep += "</Category>";
    QTest::newRow("nesting") << deep << false << "its categories nest deeper than 1,000 levels" << QStringList();
    QTest::newRow("long name") << "<Category name=\"" + QByteArray(40000, 'n') + "\" key=\"0\"/>" << false
                               << "a category name longer than 32,767 characters is cut to that length."
                               << QStringList();
    QTest::newRow("long item name") << "<Uncategorized><Item name=\"" + QByteArray(40000, 'i')
            + "\" type=\"0\"><target>/tmp</target></Item></Uncategorized>"
                                    << false << "texts of items longer than an item keeps are cut to that length."
                                    << QStringList();
    QStringList latin1 = names(40);
    latin1[0] = QStringLiteral("item 0\u00E9");
    QTest::newRow("Latin-1 byte in a name") << items(40, 0, "\xE9", "name") << false
                                            << "1 character that is not UTF-8 was read as Latin-1." << latin1;
    QByteArray noise = "<\x01&";
    QRandomGenerator random(65);
    while (noise.size() < 200)
        noise += char(random.bounded(256));
    // Stray "<" and "&" are read as text, and bytes that are not characters cost those.
    QTest::newRow("stray bytes in the middle") << items(2000, 1000, noise) << false
                                               << "that could not be read were replaced by" << names(2000);
    QByteArray cut = items(30);
    cut.chop(cut.size() - cut.indexOf("<notes>note 29") - 10);
    QTest::newRow("cut") << cut << true << "it ends early, at line " << names(30);
    QTest::newRow("zero bytes in the middle") << items(30, 15, QByteArray(4096, '\0')) << false
                                              << "4096 characters that could not be read were replaced by"
                                              << names(30);
}

void TestRepairedCabinetX11::repairIsToldOnceAndTheFileKept()
{
    QFETCH(QByteArray, categories);
    QFETCH(bool, cut);
    QFETCH(QString, told);
    QFETCH(QStringList, kept);
    QVERIFY(vorenda.configure(true));
    const QString id = cabinetId;
    QVERIFY(writeList(id));
    const QByteArray original = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-CabinetData>\n<Root>"
                                "<Settings><Window name=\"Mine\"/></Settings>" + categories + (cut ? "" : "</Root>\n");
    QVERIFY(writeAll(vorenda.dataFile(id), original));

    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    // The message that names the cabinet, among whatever else a start shows, says what
    // was changed and where the file as it was is kept.
    QVERIFY(answerMessage(QStringLiteral("The cabinet \"Mine\" was repaired as it was read: "),
                          {told, QDir::toNativeSeparators(vorenda.dataFile(id)), QStringLiteral(".damaged-")}));
    QVERIFY(vorenda.terminate());

    // The file as it was is kept beside the saved one, to the byte.
    const QStringList copies = QDir(vorenda.store() + QStringLiteral("Data"))
                                   .entryList({id + QStringLiteral(".dat.damaged-*")}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    QVERIFY(readAll(vorenda.store() + QStringLiteral("Data/") + copies.first()) == original);
    // Nothing that could be read is lost.
    if (!kept.isEmpty())
        QCOMPARE(savedNames(vorenda.dataFile(id)), kept);

    // The saved file reads as it is: nothing more to tell.
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QVERIFY(vorenda.terminate());
    const QStringList lastRun = lastSessionLog();
    QVERIFY2(lastRun.filter(QStringLiteral("kept aside at the next save")).isEmpty()
                 && lastRun.filter(QStringLiteral("is damaged")).isEmpty()
                 && lastRun.filter(QStringLiteral("not UTF-8")).isEmpty(),
             qPrintable(lastRun.join(QLatin1Char('\n'))));
}

void TestRepairedCabinetX11::fileThatHoldsNothingIsToldOnce_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("wholeCopy");
    QTest::addColumn<QString>("told");

    QTest::newRow("zero-length beside a whole copy") << QByteArray() << true
                                                     << "could not be read. Its items were read from the copy kept as";
    QTest::newRow("zero bytes beside a whole copy") << QByteArray(65536, '\0') << true
                                                    << "could not be read. Its items were read from the copy kept as";
    QTest::newRow("zero-length alone") << QByteArray() << false << "held nothing, so the cabinet is empty.";
}

void TestRepairedCabinetX11::fileThatHoldsNothingIsToldOnce()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, wholeCopy);
    QFETCH(QString, told);
    QVERIFY(vorenda.configure(true));
    const QString id = cabinetId;
    QVERIFY(writeList(id));
    const QString file = vorenda.dataFile(id);
    QVERIFY(writeAll(file, content));
    // A whole copy, and a newer one that holds nothing, as an older version kept.
    const QString whole = file + QStringLiteral(".damaged-20261201-101010");
    const QString empty = file + QStringLiteral(".damaged-20261202-101010");
    if (wholeCopy) {
        QVERIFY(writeAll(whole, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-CabinetData>\n<Root>"
                                "<Settings><Window name=\"Mine\"/></Settings>" + items(25) + "</Root>\n"));
        QVERIFY(writeAll(empty, QByteArray()));
    }
    const QStringList before = QDir(vorenda.store() + QStringLiteral("Data")).entryList(QDir::Files);

    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY(answerMessage(QStringLiteral("The data file "),
                          {told, wholeCopy ? QDir::toNativeSeparators(whole) : QDir::toNativeSeparators(file)}));
    QVERIFY(vorenda.terminate());

    // The items of the whole copy are in the file; what held nothing was not kept aside.
    QCOMPARE(savedNames(file), wholeCopy ? names(25) : QStringList());
    QCOMPARE(QDir(vorenda.store() + QStringLiteral("Data")).entryList(QDir::Files), before);
    QVERIFY(QFileInfo(file).size() > 0);

    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QVERIFY(vorenda.terminate());
    const QStringList lastRun = lastSessionLog();
    QVERIFY2(lastRun.filter(QStringLiteral("read from the copy")).isEmpty()
                 && lastRun.filter(QStringLiteral("is damaged")).isEmpty(),
             qPrintable(lastRun.join(QLatin1Char('\n'))));
}

// A Latin-1 byte in a comment of the list, as another editor leaves it, costs no
// preference and no cabinet.
void TestRepairedCabinetX11::listInAnotherEncodingKeepsThePreferences()
{
    QVERIFY(vorenda.configure(true));
    QVERIFY(writeList(cabinetId, "<!-- Einstellungen f\xFCr Vorenda -->\n",
                      "<Preferences><General maxthumbsize=\"200\" tags=\"caf\xE9,work\"/>"
                      "<Hotkeys showall=\"Ctrl+Shift+F2\"/></Preferences>"));
    const QString list = vorenda.store() + QStringLiteral("Vorenda.dat");
    const QByteArray original = readAll(list);
    QVERIFY(writeAll(vorenda.dataFile(cabinetId),
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-CabinetData>\n<Root>"
                     "<Settings><Window name=\"Mine\"/></Settings>" + items(3) + "</Root>\n"));

    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY(answerMessage(QStringLiteral("The list of cabinets and the preferences was repaired as it was read: "),
                          {QStringLiteral("2 characters that are not UTF-8 were read as Latin-1."),
                           QDir::toNativeSeparators(list)}));
    QVERIFY(vorenda.terminate());

    QCOMPARE(RunningVorenda::attributeValues(list, QStringLiteral("General"), QStringLiteral("maxthumbsize")),
             QStringList{QStringLiteral("200")});
    QCOMPARE(RunningVorenda::attributeValues(list, QStringLiteral("Hotkeys"), QStringLiteral("showall")),
             QStringList{QStringLiteral("Ctrl+Shift+F2")});
    QCOMPARE(RunningVorenda::attributeValues(list, QStringLiteral("General"), QStringLiteral("tags")).value(0)
                 .split(QLatin1Char(',')),
             (QStringList{QStringLiteral("caf\u00E9"), QStringLiteral("work")}));
    QCOMPARE(vorenda.listedIds(), QStringList{cabinetId});
    QCOMPARE(savedNames(vorenda.dataFile(cabinetId)), names(3));
    const QStringList copies = QDir(vorenda.store()).entryList({QStringLiteral("Vorenda.dat.damaged-*")}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    QVERIFY(readAll(vorenda.store() + copies.first()) == original);
}

VORENDA_TEST_MAIN(TestRepairedCabinetX11)
#include "tst_repairedcabinet_x11.moc"
