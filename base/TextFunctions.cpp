/*
 * Text helpers for drawing and parsing: eliding one line to a pixel width, shortening a named part
 * inside such a line, reading a field between two markers, turning typed text into a URL, and hex
 * digests. getTextShorteningPart() builds on getElidedText(), measuring whole lines at an
 * unlimited width to learn how much room the named part may take. stringToUrl() tries the text as
 * a local path before parsing it as a URL.
 */
#include "TextFunctions.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>

QString getElidedText(const QString& text, const QFont& font, Qt::TextElideMode mode, int width)
{
    // Trimmed before breaks become blanks, so breaks at either end vanish instead of showing as
    // spaces; an inner "a\nb" gives "a b".
    QString line = text.trimmed();
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QFontMetrics(font).elidedText(line, mode, width);
}

namespace {

// Wider than any line of text is drawn.
constexpr int unlimitedWidth = (1 << 24) - 1;

} // namespace

QString getTextShorteningPart(const QString& text, const QString& part, const QFont& font, int width)
{
    const QString whole = getElidedText(text, font, Qt::ElideRight, width);
    const int at = part.isEmpty() ? -1 : text.indexOf(part);
    // Nothing to shorten when the part is empty or absent, or when eliding to width changed
    // nothing because the whole line fits.
    if (at < 0 || whole == getElidedText(text, font, Qt::ElideRight, unlimitedWidth))
        return whole;
    const QFontMetrics metrics(font);
    QString rest = text;
    // The rest of the line is measured with the part as a lone ellipsis; the room left, plus that
    // ellipsis back, is the part's share. Width 200, rest 150 and ellipsis 10 leave room 60.
    rest.replace(at, part.size(), QString(QChar(0x2026)));
    int room = width - metrics.horizontalAdvance(getElidedText(rest, font, Qt::ElideRight, unlimitedWidth))
        + metrics.horizontalAdvance(QChar(0x2026));
    // Widths of pieces do not quite add up (kerning): the name gives way until all fits.
    const int step = qMax(1, metrics.averageCharWidth() / 2);
    // Each pass takes half an average character (at least 1 pixel) off the room until the whole
    // line fits; at room 0 or less the part is a bare ellipsis and the line is cut at its end.
    for (;; room -= step) {
        // The name keeps its start and end (its suffix), else it shrinks to the ellipsis.
        QString shortened = room > 0 ? metrics.elidedText(part, Qt::ElideMiddle, room) : QString();
        if (shortened.isEmpty())
            shortened = QString(QChar(0x2026));
        // Only the first occurrence, at index at, is replaced.
        const QString candidate = QString(text).replace(at, part.size(), shortened);
        const QString line = getElidedText(candidate, font, Qt::ElideRight, unlimitedWidth);
        if (room <= 0 || metrics.horizontalAdvance(line) <= width)
            return getElidedText(candidate, font, Qt::ElideRight, width);
    }
}

QString getStringValue(const QString& text, const QString& start, const QString& end,
                       Qt::CaseSensitivity cs, int* position)
{
    const int from = position ? *position : 0;
    int startIndex = from;
    if (!start.isEmpty())
        startIndex = text.indexOf(start, from, cs);
    // With an empty start marker the value begins at position, or at 0; a position of -1 then
    // yields an empty string.
    if ((!start.isEmpty() || position) && startIndex == -1)
        return QString();

    const int valueStart = startIndex + start.length();
    int valueEnd = -1;
    if (!end.isEmpty())
        valueEnd = text.indexOf(end, valueStart, cs);
    // No end marker, or one not found, runs the value to the end of the text.
    if (valueEnd == -1)
        valueEnd = text.length();
    // The position moves to the value's start, not past its end: "a=1;b=2" with "=" and ";" gives
    // "1" and position 2, and the next call finds the "=" at 5.
    if (position)
        *position = valueStart;
    return text.mid(valueStart, valueEnd - valueStart).trimmed();
}

namespace {

// "example.com:8080/x" reads as the scheme "example.com": a "scheme" followed by a
// port number and then nothing, a path, a query or a fragment is a host.
bool startsWithHostAndPort(const QByteArray& text)
{
    const int colon = text.indexOf(':');
    // A colon first or absent leaves no scheme to mistake.
    if (colon <= 0)
        return false;
    int end = colon + 1;
    while (end < text.size() && text.at(end) >= '0' && text.at(end) <= '9')
        ++end;
    const int digits = end - colon - 1;
    // One to five digits, then the end of the text or '/', '?' or '#': "example.com:8080/x"
    // passes, while "mailto:x" has no digits and fails.
    if (digits == 0 || digits > 5 || (end < text.size() && !QByteArray("/?#").contains(text.at(end))))
        return false;
    const int port = text.mid(colon + 1, digits).toInt();
    // 0 or a number above 65535, such as 99999, is no port, so the text keeps its reading as a
    // scheme.
    return port > 0 && port <= 65535;
}

} // namespace

QUrl stringToUrl(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QUrl();
    // The text as a path, relative to the current folder, is tried first.
    if (QFile::exists(text))
        return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());

    const QByteArray utf8 = text.toUtf8();
    // The UTF-8 bytes read one per character as Latin-1 give a second path to try.
    const QString latin1 = QString::fromLatin1(utf8);
    if (QFile::exists(latin1))
        return QUrl::fromLocalFile(QFileInfo(latin1).absoluteFilePath());

    QUrl url = QUrl::fromEncoded(utf8, QUrl::TolerantMode);
    if (url.scheme().isEmpty() || startsWithHostAndPort(utf8))
        url = QUrl::fromEncoded("http://" + utf8, QUrl::TolerantMode);
    return url.isValid() ? url : QUrl();
}

QString getHash(const QByteArray& data, QCryptographicHash::Algorithm algorithm)
{
    // toHex gives lower-case digits, two per byte: an MD5 digest becomes 32 characters.
    return QString::fromLatin1(QCryptographicHash::hash(data, algorithm).toHex());
}

QString getHash(const QString& text, QCryptographicHash::Algorithm algorithm)
{
    return getHash(text.toUtf8(), algorithm);
}
