#pragma once

#include "TestPictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QPair>
#include <QtEndian>

#include <cmath>

// Pictures in formats that Qt's image plug-ins read but do not write, written byte by
// byte for the tests: Sun raster, Radiance, OpenEXR, MNG, OpenRaster, Krita and
// animated cursors, and the containers the header tests need.
namespace PictureFormats {

inline void appendBig32(QByteArray& bytes, quint32 value)
{
    char word[4];
    qToBigEndian(value, word);
    bytes.append(word, 4);
}

inline void appendLittle(QByteArray& bytes, quint64 value, int size)
{
    for (int i = 0; i < size; ++i, value >>= 8)
        bytes.append(char(value & 0xFF));
}

// `image` written by Qt's writer of `format`.
inline QByteArray written(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(image) ? bytes : QByteArray();
}

// A Sun raster file: 24 bits a pixel, blue first, rows padded to an even length.
inline QByteArray sunRaster(const QImage& image)
{
    QByteArray ras;
    const int rowBytes = (image.width() * 3 + 1) & ~1;
    for (quint32 value : {0x59a66a95u, quint32(image.width()), quint32(image.height()), 24u,
                          quint32(rowBytes * image.height()), 1u, 0u, 0u})
        appendBig32(ras, value);
    for (int y = 0; y < image.height(); ++y) {
        QByteArray row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            row.append(char(qBlue(pixel))).append(char(qGreen(pixel))).append(char(qRed(pixel)));
        }
        ras += row.leftJustified(rowBytes, '\0');
    }
    return ras;
}

// A sample of the picture as a linear light level, its gamma undone.
inline double linear(int sample)
{
    return std::pow(sample / 255.0, 2.2);
}

// A Radiance picture, its pixels flat (not run-length coded) in RGBE.
inline QByteArray radiance(const QImage& image)
{
    QByteArray hdr = QStringLiteral("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y %1 +X %2\n")
                         .arg(image.height())
                         .arg(image.width())
                         .toLatin1();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const double r = linear(qRed(pixel)), g = linear(qGreen(pixel)), b = linear(qBlue(pixel));
            const double largest = std::max({r, g, b});
            if (largest < 1e-32) {
                hdr.append(QByteArray(4, '\0'));
                continue;
            }
            int exponent = 0;
            const double scale = std::frexp(largest, &exponent) * 256.0 / largest;
            hdr.append(char(int(r * scale))).append(char(int(g * scale))).append(char(int(b * scale)));
            hdr.append(char(exponent + 128));
        }
    return hdr;
}

// A half float of a value from 0 to 1.
inline quint16 half(double value)
{
    if (value <= 0)
        return 0;
    int exponent = 0;
    const double mantissa = std::frexp(value, &exponent); // value = mantissa * 2^exponent, mantissa in [0.5, 1)
    const int biased = exponent - 1 + 15;
    if (biased <= 0)
        return 0;
    return quint16(biased << 10 | (int((mantissa * 2 - 1) * 1024) & 0x3FF));
}

// An OpenEXR file of one part: B, G and R in half floats, uncompressed, a line a block.
inline QByteArray openExr(const QImage& image)
{
    QByteArray exr;
    appendLittle(exr, 20000630, 4);
    appendLittle(exr, 2, 4);
    auto attribute = [&exr](const char* name, const char* type, const QByteArray& value) {
        exr.append(name).append('\0').append(type).append('\0');
        appendLittle(exr, quint64(value.size()), 4);
        exr.append(value);
    };
    QByteArray channels;
    for (const char* name : {"B", "G", "R"}) {
        channels.append(name).append('\0');
        appendLittle(channels, 1, 4); // half
        appendLittle(channels, 0, 4); // linear, reserved
        appendLittle(channels, 1, 4);
        appendLittle(channels, 1, 4);
    }
    channels.append('\0');
    QByteArray window;
    for (quint64 value : {0, 0, image.width() - 1, image.height() - 1})
        appendLittle(window, value, 4);
    QByteArray one;
    appendLittle(one, 0x3F800000, 4);
    attribute("channels", "chlist", channels);
    attribute("compression", "compression", QByteArray(1, '\0'));
    attribute("dataWindow", "box2i", window);
    attribute("displayWindow", "box2i", window);
    attribute("lineOrder", "lineOrder", QByteArray(1, '\0'));
    attribute("pixelAspectRatio", "float", one);
    attribute("screenWindowCenter", "v2f", QByteArray(8, '\0'));
    attribute("screenWindowWidth", "float", one);
    exr.append('\0');
    const int lineBytes = image.width() * 3 * 2;
    const qint64 firstLine = exr.size() + qint64(image.height()) * 8;
    for (int y = 0; y < image.height(); ++y)
        appendLittle(exr, quint64(firstLine + qint64(y) * (8 + lineBytes)), 8);
    for (int y = 0; y < image.height(); ++y) {
        appendLittle(exr, quint64(y), 4);
        appendLittle(exr, quint64(lineBytes), 4);
        for (int channel : {2, 1, 0}) // blue, green, red
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                const int sample = channel == 0 ? qRed(pixel) : channel == 1 ? qGreen(pixel) : qBlue(pixel);
                appendLittle(exr, half(linear(sample)), 2);
            }
    }
    return exr;
}

