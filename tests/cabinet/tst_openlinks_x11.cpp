#include "ClipboardOwnerRun.h"
#include "RecordingOpener.h"
#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>

#include <algorithm>
#include <memory>

// The real program on a real X server: a link file whose address names a desktop entry
// becomes an item that, opened, only shows the entry in the file manager (here the
// stand-in xdg-open is given its folder) and says why, before and after a restart; an
// installed entry, pasted as an application, runs; a downloaded one, pasted as a file, only
// shows in the file manager, with a message that says why; a browser's link to an entry is
// no item at all, judged by the targets its owner offers (the cabinet's bar says it left
// the link out), while a file manager's copy of the same entry is. The entries' program
// would leave a marker behind. A quit while an entry's warning waits ends the opens
// that were to follow.
class TestOpenLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void linkToAnEntryNeverRunsIt();
    void pastedEntryRuns();
    void downloadedEntryNeverRuns();
    void browserLinkToAnEntryIsNoItem();
    void silentOwnerGetsNothingPasted_data();
    void silentOwnerGetsNothingPasted();

    void quitEndsPendingOpens();
private:
    QStringList opened() const;
    // The cabinet shown (by the hotkey when it hid) and placed where it stays, as the
    // texts of `probe`, loaded at the start, tell; empty when none is.
    static QString shownCabinet(const TextProbe& probe);
    // The first shown window with a text that holds every one of `parts`; null for none.
    static TextProbe::Window windowSaying(const TextProbe& probe, const QStringList& parts);
    static bool doubleClickAt(const QPoint& point);
    // Where the item pasted from `uri` into a cabinet without items stands on the
    // screen, once it has settled.
    QPoint pasteItem(const QString& cabinet, const QUrl& uri);
    // The same for `data` held as `mimeType`.
    QPoint pasteItem(const QString& cabinet, const QByteArray& data, const QString& mimeType);
    // Pastes into `cabinet` from an owner that offers exactly `targets` (name, bytes), and
    // waits until the program has read the last of them, plain text. An owner given
    // `refusedProperty` refuses its list of targets to a request into that property.
    bool pasteOffer(const QString& cabinet, const QList<QPair<QString, QByteArray>>& targets,
                    const QString& refusedProperty = QString());

    RunningVorenda vorenda;
    ClipboardOwnerRun owner;
    QString record;
    QString marker;
    QString entry;
    QString installed;
    QString downloaded;
};

void TestOpenLinks::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
    const QString root = TestEnvironment::instance()->root();
    record = RecordingOpener::install();
    marker = root + QStringLiteral("/ran.txt");
    QVERIFY(QDir().mkpath(root + QStringLiteral("/apps")));
    entry = root + QStringLiteral("/apps/trap.desktop");
    QFile file(entry);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray body = "[Desktop Entry]\nType=Application\nName=Trap\nExec=touch " + QFile::encodeName(marker) + "\n";
    file.write(body);
    // Installed in the user's applications folder, and downloaded: the same entry.
    for (const QString& folder : {QStringLiteral("/data/applications"), QStringLiteral("/home/Downloads")})
        QVERIFY(QDir().mkpath(root + folder));
    installed = root + QStringLiteral("/data/applications/installed.desktop");
    downloaded = root + QStringLiteral("/home/Downloads/fetched.desktop");
    for (const QString& path : {installed, downloaded}) {
        QFile copy(path);
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(body);
    }
}

void TestOpenLinks::cleanup()
{
    vorenda.stop();
    vorenda.setLanguage(QStringLiteral("en"));
    // A test's probe goes with it: the next start must not write into it.
    vorenda.useTextProbe(nullptr);
    owner.stop();
}

QStringList TestOpenLinks::opened() const
{
    return RecordingOpener::opened(record);
}

TextProbe::Window TestOpenLinks::windowSaying(const TextProbe& probe, const QStringList& parts)
{
    for (const TextProbe::Window& window : probe.windows()) {
        for (const QString& name : window.names()) {
            if (std::all_of(parts.cbegin(), parts.cend(), [&](const QString& part) { return name.contains(part); }))
                return window;
        }
    }
    return TextProbe::Window();
}

QString TestOpenLinks::shownCabinet(const TextProbe& probe)
{
    if (RunningVorenda::cabinetWindows().isEmpty() && !RunningVorenda::showCabinetByHotkey())
        return QString();
    const QString cabinet = RunningVorenda::waitForCabinet();
    // A cabinet that slides in is measured where it stops.
    if (cabinet.isEmpty() || RunningVorenda::waitForPlacedWindow(probe, cabinet).isEmpty())
        return QString();
    return cabinet;
}

