/*
 * Checks the process-wide cache of rendered header backgrounds, which is looked up by painter look
 * and size. An equal look and size returns the same pixmap, with the same cacheKey, while another
 * width or colour yields a different one. The second test fills the cache with more looks and
 * checks that a look touched recently survives while the oldest is rendered anew.
 */
#include "TestEnvironment.h"

#include "SharedBackgrounds.h"

// Headers of one look and width share one picture; only the latest used looks are kept.
class TestSharedBackgrounds : public QObject
{
    Q_OBJECT

private slots:
    void sameLookSharesOnePicture();
    void latestLooksAreKept();
};

void TestSharedBackgrounds::sameLookSharesOnePicture()
{
    const QSize size(300, 24);
    const qint64 red = SharedBackgrounds::rendered(BackgroundPainter(QColor(Qt::red)), size).cacheKey();
    QCOMPARE(SharedBackgrounds::rendered(BackgroundPainter(QColor(Qt::red)), size).cacheKey(), red);
    QVERIFY(SharedBackgrounds::rendered(BackgroundPainter(QColor(Qt::red)), QSize(301, 24)).cacheKey() != red);
    QVERIFY(SharedBackgrounds::rendered(BackgroundPainter(QColor(Qt::blue)), size).cacheKey() != red);
    // A zero width gives a null pixmap instead of a cached picture.
    QVERIFY(SharedBackgrounds::rendered(BackgroundPainter(QColor(Qt::red)), QSize(0, 24)).isNull());
}

void TestSharedBackgrounds::latestLooksAreKept()
{
    const BackgroundPainter first(QColor(Qt::green));
    const BackgroundPainter used(QColor(Qt::yellow));
    const QSize size(200, 20);
    const qint64 firstKey = SharedBackgrounds::rendered(first, size).cacheKey();
    const qint64 usedKey = SharedBackgrounds::rendered(used, size).cacheKey();
    // 63 more looks: 65 in all, the one used meanwhile among the latest.
    for (int width = 1; width <= 63; ++width) {
        SharedBackgrounds::rendered(first, QSize(width, 20));
        // Touching the used look near the end puts it among the most recent, so the last entries
        // push out the first look instead.
        if (width == 62)
            QCOMPARE(SharedBackgrounds::rendered(used, size).cacheKey(), usedKey);
    }
    QCOMPARE(SharedBackgrounds::rendered(used, size).cacheKey(), usedKey);
    QVERIFY(SharedBackgrounds::rendered(first, size).cacheKey() != firstKey);
}

VORENDA_TEST_MAIN(TestSharedBackgrounds)
#include "tst_sharedbackgrounds.moc"
