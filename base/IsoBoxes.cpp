#include "IsoBoxes.h"

#include "HeaderBytes.h"

namespace {

// The longest box header: size, type, 64-bit size and a uuid's 16 bytes.
constexpr int longestHeader = 32;

// The box whose header begins `header` (its first bytes, as many as are held) at `at`,
// in a parent that ends at `end`; invalid when it does not fit.
IsoBox boxAt(const QByteArray& header, qint64 at, qint64 end, bool keepCut)
{
    if (header.size() < 8 || end - at < 8)
        return IsoBox();
    quint64 size = HeaderBytes::big32(header, 0);
    qint64 headerSize = 8;
    if (size == 1) {
        if (header.size() < 16)
            return IsoBox();
        size = HeaderBytes::big64(header, 8);
        headerSize = 16;
    } else if (size == 0) {
        size = quint64(end - at);
    }
    IsoBox box;
    box.type = header.mid(4, 4);
    if (box.type == "uuid")
        headerSize += 16;
    if (size < quint64(headerSize) || headerSize > end - at)
        return IsoBox();
    if (size > quint64(end - at)) {
        if (!keepCut)
            return IsoBox();
        box.cut = true;
        size = quint64(end - at);
    }
    box.start = at;
    box.body = at + headerSize;
    box.end = at + qint64(size);
    return box;
}

// The bytes before the first box in a container of `type` whose version is `version`;
// -1 for a box that holds no boxes.
qint64 bytesBeforeChildren(const QByteArray& type, int version)
{
    if (type == "iprp" || type == "ipco" || type == "dinf")
        return 0;
    if (type == "meta" || type == "iref")
        return version < 0 ? -1 : 4;
    // Its count of entries takes 16 bits in version 0, 32 after.
    if (type == "iinf")
        return version < 0 ? -1 : version == 0 ? 6 : 8;
    return -1;
}

} // namespace

IsoBoxes::IsoBoxes(const QByteArray& bytes)
    : bytes(bytes)
{
}

QVector<IsoBox> IsoBoxes::top(bool keepCut) const
{
    return within(0, bytes.size(), keepCut);
}

QVector<IsoBox> IsoBoxes::children(const IsoBox& parent) const
{
    if (!parent.isValid())
        return {};
    const qint64 skip = bytesBeforeChildren(parent.type, version(parent));
    if (skip < 0 || skip > parent.end - parent.body)
        return {};
    return within(parent.body + skip, parent.end, false);
}

IsoBox IsoBoxes::find(const QList<QByteArray>& path) const
{
    if (path.isEmpty() || path.size() > mostDepth)
        return IsoBox();
    IsoBox box = first(top(), path.first());
    for (int level = 1; level < path.size() && box.isValid(); ++level)
        box = first(children(box), path.at(level));
    return box;
}

IsoBox IsoBoxes::first(const QVector<IsoBox>& boxes, const QByteArray& type)
{
    for (const IsoBox& box : boxes)
        if (box.type == type)
            return box;
    return IsoBox();
}

int IsoBoxes::version(const IsoBox& box) const
{
    quint64 value = 0;
    return number(box, 0, 1, &value) ? int(value) : -1;
}

bool IsoBoxes::number(const IsoBox& box, qint64 offset, int bytes, quint64* value) const
{
    const QByteArray held = contents(box, offset, bytes);
    if (bytes < 1 || bytes > 8 || held.isEmpty())
        return false;
    quint64 read = 0;
    for (const char byte : held)
        read = read << 8 | quint8(byte);
    *value = read;
    return true;
}

QByteArray IsoBoxes::contents(const IsoBox& box, qint64 offset, qint64 count) const
{
    if (!box.isValid() || offset < 0 || count <= 0 || offset > box.end - box.body
        || count > box.end - box.body - offset)
        return QByteArray();
    return bytes.mid(int(box.body + offset), int(count));
}

QVector<IsoBox> IsoBoxes::within(qint64 begin, qint64 end, bool keepCut) const
{
    QVector<IsoBox> boxes;
    end = qMin<qint64>(end, bytes.size());
    // Each box takes 8 bytes at least: the walk moves on, and ends.
    for (qint64 at = qMax<qint64>(0, begin); at < end && boxes.size() < mostBoxes;) {
        const IsoBox box = boxAt(bytes.mid(int(at), longestHeader), at, end, keepCut);
        if (!box.isValid())
            break;
        boxes.append(box);
        at = box.end;
    }
    return boxes;
}

QByteArray IsoBoxes::readTopBox(QIODevice* device, const QByteArray& type, qint64 mostBytes)
{
    const HeaderBytes in(device);
    qint64 at = 0;
    for (int count = 0; count < mostBoxes && at < in.size(); ++count) {
        const IsoBox box = boxAt(in.upTo(at, longestHeader), at, in.size(), false);
        if (!box.isValid())
            return QByteArray();
        if (box.type == type)
            return box.end - box.start <= mostBytes ? in.at(box.start, box.end - box.start) : QByteArray();
        at = box.end;
    }
    return QByteArray();
}