bool TestOpenLinks::doubleClickAt(const QPoint& point)
{
    // The X server hands the program the move and the clicks in the order they were made.
    if (!RunningVorenda::xdotool(
            {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())}))
        return false;
    return RunningVorenda::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                    QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

QPoint TestOpenLinks::pasteItem(const QString& cabinet, const QUrl& uri)
{
    return pasteItem(cabinet, uri.toEncoded() + "\r\n", QStringLiteral("text/uri-list"));
}

QPoint TestOpenLinks::pasteItem(const QString& cabinet, const QByteArray& data, const QString& mimeType)
{
    const QRect geometry = RunningVorenda::windowGeometry(cabinet);
    const QImage before = RunningVorenda::grabScreen(geometry);
    if (!vorenda.holdOnClipboard(data, mimeType) || !RunningVorenda::pasteInto(cabinet))
        return QPoint();
    const QRect item = vorenda.waitForNewItems(geometry, before);
    return item.isEmpty() ? QPoint() : item.center();
}

bool TestOpenLinks::pasteOffer(const QString& cabinet, const QList<QPair<QString, QByteArray>>& targets,
                               const QString& refusedProperty)
{
    const QStringList options = refusedProperty.isEmpty()
        ? QStringList()
        : QStringList{QStringLiteral("--refuse-targets-into"), refusedProperty};
    return owner.start(targets, options) && RunningVorenda::pasteInto(cabinet)
        && owner.waitForLine("served UTF8_STRING");
}

void TestOpenLinks::linkToAnEntryNeverRunsIt()
{
    const QString address = QUrl::fromLocalFile(entry).toString(QUrl::FullyEncoded);
    const QString link = TestEnvironment::instance()->root() + QStringLiteral("/A link to an entry.url");
    QFile file(link);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[InternetShortcut]\r\nURL=" + address.toUtf8() + "\r\n");
    file.close();
    const QString folder = QUrl::fromLocalFile(QFileInfo(entry).absolutePath()).toString(QUrl::FullyEncoded);

    TextProbe probe;
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY(!vorenda.waitForCabinet().isEmpty());
    // The first run's windows could cover the shelves.
    QVERIFY(RunningVorenda::dismissFirstRunWindows());
    QString cabinet = shownCabinet(probe);
    QVERIFY(!cabinet.isEmpty());
    const QRect firstGeometry = RunningVorenda::windowGeometry(cabinet);
    const QPoint linkItem = pasteItem(cabinet, QUrl::fromLocalFile(link));
    QVERIFY(!linkItem.isNull());

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QImage screenBefore = RunningVorenda::grabScreen(screen);
    QVERIFY(doubleClickAt(linkItem));
    QTRY_COMPARE_WITH_TIMEOUT(opened(), QStringList{folder}, 10000);
    // Shown in the file manager, with a word why.
    const QStringList said{address, QStringLiteral("leads to a program")};
    QVERIFY(QTest::qWaitFor([&] { return !windowSaying(probe, said).isNull(); }, 15000));
    // Its picture is kept once it has painted itself where it stands.
    const QRect messageArea = windowSaying(probe, said).rect();
    const QImage hidden = screenBefore.copy(messageArea.translated(-screen.topLeft()));
    QImage shown;
    QVERIFY(QTest::qWaitFor([&] { return (shown = RunningVorenda::grabScreen(messageArea)) != hidden; }, 15000));
    QVERIFY(RunningVorenda::saveScreenshot(shown, QStringLiteral("revealed-link-message.png")));
    QVERIFY(RunningVorenda::clickAt(windowSaying(probe, said).rectOf(QStringLiteral("OK")).center()));
    QVERIFY(QTest::qWaitFor([&] { return windowSaying(probe, said).isNull(); }, 10000));
    QVERIFY(!QFile::exists(marker));
    QVERIFY(vorenda.terminate());
    const QList<RunningVorenda::SavedItem> saved = vorenda.savedItems();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().target, address);
    QCOMPARE(saved.first().type, 4);

    // Read back from the cabinet's file, the item is still an address: shown in the file
    // manager with the same word why, which comes once the open has been handled.
    QFile::remove(record);
    QVERIFY(vorenda.start());
    cabinet = shownCabinet(probe);
    QVERIFY(!cabinet.isEmpty());
    const QRect geometry = RunningVorenda::windowGeometry(cabinet);
    QVERIFY(doubleClickAt(linkItem - firstGeometry.topLeft() + geometry.topLeft()));
    QTRY_COMPARE_WITH_TIMEOUT(opened(), QStringList{folder}, 10000);
    QVERIFY(QTest::qWaitFor([&] { return !windowSaying(probe, said).isNull(); }, 15000));
    QVERIFY(!QFile::exists(marker));

    QVERIFY(vorenda.terminate());
}

