#include "TestEnvironment.h"
#include "TestPictures.h"

#include "MadePictureQueue.h"
#include "MyThumbnailItem.h"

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

VORENDA_TEST_MAIN(TestMadePictureQueue)
#include "tst_madepicturequeue.moc"
