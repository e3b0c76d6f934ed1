/*
 * Checks how a cabinet shelf turns local paths, web addresses, dropped URLs, link files and pasted
 * item data into thumbnail items, and what those items hold: name, target, kind, a shared type
 * icon or cached picture, and label visibility. Each test builds a fresh VorendaShelf and inspects
 * the item that addItem, createItem or onCreateItem returns. Many tests first call holdJobs, which
 * points both thumbnail clients at a sleeping helper so a queued job stays visible, and jobQueued
 * then tells which of the two clients got the job. All files come from one temporary directory
 * shared across tests, and init empties the cache folder before every test so icons written by one
 * test cannot satisfy another. Folder questions are answered by a QuestionDriver callback, and the
 * lock tests call onToggleKioskMode before trying to create anything.
 */
#include "TestEnvironment.h"

#include "BinaryPropertyList.h"
#include "CabinetTestFixtures.h"
#include "FolderWarningDialog.h"
#include "MyThumbnailView.h"
#include "QuestionDriver.h"
#include "ShelfParts.h"
#include "TextFunctions.h"
#include "ThumbnailCache.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

// Items made from paths, web addresses, dropped URLs and the view's own pasted item
// data: names, kinds, first pictures from the cache, shared type icons, the folder
// question and which thumbnail jobs are queued.
class TestCreateItems : public QObject
{
    Q_OBJECT

private slots:
    // Runs once: globals are initialized and loaded before any shelf exists, and the helper script
    // installed here only execs sleep 30, so a client pointed at it keeps running well past any
    // wait in these tests.
    void initTestCase();
    void init();
    void addItemNames_data();
    void addItemNames();
    void sameTargetOncePerCategory();
    void documentsShareOneCachedTypeIcon();
    void imageShowsItsTypeIconAndAsksForAThumbnail();
    void webLinks();
    void droppedLinkKeepsItsFirstLine();
    void linkFilesBecomeWebLinks_data();
    void linkFilesBecomeWebLinks();
    void droppedFolder_data();
    void droppedFolder();
    void droppedApplicationEntryIsOneItem();
    void nameLabelByPreference_data();
    void nameLabelByPreference();
    void pastedItemData_data();
    void pastedItemData();
    void damagedItemDataMakesNothing();
    void lockedCabinetMakesNothing();

private:
    QString file(const QString& name, const QByteArray& content = "content");
    // A stand-in helper that takes its batch and keeps it, so a queued job shows as a running helper.
    void holdJobs(VorendaShelf& shelf);
    static bool jobQueued(ThumbnailClient* client);

    QTemporaryDir files;
    QString idleHelper;
};

void TestCreateItems::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    idleHelper = TestEnvironment::instance()->installStub(QStringLiteral("idle-helper"), "exec sleep 30\n");
}

void TestCreateItems::init()
{
    // Mode 2 is the "never" mode in nameLabelByPreference's rows; setting it here keeps a mode
    // left over from that test out of later tests.
    VorendaGlobal::showLabelMode = 2;
    // Every test starts with an empty cache, so a check such as the single file counted in
    // documentsShareOneCachedTypeIcon sees only what that test wrote.
    QDir(VorendaGlobal::getCacheLocation()).removeRecursively();
}

// Creates parent folders first, so names such as "apps/editor.desktop" work; the path is returned
// whether or not the write succeeded.
QString TestCreateItems::file(const QString& name, const QByteArray& content)
{
    const QString path = files.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(content);
    return path;
}

void TestCreateItems::holdJobs(VorendaShelf& shelf)
{
    // Both clients get the helper, so whichever one receives a job stays running, and the tests
    // then ask which one it was.
    shelf.dovalinClient->setProgram(idleHelper);
    shelf.kestrimClient->setProgram(idleHelper);
}

bool TestCreateItems::jobQueued(ThumbnailClient* client)
{
    // Waits 50 ms so a job started from the event loop has begun, then counts the client as busy
    // if its process runs or it holds a batch data file.
    QTest::qWait(50);
    return client->running() || !client->getDataFilePath().isEmpty();
}

