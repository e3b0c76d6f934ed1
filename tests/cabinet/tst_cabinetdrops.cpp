/*
 * Checks which dropped links a cabinet (VorendaShelf) accepts, how ShelfPaste turns copied text
 * into a link list, and what a paste then adds to the view. initTestCase builds one temporary
 * folder for all rows: a plain text file, a Photos directory, a desktop entry and an
 * owner-executable script. It also installs a stub program that only sleeps. The data functions
 * build their expected paths and URLs from that folder. Every test makes its own cabinets, but
 * they all share the system clipboard, so each test fills the clipboard itself before it pastes.
 */
#include "TestEnvironment.h"

#include "CabinetTestFixtures.h"
#include "AddProgressWidget.h"
#include "PasteboardUrls.h"
#include "ShelfPaste.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QTemporaryDir>

// Which dropped or pasted links a cabinet takes, and how copied text becomes a link
// list before the view pastes.
class TestCabinetDrops : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void acceptedLinks_data();
    void acceptedLinks();
    void pastedText_data();
    void pastedText();
    void kioskModePastesNothing();
    void manyLinksShowTheProgressWindow();

private:
    // Created in initTestCase and removed when the test object is destroyed; the data functions
    // take their paths from it.
    QTemporaryDir files;
};

void TestCabinetDrops::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    // The stub only runs sleep 30; pastedText and manyLinksShowTheProgressWindow point the
    // cabinet's client at it by name, so only the name is used.
    const QString stub = TestEnvironment::instance()->installStub(QStringLiteral("idle-helper"), "exec sleep 30\n");
    Q_UNUSED(stub)
    QDir(files.path()).mkdir(QStringLiteral("Photos"));
    // notes.txt stays empty; only the fact that it exists matters, for the "existing file" rows.
    QFile notes(files.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    // The desktop entry and the executable script feed the rows where the text names something
    // runnable and must not become an item.
    QFile entry(files.filePath(QStringLiteral("tool.desktop")));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Tool\nExec=touch ran\n");
    QFile script(files.filePath(QStringLiteral("tool")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n");
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
}

void TestCabinetDrops::acceptedLinks_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("kiosk");
    QTest::addColumn<bool>("accepted");
    // Accepted rows cover file, https, ftp and mailto links; refused rows cover a malformed host,
    // kiosk mode, three other schemes and a text without any scheme.
    QTest::newRow("file") << QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")) << false << true;
    QTest::newRow("web address") << QUrl(QStringLiteral("https://example.org/")) << false << true;
    QTest::newRow("invalid") << QUrl(QStringLiteral("http://[broken")) << false << false;
    QTest::newRow("kiosk mode") << QUrl(QStringLiteral("https://example.org/")) << true << false;
    QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://ftp.example.org/pub/")) << false << true;
    QTest::newRow("mail address") << QUrl(QStringLiteral("mailto:tom@example.org")) << false << true;
    // Schemes a desktop hands to programs of their own are never taken.
    QTest::newRow("javascript") << QUrl(QStringLiteral("javascript:alert(1)")) << false << false;
    QTest::newRow("desktop entry handler") << QUrl(QStringLiteral("application://firefox.desktop")) << false << false;
    QTest::newRow("remote shell") << QUrl(QStringLiteral("ssh://example.org")) << false << false;
    QTest::newRow("no scheme") << QUrl(QStringLiteral("example.org")) << false << false;
}

void TestCabinetDrops::acceptedLinks()
{
    QFETCH(QUrl, url);
    QFETCH(bool, kiosk);
    QFETCH(bool, accepted);
    VorendaShelf shelf;
    shelf.kiosk = kiosk;
    // The flag starts at the opposite of the expected answer, so the compare fails unless
    // onAcceptDropUrl wrote it.
    bool accept = !accepted;
    shelf.onAcceptDropUrl(url, QStringLiteral("ignored"), &accept);
    QCOMPARE(accept, accepted);
    // Called again with an empty text and a null flag pointer; nothing is checked afterwards, so
    // the row only needs the call to return.
    shelf.onAcceptDropUrl(url, QString(), nullptr);
}

void TestCabinetDrops::pastedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("webLink");
    QTest::addColumn<bool>("program"); // it names a program, which is left out
    // The link column is the expected first URL of the list (empty for none); webLink says whether
    // extra MIME_TEXTURL data appears; program is what addLinkForText returns.
    const QString path = files.filePath(QStringLiteral("notes.txt"));
    QTest::newRow("existing file") << path << QUrl::fromLocalFile(path).toString() << false << false;
    QTest::newRow("bare domain") << "example.org" << "http://example.org" << true << false;
    QTest::newRow("web address") << "https://example.org/news" << "https://example.org/news" << true << false;
    // What a terminal or echo copies: blanks around the line do not count.
    QTest::newRow("domain and a line feed") << "example.org\n" << "http://example.org" << true << false;
    QTest::newRow("web address, blanks and CRLF") << "  https://example.org/news\r\n"
                                                  << "https://example.org/news" << true << false;
    QTest::newRow("file path and a line feed")
        << path + QLatin1Char('\n') << QUrl::fromLocalFile(path).toString() << false << false;
    // Two lines, plain words and a relative name that is not found give no link at all.
    QTest::newRow("two lines") << "example.org\nexample.com" << "" << false << false;
    QTest::newRow("words") << "hello world" << "" << false << false;
    QTest::newRow("missing relative file") << "notes" << "" << false << false;
    // What a text says is never run: it makes no application item.
    QTest::newRow("desktop entry") << files.filePath(QStringLiteral("tool.desktop")) << "" << false << true;
    QTest::newRow("executable file") << files.filePath(QStringLiteral("tool")) << "" << false << true;
    // A file URL with host localhost is expected back in the form QUrl::fromLocalFile writes,
    // without the host.
    QUrl onLocalhost = QUrl::fromLocalFile(path);
    onLocalhost.setHost(QStringLiteral("localhost"));
    QTest::newRow("file URL on localhost")
        << onLocalhost.toString() << QUrl::fromLocalFile(path).toString() << false << false;
    QTest::newRow("desktop entry as a file URL")
        << QUrl::fromLocalFile(files.filePath(QStringLiteral("tool.desktop"))).toString() << "" << false << true;
    // The same localhost URL is reused with its path switched to the executable script.
    onLocalhost.setPath(files.filePath(QStringLiteral("tool")));
    QTest::newRow("executable as a file URL on localhost") << onLocalhost.toString() << "" << false << true;
}

