#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <sys/stat.h>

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
    void categoryNameTypedInPlaceIsSaved_data();
    void categoryNameTypedInPlaceIsSaved();
    void itemsCutAndPastedAreNeverInNeitherFile_data();
    void itemsCutAndPastedAreNeverInNeitherFile();
    void itemDraggedToAnotherCabinetIsNeverInNeitherFile_data();
    void itemDraggedToAnotherCabinetIsNeverInNeitherFile();
    void deletedCabinetLeavesTheListBeforeItsFileGoes();
    void itemsPastedIntoACabinetThatCannotBeSavedStayInTheirOwn();
    void startLeavesAnUnchangedCabinetFileAlone();

private:
    // Every cabinet file in the store's data folder, by id.
    QStringList cabinetFiles() const;
    // The list names no cabinet without its file.
    void verifyListedCabinetsHaveFiles() const;
    // A store of the cabinets `names` (ids "<n>" repeated), side by side on the screen,
    // each with `categories` (<Category> and <Item> elements) and the items `items`.
    bool seed(const QStringList& names, const QList<QByteArray>& contents) const;
    static QString idOf(int index) { return QString(32, QLatin1Char('a' + index)); }
    static QByteArray items(const QString& prefix, int count);
    // Starts the program on the seeded store and shows its `count` cabinets; their
    // windows, in the order of their places from the left.
    QStringList startShowing(int count);
    // Right-clicks low in `window` and clicks `entry` of the menu.
    bool chooseFromMenu(const QString& window, const QString& entry) const;
    QStringList savedNames(int index) const;
    // How often `line` was logged since the last start: the log holds every earlier
    // test's lines too.
    int logCount(const QString& line) const;

    RunningVorenda vorenda;
    TextProbe probe;
    int linesBeforeStart = 0;
};

void TestCrashSafetyX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
}

void TestCrashSafetyX11::cleanup()
{
    vorenda.setEnvironment(QStringLiteral("VORENDA_KILL_AT"), QString());
    vorenda.useTextProbe(nullptr);
    vorenda.resetToFirstStart();
}

void TestCrashSafetyX11::verifyListedCabinetsHaveFiles() const
{
    const QStringList files = cabinetFiles();
    for (const QString& id : vorenda.listedIds())
        QVERIFY2(files.contains(id), qPrintable(QStringLiteral("%1 is listed without a file").arg(id)));
}

QByteArray TestCrashSafetyX11::items(const QString& prefix, int count)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i) {
        const QByteArray name = prefix.toUtf8() + ' ' + QByteArray::number(i);
        bytes += "<Item name=\"" + name + "\" type=\"0\"><target>/srv/none/" + name + "</target></Item>\n";
    }
    return bytes;
}

bool TestCrashSafetyX11::seed(const QStringList& names, const QList<QByteArray>& contents) const
{
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QByteArray list;
    for (int i = 0; i < names.size(); ++i) {
        list += "<Cabinet id=\"" + idOf(i).toLatin1() + "\"/>";
        // Floating side by side, never hiding by themselves.
        const QByteArray rect = "x=\"" + QByteArray::number(20 + i * 460) + "\" y=\"40\" width=\"420\" height=\"520\"";
        const QByteArray file =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-CabinetData>\n<Root><Settings><Window name=\""
            + names.at(i).toUtf8() + "\" mode=\"0\"><Attributes mode=\"0\" autohide=\"0\"/><Shown " + rect
            + "/><Undocked " + rect + "/><Hotkeys show=\"Ctrl+" + QByteArray::number(i + 1)
            + "\"/></Window></Settings>\n" + contents.at(i) + "</Root>\n";
        if (!QDir().mkpath(vorenda.store() + QStringLiteral("Data")) || !write(vorenda.dataFile(idOf(i)), file))
            return false;
    }
    return write(vorenda.store() + QStringLiteral("Vorenda.dat"),
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n<Root><Cabinets>" + list
                     + "</Cabinets></Root>\n");
}

QStringList TestCrashSafetyX11::startShowing(int count)
{
    vorenda.useTextProbe(&probe);
    linesBeforeStart = RunningVorenda::logLines().size();
    if (!vorenda.configure(true) || !vorenda.start())
        return {};
    // Shown once the program has bound its keys; a start writes no cabinet it did not change.
    if (!RunningVorenda::pressUntil(QStringLiteral("ctrl+F10"),
                                    [count] { return RunningVorenda::cabinetWindows().size() == count; }))
        return {};
    QStringList windows = RunningVorenda::cabinetWindows();
    std::sort(windows.begin(), windows.end(), [](const QString& a, const QString& b) {
        return RunningVorenda::windowGeometry(a).x() < RunningVorenda::windowGeometry(b).x();
    });
    return windows;
}

