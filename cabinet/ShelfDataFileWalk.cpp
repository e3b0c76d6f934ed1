#include "ShelfDataFileWalk.h"

#include "CategoryDepthLimit.h"
#include "ElementStartScan.h"
#include "PrefixedBytes.h"
#include "RepairedUtf8.h"
#include "ShelfDataWriter.h"
#include "XmlAttributes.h"

#include <QIODevice>
#include <QXmlStreamReader>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// The elements a walk past a fault reads on from: a record, in the order of `Record`.
enum Record { ItemStart, CategoryStart, UncategorizedStart };
const ElementStartScan recordStarts{"Item", "Category", "Uncategorized"};

// The category element an Item at `from` stands in, by the end tag that comes first
// after it.
QByteArray enclosingElement(const QByteArray& data, qint64 from)
{
    const int category = data.indexOf("</Category", int(from));
    const int uncategorized = data.indexOf("</Uncategorized", int(from));
    return category >= 0 && (uncategorized < 0 || category < uncategorized) ? QByteArrayLiteral("Category")
                                                                             : QByteArrayLiteral("Uncategorized");
}

class Walk
{
public:
    Walk(QXmlStreamReader& reader, const QByteArray* data, ShelfDataSink& sink)
        : reader(reader)
        , data(data)
        , sink(sink)
    {
    }

    ShelfDataWalkEnd run();

private:
    // Reads up to the end, a fault, a refusal or a stop.
    void walk();
    // Reads the bytes from `at` on, after `prefix`, which opens `elements` elements.
    void startAt(qint64 at, const QByteArray& prefix, int elements);
    // The offset in the file of a character offset of the reader.
    qint64 byteOffset(qint64 characters) const;

    QXmlStreamReader& reader;
    // The file held whole, where the walk can read on past a fault; else null.
    const QByteArray* data;
    ShelfDataSink& sink;
    ShelfDataWalkEnd end;
    PrefixedBytes device;
    // Where the reader's bytes start in the file, and the length of what it reads first.
    qint64 start = 0;
    qint64 prefixSize = 0;
    bool inRoot = false;
    // The category elements open, outermost first.
    std::vector<QByteArray> open;
    // Where the token the walk last read started, and whether an item was handed on
    // up to a fault.
    qint64 tokenStart = 0;
    bool itemCut = false;
};

ShelfDataWalkEnd Walk::run()
{
    if (data)
        startAt(0, QByteArray(), 0);
    for (;;) {
        walk();
        if (end.refused || sink.stopped() || !reader.hasError())
            break;
        // A file in an encoding of its own is not read on past a fault: the reader,
        // resumed without its declaration, would not know the encoding.
        const bool recovering = data && !RepairedUtf8::namesAnotherEncoding(*data);
        const qint64 faultAt = recovering ? byteOffset(reader.characterOffset()) : 0;
        if (!end.damaged) {
            end.damaged = true;
            end.line = recovering ? std::count(data->constData(), data->constData() + faultAt, '\n') + 1
                                  : reader.lineNumber();
            end.error = reader.errorString();
        }
        if (!recovering)
            break;
        const ElementStartScan::Hit next = recordStarts.next(*data, std::max(faultAt, start + 1));
        const qint64 skippedTo = next.at < 0 ? data->size() : next.at;
        // The reader may have read a little past the start of the token it failed on.
        const qint64 tokenAt = data->lastIndexOf('<', int(std::min<qint64>(byteOffset(tokenStart), INT_MAX)));
        const int lost =
            recordStarts.count(*data, std::max<qint64>(tokenAt, start), skippedTo, ItemStart) - (itemCut ? 1 : 0);
        end.lostItems += std::max(lost, 0);
        if (next.at < 0) {
            end.cut = reader.error() == QXmlStreamReader::PrematureEndOfDocumentError;
            break;
        }
        // An item reads on in the category it stood in; a category at the top. Below
        // the deepest level every category's items go to the one at that level, so
        // the walk resumes no deeper: a hostile depth costs each fault no more.
        if (next.element != ItemStart)
            open.clear();
        else if (open.empty())
            open.push_back(enclosingElement(*data, next.at));
        if (open.size() > size_t(CategoryDepthLimit::deepestLevel))
            open.resize(size_t(CategoryDepthLimit::deepestLevel));
        QByteArray prefix = QByteArrayLiteral("<Root>");
        for (const QByteArray& element : open)
            prefix += '<' + element + '>';
        startAt(next.at, prefix, int(open.size()) + 1);
        inRoot = true;
    }
    if (!end.damaged && reader.hasError() && !end.refused) {
        end.damaged = true;
        end.line = reader.lineNumber();
        end.error = reader.errorString();
    }
    return end;
}

