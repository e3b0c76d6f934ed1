/*
 * Tests ReadableXml::of, which takes the raw bytes of a file and returns bytes a QXmlStreamReader
 * can parse, along with counters of what it changed. The first test sends one document in several
 * Unicode encodings, with and without a byte order mark. It checks which encoding is reported as
 * converted from and that the reader then sees the same attribute value. The second test sends
 * hand-made XML with unescaped "&", "<" or "]]>", or with content after the root, and compares the
 * output bytes and every counter exactly. Both tests check that mended() is true exactly when a
 * change is reported.
 */
#include "TestEnvironment.h"

#include "ReadableXml.h"

#include <QTest>
#include <QTextCodec>
#include <QXmlStreamReader>

#include <memory>

// A data file as the XML reader gets it: another encoding converted, stray "&" and "<"
// read as text, nothing after the root element; a sound file passes as it is.
class TestReadableXml : public QObject
{
    Q_OBJECT

private slots:
    // Each test slot pairs with a _data slot that builds its rows; QTest runs the test once for
    // each row.
    void byteOrderMarkDecidesTheEncoding_data();
    void byteOrderMarkDecidesTheEncoding();
    void strayMarkupIsReadAsText_data();
    void strayMarkupIsReadAsText();
};

namespace {

// Rows swap the encoding name in this line to make the mark and the declaration disagree.
// Converted output must begin with exactly this line.
const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// The value holds a Latin-1 letter, a CJK character and a character outside the BMP. A wrong width
// or byte order cannot decode it to the same string, and UTF-16 needs a surrogate pair for the
// last character.
const QString document = QStringLiteral("<Root><Item name=\"M\u00FCller \u4E2D \U0001F600\"/></Root>\n");

QByteArray encoded(const char* encoding, const QString& text)
{
    // IgnoreHeader stops the encoder from writing its own byte order mark, so each row decides by
    // hand whether a mark goes before the data.
    const std::unique_ptr<QTextEncoder> encoder(
        QTextCodec::codecForName(encoding)->makeEncoder(QTextCodec::IgnoreHeader));
    return encoder->fromUnicode(text);
}

// The name the reader reads of the file's Item, or the reader's error.
QString itemName(const QByteArray& bytes)
{
    // Reads to the end instead of stopping at Item, so an error later in the file still comes back
    // as errorString in place of the name.
    QXmlStreamReader reader(bytes);
    QString name;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("Item"))
            name = reader.attributes().value(QStringLiteral("name")).toString();
    }
    return reader.hasError() ? reader.errorString() : name;
}

} // namespace

