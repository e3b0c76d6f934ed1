#include "ClipboardOwnerRun.h"
#include "DragSourceRun.h"
#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include <QDir>
#include <QFile>

// The real program on a real X server, given a launcher by another Qt program, the way a
// file manager built on Qt gives it: dragged (this test started a second time, which
// offers its URI list and Qt's text/x-moz-url beside it) and pasted (an owner of the
// clipboard that offers the same targets). Both routes make the same item: a web link
// becomes the address it holds, an application the entry itself, each under the entry's
// own name in the interface language, never under its file's name.
class TestLauncherDrops : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void dropAndPasteGiveTheSameItem_data();
    void dropAndPasteGiveTheSameItem();

private:
    // Starts with one empty cabinet in `language`, hands it `entry` by a drag (`dragged`)
    // or a paste, and returns the item saved once it is `name` for `target`; the item
    // saved last otherwise.
    RunningVorenda::SavedItem addedItem(const QString& entry, bool dragged, const QString& language,
                                        const QString& name, const QString& target);

    RunningVorenda vorenda;
    ClipboardOwnerRun owner;
};

void TestLauncherDrops::initTestCase()
{
    DragSourceRun::serveIfAsked();
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
}

void TestLauncherDrops::cleanup()
{
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
    vorenda.setLanguage(QStringLiteral("en"));
    owner.stop();
}

RunningVorenda::SavedItem TestLauncherDrops::addedItem(const QString& entry, bool dragged, const QString& language,
                                                       const QString& name, const QString& target)
{
    TextProbe probe;
    const QString cabinet = vorenda.startWithOneCabinet(probe, {}, language);
    if (cabinet.isEmpty())
        return {};
    const QByteArray uri = QUrl::fromLocalFile(entry).toEncoded();
    if (dragged) {
        DragSourceRun source;
        DragSourceRun::Offer offer;
        offer.formats.insert(QStringLiteral("text/uri-list"), uri + "\r\n");
        offer.area = QRect(0, 0, 60, 60);
        int answered = -1;
        if (!source.start(offer) || !source.dragTo(RunningVorenda::windowGeometry(cabinet).center(), &answered)
            || answered != Qt::CopyAction) {
            qWarning("the drop was answered %d", answered);
            return {};
        }
        // The source holds its data until the item is made.
        if (!QTest::qWaitFor([&] { return !vorenda.savedItems().isEmpty(); }, 20000))
            qWarning("the drop made no item");
        source.finish();
    } else {
        // What a Qt program offers for a list of files.
        const QString mozUrl = QString::fromLatin1(uri);
        const ClipboardOwnerRun::Targets targets{
            {QStringLiteral("text/uri-list"), uri + "\r\n"},
            {QStringLiteral("text/x-moz-url"),
             QByteArray(reinterpret_cast<const char*>(mozUrl.utf16()), mozUrl.size() * 2)},
            {QStringLiteral("UTF8_STRING"), QFile::encodeName(entry)}};
        if (!owner.start(targets) || !RunningVorenda::pasteInto(cabinet))
            return {};
    }
    RunningVorenda::SavedItem added;
    // The cabinet saves a moment after a change; a link's address is read after the item is made.
    const bool made = QTest::qWaitFor(
        [&] {
            const QList<RunningVorenda::SavedItem> saved = vorenda.savedItems();
            if (!saved.isEmpty())
                added = saved.last();
            return saved.size() == 1 && added.name == name && added.target == target;
        },
        30000);
    if (!made)
        qWarning("saved: \"%s\" for %s", qPrintable(added.name), qPrintable(added.target));
    vorenda.terminate();
    return added;
}

void TestLauncherDrops::dropAndPasteGiveTheSameItem_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");
    const QByteArray link = "[Desktop Entry]\nType=Link\nName=Tool Page\nName[de]=Werkzeugseite\n"
                            "URL=https://example.com/tool\n";
    const QByteArray application = "[Desktop Entry]\nType=Application\nName=Tool 1\nName[de]=Werkzeug 1\n"
                                   "Exec=true\n";
    QTest::newRow("web link, English") << link << "en" << "Tool Page" << "https://example.com/tool";
    QTest::newRow("web link, German") << link << "de" << "Werkzeugseite" << "https://example.com/tool";
    // An application item is the entry itself.
    QTest::newRow("application, English") << application << "en" << "Tool 1" << QString();
    QTest::newRow("application, German") << application << "de" << "Werkzeug 1" << QString();
}

void TestLauncherDrops::dropAndPasteGiveTheSameItem()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, language);
    QFETCH(QString, name);
    QFETCH(QString, target);
    const QString folder = TestEnvironment::instance()->root() + QStringLiteral("/home/Downloads");
    QVERIFY(QDir().mkpath(folder));
    const QString entry = folder + QStringLiteral("/werkzeug_1.desktop");
    QFile file(entry);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
    file.close();
    if (target.isEmpty())
        target = entry;

    const RunningVorenda::SavedItem pasted = addedItem(entry, false, language, name, target);
    QCOMPARE(pasted.name, name);
    QCOMPARE(pasted.target, target);
    const RunningVorenda::SavedItem dropped = addedItem(entry, true, language, name, target);
    QCOMPARE(dropped.name, pasted.name);
    QCOMPARE(dropped.target, pasted.target);
    QCOMPARE(dropped.type, pasted.type);
}

VORENDA_TEST_MAIN(TestLauncherDrops)
#include "tst_launcherdrops_x11.moc"