void Walk::startAt(qint64 at, const QByteArray& prefix, int elements)
{
    start = at;
    prefixSize = prefix.size();
    device.reset(prefix, data->constData() + at, data->size() - at);
    reader.setDevice(&device);
    // The elements the prefix opens stand for those the walk is in.
    while (elements > 0 && !reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            --elements;
    }
}

qint64 Walk::byteOffset(qint64 characters) const
{
    qint64 units = characters - prefixSize;
    const auto* bytes = reinterpret_cast<const uchar*>(data->constData());
    qint64 at = start;
    // The bytes are sound UTF-8; a character beyond U+FFFF is two units of the reader.
    while (units > 0 && at < data->size()) {
        const uchar lead = bytes[at];
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units -= length == 4 ? 2 : 1;
        at += length;
    }
    return std::min<qint64>(at, data->size());
}

void Walk::walk()
{
    while (!reader.atEnd() && !sink.stopped()) {
        tokenStart = reader.characterOffset();
        itemCut = false;
        reader.readNext();
        if (reader.isDTD()) {
            if (!inRoot && reader.dtdName() != ShelfDataWriter::documentType()) {
                end.refused = true;
                return;
            }
            continue;
        }
        if (reader.isEndElement()) {
            if (!open.empty())
                open.pop_back();
            continue;
        }
        if (!reader.isStartElement())
            continue;
        const QStringRef element = reader.name();
        const bool category = element == QLatin1String("Category") || element == QLatin1String("Uncategorized");
        if (!inRoot) {
            // Another top element is another kind of file, not an empty cabinet.
            if (element != QLatin1String("Root")) {
                end.refused = true;
                return;
            }
            inRoot = true;
        } else if (open.empty()) {
            if (element == QLatin1String("Root"))
                continue;
            if (element == QLatin1String("Settings")) {
                sink.settings(reader);
            } else if (category) {
                open.push_back(element.toLatin1());
                sink.category(readCategoryRecord(reader));
            } else {
                readUnknownElement(reader);
            }
        } else if (element == QLatin1String("Item")) {
            // Categories may also be nested as elements, as hand-made files do: an item
            // belongs to the innermost one.
            ItemRecord record = readItemRecord(reader);
            record.nesting = int(open.size()) - 1;
            itemCut = reader.hasError();
            end.partItems += itemCut ? 1 : 0;
            sink.item(std::move(record));
        } else if (category) {
            CategoryRecord record = readCategoryRecord(reader);
            record.nesting = int(open.size());
            open.push_back(element.toLatin1());
            sink.category(std::move(record));
        } else {
            readUnknownElement(reader);
        }
    }
}

} // namespace

ShelfDataWalkEnd walkDataFile(QXmlStreamReader& reader, const QByteArray& data, ShelfDataSink& sink)
{
    const ShelfDataWalkEnd end = Walk(reader, &data, sink).run();
    // The walk's device is gone.
    reader.setDevice(nullptr);
    return end;
}

ShelfDataWalkEnd walkDataFile(QXmlStreamReader& reader, ShelfDataSink& sink)
{
    return Walk(reader, nullptr, sink).run();
}

void walkCategoryElement(QXmlStreamReader& reader, ShelfDataSink& sink)
{
    // Categories may also be nested as elements, as hand-made files do: each one
    // inside is read where it stands, without recursion, however deep the nesting.
    int nesting = 0;
    sink.category(readCategoryRecord(reader));
    while (!reader.atEnd() && !sink.stopped()) {
        reader.readNext();
        if (reader.isEndElement()) {
            if (nesting == 0)
                return;
            --nesting;
            continue;
        }
        if (!reader.isStartElement())
            continue;
        const QStringRef element = reader.name();
        if (element == QLatin1String("Item")) {
            ItemRecord record = readItemRecord(reader);
            record.nesting = nesting;
            sink.item(std::move(record));
        } else if (element == QLatin1String("Category") || element == QLatin1String("Uncategorized")) {
            CategoryRecord record = readCategoryRecord(reader);
            record.nesting = ++nesting;
            sink.category(std::move(record));
        } else {
            readUnknownElement(reader);
        }
    }
}
