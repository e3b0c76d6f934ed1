#include "MainListWalk.h"

#include "ElementStartScan.h"
#include "PrefixedBytes.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

enum class Section { None, Preferences, Cabinets };

// The elements a walk past a fault reads on from, in the order of `Resumable`.
enum Resumable { GeneralStart, HotkeysStart, CabinetStart, PreferencesStart, CabinetsStart };
const ElementStartScan resumable{"General", "Hotkeys", "Cabinet", "Preferences", "Cabinets"};

// The offset in `data` of the reader's character offset `characters` into what it read
// from `start` on, after `prefixSize` characters of its own.
qint64 byteOffset(const QByteArray& data, qint64 start, qint64 prefixSize, qint64 characters)
{
    qint64 units = characters - prefixSize;
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    qint64 at = start;
    // A character beyond U+FFFF is two units of the reader.
    while (units > 0 && at < data.size()) {
        const uchar lead = bytes[at];
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units -= length == 4 ? 2 : 1;
        at += length;
    }
    return std::min<qint64>(at, data.size());
}

} // namespace

MainListWalkEnd MainListWalk::run(const QByteArray& data)
{
    MainListWalkEnd end;
    QXmlStreamReader reader;
    // Read on past a fault from the bytes held, behind the prefix alone: no copy of the rest.
    PrefixedBytes device;
    qint64 start = 0;
    qint64 prefixSize = 0;
    bool inRoot = false;
    Section section = Section::None;
    // The Root element that the prefix of a resumed read opens: the walk is in it already.
    bool prefixRoot = false;
    QByteArray prefix;
    for (;;) {
        device.reset(prefix, data.constData() + start, data.size() - start);
        reader.clear();
        reader.setDevice(&device);
        qint64 tokenStart = 0;
        while (!reader.atEnd() && !(stopped && stopped())) {
            tokenStart = reader.characterOffset();
            reader.readNext();
            if (reader.isDTD()) {
                if (!inRoot && !documentType.isEmpty() && reader.dtdName() != documentType) {
                    end.refused = true;
                    end.refusal = QStringLiteral("is no main data file");
                    return end;
                }
                continue;
            }
            if (reader.isEndElement()) {
                section = Section::None;
                continue;
            }
            if (!reader.isStartElement())
                continue;
            const QStringRef name = reader.name();
            if (prefixRoot) {
                prefixRoot = false;
                continue;
            }
            if (!inRoot) {
                // Another top element is another kind of file, not an empty list.
                if (name != QLatin1String("Root")) {
                    end.refused = true;
                    end.refusal = QStringLiteral("is no main data file: its top element is \"%1\"").arg(name);
                    return end;
                }
                inRoot = true;
            } else if (section == Section::None) {
                if (name == QLatin1String("Preferences"))
                    section = Section::Preferences;
                else if (name == QLatin1String("Cabinets"))
                    section = Section::Cabinets;
                else
                    reader.skipCurrentElement();
            } else {
                const Handler* handler = nullptr;
                if (section == Section::Preferences && name == QLatin1String("General")) {
                    handler = &general;
                    end.generalRead = true;
                } else if (section == Section::Preferences && name == QLatin1String("Hotkeys")) {
                    handler = &hotkeys;
                    end.hotkeysRead = true;
                } else if (section == Section::Cabinets && name == QLatin1String("Cabinet")) {
                    handler = &cabinet;
                }
                if (handler && *handler)
                    (*handler)(reader);
                if (reader.isStartElement())
                    reader.skipCurrentElement();
            }
        }
        if ((stopped && stopped()) || !reader.hasError())
            break;
        const qint64 faultAt = byteOffset(data, start, prefixSize, reader.characterOffset());
        if (!end.damaged) {
            end.damaged = true;
            end.line = std::count(data.constData(), data.constData() + faultAt, '\n') + 1;
            end.error = reader.errorString();
        }
        if (!inRoot)
            break;
        // The reader may have read a little past the start of the token it failed on.
        const qint64 tokenAt =
            data.lastIndexOf('<', int(std::min<qint64>(byteOffset(data, start, prefixSize, tokenStart), faultAt)));
        const ElementStartScan::Hit hit = resumable.next(data, std::max<qint64>(tokenAt, start));
        if (hit.at >= 0 && hit.at < faultAt)
            salvage(data, hit.at, end);
        const ElementStartScan::Hit next = resumable.next(data, std::max(faultAt, start + 1));
        end.lostCabinets +=
            resumable.count(data, std::max<qint64>(tokenAt, start), next.at < 0 ? data.size() : next.at, CabinetStart);
        if (next.at < 0) {
            end.cut = reader.error() == QXmlStreamReader::PrematureEndOfDocumentError;
            break;
        }
        // The prefix opens the section the element stands in, as the walk reads it.
        prefix = QByteArrayLiteral("<Root>");
        if (next.element == GeneralStart || next.element == HotkeysStart)
            prefix += "<Preferences>";
        else if (next.element == CabinetStart)
            prefix += "<Cabinets>";
        prefixRoot = true;
        section = Section::None;
        start = next.at;
        prefixSize = prefix.size();
    }
    return end;
}

void MainListWalk::salvage(const QByteArray& data, qint64 at, MainListWalkEnd& end)
{
    const bool isGeneral = data.mid(int(at) + 1, 7) == "General";
    const bool isHotkeys = data.mid(int(at) + 1, 7) == "Hotkeys";
    if ((!isGeneral || end.generalRead) && (!isHotkeys || end.hotkeysRead))
        return;
    // The tag as far as it goes: to its end, the next tag or the end of the file.
    int limit = data.indexOf('<', int(at) + 1);
    if (limit < 0)
        limit = data.size();
    const QString tag = QString::fromUtf8(data.mid(int(at) + 8, limit - int(at) - 8));
    static const QRegularExpression attribute(
        QStringLiteral("\\s([A-Za-z_:][A-Za-z0-9_.:-]*)\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
    QString element = QStringLiteral("<Root><") + (isGeneral ? QStringLiteral("General") : QStringLiteral("Hotkeys"));
    bool any = false;
    for (auto match = attribute.globalMatch(tag); match.hasNext();) {
        const QRegularExpressionMatch whole = match.next();
        element += QLatin1Char(' ') + whole.captured(1) + QLatin1Char('=') + whole.captured(2);
        any = true;
    }
    if (!any)
        return;
    QXmlStreamReader reader(element + QStringLiteral("/></Root>"));
    while (!reader.atEnd() && !(reader.isStartElement() && reader.name() != QLatin1String("Root")))
        reader.readNext();
    // Two values of one name, or a reference the reader refuses: nothing is read of it.
    if (reader.hasError() || !reader.isStartElement())
        return;
    const Handler& handler = isGeneral ? general : hotkeys;
    if (handler)
        handler(reader);
    (isGeneral ? end.generalRead : end.hotkeysRead) = true;
    (isGeneral ? end.generalPartly : end.hotkeysPartly) = true;
}
