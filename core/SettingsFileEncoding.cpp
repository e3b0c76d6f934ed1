#include "SettingsFileEncoding.h"

#include "ByteOrderMark.h"
#include "DamagedFile.h"
#include "RegularFile.h"
#include "SaveFileCommit.h"

#include <QFile>
#include <QSaveFile>
#include <QTextCodec>

namespace {

// A settings file is small; anything far larger is none of ours to convert.
constexpr qint64 largestFile = qint64(4) << 20;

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

SettingsFileEncoding::Mended SettingsFileEncoding::mend(const QString& path)
{
    last = Mended();
    QFile file(path);
    if (!openRegularFile(file) || file.size() > largestFile)
        return last;
    const QByteArray data = file.readAll();
    file.close();
    const ByteOrderMark* mark = ByteOrderMark::of(data);
    QTextCodec* codec = mark ? QTextCodec::codecForName(mark->encoding) : nullptr;
    if (!codec)
        return last;
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = codec->toUnicode(data.constData() + mark->size, data.size() - mark->size, &state);
    QString kept;
    if (!DamagedFile::keepAside(path, &kept))
        return last;
    QSaveFile converted(path);
    QString error;
    if (!converted.open(QIODevice::WriteOnly) || converted.write(iniBytes(text)) < 0
        || !commitSaveFile(converted, &error)) {
        converted.cancelWriting();
        return last;
    }
    last.from = QString::fromLatin1(mark->encoding);
    last.kept = kept;
    return last;
}
