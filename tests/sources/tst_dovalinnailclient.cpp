/*
 * Drives DovalinnailClient against a helper program built with the tests. initTestCase writes
 * pictures and one text file named like a picture into a temporary folder. record and table build
 * the job records, and watch collects the key, photo flag and image size of each record that
 * thumbCreated delivers, after checking its thumbnail file opens. The tests cover a batch handed
 * over while another runs, two clients at once, and a file name that cannot go into the job.
 */
#include "TestEnvironment.h"

#include "DovalinnailClient.h"
#include "TestPictures.h"
#include "TextFunctions.h"

#include <QImageReader>
#include <QRegularExpression>

// The image client with the real helper program: thumbnails land in the cache folder
// and each record comes back with the picture's facts.
class TestDovalinnailClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deliversEveryThumbnail();
    void twoClientsAtOnceBothGetEverything();
    void nameAJobFileCannotCarryCostsOnlyItsItem();

private:
    // Plain values copied from each delivered record and compared after the client has finished.
    struct Delivered
    {
        QString key;
        bool isPhoto;
        QSize imageSize;
    };

    DovalinnailClient::Data* record(const QString& path) const;
    QHash<QString, DovalinnailClient::Data*> table(const QStringList& paths) const;
    void watch(DovalinnailClient& client, QList<Delivered>& into);

    // Lives for the whole test object, filled once by initTestCase. cache lies at Store/Cache
    // under it, the same path the watch lambda builds from each picture's folder.
    QTemporaryDir pictures;
    QString cache;
};