void TestCreateItems::addItemNames_data()
{
    // The rows pin how the item name is derived: a name equal to the file's name, or an empty one,
    // becomes the base name ("Report.pdf" gives "Report"), while other names and folder names keep
    // their dots ("v1.2 drafts").
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("itemName");
    QTest::newRow("file name loses its suffix") << "Report.pdf" << "Report.pdf" << "Report";
    QTest::newRow("name without a suffix stays") << "Report.pdf" << "Holiday" << "Holiday";
    QTest::newRow("empty name is the file's") << "Report.pdf" << "" << "Report";
    QTest::newRow("folder name with a dot stays") << "my.folder" << "v1.2 drafts" << "v1.2 drafts";
}

void TestCreateItems::addItemNames()
{
    QFETCH(QString, target);
    QFETCH(QString, name);
    QFETCH(QString, itemName);
    // Both targets are made for every row, since each row picks one of them by name.
    file(QStringLiteral("Report.pdf"));
    QDir(files.path()).mkdir(QStringLiteral("my.folder"));
    VorendaShelf shelf;
    MyThumbnailItem* item = shelf.addItem(name, files.filePath(target), QPixmap(), -1, GenericPath);
    QVERIFY(item);
    QCOMPARE(item->properties.name, itemName);
    QCOMPARE(item->properties.target, files.filePath(target));
    // addItem places the item in the shelf's own view, unlike createItem in the later tests.
    QCOMPARE(item->getView(), shelf.view);
}

void TestCreateItems::sameTargetOncePerCategory()
{
    const QString path = file(QStringLiteral("notes.txt"));
    VorendaShelf shelf;
    addCabinetCategory(shelf, 0, QStringLiteral("Documents"));
    MyThumbnailItem* first = shelf.addItem(QString(), path, QPixmap(), -1, GenericPath);
    // The same path under the same category key returns the existing item; under key 0 it is new,
    // so the view holds exactly 2 items.
    QCOMPARE(shelf.addItem(QString(), path, QPixmap(), -1, GenericPath), first);
    MyThumbnailItem* other = shelf.addItem(QString(), path, QPixmap(), 0, GenericPath);
    QVERIFY(other != first);
    QCOMPARE(shelf.view->getAllItems().size(), 2);

    // Dropping the file again onto the same category makes nothing.
    AbstractThumbnailItem* dropped = nullptr;
    // The result comes back through the out-pointer, which stays null because category 0 already
    // holds this target.
    shelf.onCreateItem(QUrl::fromLocalFile(path), QString(), 0, &dropped);
    QVERIFY(!dropped);
    // Key 5 holds no such item, so a new one comes back, and the test deletes it itself.
    shelf.onCreateItem(QUrl::fromLocalFile(path), QString(), 5, &dropped);
    QVERIFY(dropped);
    delete dropped;

    // The layout of a batch follows shortly.
    QTRY_VERIFY(first->pos() != QPointF() || other->pos() != QPointF());
}

void TestCreateItems::documentsShareOneCachedTypeIcon()
{
    // Every PDF maps to this one path: the cache path of the hash of ".PDF" with a trailing dot.
    const QString typeIcon = ThumbnailCache::getCachePath(getHash(QStringLiteral(".PDF")) + QLatin1Char('.'));
    {
        VorendaShelf shelf;
        MyThumbnailItem* item = shelf.createItem(QStringLiteral("A"), file(QStringLiteral("a.pdf")), QPixmap(), -1,
                                                 GenericPath);
        // The caller owns what createItem returns, hence the unique_ptr here and in the later
        // tests.
        std::unique_ptr<MyThumbnailItem> owner(item);
        QCOMPARE(item->properties.thumbnail, typeIcon);
        QCOMPARE(item->properties.type, int(ThumbIcon));
        // Written on the cache's worker.
        QTRY_VERIFY(QFile::exists(typeIcon));
    }
    // Another cabinet finds the icon in the cache and asks the system for none.
    QPixmap marked(64, 64);
    // Overwriting the icon with green makes reading green back prove that the second shelf loaded
    // the cached file instead of asking for a new icon.
    marked.fill(Qt::green);
    QVERIFY(marked.save(typeIcon, "PNG"));
    VorendaShelf shelf;
    std::unique_ptr<MyThumbnailItem> item(
        shelf.createItem(QStringLiteral("B"), file(QStringLiteral("b.pdf")), QPixmap(), -1, GenericPath));
    QCOMPARE(item->properties.thumbnail, typeIcon);
    // Read on a worker, the item's kind icon standing in meanwhile.
    QTRY_COMPARE(item->getImage().size(), QSize(64, 64));
    QCOMPARE(item->getImage().toImage().pixelColor(10, 10), QColor(Qt::green));
    // After both items, the cache holds only that one type icon.
    QCOMPARE(QDir(VorendaGlobal::getCacheLocation()).entryList(QDir::Files).size(), 1);
}