// The text becomes a link in a private copy that the view pastes from; the system
// clipboard keeps what the other program put there.
void TestCabinetDrops::pastedText()
{
    QFETCH(QString, text);
    QFETCH(QString, link);
    QFETCH(bool, webLink);
    QFETCH(bool, program);
    // The test builds its own QMimeData instead of using the clipboard, so it checks the
    // ShelfPaste result before any view is involved.
    QMimeData copy;
    copy.setText(text);
    QCOMPARE(ShelfPaste::addLinkForText(copy), program);
    // The original text stays as it was; the link is added beside it.
    QCOMPARE(copy.text(), text);
    QCOMPARE(copy.hasUrls(), !link.isEmpty());
    if (!link.isEmpty())
        QCOMPARE(copy.urls().value(0).toString(), link);
    QCOMPARE(copy.hasFormat(QLatin1String(MIME_TEXTURL)), webLink);
    if (webLink)
        QCOMPARE(copy.data(QLatin1String(MIME_TEXTURL)), link.toUtf8() + '\n');

    VorendaShelf shelf;
    shelf.kestrimClient->setProgram(QStringLiteral("idle-helper"));
    // This paste goes through the real clipboard. Afterwards the clipboard must still hold only
    // the plain text, with no URLs and no MIME_TEXTURL data.
    QApplication::clipboard()->setText(text);
    shelf.onPaste();

    const QMimeData* data = QApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), text);
    QVERIFY(!data->hasUrls());
    QVERIFY(!data->hasFormat(QLatin1String(MIME_TEXTURL)));

    const QList<AbstractThumbnailItem*> items = shelf.view->getAllItems();
    // A text with a link gives one item and any other text none; program rows have an empty link
    // column, so they expect none.
    QCOMPARE(items.size(), link.isEmpty() ? 0 : 1);
    if (!link.isEmpty()) {
        auto* item = qobject_cast<MyThumbnailItem*>(items.first());
        // A web link makes a ThumbWebPage item that targets the URL; a file makes a ThumbIcon item
        // that targets its local path.
        QCOMPARE(item->properties.type, webLink ? int(ThumbWebPage) : int(ThumbIcon));
        QCOMPARE(item->properties.target, webLink ? link : QUrl(link).toLocalFile());
    }
}

