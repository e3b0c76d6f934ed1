#include "TestEnvironment.h"

#include "CabinetTestFixtures.h"
#include "FileInfoProvider.h"
#include "ItemPropertiesDialog.h"
#include "MyThumbnailView.h"
#include "OutsidePictures.h"
#include "PausableMount.h"
#include "SarneknailClient.h"
#include "ShelfParts.h"
#include "SkinWidget.h"
#include "TestPictures.h"
#include "TextFunctions.h"
#include "ThemeIconLookup.h"
#include "ThumbnailCache.h"
#include "TulmarnailClient.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sys/stat.h>

// Thumbnail jobs of a cabinet with the real image helper, what their results do to
// items, custom pictures, refreshing, the cache's deletions and the picture-size limit.
// How long a test waits for the real image helper at most: a child per picture, the
// sanitizer build and a busy machine can take many seconds where a pass takes one.
constexpr int helperWait = 90000;

class TestThumbnailJobs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void jobRecords_data();
    void jobRecords();
    void onlyPagesOfTheWebAndFilesAreRendered_data();
    void onlyPagesOfTheWebAndFilesAreRendered();
    void imagesGetTheirThumbnails();
    void refusedPictureIsToldOnItsItem_data();
    void refusedPictureIsToldOnItsItem();
    void itemsOfOnePictureAllGetIt_data();
    void itemsOfOnePictureAllGetIt();
    void resultForADeletedItemIsIgnored();
    void resultWithoutAPictureStillTellsTheKind();
    void mediaResultsFillTheFacts();
    void lateResultKeepsAChosenPicture();
    void longThinMadePictureKeepsItsWhiteGround_data();
    void longThinMadePictureKeepsItsWhiteGround();
    void customPictureIsStoredOnce();
    void unreadableCustomPictureChangesNothing();
    void patternIsMadeOrItsRefusalSaid();
    void olderVersionsOfPicturesFromOutsideGo();
    void scrollGivenAsPictureCanBeSeen();
    void entryIconPictureGoesWithTheLastEntry();
    void userThemeIconShowsOnceMade_data();
    void userThemeIconShowsOnceMade();
    void userThemeIconShowsAfterAStartWithoutIt_data();
    void userThemeIconShowsAfterAStartWithoutIt();
    void awaitedIconsFollowTheItems();
    void refusedThemeIconIsToldOnItsItems();
    void iconsOfAColdCacheComeOnceTheCabinetShows();
    void movedItemTakesItsAwaitedIconAlong_data();
    void movedItemTakesItsAwaitedIconAlong();
    void refreshing();
    void removingItemsDeletesOnlyUnusedCacheFiles_data();
    void removingItemsDeletesOnlyUnusedCacheFiles();
    void removingItemsWaitsNotForTheStore();
    void pictureSizeLimit();
    void readOnlyConfigurationWritesNoIcons();

private:
    QString picture(const QString& name, int width, int height);
    QString mediaFile(const QString& name);
    QString cacheFile(const QString& text) const
    {
        return ThumbnailCache::getCachePath(getHash(text) + QLatin1Char('.'));
    }
    // A stand-in helper that takes its batch and keeps it.
    void holdJobs(VorendaShelf& shelf);
    // Makes the theme's file of `icon` one this program has not asked the image helper
    // for yet, as a new start would find it: its time is set later.
    static bool renewThemeIcon(const QString& icon);
    void useDovalin(VorendaShelf& shelf);
    static QXmlStreamAttributes jobItem(ThumbnailClient* client);

    QTemporaryDir files;
    QString idleHelper;
};

void TestThumbnailJobs::initTestCase()
{
    // The user's own hicolor icons, before any icon is looked up: launchers', those of C
    // source and header files and that of web links. The theme's description is written
    // too, so that the test holds on a machine without the system's hicolor theme.
    const QString hicolor = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/icons/hicolor/");
    for (const char* folder : {"48x48/apps", "48x48/mimetypes"})
        QVERIFY(QDir().mkpath(hicolor + QLatin1String(folder)));
    QFile theme(hicolor + QStringLiteral("index.theme"));
    QVERIFY(theme.open(QIODevice::WriteOnly));
    theme.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps,48x48/mimetypes\n\n"
                "[48x48/apps]\nSize=48\nContext=Applications\nType=Threshold\n\n"
                "[48x48/mimetypes]\nSize=48\nContext=MimeTypes\nType=Threshold\n");
    theme.close();
    for (const auto& [name, colour] : {std::make_pair("48x48/apps/vorenda-jobs-tool.png", Qt::blue),
                                       std::make_pair("48x48/apps/vorenda-jobs-later.png", Qt::yellow),
                                       std::make_pair("48x48/apps/vorenda-jobs-moved.png", Qt::darkRed),
                                       std::make_pair("48x48/mimetypes/text-x-csrc.png", Qt::magenta),
                                       std::make_pair("48x48/mimetypes/text-x-chdr.png", Qt::cyan),
                                       std::make_pair("48x48/mimetypes/application-x-mswinurl.png", Qt::darkGreen)}) {
        QImage icon(48, 48, QImage::Format_RGB32);
        icon.fill(colour);
        QVERIFY(icon.save(hicolor + QLatin1String(name)));
    }
    // The icon of Python files is not a picture at all, by the name of one.
    QFile bad(hicolor + QStringLiteral("48x48/mimetypes/text-x-python.png"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    QFile broken(hicolor + QStringLiteral("48x48/apps/vorenda-jobs-broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture either");
    broken.close();
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    idleHelper = TestEnvironment::instance()->installStub(QStringLiteral("idle-helper"), "exec sleep 30\n");
    // A user's own pictures are made by the real image helper.
    OutsidePictures::instance().setProgram(QStringLiteral(VORENDA_BIN_DIR "/dovalin"));
}

void TestThumbnailJobs::init()
{
    QDir(VorendaGlobal::getCacheLocation()).removeRecursively();
}

void TestThumbnailJobs::cleanup()
{
    VorendaGlobal::SHELF_MAXTHUMBSIZE = 128;
    VorendaGlobal::SHELF_ICONSIZE = 256;
    VorendaGlobal::readOnlyConfig = false;
}

QString TestThumbnailJobs::picture(const QString& name, int width, int height)
{
    const QString path = files.filePath(name);
    TestPictures::gradient(width, height).save(path);
    return path;
}

bool TestThumbnailJobs::renewThemeIcon(const QString& icon)
{
    const QString themed = ThemeIconLookup::system().file(icon, 256);
    QFile file(themed);
    return !themed.isEmpty() && file.open(QIODevice::ReadWrite)
        && file.setFileTime(QFileInfo(themed).lastModified().addSecs(60), QFileDevice::FileModificationTime);
}

void TestThumbnailJobs::holdJobs(VorendaShelf& shelf)
{
    shelf.dovalinClient->setProgram(idleHelper);
    shelf.kestrimClient->setProgram(idleHelper);
    shelf.tulmarClient->setProgram(idleHelper);
    shelf.sarnekClient->setProgram(idleHelper);
}

QString TestThumbnailJobs::mediaFile(const QString& name)
{
    // The helpers are stand-ins here: the file only needs its suffix.
    const QString path = files.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

void TestThumbnailJobs::useDovalin(VorendaShelf& shelf)
{
    shelf.dovalinClient->setProgram(QStringLiteral(VORENDA_BIN_DIR "/dovalin"));
    shelf.kestrimClient->setProgram(idleHelper);
}

QXmlStreamAttributes TestThumbnailJobs::jobItem(ThumbnailClient* client)
{
    QFile file(client->getDataFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Item"))
            return xml.attributes();
        if (xml.name() == QLatin1String("List"))
            QTest::qVerify(xml.attributes().value(QLatin1String("outputPath")) == VorendaGlobal::getCacheLocation(),
                           "outputPath", "", __FILE__, __LINE__);
    }
    return {};
}

void TestThumbnailJobs::jobRecords_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("image") << "image"
                           << QStringList({QStringLiteral("thumbWidth=256"), QStringLiteral("thumbHeight=256"),
                                           QStringLiteral("photoBorder=8"), QStringLiteral("thumbFormat=PNG")});
    QTest::newRow("web page") << "web"
                              << QStringList({QStringLiteral("pageWidth=1100"), QStringLiteral("pageHeight=825"),
                                              QStringLiteral("thumbWidth=256"), QStringLiteral("thumbHeight=256"),
                                              QStringLiteral("thumbFormat=PNG")});
    QTest::newRow("video") << "video"
                           << QStringList({QStringLiteral("thumbWidth=256"), QStringLiteral("thumbHeight=256"),
                                           QStringLiteral("thumbAlpha=255"), QStringLiteral("thumbTime=0"),
                                           QStringLiteral("filmBorderSize=30"), QStringLiteral("filmBorderSpacing=18"),
                                           QStringLiteral("filmBorderColor=E6000000"),
                                           QStringLiteral("filmBackColor=FF000000"),
                                           QStringLiteral("thumbFormat=PNG")});
    QTest::newRow("audio") << "audio"
                           << QStringList({QStringLiteral("thumbWidth=256"), QStringLiteral("thumbHeight=256"),
                                           QStringLiteral("thumbFormat=PNG")});
}

void TestThumbnailJobs::jobRecords()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);
    const bool web = kind == QLatin1String("web");
    QString target = QStringLiteral("https://example.org/");
    if (kind == QLatin1String("image"))
        target = picture(QStringLiteral("job.png"), 40, 30);
    else if (kind != QLatin1String("web"))
        target = mediaFile(kind == QLatin1String("video") ? QStringLiteral("clip.mp4") : QStringLiteral("song.mp3"));
    VorendaShelf shelf;
    holdJobs(shelf);
    shelf.addItem(QStringLiteral("Job"), target, QPixmap(), -1, web ? GenericWebUrl : GenericPath);
    const QHash<QString, ThumbnailClient*> clients{{QStringLiteral("image"), shelf.dovalinClient},
                                                   {QStringLiteral("web"), shelf.kestrimClient},
                                                   {QStringLiteral("video"), shelf.tulmarClient},
                                                   {QStringLiteral("audio"), shelf.sarnekClient}};
    ThumbnailClient* client = clients.value(kind);
    QTRY_VERIFY(!client->getDataFilePath().isEmpty());
    // Only the kind's own helper is asked.
    for (ThumbnailClient* other : clients) {
        if (other != client)
            QVERIFY(!other->running());
    }
    const QXmlStreamAttributes item = jobItem(client);
    for (const QString& pair : expected) {
        const QStringList parts = pair.split(QLatin1Char('='));
        QCOMPARE(item.value(parts.at(0)).toString(), parts.at(1));
    }
    QCOMPARE(item.value(QLatin1String("key")).toString(), getHash(target));
    QCOMPARE(item.value(QLatin1String("thumbName")).toString(), getHash(target) + QLatin1Char('.'));
    QCOMPARE(item.value(web ? QLatin1String("url") : QLatin1String("filePath")).toString(), target);
}