// Each row gives the input bytes and the encoding expected as converted from; an empty name means
// the bytes must pass without conversion.
void TestReadableXml::byteOrderMarkDecidesTheEncoding_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("convertedFrom");

    const QString text = QString::fromLatin1(declaration) + document;
    QTest::newRow("UTF-16LE") << "\xFF\xFE" + encoded("UTF-16LE", text) << "UTF-16LE";
    QTest::newRow("UTF-16BE") << "\xFE\xFF" + encoded("UTF-16BE", text) << "UTF-16BE";
    // The UTF-32 marks contain zero bytes, so the length 4 is given explicitly; a plain literal
    // would stop at the first zero.
    QTest::newRow("UTF-32LE") << QByteArray("\xFF\xFE\x00\x00", 4) + encoded("UTF-32LE", text) << "UTF-32LE";
    QTest::newRow("UTF-32BE") << QByteArray("\x00\x00\xFE\xFF", 4) + encoded("UTF-32BE", text) << "UTF-32BE";
    // The mark holds over a declaration that names another encoding.
    QTest::newRow("UTF-8 mark, Latin-1 declared")
        << "\xEF\xBB\xBF" + QByteArray(declaration).replace("UTF-8", "ISO-8859-1") + document.toUtf8() << QString();
    // In UTF-16LE every ASCII character is followed by a zero byte, so the encoding name is
    // replaced in its encoded form. Unlike the UTF-8 row above, this row expects a conversion,
    // because UTF-16 is not what the reader is handed.
    QTest::newRow("UTF-16LE mark, ISO-8859-1 declared")
        << "\xFF\xFE" + encoded("UTF-16LE", text).replace(encoded("UTF-16LE", QStringLiteral("UTF-8")),
                                                         encoded("UTF-16LE", QStringLiteral("ISO-8859-1")))
        << "UTF-16LE";
    // No mark: the zero bytes around the first "<" tell the width and the order.
    const QString wide = QString(text).replace(QStringLiteral("UTF-8"), QStringLiteral("UTF-16"));
    // Without a mark, the zero byte after "<" (little-endian) or before it (big-endian) must
    // decide; the declared "UTF-16" does not give the order.
    QTest::newRow("UTF-16LE declared, no mark") << encoded("UTF-16LE", wide) << "UTF-16LE";
    QTest::newRow("UTF-16BE declared, no mark") << encoded("UTF-16BE", wide) << "UTF-16BE";
    // The declaration still says UTF-8 here, so only the zero bytes can tell that the data is
    // UTF-32.
    QTest::newRow("UTF-32LE, no mark") << encoded("UTF-32LE", text) << "UTF-32LE";
    // The lone byte 0xFC cannot be UTF-8, so the declared ISO-8859-1 must lead to a conversion.
    // This row's name is just "Müller", which the check below tells apart by that raw byte.
    QTest::newRow("Latin-1 declared, no mark")
        << QByteArray(declaration).replace("UTF-8", "ISO-8859-1") + "<Root><Item name=\"M\xFCller\"/></Root>\n"
        << "ISO-8859-1";
}

void TestReadableXml::byteOrderMarkDecidesTheEncoding()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, convertedFrom);

    const ReadableXml readable = ReadableXml::of(data);
    QCOMPARE(readable.convertedFrom, convertedFrom);
    // Conversion is the only mending these rows expect; replaced stays 0 because every character
    // can be converted.
    QCOMPARE(readable.mended(), !convertedFrom.isEmpty());
    QCOMPARE(readable.replaced, 0);
    // Only the Latin-1 row holds 0xFC followed by "ller\"". In the UTF-16 and UTF-32 rows a zero
    // byte sits next to 0xFC.
    if (data.contains("M\xFCller\""))
        QCOMPARE(itemName(readable.bytes), QStringLiteral("M\u00FCller"));
    else
        QCOMPARE(itemName(readable.bytes), QStringLiteral("M\u00FCller \u4E2D \U0001F600"));
    // Written back, the file is UTF-8 and says so.
    if (!convertedFrom.isEmpty())
        QVERIFY(readable.bytes.startsWith(declaration));
}

