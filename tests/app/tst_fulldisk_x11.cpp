#include "RunningVorenda.h"
#include "SmallFilesystem.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "WindowManagerRun.h"
#include "X11Properties.h"

#include <QDir>
#include <QX11Info>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

// The real program with its store folder on a real filesystem that fills up while it
// runs: the saves at SIGTERM fail, the files of the last good save stay to the byte,
// the log says so, and the next start with room again finds everything. While the
// disk is full the cabinet's bar says so whatever the user does, and Ctrl+Q asks
// before it quits, above the panel it was pressed in, a question the user may cancel.
namespace {

const QString CabinetId = QStringLiteral("0123456789abcdef0123456789abcdef");

} // namespace

class TestFullDiskX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void fullDiskKeepsTheOldFiles();
    void failedSaveIsToldWhileRunning();
    void failedSaveStaysSaidUntilQuit();
    void quitQuestionCanBeCancelled_data();
    void quitQuestionCanBeCancelled();
    void quitQuestionStandsAboveThePanel_data();
    void quitQuestionStandsAboveThePanel();
    void reasonIsSaidInTheUsersLanguage_data();
    void reasonIsSaidInTheUsersLanguage();
    void storeMoveSavesWhatTheFullDiskRefused();
    void storeMoveToAFullDiskSaysWhatIsNotSaved();

private:
    // Every file below the store folder with its bytes, by path relative to it.
    QMap<QString, QByteArray> storeFiles() const;
    // A cabinet of six items, listed in the main data file.
    bool seedCabinet() const;
    // Starts the program on the seeded cabinet with a full disk, pastes an item that
    // cannot be saved and waits for the message that says so; the cabinet's window, or
    // empty when any of it failed.
    QString failOneSave();
    // Whether a shown window holds a text that `match` accepts.
    bool shows(const std::function<bool(const QString&)>& match) const;
    // Answers the message about the failed save with OK and waits until it has gone.
    bool answerMessage();
    // Chooses `folder` in Preferences > Change Store Folder... from the cabinet `window`'s menu.
    bool moveStoreTo(const QString& window, const QString& folder);

    RunningVorenda vorenda;
    TextProbe probe;
    bool mounted = false;
};

void TestFullDiskX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure(true));
    QVERIFY(QDir().mkpath(vorenda.store()));
    if (!SmallFilesystem::mount(vorenda.store(), 1024 * 1024))
        QSKIP(qPrintable(QStringLiteral("no small filesystem: ") + SmallFilesystem::why()));
    mounted = true;
}

void TestFullDiskX11::cleanup()
{
    vorenda.stop();
    // A store move wrote the new folder into the settings.
    QVERIFY(vorenda.configure(true));
    vorenda.useTextProbe(nullptr);
    vorenda.setLanguage(QStringLiteral("en"));
    SmallFilesystem::setReadOnly(vorenda.store(), false);
    QFile::remove(vorenda.store() + QStringLiteral("filler"));
}

void TestFullDiskX11::cleanupTestCase()
{
    if (mounted)
        SmallFilesystem::unmount(vorenda.store());
}