void TestCreateItems::imageShowsItsTypeIconAndAsksForAThumbnail()
{
    const QString path = file(QStringLiteral("photo.jpg"));
    VorendaShelf shelf;
    holdJobs(shelf);
    std::unique_ptr<MyThumbnailItem> item(shelf.createItem(QStringLiteral("photo"), path, QPixmap(), -1, GenericPath));
    // A .jpg is kind ThumbImage but shows the shared ".JPG" type icon until its own thumbnail is
    // made.
    QCOMPARE(item->properties.type, int(ThumbImage));
    QCOMPARE(item->properties.thumbnail,
             ThumbnailCache::getCachePath(getHash(QStringLiteral(".JPG")) + QLatin1Char('.')));
    // 7 is the length of file()'s default content "content".
    QCOMPARE(item->properties.size, qint64(7));
    // The modification time is stored as whole seconds since the epoch, narrowed to quint32.
    QCOMPARE(item->properties.date, quint32(QFileInfo(path).lastModified().toSecsSinceEpoch()));
    QVERIFY(item->properties.added > 0);
    // The slider's size, which an image may use in full.
    QCOMPARE(item->properties.thumbsize, shelf.thumbSizeSlider->value());
    // Image thumbnails go to dovalinClient; kestrimClient stays idle.
    QVERIFY(jobQueued(shelf.dovalinClient));
    QVERIFY(!jobQueued(shelf.kestrimClient));
}

void TestCreateItems::webLinks()
{
    const QString url = QStringLiteral("https://news.example.org/today");
    const QString bookmarkIcon = ThumbnailCache::getCachePath(getHash(QStringLiteral(".Bookmark")) + QLatin1Char('.'));
    {
        VorendaShelf shelf;
        holdJobs(shelf);
        QPixmap supplied(40, 40);
        supplied.fill(Qt::red);
        std::unique_ptr<MyThumbnailItem> item(shelf.createItem(QStringLiteral("News"), url, supplied, -1, GenericWebUrl));
        QCOMPARE(item->properties.type, int(ThumbWebPage));
        QCOMPARE(item->properties.thumbnail, bookmarkIcon);
        // The red pixmap passed in is not what the item shows, so a supplied picture does not
        // become a web item's image.
        QVERIFY(item->getImage().toImage().pixelColor(20, 20) != QColor(Qt::red));
        // Web pages go to kestrimClient, and queuing one sets webItemNoticeShown.
        QVERIFY(jobQueued(shelf.kestrimClient));
        QVERIFY(shelf.webItemNoticeShown);
        // No status icon to tell it: the cabinet's bar does.
        QVERIFY(shelf.statusLabel->text().startsWith(QStringLiteral("Thumbnails for web items")));
    }
    // A page thumbnail already cached shows once read; nothing is queued, no notice.
    QPixmap page(256, 192);
    page.fill(Qt::blue);
    // A cached page is keyed by the hash of the full address plus a dot, unlike the suffix-keyed
    // type icons.
    const QString pagePath = ThumbnailCache::getCachePath(getHash(url) + QLatin1Char('.'));
    QVERIFY(page.save(pagePath, "PNG"));
    VorendaShelf shelf;
    holdJobs(shelf);
    std::unique_ptr<MyThumbnailItem> item(shelf.createItem(QStringLiteral("News"), url, QPixmap(), -1, GenericWebUrl));
    // The thumbnail switches from the bookmark icon to the page file only after the asynchronous
    // read, hence the wait.
    QTRY_COMPARE(item->properties.thumbnail, pagePath);
    QCOMPARE(item->getImage().toImage().pixelColor(20, 20), QColor(Qt::blue));
    // With the page already cached, no job is queued, so this new shelf never sets its notice
    // flag.
    QVERIFY(!jobQueued(shelf.kestrimClient));
    QVERIFY(!shelf.webItemNoticeShown);
}

