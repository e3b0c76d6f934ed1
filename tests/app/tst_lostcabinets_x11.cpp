#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "TrayHost.h"

#include <QDir>
#include <QSet>

// The real program on stores whose files were damaged, lost or left out of the list of
// cabinets: whatever the user had comes back, and the user is told once.
class TestLostCabinetsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void killDuringTheFirstSaveKeepsTheDamagedFile();
    void missingFileIsReadFromItsKeptCopy_data();
    void missingFileIsReadFromItsKeptCopy();
    void unlistedCabinetsAreTakenIn_data();
    void unlistedCabinetsAreTakenIn();
    void deletedCabinetIsNotTakenInAgain();
    void killAfterTheStartKeepsWhatItMended_data();
    void killAfterTheStartKeepsWhatItMended();

private:
    QString dataFolder() const { return vorenda.store() + QStringLiteral("Data/"); }
    // A list naming `ids`, with the largest thumbnail size `maxThumbSize`.
    void writeList(const QString& path, const QStringList& ids, int maxThumbSize = 128) const;
    // A cabinet file named `name` of `count` items "<name> 1" …; `cut` ends it inside the
    // start of the last one, which is then not read.
    static QByteArray cabinetFile(const QString& name, int count, bool cut = false);
    static bool write(const QString& path, const QByteArray& bytes);
    static QByteArray read(const QString& path);
    // The copies kept beside `path`.
    static QStringList keptCopies(const QString& path);
    // The lines of the program's last run in the log.
    static QStringList lastRun();
    // Waits for a shown window holding a text that starts with `start`.
    bool waitForText(const QString& start, int timeout = 30000) const;

    RunningVorenda vorenda;
    TextProbe probe;
    const QString id = QStringLiteral("0123456789abcdef0123456789abcdef");
};

void TestLostCabinetsX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure(true));
}

void TestLostCabinetsX11::init()
{
    QDir(vorenda.store()).removeRecursively();
    QVERIFY(QDir().mkpath(dataFolder()));
    vorenda.useTextProbe(&probe);
}

void TestLostCabinetsX11::cleanup()
{
    vorenda.stop();
    vorenda.setEnvironment(QStringLiteral("VORENDA_KILL_AT"), QString());
}

void TestLostCabinetsX11::writeList(const QString& path, const QStringList& ids, int maxThumbSize) const
{
    QByteArray cabinets;
    for (const QString& listed : ids)
        cabinets += "<Cabinet id=\"" + listed.toLatin1() + "\"/>";
    QVERIFY(write(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n<Root><Preferences>"
                        "<General maxthumbsize=\"" + QByteArray::number(maxThumbSize) + "\"/></Preferences><Cabinets>"
                        + cabinets + "</Cabinets></Root>\n"));
}

QByteArray TestLostCabinetsX11::cabinetFile(const QString& name, int count, bool cut)
{
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-CabinetData>\n<Root><Settings>"
                       "<Window name=\"" + name.toUtf8() + "\"/></Settings><Uncategorized>\n";
    for (int i = 1; i <= count; ++i) {
        const QByteArray item = name.toUtf8() + ' ' + QByteArray::number(i);
        if (cut && i == count)
            return bytes + "<Item name=\"" + item;
        bytes += "<Item name=\"" + item + "\" type=\"0\"><target>/tmp/" + item + "</target></Item>\n";
    }
    return bytes + "</Uncategorized></Root>\n";
}