void TestDovalinnailClient::initTestCase()
{
    QVERIFY(pictures.isValid());
    cache = pictures.filePath(QStringLiteral("Store/Cache"));
    QVERIFY(TestPictures::write(pictures.filePath(QStringLiteral("photo.jpg")), 1600, 1200));
    QVERIFY(TestPictures::write(pictures.filePath(QStringLiteral("screen.png")), 1366, 768));
    QVERIFY(TestPictures::write(pictures.filePath(QStringLiteral("grey.gif")), 300, 300));
    // Holds text under a picture name, so it should yield no thumbnail: deliversEveryThumbnail
    // waits for 3 deliveries from its 4 files.
    QFile text(pictures.filePath(QStringLiteral("x.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("text, not a picture");
    // Six pictures of the same height, 400 to 600 px wide in steps of 40.
    for (int i = 0; i < 6; ++i)
        QVERIFY(TestPictures::write(pictures.filePath(QStringLiteral("set%1.jpg").arg(i)), 400 + 40 * i, 300));
}

// The thumbnail name is the key plus a dot with no extension, and the tests read files back by
// exactly that name.
DovalinnailClient::Data* TestDovalinnailClient::record(const QString& path) const
{
    auto* data = new DovalinnailClient::Data;
    data->filePath = path;
    data->key = getHash(path);
    data->thumbName = data->key + QStringLiteral(".");
    data->thumbFormat = QStringLiteral("PNG");
    data->thumbWidth = 256;
    // Bounds of 256 by 256. In deliversEveryThumbnail a 1600 by 1200 photo comes out 256 by 195,
    // and a 1366 by 768 screen 256 by 143.
    data->thumbHeight = 256;
    data->photoBorder = 8;
    return data;
}

// Keys the records by their own key, the hash of the path.
QHash<QString, DovalinnailClient::Data*> TestDovalinnailClient::table(const QStringList& paths) const
{
    QHash<QString, DovalinnailClient::Data*> items;
    for (const QString& path : paths) {
        DovalinnailClient::Data* data = record(path);
        items.insert(data->key, data);
    }
    return items;
}

// Points the client at the helper built beside the tests and appends each delivery. into must
// outlive the client's signals, which holds because both are locals of the same test function.
void TestDovalinnailClient::watch(DovalinnailClient& client, QList<Delivered>& into)
{
    client.setProgram(QStringLiteral(VORENDA_BIN_DIR "/dovalin"));
    connect(&client, &DovalinnailClient::thumbCreated, this, [&into](DovalinnailClient::Data* data) {
        // The thumbnail is complete on disk before its line arrives.
        QImage thumbnail(QFileInfo(data->filePath).absolutePath() + QStringLiteral("/Store/Cache/") + data->thumbName);
        // A failing QVERIFY only returns from the lambda. The failure is still recorded, and that
        // record is left out of into.
        QVERIFY(!thumbnail.isNull());
        into.append({data->key, data->isPhoto, data->imageSize});
    });
}

void TestDovalinnailClient::deliversEveryThumbnail()
{
    DovalinnailClient client;
    QList<Delivered> delivered;
    watch(client, delivered);
    client.start(table({pictures.filePath(QStringLiteral("photo.jpg")), pictures.filePath(QStringLiteral("x.png"))}),
                 cache);
    // Handed over while the helper works: the next batch.
    client.start(
        table({pictures.filePath(QStringLiteral("screen.png")), pictures.filePath(QStringLiteral("grey.gif"))}), cache);
    // Waits for 3 deliveries and for running to turn false, so both batches are finished before
    // the checks.
    QTRY_VERIFY_WITH_TIMEOUT(delivered.size() == 3 && !client.running(), 30000);

    QHash<QString, Delivered> byKey;
    for (const Delivered& entry : qAsConst(delivered))
        byKey.insert(entry.key, entry);
    const Delivered photo = byKey.value(getHash(pictures.filePath(QStringLiteral("photo.jpg"))));
    QVERIFY(photo.isPhoto);
    QCOMPARE(photo.imageSize, QSize(1600, 1200));
    QCOMPARE(QImage(cache + QStringLiteral("/") + photo.key + QStringLiteral(".")).size(), QSize(256, 195));
    const Delivered screen = byKey.value(getHash(pictures.filePath(QStringLiteral("screen.png"))));
    QVERIFY(!screen.isPhoto);
    QCOMPARE(screen.imageSize, QSize(1366, 768));
    QCOMPARE(QImage(cache + QStringLiteral("/") + screen.key + QStringLiteral(".")).size(), QSize(256, 143));
    QCOMPARE(byKey.value(getHash(pictures.filePath(QStringLiteral("grey.gif")))).imageSize, QSize(300, 300));
    // No thumbnail file exists for the text file.
    QVERIFY(!QFile::exists(cache + QStringLiteral("/") + getHash(pictures.filePath(QStringLiteral("x.png")))
                           + QStringLiteral(".")));
}

void TestDovalinnailClient::twoClientsAtOnceBothGetEverything()
{
    DovalinnailClient first;
    DovalinnailClient second;
    QList<Delivered> firstDelivered;
    QList<Delivered> secondDelivered;
    watch(first, firstDelivered);
    watch(second, secondDelivered);
    QStringList firstSet;
    QStringList secondSet;
    for (int i = 0; i < 6; ++i)
        (i % 2 ? secondSet : firstSet) << pictures.filePath(QStringLiteral("set%1.jpg").arg(i));
    // One by one, as cabinets ask: the first record starts a helper, the rest wait.
    for (int i = 0; i < 3; ++i) {
        first.start(table({firstSet.at(i)}), cache);
        second.start(table({secondSet.at(i)}), cache);
    }
    // Each client must receive all three of its records, even though both run at the same time.
    QTRY_VERIFY_WITH_TIMEOUT(firstDelivered.size() == 3 && secondDelivered.size() == 3, 30000);
    QTRY_VERIFY(!first.running() && !second.running());
    QStringList firstKeys;
    for (const Delivered& entry : qAsConst(firstDelivered))
        firstKeys << entry.key;
    // Only the first client's keys are checked against its own set.
    for (const QString& path : qAsConst(firstSet))
        QVERIFY(firstKeys.contains(getHash(path)));
}

void TestDovalinnailClient::nameAJobFileCannotCarryCostsOnlyItsItem()
{
    // Linux takes any byte but '/' and NUL in a name; XML carries a tab (written as a
    // reference), but no other control character.
    const QStringList names{QStringLiteral("escape\x1b[0m.png"), QStringLiteral("tab\tstop.png"),
                            QStringLiteral("plain.png")};
    QStringList paths;
    for (const QString& name : names) {
        paths << pictures.filePath(name);
        QVERIFY(TestPictures::write(paths.last(), 120, 80));
    }
    DovalinnailClient client;
    QList<Delivered> delivered;
    watch(client, delivered);
    // Expects exactly one warning naming the escape file, which also keeps it out of the test
    // output.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Thumbnail job item left out, .*escape")));
    client.start(table(paths), cache);
    QTRY_VERIFY_WITH_TIMEOUT(!delivered.isEmpty() && !client.running(), 30000);
    QStringList keys;
    for (const Delivered& entry : qAsConst(delivered))
        keys << entry.key;
    keys.sort();
    // Only the tab and plain names may be delivered; the escape name is the item left out.
    QStringList expected{getHash(paths.at(1)), getHash(paths.at(2))};
    expected.sort();
    QCOMPARE(keys, expected);
}

VORENDA_TEST_MAIN(TestDovalinnailClient)
#include "tst_dovalinnailclient.moc"
