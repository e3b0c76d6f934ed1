/*
 * Finds a HEIF or AVIF file's primary item inside its meta box and reads what the box states about
 * it. The constructor reads the meta box once, bounded at 16 MiB, and takes the primary id from
 * pitm. size() and hasThumbnail() both return nothing until that id was found. size() walks ipma
 * to collect the primary item's property indexes, then picks ispe and irot out of ipco by
 * position. hasThumbnail() scans iref for a thmb reference naming the primary item.
 */
#include "HeifPrimaryItem.h"

#include "HeaderBytes.h"

#include <QVector>

namespace {

// A meta box takes some kilobytes, even for a grid of hundreds of tiles.
constexpr qint64 mostMetaBytes = 16 * 1024 * 1024;
// More property associations than any real file has.
constexpr int mostAssociations = 65536;

} // namespace

HeifPrimaryItem::HeifPrimaryItem(QIODevice* device)
    : boxes(IsoBoxes::readTopBox(device, "meta", mostMetaBytes))
    , meta(boxes.find({"meta"}))
{
    const IsoBox item = IsoBoxes::first(boxes.children(meta), "pitm");
    const int version = boxes.version(item);
    quint64 id = 0;
    // Its id takes 16 bits in version 0, 32 after.
    if (version >= 0 && boxes.number(item, 4, version == 0 ? 2 : 4, &id)) {
        primary = quint32(id);
        hasPrimary = true;
    }
}

QSize HeifPrimaryItem::size() const
{
    if (!hasPrimary)
        return QSize();
    const QVector<IsoBox> propertyBoxes = boxes.children(IsoBoxes::first(boxes.children(meta), "iprp"));
    const IsoBox properties = IsoBoxes::first(propertyBoxes, "ipco");
    const IsoBox associations = IsoBoxes::first(propertyBoxes, "ipma");
    if (!properties.isValid() || !associations.isValid())
        return QSize();

    // The primary item's property indexes (from 1) in the association box.
    QVector<int> indexes;
    {
        const int version = boxes.version(associations);
        quint64 flags = 0;
        quint64 entries = 0;
        if (version < 0 || !boxes.number(associations, 1, 3, &flags) || !boxes.number(associations, 4, 4, &entries))
            return QSize();
        const int idBytes = version < 1 ? 2 : 4;
        // Bit 0 of the flags makes each property index 2 bytes instead of 1; version 0 uses 2-byte
        // item ids.
        const int indexBytes = flags & 1 ? 2 : 1;
        qint64 at = 8;
        int seen = 0;
        // `seen` counts entries and indexes walked, so a box claiming huge counts stops after
        // 65536.
        for (quint64 entry = 0; entry < entries && seen < mostAssociations; ++entry) {
            quint64 item = 0;
            quint64 count = 0;
            if (!boxes.number(associations, at, idBytes, &item) || !boxes.number(associations, at + idBytes, 1, &count))
                return QSize();
            at += idBytes + 1;
            // All of this entry's indexes must lie in the box before any is read.
            if (boxes.contents(associations, at, qint64(count) * indexBytes).size() != qint64(count) * indexBytes)
                return QSize();
            if (item == primary) {
                for (quint64 i = 0; i < count; ++i) {
                    quint64 index = 0;
                    boxes.number(associations, at + qint64(i) * indexBytes, indexBytes, &index);
                    // The top bit is masked off and the rest counts properties from 1: with 1-byte
                    // indexes, 0x83 names the third.
                    indexes << int(index & (indexBytes == 2 ? 0x7FFF : 0x7F));
                }
                break;
            }
            at += qint64(count) * indexBytes;
            seen += int(count) + 1;
        }
    }

    QSize size;
    int quarters = 0;
    int index = 0;
    // Properties are numbered from 1 in the order ipco lists them.
    for (const IsoBox& property : boxes.children(properties)) {
        ++index;
        if (!indexes.contains(index))
            continue;
        quint64 width = 0;
        quint64 height = 0;
        quint64 turn = 0;
        if (property.type == "ispe" && boxes.number(property, 4, 4, &width) && boxes.number(property, 8, 4, &height))
            size = HeaderBytes::pictureSize(qint64(width), qint64(height));
        else if (property.type == "irot" && boxes.number(property, 0, 1, &turn))
            quarters = int(turn & 3);
    }
    // Only the low two bits of irot count quarter turns, and an odd count swaps the sides: ispe
    // 4032 by 3024 with irot 1 gives 3024 by 4032.
    return quarters % 2 == 1 ? size.transposed() : size;
}

bool HeifPrimaryItem::hasThumbnail() const
{
    if (!hasPrimary)
        return false;
    const IsoBox references = IsoBoxes::first(boxes.children(meta), "iref");
    const int version = boxes.version(references);
    if (version < 0)
        return false;
    // Item ids take 16 bits in version 0, 32 after.
    const int idBytes = version == 0 ? 2 : 4;
    for (const IsoBox& reference : boxes.children(references)) {
        quint64 count = 0;
        // Each reference holds a source item id, a 16-bit count, then that many target ids of
        // idBytes each.
        if (reference.type != "thmb" || !boxes.number(reference, idBytes, 2, &count))
            continue;
        for (quint64 i = 0; i < count; ++i) {
            quint64 target = 0;
            if (!boxes.number(reference, idBytes + 2 + qint64(i) * idBytes, idBytes, &target))
                break;
            if (target == primary)
                return true;
        }
    }
    return false;
}
