#include "RepairedUtf8.h"

#include <QIODevice>

#include <cstring>

namespace {

// The length of the UTF-8 sequence at `p` (1 to 4), or 0 when the byte starts none:
// overlong forms, surrogates and code points above U+10FFFF are not UTF-8.
int sequenceLength(const uchar* p, const uchar* end)
{
    const uchar lead = p[0];
    if (lead < 0x80)
        return 1;
    const auto continues = [&](int i, uchar low, uchar high) {
        return p + i < end && p[i] >= low && p[i] <= high;
    };
    if (lead >= 0xC2 && lead <= 0xDF)
        return continues(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const uchar low = lead == 0xE0 ? 0xA0 : 0x80;
        const uchar high = lead == 0xED ? 0x9F : 0xBF;
        return continues(1, low, high) && continues(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const uchar low = lead == 0xF0 ? 0x90 : 0x80;
        const uchar high = lead == 0xF4 ? 0x8F : 0xBF;
        return continues(1, low, high) && continues(2, 0x80, 0xBF) && continues(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// Whether XML 1.0 carries the character of the sound sequence at `p`.
bool isXmlCharacter(const uchar* p, int length)
{
    if (length == 1)
        return p[0] >= 0x20 || p[0] == '\t' || p[0] == '\n' || p[0] == '\r';
    if (length == 3 && p[0] == 0xEF && p[1] == 0xBF)
        return p[2] != 0xBE && p[2] != 0xBF;
    return true;
}

} // namespace

// The reader decodes such a file as it says.
bool RepairedUtf8::namesAnotherEncoding(const QByteArray& data)
{
    if (data.startsWith("\xFE\xFF") || data.startsWith("\xFF\xFE"))
        return true;
    const int skip = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (data.mid(skip, 5) != "<?xml")
        return false;
    const int close = data.indexOf("?>", skip);
    if (close < 0 || close > 512)
        return false;
    const QByteArray declaration = data.mid(skip, close - skip);
    const int at = declaration.indexOf("encoding");
    if (at < 0)
        return false;
    int i = at + 8;
    while (i < declaration.size() && (declaration[i] == ' ' || declaration[i] == '=' || declaration[i] == '\t'))
        ++i;
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\''))
        return false;
    const int valueEnd = declaration.indexOf(declaration[i], i + 1);
    if (valueEnd < 0)
        return false;
    const QByteArray name = declaration.mid(i + 1, valueEnd - i - 1).toLower();
    return name != "utf-8" && name != "utf8";
}

namespace {

constexpr quint64 highBits = 0x8080808080808080ULL;
constexpr quint64 spaces = 0x2020202020202020ULL;

// The offset of the first byte that is not sound from `p` on, or `end`.
const uchar* firstUnsound(const uchar* p, const uchar* end)
{
    while (p < end) {
        // Most of a data file is ASCII at or above the space: eight bytes at a time.
        if (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            // No byte with its high bit set, nor below the space but for line breaks
            // and tabs, which every line of a data file has.
            if ((word & highBits) == 0) {
                bool plain = ((word - spaces) & ~word & highBits) == 0;
                if (!plain) {
                    plain = true;
                    for (int i = 0; i < 8 && plain; ++i)
                        plain = p[i] >= 0x20 || p[i] == '\n' || p[i] == '\t' || p[i] == '\r';
                }
                if (plain) {
                    p += 8;
                    continue;
                }
            }
        }
        const int length = sequenceLength(p, end);
        if (length == 0 || !isXmlCharacter(p, length))
            return p;
        p += length;
    }
    return end;
}

} // namespace

bool RepairedUtf8::isSound(const QByteArray& data)
{
    const auto* begin = reinterpret_cast<const uchar*>(data.constData());
    const uchar* end = begin + data.size();
    return firstUnsound(begin, end) == end || namesAnotherEncoding(data);
}

bool RepairedUtf8::isSound(QIODevice& device)
{
    constexpr qint64 pieceSize = qint64(1) << 16;
    // The start of a sequence that the piece cut off, looked at again with the next one.
    QByteArray pending;
    bool first = true;
    for (;;) {
        QByteArray piece = device.read(pieceSize);
        if (piece.isEmpty())
            return pending.isEmpty() && device.atEnd();
        piece.prepend(pending);
        pending.clear();
        if (first && namesAnotherEncoding(piece))
            return true;
        first = false;
        const auto* begin = reinterpret_cast<const uchar*>(piece.constData());
        const uchar* end = begin + piece.size();
        const uchar* bad = firstUnsound(begin, end);
        if (bad == end)
            continue;
        if (end - bad < 4 && bad[0] >= 0xC2 && bad[0] <= 0xF4) {
            pending = piece.right(int(end - bad));
            continue;
        }
        return false;
    }
}

RepairedUtf8 RepairedUtf8::of(const QByteArray& data)
{
    RepairedUtf8 result;
    if (isSound(data)) {
        result.bytes = data;
        return result;
    }
    const auto* begin = reinterpret_cast<const uchar*>(data.constData());
    const uchar* end = begin + data.size();
    // Latin-1 only where nothing in the file is UTF-8 beyond ASCII.
    bool latin1 = true;
    for (const uchar* p = begin; p < end && latin1;) {
        const int length = sequenceLength(p, end);
        latin1 = length <= 1;
        p += length == 0 ? 1 : length;
    }
    static const char replacement[] = "\xEF\xBF\xBD";
    QByteArray& out = result.bytes;
    out.reserve(data.size() + data.size() / 8);
    const uchar* p = begin;
    while (p < end) {
        const uchar* bad = firstUnsound(p, end);
        out.append(reinterpret_cast<const char*>(p), int(bad - p));
        if (bad == end)
            break;
        const int length = sequenceLength(bad, end);
        if (length == 0 && latin1) {
            out.append(char(0xC0 | (bad[0] >> 6)));
            out.append(char(0x80 | (bad[0] & 0x3F)));
            ++result.asLatin1;
        } else {
            out.append(replacement, 3);
            ++result.replaced;
        }
        p = bad + (length == 0 ? 1 : length);
    }
    return result;
}
