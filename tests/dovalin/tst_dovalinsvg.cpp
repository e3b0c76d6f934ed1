#include "HostileImages.h"
#include "HostileSvgs.h"
#include "MediaHelperRun.h"
#include "TestEnvironment.h"
#include "TestPictures.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace MediaHelperRun;

// Dovalin, run as a program, on one batch of SVG pictures that name what must not be
// read, an SVGZ that inflates to a gigabyte and an ordinary PNG: each drawable SVG
// gets its thumbnail without what it names, the SVGZ only a reason, the PNG its line;
// no program starts, nothing hangs and the memory stays bounded.
class TestDovalinSvg : public QObject
{
    Q_OBJECT

private slots:
    void hostileSvgsCostOnlyTheirOwnLines();

private:
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

void TestDovalinSvg::hostileSvgsCostOnlyTheirOwnLines()
{
    QVERIFY(dir.isValid());
    const QString marker = path(QStringLiteral("gs-started"));
    QVERIFY(HostileSvgs::putMarkingGhostscriptFirst(path(QStringLiteral("bin")), marker));

    QVERIFY(HostileImages::write(path(QStringLiteral("red.eps")), HostileSvgs::redPostScript()));
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.png"))).constData(), 0600), 0);
    const QByteArray hugePng = TestPictures::oversizedPng(16000, 16000);
    QVERIFY(HostileImages::write(path(QStringLiteral("huge.png")), hugePng));
    const QStringList named{path(QStringLiteral("red.eps")), path(QStringLiteral("fifo.png")),
                            path(QStringLiteral("self.svg")), path(QStringLiteral("huge.png")),
                            QStringLiteral("data:image/png;base64,") + QString::fromLatin1(hugePng.toBase64())};
    QList<Item> items;
    for (int i = 0; i < named.size(); ++i) {
        const QString name = i == 2 ? QStringLiteral("self.svg") : QStringLiteral("naming%1.svg").arg(i);
        QVERIFY(HostileImages::write(path(name), HostileSvgs::naming(named.at(i))));
        items << Item(path(name), QStringLiteral("svg%1").arg(i));
    }
    QVERIFY(HostileImages::write(path(QStringLiteral("bomb.svgz")), HostileSvgs::svgzBomb(qint64(1) << 30)));
    items << Item(path(QStringLiteral("bomb.svgz")), QStringLiteral("bomb"));
    QVERIFY(TestPictures::write(path(QStringLiteral("good.png")), 320, 200));
    items << Item(path(QStringLiteral("good.png")), QStringLiteral("good"));

    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
    const Result result = runJob(QStringLiteral("dovalin"), path(QStringLiteral("job.dat")),
                                 job(QStringLiteral("Dovalin-Data"), path(QStringLiteral("out")), items), Memory::Measured);
    QCOMPARE(result.exitCode, 0);
    QStringList keys;
    for (const QString& line : result.lines)
        keys << line.section(QLatin1Char(')'), 0, 0).mid(1);
    keys.sort();
    QCOMPARE(keys, (QStringList{QStringLiteral("good"), QStringLiteral("svg0"), QStringLiteral("svg1"),
                                QStringLiteral("svg2"), QStringLiteral("svg3"), QStringLiteral("svg4")}));
    QVERIFY2(result.errors.join(QLatin1Char('\n')).contains(QStringLiteral("inflates to more than")),
             qPrintable(result.errors.join(QLatin1Char('\n'))));
    // The document's own green field, not what it named.
    const QImage drawn(path(QStringLiteral("out/svg0.")), "png");
    QVERIFY(pixelsNear(drawn, QColor(0, 255, 0)) > drawn.width() * drawn.height() / 2);
    QVERIFY(!QFile::exists(marker));
    QVERIFY2(result.peakBytes > 0 && result.peakBytes < BOUNDED_PEAK_BYTES,
             qPrintable(QStringLiteral("%1 MB at the peak").arg(result.peakBytes >> 20)));
}

VORENDA_TEST_MAIN(TestDovalinSvg)
#include "tst_dovalinsvg.moc"