void TestCreateItems::droppedLinkKeepsItsFirstLine()
{
    VorendaShelf shelf;
    holdJobs(shelf);
    AbstractThumbnailItem* created = nullptr;
    // Only the text before the newline is kept, and with no name given it serves as both target
    // and name.
    shelf.onCreateItem(QUrl(QStringLiteral("http://example.org/a\nsecond line")), QString(), -1, &created);
    auto* item = qobject_cast<MyThumbnailItem*>(created);
    QVERIFY(item);
    std::unique_ptr<MyThumbnailItem> owner(item);
    QCOMPARE(item->properties.target, QStringLiteral("http://example.org/a"));
    QCOMPARE(item->properties.name, QStringLiteral("http://example.org/a"));

    // Neither a local path nor a valid address: nothing.
    created = nullptr;
    // An invalid address with no local path creates nothing, even though a name is supplied.
    shelf.onCreateItem(QUrl(QStringLiteral("http://[broken")), QStringLiteral("x"), -1, &created);
    QVERIFY(!created);
}

void TestCreateItems::linkFilesBecomeWebLinks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("url");  // empty: the file names no address
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<QString>("language"); // of the interface

    // An XML property list whose URL key holds the address; the binary row converts the same list
    // after replacing "plist." with "binary." in the host.
    const QByteArray plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                             "<key>URL</key><string>https://plist.example.org/page</string></dict></plist>\n";
    QTest::newRow("webloc") << "Plist Page.webloc" << plist << "https://plist.example.org/page" << "Plist Page"
                            << "en";
    QTest::newRow("binary webloc") << "Binary.webloc"
                                   << toBinaryPropertyList(QByteArray(plist).replace("plist.", "binary."))
                                   << "https://binary.example.org/page" << "Binary" << "en";
    QTest::newRow("Internet shortcut") << "Shortcut.url"
                                       << QByteArray("[InternetShortcut]\r\nURL=https://shortcut.example.org/\r\n")
                                       << "https://shortcut.example.org/" << "Shortcut" << "en";
    // A desktop link goes by its own name, in the interface language where it has one.
    const QByteArray wiki = "[Desktop Entry]\nType=Link\nName=Example Wiki\nName[de]=Beispiel-Wiki\n"
                            "URL=https://wiki.example.org/\n";
    QTest::newRow("desktop link") << "Wiki.desktop" << wiki << "https://wiki.example.org/" << "Example Wiki" << "en";
    QTest::newRow("desktop link, German")
        << "Wiki.desktop" << wiki << "https://wiki.example.org/" << "Beispiel-Wiki" << "de";
    QTest::newRow("desktop link without a name")
        << "Site.desktop" << QByteArray("[Desktop Entry]\nType=Link\nURL=https://site.example.org/\n")
        << "https://site.example.org/" << "Site" << "en";
    // Renaming the URL key leaves the file without an address, so it stays a plain file item.
    QTest::newRow("no address") << "Empty.webloc" << QByteArray(plist).replace("URL", "Other") << QString()
                                << "Empty" << "en";
}

// A link file is an item of its own until its address is read; then it is a web link
// whose page is asked for.
void TestCreateItems::linkFilesBecomeWebLinks()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, url);
    QFETCH(QString, itemName);
    QFETCH(QString, language);
    const QString path = file(name, content);
    const QString interfaceLanguage = VorendaGlobal::appLanguage;
    // The interface language is changed only around addItem and then restored; the name checks
    // still pass afterwards, so the localized name is fixed when the item is made.
    VorendaGlobal::appLanguage = language;
    VorendaShelf shelf;
    holdJobs(shelf);
    MyThumbnailItem* item = shelf.addItem(QString(), path, QPixmap(), -1, GenericPath);
    VorendaGlobal::appLanguage = interfaceLanguage;
    const int kind = item->properties.type;
    // Until its address is read, the item has the kind the shelf gives the link file itself.
    QCOMPARE(kind, int(shelf.getThumbnailType(QFileInfo(path))));
    QCOMPARE(item->properties.target, path);
    QCOMPARE(item->properties.name, itemName);
    QCOMPARE(item->getText(), itemName);

    // 100 ms gives the read time to finish, so the no-address branch checks a settled item and not
    // an early one.
    QTest::qWait(100);
    if (url.isEmpty()) {
        QCOMPARE(item->properties.target, path);
        QCOMPARE(item->properties.type, kind);
        QVERIFY(!jobQueued(shelf.kestrimClient));
        QVERIFY(!shelf.webItemNoticeShown);
        return;
    }
    // The target becomes the address once it is read, while the name taken from the file stays.
    QTRY_COMPARE(item->properties.target, url);
    QCOMPARE(item->properties.type, int(ThumbWebPage));
    QCOMPARE(item->properties.name, itemName);
    // Only the page is rendered, never the link file itself.
    QTRY_COMPARE(jobKeys(shelf.kestrimClient), QStringList{getHash(url)});
    QVERIFY(shelf.webItemNoticeShown);
}