bool TestCrashSafetyX11::chooseFromMenu(const QString& window, const QString& entry) const
{
    TextProbe::Window menu;
    const auto low = [&window]() -> std::optional<QPoint> {
        if (!RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}))
            return std::nullopt;
        const QRect geometry = RunningVorenda::windowGeometry(window);
        return QPoint(geometry.center().x(), geometry.y() + geometry.height() * 3 / 4);
    };
    const auto menuShows = [&] {
        menu = probe.waitForWindow(QStringLiteral("PopupMenu"), entry, 8000);
        return !menu.isNull();
    };
    return RunningVorenda::rightClickUntilMenu(low, menuShows) && RunningVorenda::clickAt(menu.rectOf(entry).center());
}

QStringList TestCrashSafetyX11::savedNames(int index) const
{
    QStringList names;
    for (const RunningVorenda::SavedItem& item : RunningVorenda::itemsOf(vorenda.dataFile(idOf(index))))
        names << item.name;
    return names;
}

int TestCrashSafetyX11::logCount(const QString& line) const
{
    return RunningVorenda::logLines().mid(linesBeforeStart).count(line);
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

void TestCrashSafetyX11::categoryNameTypedInPlaceIsSaved_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("entry");
    QTest::newRow("renamed") << QByteArray("<Category name=\"Old\" key=\"0\" expand=\"1\">\n" + items(QStringLiteral("Doc"), 3)
                                            + "</Category>\n")
                             << QStringLiteral("Rename 'Old'");
    QTest::newRow("new") << QByteArray("<Uncategorized>\n" + items(QStringLiteral("Doc"), 3) + "</Uncategorized>\n")
                         << QStringLiteral("New Category");
}

// A name typed in place reaches the file by itself, within the save's delay: a kill then
// finds it there.
void TestCrashSafetyX11::categoryNameTypedInPlaceIsSaved()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, entry);
    QVERIFY(seed({QStringLiteral("One")}, {contents}));
    const QStringList windows = startShowing(1);
    QCOMPARE(windows.size(), 1);
    QVERIFY(chooseFromMenu(windows.first(), entry));
    // The editor opens on the name, which the typing replaces.
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+a")}));
    QVERIFY(RunningVorenda::xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("Fresh")}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Return")}));
    const QString file = vorenda.dataFile(idOf(0));
    QTRY_COMPARE_WITH_TIMEOUT(RunningVorenda::attributeValues(file, QStringLiteral("Category"), QStringLiteral("name")),
                              QStringList{QStringLiteral("Fresh")}, 30000);
    vorenda.stop();
    QCOMPARE(RunningVorenda::attributeValues(file, QStringLiteral("Category"), QStringLiteral("name")),
             QStringList{QStringLiteral("Fresh")});
    QCOMPARE(savedNames(0).size(), 3);
    verifyListedCabinetsHaveFiles();
}

void TestCrashSafetyX11::itemsCutAndPastedAreNeverInNeitherFile_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<bool>("standingThere"); // the target holds them already: the paste adds none
    QTest::newRow("killed after the cut's save") << QStringLiteral("cut saved") << false;
    QTest::newRow("killed between the target's save and the source's") << QStringLiteral("moved-items-saved-at-target")
                                                                       << false;
    QTest::newRow("killed after both saves") << QStringLiteral("both saved") << false;
    QTest::newRow("standing there already, killed after both saves") << QStringLiteral("moved-items-saved") << true;
}

// Five items cut in one cabinet (Remove answered) and pasted into another: whenever the
// program is killed, each of them is in one of the files, or in both.
void TestCrashSafetyX11::itemsCutAndPastedAreNeverInNeitherFile()
{
    QFETCH(QString, moment);
    QFETCH(bool, standingThere);
    const QStringList moved{QStringLiteral("One 1"), QStringLiteral("One 2"), QStringLiteral("One 3"),
                            QStringLiteral("One 4"), QStringLiteral("One 5")};
    const QByteArray twins = standingThere ? items(QStringLiteral("One"), 5) : QByteArray();
    QVERIFY(seed({QStringLiteral("One"), QStringLiteral("Two")},
                 {"<Uncategorized>\n" + items(QStringLiteral("One"), 5) + "</Uncategorized>\n",
                  "<Uncategorized>\n" + twins + items(QStringLiteral("Two"), 1) + "</Uncategorized>\n"}));
    const bool killPoint = moment.startsWith(QLatin1String("moved-"));
    if (killPoint)
        vorenda.setEnvironment(QStringLiteral("VORENDA_KILL_AT"), moment);
    const QStringList windows = startShowing(2);
    QCOMPARE(windows.size(), 2);
    const QString sourceDone = QStringLiteral("VorendaShelf (One): Done!");
    const int savedBefore = logCount(sourceDone);
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.at(0)}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+x")}));
    const TextProbe::Window question = probe.waitForWindow(QString(), QStringLiteral("Remove"));
    QVERIFY(!question.isNull());
    QVERIFY(RunningVorenda::clickAt(question.rectOf(QStringLiteral("Remove")).center()));
    if (moment == QLatin1String("cut saved")) {
        // Cut alone: the clipboard holds them, and so does the file.
        QTRY_VERIFY_WITH_TIMEOUT(logCount(sourceDone) > savedBefore, 30000);
        vorenda.stop();
        QCOMPARE(savedNames(0), moved);
        verifyListedCabinetsHaveFiles();
        return;
    }

    QVERIFY(RunningVorenda::pasteInto(windows.at(1)));
    if (killPoint) {
        QVERIFY2(vorenda.waitForKill(), qPrintable(RunningVorenda::logLines().join(QLatin1Char('\n'))));
        // Killed once both files were saved: the source holds them no more.
        QCOMPARE(savedNames(0), moment == QLatin1String("moved-items-saved") ? QStringList() : moved);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(savedNames(0).isEmpty(), 30000);
        vorenda.stop();
    }
    QStringList target = savedNames(1);
    target.sort();
    QCOMPARE(target, moved + QStringList{QStringLiteral("Two 1")});
    verifyListedCabinetsHaveFiles();
}

