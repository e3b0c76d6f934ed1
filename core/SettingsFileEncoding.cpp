/*
 * Turns a settings file's bytes into the Latin-1 form with escapes that QSettings reads. of()
 * takes the encoding from a byte-order mark or, without one, from the first bytes, decodes the
 * text with it and counts what could not be decoded. It then hands the text to iniBytes(), which
 * escapes every character beyond ASCII. Plain ASCII without a mark comes back unchanged.
 */
#include "SettingsFileEncoding.h"

#include "ByteOrderMark.h"
#include "RepairedUtf8.h"

#include <QTextCodec>

#include <algorithm>
#include <cstring>

namespace {

void appendEscape(QByteArray& out, const char* prefix, ushort unit)
{
    out += prefix;
    out += QByteArray::number(unit, 16).rightJustified(4, '0');
}

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

} // namespace

// A value starts after a line's first '=' and takes "\x" with unpadded digits, so "éa" there gives
// "\xe9\x61": the 'a' is escaped so that it does not lengthen the escape. A key takes "%U00e9". A
// backslash already in the text passes through, so the file's own escapes stay.
QByteArray SettingsFileEncoding::iniBytes(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    bool inValue = false;
    bool afterEscape = false;
    for (const QChar c : text) {
        const ushort unit = c.unicode();
        if (c == QLatin1Char('\n')) {
            inValue = false;
        } else if (c == QLatin1Char('=') && !inValue) {
            inValue = true;
            out += '=';
            afterEscape = false;
            continue;
        }
        // A value takes "\x" and hexadecimal digits, as many as follow: a digit after
        // one is escaped too. A key takes "%U" and four digits.
        if (unit >= 0x80 || (inValue && afterEscape && isHexDigit(c))) {
            if (inValue) {
                out += "\\x";
                out += QByteArray::number(unit, 16);
                afterEscape = true;
            } else {
                appendEscape(out, "%U", unit);
            }
            continue;
        }
        afterEscape = false;
        out += char(unit);
    }
    return out;
}

SettingsFileEncoding SettingsFileEncoding::of(const QByteArray& data)
{
    SettingsFileEncoding result;
    const ByteOrderMark* mark = ByteOrderMark::of(data);
    const char* encoding = mark ? mark->encoding : ByteOrderMark::encodingOfFirstBytes(data);
    const int skip = mark ? mark->size : 0;
    QString text;
    if (encoding && std::strcmp(encoding, "UTF-8") != 0) {
        QTextCodec* codec = QTextCodec::codecForName(encoding);
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        text = codec->toUnicode(data.constData() + skip, data.size() - skip, &state);
        // A sequence cut off at the end of the data counts as one more replaced character.
        result.replaced = state.invalidChars + (state.remainingChars > 0 ? 1 : 0);
    } else {
        const QByteArray body = data.mid(skip);
        // What QSettings wrote itself is ASCII: read as it is.
        const bool ascii = std::all_of(body.cbegin(), body.cend(), [](char c) { return uchar(c) < 0x80; });
        if (!mark && ascii) {
            result.ini = data;
            return result;
        }
        const RepairedUtf8 repaired = RepairedUtf8::of(body);
        text = QString::fromUtf8(repaired.bytes);
        result.replaced = repaired.replaced;
        result.asLatin1 = repaired.asLatin1;
    }
    result.from = QString::fromLatin1(encoding ? encoding : "UTF-8");
    result.ini = iniBytes(text);
    // A UTF-8 file of ASCII behind a byte-order mark loses its mark here, so it counts as changed.
    result.changed = result.ini != data;
    return result;
}
