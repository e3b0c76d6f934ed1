#pragma once

#include <QByteArray>
#include <QString>

#include <zlib.h>

// SVG documents that make a drawing program read what they name, and an SVGZ that
// inflates to far more than its bytes. Users of this header link zlib.
namespace HostileSvgs {

// A 64 x 48 document: a green field, over it an <image> covering it whole that names
// `href`, and `extra` elements after it.
inline QByteArray naming(const QString& href, const QByteArray& extra = QByteArray())
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'"
           " width='64' height='48'><rect width='64' height='48' fill='#00ff00'/>"
           "<image x='0' y='0' width='64' height='48' xlink:href='"
        + href.toUtf8() + "'/>" + extra + "</svg>";
}

// An SVGZ whose comment holds `spaces` spaces: about a thousandth of that in gzip.
inline QByteArray svgzBomb(qint64 spaces)
{
    QByteArray out;
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return out;
    const QByteArray block(1024 * 1024, ' ');
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    const auto feed = [&](const QByteArray& in, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        stream.avail_in = uInt(in.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = uInt(buffer.size());
            deflate(&stream, flush);
            out.append(buffer.constData(), buffer.size() - int(stream.avail_out));
        } while (stream.avail_out == 0);
    };
    feed("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='48'><!--", Z_NO_FLUSH);
    for (qint64 left = spaces; left > 0; left -= block.size())
        feed(left >= block.size() ? block : block.left(int(left)), Z_NO_FLUSH);
    feed("--><rect width='64' height='48' fill='#00ff00'/></svg>", Z_FINISH);
    deflateEnd(&stream);
    return out;
}

} // namespace HostileSvgs