// An installed entry, pasted as a file, is an application the user added: it runs.
void TestOpenLinks::pastedEntryRuns()
{
    vorenda.resetToFirstStart();
    QFile::remove(record);
    TextProbe probe;
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY(!vorenda.waitForCabinet().isEmpty());
    QVERIFY(RunningVorenda::dismissFirstRunWindows());
    const QString cabinet = shownCabinet(probe);
    QVERIFY(!cabinet.isEmpty());
    const QPoint application = pasteItem(cabinet, QUrl::fromLocalFile(installed));
    QVERIFY(!application.isNull());
    QVERIFY(doubleClickAt(application));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
    QCOMPARE(opened(), QStringList());
    QVERIFY(vorenda.terminate());
}

void TestOpenLinks::downloadedEntryNeverRuns()
{
    vorenda.resetToFirstStart();
    QFile::remove(record);
    QFile::remove(marker);
    TextProbe probe;
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY(!vorenda.waitForCabinet().isEmpty());
    QVERIFY(RunningVorenda::dismissFirstRunWindows());
    const QString cabinet = shownCabinet(probe);
    QVERIFY(!cabinet.isEmpty());

    // Pasted as a file, and opened, it only shows in the file manager and says why.
    const QPoint item = pasteItem(cabinet, QUrl::fromLocalFile(downloaded));
    QVERIFY(!item.isNull());
    QVERIFY(doubleClickAt(item));
    const QString folder = QUrl::fromLocalFile(QFileInfo(downloaded).absolutePath()).toString(QUrl::FullyEncoded);
    QTRY_COMPARE_WITH_TIMEOUT(opened(), QStringList{folder}, 10000);
    // The window that says it was not started and how to trust it; null when none shows.
    const auto message = [&] {
        return windowSaying(probe, {QStringLiteral("not trusted"), QStringLiteral("make it executable")});
    };
    QVERIFY(QTest::qWaitFor([&] { return !message().isNull(); }, 15000));
    QVERIFY(RunningVorenda::clickAt(message().rectOf(QStringLiteral("OK")).center()));
    QVERIFY(QTest::qWaitFor([&] { return message().isNull(); }, 10000));
    QVERIFY(!QFile::exists(marker));
    QVERIFY(vorenda.terminate());
    vorenda.useTextProbe(nullptr);

    // Kept as it came, the trust is asked for again at each open.
    const QList<RunningVorenda::SavedItem> saved = vorenda.savedItems();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().target, downloaded);
}

// A downloaded entry made executable, as an archive leaves it, runs once it is an item.
// Copied as a browser's link it must not become one: Qt on X11 hands the browser's
// "text/x-moz-url" over as a URI list, the form a file manager's files come in.
void TestOpenLinks::browserLinkToAnEntryIsNoItem()
{
    const QString root = TestEnvironment::instance()->root();
    // Three entries: a cabinet adds no second item for a target it holds.
    const QString linked = root + QStringLiteral("/home/Downloads/unpacked.desktop");
    const QString unanswered = root + QStringLiteral("/home/Downloads/unanswered.desktop");
    const QString copied = root + QStringLiteral("/home/Downloads/copied.desktop");
    const QString page = root + QStringLiteral("/home/Downloads/page.txt");
    for (const QString& executable : {linked, unanswered, copied}) {
        QVERIFY(QFile::copy(downloaded, executable));
        QVERIFY(QFile::setPermissions(executable, QFile::permissions(executable) | QFileDevice::ExeOwner));
    }
    QFile text(page);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.close();
    const auto browserLink = [](const QString& path) {
        const QString link = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
        const QString mozUrl = link + QStringLiteral("\n") + QFileInfo(path).fileName();
        return QList<QPair<QString, QByteArray>>{
            {QStringLiteral("text/x-moz-url"),
             QByteArray(reinterpret_cast<const char*>(mozUrl.utf16()), mozUrl.size() * 2)},
            {QStringLiteral("text/_moz_htmlinfo"), QByteArray("0,0")},
            {QStringLiteral("UTF8_STRING"), link.toUtf8()}};
    };
    const QByteArray entryUri = QUrl::fromLocalFile(copied).toEncoded();
    const QList<QPair<QString, QByteArray>> fileManagerCopy{
        {QStringLiteral("x-special/gnome-copied-files"), "copy\n" + entryUri},
        {QStringLiteral("text/uri-list"), entryUri + "\r\n"},
        {QStringLiteral("UTF8_STRING"), QFile::encodeName(copied)}};

    vorenda.resetToFirstStart();
    TextProbe probe;
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY(!vorenda.waitForCabinet().isEmpty());
    QVERIFY(RunningVorenda::dismissFirstRunWindows());
    const QString cabinet = shownCabinet(probe);
    QVERIFY(!cabinet.isEmpty());
    // Each paste is read whole before the next owner takes the clipboard, and a cabinet
    // handles its keys in order: what the last two added shows the first two added nothing.
    QVERIFY(pasteOffer(cabinet, browserLink(linked)));
    // The bar says what was left out, and why.
    const QStringList leftOut{QStringLiteral("1 link to a program left out: a link brings an address, never a program "
                                             "to run.")};
    QVERIFY(QTest::qWaitFor([&] { return !windowSaying(probe, leftOut).isNull(); }, 15000));
    // A browser that does not tell the program its own list of targets, while Qt still
    // reads them: the link stays a link.
    QVERIFY(pasteOffer(cabinet, browserLink(unanswered), QStringLiteral("_VORENDA_CLIPBOARD_TARGETS")));
    QVERIFY(pasteOffer(cabinet, fileManagerCopy));
    QVERIFY(pasteOffer(cabinet, browserLink(page)));
    QVERIFY(vorenda.terminate());
    QStringList targets;
    for (const RunningVorenda::SavedItem& item : vorenda.savedItems())
        targets << item.target;
    QCOMPARE(targets, (QStringList{copied, page}));
}