// An MNG of one frame: the picture's PNG chunks between the MNG header and its end.
inline QByteArray mng(const QImage& image)
{
    const QByteArray png = written(image, "png");
    QByteArray header;
    for (quint32 value : {quint32(image.width()), quint32(image.height()), 1u, 0u, 1u, 0u, 1u})
        appendBig32(header, value);
    return QByteArray("\x8aMNG\r\n\x1a\n", 8) + TestPictures::pngChunk("MHDR", header) + png.mid(8, png.size() - 8 - 12)
        + TestPictures::pngChunk("MEND", QByteArray());
}

// A zip file of stored entries, in their order.
inline QByteArray zip(const QList<QPair<QByteArray, QByteArray>>& entries)
{
    QByteArray file;
    QByteArray directory;
    for (const auto& entry : entries) {
        const quint32 crc = TestPictures::crc32Of(entry.second);
        const quint32 offset = quint32(file.size());
        auto common = [&](QByteArray& bytes) {
            appendLittle(bytes, 20, 2); // version needed
            appendLittle(bytes, 0, 2);  // flags
            appendLittle(bytes, 0, 2);  // stored
            appendLittle(bytes, 0, 4);  // time and date
            appendLittle(bytes, crc, 4);
            appendLittle(bytes, quint64(entry.second.size()), 4);
            appendLittle(bytes, quint64(entry.second.size()), 4);
            appendLittle(bytes, quint64(entry.first.size()), 2);
            appendLittle(bytes, 0, 2); // extra
        };
        file.append("PK\x03\x04");
        common(file);
        file.append(entry.first).append(entry.second);
        directory.append("PK\x01\x02");
        appendLittle(directory, 20, 2); // version made by
        common(directory);
        appendLittle(directory, 0, 2 + 2 + 2 + 4); // comment, disk, attributes
        appendLittle(directory, offset, 4);
        directory.append(entry.first);
    }
    const quint32 directoryStart = quint32(file.size());
    file += directory;
    file.append("PK\x05\x06");
    appendLittle(file, 0, 4);
    appendLittle(file, quint64(entries.size()), 2);
    appendLittle(file, quint64(entries.size()), 2);
    appendLittle(file, quint64(directory.size()), 4);
    appendLittle(file, directoryStart, 4);
    appendLittle(file, 0, 2);
    return file;
}

// An OpenRaster file: one layer, and the flattened picture its readers show.
inline QByteArray openRaster(const QImage& image)
{
    const QByteArray png = written(image, "png");
    const QByteArray stack = QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>\n"
                                            "<image version='0.0.5' w='%1' h='%2'><stack>"
                                            "<layer name='one' src='data/one.png' x='0' y='0'/></stack></image>\n")
                                 .arg(image.width())
                                 .arg(image.height())
                                 .toUtf8();
    return zip({{"mimetype", "image/openraster"}, {"stack.xml", stack}, {"data/one.png", png},
                {"mergedimage.png", png}});
}

// A Krita file as its image plug-in reads it: the flattened picture beside the document.
inline QByteArray krita(const QImage& image)
{
    const QByteArray document = QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>\n"
                                               "<DOC syntaxVersion='2'><IMAGE width='%1' height='%2' "
                                               "mime='application/x-kra' name='picture'/></DOC>\n")
                                    .arg(image.width())
                                    .arg(image.height())
                                    .toUtf8();
    return zip({{"mimetype", "application/x-krita"}, {"maindoc.xml", document},
                {"mergedimage.png", written(image, "png")}});
}

// An icon file of one entry holding `picture` (PNG bytes, or a BMP without its file
// header), whose directory states `directorySide` (256 written as 0); type 2 is a
// cursor.
inline QByteArray icon(const QByteArray& picture, int directorySide, int type = 1)
{
    QByteArray ico;
    appendLittle(ico, 0, 2);
    appendLittle(ico, quint64(type), 2);
    appendLittle(ico, 1, 2);
    ico.append(char(directorySide & 0xFF)).append(char(directorySide & 0xFF));
    appendLittle(ico, 0, 2);                            // colours, reserved
    appendLittle(ico, type == 2 ? 0 : 1, 2);            // planes, or the hot spot
    appendLittle(ico, type == 2 ? 0 : 32, 2);           // bits, or the hot spot
    appendLittle(ico, quint64(picture.size()), 4);
    appendLittle(ico, 6 + 16, 4);
    return ico + picture;
}

// An Apple icon file of one 128 x 128 icon element holding `png`.
inline QByteArray appleIcon(const QByteArray& png)
{
    QByteArray icns("icns");
    appendBig32(icns, quint32(8 + 8 + png.size()));
    icns.append("ic07");
    appendBig32(icns, quint32(8 + png.size()));
    return icns + png;
}

// An animated cursor of one frame, the icon file `frame`.
inline QByteArray animatedCursor(const QByteArray& frame, const QSize& size)
{
    QByteArray header;
    for (quint64 value : {36, 1, 1, size.width(), size.height(), 32, 1, 10, 1})
        appendLittle(header, value, 4);
    QByteArray frames("fram");
    frames.append("icon");
    appendLittle(frames, quint64(frame.size()), 4);
    frames.append(frame);
    if (frame.size() & 1)
        frames.append('\0');
    QByteArray body("ACON");
    body.append("anih");
    appendLittle(body, quint64(header.size()), 4);
    body.append(header).append("LIST");
    appendLittle(body, quint64(frames.size()), 4);
    body.append(frames);
    QByteArray ani("RIFF");
    appendLittle(ani, quint64(body.size()), 4);
    return ani + body;
}

} // namespace PictureFormats
