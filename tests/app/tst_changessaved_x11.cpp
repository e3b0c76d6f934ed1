#include "ProbeFocus.h"
#include "RunningVorenda.h"
#include "ShelfMenuPanel.h"
#include "SmallFilesystem.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "WindowManagerRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <algorithm>
#include <cerrno>
#include <cstring>

// The real program on a real X server: a change made through a panel or a dialog is on
// disk by itself once its save has run, whether it lives in a cabinet's file, the main
// list or the settings file. What a kill leaves then (the files as they are while the
// program runs) is what an orderly quit leaves.
class TestChangesSavedX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void changeIsOnDiskBeforeTheQuit_data();
    void changeIsOnDiskBeforeTheQuit();
    void unwritableSettingsAreToldAndWrittenLater();

private:
    using Files = QMap<QString, QByteArray>;
    // The cabinet's file, the main list, the user's styles and the settings file, by
    // their names relative to the store ("Vorenda.conf" for the settings).
    Files storedFiles() const;
    static QStringList differing(const Files& a, const Files& b);
    // Opens Personalization at `page` from the cabinet's menu; true once the panel shows
    // `label` and has the focus.
    bool openPanel(const QString& cabinet, const QString& page, const QString& label) const;
    // Tabs to the button or check box `name` in the focused window and presses Space.
    bool pressOn(const QString& name) const;
    // Presses the button `name` until a window showing `label` comes: on a busy machine a
    // key can reach a page whose focus is still being handed on.
    bool pressUntilShown(const QString& name, const QString& label) const;
    // Clicks `name` in the window that shows `label`.
    bool clickIn(const QString& label, const QString& name) const;
    // Clicks the field beside `label` in the window that shows it, and types `text` over
    // what it holds once it has the focus.
    bool typeInto(const QString& label, const QString& text) const;
    // Ticks every check box the window showing `label` lists, on its page shown now; the
    // buttons that show `pages` are checkable too, and left alone.
    bool switchEveryCheckBox(const QString& label, const QStringList& pages) const;
    // Item Properties of the item "note", by F3 on it.
    bool openProperties(const QString& cabinet) const;
    bool waitUntilGone(const QString& label) const;

    bool setKioskPassword(const QString& cabinet);
    bool addTagToVocabulary(const QString& cabinet);
    bool deleteTagFromVocabulary(const QString& cabinet);
    bool addUserColor(const QString& cabinet);
    // The colour added in the Style page, the panel left open; closeStylePanel() ends it with OK.
    bool addColorInPanel(const QString& cabinet);
    bool closeStylePanel();
    bool changeHotkey(const QString& cabinet);
    bool switchPreferences(const QString& cabinet);
    bool resizeDocked(const QString& cabinet);
    bool typeNameInPlace(const QString& cabinet);

    // Whether a window shows a text that begins with `start` and holds `part`.
    bool shows(const QString& start, const QString& part) const;
    // That text; empty while none shows.
    QString noticeText(const QString& start, const QString& part) const;

    WindowManagerRun windowManager;
    RunningVorenda vorenda;
    // The settings file's folder, on a filesystem of its own while a test makes it read-only.
    bool settingsMounted = false;
    TextProbe probe;
};

namespace {

const QByteArray cabinetId = "0123456789abcdef0123456789abcdef";

QByteArray item(const QString& name, const QByteArray& tags)
{
    const QString target = TestEnvironment::instance()->root() + QLatin1Char('/') + name + QStringLiteral(".txt");
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return QByteArray();
    return "<Item name=\"" + name.toUtf8() + "\" type=\"0\"><target>" + QFile::encodeName(target) + "</target><tags>"
        + tags + "</tags></Item>";
}

QString settingsFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Vorenda/Vorenda.conf");
}

} // namespace

void TestChangesSavedX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QString error;
    QVERIFY2(windowManager.start(&error), qPrintable(error));
}