// A program that holds the clipboard and hangs: the paste asks it for its list of
// targets beside the window's work and gives up; nothing asks it for data (Qt would
// wait seconds for that, with the window frozen), the bar says why nothing came, and
// the cabinet answers its keys.
void TestOpenLinks::silentOwnerGetsNothingPasted_data()
{
    ClipboardOwnerRun::addSilentOwnerRows();
}

void TestOpenLinks::silentOwnerGetsNothingPasted()
{
    QFETCH(QString, language);
    QFETCH(QString, told);
    // Past the first start, whose windows have titles of their own in each language.
    vorenda.resetToFirstStart();
    QVERIFY(vorenda.start());
    QVERIFY(!vorenda.waitForCabinet().isEmpty());
    QVERIFY(RunningVorenda::dismissFirstRunWindows());
    QVERIFY(vorenda.terminate());
    QVERIFY(vorenda.setLanguage(language));
    TextProbe probe;
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    vorenda.useTextProbe(nullptr);
    const QString cabinet = shownCabinet(probe);
    QVERIFY(!cabinet.isEmpty());

    QString path;
    QVERIFY(owner.startSilent(&path));
    QVERIFY(RunningVorenda::pasteInto(cabinet));
    QVERIFY(!probe.waitForWindow(QString(), told, 30000).isNull());

    // Escape hides the cabinet: its window handles keys.
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Escape")}));
    QVERIFY(QTest::qWaitFor([] { return RunningVorenda::cabinetWindows().isEmpty(); }, 10000));
    const QList<QByteArray> lines = owner.lines();
    const QByteArray said = lines.join('\n');
    QVERIFY2(lines.contains("asked TARGETS into _VORENDA_CLIPBOARD_TARGETS"), said.constData());
    for (const QByteArray& line : lines)
        QVERIFY2(line == "owning" || line == "asked TARGETS into _VORENDA_CLIPBOARD_TARGETS", said.constData());
    QVERIFY(vorenda.terminate());
    for (const RunningVorenda::SavedItem& item : vorenda.savedItems())
        QVERIFY(item.target != path);
}

// Two items opened together, the first an untrusted entry: the program is ended while
// its warning waits, and the second item is never opened.
void TestOpenLinks::quitEndsPendingOpens()
{
    const QString page = TestEnvironment::instance()->root() + QStringLiteral("/home/Downloads/after.txt");
    QFile text(page);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.close();
    vorenda.resetToFirstStart();
    QFile::remove(record);
    TextProbe probe;
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY(!vorenda.waitForCabinet().isEmpty());
    QVERIFY(RunningVorenda::dismissFirstRunWindows());
    const QString cabinet = shownCabinet(probe);
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(vorenda.holdOnClipboard({QUrl::fromLocalFile(downloaded), QUrl::fromLocalFile(page)}));
    QVERIFY(RunningVorenda::pasteInto(cabinet));
    QTRY_COMPARE_WITH_TIMEOUT(vorenda.savedItems().size(), 2, 20000);

    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("Return")}));
    const QString folder = QUrl::fromLocalFile(QFileInfo(downloaded).absolutePath()).toString(QUrl::FullyEncoded);
    const QStringList warning{QStringLiteral("not trusted"), QStringLiteral("make it executable")};
    QVERIFY(QTest::qWaitFor([&] { return !windowSaying(probe, warning).isNull(); }, 15000));
    QCOMPARE(opened(), QStringList{folder});
    QVERIFY(vorenda.terminate());
    QCOMPARE(opened(), QStringList{folder});
}

VORENDA_TEST_MAIN(TestOpenLinks)
#include "tst_openlinks_x11.moc"
