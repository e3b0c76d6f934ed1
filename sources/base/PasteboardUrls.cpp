/*
 * Reads and writes link data on QMimeData in the program's own formats (text/url with
 * text/url-name, and two property lists), in the X11 browser formats text/x-moz-url and
 * _NETSCAPE_URL, in the standard URL list and in plain text. getUrlsWithNames tries these sources
 * in a fixed order, stops at the first that yields URLs, and passes the links through
 * leaveOutProgramLinks and DesktopOpener so that a link naming a program is dropped.
 * isBrowserOffer decides whether the standard URL list gets that filter. The writers build
 * property lists through the startPlist/endPlist pair and mirror the URLs into the X11 formats.
 * The last functions convert between pasteboard items and MIME bytes.
 */
#include "PasteboardUrls.h"

#include "DesktopOpener.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUuid>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

const char* const MIME_TEXTURL = "text/url";
const char* const MIME_TEXTURLNAME = "text/url-name";
const char* const MIME_WEBURLSWITHTITLES = "text/xml-weburlswithtitles";
const char* const MIME_BOOKMARKDICTIONARYLIST = "text/xml-bookmarkdictionarylist";
const char* const MIME_URILIST = "text/uri-list";
const char* const MIME_MOZURL = "text/x-moz-url";
const char* const MIME_NETSCAPEURL = "_NETSCAPE_URL";