void TestCreateItems::droppedFolder_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("item");
    QTest::addColumn<bool>("category");
    QTest::addColumn<bool>("lockedMeanwhile");
    // option is the objectName of the radio button to pick, and an empty one means cancel; item
    // and category say whether an item comes back and whether a "Holiday" header appears.
    QTest::newRow("folder as one item") << "asItemRadioButton" << true << false << false;
    QTest::newRow("contents only") << "recurseRadioButton" << false << false << false;
    QTest::newRow("skip") << "skipRadioButton" << false << false << false;
    QTest::newRow("new category with the contents") << "createRadioButton" << false << true << false;
    QTest::newRow("cancel") << "" << false << false << false;
    // The question lets another window lock the cabinet before the answer.
    QTest::newRow("folder as one item, locked meanwhile") << "asItemRadioButton" << false << false << true;
    QTest::newRow("new category, locked meanwhile") << "createRadioButton" << false << false << true;
}

void TestCreateItems::droppedFolder()
{
    QFETCH(QString, option);
    QFETCH(bool, item);
    QFETCH(bool, category);
    QFETCH(bool, lockedMeanwhile);
    const QString folder = files.filePath(QStringLiteral("Holiday"));
    QDir().mkpath(folder);
    VorendaShelf shelf;
    bool askedWhileBusy = false;
    // The callback runs when a FolderWarningDialog becomes visible during onCreateItem and answers
    // it as the row says.
    QuestionDriver driver(QuestionDriver::visible<FolderWarningDialog>(), [&](QWidget* window) {
        auto* dialog = static_cast<FolderWarningDialog*>(window);
        // The shelf must report a dialog as open while the question is showing.
        askedWhileBusy = shelf.dialogOpen;
        if (lockedMeanwhile)
            shelf.onToggleKioskMode();
        if (option.isEmpty()) {
            QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
            return;
        }
        dialog->findChild<QRadioButton*>(option)->setChecked(true);
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
    });
    AbstractThumbnailItem* created = nullptr;
    shelf.onCreateItem(QUrl::fromLocalFile(folder), QString(), -1, &created);
    QVERIFY(driver.ran());
    QVERIFY(askedWhileBusy);
    // The flag is cleared again once the answer is handled, whatever the answer was.
    QVERIFY(!shelf.dialogOpen);
    QCOMPARE(created != nullptr, item);
    if (created) {
        auto* folderItem = qobject_cast<MyThumbnailItem*>(created);
        QCOMPARE(folderItem->properties.name, QStringLiteral("Holiday"));
        QCOMPARE(folderItem->properties.type, int(ThumbIcon));
        delete created;
    }
    bool found = false;
    // Searches every category header for one named after the dropped folder.
    for (CategoryHeaderItem* header : shelf.view->getCategoryHeaderList(-1, true))
        found = found || header->getText() == QLatin1String("Holiday");
    QCOMPARE(found, category);
    // Any folder walk that the answer started is stopped before the shelf is destroyed.
    ShelfParts::of(shelf).walks.stop();
}

void TestCreateItems::droppedApplicationEntryIsOneItem()
{
    const QString entry = file(QStringLiteral("apps/editor.desktop"),
                               "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=true\n");
    VorendaShelf shelf;
    // The driver watches for a folder question; the check that it never ran shows that an
    // application entry is not asked about as a folder.
    QuestionDriver driver(QuestionDriver::visible<FolderWarningDialog>(), [](QWidget* window) { window->close(); },
                          300);
    AbstractThumbnailItem* created = nullptr;
    shelf.onCreateItem(QUrl::fromLocalFile(entry), QString(), -1, &created);
    QVERIFY(!driver.ran());
    auto* item = qobject_cast<MyThumbnailItem*>(created);
    QVERIFY(item);
    std::unique_ptr<MyThumbnailItem> owner(item);
    QCOMPARE(item->properties.type, int(ThumbIcon));
    // The entry's Type field gives the item its type name.
    QCOMPARE(item->properties.typeName, QStringLiteral("Application"));
}