void TestThumbnailJobs::onlyPagesOfTheWebAndFilesAreRendered_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("rendered");
    QTest::newRow("https") << "https://example.org/" << true;
    QTest::newRow("http") << "http://example.org/" << true;
    QTest::newRow("file") << "file:///tmp/page.html" << true;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << false;
    QTest::newRow("vbscript") << "vbscript:msgbox(1)" << false;
    QTest::newRow("smb") << "smb://server/share" << false;
    QTest::newRow("mailto") << "mailto:someone@example.org" << false;
}

// A web item from a link file or a bookmark may carry any address: the page renderer
// is never handed one that is code.
void TestThumbnailJobs::onlyPagesOfTheWebAndFilesAreRendered()
{
    QFETCH(QString, address);
    QFETCH(bool, rendered);
    VorendaShelf shelf;
    holdJobs(shelf);
    shelf.addItem(QStringLiteral("Link"), address, QPixmap(), -1, GenericWebUrl);
    // Asked for once the cache was read for a thumbnail of the page.
    QTRY_VERIFY(!ShelfParts::of(shelf).cache.isReading());
    QCOMPARE(!shelf.kestrimClient->getDataFilePath().isEmpty(), rendered);
}

void TestThumbnailJobs::imagesGetTheirThumbnails()
{
    // With a small icon size it shows that real thumbnails are never held to it.
    VorendaGlobal::SHELF_ICONSIZE = 64;
    const QString photo = picture(QStringLiteral("photo.jpg"), 1600, 1200);
    const QString screen = picture(QStringLiteral("screen.png"), 1366, 768);
    VorendaShelf shelf;
    useDovalin(shelf);
    MyThumbnailItem* photoItem = shelf.addItem(QString(), photo, QPixmap(), -1, GenericPath);
    MyThumbnailItem* screenItem = shelf.addItem(QString(), screen, QPixmap(), -1, GenericPath);
    // The slider's size: an image is not held to the icon size.
    QCOMPARE(photoItem->properties.thumbsize, 128);

    QTRY_COMPARE_WITH_TIMEOUT(photoItem->properties.thumbnail, cacheFile(photo), helperWait);
    QTRY_COMPARE_WITH_TIMEOUT(screenItem->properties.thumbnail, cacheFile(screen), helperWait);
    QCOMPARE(photoItem->properties.type, int(ThumbPhoto));
    QCOMPARE(QSize(photoItem->properties.width, photoItem->properties.height), QSize(1600, 1200));
    QCOMPARE(screenItem->properties.type, int(ThumbImage));
    QCOMPARE(QSize(screenItem->properties.width, screenItem->properties.height), QSize(1366, 768));
    // The 256-pixel thumbnail, kept at 128 and shown at the item's size.
    QCOMPARE(screenItem->getImage().size(), QSize(128, 71));
    QCOMPARE(screenItem->getImageSize(), QSize(128, 71));
    QCOMPARE(QImage(cacheFile(screen)).size(), QSize(256, 143));

    // Once the thumbnail is cached, a new item of that image shows it once read.
    shelf.view->removeItem(screenItem, true);
    MyThumbnailItem* again = shelf.addItem(QString(), screen, QPixmap(), -1, GenericPath);
    QTRY_COMPARE(again->properties.thumbnail, cacheFile(screen));
    QCOMPARE(again->getImage().size(), QSize(128, 71));
}

void TestThumbnailJobs::refusedPictureIsToldOnItsItem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("header of 60000 x 60000") << "huge.png" << TestPictures::oversizedPng(60000, 60000)
                                              << "it is too large (60000 × 60000 pixels)";
    QTest::newRow("random bytes named .jpg") << "noise.jpg" << QByteArray("\x13\x9f\x55 no picture at all")
                                             << "";
    QTest::newRow("JPEG cut after its marker") << "cut.jpg" << QByteArray("\xFF\xD8\xFF", 3) << "";
    QTest::newRow("FIFO named .png") << "pipe.png" << QByteArray() << "it is not a file that holds a picture";
}

// The image helper's refusal of an item's file shows in the item's tooltip and its
// Properties, and once on the bar; a bar too narrow shortens the name, not the reason.
void TestThumbnailJobs::refusedPictureIsToldOnItsItem()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = files.filePath(QStringLiteral("a file of a long name, and longer still, ") + name);
    QFile::remove(path);
    if (bytes.isEmpty()) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    VorendaGlobal::logEnabled = true;
    const QString logged = QStringLiteral("Picture of '%1' not made: ").arg(path);
    const auto timesLogged = [&logged] {
        return TestEnvironment::logLines(VorendaGlobal::getLogFileName()).filter(logged).size();
    };
    VorendaShelf shelf;
    useDovalin(shelf);
    MyThumbnailItem* item = shelf.addItem(QString(), path, QPixmap(), -1, GenericPath);
    QTRY_VERIFY_WITH_TIMEOUT(!item->pictureRefusal().isEmpty(), helperWait);
    QCOMPARE(timesLogged(), 1);
    const QString told = item->pictureRefusal();
    if (!reason.isEmpty())
        QCOMPARE(told, reason);
    QCOMPARE(item->toolTip(), QStringLiteral("No picture can be shown: ") + told);
    QCOMPARE(shelf.statusLabel->text(),
             QStringLiteral("The picture of %1 cannot be shown: %2").arg(QFileInfo(path).fileName(), told));
    QCOMPARE(shelf.statusLabelSkin->getShortenedPart(), QFileInfo(path).fileName());

    // Asked again (as a loaded cabinet asks), the item keeps saying it; the bar has said
    // it once. Its Properties, open with a name being typed, take the refusal and leave
    // the name as typed.
    shelf.updateStatusLabel();
    ItemPropertiesDialog* properties = ItemPropertiesDialog::instance();
    properties->show(item);
    properties->nameLineEdit->setText(QStringLiteral("Being typed"));
    ShelfParts::of(shelf).jobs.requestFor(item);
    QTRY_COMPARE_WITH_TIMEOUT(timesLogged(), 2, helperWait);
    QCOMPARE(item->pictureRefusal(), told);
    QVERIFY(!shelf.statusLabel->text().contains(told));
    QVERIFY(!properties->pictureRefusalLabel->isHidden());
    QCOMPARE(properties->nameLineEdit->text(), QStringLiteral("Being typed"));
    properties->close();
}

void TestThumbnailJobs::itemsOfOnePictureAllGetIt_data()
{
    QTest::addColumn<QList<int>>("order"); // of the items A, B (the first picture) and C, D (the second)
    QTest::newRow("pairs") << QList<int>{0, 1, 2, 3};
    QTest::newRow("pairs swapped") << QList<int>{2, 3, 0, 1};
    QTest::newRow("interleaved") << QList<int>{0, 2, 1, 3};
}