void TestChangesSavedX11::cleanup()
{
    if (std::exchange(settingsMounted, false)) {
        vorenda.stop();
        SmallFilesystem::unmount(QFileInfo(settingsFile()).absolutePath());
        QVERIFY(vorenda.configure());
    }
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
    vorenda.resetToFirstStart();
}

TestChangesSavedX11::Files TestChangesSavedX11::storedFiles() const
{
    Files files;
    const QDir store(vorenda.store());
    QDirIterator it(vorenda.store(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = store.relativeFilePath(it.next());
        // The lock and the pictures' cache are no data of the user's.
        if (relative == QLatin1String(".vorenda.lock") || relative.startsWith(QLatin1String("Cache/")))
            continue;
        QFile file(it.filePath());
        files.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
    }
    QFile settings(settingsFile());
    files.insert(QStringLiteral("Vorenda.conf"), settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray());
    return files;
}

QStringList TestChangesSavedX11::differing(const Files& a, const Files& b)
{
    QStringList names;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        if (b.value(it.key()) != it.value())
            names << it.key();
    }
    for (auto it = b.cbegin(); it != b.cend(); ++it) {
        if (!a.contains(it.key()))
            names << it.key();
    }
    return names;
}

bool TestChangesSavedX11::openPanel(const QString& cabinet, const QString& page, const QString& label) const
{
    // Keys go to the panel once it has taken the focus.
    return !openFromShelfMenu(probe, cabinet, {QStringLiteral("Personalize"), page}, label).isNull()
        && QTest::qWaitFor([&] { return !probe.window(QString(), label).focusRect().isNull(); }, 15000);
}

bool TestChangesSavedX11::pressOn(const QString& name) const
{
    return ProbeFocus::tabTo(probe, name, 60) && RunningVorenda::pressKeys({QStringLiteral("space")});
}

bool TestChangesSavedX11::pressUntilShown(const QString& name, const QString& label) const
{
    const auto shown = [&] { return !probe.window(QString(), label).isNull(); };
    for (int attempt = 0; attempt < 3 && !shown(); ++attempt) {
        if (pressOn(name) && QTest::qWaitFor(shown, 10000))
            return true;
    }
    return shown();
}

bool TestChangesSavedX11::clickIn(const QString& label, const QString& name) const
{
    const TextProbe::Window window = probe.waitForWindow(QString(), label);
    const QRect target = window.rectOf(name);
    if (target.isNull()) {
        qWarning("no \"%s\" beside \"%s\"", qPrintable(name), qPrintable(label));
        return false;
    }
    return RunningVorenda::clickAt(target.center());
}

bool TestChangesSavedX11::typeInto(const QString& label, const QString& text) const
{
    const QRect field = probe.waitForWindow(QString(), label).fieldBeside(label);
    if (field.isNull()) {
        qWarning("no field beside \"%s\"", qPrintable(label));
        return false;
    }
    return RunningVorenda::clickAt(field.center()) && probe.waitForFocusAt(field.center())
        && RunningVorenda::pressKeys({QStringLiteral("ctrl+a")})
        && RunningVorenda::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
}

bool TestChangesSavedX11::switchEveryCheckBox(const QString& label, const QStringList& pages) const
{
    // The panel may still be moved once the window manager's frame is known, and a page
    // may still slide: each box is found anew, in a window that has stood still, before it
    // is clicked.
    const auto places = [](const TextProbe::Window& window) {
        QList<QPair<QString, QRect>> list;
        for (const TextProbe::Node& node : window.nodes) {
            if (node.shown)
                list.append({node.name, node.rect});
        }
        return list;
    };
    const auto settled = [&] {
        TextProbe::Window window;
        // Still moving after the wait: the last look is used, and a click that misses shows.
        (void)QTest::qWaitFor(
            [&] {
                const TextProbe::Window before = probe.window(QString(), label);
                QTest::qWait(300);
                window = probe.window(QString(), label);
                return !window.isNull() && places(window) == places(before);
            },
            15000);
        return window;
    };
    QStringList boxes;
    const TextProbe::Window window = settled();
    for (const TextProbe::Node& node : window.nodes) {
        if (node.role == QLatin1String("CheckBox") && node.shown && window.rect().contains(node.rect)
            && !pages.contains(node.name))
            boxes << node.name;
    }
    if (boxes.isEmpty())
        qWarning("the window with \"%s\" lists no check box", qPrintable(label));
    for (const QString& box : boxes) {
        const QRect target = settled().rectOf(box);
        if (target.isNull() || !RunningVorenda::clickAt(target.center())) {
            qWarning("no check box \"%s\" beside \"%s\"", qPrintable(box), qPrintable(label));
            return false;
        }
    }
    return !boxes.isEmpty();
}