QMap<QString, QByteArray> TestFullDiskX11::storeFiles() const
{
    QMap<QString, QByteArray> files;
    QDirIterator it(vorenda.store(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.fileName().endsWith(QLatin1String("/filler")))
            continue;
        files.insert(QDir(vorenda.store()).relativeFilePath(file.fileName()),
                     file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
    }
    return files;
}

bool TestFullDiskX11::seedCabinet() const
{
    QByteArray items;
    for (int i = 1; i <= 6; ++i) {
        const QByteArray target = QFile::encodeName(TestEnvironment::instance()->root()) + "/notes-"
            + QByteArray::number(i) + ".txt";
        QFile note(QFile::decodeName(target));
        if (!note.open(QIODevice::WriteOnly) || note.write("note\n") != 5)
            return false;
        items += "<Item name=\"note " + QByteArray::number(i) + "\" type=\"0\"><target>" + target + "</target></Item>";
    }
    return vorenda.seedCabinet(CabinetId.toLatin1(), "<Window name=\"Mine\"/>", items);
}

bool TestFullDiskX11::shows(const std::function<bool(const QString&)>& match) const
{
    for (const TextProbe::Window& window : probe.windows()) {
        for (const QString& name : window.names()) {
            if (match(name))
                return true;
        }
    }
    return false;
}

void TestFullDiskX11::fullDiskKeepsTheOldFiles()
{
    QVERIFY(seedCabinet());

    // A first run with room writes the files in the program's own form.
    QVERIFY(vorenda.runOnce());
    QCOMPARE(vorenda.listedIds(), QStringList{CabinetId});
    QCOMPARE(RunningVorenda::itemsOf(vorenda.dataFile(CabinetId)).size(), 6);
    const QMap<QString, QByteArray> saved = storeFiles();
    QVERIFY(saved.contains(QStringLiteral("Vorenda.dat")));

    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QVERIFY(SmallFilesystem::fill(vorenda.store()));
    QVERIFY(vorenda.terminate());

    QCOMPARE(storeFiles(), saved);
    const QStringList lines = RunningVorenda::logLines();
    const int lastStart = lines.lastIndexOf(QStringLiteral("--- NEW SESSION STARTED ---"));
    const QStringList run = lines.mid(lastStart);
    QVERIFY2(run.contains(QStringLiteral("VorendaShelf (Mine): Saving failed!")),
             qPrintable(run.join(QLatin1Char('\n'))));
    QVERIFY2(run.contains(QStringLiteral("VorendaMain: Saving \"%1Vorenda.dat\" failed").arg(vorenda.store())),
             qPrintable(run.join(QLatin1Char('\n'))));
    QVERIFY(!run.contains(QStringLiteral("VorendaShelf (Mine): Done!")));
    QVERIFY(!run.contains(QStringLiteral("VorendaMain: Done!")));

    // With room again the same cabinet comes back whole.
    QVERIFY(QFile::remove(vorenda.store() + QStringLiteral("filler")));
    QVERIFY(vorenda.runOnce());
    QCOMPARE(vorenda.listedIds(), QStringList{CabinetId});
    QCOMPARE(RunningVorenda::itemsOf(vorenda.dataFile(CabinetId)).size(), 6);
}

QString TestFullDiskX11::failOneSave()
{
    vorenda.useTextProbe(&probe);
    if (!vorenda.start() || !RunningVorenda::showCabinetByHotkey())
        return QString();
    const QString cabinet = RunningVorenda::waitForCabinet();
    if (cabinet.isEmpty() || !SmallFilesystem::fill(vorenda.store()))
        return QString();
    const QString pasted = TestEnvironment::instance()->root() + QStringLiteral("/pasted.txt");
    QFile note(pasted);
    if (!note.open(QIODevice::WriteOnly) || note.write("pasted\n") < 0)
        return QString();
    note.close();
    if (!vorenda.holdOnClipboard({QUrl::fromLocalFile(pasted)}) || !RunningVorenda::pasteInto(cabinet))
        return QString();
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const QString said = QStringLiteral("Vorenda could not save the cabinet \"Mine\" to ");
    if (!QTest::qWaitFor([&] { return shows([&](const QString& name) { return name.startsWith(said) && name.contains(reason); }); },
                         60000))
        return QString();
    return cabinet;
}

// A change the disk has no room for: the cabinet says so in its status label and in a
// message, and an end of the session while the message waits still ends the program
// with the old files whole.
void TestFullDiskX11::failedSaveIsToldWhileRunning()
{
    QVERIFY(seedCabinet());
    QVERIFY(vorenda.runOnce());
    const QMap<QString, QByteArray> saved = storeFiles();

    QVERIFY(!failOneSave().isEmpty());
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    QVERIFY(shows([&](const QString& name) { return name == QStringLiteral("Not saved: ") + reason; }));

    QVERIFY(vorenda.terminate());
    QCOMPARE(storeFiles(), saved);
}

// The message answered, a click on the shelf and a search put back the counts, which
// before hid that the disk was still full; Ctrl+Q from the cabinet asks before it quits
// and tells what fits the cause, and quitting anyway leaves the old files whole.
void TestFullDiskX11::failedSaveStaysSaidUntilQuit()
{
    QVERIFY(seedCabinet());
    QVERIFY(vorenda.runOnce());
    const QMap<QString, QByteArray> saved = storeFiles();

    const QString cabinet = failOneSave();
    QVERIFY(!cabinet.isEmpty());
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    QVERIFY(answerMessage());

    const QRect geometry = RunningVorenda::windowGeometry(cabinet);
    QVERIFY(RunningVorenda::clickAt(QPoint(geometry.center().x(), geometry.y() + geometry.height() * 3 / 4)));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("100"),
                                     QStringLiteral("note 1")}));
    // The search for the whole text has shown its one match: the click and the search
    // have been handled, and the bar was updated in the same step as the match count.
    QVERIFY(!probe.waitForWindow(QString(), QStringLiteral("1 match"), 30000).isNull());
    const auto counts = [](const QString& name) { return name.contains(QLatin1String(" Items")); };
    QVERIFY(!shows(counts));
    QVERIFY(shows([&](const QString& name) { return name == QStringLiteral("Not saved: ") + reason; }));
    QVERIFY(RunningVorenda::saveScreenshot(RunningVorenda::grabScreen(geometry), QStringLiteral("failed-save-bar.png")));

    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+q")}));
    const QString advice = QStringLiteral("Make room on the disk, then try again.");
    const TextProbe::Window question = probe.waitForWindow(QString(), QStringLiteral("Quit Anyway"));
    QVERIFY(!question.isNull());
    QVERIFY(shows([&](const QString& name) { return name.startsWith(QLatin1String("These files could not be saved"))
                                                    && name.endsWith(advice); }));
    QVERIFY(RunningVorenda::saveScreenshot(RunningVorenda::settledGrab(question.rect()),
                                           QStringLiteral("failed-save-quit-question.png")));
    QVERIFY(RunningVorenda::clickAt(question.rectOf(QStringLiteral("Quit Anyway")).center()));
    QVERIFY(vorenda.waitForExit());
    QCOMPARE(storeFiles(), saved);
}

