#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <functional>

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

// PostScript that paints its page red; its image reader would run it in Ghostscript.
inline QByteArray redPostScript()
{
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 64 48\n1 0 0 setrgbcolor 0 0 64 48 rectfill showpage\n";
}

// Puts a `gs` that only leaves the file `marker` into `folder` (made here), and that
// folder first on this process's path, which the programs it starts inherit.
inline bool putMarkingGhostscriptFirst(const QString& folder, const QString& marker)
{
    QFile gs(folder + QStringLiteral("/gs"));
    if (!QDir().mkpath(folder) || !gs.open(QIODevice::WriteOnly))
        return false;
    gs.write("#!/bin/sh\ntouch '" + QFile::encodeName(marker) + "'\nexit 1\n");
    gs.close();
    qputenv("PATH", QFile::encodeName(folder) + ':' + qgetenv("PATH"));
    return gs.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// What `next` gives, piece by piece until it gives an empty piece, compressed as zlib
// data (`windowBits` MAX_WBITS) or as gzip (16 + MAX_WBITS).
inline QByteArray deflated(int windowBits, const std::function<QByteArray()>& next)
{
    QByteArray out;
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return out;
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (QByteArray piece = next();; piece = next()) {
        const int flush = piece.isEmpty() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
        stream.avail_in = uInt(piece.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = uInt(buffer.size());
            deflate(&stream, flush);
            out.append(buffer.constData(), buffer.size() - int(stream.avail_out));
        } while (stream.avail_out == 0);
        if (flush == Z_FINISH)
            break;
    }
    deflateEnd(&stream);
    return out;
}

// An SVGZ whose comment holds `spaces` spaces: about a thousandth of that in gzip.
inline QByteArray svgzBomb(qint64 spaces)
{
    const QByteArray block(1024 * 1024, ' ');
    int step = 0;
    qint64 left = spaces;
    return deflated(16 + MAX_WBITS, [&]() -> QByteArray {
        if (step == 0) {
            ++step;
            return "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='48'><!--";
        }
        if (left > 0) {
            const QByteArray piece = left >= block.size() ? block : block.left(int(left));
            left -= piece.size();
            return piece;
        }
        if (step == 1) {
            ++step;
            return "--><rect width='64' height='48' fill='#00ff00'/></svg>";
        }
        return QByteArray();
    });
}

} // namespace HostileSvgs