namespace {

// Latin-1 is enough because every format name defined above is plain ASCII.
QString format(const char* name)
{
    return QString::fromLatin1(name);
}

// Moves the reader to the next child element of the current one named `name`,
// skipping the others; false at the end of the current element.
bool findChildElement(QXmlStreamReader& reader, const QString& name)
{
    while (reader.readNextStartElement()) {
        if (reader.name() == name)
            return true;
        // skipCurrentElement jumps over a non-matching child with all its descendants, so only
        // direct children are compared.
        reader.skipCurrentElement();
    }
    return false;
}

// The text of every "string" child of the current element, in order.
QStringList readStrings(QXmlStreamReader& reader)
{
    QStringList result;
    while (reader.readNextStartElement()) {
        // IncludeChildElements keeps the text of markup nested inside a string instead of ending
        // the read with an error.
        if (reader.name() == QLatin1String("string"))
            result.append(reader.readElementText(QXmlStreamReader::IncludeChildElements));
        else
            reader.skipCurrentElement();
    }
    return result;
}

// plist > array > (array of URLs, array of titles). False for malformed XML.
bool parseWebUrlList(const QByteArray& bytes, QList<QUrl>& urls, QStringList& titles)
{
    QXmlStreamReader reader(bytes);
    const QString array = QStringLiteral("array");
    // The root name is compared in lower case; the two array searches step into the outer array
    // and then into its first inner array, which holds the URLs.
    if (reader.readNextStartElement() && reader.name().toString().toLower() == QLatin1String("plist")
        && findChildElement(reader, array) && findChildElement(reader, array)) {
        const QStringList urlTexts = readStrings(reader);
        for (const QString& text : urlTexts) {
            // Tolerant parsing repairs small mistakes; only an empty result is skipped.
            const QUrl url(text, QUrl::TolerantMode);
            if (!url.isEmpty())
                urls.append(url);
        }
        // After readStrings the reader sits at the URL array's end tag, so this search goes on
        // among its siblings and takes the next array as the titles; without one, the titles stay
        // empty.
        if (findChildElement(reader, array)) {
            const QStringList titleTexts = readStrings(reader);
            for (const QString& text : titleTexts) {
                if (!text.isEmpty())
                    titles.append(text);
            }
        }
    }
    // The whole document must be sound, as a document parser would require.
    while (!reader.atEnd())
        reader.readNext();
    // Because the loop above reads to the end, an error after the arrays still makes this false,
    // and getWebURLsWithTitles then clears both lists.
    return !reader.hasError();
}

// Returns a writer with the plist root and its outer array still open; the caller must pass it to
// endPlist, which closes both and deletes it.
QXmlStreamWriter* startPlist(QByteArray& bytes)
{
    auto* writer = new QXmlStreamWriter(&bytes);
    writer->setAutoFormatting(true);
    writer->writeStartDocument(QStringLiteral("1.0"));
    // writeDTD emits this declaration text unchanged.
    writer->writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    writer->writeStartElement(QStringLiteral("plist"));
    writer->writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    writer->writeStartElement(QStringLiteral("array"));
    return writer;
}

// The two end tags close the outer array and then plist; after this call the pointer from
// startPlist is deleted and `bytes` holds the finished document.
void endPlist(QXmlStreamWriter* writer)
{
    writer->writeEndElement();
    writer->writeEndElement();
    writer->writeEndDocument();
    delete writer;
}

QString decodeUtf16(const QByteArray& bytes, int start, bool littleEndian)
{
    QString text;
    text.reserve((bytes.size() - start) / 2);
    // The loop bound ignores a lone last byte. Example: little-endian bytes 41 00 give lo 0x41 and
    // hi 0, which is "A".
    for (int i = start; i + 1 < bytes.size(); i += 2) {
        const auto lo = uchar(bytes.at(littleEndian ? i : i + 1));
        const auto hi = uchar(bytes.at(littleEndian ? i + 1 : i));
        text.append(QChar(ushort(lo | (hi << 8))));
    }
    return text;
}

// Drops empty URLs with their names and pairs the rest with a name each.
void tidyPairs(QList<QUrl>& urls, QStringList& names)
{
    // Example: URLs (a, empty, b) with names (x, y) become (a, b) with (x, empty), because b's
    // index 2 has no name.
    QList<QUrl> keptUrls;
    QStringList keptNames;
    for (int i = 0; i < urls.size(); ++i) {
        if (urls.at(i).isEmpty())
            continue;
        keptUrls.append(urls.at(i));
        keptNames.append(i < names.size() ? names.at(i) : QString());
    }
    urls = keptUrls;
    names = keptNames;
}

// QChar::isSpace also counts tabs and other Unicode spaces.
bool isWhiteSpaceFree(const QString& text)
{
    for (const QChar c : text) {
        if (c.isSpace())
            return false;
    }
    return true;
}

// A refused line gives an empty, invalid QUrl, which makes urlsFromText reject the whole text.
QUrl urlFromLine(const QString& line)
{
    // What a text says is never run: a program it names is no link.
    if (line.startsWith(QLatin1Char('/')))
        return QFileInfo::exists(line) && !DesktopOpener::isProgramFile(line) ? QUrl::fromLocalFile(line) : QUrl();
    if (line.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
        const QUrl url(QStringLiteral("http://") + line, QUrl::StrictMode);
        return url.isValid() && !url.host().isEmpty() ? url : QUrl();
    }
    const QUrl url(line, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return QUrl();
    const QString scheme = url.scheme().toLower();
    const bool known = scheme == QLatin1String("file") || scheme == QLatin1String("mailto");
    // A scheme other than file or mailto counts only when it is written with "://", so text such
    // as "abc:def" is no link.
    if (!known && !line.contains(QLatin1String("://")))
        return QUrl();
    if (scheme != QLatin1String("file") && scheme != QLatin1String("mailto") && url.host().isEmpty())
        return QUrl();
    // This is the same test leaveOutProgramLinks applies, so plain text never yields a link that
    // the other formats would drop.
    if (DesktopOpener::isProgramAddress(url))
        return QUrl();
    return url;
}

// A link format carries addresses, and an address never names a program: one is added
// from the file manager, as a file. The links to programs are left out, with their names,
// and counted in `leftOut` (when given). False when every link named one, so that no
// later format of the same data brings them in after all.
bool leaveOutProgramLinks(QList<QUrl>& urls, QStringList& names, int* leftOut)
{
    // found is the count before filtering; both leftOut and the return value are measured against
    // it.
    const int found = urls.size();
    QList<QUrl> keptUrls;
    QStringList keptNames;
    for (int i = 0; i < urls.size(); ++i) {
        if (DesktopOpener::isProgramAddress(urls.at(i))) {
            qInfo("PasteboardUrls: a link to a program is no address, left out: %s",
                  qPrintable(urls.at(i).toString()));
            continue;
        }
        keptUrls.append(urls.at(i));
        // value(i) gives an empty name where the names run short, so the kept names stay paired
        // with the kept URLs.
        keptNames.append(names.value(i));
    }
    urls = keptUrls;
    names = keptNames;
    if (leftOut)
        *leftOut = found - urls.size();
    // Example: three links that all name programs leave urls empty and return false; no links at
    // all returns true, so the caller moves on to the next format.
    return found == 0 || !urls.isEmpty();
}

} // namespace

QList<QUrl> getUrls(const QMimeData* mime)
{
    QList<QUrl> urls;
    if (!mime || !mime->hasFormat(format(MIME_TEXTURL)))
        return urls;
    const QList<QByteArray> pieces = mime->data(format(MIME_TEXTURL)).split('\n');
    // An empty piece gives an empty URL; getUrlsWithNames removes it, together with its name,
    // through tidyPairs.
    for (const QByteArray& piece : pieces)
        urls.append(QUrl::fromEncoded(piece, QUrl::TolerantMode));
    return urls;
}

QStringList getUrlNames(const QMimeData* mime)
{
    QStringList names;
    if (!mime || !mime->hasFormat(format(MIME_TEXTURLNAME)))
        return names;
    // Empty lines stay as empty names, so each name's index still matches its line in text/url.
    const QList<QByteArray> pieces = mime->data(format(MIME_TEXTURLNAME)).split('\n');
    for (const QByteArray& piece : pieces) {
        // A name ends at its first zero byte.
        names.append(QString::fromUtf8(piece.constData(), int(qstrnlen(piece.constData(), uint(piece.size())))));
    }
    return names;
}

bool getWebURLsWithTitles(const QMimeData* mime, QList<QUrl>& urls, QStringList& titles)
{
    if (!mime)
        return false;
    // Both lists are cleared first, so on return they hold this format's data or nothing.
    urls.clear();
    titles.clear();
    // When the format is absent the lists simply stay empty and false is returned.
    if (mime->hasFormat(format(MIME_WEBURLSWITHTITLES))
        && !parseWebUrlList(mime->data(format(MIME_WEBURLSWITHTITLES)), urls, titles)) {
        urls.clear();
        titles.clear();
    }
    return !urls.isEmpty();
}

void setWebURLsWithTitles(QMimeData* mime, QList<QUrl>& urls, QStringList& titles)
{
    if (!mime)
        return;
    QByteArray bytes;
    QXmlStreamWriter* writer = startPlist(bytes);
    if (!urls.isEmpty()) {
        writer->writeStartElement(QStringLiteral("array"));
        for (const QUrl& url : qAsConst(urls))
            writer->writeTextElement(QStringLiteral("string"), url.toString());
        writer->writeEndElement();
    }
    if (!titles.isEmpty()) {
        writer->writeStartElement(QStringLiteral("array"));
        for (const QString& title : qAsConst(titles))
            writer->writeTextElement(QStringLiteral("string"), title);
        writer->writeEndElement();
    }
    endPlist(writer);
    mime->setData(format(MIME_WEBURLSWITHTITLES), bytes);
    // setX11Urls writes nothing for an empty list, so then only the property list is set.
    setX11Urls(mime, urls, titles);
}

void setBookmarkDictionaryList(QMimeData* mime, QList<QUrl>& urls, QStringList& titles)
{
    if (!mime)
        return;
    QByteArray bytes;
    QXmlStreamWriter* writer = startPlist(bytes);
    const QString key = QStringLiteral("key");
    const QString string = QStringLiteral("string");
    // Each URL gets one dict: a URIDictionary holding the title, then URLString, a leaf bookmark
    // type and a UUID; value(i) gives an empty title where the titles run short.
    for (int i = 0; i < urls.size(); ++i) {
        writer->writeStartElement(QStringLiteral("dict"));
        writer->writeTextElement(key, QStringLiteral("URIDictionary"));
        writer->writeStartElement(QStringLiteral("dict"));
        writer->writeTextElement(key, QStringLiteral("title"));
        writer->writeTextElement(string, titles.value(i));
        writer->writeEndElement();
        writer->writeTextElement(key, QStringLiteral("URLString"));
        writer->writeTextElement(string, urls.at(i).toString());
        writer->writeTextElement(key, QStringLiteral("WebBookmarkType"));
        writer->writeTextElement(string, QStringLiteral("WebBookmarkTypeLeaf"));
        writer->writeTextElement(key, QStringLiteral("WebBookmarkUUID"));
        // A fresh UUID is made for each entry on each call, so writing the same list twice gives
        // different bytes.
        writer->writeTextElement(string, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        writer->writeEndElement();
    }
    endPlist(writer);
    mime->setData(format(MIME_BOOKMARKDICTIONARYLIST), bytes);
}

void setX11Urls(QMimeData* mime, const QList<QUrl>& urls, const QStringList& titles)
{
    if (!mime || urls.isEmpty())
        return;
    // setUrls stores the list as text/uri-list.
    mime->setUrls(urls);
    mime->setData(format(MIME_MOZURL), encodeMozUrl(urls, titles));
    QStringList lines;
    for (const QUrl& url : urls)
        lines.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
    mime->setText(lines.join(QLatin1Char('\n')));
}

bool getUrlsWithNames(const QMimeData* mime, QList<QUrl>& urls, QStringList& names, const QStringList& offeredFormats,
                      int* programLinks)
{
    urls.clear();
    names.clear();
    // Each format read sets the count afresh: the one that gives the links has the last word.
    if (programLinks)
        *programLinks = 0;
    if (!mime)
        return false;
    // Each source in turn; one that yields no URL gives way to the next. A link format
    // that named programs alone ends the search.
    if (getWebURLsWithTitles(mime, urls, names)) {
        // tidyPairs runs first, so empty URLs leave with their titles before the program filter
        // counts.
        tidyPairs(urls, names);
        if (!leaveOutProgramLinks(urls, names, programLinks))
            return false;
        if (!urls.isEmpty())
            return true;
    }
    // Whatever the first source left behind is dropped before the next source fills the lists.
    urls.clear();
    names.clear();
    if (mime->hasFormat(format(MIME_TEXTURL))) {
        urls = getUrls(mime);
        names = getUrlNames(mime);
        tidyPairs(urls, names);
        if (!leaveOutProgramLinks(urls, names, programLinks))
            return false;
        if (!urls.isEmpty())
            return true;
    }
    if (mime->hasFormat(format(MIME_MOZURL))) {
        // parseUrlTitleLines appends; the lists are empty here, because every earlier branch that
        // gets this far leaves both empty.
        parseUrlTitleLines(decodeMozUrl(mime->data(format(MIME_MOZURL))), urls, names);
        if (!leaveOutProgramLinks(urls, names, programLinks))
            return false;
        if (!urls.isEmpty())
            return true;
    }
    if (mime->hasFormat(format(MIME_NETSCAPEURL))) {
        parseUrlTitleLines(QString::fromUtf8(mime->data(format(MIME_NETSCAPEURL))), urls, names);
        if (!leaveOutProgramLinks(urls, names, programLinks))
            return false;
        if (!urls.isEmpty())
            return true;
    }
    // The list of files a file manager gives: a program among them is one the user adds.
    // A browser's list is the browser's link under another name.
    if (mime->hasUrls()) {
        urls = mime->urls();
        names = getUrlNames(mime);
        tidyPairs(urls, names);
        // Only a browser's list is filtered; a file manager's list keeps its programs, and
        // programLinks stays zero, as the earlier branches left it.
        if (isBrowserOffer(offeredFormats) && !leaveOutProgramLinks(urls, names, programLinks))
            return false;
        if (!urls.isEmpty())
            return true;
    }
    names.clear();
    if (mime->hasText()) {
        urls = urlsFromText(mime->text());
        // Text carries no names, so each URL is paired with an empty one.
        for (int i = 0; i < urls.size(); ++i)
            names.append(QString());
    }
    return !urls.isEmpty();
}

bool isBrowserOffer(const QStringList& formats)
{
    // Qt's own programs offer "text/x-moz-url" beside every URL list, file managers
    // among them: a list of files is known by a file manager's mark, or by the URL list
    // its owner offers itself with no other link format than Qt's beside it. Browsers
    // offer "_NETSCAPE_URL" too, or their link format alone.
    static const QStringList fileManagerFormats{
        QStringLiteral("x-special/gnome-copied-files"), QStringLiteral("x-special/mate-copied-files"),
        QStringLiteral("x-special/gnome-icon-list"), QStringLiteral("application/x-kde4-urilist"),
        QStringLiteral("application/x-kde-cutselection"), QStringLiteral("libfm/files")};
    // A file manager's mark is checked first, so it outweighs any browser format beside it.
    for (const QString& fileManagerFormat : fileManagerFormats) {
        if (formats.contains(fileManagerFormat))
            return false;
    }
    if (formats.contains(format(MIME_NETSCAPEURL)))
        return true;
    // Examples: {text/uri-list, text/x-moz-url} is a Qt program's file list and gives false;
    // {text/x-moz-url} alone gives true.
    return formats.contains(format(MIME_MOZURL)) && !formats.contains(format(MIME_URILIST));
}

QStringList unknownOwnerFormats()
{
    // text/x-moz-url without text/uri-list, which isBrowserOffer takes as a browser.
    return {format(MIME_MOZURL)};
}

void restoreBrowserLinks(QMimeData& copy, const QStringList& offeredFormats)
{
    // A copy that already has a browser format keeps it, so titles already present are never
    // overwritten.
    if (!isBrowserOffer(offeredFormats) || copy.hasFormat(format(MIME_MOZURL))
        || copy.hasFormat(format(MIME_NETSCAPEURL)) || !copy.hasUrls())
        return;
    // With no titles, encodeMozUrl writes an empty title line after each URL.
    copy.setData(format(MIME_MOZURL), encodeMozUrl(copy.urls(), {}));
}

bool hasUrlData(const QMimeData* mime)
{
    if (!mime)
        return false;
    if (mime->hasUrls() || mime->hasFormat(format(MIME_WEBURLSWITHTITLES)) || mime->hasFormat(format(MIME_TEXTURL))
        || mime->hasFormat(format(MIME_MOZURL)) || mime->hasFormat(format(MIME_NETSCAPEURL)))
        return true;
    // Plain text counts only when urlsFromText accepts every line, so one stray word makes the
    // text count as no link.
    return mime->hasText() && !urlsFromText(mime->text()).isEmpty();
}

QList<QUrl> urlsFromText(const QString& text)
{
    QList<QUrl> urls;
    const QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'));
    for (const QStringRef& rawLine : lines) {
        // Trimming drops a trailing carriage return and surrounding spaces; blank lines are
        // skipped.
        const QString line = rawLine.trimmed().toString();
        if (line.isEmpty())
            continue;
        if (!isWhiteSpaceFree(line))
            return {};
        const QUrl url = urlFromLine(line);
        if (!url.isValid())
            return {};
        urls.append(url);
    }
    return urls;
}

void parseUrlTitleLines(const QString& text, QList<QUrl>& urls, QStringList& titles)
{
    const QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'));
    // Lines are read in pairs from index 0, URL then title; a bad URL skips its title too, so the
    // pairing never shifts. Example: "u1\nt1\nbad\nt2\nu3" gives (u1, t1) and (u3, empty).
    for (int i = 0; i < lines.size(); i += 2) {
        const QUrl url(lines.at(i).trimmed().toString(), QUrl::TolerantMode);
        if (url.isEmpty() || !url.isValid())
            continue;
        urls.append(url);
        titles.append(i + 1 < lines.size() ? lines.at(i + 1).trimmed().toString() : QString());
    }
}

QString decodeMozUrl(const QByteArray& bytes)
{
    QString text;
    // FF FE marks little-endian and FE FF big-endian; the two mark bytes are not decoded.
    if (bytes.size() >= 2 && uchar(bytes.at(0)) == 0xFF && uchar(bytes.at(1)) == 0xFE) {
        text = decodeUtf16(bytes, 2, true);
    } else if (bytes.size() >= 2 && uchar(bytes.at(0)) == 0xFE && uchar(bytes.at(1)) == 0xFF) {
        text = decodeUtf16(bytes, 2, false);
    } else if (bytes.size() % 2 == 0 && bytes.contains('\0')) {
        // Without a mark, the high bytes of ASCII text show the byte order.
        int evenZeros = 0;
        int oddZeros = 0;
        for (int i = 0; i < bytes.size(); ++i) {
            if (bytes.at(i) == '\0')
                ++(i % 2 ? oddZeros : evenZeros);
        }
        // For ASCII text the zero byte is the high one. Example: 41 00 42 00 has two zeros at odd
        // indexes and none at even ones, so it is read as little-endian; a tie also goes to
        // little-endian.
        text = decodeUtf16(bytes, 0, oddZeros >= evenZeros);
    } else {
        // Data of odd length, or with no zero byte, is read as UTF-8.
        text = QString::fromUtf8(bytes);
    }
    // The text ends at the first zero character, which drops a terminator and anything after it.
    const int end = text.indexOf(QChar(0));
    if (end >= 0)
        text.truncate(end);
    return text;
}

QByteArray encodeMozUrl(const QList<QUrl>& urls, const QStringList& titles)
{
    QStringList lines;
    for (int i = 0; i < urls.size(); ++i) {
        // FullyEncoded keeps spaces and non-ASCII characters out of the URL line, so it cannot
        // break the line pairing.
        lines.append(urls.at(i).toString(QUrl::FullyEncoded));
        // value(i) gives an empty title where the titles run short, so each URL still has its
        // title line.
        lines.append(titles.value(i));
    }
    const QString text = lines.join(QLatin1Char('\n'));
    // Little-endian UTF-16 without a mark, as browsers write it.
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        // Low byte first: "A" (0x0041) becomes 41 00.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QByteArray urlItemsToMime(const QList<QByteArray>& items)
{
    QByteArray bytes;
    for (const QByteArray& item : items) {
        // The item is parsed and written again, so tolerant repairs such as "a b" becoming "a%20b"
        // are stored.
        bytes.append(QUrl::fromEncoded(item, QUrl::TolerantMode).toEncoded());
        bytes.append('\n');
    }
    return bytes;
}

QByteArray urlNameItemsToMime(const QList<QByteArray>& items)
{
    QByteArray bytes;
    for (const QByteArray& item : items) {
        bytes.append(item);
        bytes.append('\n');
    }
    return bytes;
}

// Each writer above ends every item with a line feed, so two items come back as those two plus one
// final empty item.
QList<QByteArray> lineMimeToItems(const QByteArray& bytes)
{
    return bytes.split('\n');
}

QByteArray joinedItemsToMime(const QList<QByteArray>& items)
{
    // No separator: the items are concatenated byte for byte.
    QByteArray bytes;
    for (const QByteArray& item : items)
        bytes.append(item);
    return bytes;
}

QList<QByteArray> mimeToSingleItem(const QByteArray& bytes)
{
    return {bytes};
}