void TestCabinetDrops::kioskModePastesNothing()
{
    VorendaShelf shelf;
    // An item in the first cabinet points at the Photos folder; copying it puts the view's own
    // clipboard format on the clipboard.
    MyThumbnailItem* item = addCabinetItem(shelf, -1, QStringLiteral("Copied"));
    item->properties.target = files.filePath(QStringLiteral("Photos"));
    shelf.view->resetModel();
    shelf.view->selectAll();
    shelf.view->copy();
    QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(AbstractThumbnailView::clipboardMimeType()));

    VorendaShelf kiosk;
    kiosk.kiosk = true;
    // Two pastes in kiosk mode: first the copied item, then a web address as text. Neither adds an
    // item, and the text is not turned into URLs.
    kiosk.onPaste();
    QApplication::clipboard()->setText(QStringLiteral("https://example.org/"));
    kiosk.onPaste();
    QVERIFY(kiosk.view->getAllItems().isEmpty());
    QVERIFY(!QApplication::clipboard()->mimeData()->hasUrls());

    // Out of kiosk mode the copied item would have come in.
    shelf.view->copy();
    // The copy just before this line is needed because setText replaced the item on the clipboard;
    // with kiosk mode off, that one item comes in.
    kiosk.kiosk = false;
    kiosk.onPaste();
    QCOMPARE(kiosk.view->getAllItems().size(), 1);
}

void TestCabinetDrops::manyLinksShowTheProgressWindow()
{
    const auto putLinks = [](const QString& site, int count) {
        QList<QUrl> urls;
        for (int i = 0; i < count; ++i)
            urls << QUrl(QStringLiteral("https://%1/page/%2").arg(site).arg(i));
        auto* data = new QMimeData;
        data->setUrls(urls);
        QApplication::clipboard()->setMimeData(data);
    };
    VorendaShelf shelf;
    shelf.kestrimClient->setProgram(QStringLiteral("idle-helper"));
    // The progress panel is one shared instance; the test reads which cabinet it serves and
    // presses its abort.
    AddProgressWidget* panel = AddProgressWidget::instance();

    // Too many links to paste at once: they come in the background, shown on the
    // progress window, which closes when they are all there.
    const int few = AbstractThumbnailView::immediatePasteLimit + 50;
    putLinks(QStringLiteral("example.org"), few);
    shelf.onPaste();
    // QTRY spins the event loop until every link of the first batch has arrived, then until the
    // paste flag drops.
    QTRY_COMPARE(shelf.view->getAllItems().size(), few);
    QTRY_VERIFY(!shelf.view->isPastingUrls());
    QVERIFY(!AddProgressWidget::visible());

    // Abort on the window ends the paste; what came stays.
    putLinks(QStringLiteral("example.net"), AbstractThumbnailView::immediatePasteLimit * 50);
    shelf.onPaste();
    QTRY_VERIFY(AddProgressWidget::visible() && panel->shelf == &shelf);
    QVERIFY(!panel->nameLabel->text().isEmpty());
    // Abort ends the paste at once: the flag is down without any waiting.
    panel->abort();
    QVERIFY(!shelf.view->isPastingUrls());
    const int made = shelf.view->getAllItems().size();
    // A count above the first batch proves that part of the second batch arrived before the abort.
    QVERIFY(made > few);
    // After 200 ms no further items may have arrived, and the panel must be closed.
    QTest::qWait(200);
    QCOMPARE(shelf.view->getAllItems().size(), made);
    QVERIFY(!AddProgressWidget::visible());
}

VORENDA_TEST_MAIN(TestCabinetDrops)
#include "tst_cabinetdrops.moc"