bool TestChangesSavedX11::openProperties(const QString& cabinet) const
{
    return RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), cabinet})
        && RunningVorenda::pressKeys({QStringLiteral("Home")}) && ProbeFocus::waitForFocusOn(probe, QStringLiteral("note"))
        && RunningVorenda::pressKeys({QStringLiteral("F3")}) && !probe.waitForWindow(QString(), QStringLiteral("Add Tag")).isNull()
        // The name field has the focus once the window has come.
        && QTest::qWaitFor(
               [&] { return !probe.window(QString(), QStringLiteral("Add Tag")).focusRect().isNull(); }, 15000);
}

bool TestChangesSavedX11::waitUntilGone(const QString& label) const
{
    if (QTest::qWaitFor([&] { return probe.window(QString(), label).isNull(); }, 15000))
        return true;
    qWarning("the window with \"%s\" stays", qPrintable(label));
    return false;
}

bool TestChangesSavedX11::setKioskPassword(const QString& cabinet)
{
    const QString kiosk = QStringLiteral("Show in kiosk mode.");
    const QString verify = QStringLiteral("Verify:");
    return openPanel(cabinet, QStringLiteral("General"), kiosk) && pressOn(kiosk) && pressUntilShown(QStringLiteral("Set Password..."), verify)
        && typeInto(verify, QStringLiteral("secret")) && typeInto(QStringLiteral("Password:"), QStringLiteral("secret"))
        && clickIn(verify, QStringLiteral("OK")) && waitUntilGone(verify) && clickIn(kiosk, QStringLiteral("OK"))
        && waitUntilGone(kiosk);
}

bool TestChangesSavedX11::addTagToVocabulary(const QString& cabinet)
{
    // Typed into the field before Add Tag, added, then taken off the item again: only the
    // vocabulary keeps it.
    const QString addTag = QStringLiteral("Add Tag");
    return openProperties(cabinet) && ProbeFocus::tabTo(probe, addTag)
        && ProbeFocus::pressUntil(probe, QStringLiteral("shift+Tab"),
                                  [&](const TextProbe::Window& window) {
                                      return ProbeFocus::focusedNode(window).name.trimmed() != addTag;
                                  })
        && RunningVorenda::xdotool({QStringLiteral("type"), QStringLiteral("delta")})
        && ProbeFocus::tabTo(probe, addTag) && RunningVorenda::pressKeys({QStringLiteral("Return")})
        && QTest::qWaitFor([&] { return probe.window(QString(), addTag).names().contains(QStringLiteral("delta")); },
                           15000)
        && clickIn(addTag, QStringLiteral("delta")) && clickIn(addTag, QStringLiteral("OK")) && waitUntilGone(addTag);
}

bool TestChangesSavedX11::deleteTagFromVocabulary(const QString& cabinet)
{
    const QString addTag = QStringLiteral("Add Tag");
    const auto onChip = [](const TextProbe::Window& window) {
        return ProbeFocus::focusedNode(window).role == QLatin1String("ListItem");
    };
    return openProperties(cabinet) && ProbeFocus::pressUntil(probe, QStringLiteral("Tab"), onChip)
        && RunningVorenda::pressKeys({QStringLiteral("End")}) && ProbeFocus::waitForFocusOn(probe, QStringLiteral("gamma"))
        && RunningVorenda::pressKeys({QStringLiteral("Delete")}) && clickIn(QStringLiteral("No"), QStringLiteral("Yes"))
        && waitUntilGone(QStringLiteral("No")) && clickIn(addTag, QStringLiteral("OK")) && waitUntilGone(addTag);
}