bool TestLostCabinetsX11::write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray TestLostCabinetsX11::read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QStringList TestLostCabinetsX11::keptCopies(const QString& path)
{
    const QFileInfo info(path);
    QStringList copies;
    for (const QString& name : info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")}, QDir::Files))
        copies << info.dir().absoluteFilePath(name);
    return copies;
}

QStringList TestLostCabinetsX11::lastRun()
{
    const QStringList lines = RunningVorenda::logLines();
    return lines.mid(lines.lastIndexOf(QStringLiteral("--- NEW SESSION STARTED ---")));
}

bool TestLostCabinetsX11::waitForText(const QString& start, int timeout) const
{
    return QTest::qWaitFor(
        [&] {
            for (const TextProbe::Window& window : probe.windows()) {
                for (const QString& name : window.names()) {
                    if (name.startsWith(start))
                        return true;
                }
            }
            return false;
        },
        timeout);
}

// A kill at the moment between keeping the damaged file aside and committing the
// repaired one: before, only the copy was left and the next start showed an empty
// cabinet. Now the damaged file is still in its place, and the next start repairs it.
void TestLostCabinetsX11::killDuringTheFirstSaveKeepsTheDamagedFile()
{
    writeList(vorenda.store() + QStringLiteral("Vorenda.dat"), {id});
    const QString file = vorenda.dataFile(id);
    const QByteArray damaged = cabinetFile(QStringLiteral("Mine"), 301, true);
    QVERIFY(write(file, damaged));

    vorenda.setEnvironment(QStringLiteral("VORENDA_KILL_AT"), QStringLiteral("damaged-file-kept"));
    QVERIFY(vorenda.start());
    QVERIFY(vorenda.waitForKill());
    QCOMPARE(read(file), damaged);
    const QStringList copies = keptCopies(file);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(read(copies.first()), damaged);

    vorenda.setEnvironment(QStringLiteral("VORENDA_KILL_AT"), QString());
    QVERIFY(vorenda.start());
    // The cut is told, once; the message is answered before the cabinet is shown.
    const QString told = QStringLiteral("The cabinet \"Mine\" was repaired as it was read: it ends early");
    TextProbe::Window notice;
    const auto findNotice = [&] {
        notice = TextProbe::Window();
        for (const TextProbe::Window& window : probe.windows()) {
            for (const QString& name : window.names()) {
                if (name.startsWith(told))
                    notice = window;
            }
        }
        return !notice.isNull();
    };
    QVERIFY2(QTest::qWaitFor(findNotice, 30000), qPrintable(lastRun().join(QLatin1Char('\n'))));
    // A click that comes while the message is still being placed is lost: it is
    // clicked again where it stands now.
    for (int attempt = 0; attempt < 5 && findNotice(); ++attempt) {
        QVERIFY(RunningVorenda::clickAt(notice.rectOf(QStringLiteral("OK")).center()));
        if (QTest::qWaitFor([&] { return !findNotice(); }, 5000))
            break;
    }
    QVERIFY(!findNotice());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QVERIFY(vorenda.terminate());
    QCOMPARE(RunningVorenda::itemsOf(file).size(), 300);
    for (const QString& copy : keptCopies(file))
        QCOMPARE(read(copy), damaged);
}

void TestLostCabinetsX11::missingFileIsReadFromItsKeptCopy_data()
{
    QTest::addColumn<bool>("listGone");
    QTest::addColumn<QString>("told");
    // What an older version left after a kill: the file moved aside, none in its place.
    QTest::newRow("cabinet file") << false << QStringLiteral("The data file of the cabinet \"Mine\" was missing.");
    QTest::newRow("list of cabinets") << true << QStringLiteral("The list of cabinets was missing.");
}

void TestLostCabinetsX11::missingFileIsReadFromItsKeptCopy()
{
    QFETCH(bool, listGone);
    QFETCH(QString, told);

    const QString list = vorenda.store() + QStringLiteral("Vorenda.dat");
    const QString file = vorenda.dataFile(id);
    const QString suffix = QStringLiteral(".damaged-20261212-101010");
    // Only the copy of the damaged file is left; it is cut short, and what it holds
    // before the cut (the preferences, the cabinet, 40 of 41 items) comes back.
    writeList(list, {id}, 64);
    QByteArray listBytes = read(list);
    QByteArray cabinet = cabinetFile(QStringLiteral("Mine"), 41, !listGone);
    if (listGone) {
        listBytes.chop(listBytes.size() - listBytes.indexOf("</Cabinets>"));
        QVERIFY(QFile::remove(list));
        QVERIFY(write(list + suffix, listBytes));
        QVERIFY(write(file, cabinet));
    } else {
        QVERIFY(write(file + suffix, cabinet));
    }
    const QString copy = listGone ? list + suffix : file + suffix;
    const QByteArray kept = read(copy);

    QVERIFY(vorenda.start());
    QVERIFY2(waitForText(told), qPrintable(lastRun().join(QLatin1Char('\n'))));
    QVERIFY(vorenda.terminate());

    QCOMPARE(RunningVorenda::itemsOf(file).size(), listGone ? 41 : 40);
    QCOMPARE(vorenda.listedIds(), QStringList{id});
    QCOMPARE(RunningVorenda::attributeValues(list, QStringLiteral("General"), QStringLiteral("maxthumbsize")),
             QStringList{QStringLiteral("64")});
    QCOMPARE(read(copy), kept);
}

void TestLostCabinetsX11::unlistedCabinetsAreTakenIn_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<bool>("listFile");
    QTest::addColumn<QStringList>("files");
    const QString lower = QStringLiteral("0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a");
    const QString upper = lower.toUpper();
    const QString other = QStringLiteral("0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b");
    QTest::newRow("no list") << QStringList() << false << QStringList{lower, other};
    QTest::newRow("a sound list naming none") << QStringList() << true << QStringList{lower, other};
    QTest::newRow("a sound list naming one") << QStringList{other} << true << QStringList{lower, other};
    // Both files are the same id in other letters: neither is dropped.
    QTest::newRow("one id twice, in two cases") << QStringList{lower, upper} << true << QStringList{lower, upper};
    QTest::newRow("one id in two cases, no list") << QStringList() << false << QStringList{lower, upper};
}

