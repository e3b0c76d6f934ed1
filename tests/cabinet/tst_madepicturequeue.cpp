#include "TestEnvironment.h"
#include "TestPictures.h"

#include "MadePictureQueue.h"
#include "MyThumbnailItem.h"
#include "ShelfPictureLoader.h"

#include "PausableMount.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

// The pictures the helpers made, on their way to the items: read on a worker and shown a
// slice at a time, so that the event loop runs between slices however many come, and a
// stop drops what still waits.
class TestMadePictureQueue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eventLoopRunsBetweenSlices();
    void unreadablePictureSaysWhy();
    void readTheStoreKeepsWaitingHoldsUpNoEnd_data();
    void readTheStoreKeepsWaitingHoldsUpNoEnd();

private:
    QTemporaryDir cache;
};

void TestMadePictureQueue::initTestCase()
{
    QVERIFY(cache.isValid());
}

void TestMadePictureQueue::eventLoopRunsBetweenSlices()
{
    constexpr int count = 60;
    std::vector<std::unique_ptr<MyThumbnailItem>> items;
    for (int i = 0; i < count; ++i) {
        const QString path = cache.filePath(QStringLiteral("made-%1.").arg(i));
        QVERIFY(TestPictures::gradient(120 + i, 90).save(path, "PNG"));
        items.push_back(std::make_unique<MyThumbnailItem>());
    }
    int shown = 0;
    int shownWhenLoopRan = -1;
    QObject context;
    // Each picture takes longer to show than a slice lasts, as thousands of items of a
    // cabinet being laid out may.
    MadePictureQueue queue([&](MyThumbnailItem* item, const QString& path, const QPixmap& picture,
                               const QString& error) {
        QVERIFY2(!picture.isNull(), qPrintable(error));
        QCOMPARE(item, items.at(size_t(shown)).get());
        QCOMPARE(path, cache.filePath(QStringLiteral("made-%1.").arg(shown)));
        if (++shown == 1)
            QMetaObject::invokeMethod(&context, [&] { shownWhenLoopRan = shown; }, Qt::QueuedConnection);
        QElapsedTimer showing;
        showing.start();
        while (!showing.hasExpired(MadePictureQueue::sliceMs + 1)) {
        }
    });
    for (int i = 0; i < count; ++i)
        queue.enqueue(items.at(size_t(i)).get(), cache.filePath(QStringLiteral("made-%1.").arg(i)), cache.path());
    QTRY_VERIFY(shownWhenLoopRan >= 0);
    QVERIFY2(shownWhenLoopRan < count, "the event loop waited until every picture was shown");

    // A stop drops the rest: nothing more is shown.
    queue.stop();
    const int stopped = shown;
    QVERIFY(stopped < count);
    QVERIFY(!queue.isBusy());
    QCoreApplication::processEvents();
    QCOMPARE(shown, stopped);
}

void TestMadePictureQueue::unreadablePictureSaysWhy()
{
    const QString path = cache.filePath(QStringLiteral("text."));
    QFile text(path);
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("no picture\n") > 0);
    text.close();
    MyThumbnailItem item;
    QString told;
    bool called = false;
    MadePictureQueue queue([&](MyThumbnailItem*, const QString&, const QPixmap& picture, const QString& error) {
        QVERIFY(picture.isNull());
        told = error;
        called = true;
    });
    queue.enqueue(&item, path, cache.path());
    QTRY_VERIFY(called);
    QVERIFY(!told.isEmpty());
}

void TestMadePictureQueue::readTheStoreKeepsWaitingHoldsUpNoEnd_data()
{
    QTest::addColumn<bool>("cabinetLoad");
    QTest::newRow("a made picture's queue goes") << false;
    QTest::newRow("a cabinet's picture loader stops") << true;
}

// The store on a FUSE mount whose server is stopped: a read in progress keeps waiting,
// and the end of what asked for it (a quit) does not wait for it.
void TestMadePictureQueue::readTheStoreKeepsWaitingHoldsUpNoEnd()
{
    QFETCH(bool, cabinetLoad);
    QTemporaryDir place;
    const QString real = place.filePath(QStringLiteral("real"));
    const QString store = place.filePath(QStringLiteral("store"));
    QVERIFY(QDir().mkpath(real) && QDir().mkpath(store));
    QVERIFY(TestPictures::gradient(64, 48).save(real + QStringLiteral("/made."), "PNG"));
    PausableMount mount;
    const QString missing = mount.mount(real, store);
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    QVERIFY(mount.pause());

    const QString path = store + QStringLiteral("/made.");
    MyThumbnailItem item;
    bool shown = false;
    if (cabinetLoad) {
        ShelfPictureLoader loader;
        loader.enqueue(&item, path);
        loader.start();
        QVERIFY(QTest::qWaitFor(&PausableMount::waitsOnFuse, 60000));
        loader.stop();
    } else {
        MadePictureQueue queue([&](MyThumbnailItem*, const QString&, const QPixmap&, const QString&) { shown = true; });
        queue.enqueue(&item, path, store);
        QVERIFY(QTest::qWaitFor(&PausableMount::waitsOnFuse, 60000));
    }
    // Ended while the server is still paused.
    QVERIFY(mount.isPaused());
    QVERIFY(PausableMount::waitsOnFuse());
    mount.resume();
    // The worker ends on its own, touching nothing that went.
    QVERIFY(QTest::qWaitFor([] { return !PausableMount::waitsOnFuse(); }, 60000));
    QCoreApplication::processEvents();
    QVERIFY(!shown);
}

VORENDA_TEST_MAIN(TestMadePictureQueue)
#include "tst_madepicturequeue.moc"
