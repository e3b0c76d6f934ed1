#include "TestEnvironment.h"

#include "ElementStartScan.h"

#include <QTest>

// The start tags a walk past a fault reads on from, found in raw bytes: a name counts
// only whole and with what ends it after it, wherever the markup around it is broken.
class TestElementStartScan : public QObject
{
    Q_OBJECT

private slots:
    void findsWholeNamesOnly_data();
    void findsWholeNamesOnly();
    void countsOneName();
};

void TestElementStartScan::findsWholeNamesOnly_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("at");
    QTest::addColumn<int>("element");
    QTest::newRow("first name") << QByteArray("<Root><Item a=\"1\"/>") << qint64(0) << qint64(6) << 0;
    QTest::newRow("second name") << QByteArray("xx<Category>") << qint64(0) << qint64(2) << 1;
    QTest::newRow("each end of a name") << QByteArray("<Item\t") << qint64(-5) << qint64(0) << 0;
    QTest::newRow("longer name is another") << QByteArray("<Items><Categoryx/><Item/>") << qint64(0) << qint64(19)
                                            << 0;
    QTest::newRow("end tag is no start") << QByteArray("</Item><Item>") << qint64(0) << qint64(7) << 0;
    QTest::newRow("from past a start") << QByteArray("<Item><Category>") << qint64(1) << qint64(6) << 1;
    QTest::newRow("broken markup before") << QByteArray("<<<Item <Item>") << qint64(0) << qint64(2) << 0;
    // Nothing after the name tells where it ends: the file is cut there.
    QTest::newRow("name at the very end") << QByteArray("<Category/><Item") << qint64(1) << qint64(-1) << -1;
    QTest::newRow("none") << QByteArray("<Root>Item Category</Root>") << qint64(0) << qint64(-1) << -1;
    QTest::newRow("empty") << QByteArray() << qint64(0) << qint64(-1) << -1;
}

void TestElementStartScan::findsWholeNamesOnly()
{
    QFETCH(QByteArray, data);
    QFETCH(qint64, from);
    QFETCH(qint64, at);
    QFETCH(int, element);
    const ElementStartScan scan{"Item", "Category"};
    const ElementStartScan::Hit hit = scan.next(data, from);
    QCOMPARE(hit.at, at);
    QCOMPARE(hit.element, element);
}

void TestElementStartScan::countsOneName()
{
    const ElementStartScan scan{"Cabinet", "Cabinets"};
    const QByteArray data("<Cabinets><Cabinet id=\"a\"/><Cabinet\n/><Cabinet/></Cabinets>");
    QCOMPARE(scan.count(data, 0, data.size(), 0), 3);
    QCOMPARE(scan.count(data, 0, data.size(), 1), 1);
    // Before `to`: the last cabinet starts at 38.
    QCOMPARE(scan.count(data, 1, 38, 0), 2);
    QCOMPARE(scan.count(data, 38, 38, 0), 0);
}

VORENDA_TEST_MAIN(TestElementStartScan)

#include "tst_elementstartscan.moc"
