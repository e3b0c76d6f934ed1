/*
 * Tests IsoBoxes and HeifPrimaryItem on byte strings built here rather than on real files. Small
 * helpers write big-endian boxes with 32-bit sizes, 64-bit sizes and full-box headers, and can
 * chain boxes inside one another. The heic builder lays out ftyp, then meta holding hdlr, pitm,
 * iinf and iref, then mdat, varied by the fields of a Heic shape. Data rows give each file with
 * either the top-level types and the last box's body offset, end and cut flag, or whether the
 * primary item has a thumbnail.
 */
#include "TestEnvironment.h"

#include "HeifPrimaryItem.h"
#include "IsoBoxes.h"

#include <QBuffer>
#include <QtEndian>
#include <QtTest>

// The walk of an ISO media file's boxes that the HEIF readers share: sizes of 32 and 64
// bits, to the end, cut short or smaller than their header, counts and nesting past any
// real file's; and what it tells of a HEIF file: whether the primary item has an
// embedded picture, by its references alone, never by bytes that merely read "thmb".
class TestIsoBoxes : public QObject
{
    Q_OBJECT

private slots:
    void boxesAreWalkedWithinBounds_data();
    void boxesAreWalkedWithinBounds();
    void countAndNestingAreBounded();
    void thumbnailIsAReferenceToThePrimaryItem_data();
    void thumbnailIsAReferenceToThePrimaryItem();
};

