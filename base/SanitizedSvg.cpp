#include "SanitizedSvg.h"

#include "BoundedImageReader.h"
#include "BoundedInflate.h"
#include "StreamLimits.h"

#include <QBuffer>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// A name without its namespace prefix: QtSvg goes by the local names of elements.
QStringRef localName(const QStringRef& qualified)
{
    const int colon = qualified.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? qualified : qualified.mid(colon + 1);
}

bool isHref(const QXmlStreamAttribute& attribute)
{
    return localName(attribute.qualifiedName()) == QLatin1String("href");
}

// True when every url() in `text` names an element of the document.
bool urlsStayInside(const QString& text)
{
    int at = 0;
    while ((at = text.indexOf(QLatin1String("url("), at, Qt::CaseInsensitive)) >= 0) {
        at += 4;
        while (at < text.size() && (text.at(at).isSpace() || text.at(at) == QLatin1Char('"')
                                    || text.at(at) == QLatin1Char('\'')))
            ++at;
        if (at >= text.size() || text.at(at) != QLatin1Char('#'))
            return false;
    }
    return true;
}

} // namespace

SanitizedSvg::SanitizedSvg() = default;
SanitizedSvg::~SanitizedSvg() = default;

QByteArray SanitizedSvg::formatOf(const QByteArray& head)
{
    if (head.startsWith("\x1f\x8b"))
        return "svgz";
    if (head.contains("<svg"))
        return "svg";
    return QByteArray();
}

bool SanitizedSvg::load(QIODevice* device)
{
    // One byte past the bound tells a larger document from one of that size.
    const QByteArray bytes = device->read(mostDocumentBytes + 1);
    if (bytes.size() > mostDocumentBytes) {
        error = QStringLiteral("an SVG document above %1 MB is not read").arg(mostDocumentBytes / (1024 * 1024));
        return false;
    }
    return loadData(bytes);
}

bool SanitizedSvg::loadData(const QByteArray& bytes)
{
    QByteArray xml;
    if (formatOf(bytes.left(2)) == "svgz") {
        QString why;
        if (!BoundedInflate::whole(bytes, mostDocumentBytes, BoundedInflate::Wrapping::Gzip, xml, &why)) {
            error = QStringLiteral("SVGZ %1").arg(why);
            return false;
        }
    } else {
        xml = bytes;
    }
    if (!rewrite(xml))
        return false;
    renderer = std::make_unique<QSvgRenderer>();
    // An animated document would start a timer on whatever thread reads it.
    renderer->setFramesPerSecond(0);
    if (!renderer->load(written)) {
        error = QStringLiteral("not an SVG document QtSvg can draw");
        return false;
    }
    size = renderer->defaultSize();
    if (size.isEmpty()) {
        error = QStringLiteral("the SVG document gives itself no size");
        return false;
    }
    return true;
}

bool SanitizedSvg::staysInside(const QString& name, const QString& value)
{
    if (localName(QStringRef(&name)) == QLatin1String("href"))
        return value.trimmed().startsWith(QLatin1Char('#'));
    return urlsStayInside(value);
}

QByteArray SanitizedSvg::keptPicture(const QString& href)
{
    // Found in the text as QtSvg finds it: after the last "base64," of anything
    // starting "data".
    if (!href.startsWith(QLatin1String("data"), Qt::CaseInsensitive))
        return QByteArray();
    const int at = href.lastIndexOf(QLatin1String("base64,"));
    if (at < 0)
        return QByteArray();
    QByteArray picture = QByteArray::fromBase64(href.mid(at + 7).toLatin1());
    QBuffer buffer(&picture);
    buffer.open(QIODevice::ReadOnly);
    // A reader left as it is never decodes to measure: what it measures, its headers told.
    BoundedImageReader reader(&buffer, QByteArray());
    if (!reader.measure())
        return QByteArray();
    // QtSvg decodes the picture whole, through the image plug-in that takes it, and
    // would read what a document inside names.
    if (isSvgFormat(reader.pictureFormat()))
        return QByteArray();
    const qint64 bytes = reader.decodeBytes(reader.sourceSize());
    if (bytes < 0 || bytes > MaxDecodedImageBytes - keptPictureBytes)
        return QByteArray();
    keptPictureBytes += bytes;
    return picture;
}

bool SanitizedSvg::rewrite(const QByteArray& xml)
{
    written.clear();
    keptPictureBytes = 0;
    dropped = 0;
    tooManyElements = false;
    int elements = 0;
    // Names as they are written: a prefix stays the one its declaration gives.
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    QXmlStreamWriter writer(&written);
    QStringList open; // the local names of the elements open
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            writer.writeStartDocument();
            break;
        case QXmlStreamReader::StartElement: {
            if (mostElements > 0 && ++elements > mostElements) {
                tooManyElements = true;
                error = QStringLiteral("an SVG document of more than %1 elements is not drawn here").arg(mostElements);
                return false;
            }
            if (open.size() >= mostDepth) {
                error = QStringLiteral("SVG elements nested more than %1 deep").arg(mostDepth);
                return false;
            }
            const QString element = localName(reader.qualifiedName()).toString();
            const QXmlStreamAttributes attributes = reader.attributes();
            QString hrefValue;
            for (const QXmlStreamAttribute& attribute : attributes)
                if (isHref(attribute))
                    hrefValue = attribute.value().toString();
            QString picture;
            if (element == QLatin1String("image")) {
                const QByteArray bytes = keptPicture(hrefValue);
                if (bytes.isEmpty()) {
                    ++dropped;
                    reader.skipCurrentElement();
                    break;
                }
                // The very bytes measured, however QtSvg would have cut them from the text.
                picture = QStringLiteral("data:;base64,") + QString::fromLatin1(bytes.toBase64());
            } else if (element == QLatin1String("use") && !staysInside(QStringLiteral("href"), hrefValue)) {
                ++dropped;
                reader.skipCurrentElement();
                break;
            }
            open.append(element);
            writer.writeStartElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribute : attributes) {
                const QString name = attribute.qualifiedName().toString();
                if (!picture.isEmpty() && isHref(attribute)) {
                    writer.writeAttribute(name, picture);
                } else if (staysInside(name, attribute.value().toString())) {
                    writer.writeAttribute(name, attribute.value().toString());
                } else {
                    ++dropped;
                }
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            open.removeLast();
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (!open.isEmpty() && open.last() == QLatin1String("style") && !urlsStayInside(reader.text().toString())) {
                ++dropped;
            } else if (reader.isCDATA()) {
                writer.writeCDATA(reader.text().toString());
            } else {
                writer.writeCharacters(reader.text().toString());
            }
            break;
        case QXmlStreamReader::EndDocument:
            writer.writeEndDocument();
            break;
        default:
            // The DTD, processing instructions (a style sheet by file name), entities
            // the DTD did not resolve and comments draw nothing of their own.
            break;
        }
    }
    if (reader.hasError()) {
        error = QStringLiteral("not an SVG document: %1 (line %2)").arg(reader.errorString()).arg(reader.lineNumber());
        return false;
    }
    return true;
}

QImage SanitizedSvg::render(const QSize& target) const
{
    if (!renderer || target.isEmpty())
        return QImage();
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer->render(&painter);
    return image;
}
