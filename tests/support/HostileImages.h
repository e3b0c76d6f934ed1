#pragma once

#include "HostileSvgs.h"
#include "PictureFormats.h"
#include "TestPictures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <sys/resource.h>

// Pictures that cost far more to decode than their bytes suggest, written byte by
// byte: a JPEG frame of any size whose entropy data is a few zero bytes. Every block
// decodes as flat grey, so a decoder works through the whole frame. A progressive
// frame, or one whose first scan holds one component of several, makes the decoder
// keep every coefficient of the image: a 60000 x 60000 grey progressive file of about
// 200 bytes asks for 7.2 GB.
namespace HostileImages {

enum JpegScans {
    Sequential,  // one interleaved scan: decoded row by row
    Progressive, // a progressive DC scan
    MultiScan    // sequential, but the first scan holds one component only
};

inline void appendWord(QByteArray& bytes, int value)
{
    bytes.append(char((value >> 8) & 0xFF));
    bytes.append(char(value & 0xFF));
}

inline QByteArray jpeg(int width, int height, int components, JpegScans scans)
{
    QByteArray bytes("\xFF\xD8", 2);
    // One quantisation table of ones.
    bytes.append("\xFF\xDB", 2);
    appendWord(bytes, 67);
    bytes.append('\0');
    bytes.append(QByteArray(64, '\1'));
    // The frame: every component at full resolution on table 0.
    bytes.append(scans == Progressive ? QByteArray("\xFF\xC2", 2) : QByteArray("\xFF\xC0", 2));
    appendWord(bytes, 8 + 3 * components);
    bytes.append('\x08');
    appendWord(bytes, height);
    appendWord(bytes, width);
    bytes.append(char(components));
    for (int c = 0; c < components; ++c) {
        bytes.append(char(c + 1));
        bytes.append('\x11');
        bytes.append('\0');
    }
    // DC and AC tables with the one code "0": no difference, end of block.
    for (const char tableClass : {'\x00', '\x10'}) {
        bytes.append("\xFF\xC4", 2);
        appendWord(bytes, 20);
        bytes.append(tableClass);
        bytes.append('\1');
        bytes.append(QByteArray(15, '\0'));
        bytes.append('\0');
    }
    const int inScan = scans == MultiScan ? 1 : components;
    bytes.append("\xFF\xDA", 2);
    appendWord(bytes, 6 + 2 * inScan);
    bytes.append(char(inScan));
    for (int c = 0; c < inScan; ++c) {
        bytes.append(char(c + 1));
        bytes.append('\0');
    }
    bytes.append('\0');                                   // Ss
    bytes.append(scans == Progressive ? '\0' : '\x3F'); // Se
    bytes.append('\0');                                   // Ah, Al
    bytes.append(QByteArray(32, '\0'));
    bytes.append("\xFF\xD9", 2);
    return bytes;
}

// A 4:4:4 colour JPEG of side x side pixels whose every block is a DC code of 3 bits
// (difference 0) and an end-of-block code of 3 bits, every 3-bit pattern but 111 being
// a code: decoding from any bit gives units, and units started off the true grid never
// meet it again. The data is padded to 32 (27 n + 1) bytes, so that the starts of 32
// equal chunks miss the 72-bit grid of unit starts.
inline QByteArray neverAlignedJpeg(int side)
{
    const qint64 units = qint64((side + 7) / 8) * ((side + 7) / 8);
    const qint64 dataBytes = (units * 27 + 7) / 8;
    const qint64 n = (dataBytes / 32 - 1 + 26) / 27;
    const qint64 padded = 32 * (27 * n + 1);
    auto segment = [](QByteArray& bytes, uchar marker, const QByteArray& payload) {
        bytes.append('\xFF').append(char(marker));
        appendWord(bytes, payload.size() + 2);
        bytes.append(payload);
    };
    QByteArray bytes("\xFF\xD8", 2);
    segment(bytes, 0xE0, QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    segment(bytes, 0xDB, QByteArray(1, '\0') + QByteArray(64, '\x08'));
    QByteArray frame(1, '\x08');
    appendWord(frame, side);
    appendWord(frame, side);
    frame.append(QByteArray("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10));
    segment(bytes, 0xC0, frame);
    const QByteArray counts = QByteArray("\0\0\7", 3) + QByteArray(13, '\0');
    segment(bytes, 0xC4, QByteArray(1, '\x00') + counts + QByteArray(7, '\x03')); // every DC code: 3 bits follow
    segment(bytes, 0xC4, QByteArray(1, '\x10') + counts + QByteArray(7, '\x00')); // every AC code: end of block
    segment(bytes, 0xDA, QByteArray("\x03\x01\x00\x02\x00\x03\x00\x00\x3F\x00", 10));
    // 001 001 001 ...
    QByteArray data(int(padded), Qt::Uninitialized);
    static const char pattern[3] = {'\x24', '\x92', '\x49'};
    for (int i = 0; i < data.size(); ++i)
        data[i] = pattern[i % 3];
    bytes.append(data);
    bytes.append("\xFF\xD9", 2);
    return bytes;
}

// A small PNG (`size`) whose `chunks` zTXt chunks each inflate to `inflated` bytes of
// zeros: a reader that keeps a picture's text inflates them all before a single pixel.
inline QByteArray textBombPng(int chunks, int inflated, const QSize& size = QSize(10, 10))
{
    const QByteArray text = QByteArray("Comment\0\0", 9) + qCompress(QByteArray(inflated, '\0'), 9).mid(4);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    return TestPictures::withPngChunks(PictureFormats::written(picture, "png"),
                                       TestPictures::pngChunk("zTXt", text).repeated(chunks));
}

// A Sun raster file whose header states `side` x `side` pixels over the few of a
// small picture: sides no real picture has, whose cost overflows a 64-bit count.
inline QByteArray sunRasterStating(quint32 side)
{
    QByteArray ras = PictureFormats::sunRaster(QImage(2, 2, QImage::Format_RGB32));
    qToBigEndian<quint32>(side, ras.data() + 4);
    qToBigEndian<quint32>(side, ras.data() + 8);
    return ras;
}

// `heif` with every picture size its container states (`ispe`) set to `size`: the
// decoder is asked for that much before the coded data shows it false.
inline QByteArray withHeifSize(QByteArray heif, const QSize& size)
{
    for (int at = heif.indexOf("ispe"); at >= 0; at = heif.indexOf("ispe", at + 4)) {
        qToBigEndian<quint32>(quint32(size.width()), heif.data() + at + 8);
        qToBigEndian<quint32>(quint32(size.height()), heif.data() + at + 12);
    }
    return heif;
}

// An animated WebP of `frames` frames of side x side on a canvas of that side, each
// frame a lossless header that claims its size over a few bytes.
inline QByteArray animatedWebp(int side, int frames)
{
    auto chunk = [](const char* type, const QByteArray& data) {
        QByteArray bytes(type);
        PictureFormats::appendLittle(bytes, quint64(data.size()), 4);
        return bytes + data + QByteArray(data.size() & 1, '\0');
    };
    QByteArray header(1, '\x02'); // animation
    header.append(QByteArray(3, '\0'));
    PictureFormats::appendLittle(header, quint64(side - 1), 3);
    PictureFormats::appendLittle(header, quint64(side - 1), 3);
    QByteArray lossless(1, '\x2f');
    PictureFormats::appendLittle(lossless, quint64(side - 1) | quint64(side - 1) << 14, 4);
    lossless.append(QByteArray(8, '\0'));
    QByteArray frame;
    PictureFormats::appendLittle(frame, 0, 6); // at the canvas's corner
    PictureFormats::appendLittle(frame, quint64(side - 1), 3);
    PictureFormats::appendLittle(frame, quint64(side - 1), 3);
    PictureFormats::appendLittle(frame, 100, 3); // duration
    frame.append('\0');
    frame += chunk("VP8L", lossless);
    const QByteArray body = QByteArray("WEBP") + chunk("VP8X", header) + chunk("ANIM", QByteArray(6, '\0'))
        + chunk("ANMF", frame).repeated(frames);
    QByteArray webp("RIFF");
    PictureFormats::appendLittle(webp, quint64(body.size()), 4);
    return webp + body;
}

// A GIMP XCF file whose canvas is `canvas` and whose one layer is `layer` large.
inline QByteArray xcfWithLayer(const QSize& canvas, const QSize& layer)
{
    QByteArray xcf("gimp xcf file\0", 14);
    for (quint32 value : {quint32(canvas.width()), quint32(canvas.height()), 0u, 0u, 0u})
        PictureFormats::appendBig32(xcf, value); // the sides, RGB, no properties
    const quint32 layerAt = quint32(xcf.size() + 3 * 4);
    for (quint32 value : {layerAt, 0u, 0u}) // one layer, no channels
        PictureFormats::appendBig32(xcf, value);
    for (quint32 value : {quint32(layer.width()), quint32(layer.height()), 0u, 1u})
        PictureFormats::appendBig32(xcf, value); // the sides, RGB, a name of one byte
    xcf.append('\0');
    for (quint32 value : {0u, 0u, 0u, 0u}) // no properties, no hierarchy, no mask
        PictureFormats::appendBig32(xcf, value);
    return xcf;
}

// A grey PNG of zeros `side` pixels square, truly compressed: at 16000, about 250 KB
// that decode to 256 MB. With `rgba` its pixels are transparent RGBA ones instead: at
// 4096, about 64 KB that decode to 64 MB.
inline QByteArray flatPng(int side, bool rgba = false)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(side), header.data());
    qToBigEndian<quint32>(quint32(side), header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = rgba ? 6 : 0; // RGBA or grey
    const QByteArray row(qint64(side) * (rgba ? 4 : 1) + 1, '\0'); // filter byte and the row
    int rows = 0;
    const QByteArray compressed =
        HostileSvgs::deflated(MAX_WBITS, [&] { return rows++ < side ? row : QByteArray(); });
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + TestPictures::pngChunk("IHDR", header)
        + TestPictures::pngChunk("IDAT", compressed) + TestPictures::pngChunk("IEND", QByteArray());
}

// The files a user may pick whose cost is far beyond their bytes, by name (the suffix
// tells the format); `alpha` is no attack, an ordinary photo with an alpha channel:
// toc.icns, loop.mng, scans.jpg, layers.xcf, colourmap.ras, alpha.jxl.
inline QStringList costlyPictureNames()
{
    return {QStringLiteral("toc.icns"), QStringLiteral("loop.mng"), QStringLiteral("scans.jpg"),
            QStringLiteral("layers.xcf"), QStringLiteral("colourmap.ras"), QStringLiteral("alpha.jxl")};
}

// An Apple icon file whose table of contents names a small icon element while the
// element it holds, of another type, is `png`: a reader that trusts the table measures
// one picture and decodes another.
inline QByteArray appleIconNaming(const QByteArray& png)
{
    QByteArray toc("TOC ");
    PictureFormats::appendBig32(toc, 8 + 8);
    toc.append("is32");
    PictureFormats::appendBig32(toc, quint32(8 + png.size()));
    QByteArray element("ic10");
    PictureFormats::appendBig32(element, quint32(8 + png.size()));
    const QByteArray body = toc + element + png;
    QByteArray icns("icns");
    PictureFormats::appendBig32(icns, quint32(8 + body.size()));
    return icns + body;
}

// An MNG of a few bytes whose one frame is shown `iterations` times over.
inline QByteArray loopingMng(quint32 iterations)
{
    QImage frame(4, 4, QImage::Format_RGB32);
    frame.fill(Qt::gray);
    const QByteArray png = PictureFormats::written(frame, "png");
    QByteArray header;
    for (quint32 value : {4u, 4u, 1u, 0u, 0u, 0u, 0u})
        PictureFormats::appendBig32(header, value);
    QByteArray loop(1, '\0'); // nesting level
    PictureFormats::appendBig32(loop, iterations);
    return QByteArray("\x8aMNG\r\n\x1a\n", 8) + TestPictures::pngChunk("MHDR", header)
        + TestPictures::pngChunk("LOOP", loop) + png.mid(8, png.size() - 8 - 12)
        + TestPictures::pngChunk("ENDL", QByteArray(1, '\0')) + TestPictures::pngChunk("MEND", QByteArray());
}

// A progressive JPEG of side x side grey pixels with `scans` DC scans: every scan
// makes a decoder go over the whole picture again.
inline QByteArray jpegOfScans(int side, int scans)
{
    QByteArray bytes = jpeg(side, side, 1, Progressive);
    bytes.chop(2); // the end marker
    const int scan = bytes.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const QByteArray one = bytes.mid(scan);
    bytes.truncate(scan);
    return bytes + one.repeated(scans) + QByteArray("\xFF\xD9", 2);
}

// A GIMP XCF file of `count` layers, each `layer` large, over a canvas of that size.
inline QByteArray xcfWithLayers(const QSize& layer, int count)
{
    QByteArray xcf("gimp xcf file\0", 14);
    for (quint32 value : {quint32(layer.width()), quint32(layer.height()), 0u, 0u, 0u})
        PictureFormats::appendBig32(xcf, value);
    constexpr int recordBytes = 4 * 4 + 1 + 4 * 4;
    const quint32 first = quint32(xcf.size() + (count + 2) * 4);
    for (int i = 0; i < count; ++i)
        PictureFormats::appendBig32(xcf, first + quint32(i * recordBytes));
    PictureFormats::appendBig32(xcf, 0); // the end of the layers
    PictureFormats::appendBig32(xcf, 0); // no channels
    for (int i = 0; i < count; ++i) {
        for (quint32 value : {quint32(layer.width()), quint32(layer.height()), 0u, 1u})
            PictureFormats::appendBig32(xcf, value);
        xcf.append('\0');
        for (quint32 value : {0u, 0u, 0u, 0u}) // no properties, no hierarchy, no mask
            PictureFormats::appendBig32(xcf, value);
    }
    return xcf;
}

// A Sun raster file of a few 8-bit pixels whose header declares a colour map of
// `mapBytes` bytes that the file does not hold.
inline QByteArray sunRasterWithColourMap(quint32 mapBytes)
{
    QByteArray ras;
    for (quint32 value : {0x59a66a95u, 16u, 16u, 8u, 256u, 1u, 1u, mapBytes})
        PictureFormats::appendBig32(ras, value);
    return ras + QByteArray(768, '\x40');
}

inline bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Writes the costly picture `name` (see costlyPictureNames) into `folder`; the photo
// with an alpha channel is `alphaSize` large, opaque green above and clear below.
inline bool writeCostlyPicture(const QString& folder, const QString& name, const QSize& alphaSize = QSize(4000, 3000))
{
    const QString path = QDir(folder).filePath(name);
    if (name == QLatin1String("toc.icns"))
        return write(path, appleIconNaming(flatPng(16000)));
    if (name == QLatin1String("loop.mng"))
        return write(path, loopingMng(0x80000000u));
    if (name == QLatin1String("scans.jpg"))
        return write(path, jpegOfScans(2048, 10000));
    if (name == QLatin1String("layers.xcf"))
        return write(path, xcfWithLayers(QSize(4000, 4000), 4000));
    if (name == QLatin1String("colourmap.ras"))
        return write(path, sunRasterWithColourMap(768u * 1024 * 1024));
    QImage alpha(alphaSize, QImage::Format_ARGB32);
    alpha.fill(Qt::transparent);
    for (int y = 0; y < alpha.height() / 2; ++y) {
        auto* row = reinterpret_cast<QRgb*>(alpha.scanLine(y));
        std::fill(row, row + alpha.width(), qRgba(0, 255, 0, 255));
    }
    return QImageWriter(path, "jxl").write(alpha);
}

// Pictures that start Ghostscript wherever the PostScript image plug-in is loaded: a
// PostScript file named as such, one named as a PNG, and an SVG naming each. Written
// into `folder`; returns their file names.
inline QStringList writePostScriptPictures(const QString& folder)
{
    const QByteArray eps("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 20\n"
                         "1 0 0 setrgbcolor 0 0 20 20 rectfill showpage\n%%EOF\n");
    const QString svg = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' "
                                       "xmlns:xlink='http://www.w3.org/1999/xlink' width='20' height='20'>"
                                       "<image width='20' height='20' xlink:href='%1/%2'/></svg>");
    const QList<QPair<QString, QByteArray>> files{
        {QStringLiteral("red.eps"), eps},
        {QStringLiteral("red.png"), eps},
        {QStringLiteral("names-eps.svg"), svg.arg(folder, QStringLiteral("red.eps")).toUtf8()},
        {QStringLiteral("names-png.svg"), svg.arg(folder, QStringLiteral("red.png")).toUtf8()}};
    QStringList names;
    for (const auto& file : files)
        if (write(folder + QLatin1Char('/') + file.first, file.second))
            names << file.first;
    return names;
}

// The most memory this process has held so far, in bytes.
inline qint64 peakResidentBytes()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

// The most memory any finished child of this process has held, in bytes.
inline qint64 peakChildResidentBytes()
{
    struct rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

} // namespace HostileImages
