#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QIODevice;
class QSvgRenderer;
class QXmlStreamAttributes;

// An SVG or SVGZ picture made safe to draw. QtSvg reads whatever a document names: an
// <image> through every image plug-in (a FIFO blocks it, the document itself recurses
// until the stack ends, PostScript starts Ghostscript, a small file of a large picture
// costs gigabytes), a style sheet named by a processing instruction, entities of the
// DTD. So the document is read within mostDocumentBytes (an SVGZ inflated no further)
// and written anew with only what draws from the document itself: no DTD, processing
// instruction or unresolved entity; an <image> only for a data: picture in a format
// measured from its own header, all of them together within the decoding bound; a
// <use> only of the document's own elements; no reference elsewhere.
class SanitizedSvg
{
public:
    static constexpr qint64 mostDocumentBytes = 16 * 1024 * 1024;
    // Drawing and freeing recurse once for each level of nested elements.
    static constexpr int mostDepth = 256;

    SanitizedSvg();
    ~SanitizedSvg();
    SanitizedSvg(const SanitizedSvg&) = delete;
    SanitizedSvg& operator=(const SanitizedSvg&) = delete;

    // "svgz" for gzip data, "svg" for a document that starts like one, else empty.
    static QByteArray formatOf(const QByteArray& head);
    static bool isSvgFormat(const QByteArray& format) { return format == "svg" || format == "svgz"; }

    // Bounds the elements a document may hold (the work of drawing it) to `most`; none
    // (0) at first. Reading stops at the first element past it.
    void setMostElements(int most) { mostElements = most; }
    // Whether the last document read held more elements than that.
    bool hadTooManyElements() const { return tooManyElements; }

    // Reads the document from the rest of `device`; false, with errorString(), when it
    // is too large, no SVG, or QtSvg cannot draw what is left of it.
    bool load(QIODevice* device);
    bool loadData(const QByteArray& bytes);

    // The document as it is drawn.
    QByteArray document() const { return written; }
    // The size the document gives itself.
    QSize defaultSize() const { return size; }
    // The bytes of the pictures it keeps, decoded.
    qint64 pictureBytes() const { return keptPictureBytes; }
    // The references that were dropped.
    int droppedReferences() const { return dropped; }
    // The document drawn over transparency at `target`.
    QImage render(const QSize& target) const;
    QString errorString() const { return error; }

private:
    bool rewrite(const QByteArray& xml);
    // The bytes of the data: picture `href` names, when it is one that may be kept.
    QByteArray keptPicture(const QString& href);
    // True when an attribute named `name` with `value` keeps to the document.
    static bool staysInside(const QString& name, const QString& value);

    QByteArray written;
    std::unique_ptr<QSvgRenderer> renderer;
    QSize size;
    qint64 keptPictureBytes = 0;
    int dropped = 0;
    int mostElements = 0;
    bool tooManyElements = false;
    QString error;
};