void TestFullDiskX11::quitQuestionCanBeCancelled_data()
{
    QTest::addColumn<bool>("byCloseButton");
    QTest::newRow("Escape") << false;
    QTest::newRow("close button") << true;
}

// The question is no trap: Escape or the window's close button cancels the quit, and
// the program runs on with the change unsaved and still said on the bar, so the user
// can make room; the next Ctrl+Q asks again.
void TestFullDiskX11::quitQuestionCanBeCancelled()
{
    QFETCH(bool, byCloseButton);
    QVERIFY(seedCabinet());
    const QString cabinet = failOneSave();
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(answerMessage());

    const QString notSaved = QStringLiteral("Not saved: ") + QString::fromLocal8Bit(std::strerror(ENOSPC));
    for (int asked = 1; asked <= 2; ++asked) {
        QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), cabinet}));
        QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+q")}));
        QVERIFY(!probe.waitForWindow(QString(), QStringLiteral("Quit Anyway")).isNull());
        QStringList windows;
        QVERIFY(QTest::qWaitFor([&] { return (windows = RunningVorenda::cabinetWindows()).size() == 2; }, 10000));
        windows.removeAll(cabinet);
        const QString question = windows.first();
        if (asked == 2)
            break;
        if (byCloseButton) {
            X11Properties::requestClose(xcb_window_t(question.toUInt()));
        } else {
            QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), question}));
            QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Escape")}));
        }
        QVERIFY(QTest::qWaitFor([&] { return RunningVorenda::cabinetWindows() == QStringList{cabinet}; }, 10000));
        QVERIFY(shows([&](const QString& name) { return name == notSaved; }));
    }
    const TextProbe::Window question = probe.waitForWindow(QString(), QStringLiteral("Quit Anyway"));
    QVERIFY(RunningVorenda::clickAt(question.rectOf(QStringLiteral("Quit Anyway")).center()));
    QVERIFY(vorenda.waitForExit());
}