void TestLostCabinetsX11::unlistedCabinetsAreTakenIn()
{
    QFETCH(QStringList, listed);
    QFETCH(bool, listFile);
    QFETCH(QStringList, files);

    if (listFile)
        writeList(vorenda.store() + QStringLiteral("Vorenda.dat"), listed);
    QSet<QString> items;
    for (int i = 0; i < files.size(); ++i) {
        const QString name = QStringLiteral("Cabinet%1").arg(i);
        QVERIFY(write(dataFolder() + files.at(i) + QStringLiteral(".dat"), cabinetFile(name, 2)));
        items << name + QStringLiteral(" 1") << name + QStringLiteral(" 2");
    }

    QVERIFY(vorenda.start());
    QVERIFY2(waitForText(QStringLiteral("The list of cabinets did not name every cabinet in the store folder.")),
             qPrintable(lastRun().join(QLatin1Char('\n'))));
    QVERIFY(vorenda.terminate());

    // Every cabinet file is listed under its own id, and holds its items still. The list
    // is the program's own: an id in upper case would be the list this test wrote.
    const QStringList ids = vorenda.listedIds();
    QCOMPARE(ids.size(), files.size());
    for (const QString& listedId : ids)
        QCOMPARE(listedId, listedId.toLower());
    QSet<QString> saved;
    for (const QString& listedId : ids) {
        for (const RunningVorenda::SavedItem& item : RunningVorenda::itemsOf(vorenda.dataFile(listedId)))
            saved << item.name;
    }
    QCOMPARE(saved, items);
    QCOMPARE(QDir(dataFolder()).entryList({QStringLiteral("*.dat")}, QDir::Files).size(), files.size());

    // Once listed, they are not told of again: the start is over once they show.
    QVERIFY(vorenda.start());
    QVERIFY2(RunningVorenda::pressUntil(QStringLiteral("ctrl+F10"),
                                        [&] { return RunningVorenda::cabinetWindows().size() == files.size(); }),
             qPrintable(lastRun().join(QLatin1Char('\n'))));
    QVERIFY(vorenda.terminate());
    QVERIFY(!lastRun().join(QLatin1Char('\n')).contains(QLatin1String("The cabinet list was rebuilt")));
    QCOMPARE(vorenda.listedIds(), ids);
}

