#include "ClipboardOwnerRun.h"
#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include <QDir>
#include <QUrl>


// The real program on a real X server: a message longer than the cabinet's bar is cut
// to the bar with an ellipsis, whole in its tooltip, and the window keeps its size, on
// the screen and in the data file. The message is the one a paste gives when the
// program that holds the clipboard does not answer, long in every language. A paste
// from a browser reads all its links, and the bar tells the links to programs a paste
// leaves out.
class TestBarMessage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void longMessageKeepsTheWindowSize_data();
    void longMessageKeepsTheWindowSize();
    void pasteTellsProgramLinksLeftOut_data();
    void pasteTellsProgramLinksLeftOut();

private:
    // A cabinet named "Mine" shown by Ctrl+1, listed in the main data file.
    bool seedCabinet() const;
    // The widths the cabinet's data file keeps for its window.
    QStringList savedWidths() const;

    RunningVorenda vorenda;
    ClipboardOwnerRun owner;
};

namespace {

const QByteArray cabinetId = "0123456789abcdef0123456789abcdef";

} // namespace

void TestBarMessage::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
}

void TestBarMessage::cleanup()
{
    owner.stop();
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
    vorenda.setLanguage(QStringLiteral("en"));
}

bool TestBarMessage::seedCabinet() const
{
    return vorenda.seedCabinet(cabinetId, "<Window name=\"Mine\"><Hotkeys show=\"Ctrl+1\"/></Window>");
}

QStringList TestBarMessage::savedWidths() const
{
    const QString data = vorenda.dataFile(QString::fromLatin1(cabinetId));
    QStringList widths;
    for (const char* element : {"Shown", "Docked", "Undocked"})
        widths << RunningVorenda::attributeValues(data, QLatin1String(element), QStringLiteral("width"));
    return widths;
}

void TestBarMessage::longMessageKeepsTheWindowSize_data()
{
    ClipboardOwnerRun::addSilentOwnerRows();
}

void TestBarMessage::longMessageKeepsTheWindowSize()
{
    QFETCH(QString, language);
    QFETCH(QString, told);
    // A first run settles the window's size and saves it.
    vorenda.resetToFirstStart();
    QVERIFY(seedCabinet());
    QVERIFY(vorenda.setLanguage(language));
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QVERIFY(!RunningVorenda::waitForCabinet().isEmpty());
    QVERIFY(vorenda.terminate());
    const QStringList widths = savedWidths();
    QVERIFY(!widths.isEmpty());

    TextProbe probe;
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    const QString cabinet = RunningVorenda::waitForCabinet();
    QVERIFY(!cabinet.isEmpty());
    // Measured once it has the size it was saved with.
    QVERIFY(QTest::qWaitFor(
        [&] { return RunningVorenda::windowGeometry(cabinet).width() == widths.first().toInt(); }, 15000));
    const QRect before = RunningVorenda::windowGeometry(cabinet);

    QVERIFY(owner.startSilent());
    QVERIFY(RunningVorenda::pasteInto(cabinet));
    const TextProbe::Window window = probe.waitForWindow(QString(), told, 30000);
    QVERIFY(!window.isNull());
    QCOMPARE(RunningVorenda::windowGeometry(cabinet).size(), before.size());

    // Cut short, it shows whole where the pointer rests on it.
    const QRect bar = window.rectOf(told);
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("mousemove"), QString::number(bar.center().x()),
                                     QString::number(bar.center().y())}));
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (const TextProbe::Window& shown : probe.windows()) {
                if (shown.title() == told)
                    return true;
            }
            return false;
        },
        15000));
    QVERIFY(vorenda.terminate());
    QCOMPARE(savedWidths(), widths);
}