void TestThumbnailJobs::itemsOfOnePictureAllGetIt()
{
    QFETCH(QList<int>, order);
    // Two items of a picture share its job key and thumbnail: the helper's lines for
    // that key must reach both, whichever batch they land in.
    const QStringList pictures{picture(QStringLiteral("pic.png"), 640, 480), picture(QStringLiteral("pic2.png"), 600, 200)};
    VorendaShelf shelf;
    useDovalin(shelf);
    QList<MyThumbnailItem*> items;
    // Named apart, as a user names them, they are items of their own.
    for (const int index : qAsConst(order))
        items.append(shelf.addItem(QString(QLatin1Char('A' + index)), pictures.at(index / 2), QPixmap(), -1, GenericPath));
    for (int i = 0; i < items.size(); ++i) {
        const QString target = pictures.at(order.at(i) / 2);
        QTRY_COMPARE_WITH_TIMEOUT(items.at(i)->properties.thumbnail, cacheFile(target), helperWait);
        QCOMPARE(items.at(i)->properties.type, int(order.at(i) < 2 ? ThumbPhoto : ThumbImage));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!shelf.dovalinClient->running(), helperWait);
}

void TestThumbnailJobs::resultForADeletedItemIsIgnored()
{
    const QString path = picture(QStringLiteral("gone.jpg"), 800, 600);
    const QString kept = picture(QStringLiteral("kept.jpg"), 600, 800);
    VorendaShelf shelf;
    useDovalin(shelf);
    MyThumbnailItem* item = shelf.addItem(QString(), path, QPixmap(), -1, GenericPath);
    MyThumbnailItem* other = shelf.addItem(QString(), kept, QPixmap(), -1, GenericPath);
    // Their pictures are asked for once the cache was read.
    QTRY_VERIFY(!ShelfParts::of(shelf).cache.isReading());
    shelf.view->removeItem(item, true);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(cacheFile(path)) && other->properties.type != ThumbImage, helperWait);
    QTRY_VERIFY_WITH_TIMEOUT(!shelf.dovalinClient->running(), helperWait);
    QCOMPARE(shelf.view->getAllItems(), QList<AbstractThumbnailItem*>({other}));
}

void TestThumbnailJobs::resultWithoutAPictureStillTellsTheKind()
{
    const QString path = picture(QStringLiteral("lost.png"), 64, 64);
    VorendaShelf shelf;
    holdJobs(shelf);
    MyThumbnailItem* item = shelf.addItem(QString(), path, QPixmap(), -1, GenericPath);
    const QString firstPicture = item->properties.thumbnail;
    const QImage shown = item->getImage().toImage();

    DovalinnailClient::Data data;
    data.key = getHash(QStringLiteral("no such thumbnail"));
    data.item = item;
    data.imageSize = QSize(3000, 2000);
    data.isPhoto = true;
    shelf.onDovalinCreated(&data);
    QCOMPARE(item->properties.type, int(ThumbPhoto));
    QCOMPARE(QSize(item->properties.width, item->properties.height), QSize(3000, 2000));
    QTRY_VERIFY(!ShelfParts::of(shelf).jobs.showingPictures());
    QCOMPARE(item->properties.thumbnail, firstPicture);
    QCOMPARE(item->getImage().toImage(), shown);

    shelf.onDovalinCreated(nullptr);
    KestrimnailClient::Data page;
    shelf.onKestrimCreated(&page);
}

// Video and audio results: the numbers reach the item whether or not a picture
// came; the picture replaces the icon when it did.
void TestThumbnailJobs::mediaResultsFillTheFacts()
{
    const QString clip = mediaFile(QStringLiteral("facts.mkv"));
    const QString song = mediaFile(QStringLiteral("facts.oga"));
    VorendaShelf shelf;
    holdJobs(shelf);
    MyThumbnailItem* video = shelf.addItem(QString(), clip, QPixmap(), -1, GenericPath);
    MyThumbnailItem* audio = shelf.addItem(QString(), song, QPixmap(), -1, GenericPath);
    QCOMPARE(video->properties.type, int(ThumbVideo));
    QCOMPARE(audio->properties.type, int(ThumbAudio));
    // Their icons are stored once the cache was read for their pictures.
    QTRY_VERIFY(!ShelfParts::of(shelf).cache.isReading());
    const QString audioIcon = audio->properties.thumbnail;

    // The video's frame on its film strip was cached by the helper.
    QVERIFY(QPixmap::fromImage(TestPictures::gradient(256, 144)).save(cacheFile(clip), "PNG"));
    TulmarnailClient::Data frame;
    frame.key = getHash(clip);
    frame.item = video;
    frame.imageSize = QSize(1920, 1080);
    frame.length = 95;
    frame.bitrate = 4500;
    frame.framerate = 25;
    shelf.onTulmarCreated(&frame);
    const MyThumbnailItem::Properties& v = video->properties;
    QCOMPARE(QList<int>({v.length, v.width, v.height, v.bitrate, v.framerate}), QList<int>({95, 1920, 1080, 4500, 25}));
    QTRY_COMPARE(v.thumbnail, cacheFile(clip));
    QCOMPARE(video->getImage().size(), QSize(128, 72));

    // A recording without a cover: its numbers, and its icon stays.
    SarneknailClient::Data sound;
    sound.key = getHash(song);
    sound.item = audio;
    sound.length = 181;
    sound.bitrate = 1411;
    sound.channels = 2;
    sound.samplerate = 44100;
    sound.bitdepth = 16;
    shelf.onSarnekCreated(&sound);
    const MyThumbnailItem::Properties& a = audio->properties;
    QCOMPARE(QList<int>({a.length, a.bitrate, a.channels, a.samplerate, a.bitdepth}),
             QList<int>({181, 1411, 2, 44100, 16}));
    QTRY_VERIFY(!ShelfParts::of(shelf).jobs.showingPictures());
    QCOMPARE(a.thumbnail, audioIcon);

    // With a cover it shows, no larger than an icon.
    VorendaGlobal::SHELF_ICONSIZE = 64;
    QVERIFY(QPixmap::fromImage(TestPictures::gradient(256, 256)).save(cacheFile(song), "PNG"));
    shelf.onSarnekCreated(&sound);
    QTRY_COMPARE(a.thumbnail, cacheFile(song));
    QCOMPARE(audio->getImageSize(), QSize(64, 64));

    // Results for items that are gone, or for what is no item, change nothing.
    QObject stranger;
    TulmarnailClient::Data strange = frame;
    strange.item = &stranger;
    shelf.onTulmarCreated(&strange);
    frame.length = 1;
    shelf.view->removeItem(video, true);
    QVERIFY(!frame.item);
    shelf.onTulmarCreated(&frame);
    shelf.onTulmarCreated(nullptr);
    shelf.onSarnekCreated(nullptr);
}

void TestThumbnailJobs::lateResultKeepsAChosenPicture()
{
    const QString path = picture(QStringLiteral("chosen-later.png"), 400, 300);
    const QString cover = picture(QStringLiteral("cover-art.png"), 200, 200);
    VorendaShelf shelf;
    holdJobs(shelf);
    MyThumbnailItem* item = shelf.addItem(QString(), path, QPixmap(), -1, GenericPath);
    shelf.setCustomThumbnail(item, cover);
    QTRY_VERIFY_WITH_TIMEOUT(item->properties.customthumb, helperWait);
    const QString chosen = item->properties.thumbnail;
    const QImage shown = item->getImage().toImage();

    // The thumbnail queued before the user chose a picture arrives now.
    QVERIFY(QPixmap::fromImage(TestPictures::gradient(256, 192)).save(cacheFile(path), "PNG"));
    DovalinnailClient::Data data;
    data.key = getHash(path);
    data.item = item;
    data.imageSize = QSize(400, 300);
    shelf.onDovalinCreated(&data);
    QCOMPARE(QSize(item->properties.width, item->properties.height), QSize(400, 300));
    QTRY_VERIFY(!ShelfParts::of(shelf).jobs.showingPictures());
    QVERIFY(item->properties.customthumb);
    QCOMPARE(item->properties.thumbnail, chosen);
    QCOMPARE(item->getImage().toImage(), shown);
}

void TestThumbnailJobs::longThinMadePictureKeepsItsWhiteGround_data()
{
    QTest::addColumn<QSize>("made");
    QTest::newRow("a banner") << QSize(256, 2);
    QTest::newRow("a scroll") << QSize(2, 256);
}