namespace {

// Item ids in version-0 pitm and iref boxes take two bytes, as do reference counts.
QByteArray big16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray big32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray big64(quint64 value)
{
    QByteArray bytes(8, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// The size counts the 8-byte header, so box("free", "abc") is 11 bytes long and states 11.
QByteArray box(const QByteArray& type, const QByteArray& body)
{
    return big32(quint32(8 + body.size())) + type + body;
}

// A box whose size is given in 64 bits.
QByteArray wideBox(const QByteArray& type, const QByteArray& body)
{
    // Size 1 means a 64-bit size follows the type, making the header 16 bytes: wideBox("free",
    // "abc") states 19.
    return big32(1) + type + big64(quint64(16 + body.size())) + body;
}

QByteArray fullBox(const QByteArray& type, int version, const QByteArray& body)
{
    // One version byte and three flag bytes, the flags always zero, sit before the body.
    return box(type, char(version) + QByteArray(3, '\0') + body);
}

// Each box of `types` inside the next, the first outermost, around `body`.
QByteArray nested(const QList<QByteArray>& types, const QByteArray& body)
{
    QByteArray bytes = body;
    // Wrapping from the last type outward leaves types.at(0) outermost: {"a", "b"} gives a holding
    // b holding the body.
    for (int i = types.size() - 1; i >= 0; --i)
        bytes = box(types.at(i), bytes);
    return bytes;
}

// The default shape is a file whose item 2 is a thmb of primary item 1; each row changes only the
// field under test.
struct Heic
{
    int primary = 1; // 0: no pitm
    bool wideIds = false; // pitm and iref of version 1, with 32-bit item ids
    QByteArray referenceType = "thmb";
    quint32 from = 2;
    quint32 to = 1;
    QByteArray secondName; // of item 2
    QByteArray beforeReferences; // boxes in meta before iref
    QByteArray references; // iref's boxes, where not the one reference above
    QByteArray data; // mdat's
    // Sized writes a 32-bit meta size and Wide a 64-bit one. ToEnd writes size 0 and appends no
    // mdat, so meta runs to the end of the file.
    enum { Sized, Wide, ToEnd } metaSize = Sized;
};

QByteArray itemId(const Heic& shape, quint32 id)
{
    // Without wideIds the id is cut to 16 bits, so 0x10001 is written as 1.
    return shape.wideIds ? big32(id) : big16(quint16(id));
}

QByteArray itemInfo(quint16 id, const QByteArray& name)
{
    // A version-2 infe body: the item id, a zero protection index, the item type, then the name
    // ending in a null byte.
    return fullBox("infe", 2, big16(id) + big16(0) + "hvc1" + name + '\0');
}

// A HEIC file of two pictures as a phone lays it out: item 1 the photo, item 2 its
// embedded picture, tied by one reference.
QByteArray heic(const Heic& shape)
{
    // pitm and iref share one version, so both carry ids of the same width.
    const int version = shape.wideIds ? 1 : 0;
    const QByteArray handler = fullBox("hdlr", 0, QByteArray(4, '\0') + "pict" + QByteArray(13, '\0'));
    const QByteArray primary = shape.primary ? fullBox("pitm", version, itemId(shape, quint32(shape.primary)))
                                             : QByteArray();
    const QByteArray items = fullBox("iinf", 0, big16(2) + itemInfo(1, "") + itemInfo(2, shape.secondName));
    // A single reference: its source id, a 16-bit count of 1, then one target id.
    const QByteArray references = !shape.references.isEmpty()
        ? shape.references
        : box(shape.referenceType, itemId(shape, shape.from) + big16(1) + itemId(shape, shape.to));
    // The four zero bytes open meta as a full box: a version byte and three flag bytes.
    const QByteArray metaBody = QByteArray(4, '\0') + handler + primary + items + shape.beforeReferences
        + fullBox("iref", version, references);
    QByteArray file = box("ftyp", QByteArray("heic\0\0\0\0mif1heic", 16));
    // With a size of 0, nothing may follow meta, since it claims every byte to the end.
    if (shape.metaSize == Heic::ToEnd)
        return file + big32(0) + "meta" + metaBody;
    file += shape.metaSize == Heic::Wide ? wideBox("meta", metaBody) : box("meta", metaBody);
    return file + box("mdat", shape.data.isEmpty() ? QByteArray(16, '\0') : shape.data);
}

// Types joined by spaces, so a whole walk is checked with one comparison.
QByteArray typesOf(const QVector<IsoBox>& boxes)
{
    QByteArrayList types;
    for (const IsoBox& box : boxes)
        types << box.type;
    return types.join(' ');
}

} // namespace

void TestIsoBoxes::boxesAreWalkedWithinBounds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("keepCut");
    QTest::addColumn<QByteArray>("types");
    // Of the last box found.
    QTest::addColumn<qint64>("body");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<bool>("cut");

    const QByteArray fileType = box("ftyp", QByteArray("mif1\0\0\0\0", 8));
    // ftyp is 8 + 8 = 16 bytes long, so free's body starts at 16 + 8 = 24 and ends at 24 + 3 = 27.
    QTest::newRow("32-bit sizes") << fileType + box("free", "abc") << false << QByteArray("ftyp free") << qint64(24)
                                  << qint64(27) << false;
    // The 16-byte header of the wide box puts the body at 32 and its end at 35.
    QTest::newRow("64-bit size") << fileType + wideBox("free", "abc") << false << QByteArray("ftyp free")
                                 << qint64(32) << qint64(35) << false;
    // Size 0 stretches mdat to the last byte: body at 24, end at 16 + 8 + 6 = 30.
    QTest::newRow("size 0 runs to the end") << fileType + big32(0) + "mdat" + "abcdef" << false
                                            << QByteArray("ftyp mdat") << qint64(24) << qint64(30) << false;
    QTest::newRow("uuid type before the contents")
        << fileType + big32(8 + 16 + 2) + "uuid" + QByteArray(16, 'u') + "ab" << false << QByteArray("ftyp uuid")
        << qint64(16 + 24) << qint64(16 + 26) << false;
    // Size 7 is below the 8-byte header. The walk stops, leaving ftyp last, with body 8 and end
    // 16.
    QTest::newRow("size smaller than the header ends the walk")
        << fileType + big32(7) + "free" + box("free", "") << false << QByteArray("ftyp") << qint64(8) << qint64(16)
        << false;
    QTest::newRow("64-bit size smaller than the header ends the walk")
        << fileType + big32(1) + "free" + big64(15) + box("free", "") << false << QByteArray("ftyp") << qint64(8)
        << qint64(16) << false;
    QTest::newRow("64-bit size past any file ends the walk")
        << fileType + big32(1) + "mdat" + big64(~quint64(0)) << false << QByteArray("ftyp") << qint64(8)
        << qint64(16) << false;
    // Size 1 asks for a 64-bit size, but only four of its eight bytes are there.
    QTest::newRow("header cut short ends the walk") << fileType + big32(1) + "mdat" + big32(0) << false
                                                    << QByteArray("ftyp") << qint64(8) << qint64(16) << false;
    QTest::newRow("box past the end is dropped") << fileType + big32(4000) + "mdat" + "abc" << false
                                                 << QByteArray("ftyp") << qint64(8) << qint64(16) << false;
    // A file's first bytes: its first box may state more than they hold.
    QTest::newRow("box past the end is kept cut when asked")
        << big32(0xFFFFFFFF) + "ftypmif1" << true << QByteArray("ftyp") << qint64(8) << qint64(12) << true;
}

void TestIsoBoxes::boxesAreWalkedWithinBounds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, keepCut);
    QFETCH(QByteArray, types);
    QFETCH(qint64, body);
    QFETCH(qint64, end);
    QFETCH(bool, cut);

    const QVector<IsoBox> boxes = IsoBoxes(bytes).top(keepCut);
    QCOMPARE(typesOf(boxes), types);
    QCOMPARE(boxes.last().body, body);
    QCOMPARE(boxes.last().end, end);
    QCOMPARE(boxes.last().cut, cut);
}