bool TestChangesSavedX11::addUserColor(const QString& cabinet)
{
    return addColorInPanel(cabinet) && closeStylePanel();
}

bool TestChangesSavedX11::addColorInPanel(const QString& cabinet)
{
    const QString add = QStringLiteral("Add New Color...");
    const QString html = QStringLiteral("HTML:");
    return openPanel(cabinet, QStringLiteral("Style"), add) && pressUntilShown(add, html) && typeInto(html, QStringLiteral("#123456"))
        && clickIn(html, QStringLiteral("OK")) && waitUntilGone(html);
}

bool TestChangesSavedX11::closeStylePanel()
{
    const QString add = QStringLiteral("Add New Color...");
    return clickIn(add, QStringLiteral("OK")) && waitUntilGone(add);
}

bool TestChangesSavedX11::changeHotkey(const QString& cabinet)
{
    const QString showAll = QStringLiteral("Show All Cabinets:");
    if (openFromShelfMenu(probe, cabinet, {QStringLiteral("Personalize"), QStringLiteral("Preferences...")}, showAll)
            .isNull())
        return false;
    // The fields stand right of their labels, past the widest of them.
    const TextProbe::Window panel = probe.window(QString(), showAll);
    int labelsEnd = 0;
    for (const char* label : {"Show All Cabinets:", "Hide All Cabinets:", "Quick Search:"})
        labelsEnd = qMax(labelsEnd, panel.rectOf(QLatin1String(label)).right());
    const QPoint field(labelsEnd + 30, panel.rectOf(showAll).center().y());
    return RunningVorenda::clickAt(field) && probe.waitForFocusAt(field)
        && RunningVorenda::pressKeys({QStringLiteral("ctrl+F7")}) && clickIn(showAll, QStringLiteral("OK"))
        && waitUntilGone(showAll);
}

bool TestChangesSavedX11::switchPreferences(const QString& cabinet)
{
    // Every check box of both pages, as the panel lists them.
    const QString general = QStringLiteral("Show All Cabinets:");
    const QString items = QStringLiteral("Animate items when hovering.");
    const QStringList pages{QStringLiteral("General"), QStringLiteral("Cabinet")};
    return !openFromShelfMenu(probe, cabinet, {QStringLiteral("Personalize"), QStringLiteral("Preferences...")}, general)
                .isNull()
        && switchEveryCheckBox(general, pages) && clickIn(general, QStringLiteral("Cabinet"))
        && !probe.waitForWindow(QString(), items).isNull() && switchEveryCheckBox(items, pages)
        && clickIn(items, QStringLiteral("OK")) && waitUntilGone(items);
}

bool TestChangesSavedX11::resizeDocked(const QString& cabinet)
{
    // Docked at the left edge and slid in by the hotkey: wider and lower, as by its border.
    const QRect frame = RunningVorenda::windowGeometry(cabinet);
    return frame.isValid()
        && RunningVorenda::xdotool({QStringLiteral("windowsize"), cabinet, QString::number(frame.width() + 60),
                                    QString::number(frame.height() - 40)});
}

bool TestChangesSavedX11::typeNameInPlace(const QString& cabinet)
{
    // F2 on the item, a new name typed, and neither Return nor a click elsewhere. The keys
    // reach the program in order: the editor is open before the typing comes.
    return RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), cabinet})
        && RunningVorenda::pressKeys({QStringLiteral("Home")}) && ProbeFocus::waitForFocusOn(probe, QStringLiteral("note"))
        && RunningVorenda::pressKeys({QStringLiteral("F2"), QStringLiteral("ctrl+a")})
        && RunningVorenda::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                                    QStringLiteral("Typed")});
}