void TestCrashSafetyX11::itemDraggedToAnotherCabinetIsNeverInNeitherFile_data()
{
    QTest::addColumn<QString>("killAt");
    QTest::newRow("killed between the target's save and the source's") << QStringLiteral("moved-items-saved-at-target");
    QTest::newRow("killed after both saves") << QString();
}

// An item dragged from one cabinet onto another with the mouse.
void TestCrashSafetyX11::itemDraggedToAnotherCabinetIsNeverInNeitherFile()
{
    QFETCH(QString, killAt);
    QVERIFY(seed({QStringLiteral("One"), QStringLiteral("Two")},
                 {"<Uncategorized>\n" + items(QStringLiteral("One"), 1) + "</Uncategorized>\n", QByteArray()}));
    if (!killAt.isEmpty())
        vorenda.setEnvironment(QStringLiteral("VORENDA_KILL_AT"), killAt);
    const QStringList windows = startShowing(2);
    QCOMPARE(windows.size(), 2);

    // The item is what the cabinet with it shows more than the empty one.
    const QRect source = RunningVorenda::windowGeometry(windows.at(0));
    const QRect target = RunningVorenda::windowGeometry(windows.at(1));
    QCOMPARE(source.size(), target.size());
    QRect item;
    QVERIFY(QTest::qWaitFor(
        [&] {
            item = RunningVorenda::changedArea(RunningVorenda::grabWindow(windows.at(1)),
                                               RunningVorenda::grabWindow(windows.at(0)));
            // Below the bars, where the name of the cabinet differs too.
            return item.width() >= 24 && item.height() >= 24 && item.top() > source.height() / 8;
        },
        20000));
    const QPoint from = source.topLeft() + item.center();
    const QPoint to(target.center().x(), target.y() + target.height() * 3 / 4);
    const auto pointer = [](const QStringList& arguments) {
        const bool done = RunningVorenda::xdotool(arguments);
        QTest::qWait(200);
        return done;
    };
    QVERIFY(pointer({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())}));
    QVERIFY(pointer({QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 12; ++step) {
        const QPoint at = from + (to - from) * step / 12;
        QVERIFY(pointer({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}));
    }
    QVERIFY(pointer({QStringLiteral("mouseup"), QStringLiteral("1")}));

    if (!killAt.isEmpty()) {
        QVERIFY2(vorenda.waitForKill(), qPrintable(RunningVorenda::logLines().join(QLatin1Char('\n'))));
        QCOMPARE(savedNames(0), QStringList{QStringLiteral("One 1")});
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(savedNames(0).isEmpty(), 30000);
        vorenda.stop();
    }
    QCOMPARE(savedNames(1), QStringList{QStringLiteral("One 1")});
    verifyListedCabinetsHaveFiles();
}

// Killed between the two steps of a deletion, the list no longer names the cabinet
// while its file is still there: the next start takes it in again, whole.
void TestCrashSafetyX11::deletedCabinetLeavesTheListBeforeItsFileGoes()
{
    QVERIFY(seed({QStringLiteral("One"), QStringLiteral("Two")},
                 {"<Uncategorized>\n" + items(QStringLiteral("One"), 2) + "</Uncategorized>\n",
                  "<Uncategorized>\n" + items(QStringLiteral("Two"), 2) + "</Uncategorized>\n"}));
    vorenda.setEnvironment(QStringLiteral("VORENDA_KILL_AT"), QStringLiteral("deleted-cabinet-unlisted"));
    const QStringList windows = startShowing(2);
    QCOMPARE(windows.size(), 2);
    QVERIFY(chooseFromMenu(windows.at(0), QStringLiteral("Delete Cabinet")));
    const TextProbe::Window question = probe.waitForWindow(QString(), QStringLiteral("Yes"));
    QVERIFY(!question.isNull());
    QVERIFY(RunningVorenda::clickAt(question.rectOf(QStringLiteral("Yes")).center()));
    QVERIFY(vorenda.waitForKill());
    QCOMPARE(vorenda.listedIds(), QStringList{idOf(1)});
    QCOMPARE(savedNames(0), (QStringList{QStringLiteral("One 1"), QStringLiteral("One 2")}));
    verifyListedCabinetsHaveFiles();
}

// The target's file gave way to a folder: the pasted items go back to the cabinet they
// were cut from, the user is told, and that cabinet's next save keeps them: a kill then
// finds them there.
void TestCrashSafetyX11::itemsPastedIntoACabinetThatCannotBeSavedStayInTheirOwn()
{
    const QStringList moved{QStringLiteral("One 1"), QStringLiteral("One 2")};
    QVERIFY(seed({QStringLiteral("One"), QStringLiteral("Two")},
                 {"<Uncategorized>\n" + items(QStringLiteral("One"), 2) + "</Uncategorized>\n", QByteArray()}));
    const QStringList windows = startShowing(2);
    QCOMPARE(windows.size(), 2);
    const QString sourceDone = QStringLiteral("VorendaShelf (One): Done!");
    const QString target = vorenda.dataFile(idOf(1));
    QVERIFY(QFile::remove(target) && QDir().mkpath(target));

    int savedBefore = logCount(sourceDone);
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.at(0)}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+x")}));
    const TextProbe::Window question = probe.waitForWindow(QString(), QStringLiteral("Remove"));
    QVERIFY(!question.isNull());
    QVERIFY(RunningVorenda::clickAt(question.rectOf(QStringLiteral("Remove")).center()));
    // The cut's own save is over: the one awaited below is the save after the paste.
    QTRY_VERIFY_WITH_TIMEOUT(logCount(sourceDone) > savedBefore, 30000);
    savedBefore = logCount(sourceDone);
    QVERIFY(RunningVorenda::pasteInto(windows.at(1)));

    const QString told = QStringLiteral("The items were not moved: the cabinet \"Two\" cannot be saved. These stayed in the "
                                        "cabinet \"One\": \"One 1\", \"One 2\".");
    QVERIFY(!probe.waitForWindow(QString(), told, 60000).isNull());
    QTRY_VERIFY_WITH_TIMEOUT(logCount(sourceDone) > savedBefore, 30000);
    vorenda.stop();
    QCOMPARE(savedNames(0), moved);
    QVERIFY(QFileInfo(target).isDir());
}