void TestBarMessage::pasteTellsProgramLinksLeftOut_data()
{
    // The targets the owner offers, by name; in their texts %1 stands for the link to
    // the program, %2 for the page's link, %3 for the page's path and %4 for the
    // program's. text/x-moz-url is written in UTF-16, as a browser writes it.
    QTest::addColumn<QVariantMap>("offer");
    QTest::addColumn<bool>("added"); // whether the page is added
    QTest::newRow("browser's links, program first")
        << QVariantMap{{QStringLiteral("text/x-moz-url"), QStringLiteral("%1\nTool\n%2\nPage")},
                       {QStringLiteral("UTF8_STRING"), QStringLiteral("%3")}}
        << true;
    QTest::newRow("browser's links, page first")
        << QVariantMap{{QStringLiteral("text/x-moz-url"), QStringLiteral("%2\nPage\n%1\nTool")},
                       {QStringLiteral("UTF8_STRING"), QStringLiteral("%3")}}
        << true;
    // A browser offers _NETSCAPE_URL beside its URI list, where a Qt program's own list
    // of files has Qt's text/x-moz-url alone beside it.
    QTest::newRow("browser's URI list")
        << QVariantMap{{QStringLiteral("text/x-moz-url"), QStringLiteral("%1\nTool\n%2\nPage")},
                       {QStringLiteral("text/uri-list"), QStringLiteral("%1\r\n%2\r\n")},
                       {QStringLiteral("_NETSCAPE_URL"), QStringLiteral("%1\nTool\n%2\nPage")},
                       {QStringLiteral("UTF8_STRING"), QStringLiteral("%3")}}
        << true;
    QTest::newRow("text naming a program")
        << QVariantMap{{QStringLiteral("UTF8_STRING"), QStringLiteral("%4")}} << false;
    QTest::newRow("text linking a program")
        << QVariantMap{{QStringLiteral("UTF8_STRING"), QStringLiteral("%1")}} << false;
    // Its text is its first link again: the program is counted once.
    QTest::newRow("old browser's links")
        << QVariantMap{{QStringLiteral("_NETSCAPE_URL"), QStringLiteral("%1\nTool\n%2\nPage")},
                       {QStringLiteral("UTF8_STRING"), QStringLiteral("%1")}}
        << true;
}

// A browser's copy of two links, one to a program: Qt hands the first over alone, so
// the program reads the browser's own list, leaves the program out and adds the page.
// Whether the paste adds the page or, a text that names a program, nothing, the bar
// says what was left out, as a drop does.
void TestBarMessage::pasteTellsProgramLinksLeftOut()
{
    QFETCH(QVariantMap, offer);
    QFETCH(bool, added);
    const QString root = TestEnvironment::instance()->root();
    const QString program = root + QStringLiteral("/tool.desktop");
    QFile entry(program);
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Tool\nExec=true\n");
    entry.close();
    // A page saved beside it: a file, whose picture the program makes at once.
    const QString page = root + QStringLiteral("/page.txt");
    QFile pageFile(page);
    QVERIFY(pageFile.open(QIODevice::WriteOnly));
    pageFile.close();
    ClipboardOwnerRun::Targets targets;
    for (auto target = offer.cbegin(); target != offer.cend(); ++target) {
        const QString text = target.value()
                                 .toString()
                                 .replace(QStringLiteral("%1"), QUrl::fromLocalFile(program).toString(QUrl::FullyEncoded))
                                 .replace(QStringLiteral("%2"), QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded))
                                 .replace(QStringLiteral("%3"), page)
                                 .replace(QStringLiteral("%4"), program);
        targets << qMakePair(target.key(), target.key() == QLatin1String("text/x-moz-url")
                                               ? QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)
                                               : text.toUtf8());
    }

    vorenda.resetToFirstStart();
    QVERIFY(seedCabinet());
    TextProbe probe;
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    const QString cabinet = RunningVorenda::waitForCabinet();
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(owner.start(targets));
    QVERIFY(RunningVorenda::pasteInto(cabinet));
    // The bar says what was left out, also once the page added has been saved.
    if (added)
        QTRY_COMPARE_WITH_TIMEOUT(vorenda.savedItems().size(), 1, 30000);
    const QString leftOut = QStringLiteral("1 link to a program left out: a link brings an address, never a program "
                                           "to run.");
    QVERIFY(!probe.waitForWindow(QString(), leftOut, 30000).isNull());
    QVERIFY(vorenda.terminate());
    QCOMPARE(vorenda.savedItems().size(), added ? 1 : 0);
    if (added)
        QCOMPARE(vorenda.savedItems().value(0).target, page);
}

VORENDA_TEST_MAIN(TestBarMessage)
#include "tst_barmessage_x11.moc"
