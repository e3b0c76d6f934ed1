#include "HeifPrimaryItem.h"

#include "HeaderBytes.h"

#include <QVector>

#include <functional>

namespace {

// More boxes than any real file has at one level.
constexpr int mostBoxes = 4096;
// More property associations than any real file has.
constexpr int mostAssociations = 65536;

struct Box
{
    QByteArray type;
    qint64 body = 0; // where its contents start
    qint64 end = 0;
};

// Calls `visit` for each box in [begin, end); stops at the first box that does not
// fit, and when `visit` returns false.
void forEachBox(const HeaderBytes& in, qint64 begin, qint64 end, const std::function<bool(const Box&)>& visit)
{
    qint64 at = begin;
    for (int count = 0; count < mostBoxes && at + 8 <= end; ++count) {
        const QByteArray header = in.at(at, 16);
        const QByteArray shortHeader = header.isEmpty() ? in.at(at, 8) : header;
        if (shortHeader.isEmpty())
            return;
        quint64 size = HeaderBytes::big32(shortHeader, 0);
        qint64 body = at + 8;
        if (size == 1) {
            if (header.isEmpty())
                return;
            size = HeaderBytes::big64(header, 8);
            body = at + 16;
        } else if (size == 0) {
            size = quint64(end - at);
        }
        if (size < quint64(body - at) || size > quint64(end - at))
            return;
        const Box box{shortHeader.mid(4, 4), body, at + qint64(size)};
        if (!visit(box))
            return;
        at = box.end;
    }
}

} // namespace

QSize HeifPrimaryItem::size(QIODevice* device)
{
    const HeaderBytes in(device);
    Box meta;
    forEachBox(in, 0, in.size(), [&meta](const Box& box) {
        if (box.type != "meta")
            return true;
        meta = box;
        return false;
    });
    // A full box: version and flags before its children.
    if (meta.type.isEmpty() || meta.body + 4 > meta.end)
        return QSize();

    quint32 primary = 0;
    bool hasPrimary = false;
    Box properties;
    Box associations;
    forEachBox(in, meta.body + 4, meta.end, [&](const Box& box) {
        if (box.type == "pitm") {
            const QByteArray body = in.at(box.body, qMin<qint64>(8, box.end - box.body));
            if (body.size() >= 6) {
                const bool wide = body[0] != 0;
                if (!wide || body.size() >= 8) {
                    primary = wide ? HeaderBytes::big32(body, 4) : HeaderBytes::big16(body, 4);
                    hasPrimary = true;
                }
            }
        } else if (box.type == "iprp") {
            forEachBox(in, box.body, box.end, [&](const Box& inner) {
                if (inner.type == "ipco" && properties.type.isEmpty())
                    properties = inner;
                else if (inner.type == "ipma" && associations.type.isEmpty())
                    associations = inner;
                return true;
            });
        }
        return true;
    });
    if (!hasPrimary || properties.type.isEmpty() || associations.type.isEmpty())
        return QSize();

    // The primary item's property indexes (from 1) in the association box.
    QVector<int> indexes;
    {
        const QByteArray head = in.at(associations.body, 8);
        if (head.isEmpty())
            return QSize();
        const int version = quint8(head[0]);
        const bool wideIndex = quint8(head[3]) & 1;
        const quint32 entries = HeaderBytes::big32(head, 4);
        qint64 at = associations.body + 8;
        int seen = 0;
        for (quint32 entry = 0; entry < entries && seen < mostAssociations; ++entry) {
            const int idBytes = version < 1 ? 2 : 4;
            const QByteArray idAndCount = at + idBytes + 1 <= associations.end ? in.at(at, idBytes + 1) : QByteArray();
            if (idAndCount.isEmpty())
                return QSize();
            const quint32 item = idBytes == 2 ? HeaderBytes::big16(idAndCount, 0) : HeaderBytes::big32(idAndCount, 0);
            const int count = quint8(idAndCount[idBytes]);
            at += idBytes + 1;
            const int indexBytes = wideIndex ? 2 : 1;
            if (at + qint64(count) * indexBytes > associations.end)
                return QSize();
            if (item == primary) {
                const QByteArray list = in.at(at, qint64(count) * indexBytes);
                if (list.size() != count * indexBytes)
                    return QSize();
                for (int i = 0; i < count; ++i)
                    indexes << int(wideIndex ? HeaderBytes::big16(list, 2 * i) & 0x7FFF : quint8(list[i]) & 0x7F);
                break;
            }
            at += qint64(count) * indexBytes;
            seen += count + 1;
        }
    }

    QSize size;
    int quarters = 0;
    int index = 0;
    forEachBox(in, properties.body, properties.end, [&](const Box& box) {
        ++index;
        if (!indexes.contains(index))
            return true;
        if (box.type == "ispe") {
            const QByteArray body = in.at(box.body, 12);
            if (body.size() == 12 && box.body + 12 <= box.end) {
                size = HeaderBytes::pictureSize(HeaderBytes::big32(body, 4), HeaderBytes::big32(body, 8));
            }
        } else if (box.type == "irot") {
            const QByteArray body = in.at(box.body, 1);
            if (!body.isEmpty() && box.body < box.end)
                quarters = quint8(body[0]) & 3;
        }
        return true;
    });
    return quarters % 2 == 1 ? size.transposed() : size;
}