void TestThumbnailJobs::longThinMadePictureKeepsItsWhiteGround()
{
    QFETCH(QSize, made);
    const QString path = picture(QStringLiteral("long.png"), 600, 600);
    VorendaShelf shelf;
    holdJobs(shelf);
    MyThumbnailItem* item = shelf.addItem(QString(), path, QPixmap(), -1, GenericPath);
    // The helper's picture comes after the cache was read for the new item.
    QTRY_VERIFY(!ShelfParts::of(shelf).cache.isReading());
    QImage sliver(made, QImage::Format_RGB32);
    sliver.fill(Qt::red);
    QVERIFY(sliver.save(cacheFile(path), "PNG"));
    DovalinnailClient::Data data;
    data.key = getHash(path);
    data.item = item;
    data.imageSize = QSize(600, 600);
    shelf.onDovalinCreated(&data);
    QTRY_COMPARE(item->properties.thumbnail, cacheFile(path));
    // Fitted once: a second fitting would set the fitted sliver on a transparent ground.
    const QImage shown = item->getImage().toImage().convertToFormat(QImage::Format_ARGB32);
    for (const QPoint& corner : {QPoint(0, 0), QPoint(shown.width() - 1, shown.height() - 1)})
        QCOMPARE(QColor::fromRgba(shown.pixel(corner)), QColor(Qt::white));
}

void TestThumbnailJobs::customPictureIsStoredOnce()
{
    const QString chosen = picture(QStringLiteral("Chosen.png"), 1024, 768);
    const QString stored = OutsidePictures::instance().cachedPath(chosen, VorendaGlobal::SHELF_THUMBSIZE);
    VorendaShelf shelf;
    holdJobs(shelf);
    QDir(files.path()).mkdir(QStringLiteral("Projects"));
    MyThumbnailItem* folder = shelf.addItem(QString(), files.filePath(QStringLiteral("Projects")), QPixmap(), -1,
                                            GenericPath);
    folder->properties.thumbsize = 300;
    shelf.setCustomThumbnail(folder, chosen);
    QTRY_VERIFY_WITH_TIMEOUT(folder->properties.customthumb, helperWait);
    QCOMPARE(folder->properties.thumbnail, stored);
    QCOMPARE(QImage(stored).size(), QSize(256, 192));
    QCOMPARE(folder->getImage().size(), QSize(128, 96));
    QDir(files.path()).mkdir(QStringLiteral("Archive"));
    MyThumbnailItem* other = shelf.addItem(QString(), files.filePath(QStringLiteral("Archive")), QPixmap(), -1,
                                           GenericPath);
    ShelfParts::of(shelf).cache.waitForWrites();
    const int cached = QDir(VorendaGlobal::getCacheLocation()).entryList(QDir::Files).size();

    // A second item with the same picture reads the stored copy.
    QPixmap marked(256, 192);
    marked.fill(Qt::green);
    QVERIFY(marked.save(stored, "PNG"));
    shelf.setCustomThumbnail(other, chosen);
    QCOMPARE(other->properties.thumbnail, stored);
    QCOMPARE(other->getImage().toImage().pixelColor(5, 5), QColor(Qt::green));
    QCOMPARE(QDir(VorendaGlobal::getCacheLocation()).entryList(QDir::Files).size(), cached);
}

void TestThumbnailJobs::unreadableCustomPictureChangesNothing()
{
    const QString notAPicture = files.filePath(QStringLiteral("fake.png"));
    QFile file(notAPicture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("plain text, not a picture");
    file.close();
    VorendaShelf shelf;
    QDir(files.path()).mkdir(QStringLiteral("Plain"));
    MyThumbnailItem* item = shelf.addItem(QString(), files.filePath(QStringLiteral("Plain")), QPixmap(), -1,
                                          GenericPath);
    const QString before = item->properties.thumbnail;
    shelf.setCustomThumbnail(item, notAPicture);
    shelf.setCustomThumbnail(item, QString());
    shelf.setCustomThumbnail(nullptr, notAPicture);
    // The bar says why, in the user's words.
    QTRY_COMPARE_WITH_TIMEOUT(
        shelf.statusLabel->text(),
        QStringLiteral("The picture fake.png cannot be used as a thumbnail: it is not a picture Vorenda can read"),
        helperWait);
    QVERIFY(!item->properties.customthumb);
    QCOMPARE(item->properties.thumbnail, before);

    // Chosen again: the refusal is known, and said at once.
    shelf.statusLabel->clear();
    shelf.setCustomThumbnail(item, notAPicture);
    QVERIFY(shelf.statusLabel->text().startsWith(QStringLiteral("The picture fake.png cannot be used")));

    // A file that is gone.
    shelf.setCustomThumbnail(item, files.filePath(QStringLiteral("gone.png")));
    QCOMPARE(shelf.statusLabel->text(),
             QStringLiteral("The picture gone.png cannot be used as a thumbnail: there is no such file"));
    QVERIFY(!item->properties.customthumb);

    // A FIFO, and a link to a device: there is a file, but none that holds a picture.
    const QString fifo = files.filePath(QStringLiteral("fifo.png"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), files.filePath(QStringLiteral("zero.png"))));
    for (const QString& name : {QStringLiteral("fifo.png"), QStringLiteral("zero.png")}) {
        shelf.statusLabel->clear();
        shelf.setCustomThumbnail(item, files.filePath(name));
        QCOMPARE(shelf.statusLabel->text(),
                 QStringLiteral("The picture %1 cannot be used as a thumbnail: it is not a file that holds a picture")
                     .arg(name));
        QVERIFY(!item->properties.customthumb);
    }

    // A helper that ends without a word about the file.
    OutsidePictures::instance().setProgram(
        TestEnvironment::instance()->installStub(QStringLiteral("silent-helper"), "exit 0\n"));
    shelf.setCustomThumbnail(item, picture(QStringLiteral("unanswered.png"), 40, 30));
    QTRY_COMPARE_WITH_TIMEOUT(
        shelf.statusLabel->text(),
        QStringLiteral("The picture unanswered.png cannot be used as a thumbnail: it could not be read"),
        helperWait);
    OutsidePictures::instance().setProgram(QStringLiteral(VORENDA_BIN_DIR "/dovalin"));
    QVERIFY(!item->properties.customthumb);
}