// A start writes no cabinet it did not change: a kill then can cost it nothing, and a
// large store costs no saves. The file keeps its bytes, its inode and its time, while
// the change of another cabinet is saved.
void TestCrashSafetyX11::startLeavesAnUnchangedCabinetFileAlone()
{
    QVERIFY(seed({QStringLiteral("One"), QStringLiteral("Two")},
                 {"<Uncategorized>\n" + items(QStringLiteral("One"), 3) + "</Uncategorized>\n",
                  "<Uncategorized>\n" + items(QStringLiteral("Two"), 1) + "</Uncategorized>\n"}));
    // The first start's orderly end writes both files as the program writes them.
    QCOMPARE(startShowing(2).size(), 2);
    QVERIFY(vorenda.terminate());
    const QString file = vorenda.dataFile(idOf(0));
    const auto readFile = [&file] {
        QFile data(file);
        return data.open(QIODevice::ReadOnly) ? data.readAll() : QByteArray();
    };
    struct stat before = {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &before), 0);
    const QByteArray bytes = readFile();
    QVERIFY(bytes.contains("One 3"));
    const QString oneSaving = QStringLiteral("VorendaShelf (One): Saving...");
    const QString twoDone = QStringLiteral("VorendaShelf (Two): Done!");

    // Two is moved: its save comes after any that the start would have made of One.
    const QStringList windows = startShowing(2);
    QCOMPARE(windows.size(), 2);
    const int twoSavedBefore = logCount(twoDone);
    const QRect place = RunningVorenda::windowGeometry(windows.at(1));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowmove"), windows.at(1), QString::number(place.x() + 40),
                                     QString::number(place.y() + 30)}));
    QTRY_VERIFY_WITH_TIMEOUT(logCount(twoDone) > twoSavedBefore, 30000);
    // Counted since this start: One was not saved at all.
    QCOMPARE(logCount(oneSaving), 0);
    struct stat after = {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(readFile(), bytes);
    vorenda.stop();
}

VORENDA_TEST_MAIN(TestCrashSafetyX11)

#include "tst_crashsafety_x11.moc"