void TestFullDiskX11::quitQuestionStandsAboveThePanel_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("panelTitle");
    for (const bool managed : {false, true}) {
        const char* const with = managed ? "window manager" : "no window manager";
        QTest::addRow("preferences, %s", with) << managed << QStringLiteral("Preferences...")
                                               << QStringLiteral("Vorenda Preferences");
        QTest::addRow("personalization, %s", with) << managed << QStringLiteral("General")
                                                   << QStringLiteral("Vorenda Personalization");
    }
}

// Ctrl+Q pressed in a panel with a save failing asks whether to quit anyway; the
// question shows above the panel, or the panel seems frozen.
void TestFullDiskX11::quitQuestionStandsAboveThePanel()
{
    QFETCH(bool, windowManager);
    QFETCH(QString, entry);
    QFETCH(QString, panelTitle);
    WindowManagerRun manager;
    QString error;
    if (windowManager)
        QVERIFY2(manager.start(&error), qPrintable(error));
    QVERIFY(seedCabinet());
    const QString cabinet = failOneSave();
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(answerMessage());

    // The panel, from the cabinet's menu: Personalize, then the entry.
    const QRect geometry = RunningVorenda::windowGeometry(cabinet);
    const QPoint free(geometry.center().x(), geometry.y() + geometry.height() * 3 / 4);
    QVERIFY(RunningVorenda::xdotool(
        {QStringLiteral("mousemove"), QString::number(free.x()), QString::number(free.y())}));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("click"), QStringLiteral("3")}));
    const TextProbe::Window menu = probe.waitForWindow(QStringLiteral("PopupMenu"), QStringLiteral("Personalize"));
    QVERIFY(!menu.isNull());
    QVERIFY(RunningVorenda::clickAt(menu.rectOf(QStringLiteral("Personalize")).center()));
    const TextProbe::Window submenu = probe.waitForWindow(QStringLiteral("PopupMenu"), entry);
    QVERIFY(!submenu.isNull());
    QVERIFY(RunningVorenda::clickAt(submenu.rectOf(entry).center()));
    const QString panel = RunningVorenda::waitForWindow(QStringLiteral("^") + panelTitle + QStringLiteral("$"));
    QVERIFY(!panel.isEmpty());

    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), panel}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+q")}));
    const TextProbe::Window question = probe.waitForWindow(QString(), QStringLiteral("Quit Anyway"));
    QVERIFY(!question.isNull());
    QStringList windows;
    QVERIFY(QTest::qWaitFor([&] { return (windows = RunningVorenda::cabinetWindows()).size() == 2; }, 10000));
    windows.removeAll(cabinet);
    const QString asked = windows.first();
    // Stacked above the panel once the window system has placed it (a window manager
    // restacks after the map).
    const auto above = [&] {
        const QStringList order = X11Properties::stackingOrder();
        return order.indexOf(asked) > order.indexOf(panel) && order.indexOf(panel) >= 0;
    };
    const QString said = X11Properties::stackingOrder().join(QLatin1Char(' ')) + QStringLiteral(" panel ") + panel;
    QVERIFY2(QTest::qWaitFor(above, 10000), qPrintable(said + QStringLiteral(" question ") + asked));
    QVERIFY(RunningVorenda::clickAt(question.rectOf(QStringLiteral("Quit Anyway")).center()));
    QVERIFY(vorenda.waitForExit());
}

void TestFullDiskX11::reasonIsSaidInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("bar");
    QTest::newRow("German, full") << "de" << false << "Nicht gespeichert: Kein Speicherplatz mehr auf dem Gerät";
    QTest::newRow("German, read-only") << "de" << true << "Nicht gespeichert: Das Dateisystem ist schreibgeschützt";
    QTest::newRow("Spanish, full") << "es" << false << "No guardado: No queda espacio en el dispositivo";
}