void TestThumbnailJobs::patternIsMadeOrItsRefusalSaid()
{
    const QString notAPicture = files.filePath(QStringLiteral("fake-pattern.png"));
    QFile file(notAPicture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("plain text, not a picture");
    file.close();
    const QString tile = picture(QStringLiteral("tile.png"), 40, 30);
    VorendaShelf shelf;
    ShelfStyle style = builtInStyle(QString());

    // The style's colour until the helper made the tile; then the tile.
    style.shelfPattern = tile;
    shelf.onApplyStyle(style, AllElements, true);
    QTRY_VERIFY_WITH_TIMEOUT(!shelf.view->getShelfPainter().imagePainter().image().isNull(), helperWait);
    QCOMPARE(shelf.view->getShelfPainter().imagePainter().image().size(), QSize(40, 30));

    // A file the helper cannot make a picture of: the bar says why.
    style.shelfPattern = notAPicture;
    shelf.onApplyStyle(style, AllElements, true);
    QTRY_COMPARE_WITH_TIMEOUT(shelf.statusLabel->text(),
                              QStringLiteral("The pattern fake-pattern.png cannot be used: it is not a picture "
                                             "Vorenda can read"),
                              helperWait);
    QVERIFY(shelf.view->getShelfPainter().imagePainter().image().isNull());

    // A FIFO is never asked of the helper, yet its reason replaces the last one.
    const QString fifo = files.filePath(QStringLiteral("fifo-pattern.png"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    style.shelfPattern = fifo;
    shelf.onApplyStyle(style, AllElements, true);
    QTRY_COMPARE(shelf.statusLabel->text(),
                 QStringLiteral("The pattern fifo-pattern.png cannot be used: it is not a file that holds a picture"));
    QVERIFY(shelf.view->getShelfPainter().imagePainter().image().isNull());

    // Chosen again, as in the style editor after another: the known refusal is told again.
    style.shelfPattern = notAPicture;
    shelf.onApplyStyle(style, AllElements, true);
    QCOMPARE(shelf.statusLabel->text(),
             QStringLiteral("The pattern fake-pattern.png cannot be used: it is not a picture Vorenda can read"));
}

void TestThumbnailJobs::olderVersionsOfPicturesFromOutsideGo()
{
    OutsidePictures& outside = OutsidePictures::instance();
    const QDir cache(VorendaGlobal::getCacheLocation());
    const QStringList made{QStringLiteral("*.outside.png")};
    const int box = VorendaGlobal::SHELF_THUMBSIZE;

    // A pattern's tile: its next version replaces it.
    const QString tile = picture(QStringLiteral("versioned-tile.png"), 40, 30);
    QTRY_VERIFY_WITH_TIMEOUT(!outside.picture(tile, 64).isNull(), helperWait);
    const QString firstTile = outside.cachedPath(tile, 64);
    picture(QStringLiteral("versioned-tile.png"), 50, 30);
    QTRY_COMPARE_WITH_TIMEOUT(outside.picture(tile, 64).size(), QSize(50, 30), helperWait);
    QVERIFY(!QFile::exists(firstTile));
    QCOMPARE(cache.entryList(made, QDir::Files), QStringList{QFileInfo(outside.cachedPath(tile, 64)).fileName()});

    // A picture an item was given stays while it shows it, whatever version is newer.
    VorendaShelf shelf;
    holdJobs(shelf);
    QDir(files.path()).mkdir(QStringLiteral("Given"));
    MyThumbnailItem* item = shelf.addItem(QString(), files.filePath(QStringLiteral("Given")), QPixmap(), -1,
                                          GenericPath);
    const QString chosen = picture(QStringLiteral("given.png"), 64, 48);
    shelf.setCustomThumbnail(item, chosen);
    QTRY_VERIFY_WITH_TIMEOUT(item->properties.customthumb, helperWait);
    const QString firstGiven = item->properties.thumbnail;
    picture(QStringLiteral("given.png"), 80, 48);
    QTRY_VERIFY_WITH_TIMEOUT(!outside.picture(chosen, box).isNull(), helperWait);
    QVERIFY(QFile::exists(firstGiven));
    // Given the new version, the item shows the old one no more.
    shelf.setCustomThumbnail(item, chosen);
    QCOMPARE(item->properties.thumbnail, outside.cachedPath(chosen, box));
    // Deleted by the cache's writer.
    QTRY_VERIFY(!ShelfParts::of(shelf).cache.isReading());
    QVERIFY(!QFile::exists(firstGiven));

    // Another item given the same picture keeps it when the first goes; the last takes it along.
    QDir(files.path()).mkdir(QStringLiteral("AlsoGiven"));
    MyThumbnailItem* other = shelf.addItem(QString(), files.filePath(QStringLiteral("AlsoGiven")), QPixmap(), -1,
                                           GenericPath);
    shelf.setCustomThumbnail(other, chosen);
    const QString given = item->properties.thumbnail;
    shelf.removeCache({item});
    shelf.view->removeItem(item, true);
    QVERIFY(QFile::exists(given));
    shelf.removeCache({other});
    QTRY_VERIFY(!ShelfParts::of(shelf).cache.isReading());
    QVERIFY(!QFile::exists(given));
    QCOMPARE(cache.entryList(made, QDir::Files), QStringList{QFileInfo(outside.cachedPath(tile, 64)).fileName()});
}

void TestThumbnailJobs::scrollGivenAsPictureCanBeSeen()
{
    // Scaled into the box, it keeps a pixel across.
    const QString scroll = picture(QStringLiteral("scroll.png"), 20, 20000);
    VorendaShelf shelf;
    holdJobs(shelf);
    QDir(files.path()).mkdir(QStringLiteral("Scrolls"));
    MyThumbnailItem* item = shelf.addItem(QString(), files.filePath(QStringLiteral("Scrolls")), QPixmap(), -1,
                                          GenericPath);
    shelf.setCustomThumbnail(item, scroll);
    QTRY_VERIFY_WITH_TIMEOUT(item->properties.customthumb, helperWait);
    QCOMPARE(QImage(item->properties.thumbnail).size(), QSize(1, 256));
    // Shown on a white ground, wide enough to be seen and clicked.
    const QImage shown = item->getImage().toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(shown.width() >= 8, qPrintable(QString::number(shown.width())));
    QCOMPARE(QColor::fromRgba(shown.pixel(0, shown.height() / 2)), QColor(Qt::white));
    QCOMPARE(QColor::fromRgba(shown.pixel(shown.width() - 1, 0)), QColor(Qt::white));
}

void TestThumbnailJobs::entryIconPictureGoesWithTheLastEntry()
{
    OutsidePictures& outside = OutsidePictures::instance();
    const int side = FileInfoProvider::getSize(FileInfoProvider::Size256).width();
    const QString icon = picture(QStringLiteral("tool-icon.png"), 48, 48);
    QTRY_VERIFY_WITH_TIMEOUT(!outside.picture(icon, side).isNull(), helperWait);
    const QString made = outside.cachedPath(icon, side);
    QStringList entries;
    for (const QString& name : {QStringLiteral("tool.desktop"), QStringLiteral("tool-too.desktop")}) {
        entries << files.filePath(name);
        QFile file(entries.last());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Tool\nExec=true\nIcon=" + icon.toUtf8() + "\n");
    }
    VorendaShelf shelf;
    holdJobs(shelf);
    MyThumbnailItem* first = shelf.addItem(QString(), entries.at(0), QPixmap(), -1, GenericPath);
    MyThumbnailItem* second = shelf.addItem(QString(), entries.at(1), QPixmap(), -1, GenericPath);

    // Another entry names the same icon file.
    shelf.removeCache({first});
    shelf.view->removeItem(first, true);
    QTRY_VERIFY(!ShelfParts::of(shelf).cache.isReading());
    QVERIFY(QFile::exists(made));
    shelf.removeCache({second});
    // Deleted by the cache's writer.
    QTRY_VERIFY(!ShelfParts::of(shelf).cache.isReading());
    QVERIFY(!QFile::exists(made));
    QVERIFY(QFile::exists(icon));
}

void TestThumbnailJobs::userThemeIconShowsOnceMade_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("webLinks");
    QTest::newRow("launcher's theme icon") << QStringList{QStringLiteral("tool.desktop")}
                                           << QByteArray("[Desktop Entry]\nType=Application\nName=Tool\nExec=true\n"
                                                         "Icon=vorenda-jobs-tool\n")
                                           << QColor(Qt::blue) << false;
    // Documents of one type share their icon's cache file.
    QTest::newRow("file type's icon") << QStringList{QStringLiteral("main.c"), QStringLiteral("other.c")}
                                      << QByteArray("int main(void) { return 0; }\n") << QColor(Qt::magenta)
                                      << false;
    // So do web links, which show the web-link icon until their page's thumbnail comes.
    QTest::newRow("web links' icon") << QStringList{QStringLiteral("https://one.example/"),
                                                    QStringLiteral("https://two.example/")}
                                     << QByteArray() << QColor(Qt::darkGreen) << true;
}

// An icon of the user's theme, which the image helper makes, shows on its items once it
// is made, and is what their cache file keeps for the next start.
void TestThumbnailJobs::userThemeIconShowsOnceMade()
{
    QFETCH(QStringList, names);
    QFETCH(QByteArray, content);
    QFETCH(QColor, colour);
    QFETCH(bool, webLinks);
    VorendaShelf shelf;
    holdJobs(shelf);
    QList<MyThumbnailItem*> items;
    if (webLinks) {
        // Web links of earlier tests had their icon made.
        QVERIFY(renewThemeIcon(QStringLiteral("application-x-mswinurl")));
        for (const QString& address : qAsConst(names))
            items << shelf.addItem(QString(), address, QPixmap(), -1, GenericWebUrl);
        QVERIFY(!items.contains(nullptr));
        QCOMPARE(items.last()->properties.type, int(ThumbWebPage));
    }
    for (const QString& name : webLinks ? QStringList() : names) {
        QFile file(files.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        items << shelf.addItem(QString(), file.fileName(), QPixmap(), -1, GenericPath);
        QVERIFY(items.last());
        QCOMPARE(items.last()->properties.type, int(ThumbIcon));
    }
    const auto centre = [](const QPixmap& picture) {
        const QImage image = picture.toImage();
        return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
    };
    for (MyThumbnailItem* item : qAsConst(items)) {
        QTRY_COMPARE_WITH_TIMEOUT(centre(item->getImage()), colour, helperWait);
        // Written on the cache's worker.
        QTRY_COMPARE(centre(ThumbnailCache::readPicture(item->properties.thumbnail)), colour);
    }
    QCOMPARE(items.first()->properties.thumbnail, items.last()->properties.thumbnail);
}

void TestThumbnailJobs::userThemeIconShowsAfterAStartWithoutIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("webLink");
    // The image helper answers only once the cabinet is gone, as when the program quits
    // or is killed meanwhile; the item is of a type whose documents share their icon.
    QTest::newRow("cabinet gone before the answer")
        << QStringLiteral("shared.h") << QByteArray("int shared(void);\n") << QStringLiteral("text-x-chdr")
        << QColor(Qt::cyan) << false << false;
    QTest::newRow("no answer from the helper")
        << QStringLiteral("later.desktop")
        << QByteArray("[Desktop Entry]\nType=Application\nName=Later\nExec=true\nIcon=vorenda-jobs-later\n")
        << QStringLiteral("vorenda-jobs-later") << QColor(Qt::yellow) << true << false;
    // A web link's content is its address.
    QTest::newRow("web link, cabinet gone before the answer")
        << QStringLiteral("later-link") << QByteArray("https://later.example/")
        << QStringLiteral("application-x-mswinurl") << QColor(Qt::darkGreen) << false << true;
}

// What an item of a user's theme icon shows until the image helper made the icon is
// never kept as its icon: a start that ended before the helper's picture, or got none,
// is followed by one that shows it.
void TestThumbnailJobs::userThemeIconShowsAfterAStartWithoutIt()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, icon);
    QFETCH(QColor, colour);
    QFETCH(bool, silent);
    QFETCH(bool, webLink);
    QFile file(files.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const QString target = webLink ? QString::fromUtf8(content) : file.fileName();
    const QString cabinet = files.filePath(name + QStringLiteral(".cabinet"));
    const QString gate = files.filePath(name + QStringLiteral(".gate"));
    OutsidePictures& outside = OutsidePictures::instance();
    const auto realHelper = qScopeGuard([&outside] { outside.setProgram(QStringLiteral(VORENDA_BIN_DIR "/dovalin")); });
    outside.setProgram(TestEnvironment::instance()->installStub(
        QStringLiteral("helper-of-") + name,
        silent ? QByteArray("exit 0\n")
                 : "while [ ! -e '" + QFile::encodeName(gate) + "' ]; do sleep 0.1; done\nexec '"
                     VORENDA_BIN_DIR "/dovalin' \"$@\"\n"));
    const auto centre = [](const QPixmap& picture) {
        const QImage image = picture.toImage();
        return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
    };
    QString themed;
    {
        VorendaShelf shelf;
        holdJobs(shelf);
        themed = ThemeIconLookup::system().file(icon, 256);
        QVERIFY(!themed.isEmpty());
        if (webLink)
            QVERIFY(renewThemeIcon(icon));
        MyThumbnailItem* item =
            shelf.addItem(QString(), target, QPixmap(), -1, webLink ? GenericWebUrl : GenericPath);
        QVERIFY(item);
        QCOMPARE(item->properties.type, int(webLink ? ThumbWebPage : ThumbIcon));
        QVERIFY(centre(item->getImage()) != colour);
        if (silent) {
            QTRY_VERIFY_WITH_TIMEOUT(!outside.refusal(themed, 256).isNull(), helperWait);
            // Its icon asked for again once the helper gave no answer: a stand-in still.
            shelf.refreshThumbnail(item);
        }
        QVERIFY(shelf.save(cabinet));
    }
    if (silent) {
        // This program remembers the refusal of the icon's file as it is; a new start
        // would not. A later time makes it a file not asked for yet.
        outside.setProgram(QStringLiteral(VORENDA_BIN_DIR "/dovalin"));
        QVERIFY(renewThemeIcon(icon));
    } else {
        QFile opened(gate);
        QVERIFY(opened.open(QIODevice::WriteOnly));
        opened.close();
        QTRY_VERIFY_WITH_TIMEOUT(!outside.picture(themed, 256).isNull(), helperWait);
    }

    VorendaShelf shelf;
    holdJobs(shelf);
    QVERIFY(shelf.load(cabinet));
    const QList<AbstractThumbnailItem*> items = shelf.view->getAllItems();
    QCOMPARE(items.size(), 1);
    auto* item = qobject_cast<MyThumbnailItem*>(items.first());
    QVERIFY(item);
    QTRY_COMPARE_WITH_TIMEOUT(centre(item->getImage()), colour, helperWait);
    // Written on the cache's worker.
    QTRY_COMPARE(centre(ThumbnailCache::readPicture(item->properties.thumbnail)), colour);
}

// Which items wait for which icon of the user's theme is kept as items come, change and
// go, and when a cabinet is loaded: a picture that arrives reaches just those items.
void TestThumbnailJobs::awaitedIconsFollowTheItems()
{
    OutsidePictures& outside = OutsidePictures::instance();
    const auto realHelper = qScopeGuard([&outside] { outside.setProgram(QStringLiteral(VORENDA_BIN_DIR "/dovalin")); });
    // The image helper takes the icons and answers without a picture once the gate opens,
    // when newer versions of them have been asked for: only those count.
    const QString gate = files.filePath(QStringLiteral("awaiting.gate"));
    const QByteArray untilGate = "while [ ! -e '" + QFile::encodeName(gate) + "' ]; do sleep 0.1; done\n";
    outside.setProgram(TestEnvironment::instance()->installStub(QStringLiteral("unanswering-helper"), untilGate));
    QVERIFY(renewThemeIcon(QStringLiteral("text-x-chdr")));
    QVERIFY(renewThemeIcon(QStringLiteral("vorenda-jobs-tool")));
    const QString header = ThemeIconLookup::system().file(QStringLiteral("text-x-chdr"), 256);
    const QString tool = ThemeIconLookup::system().file(QStringLiteral("vorenda-jobs-tool"), 256);
    const auto write = [this](const QString& name, const QByteArray& content) {
        QFile file(files.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() ? file.fileName() : QString();
    };
    const QString first = write(QStringLiteral("first.h"), "int first(void);\n");
    const QString second = write(QStringLiteral("second.h"), "int second(void);\n");
    const QString launcher =
        write(QStringLiteral("awaiting.desktop"), "[Desktop Entry]\nType=Application\nName=Awaiting\nExec=true\n"
                                                  "Icon=vorenda-jobs-tool\n");
    const QString movie = mediaFile(QStringLiteral("awaiting.avi"));
    const auto waiting = [](const VorendaShelf& shelf, const QString& file) {
        const QList<MyThumbnailItem*> items = ShelfParts::of(shelf).jobs.awaitedIcons().waitingFor(file);
        QStringList targets;
        for (const MyThumbnailItem* item : items)
            targets << item->properties.target;
        targets.sort();
        return targets;
    };
    const QString cabinet = files.filePath(QStringLiteral("awaiting.cabinet"));
    {
        VorendaShelf shelf;
        holdJobs(shelf);
        MyThumbnailItem* firstItem = shelf.addItem(QString(), first, QPixmap(), -1, GenericPath);
        MyThumbnailItem* secondItem = shelf.addItem(QString(), second, QPixmap(), -1, GenericPath);
        QVERIFY(shelf.addItem(QString(), launcher, QPixmap(), -1, GenericPath));
        MyThumbnailItem* movieItem = shelf.addItem(QString(), movie, QPixmap(), -1, GenericPath);
        QCOMPARE(waiting(shelf, header), QStringList({first, second}));
        QCOMPARE(waiting(shelf, tool), QStringList{launcher});
        QVERIFY(ShelfParts::of(shelf).jobs.awaitedIcons().awaitedBy(movieItem).isEmpty());
        // Refreshed, it waits as before, once.
        shelf.refreshThumbnail(firstItem);
        QCOMPARE(waiting(shelf, header), QStringList({first, second}));
        QVERIFY(shelf.save(cabinet));
        // Gone, it waits no more.
        shelf.view->deleteItems({secondItem});
        QTRY_COMPARE(waiting(shelf, header), QStringList{first});
        // Given a picture of its own, neither.
        shelf.setCustomThumbnail(firstItem, picture(QStringLiteral("awaiting.png"), 40, 30));
        shelf.refreshThumbnail(firstItem);
        QCOMPARE(waiting(shelf, header), QStringList{first});
    }
    // Loaded, the items wait again once their icons are looked up; their pictures reach
    // them as they come.
    outside.setProgram(TestEnvironment::instance()->installStub(
        QStringLiteral("awaiting-helper"), untilGate + "exec '" VORENDA_BIN_DIR "/dovalin' \"$@\"\n"));
    QVERIFY(renewThemeIcon(QStringLiteral("text-x-chdr")));
    QVERIFY(renewThemeIcon(QStringLiteral("vorenda-jobs-tool")));
    VorendaShelf shelf;
    holdJobs(shelf);
    QVERIFY(shelf.load(cabinet));
    QTRY_VERIFY(!ShelfParts::of(shelf).dataFile.isLoadingPictures());
    QCOMPARE(waiting(shelf, header), QStringList({first, second}));
    QCOMPARE(waiting(shelf, tool), QStringList{launcher});
    QFile opened(gate);
    QVERIFY(opened.open(QIODevice::WriteOnly));
    opened.close();
    QTRY_COMPARE_WITH_TIMEOUT(ShelfParts::of(shelf).jobs.awaitedIcons().fileCount(), 0, helperWait);
    for (AbstractThumbnailItem* entry : shelf.view->getAllItems()) {
        auto* item = qobject_cast<MyThumbnailItem*>(entry);
        // Written on the cache's worker, soon after the picture came.
        if (item->properties.type == ThumbIcon)
            QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(item->properties.thumbnail), qPrintable(item->properties.target),
                                      helperWait);
    }
}

// A cabinet loaded with its cache emptied (a new machine, a cleaned cache) shows before
// any icon is looked up; then each item gets the icon of its kind as items keep it, one
// picture shared by the kind in memory, and the icon's file is written.
void TestThumbnailJobs::iconsOfAColdCacheComeOnceTheCabinetShows()
{
    // Smaller than every icon: each is fitted.
    VorendaGlobal::SHELF_MAXTHUMBSIZE = 40;
    const QString cabinet = files.filePath(QStringLiteral("cold.cabinet"));
    {
        VorendaShelf shelf;
        holdJobs(shelf);
        for (int i = 0; i < 40; ++i) {
            QFile file(files.filePath(QStringLiteral("cold-%1.%2").arg(i).arg(QLatin1String(i % 2 ? "txt" : "pdf"))));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x\n");
            file.close();
            QVERIFY(shelf.addItem(QString(), file.fileName(), QPixmap(), -1, GenericPath));
        }
        QVERIFY(shelf.save(cabinet));
    }
    QDir(VorendaGlobal::getCacheLocation()).removeRecursively();
    VorendaShelf shelf;
    holdJobs(shelf);
    QVERIFY(shelf.load(cabinet));
    const QList<AbstractThumbnailItem*> items = shelf.view->getAllItems();
    QCOMPARE(items.size(), 40);
    for (AbstractThumbnailItem* entry : items) {
        auto* item = static_cast<MyThumbnailItem*>(entry);
        QVERIFY(item->getImage().isNull());
        QVERIFY(!item->getImageSize().isEmpty());
    }
    QTRY_VERIFY(!ShelfParts::of(shelf).dataFile.isLoadingPictures());
    const auto kindOf = [](const MyThumbnailItem* item) { return QFileInfo(item->properties.target).suffix(); };
    QHash<QString, qint64> pictures;
    for (AbstractThumbnailItem* entry : items) {
        auto* item = static_cast<MyThumbnailItem*>(entry);
        // The icon itself stands in until its normalised picture comes from the worker.
        QTRY_VERIFY2(!item->getImage().isNull() && item->getImage().width() <= 40 && item->getImage().height() <= 40,
                     qPrintable(item->properties.target));
        QCOMPARE(item->getImage().cacheKey(), pictures.value(kindOf(item), item->getImage().cacheKey()));
        pictures.insert(kindOf(item), item->getImage().cacheKey());
        QTRY_VERIFY2(QFile::exists(item->properties.thumbnail), qPrintable(item->properties.thumbnail));
    }
    QCOMPARE(pictures.size(), 2);
}

void TestThumbnailJobs::movedItemTakesItsAwaitedIconAlong_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("refused");
    QTest::newRow("made, the cabinet it left deleted first") << QStringLiteral("vorenda-jobs-moved") << false;
    QTest::newRow("refused") << QStringLiteral("vorenda-jobs-broken") << true;
}