// A cabinet the user deletes leaves no file, and no kept copy, that a start would take in.
void TestLostCabinetsX11::deletedCabinetIsNotTakenInAgain()
{
    // With a status area the program runs on without a cabinet; without one it would
    // make a new one at once.
    TrayHost tray;
    QVERIFY(QTest::qWaitFor([&] { return tray.isReady(); }, 10000));
    writeList(vorenda.store() + QStringLiteral("Vorenda.dat"), {id});
    QVERIFY(write(vorenda.dataFile(id), cabinetFile(QStringLiteral("Gone"), 2)));
    QVERIFY(write(vorenda.dataFile(id) + QStringLiteral(".damaged-20261212-101010"), cabinetFile(QStringLiteral("Gone"), 1)));

    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    const QRect geometry = RunningVorenda::windowGeometry(RunningVorenda::waitForCabinet());
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("mousemove"), QString::number(geometry.center().x()),
                                     QString::number(geometry.y() + geometry.height() * 3 / 4)}));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("click"), QStringLiteral("3")}));
    const TextProbe::Window menu = probe.waitForWindow(QStringLiteral("PopupMenu"), QStringLiteral("Delete Cabinet"));
    QVERIFY(!menu.isNull());
    QVERIFY(RunningVorenda::clickAt(menu.rectOf(QStringLiteral("Delete Cabinet")).center()));
    const TextProbe::Window question = probe.waitForWindow(QString(), QStringLiteral("Yes"));
    QVERIFY(!question.isNull());
    QVERIFY(RunningVorenda::clickAt(question.rectOf(QStringLiteral("Yes")).center()));
    QVERIFY(QTest::qWaitFor([] { return RunningVorenda::cabinetWindows().isEmpty(); }, 10000));
    QVERIFY(vorenda.terminate());
    QVERIFY(vorenda.listedIds().isEmpty());
    QVERIFY(!QFile::exists(vorenda.dataFile(id)));
    QVERIFY(keptCopies(vorenda.dataFile(id)).isEmpty());

    // The next start, with another cabinet listed, opens that one alone.
    const QString other = QStringLiteral("0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b");
    writeList(vorenda.store() + QStringLiteral("Vorenda.dat"), {other});
    QVERIFY(write(vorenda.dataFile(other), cabinetFile(QStringLiteral("Kept"), 2)));
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QVERIFY(vorenda.terminate());
    QCOMPARE(vorenda.listedIds(), QStringList{other});
}

void TestLostCabinetsX11::killAfterTheStartKeepsWhatItMended_data()
{
    QTest::addColumn<bool>("listCut");
    QTest::newRow("unlisted cabinets") << false;
    // Cut after its first cabinet: the second is taken in as unlisted.
    QTest::newRow("a damaged list") << true;
}

// What a start took in or repaired is on disk before anything else happens: a crash
// right after it neither brings its message back nor leaves the list damaged.
void TestLostCabinetsX11::killAfterTheStartKeepsWhatItMended()
{
    QFETCH(bool, listCut);
    const QString list = vorenda.store() + QStringLiteral("Vorenda.dat");
    const QString other = QStringLiteral("0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b");
    const QStringList ids{id, other};
    for (int i = 0; i < ids.size(); ++i)
        QVERIFY(write(vorenda.dataFile(ids.at(i)), cabinetFile(QStringLiteral("Cabinet%1").arg(i), 2)));
    if (listCut) {
        writeList(list, ids);
        QByteArray bytes = read(list);
        bytes.truncate(bytes.indexOf(other.toLatin1()));
        QVERIFY(write(list, bytes));
    }

    vorenda.setEnvironment(QStringLiteral("VORENDA_KILL_AT"), QStringLiteral("list-read"));
    QVERIFY(vorenda.start());
    QVERIFY(vorenda.waitForKill());
    QCOMPARE(vorenda.listedIds(), ids);
    QCOMPARE(keptCopies(list).size(), listCut ? 1 : 0);

    vorenda.setEnvironment(QStringLiteral("VORENDA_KILL_AT"), QString());
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::pressUntil(QStringLiteral("ctrl+F10"),
                                       [&] { return RunningVorenda::cabinetWindows().size() == ids.size(); }));
    QVERIFY(vorenda.terminate());
    const QString run = lastRun().join(QLatin1Char('\n'));
    QVERIFY2(!run.contains(QLatin1String("The cabinet list was rebuilt")), qPrintable(run));
    QVERIFY(!run.contains(QLatin1String("is damaged at line")));
    QCOMPARE(vorenda.listedIds(), ids);
    for (const QString& listed : ids)
        QCOMPARE(RunningVorenda::itemsOf(vorenda.dataFile(listed)).size(), 2);
}

VORENDA_TEST_MAIN(TestLostCabinetsX11)

#include "tst_lostcabinets_x11.moc"