// Whether the disk is full (a cause Qt words in English of its own) or read-only (one
// the C library words), the bar and the message say it in the user's language.
void TestFullDiskX11::reasonIsSaidInTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, readOnly);
    QFETCH(QString, bar);
    QVERIFY(seedCabinet());
    QVERIFY(vorenda.setLanguage(language));
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    const QString cabinet = RunningVorenda::waitForCabinet();
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(readOnly ? SmallFilesystem::setReadOnly(vorenda.store(), true) : SmallFilesystem::fill(vorenda.store()));
    const QString pasted = TestEnvironment::instance()->root() + QStringLiteral("/pasted.txt");
    QFile note(pasted);
    QVERIFY(note.open(QIODevice::WriteOnly) && note.write("pasted\n") == 7);
    note.close();
    QVERIFY(vorenda.holdOnClipboard({QUrl::fromLocalFile(pasted)}));
    QVERIFY(RunningVorenda::pasteInto(cabinet));

    QVERIFY2(QTest::qWaitFor([&] { return shows([&](const QString& name) { return name == bar; }); }, 60000),
             qPrintable(bar));
    // The message names the same reason.
    const QString reason = bar.mid(bar.indexOf(QLatin1String(": ")) + 2);
    const auto message = [&](const QString& name) { return name != bar && name.contains(reason); };
    QVERIFY(QTest::qWaitFor([&] { return shows(message); }, 30000));
    QVERIFY(RunningVorenda::saveScreenshot(RunningVorenda::grabScreen(RunningVorenda::windowGeometry(cabinet)),
                                           QStringLiteral("failed-save-bar-%1%2.png")
                                               .arg(language, readOnly ? QStringLiteral("-read-only") : QString())));
    QVERIFY(vorenda.terminate());
}

bool TestFullDiskX11::moveStoreTo(const QString& window, const QString& folder)
{
    const QRect geometry = RunningVorenda::windowGeometry(window);
    return RunningVorenda::xdotool({QStringLiteral("mousemove"), QString::number(geometry.center().x()),
                                    QString::number(geometry.y() + geometry.height() * 3 / 4)})
        && RunningVorenda::xdotool({QStringLiteral("click"), QStringLiteral("3")})
        && RunningVorenda::clickWhenShown(probe, QStringLiteral("PopupMenu"), QStringLiteral("Personalize"))
        && RunningVorenda::clickWhenShown(probe, QStringLiteral("PopupMenu"), QStringLiteral("Preferences..."))
        && RunningVorenda::clickWhenShown(probe, QString(), QStringLiteral("Change Store Folder..."))
        && !probe.waitForWindow(QString(), QStringLiteral("Select Folder"), 30000).isNull()
        // The chooser's name field has the focus: a whole path there chooses that folder.
        && RunningVorenda::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), folder})
        && RunningVorenda::pressKeys({QStringLiteral("Return")});
}

bool TestFullDiskX11::answerMessage()
{
    return RunningVorenda::clickWhenShown(probe, QString(), QStringLiteral("OK"))
        && QTest::qWaitFor([&] { return probe.window(QString(), QStringLiteral("OK")).isNull(); }, 10000);
}

// The store moves to a folder with room while a change waits unsaved on the full disk:
// the move saves it into the new store, the bar shows the counts again, and a kill
// right after the move loses nothing. Before, the copy lacked the change, the bar hid
// that it was unsaved, and the quit question named the old folder.
void TestFullDiskX11::storeMoveSavesWhatTheFullDiskRefused()
{
    QVERIFY(seedCabinet());
    QVERIFY(vorenda.runOnce());
    const QMap<QString, QByteArray> saved = storeFiles();

    const QString cabinet = failOneSave();
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(answerMessage());

    // Personalize > Preferences... from the cabinet's menu, then Change Store Folder...
    const QString moved = TestEnvironment::instance()->root() + QStringLiteral("/moved-store");
    QVERIFY(QDir(moved).removeRecursively() && QDir().mkpath(moved));
    QVERIFY(moveStoreTo(cabinet, moved));

    QVERIFY(!probe.waitForWindow(QString(), QStringLiteral("The Store Folder was successfully moved to the new location!"),
                                 60000)
                 .isNull());
    const auto counts = [](const QString& name) { return name == QLatin1String("0 Categories, 7 Items"); };
    // The move saved the cabinet before it said so: the bar showed the counts already.
    QVERIFY(shows(counts));
    QVERIFY(!shows([](const QString& name) { return name.startsWith(QLatin1String("Not saved")); }));

    // Killed now, nothing the user had is lost: the new store holds all seven items.
    vorenda.stop();
    QCOMPARE(RunningVorenda::itemsOf(moved + QStringLiteral("/Data/") + CabinetId + QStringLiteral(".dat")).size(), 7);
    QCOMPARE(RunningVorenda::cabinetIdsIn(moved + QStringLiteral("/Vorenda.dat")), QStringList{CabinetId});
    QCOMPARE(storeFiles(), saved);
}

