#include "HostileImages.h"
#include "RunningVorenda.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QtEndian>

// The real program on a real X server with a cabinet whose cached thumbnails were
// swapped for pictures far larger than any the helpers make (4096 a side, 64 KB that
// decode to 64 MB each): it decodes none of them, shows its cabinet within 400 MB with
// the icons of the items' kinds in their place, and maps no decoder of other projects.
class TestPoisonedCacheX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void oversizedThumbnailsAreNotDecoded();

private:
    // A cabinet of `count` image items, listed in the main data file, each with its
    // own poisoned thumbnail in the cache folder.
    void seedCabinet(int count);
    // How many of the items' cached thumbnails are still larger than 256 a side.
    int oversizedLeft() const;

    RunningVorenda vorenda;
    QStringList targets;
};

void TestPoisonedCacheX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure(true));
}

void TestPoisonedCacheX11::cleanup()
{
    vorenda.stop();
}

void TestPoisonedCacheX11::seedCabinet(int count)
{
    const QString id = QStringLiteral("0123456789abcdef0123456789abcdef");
    QVERIFY(QDir().mkpath(vorenda.store() + QStringLiteral("Data")));
    QVERIFY(QDir().mkpath(vorenda.store() + QStringLiteral("Cache")));
    QVERIFY(HostileImages::write(vorenda.store() + QStringLiteral("Vorenda.dat"),
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n"
                                 "<Root><Cabinets><Cabinet id=\"" + id.toLatin1() + "\"/></Cabinets></Root>\n"));
    const QByteArray poisoned = HostileImages::flatPng(4096, true);
    // After the signature and the header chunk.
    constexpr int afterHeader = 8 + 25;
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        const QString target = TestEnvironment::instance()->root() + QStringLiteral("/gone/picture-%1.png").arg(i);
        targets << target;
        items += "<Item name=\"picture " + QByteArray::number(i) + "\" type=\"1\"><target>" + QFile::encodeName(target)
            + "</target><width>4000</width><height>3000</height></Item>";
        // Each file of its own bytes, so that none is decoded once for another.
        const QByteArray own = poisoned.left(afterHeader)
            + TestPictures::pngChunk("tEXt", QByteArray("Comment\0", 8) + QByteArray::number(i))
            + poisoned.mid(afterHeader);
        QVERIFY(HostileImages::write(vorenda.thumbnailPath(target), own));
    }
    QVERIFY(HostileImages::write(vorenda.dataFile(id),
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-CabinetData>\n"
                                 "<Root><Settings><Window name=\"Poisoned\"/></Settings><Uncategorized>"
                                     + items + "</Uncategorized></Root>\n"));
}

int TestPoisonedCacheX11::oversizedLeft() const
{
    int left = 0;
    for (const QString& target : targets) {
        QFile file(vorenda.thumbnailPath(target));
        const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(24) : QByteArray();
        if (header.size() == 24 && qFromBigEndian<quint32>(header.constData() + 16) > 256)
            ++left;
    }
    return left;
}

void TestPoisonedCacheX11::oversizedThumbnailsAreNotDecoded()
{
    seedCabinet(300);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    // Each item refused its file by its header and keeps the icon of its kind in its
    // place, until the image helper makes its picture again.
    QTRY_COMPARE_WITH_TIMEOUT(oversizedLeft(), 0, 60000);
    const qint64 peak = vorenda.peakResidentBytes();
    QVERIFY2(peak > 0 && peak < 400 * 1024 * 1024, qPrintable(QStringLiteral("%1 MB at the peak").arg(peak >> 20)));
    const QStringList decoders = vorenda.mappedOutsideDecoders();
    QVERIFY2(decoders.isEmpty(), qPrintable(decoders.join(QLatin1Char(' '))));
    QVERIFY(vorenda.terminate(30000));
}

VORENDA_TEST_MAIN(TestPoisonedCacheX11)
#include "tst_poisonedcache_x11.moc"