void TestChangesSavedX11::changeIsOnDiskBeforeTheQuit_data()
{
    QTest::addColumn<int>("change");
    // The files the change lives in.
    QTest::addColumn<QStringList>("files");
    const QString list = QStringLiteral("Vorenda.dat");
    const QString cabinet = QStringLiteral("Data/") + QString::fromLatin1(cabinetId) + QStringLiteral(".dat");
    const QString settings = QStringLiteral("Vorenda.conf");
    QTest::newRow("kiosk password") << 0 << QStringList{list, cabinet};
    QTest::newRow("tag added to the vocabulary") << 1 << QStringList{list};
    QTest::newRow("tag deleted from the vocabulary") << 2 << QStringList{list, cabinet};
    // The new colour is chosen for the cabinet's background: its style is saved under a new id.
    QTest::newRow("user colour") << 3 << QStringList{settings, cabinet};
    QTest::newRow("hotkey") << 4 << QStringList{list};
    QTest::newRow("preferences' switches") << 5 << QStringList{list};
    QTest::newRow("docked cabinet resized") << 6 << QStringList{cabinet};
    QTest::newRow("name typed in place, not confirmed") << 7 << QStringList{cabinet};
}

void TestChangesSavedX11::changeIsOnDiskBeforeTheQuit()
{
    QFETCH(int, change);
    QFETCH(QStringList, files);
    QVERIFY(vorenda.configure());
    const QByteArray docked = change == 6 ? "<Attributes mode=\"1\" autohide=\"0\"/>" : "";
    QVERIFY(vorenda.seedCabinet(cabinetId, "<Window name=\"Mine\">" + docked + "<Hotkeys show=\"Ctrl+1\"/></Window>",
                                item(QStringLiteral("note"), "alpha") + item(QStringLiteral("other"), "beta,gamma")));
    // Once started and ended, the store is in the program's own form.
    QVERIFY(vorenda.runOnce());
    const QString cabinet = vorenda.startShowingCabinet(probe);
    QVERIFY(!cabinet.isEmpty());

    const Files before = storedFiles();
    using Make = bool (TestChangesSavedX11::*)(const QString&);
    const Make makes[] = {&TestChangesSavedX11::setKioskPassword, &TestChangesSavedX11::addTagToVocabulary,
                          &TestChangesSavedX11::deleteTagFromVocabulary, &TestChangesSavedX11::addUserColor,
                          &TestChangesSavedX11::changeHotkey, &TestChangesSavedX11::switchPreferences,
                          &TestChangesSavedX11::resizeDocked, &TestChangesSavedX11::typeNameInPlace};
    const bool made = (this->*makes[change])(cabinet);
    if (!made) {
        for (const TextProbe::Window& window : probe.windows())
            qWarning("shown: %s: %s", qPrintable(window.title()), qPrintable(window.names().join(QLatin1Char('|'))));
    }
    QVERIFY(made);
    // Until the files the change lives in are written, by its own save; a save that never
    // comes leaves them as they were, which the quit then shows.
    const bool written = QTest::qWaitFor(
        [&] {
            const Files now = storedFiles();
            return std::all_of(files.cbegin(), files.cend(),
                               [&](const QString& name) { return now.value(name) != before.value(name); });
        },
        30000);
    if (!written)
        qWarning("%s not written within 30 s of the change", qPrintable(files.join(QStringLiteral(", "))));
    // What a kill now would leave.
    const Files killed = storedFiles();
    if (change == 7) {
        const QString cabinetFile = files.first();
        QVERIFY2(killed.value(cabinetFile).contains("name=\"Typed\""), killed.value(cabinetFile).constData());
    }
    QVERIFY(vorenda.terminate());
    const Files quit = storedFiles();
    const QStringList lost = differing(killed, quit);
    for (const QString& name : lost)
        qWarning("%s\nkilled:\n%s\nquit:\n%s", qPrintable(name), killed.value(name).constData(),
                 quit.value(name).constData());
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("only the quit wrote ") + lost.join(QStringLiteral(", "))));
    for (const QString& name : files)
        QVERIFY2(quit.value(name) != before.value(name), qPrintable(name + QStringLiteral(" was not changed")));
}