// An item dragged to another cabinet while the image helper makes its icon waits for it
// there: the icon reaches it even when the cabinet it left is gone, and a refusal is told
// on the bar of the cabinet it is in.
void TestThumbnailJobs::movedItemTakesItsAwaitedIconAlong()
{
    QFETCH(QString, icon);
    QFETCH(bool, refused);
    const QString name = icon + QStringLiteral(".desktop");
    QFile entry(files.filePath(name));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Moved\nExec=true\nIcon=" + icon.toUtf8() + "\n");
    entry.close();
    const QString gate = files.filePath(icon + QStringLiteral(".gate"));
    OutsidePictures& outside = OutsidePictures::instance();
    const auto realHelper = qScopeGuard([&outside] { outside.setProgram(QStringLiteral(VORENDA_BIN_DIR "/dovalin")); });
    outside.setProgram(TestEnvironment::instance()->installStub(
        QStringLiteral("helper-of-") + icon, "while [ ! -e '" + QFile::encodeName(gate) + "' ]; do sleep 0.1; done\nexec '"
                                                VORENDA_BIN_DIR "/dovalin' \"$@\"\n"));
    const QString themed = ThemeIconLookup::system().file(icon, 256);
    QVERIFY(!themed.isEmpty());

    QDir().mkpath(VorendaGlobal::getDataLocation());
    const auto cabinet = [this](const QString& id) {
        auto shelf = std::make_unique<VorendaShelf>();
        holdJobs(*shelf);
        shelf->id = id;
        shelf->fileName = id + QStringLiteral(".dat");
        shelf->name = id.left(4);
        shelf->initialize();
        static_cast<QWidget&>(*shelf).show();
        return shelf;
    };
    auto source = cabinet(QStringLiteral("5011ce00000000000000000000000000"));
    auto target = cabinet(QStringLiteral("7a26e700000000000000000000000000"));
    const auto unlisted = qScopeGuard([] { VorendaGlobal::shelves.clear(); });
    VorendaGlobal::shelves = {source.get(), target.get()};
    QVERIFY(QTest::qWaitForWindowExposed(source.get()));
    QVERIFY(QTest::qWaitForWindowExposed(target.get()));
    MyThumbnailItem* item = source->addItem(QString(), entry.fileName(), QPixmap(), -1, GenericPath);
    QVERIFY(item);
    QCOMPARE(ShelfParts::of(*source).jobs.awaitedIcons().awaitedBy(item), QStringList{themed});

    std::unique_ptr<QMimeData> data(source->view->getDragMimeData({item}));
    const QPoint low(target->view->viewport()->width() / 2, target->view->viewport()->height() - 5);
    QDragEnterEvent enter(low, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->view->viewport(), &enter);
    QDragMoveEvent move(low, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->view->viewport(), &move);
    QDropEvent drop(low, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->view->viewport(), &drop);
    QCOMPARE(item->getView(), target->view);
    QVERIFY(ShelfParts::of(*source).jobs.awaitedIcons().awaitedBy(item).isEmpty());
    QCOMPARE(ShelfParts::of(*target).jobs.awaitedIcons().awaitedBy(item), QStringList{themed});

    if (!refused) {
        VorendaGlobal::shelves = {target.get()};
        source.reset();
    }
    QFile opened(gate);
    QVERIFY(opened.open(QIODevice::WriteOnly));
    opened.close();
    if (refused) {
        QTRY_VERIFY_WITH_TIMEOUT(!item->pictureRefusal().isEmpty(), helperWait);
        QVERIFY2(target->statusLabel->text().contains(QFileInfo(themed).fileName()),
                 qPrintable(target->statusLabel->text()));
        QVERIFY(!source->statusLabel->text().contains(QFileInfo(themed).fileName()));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(item->getImage().toImage().pixelColor(item->getImage().width() / 2,
                                                                     item->getImage().height() / 2),
                              QColor(Qt::darkRed), helperWait);
    QVERIFY(ShelfParts::of(*target).jobs.awaitedIcons().awaitedBy(item).isEmpty());
}

// An icon of the user's theme that the image helper refuses is told on every item that
// waited for it (its tooltip and Properties), once on the bar and in the log; an item
// that comes later is told at once.
void TestThumbnailJobs::refusedThemeIconIsToldOnItsItems()
{
    const QString refused = ThemeIconLookup::system().file(QStringLiteral("text-x-python"), 256);
    QVERIFY(refused.endsWith(QStringLiteral("/48x48/mimetypes/text-x-python.png")));
    VorendaShelf shelf;
    holdJobs(shelf);
    QList<MyThumbnailItem*> items;
    for (const QString& name : {QStringLiteral("one.py"), QStringLiteral("two.py")}) {
        QFile file(files.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("print('hello')\n");
        file.close();
        items << shelf.addItem(QString(), file.fileName(), QPixmap(), -1, GenericPath);
        QVERIFY(items.last());
    }
    QTRY_VERIFY_WITH_TIMEOUT(!OutsidePictures::instance().refusal(refused, 256).isNull(), helperWait);
    const QString reason = OutsidePictures::instance().refusal(refused, 256).text();
    for (MyThumbnailItem* item : qAsConst(items)) {
        QTRY_COMPARE(item->pictureRefusal(), reason);
        QVERIFY(item->toolTip().contains(reason));
    }
    const QString bar = shelf.statusLabel->text();
    QVERIFY2(bar.contains(QStringLiteral("text-x-python.png")) && bar.contains(reason), qPrintable(bar));
    // Later, at once, and the bar is not told again.
    shelf.statusLabel->setText(QString());
    QFile later(files.filePath(QStringLiteral("three.py")));
    QVERIFY(later.open(QIODevice::WriteOnly));
    later.close();
    MyThumbnailItem* third = shelf.addItem(QString(), later.fileName(), QPixmap(), -1, GenericPath);
    QCOMPARE(third->pictureRefusal(), reason);
    QVERIFY(!shelf.statusLabel->text().contains(QStringLiteral("text-x-python.png")));
}

void TestThumbnailJobs::refreshing()
{
    const QString chosen = picture(QStringLiteral("cover.png"), 300, 300);
    const QString song = files.filePath(QStringLiteral("song.mp3"));
    QFile audio(song);
    QVERIFY(audio.open(QIODevice::WriteOnly));
    audio.close();
    VorendaShelf shelf;
    holdJobs(shelf);

    // Audio: the icon is built again at once.
    MyThumbnailItem* songItem = shelf.addItem(QString(), song, QPixmap(), -1, GenericPath);
    QCOMPARE(songItem->properties.type, int(ThumbAudio));
    shelf.setCustomThumbnail(songItem, chosen);
    QTRY_VERIFY_WITH_TIMEOUT(songItem->properties.customthumb, helperWait);
    shelf.sarnekClient->abort();
    QTRY_VERIFY(!shelf.sarnekClient->running());
    shelf.refreshThumbnail(songItem);
    QVERIFY(!songItem->properties.customthumb);
    QCOMPARE(songItem->properties.thumbnail, cacheFile(QStringLiteral(".MP3")));
    QTRY_VERIFY(QFile::exists(cacheFile(QStringLiteral(".MP3"))));
    // ... and its cover is asked for again.
    QTRY_VERIFY(!shelf.sarnekClient->getDataFilePath().isEmpty());

    // Video: the frame is made again; the present picture stays meanwhile.
    MyThumbnailItem* clipItem = shelf.addItem(QString(), mediaFile(QStringLiteral("refresh.avi")), QPixmap(), -1,
                                              GenericPath);
    shelf.tulmarClient->abort();
    QTRY_VERIFY(!shelf.tulmarClient->running());
    const QString clipPicture = clipItem->properties.thumbnail;
    shelf.refreshThumbnail(clipItem);
    QCOMPARE(clipItem->properties.thumbnail, clipPicture);
    QTRY_VERIFY(!shelf.tulmarClient->getDataFilePath().isEmpty());

    // Web page: the custom picture shows until the page thumbnail arrives.
    MyThumbnailItem* link = shelf.addItem(QStringLiteral("Site"), QStringLiteral("https://example.org/site"), QPixmap(),
                                          -1, GenericWebUrl);
    shelf.kestrimClient->abort();
    QTRY_VERIFY(!shelf.kestrimClient->running());
    shelf.setCustomThumbnail(link, chosen);
    const QImage custom = link->getImage().toImage();
    shelf.refreshThumbnail(link);
    QVERIFY(!link->properties.customthumb);
    QCOMPARE(link->getImage().toImage(), custom);
    QTRY_VERIFY(!shelf.kestrimClient->getDataFilePath().isEmpty());

    shelf.refreshThumbnail(nullptr);
}

void TestThumbnailJobs::removingItemsDeletesOnlyUnusedCacheFiles_data()
{
    QTest::addColumn<QString>("thumbnail");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("sharedWithAnotherItem");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("image's own thumbnail") << "own" << int(ThumbImage) << false << true;
    QTest::newRow("photo's own thumbnail") << "own" << int(ThumbPhoto) << false << true;
    QTest::newRow("thumbnail another item shows") << "own" << int(ThumbImage) << true << false;
    QTest::newRow("absolute path outside the cache") << "outside" << int(ThumbImage) << false << false;
    QTest::newRow("relative path leading out of the cache") << "../outside.png" << int(ThumbImage) << false
                                                            << false;
    QTest::newRow("web link's icon") << "own" << int(ThumbWebPage) << false << false;
    QTest::newRow("plain file's icon") << "own" << int(ThumbIcon) << false << false;
}

void TestThumbnailJobs::removingItemsDeletesOnlyUnusedCacheFiles()
{
    QFETCH(QString, thumbnail);
    QFETCH(int, type);
    QFETCH(bool, sharedWithAnotherItem);
    QFETCH(bool, deleted);
    QDir().mkpath(VorendaGlobal::getCacheLocation());
    QString path;
    if (thumbnail == QLatin1String("own"))
        path = cacheFile(QStringLiteral("some target"));
    else if (thumbnail == QLatin1String("outside"))
        path = files.filePath(QStringLiteral("outside.png"));
    else
        path = QDir(VorendaGlobal::getCacheLocation()).absoluteFilePath(thumbnail);
    QPixmap content(8, 8);
    content.fill(Qt::red);
    QVERIFY(content.save(QDir::cleanPath(path), "PNG"));

    VorendaShelf shelf;
    MyThumbnailItem* item = addCabinetItem(shelf, -1, QStringLiteral("Leaving"));
    item->properties.thumbnail = thumbnail == QLatin1String("own") ? path : thumbnail == QLatin1String("outside")
                                                                              ? path
                                                                              : thumbnail;
    item->properties.type = type;
    if (sharedWithAnotherItem) {
        VorendaShelf other;
        VorendaGlobal::shelves = {&shelf, &other};
        MyThumbnailItem* staying = addCabinetItem(other, -1, QStringLiteral("Staying"));
        staying->properties.thumbnail = path;
        shelf.removeCache({item});
        VorendaGlobal::shelves.clear();
    } else {
        shelf.removeCache({item});
    }
    // Deleted by the cache's writer.
    QTRY_VERIFY(!ShelfParts::of(shelf).cache.isReading());
    QCOMPARE(!QFile::exists(QDir::cleanPath(path)), deleted);
    QFile::remove(QDir::cleanPath(path));
}

// The cache on a store whose server does not answer: the files of removed items are
// checked and deleted by the cache's writer, once the store answers again.
void TestThumbnailJobs::removingItemsWaitsNotForTheStore()
{
    QTemporaryDir real;
    const QString cache = VorendaGlobal::getCacheLocation();
    QVERIFY(QDir().mkpath(cache));
    const QString name = QFileInfo(cacheFile(QStringLiteral("a target"))).fileName();
    QVERIFY(TestPictures::gradient(64, 48).save(real.filePath(name), "PNG"));
    PausableMount mount;
    const QString missing = mount.mount(real.path(), cache);
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    VorendaShelf shelf;
    MyThumbnailItem* item = addCabinetItem(shelf, -1, QStringLiteral("Leaving"));
    item->properties.thumbnail = cacheFile(QStringLiteral("a target"));
    item->properties.type = ThumbImage;
    QVERIFY(mount.pause());
    shelf.removeCache({item});
    QVERIFY(mount.isPaused());
    mount.resume();
    QTRY_VERIFY(!ShelfParts::of(shelf).cache.isReading());
    QVERIFY(!QFile::exists(real.filePath(name)));
}

void TestThumbnailJobs::pictureSizeLimit()
{
    VorendaShelf shelf;
    const QString big = cacheFile(QStringLiteral("big"));
    QDir().mkpath(VorendaGlobal::getCacheLocation());
    QVERIFY(QPixmap::fromImage(TestPictures::gradient(256, 192)).save(big, "PNG"));
    MyThumbnailItem* item = addCabinetItem(shelf, -1, QStringLiteral("Big"));
    item->properties.thumbnail = big;
    item->setImage(VorendaShelf::normalizeImage(QPixmap(big)));
    QCOMPARE(item->getImage().size(), QSize(128, 96));

    // A larger limit reads the pictures from their files again.
    VorendaGlobal::SHELF_MAXTHUMBSIZE = 256;
    shelf.onMaxThumbSizeChanged();
    shelf.thumbSizeSlider->setMaximum(256);
    // Read on a worker.
    QTRY_COMPARE(item->getImage().size(), QSize(256, 192));
    QVERIFY(shelf.thumbSizeSlider->isEnabled());
    QVERIFY(!shelf.thumbSizeFrame->isHidden());

    // The smallest limit leaves nothing to choose: no slider.
    VorendaGlobal::SHELF_MAXTHUMBSIZE = 32;
    shelf.onMaxThumbSizeChanged();
    shelf.thumbSizeSlider->setMaximum(32);
    QCOMPARE(item->getImage().size(), QSize(32, 24));
    QVERIFY(!shelf.thumbSizeSlider->isEnabled());
    QVERIFY(shelf.thumbSizeFrame->isHidden());
}

void TestThumbnailJobs::readOnlyConfigurationWritesNoIcons()
{
    VorendaGlobal::readOnlyConfig = true;
    const QString path = files.filePath(QStringLiteral("manual.odt"));
    QFile document(path);
    QVERIFY(document.open(QIODevice::WriteOnly));
    document.close();
    VorendaShelf shelf;
    MyThumbnailItem* item = shelf.addItem(QString(), path, QPixmap(), -1, GenericPath);
    QCOMPARE(item->properties.thumbnail, cacheFile(QStringLiteral(".ODT")));
    QVERIFY(!QFile::exists(item->properties.thumbnail));
    QVERIFY(!item->getImage().isNull());
}

VORENDA_TEST_MAIN(TestThumbnailJobs)
#include "tst_thumbnailjobs.moc"