void TestIsoBoxes::countAndNestingAreBounded()
{
    // Ten boxes more than mostBoxes still yield exactly mostBoxes.
    QCOMPARE(IsoBoxes(box("free", "").repeated(IsoBoxes::mostBoxes + 10)).top().size(), IsoBoxes::mostBoxes);

    QList<QByteArray> deepest;
    for (int level = 0; level < IsoBoxes::mostDepth; ++level)
        deepest << "dinf";
    QList<QByteArray> deeper = deepest;
    deeper << "dinf";
    // The chain is one dinf deeper than mostDepth: the path of mostDepth boxes is found, the path
    // one deeper is not.
    const IsoBoxes boxes(nested(deeper, box("free", "")));
    QVERIFY(boxes.find(deepest).isValid());
    QVERIFY(!boxes.find(deeper).isValid());
    // A box of a type that holds no boxes is not entered, whatever it holds.
    const IsoBoxes notContainer(box("free", box("free", "")));
    QVERIFY(notContainer.children(notContainer.top().value(0)).isEmpty());
}

void TestIsoBoxes::thumbnailIsAReferenceToThePrimaryItem_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("thumbnail");

    QTest::newRow("thumbnail of the primary item") << heic({}) << true;
    Heic wideIds;
    wideIds.wideIds = true;
    QTest::newRow("32-bit item ids") << heic(wideIds) << true;
    wideIds.to = 0x10001; // as 16 bits: the primary item
    QTest::newRow("32-bit item ids, another item") << heic(wideIds) << false;
    Heic wideMeta;
    wideMeta.metaSize = Heic::Wide;
    QTest::newRow("meta box of a 64-bit size") << heic(wideMeta) << true;
    Heic metaToEnd;
    metaToEnd.metaSize = Heic::ToEnd;
    QTest::newRow("meta box running to the end") << heic(metaToEnd) << true;
    Heic many;
    // Twenty dimg references come first, then a thmb from item 2 with three targets, 3, 4 and 1,
    // so the primary item is the third target.
    many.references = box("dimg", big16(1) + big16(1) + big16(2)).repeated(20)
        + box("thmb", big16(2) + big16(3) + big16(3) + big16(4) + big16(1));
    QTest::newRow("third target of a reference among others") << heic(many) << true;

    Heic other;
    other.to = 3;
    QTest::newRow("thumbnail of another item") << heic(other) << false;
    Heic otherType;
    otherType.referenceType = "cdsc";
    QTest::newRow("other reference to the primary item") << heic(otherType) << false;
    Heic named;
    named.referenceType = "auxl";
    named.secondName = "thmb";
    QTest::newRow("thmb as an item's name") << heic(named) << false;
    Heic freeBox;
    freeBox.referenceType = "dimg";
    // The thmb reference lies in a free box before iref, outside any iref.
    freeBox.beforeReferences = box("free", box("thmb", big16(2) + big16(1) + big16(1)));
    QTest::newRow("thmb reference in a free box") << heic(freeBox) << false;
    Heic inData;
    inData.referenceType = "dimg";
    // The thmb reference bytes lie inside mdat, where they are only picture data.
    inData.data = fullBox("iref", 0, box("thmb", big16(2) + big16(1) + big16(1)));
    QTest::newRow("thmb reference in the picture's data") << heic(inData) << false;
    Heic noPrimary;
    noPrimary.primary = 0;
    QTest::newRow("no primary item") << heic(noPrimary) << false;

    const QByteArray sound = heic({});
    // The file ends ten bytes past the start of the iref type, inside iref's body.
    QTest::newRow("cut inside the references") << sound.left(sound.indexOf("iref") + 10) << false;
    // The file ends two bytes into the meta type, inside the header.
    QTest::newRow("cut inside the meta box header") << sound.left(sound.indexOf("meta") + 2) << false;
    Heic pastItsBox;
    // The reference claims two targets, but its box holds only 3; the trailing item id 1 lies
    // outside the box.
    pastItsBox.references = box("thmb", big16(2) + big16(2) + big16(3)) + big16(1);
    QTest::newRow("reference's targets past its box") << heic(pastItsBox) << false;
    Heic smallerThanHeader;
    // A stated size of 4 is smaller than the 8-byte header.
    smallerThanHeader.beforeReferences = big32(4) + "free";
    QTest::newRow("box smaller than its header") << heic(smallerThanHeader) << false;
    Heic wideSmaller;
    // A stated 64-bit size of 12 is smaller than the 16-byte header.
    wideSmaller.beforeReferences = big32(1) + "free" + big64(12);
    QTest::newRow("64-bit size smaller than its header") << heic(wideSmaller) << false;
    QByteArray wideMetaPastFile = heic(wideMeta);
    // The eight bytes after the meta type are the 64-bit size; 2 to the 62nd is far past the
    // file's end.
    wideMetaPastFile.replace(wideMetaPastFile.indexOf("meta") + 4, 8, big64(quint64(1) << 62));
    QTest::newRow("meta box past the file") << wideMetaPastFile << false;
    const QByteArray fileType = box("ftyp", QByteArray("heic\0\0\0\0mif1heic", 16));
    QTest::newRow("meta box after more boxes than a file has")
        << fileType + box("free", "").repeated(IsoBoxes::mostBoxes) + sound.mid(fileType.size()) << false;
    Heic manyReferences;
    manyReferences.references = box("dimg", big16(1) + big16(1) + big16(2)).repeated(IsoBoxes::mostBoxes)
        + box("thmb", big16(2) + big16(1) + big16(1));
    QTest::newRow("thumbnail after more references than a file has") << heic(manyReferences) << false;
    // The references lie in a meta box inside the meta box, ten thousand deep.
    QByteArray metas = sound.mid(fileType.size(), sound.indexOf("mdat") - 4 - fileType.size());
    for (int level = 0; level < 10000; ++level)
        metas = fullBox("meta", 0, metas);
    QTest::newRow("meta boxes nested ten thousand deep") << fileType + metas << false;
    QTest::newRow("nothing but a file type") << fileType << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestIsoBoxes::thumbnailIsAReferenceToThePrimaryItem()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, thumbnail);

    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // Reading from the buffer must leave its position unchanged, as the check after it asserts.
    const HeifPrimaryItem item(&buffer);
    QCOMPARE(item.hasThumbnail(), thumbnail);
    // The device stands where it stood.
    QCOMPARE(buffer.pos(), qint64(0));
}

VORENDA_TEST_MAIN(TestIsoBoxes)
#include "tst_isoboxes.moc"