bool TestChangesSavedX11::shows(const QString& start, const QString& part) const
{
    return !noticeText(start, part).isEmpty();
}

QString TestChangesSavedX11::noticeText(const QString& start, const QString& part) const
{
    for (const TextProbe::Window& window : probe.windows()) {
        for (const QString& name : window.names()) {
            if (name.startsWith(start) && name.contains(part))
                return name;
        }
    }
    return QString();
}

// A settings file that cannot be written (its filesystem read-only, as for any user): a
// change kept there is told as not saved, and once the file can be written again the
// change reaches it by itself, with no other change.
void TestChangesSavedX11::unwritableSettingsAreToldAndWrittenLater()
{
    const QString folder = QFileInfo(settingsFile()).absolutePath();
    QVERIFY(QDir().mkpath(folder));
    if (!SmallFilesystem::mount(folder, 1024 * 1024))
        QSKIP(qPrintable(QStringLiteral("no small filesystem: ") + SmallFilesystem::why()));
    settingsMounted = true;
    QVERIFY(vorenda.configure());
    QVERIFY(vorenda.seedCabinet(cabinetId, "<Window name=\"Mine\"><Hotkeys show=\"Ctrl+1\"/></Window>",
                                item(QStringLiteral("note"), "alpha")));
    QVERIFY(vorenda.runOnce());
    const QString cabinet = vorenda.startShowingCabinet(probe);
    QVERIFY(!cabinet.isEmpty());

    QVERIFY(SmallFilesystem::setReadOnly(folder, true));
    QVERIFY(addColorInPanel(cabinet));
    const QString told = QStringLiteral("Vorenda could not save the settings to %1").arg(settingsFile());
    const QString reason = QString::fromLocal8Bit(std::strerror(EROFS));
    // The save comes its delay after the change, with the panel still open: the notice
    // is answered first (it holds the panel's input while it waits), then the panel ends.
    QVERIFY2(QTest::qWaitFor([&] { return shows(told, reason); }, 60000), "the failed save of the settings is not told");
    QVERIFY(clickIn(noticeText(told, reason), QStringLiteral("OK")));
    QVERIFY(QTest::qWaitFor([&] { return !shows(told, reason); }, 15000));
    QVERIFY(closeStylePanel());
    // A quit while it fails asks, as for a cabinet; cancelled, the program goes on.
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), cabinet}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+q")}));
    QVERIFY(!probe.waitForWindow(QString(), QStringLiteral("Quit Anyway")).isNull());
    QVERIFY(shows(QStringLiteral("These files could not be saved"),
                  QStringLiteral("the settings (%1): %2").arg(settingsFile(), reason)));
    QVERIFY(RunningVorenda::clickWhenShown(probe, QString(), QStringLiteral("Cancel")));
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), QStringLiteral("Quit Anyway")).isNull(); }, 15000));
    QFile settings(settingsFile());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QByteArray before = settings.readAll();
    settings.close();

    QVERIFY(SmallFilesystem::setReadOnly(folder, false));
    const auto written = [&] {
        QFile now(settingsFile());
        return now.open(QIODevice::ReadOnly) && now.readAll() != before;
    };
    QVERIFY2(QTest::qWaitFor(written, 30000), "the settings were not written once they could be");
    // Told once: the spell of failures has ended, and no message came again.
    QVERIFY(!shows(told, reason));
    const QByteArray kept = [&] {
        QFile now(settingsFile());
        return now.open(QIODevice::ReadOnly) ? now.readAll() : QByteArray();
    }();
    QVERIFY(vorenda.terminate());
    QFile quit(settingsFile());
    QVERIFY(quit.open(QIODevice::ReadOnly));
    QCOMPARE(quit.readAll(), kept);
}

VORENDA_SMALL_FILESYSTEM_TEST_MAIN(TestChangesSavedX11)

#include "tst_changessaved_x11.moc"