// Rows give the exact expected output and the number of each kind of escape; closers are counted
// from the expected output in the test itself.
void TestReadableXml::strayMarkupIsReadAsText_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<int>("ampersands");
    QTest::addColumn<int>("lessThans");
    QTest::addColumn<bool>("dropped");

    // Every place where "&" or "<" is legal appears here: a comment, named, decimal and hex
    // references, CDATA, a DOCTYPE and a comment after the root. All must come back unchanged with
    // every count at zero.
    const QByteArray sound = "<!DOCTYPE Vorenda-CabinetData>\n<Root><!-- <a & --><Item name=\"a &amp; &lt;b&gt; &#233;"
                             "&#x1F600;\"><target><![CDATA[x < & y]]></target></Item></Root>\n<!-- end -->\n";
    QTest::newRow("sound") << sound << sound << 0 << 0 << false;
    QTest::newRow("& in an attribute") << QByteArray("<Root><Item name=\"Tom & Jerry.txt\"/></Root>")
                                       << QByteArray("<Root><Item name=\"Tom &amp; Jerry.txt\"/></Root>") << 1 << 0
                                       << false;
    // "nbsp" is not one of XML's five predefined entities, character 0 is not allowed in XML,
    // "#xZ" has no hex digit, and the last "&" ends with no ";". That makes four escapes.
    QTest::newRow("references that are none") << QByteArray("<Root><t>&nbsp; &#0; &#xZ; &</t></Root>")
                                               << QByteArray("<Root><t>&amp;nbsp; &amp;#0; &amp;#xZ; &amp;</t></Root>")
                                               << 4 << 0 << false;
    QTest::newRow("< in an attribute") << QByteArray("<Root><Item name='a<b' type=\"<\"/></Root>")
                                       << QByteArray("<Root><Item name='a&lt;b' type=\"&lt;\"/></Root>") << 0 << 2
                                       << false;
    // Even where a letter follows, as in "<b/c" and "<y it's", the row expects text, while the
    // malformed-tag row below leaves "<Item name=x/>" alone.
    QTest::newRow("< in text") << QByteArray("<Root><t>/a<b/c</t><t>1 < 2</t><t>x <y it's</t><t><</t></Root>")
                               << QByteArray("<Root><t>/a&lt;b/c</t><t>1 &lt; 2</t><t>x &lt;y it's</t><t>&lt;</t></Root>")
                               << 0 << 4 << false;
    // A tag that is merely malformed is the reader's to tell of.
    QTest::newRow("malformed tag") << QByteArray("<Root><Item name=x/><t>&</t></Root>")
                                   << QByteArray("<Root><Item name=x/><t>&amp;</t></Root>") << 1 << 0 << false;
    // Everything after the root's end tag and its newline is cut, including a whole second root.
    // Nothing is counted as escaped, only droppedAfterRoot is set.
    QTest::newRow("second document after the root")
        << QByteArray("<Root><Item name=\"a\"/></Root>\n<Root><Item name=\"phantom\"/></Root>\n")
        << QByteArray("<Root><Item name=\"a\"/></Root>\n") << 0 << 0 << true;
    // Whitespace and comments after the root are kept; the first other character ends the file, so
    // its "&" is dropped, not escaped.
    QTest::newRow("text after an empty root") << QByteArray("<Root/>\n<!-- c --> junk &")
                                              << QByteArray("<Root/>\n<!-- c --> ") << 0 << 0 << true;
    // Only a CDATA section ends so; in text or a value it is text.
    QTest::newRow("]]> in text") << QByteArray("<Root><t>a]]>b</t><t v=\"x]]>y\">]]>]]></t></Root>")
                                 << QByteArray("<Root><t>a]]&gt;b</t><t v=\"x]]>y\">]]&gt;]]&gt;</t></Root>") << 0
                                 << 0 << false;
    // Nesting the reader will refuse: no end of the root is made up.
    QTest::newRow("end tags that do not match") << QByteArray("<Root><a></b></c></Root>x")
                                                << QByteArray("<Root><a></b></c></Root>x") << 0 << 0 << false;
}

void TestReadableXml::strayMarkupIsReadAsText()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, read);
    QFETCH(int, ampersands);
    QFETCH(int, lessThans);
    QFETCH(bool, dropped);

    const ReadableXml readable = ReadableXml::of(data);
    QCOMPARE(readable.bytes, read);
    QCOMPARE(readable.ampersands, ampersands);
    QCOMPARE(readable.lessThans, lessThans);
    QCOMPARE(readable.droppedAfterRoot, dropped);
    // In the "]]> in text" row this gives 3: one in the first text and two in the second. The
    // "]]>" inside the attribute value stays as it is.
    const int closers = read.count("]]&gt;");
    QCOMPARE(readable.closers, closers);
    // Any escape, or anything dropped after the root, counts as mended.
    QCOMPARE(readable.mended(), ampersands + lessThans + closers > 0 || dropped);
    // After "]]>" is escaped the reader must parse the whole output with no error, which shows the
    // sequence no longer breaks it.
    if (closers > 0) {
        QXmlStreamReader reader(readable.bytes);
        while (!reader.atEnd())
            reader.readNext();
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    }
    // A sound file is handed on as it is, not copied.
    if (read == data)
        QCOMPARE(readable.bytes.constData(), data.constData());
}

VORENDA_TEST_MAIN(TestReadableXml)
#include "tst_readablexml.moc"
