#include "TestEnvironment.h"

#include "RepairedUtf8.h"

#include <QBuffer>
#include <QTest>

// The bytes of a data file as the XML reader gets them: sound UTF-8 passes as it is,
// each byte that is not UTF-8 costs its own character alone.
class TestRepairedUtf8 : public QObject
{
    Q_OBJECT

private slots:
    void mendsEachByteAlone_data();
    void mendsEachByteAlone();
};

void TestRepairedUtf8::mendsEachByteAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("replaced");
    QTest::addColumn<int>("asLatin1");

    const QString fffd(QChar(0xFFFD));
    const auto u = [](const char* text) { return QString::fromUtf8(text); };
    QTest::newRow("ASCII") << QByteArray("<a b=\"c\">\t\r\n</a>") << u("<a b=\"c\">\t\r\n</a>") << 0 << 0;
    QTest::newRow("UTF-8 of every length") << QByteArray("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80")
                                           << QString::fromUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80") << 0 << 0;
    QTest::newRow("Latin-1 alone") << QByteArray("caf\xE9 \xFC\xDF") << u("caf\u00E9 \u00FC\u00DF") << 0 << 3;
    QTest::newRow("Latin-1 beside UTF-8") << QByteArray("\xC3\xA9 caf\xE9") << u("\u00E9 caf") + fffd << 1 << 0;
    QTest::newRow("sequence cut at the end") << QByteArray("\xC3\xA9\xE2\x82") << u("\u00E9") + fffd + fffd << 2 << 0;
    QTest::newRow("overlong form and surrogate") << QByteArray("\xC0\xAF\xED\xA0\x80\xC3\xA9")
                                                 << fffd + fffd + fffd + fffd + fffd + u("\u00E9") << 5 << 0;
    QTest::newRow("zero bytes and control characters") << QByteArray("a\0\x01\x1B" "b", 5)
                                                       << u("a") + fffd + fffd + fffd + u("b") << 3 << 0;
    QTest::newRow("non-characters") << QByteArray("\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD")
                                    << fffd + fffd + fffd << 2 << 0;
    // Eight bytes at a time and one at a time read alike.
    // Read from a device a piece of 64 KiB at a time, a sequence may span two pieces.
    QTest::newRow("sequence across two pieces") << QByteArray(65535, 'x') + "\xC3\xA9"
                                                << QString(65535, QLatin1Char('x')) + u("\u00E9") << 0 << 0;
    QTest::newRow("sequence cut across two pieces") << QByteArray(65535, 'x') + "\xC3x"
                                                    << QString(65535, QLatin1Char('x')) + u("\u00C3x") << 0 << 1;
    QTest::newRow("fault after a long ASCII run") << QByteArray(1001, 'x') + "\x01" + QByteArray(7, 'y')
                                                  << QString(1001, QLatin1Char('x')) + fffd + QString(7, QLatin1Char('y')) << 1 << 0;
}

void TestRepairedUtf8::mendsEachByteAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, replaced);
    QFETCH(int, asLatin1);

    QCOMPARE(RepairedUtf8::isSound(bytes), replaced == 0 && asLatin1 == 0);
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QCOMPARE(RepairedUtf8::isSound(device), replaced == 0 && asLatin1 == 0);
    const RepairedUtf8 repaired = RepairedUtf8::of(bytes);
    QCOMPARE(QString::fromUtf8(repaired.bytes), text);
    QCOMPARE(repaired.replaced, replaced);
    QCOMPARE(repaired.asLatin1, asLatin1);
    // What it makes is sound.
    QVERIFY(RepairedUtf8::isSound(repaired.bytes));
}

VORENDA_TEST_MAIN(TestRepairedUtf8)
#include "tst_repairedutf8.moc"