void TestCreateItems::nameLabelByPreference_data()
{
    // Per the rows, mode 0 shows the label only for a generic file such as notes.txt, not for
    // images, folders, web pages or link entries; mode 1 always shows it and mode 2 never does.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shown");
    QTest::newRow("if generic: text file") << 0 << "notes.txt" << true;
    QTest::newRow("if generic: image") << 0 << "photo.jpg" << false;
    QTest::newRow("if generic: folder") << 0 << "Holiday" << false;
    QTest::newRow("if generic: web page") << 0 << "page.html" << false;
    QTest::newRow("if generic: link entry") << 0 << "site.desktop" << false;
    QTest::newRow("always: folder") << 1 << "Holiday" << true;
    QTest::newRow("never: text file") << 2 << "notes.txt" << false;
}

void TestCreateItems::nameLabelByPreference()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(bool, shown);
    // All candidate targets are made in each row, since the row picks one by name; site.desktop is
    // a link entry.
    file(QStringLiteral("notes.txt"));
    file(QStringLiteral("photo.jpg"));
    file(QStringLiteral("page.html"));
    file(QStringLiteral("site.desktop"), "[Desktop Entry]\nType=Link\nURL=https://example.org/\n");
    QDir(files.path()).mkdir(QStringLiteral("Holiday"));
    // Set before the shelf and the item are made.
    VorendaGlobal::showLabelMode = mode;
    VorendaShelf shelf;
    holdJobs(shelf);
    std::unique_ptr<MyThumbnailItem> item(shelf.createItem(name, files.filePath(name), QPixmap(), -1, GenericPath));
    QCOMPARE(item->isLabelShown(), shown);
}

void TestCreateItems::pastedItemData_data()
{
    QTest::addColumn<bool>("thumbnailKept");
    QTest::addColumn<bool>("inCache");
    QTest::newRow("cached thumbnail still there") << true << true;
    QTest::newRow("cached thumbnail gone") << false << true;
    // A record from another program may name any file: it is no picture of ours.
    QTest::newRow("thumbnail outside the cache") << true << false;
}

