#pragma once

#include <QByteArray>
#include <QList>
#include <QVector>

class QIODevice;

// One box of an ISO base media file (HEIF, AVIF) among the bytes walked: its type, where
// its contents start and where it ends.
struct IsoBox
{
    QByteArray type;
    // Where its header starts; -1 for no box (one not found).
    qint64 start = -1;
    // Where its contents start, past its size, type and any 64-bit size or uuid.
    qint64 body = 0;
    // Past its last byte, or where the bytes held end for a box cut short.
    qint64 end = 0;
    // It states more bytes than are held (only a file's first bytes were read).
    bool cut = false;

    bool isValid() const { return start >= 0; }
};

// The boxes of an ISO base media file held in memory, walked within bounds that no
// hostile file passes: each box lies within its parent and the bytes held, a walk takes
// only so many boxes at one level, and containers are entered only so deep. Sizes are
// read as the format writes them: 32 bits, 1 for a 64-bit size after the type, 0 for a
// box that runs to the end of its parent.
class IsoBoxes
{
public:
    // More boxes than any real file has at one level, and deeper than its containers nest.
    static constexpr int mostBoxes = 4096;
    static constexpr int mostDepth = 8;

    explicit IsoBoxes(const QByteArray& bytes);

    // The boxes at the top level, up to the first that does not fit. Where `keepCut`, a
    // last one that states more bytes than are held is kept, cut short.
    QVector<IsoBox> top(bool keepCut = false) const;
    // The boxes in a container (meta, iref, iinf, iprp, ipco, dinf), past the version
    // and flags of a full box and the count of entries that iinf puts first; none for a
    // box of any other type.
    QVector<IsoBox> children(const IsoBox& parent) const;
    // The first box down `path` of types from the top level, such as {"meta", "iref"};
    // invalid when one is missing or the path is deeper than mostDepth.
    IsoBox find(const QList<QByteArray>& path) const;
    // The first box of `type` among `boxes`; invalid when none is.
    static IsoBox first(const QVector<IsoBox>& boxes, const QByteArray& type);

    // A full box's version; -1 when it is too short to have one.
    int version(const IsoBox& box) const;
    // The big-endian number of `bytes` (1 to 8) at `offset` in the box's contents; false
    // when the box holds fewer.
    bool number(const IsoBox& box, qint64 offset, int bytes, quint64* value) const;
    // `count` bytes at `offset` in the box's contents; empty when the box holds fewer.
    QByteArray contents(const IsoBox& box, qint64 offset, qint64 count) const;

    // The first top-level box of `type` in the file on `device` from its position, read
    // whole (its header included) when it holds at most `mostBytes`; empty when there is
    // none, or it runs past the file or the bound. Only the headers of the boxes before
    // it are read, and the device's position is put back.
    static QByteArray readTopBox(QIODevice* device, const QByteArray& type, qint64 mostBytes);

private:
    QVector<IsoBox> within(qint64 begin, qint64 end, bool keepCut) const;

    QByteArray bytes;
};
