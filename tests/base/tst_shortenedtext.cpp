/*
 * Checks that getTextShorteningPart fits a message to a width by shortening a given part of it
 * before cutting its end. Each row's width comes from the default font's measure of the whole
 * message, the name or the reason. The test checks that the result fits, then compares it with an
 * expected text or, when none is given, works out from the widths whether the name or the end had
 * to go.
 */
#include "TestEnvironment.h"

#include "TextFunctions.h"

#include <QFontMetrics>

// A message too wide for its bar shortens the file's name it holds before it cuts its
// end, so the reason after the name still shows.
class TestShortenedText : public QObject
{
    Q_OBJECT

private slots:
    void reasonOutlastsTheName_data();
    void reasonOutlastsTheName();
};

namespace {

const QString name = QStringLiteral("pattern-of-a-long-and-telling-name-fifo.png");
const QString reason = QStringLiteral("es ist keine Datei, die ein Bild enthält");
const QString message = QStringLiteral("Das Muster %1 kann nicht verwendet werden: %2").arg(name, reason);
const QString ellipsis(QChar(0x2026));

} // namespace

void TestShortenedText::reasonOutlastsTheName_data()
{
    const QFontMetrics metrics{QFont()};
    const int whole = metrics.horizontalAdvance(message);
    const int nameWidth = metrics.horizontalAdvance(name);
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("shown");
    QTest::newRow("room for all") << name << whole + 10 << message;
    // With half the name's width taken off, the name can shrink and the reason still fits.
    QTest::newRow("name shortened") << name << whole - nameWidth / 2 << QString();
    // Exactly the width left once the name is gone; the strict "<" below counts this row as
    // cutting the end.
    QTest::newRow("no room for the name") << name << whole - nameWidth << QString();
    QTest::newRow("no room for the reason") << name << metrics.horizontalAdvance(reason) / 2 << QString();
    QTest::newRow("no part: the end is cut") << QString() << whole - nameWidth / 2 << QString();
    QTest::newRow("part not in the text") << QStringLiteral("other.png") << whole / 2 << QString();
}

void TestShortenedText::reasonOutlastsTheName()
{
    QFETCH(QString, part);
    QFETCH(int, width);
    QFETCH(QString, shown);
    const QFont font;
    const QString text = getTextShorteningPart(message, part, font, width);
    QVERIFY2(QFontMetrics(font).horizontalAdvance(text) <= width, qPrintable(text));
    // An empty expected text means the shape is judged from the widths instead.
    if (!shown.isEmpty()) {
        QCOMPARE(text, shown);
        return;
    }
    // For example, with width equal to whole minus nameWidth the comparison is false, so the
    // end-cut branch is checked.
    const bool nameShortened = message.contains(part) && !part.isEmpty()
        && QFontMetrics(font).horizontalAdvance(message) - QFontMetrics(font).horizontalAdvance(name) < width;
    if (nameShortened) {
        // The start and the name's end, the ellipsis between, the reason whole.
        QVERIFY2(text.startsWith(QStringLiteral("Das Muster ")), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral(" kann nicht verwendet werden: ") + reason), qPrintable(text));
        QVERIFY2(text.contains(ellipsis), qPrintable(text));
        QVERIFY(!text.contains(name));
    } else {
        // Only the end can go: it is cut.
        QVERIFY2(text.endsWith(ellipsis), qPrintable(text));
        QVERIFY(!text.contains(reason));
    }
}

VORENDA_TEST_MAIN(TestShortenedText)
#include "tst_shortenedtext.moc"