void TestCreateItems::pastedItemData()
{
    QFETCH(bool, thumbnailKept);
    QFETCH(bool, inCache);
    const QString target = file(QStringLiteral("sunset.png"));
    // init removed the cache folder, so it is recreated before a thumbnail is saved inside it.
    QDir().mkpath(VorendaGlobal::getCacheLocation());
    const QString thumbnail = inCache ? ThumbnailCache::getCachePath(QStringLiteral("sunset-thumb.png"))
                                      : files.filePath(QStringLiteral("sunset-thumb.png"));
    QPixmap picture(200, 100);
    picture.fill(Qt::yellow);
    QVERIFY(picture.save(thumbnail, "PNG"));
    // Removing the file leaves the record pointing at a cached thumbnail that no longer exists.
    if (!thumbnailKept)
        QFile::remove(thumbnail);

    MyThumbnailItem source;
    source.properties.name = QStringLiteral("Sunset");
    source.properties.target = target;
    source.properties.thumbnail = thumbnail;
    source.properties.type = ThumbPhoto;
    source.properties.thumbsize = 200;
    source.properties.customthumb = true;
    // "sea" appears twice; the pasted item keeps each tag once, in first-seen order.
    source.properties.tags = QStringList({QStringLiteral("sea"), QStringLiteral("sky"), QStringLiteral("sea")});
    source.properties.rating = 4;
    source.properties.width = 4000;
    source.showItemLabel(true, false);
    QByteArray data;
    // The pasted data is the mime-type string followed by the item's own serialized fields, in the
    // Qt 5.15 stream format.
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << source.getMimeType();
    source.write(stream);

    VorendaShelf shelf;
    holdJobs(shelf);
    AbstractThumbnailItem* created = nullptr;
    // Pasted into category key 3, which the item then reports.
    shelf.onCreateItem(data, 3, &created);
    auto* item = qobject_cast<MyThumbnailItem*>(created);
    QVERIFY(item);
    std::unique_ptr<MyThumbnailItem> owner(item);
    QCOMPARE(item->getCategoryKey(), 3);
    QCOMPARE(item->properties.name, QStringLiteral("Sunset"));
    QCOMPARE(item->properties.thumbsize, 200);
    // customthumb survives only when the thumbnail lies in the cache.
    QCOMPARE(item->properties.customthumb, inCache);
    QCOMPARE(item->properties.tags, QStringList({QStringLiteral("sea"), QStringLiteral("sky")}));
    QCOMPARE(item->properties.rating, 4);
    QCOMPARE(item->properties.width, 4000);
    QVERIFY(item->isLabelShown());
    // Here the 200x100 picture is reused and scaled to 128 on its long side, keeping the 2:1
    // ratio, which gives 128x64.
    if (thumbnailKept && inCache) {
        // Read on a worker, the item's kind icon standing in meanwhile.
        QTRY_COMPARE(item->getImage().toImage().pixelColor(50, 50), QColor(Qt::yellow));
        // Kept at most at the largest size in memory, and never drawn larger than kept.
        QCOMPARE(item->getImageSize(), QSize(128, 64));
        QCOMPARE(item->properties.thumbnail, thumbnail);
    } else {
        // The icon of its file type, stored in the cache, until the new thumbnail comes.
        QTRY_COMPARE(item->properties.thumbnail,
                 ThumbnailCache::getCachePath(getHash(QStringLiteral(".PNG")) + QLatin1Char('.')));
    }
    // A new thumbnail job goes to dovalinClient exactly when the pasted thumbnail cannot be
    // reused, because it is gone or lies outside the cache.
    QCOMPARE(jobQueued(shelf.dovalinClient), !thumbnailKept || !inCache);

    // The same item again in that category: nothing.
    created = nullptr;
    // The view takes ownership, after which the same data under key 3 is a duplicate and yields
    // nothing.
    shelf.view->addItem(owner.release(), true);
    shelf.onCreateItem(data, 3, &created);
    QVERIFY(!created);
}

// Drops, pastes, walks and imports all make their items and categories through these;
// a locked cabinet takes none, whatever started them before the lock.
void TestCreateItems::lockedCabinetMakesNothing()
{
    VorendaShelf shelf;
    // Locks the cabinet, as the kiosk flag confirms, before any creation is tried.
    shelf.onToggleKioskMode();
    QVERIFY(shelf.kiosk);
    MyThumbnailItem source;
    source.properties.name = QStringLiteral("Pasted");
    source.properties.target = file(QStringLiteral("pasted.txt"));
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << source.getMimeType();
    source.write(stream);

    AbstractThumbnailItem* created = nullptr;
    // Each entry point is tried in turn: a dropped local file, a web address, pasted data, then
    // the direct addItem and addCategory calls; every one returns null.
    shelf.onCreateItem(QUrl::fromLocalFile(file(QStringLiteral("dropped.txt"))), QString(), -1, &created);
    QVERIFY(!created);
    shelf.onCreateItem(QUrl(QStringLiteral("https://example.org/")), QStringLiteral("Example"), -1, &created);
    QVERIFY(!created);
    shelf.onCreateItem(data, -1, &created);
    QVERIFY(!created);
    QVERIFY(!shelf.addItem(QString(), file(QStringLiteral("walked.txt")), QPixmap(), -1, GenericPath));
    QVERIFY(!shelf.addCategory(QStringLiteral("Walked"), -1));
    // Nothing reached the view: no items and no category headers.
    QVERIFY(shelf.view->getAllItems().isEmpty());
    QVERIFY(shelf.view->getCategoryHeaderList(-1, true).isEmpty());
}

void TestCreateItems::damagedItemDataMakesNothing()
{
    VorendaShelf shelf;
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    // The item mime string is followed by fields that do not form a written item, so the record is
    // rejected.
    stream << QStringLiteral("item") << qint32(-1) << QStringLiteral("cut short");
    AbstractThumbnailItem* created = nullptr;
    shelf.onCreateItem(data, -1, &created);
    QVERIFY(!created);
    // Two bytes are too short to hold even the leading mime string.
    shelf.onCreateItem(QByteArray("\xff\xff"), -1, &created);
    QVERIFY(!created);
}

VORENDA_TEST_MAIN(TestCreateItems)
#include "tst_createitems.moc"
