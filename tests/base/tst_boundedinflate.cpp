#include "HostileSvgs.h"
#include "TestEnvironment.h"

#include "BoundedInflate.h"

#include <zlib.h>

// Data inflated whole up to a bound (an SVGZ document): a stream that ends at the bound
// is kept, one byte more is refused, and a stream cut short or of another wrapping is
// no stream at all, whatever came out of it before.
class TestBoundedInflate : public QObject
{
    Q_OBJECT

private slots:
    void wholeStreamIsBounded_data();
    void wholeStreamIsBounded();
};

namespace {

// `bytes` bytes of text, compressed with `windowBits` as HostileSvgs::deflated takes it.
QByteArray compressed(int bytes, int windowBits)
{
    QByteArray text;
    for (int i = 0; text.size() < bytes; ++i)
        text += QByteArray::number(i) + ' ';
    text.truncate(bytes);
    bool given = false;
    return HostileSvgs::deflated(windowBits, [&]() -> QByteArray {
        if (given)
            return QByteArray();
        given = true;
        return text;
    });
}

} // namespace

void TestBoundedInflate::wholeStreamIsBounded_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("wrapping");
    QTest::addColumn<qint64>("most");
    QTest::addColumn<int>("inflated"); // -1: refused
    QTest::addColumn<QString>("error");

    const int gzip = int(BoundedInflate::Wrapping::Gzip);
    const int zlib = int(BoundedInflate::Wrapping::Zlib);
    // Larger than a piece of output, so that the bound falls between pieces or within one.
    const int length = 200 * 1024;
    const QByteArray gzipped = compressed(length, 16 + MAX_WBITS);
    QTest::newRow("gzip within the bound") << gzipped << gzip << qint64(1024 * 1024) << length << QString();
    QTest::newRow("gzip ending at the bound") << gzipped << gzip << qint64(length) << length << QString();
    QTest::newRow("gzip a byte past the bound") << gzipped << gzip << qint64(length - 1) << -1 << "inflates to more";
    QTest::newRow("gzip cut short") << gzipped.left(gzipped.size() - 12) << gzip << qint64(1024 * 1024) << -1
                                    << "not a whole";
    QTest::newRow("zlib taken as gzip") << compressed(length, MAX_WBITS) << gzip << qint64(1024 * 1024) << -1
                                        << "not a whole";
    QTest::newRow("zlib") << compressed(length, MAX_WBITS) << zlib << qint64(length) << length << QString();
    QTest::newRow("empty") << QByteArray() << gzip << qint64(1024) << -1 << "not a whole";
}

void TestBoundedInflate::wholeStreamIsBounded()
{
    QFETCH(QByteArray, data);
    QFETCH(int, wrapping);
    QFETCH(qint64, most);
    QFETCH(int, inflated);
    QFETCH(QString, error);

    QByteArray out("left from before");
    QString why;
    const bool whole = BoundedInflate::whole(data, most, BoundedInflate::Wrapping(wrapping), out, &why);
    QCOMPARE(whole, inflated >= 0);
    if (whole) {
        QCOMPARE(out.size(), inflated);
        QVERIFY(out.startsWith("0 1 2 3 "));
    } else {
        QVERIFY(out.isEmpty());
        QVERIFY2(why.contains(error), qPrintable(why));
    }
}

VORENDA_TEST_MAIN(TestBoundedInflate)
#include "tst_boundedinflate.moc"