// The new store has room for the copy, but not for the saves after it: the move says
// which files are not saved, by their paths in the store now in use; the bar keeps
// saying so; the quit question names those paths, and once there is room its Try Again
// saves everything and quits.
void TestFullDiskX11::storeMoveToAFullDiskSaysWhatIsNotSaved()
{
    QVERIFY(seedCabinet());
    QVERIFY(vorenda.runOnce());

    const QString cabinet = failOneSave();
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(answerMessage());
    // The old disk has room again; the change stays unsaved until a save runs.
    QVERIFY(QFile::remove(vorenda.store() + QStringLiteral("filler")));

    // A second small disk with room for the copy, page by page, and not one page more.
    const QString moved = TestEnvironment::instance()->root() + QStringLiteral("/full-store");
    QVERIFY(QDir().mkpath(moved));
    QVERIFY(SmallFilesystem::mount(moved, 1024 * 1024));
    qint64 pages = 0;
    for (const QByteArray& bytes : storeFiles())
        pages += (bytes.size() + 4095) / 4096;
    QVERIFY(SmallFilesystem::fill(moved, pages * 4096));
    QVERIFY(moveStoreTo(cabinet, moved));

    const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const QString movedFile = moved + QStringLiteral("/Data/") + CabinetId + QStringLiteral(".dat");
    const auto saysNotSaved = [&](const QString& name) {
        return name.startsWith(QLatin1String("The Store Folder was moved to the new location, but these files could "
                                             "not be saved there:"))
            && name.contains(movedFile) && name.contains(reason) && !name.contains(vorenda.store());
    };
    // The message, beside the preferences, which have an OK of their own.
    const auto message = [&] {
        for (const TextProbe::Window& window : probe.windows()) {
            const QStringList names = window.names();
            if (std::any_of(names.cbegin(), names.cend(), saysNotSaved))
                return window;
        }
        return TextProbe::Window();
    };
    QVERIFY(QTest::qWaitFor([&] { return !message().isNull(); }, 60000));
    QVERIFY(shows([&](const QString& name) { return name == QStringLiteral("Not saved: ") + reason; }));
    QVERIFY(RunningVorenda::clickAt(message().rectOf(QStringLiteral("OK")).center()));
    QVERIFY(QTest::qWaitFor([&] { return message().isNull(); }, 10000));

    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), cabinet}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+q")}));
    const TextProbe::Window question = probe.waitForWindow(QString(), QStringLiteral("Try Again"), 30000);
    QVERIFY(!question.isNull());
    QVERIFY(shows([&](const QString& name) {
        return name.startsWith(QLatin1String("These files could not be saved")) && name.contains(movedFile)
            && !name.contains(vorenda.store());
    }));
    QVERIFY(QFile::remove(moved + QStringLiteral("/filler")));
    QVERIFY(RunningVorenda::clickAt(question.rectOf(QStringLiteral("Try Again")).center()));
    QVERIFY(vorenda.waitForExit());
    QCOMPARE(RunningVorenda::itemsOf(movedFile).size(), 7);
    QCOMPARE(RunningVorenda::cabinetIdsIn(moved + QStringLiteral("/Vorenda.dat")), QStringList{CabinetId});
    SmallFilesystem::unmount(moved);
}

VORENDA_SMALL_FILESYSTEM_TEST_MAIN(TestFullDiskX11)

#include "tst_fulldisk_x11.moc"
