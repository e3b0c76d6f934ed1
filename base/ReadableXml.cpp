#include "ReadableXml.h"

#include "ByteOrderMark.h"
#include "RepairedUtf8.h"

#include <QTextCodec>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Where the value of the declaration's encoding stands in `text`, from `skip` on,
// as [from, to); from is -1 when the declaration names none.
void declaredEncoding(const QByteArray& text, int skip, int* from, int* to)
{
    *from = -1;
    if (text.mid(skip, 5) != "<?xml")
        return;
    const int close = text.indexOf("?>", skip);
    if (close < 0 || close > skip + 512)
        return;
    const int at = text.indexOf("encoding", skip);
    if (at < 0 || at > close)
        return;
    int i = at + 8;
    while (i < close && (text[i] == ' ' || text[i] == '=' || text[i] == '\t'))
        ++i;
    if (i >= close || (text[i] != '"' && text[i] != '\''))
        return;
    const int end = text.indexOf(text[i], i + 1);
    if (end < 0 || end > close)
        return;
    *from = i + 1;
    *to = end;
}

// The declaration of `text` made to say UTF-8.
void declareUtf8(QByteArray& text, int skip)
{
    int from = 0;
    int to = 0;
    declaredEncoding(text, skip, &from, &to);
    if (from >= 0)
        text.replace(from, to - from, "UTF-8");
}

bool isUtf8Name(const QByteArray& name)
{
    const QByteArray lower = name.toLower();
    return lower == "utf-8" || lower == "utf8";
}

// Converts `result.bytes` to UTF-8 where a mark or the declaration names another
// encoding. False when the file names one that is not known: the reader is left to it.
bool convertToUtf8(ReadableXml& result)
{
    QByteArray& data = result.bytes;
    const ByteOrderMark* mark = ByteOrderMark::of(data);
    if (mark && std::strcmp(mark->encoding, "UTF-8") == 0) {
        // The mark holds over a declaration that says otherwise.
        int from = 0;
        int to = 0;
        declaredEncoding(data, 3, &from, &to);
        if (from >= 0 && !isUtf8Name(data.mid(from, to - from)))
            declareUtf8(data, 3);
        return true;
    }
    QTextCodec* codec = nullptr;
    int skip = 0;
    if (mark) {
        codec = QTextCodec::codecForName(mark->encoding);
        skip = mark->size;
    } else if (const char* wide = ByteOrderMark::encodingOfFirstBytes(data)) {
        // No mark, but the first character's zero bytes tell the width and the order.
        codec = QTextCodec::codecForName(wide);
    } else {
        int from = 0;
        int to = 0;
        declaredEncoding(data, 0, &from, &to);
        if (from < 0 || isUtf8Name(data.mid(from, to - from)))
            return true;
        codec = QTextCodec::codecForName(data.mid(from, to - from));
        // A declaration read as ASCII can only name an encoding that writes ASCII so.
        if (codec && codec->fromUnicode(QStringLiteral("<?xml")) != "<?xml")
            codec = nullptr;
    }
    if (!codec)
        return false;
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = codec->toUnicode(data.constData() + skip, data.size() - skip, &state);
    result.replaced += state.invalidChars + (state.remainingChars > 0 ? 1 : 0);
    result.convertedFrom = mark ? QString::fromLatin1(mark->encoding) : QString::fromLatin1(codec->name());
    data = text.toUtf8();
    declareUtf8(data, 0);
    return true;
}

// What each byte can be in markup, looked up: the scan passes every byte of the file.
enum ByteClass : uchar { Space = 1, NameStart = 2, NameCharacter = 4 };

struct ByteClasses
{
    uchar of[256] = {};
    constexpr ByteClasses()
    {
        for (int c = 0; c < 256; ++c) {
            const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
            const bool name = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
            const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
            of[c] = uchar((space ? Space : 0) | (start ? NameStart : 0) | (name ? NameCharacter : 0));
        }
    }
};

constexpr ByteClasses byteClasses;

bool isSpace(uchar c)
{
    return byteClasses.of[c] & Space;
}

bool isNameStart(uchar c)
{
    return byteClasses.of[c] & NameStart;
}

bool isNameCharacter(uchar c)
{
    return byteClasses.of[c] & NameCharacter;
}

bool isXmlCharacter(quint32 code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
           || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Finds the stray "&" and "<" of UTF-8 markup and the end of its root element, in one
// pass; a place it cannot make sense of is left to the reader, which tells of it.
class MarkupScan
{
public:
    explicit MarkupScan(const QByteArray& data)
        : begin(reinterpret_cast<const uchar*>(data.constData()))
        , end(begin + data.size())
    {
    }

    void run();

    enum Kind : char { Ampersand, LessThan, Closer };
    struct Mend
    {
        qint64 at;
        Kind kind;
    };
    std::vector<Mend> mends;
    // Where what follows the root element starts, or -1.
    qint64 cutAt = -1;

private:
    bool isReference(const uchar* p) const;
    // Notes each "&" between `from` and `to` that starts no reference, and each "<" where
    // `lessThans` (within an attribute value).
    void noteStrayCharacters(const uchar* from, const uchar* to, bool lessThans = true)
    {
        const size_t length = size_t(to - from);
        if (lessThans && std::memchr(from, '<', length)) {
            for (const uchar* q = from; q < to; ++q) {
                if (*q == '<')
                    mends.push_back({q - begin, LessThan});
                else if (*q == '&' && !isReference(q))
                    mends.push_back({q - begin, Ampersand});
            }
            return;
        }
        for (auto* q = static_cast<const uchar*>(std::memchr(from, '&', length)); q;
             q = static_cast<const uchar*>(std::memchr(q + 1, '&', size_t(to - q - 1)))) {
            if (!isReference(q))
                mends.push_back({q - begin, Ampersand});
        }
    }
    // Notes the ">" of each "]]>" in text between `from` and `to`: only a CDATA section
    // may end so, and a reader stops at it.
    void noteClosers(const uchar* from, const uchar* to)
    {
        for (const uchar* q = from; q + 2 < to;) {
            q = static_cast<const uchar*>(std::memchr(q, ']', size_t(to - q)));
            if (!q || q + 2 >= to)
                return;
            if (q[1] == ']' && q[2] == '>') {
                mends.push_back({q + 2 - begin, Closer});
                q += 3;
            } else {
                ++q;
            }
        }
    }
    // Past the markup that starts with "<!" or "<?" at `p`, or null where it does not end.
    const uchar* pastDeclaration(const uchar* p) const;
    struct Tag
    {
        enum Kind { Open, Empty, Stray, Malformed, Cut } kind = Cut;
        const uchar* name = nullptr;
        int nameLength = 0;
        // Past its end, for an open, empty or malformed tag.
        const uchar* past = nullptr;
    };
    // The start tag at `p`, with the stray characters of its values noted.
    Tag startTag(const uchar* p);
    void afterRoot(const uchar* p);
    const uchar* find(const uchar* from, const char* text) const
    {
        const size_t length = std::strlen(text);
        for (const uchar* p = from; p + length <= end; ++p) {
            p = static_cast<const uchar*>(std::memchr(p, text[0], size_t(end - p)));
            if (!p || p + length > end)
                return nullptr;
            if (std::memcmp(p, text, length) == 0)
                return p + length;
        }
        return nullptr;
    }
    bool startsWith(const uchar* p, const char* text) const
    {
        const size_t length = std::strlen(text);
        return size_t(end - p) >= length && std::memcmp(p, text, length) == 0;
    }

    const uchar* begin;
    const uchar* end;
};

bool MarkupScan::isReference(const uchar* p) const
{
    const uchar* q = p + 1;
    if (q < end && *q == '#') {
        ++q;
        const bool hex = q < end && *q == 'x';
        q += hex ? 1 : 0;
        quint32 code = 0;
        int digits = 0;
        for (; q < end && digits <= 8; ++q, ++digits) {
            const uchar c = *q;
            int value = -1;
            if (c >= '0' && c <= '9')
                value = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                value = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                value = c - 'A' + 10;
            if (value < 0)
                break;
            code = code * (hex ? 16 : 10) + quint32(value);
        }
        return digits > 0 && digits <= 8 && q < end && *q == ';' && isXmlCharacter(code);
    }
    // Only the predefined entities: the data files declare none of their own.
    for (const char* name : {"amp;", "lt;", "gt;", "quot;", "apos;"}) {
        if (startsWith(q, name))
            return true;
    }
    return false;
}

const uchar* MarkupScan::pastDeclaration(const uchar* p) const
{
    if (startsWith(p, "<!--"))
        return find(p + 4, "-->");
    if (startsWith(p, "<![CDATA["))
        return find(p + 9, "]]>");
    if (startsWith(p, "<?"))
        return find(p + 2, "?>");
    // A document type, with its internal subset if it has one.
    const uchar* close = static_cast<const uchar*>(std::memchr(p, '>', size_t(end - p)));
    const uchar* subset = static_cast<const uchar*>(std::memchr(p, '[', size_t(end - p)));
    if (subset && close && subset < close) {
        const uchar* subsetEnd = find(subset, "]");
        close = subsetEnd ? static_cast<const uchar*>(std::memchr(subsetEnd, '>', size_t(end - subsetEnd))) : nullptr;
    }
    return close ? close + 1 : nullptr;
}

MarkupScan::Tag MarkupScan::startTag(const uchar* p)
{
    Tag tag;
    const size_t mark = mends.size();
    const uchar* q = p + 1;
    while (q < end && isNameCharacter(*q))
        ++q;
    tag.name = p + 1;
    tag.nameLength = int(q - p - 1);
    bool attributed = false;
    // Where the tag breaks the rules. Before any attribute, a "<" that comes before its
    // ">" shows it started no tag ("a <b c</target>"); else the tag is merely malformed,
    // and left to the reader.
    const auto broken = [&](const uchar* at) {
        mends.resize(mark);
        while (at < end && *at != '<' && *at != '>')
            ++at;
        if (at == end) {
            tag.kind = Tag::Cut;
        } else if (*at == '<' && !attributed) {
            tag.kind = Tag::Stray;
        } else {
            tag.kind = Tag::Malformed;
            const auto* close = static_cast<const uchar*>(std::memchr(at, '>', size_t(end - at)));
            tag.past = close ? close + 1 : end;
        }
        return tag;
    };
    if (q == end)
        return broken(q);
    // A name followed by what no tag has: the "<" is text, as in "a<b/c".
    if (!isSpace(*q) && *q != '/' && *q != '>') {
        tag.kind = Tag::Stray;
        return tag;
    }
    for (;;) {
        while (q < end && isSpace(*q))
            ++q;
        if (q == end)
            return broken(q);
        if (*q == '>') {
            tag.kind = Tag::Open;
            tag.past = q + 1;
            return tag;
        }
        if (*q == '/') {
            if (q + 1 < end && q[1] == '>') {
                tag.kind = Tag::Empty;
                tag.past = q + 2;
                return tag;
            }
            return broken(q);
        }
        if (!isNameStart(*q))
            return broken(q);
        while (q < end && isNameCharacter(*q))
            ++q;
        while (q < end && isSpace(*q))
            ++q;
        if (q == end || *q != '=')
            return broken(q);
        ++q;
        while (q < end && isSpace(*q))
            ++q;
        if (q == end || (*q != '"' && *q != '\''))
            return broken(q);
        const uchar quote = *q++;
        const auto* close = static_cast<const uchar*>(std::memchr(q, quote, size_t(end - q)));
        if (!close) {
            mends.resize(mark);
            tag.kind = Tag::Cut;
            return tag;
        }
        noteStrayCharacters(q, close);
        q = close + 1;
        attributed = true;
        if (q < end && !isSpace(*q) && *q != '/' && *q != '>')
            return broken(q);
    }
}

void MarkupScan::afterRoot(const uchar* p)
{
    while (p < end) {
        if (isSpace(*p)) {
            ++p;
            continue;
        }
        if (startsWith(p, "<!--") || startsWith(p, "<?")) {
            const uchar* past = pastDeclaration(p);
            if (past) {
                p = past;
                continue;
            }
        }
        cutAt = p - begin;
        return;
    }
}

void MarkupScan::run()
{
    // The elements open, counted while the markup makes sense: only then is the end of
    // the root element known.
    int depth = 0;
    bool counting = true;
    QByteArray root;
    const uchar* p = begin;
    while (p < end) {
        // Text up to the next markup; its "&" are seldom.
        const auto* open = static_cast<const uchar*>(std::memchr(p, '<', size_t(end - p)));
        noteStrayCharacters(p, open ? open : end, false);
        noteClosers(p, open ? open : end);
        if (!open)
            return;
        p = open;
        const uchar next = p + 1 < end ? p[1] : 0;
        if (next == '!' || next == '?') {
            p = pastDeclaration(p);
            if (!p)
                return;
            continue;
        }
        if (next == '/') {
            if (p + 2 >= end || !isNameStart(p[2])) {
                mends.push_back({p - begin, LessThan});
                ++p;
                continue;
            }
            const auto* close = static_cast<const uchar*>(std::memchr(p, '>', size_t(end - p)));
            if (!close)
                return;
            const uchar* name = p + 2;
            p = close + 1;
            if (!counting || --depth > 0)
                continue;
            counting = false;
            const uchar* nameEnd = name;
            while (nameEnd < close && isNameCharacter(*nameEnd))
                ++nameEnd;
            if (depth == 0 && root.size() == nameEnd - name
                && std::memcmp(root.constData(), name, size_t(nameEnd - name)) == 0)
                return afterRoot(p);
            continue;
        }
        if (!isNameStart(next)) {
            mends.push_back({p - begin, LessThan});
            ++p;
            continue;
        }
        const Tag tag = startTag(p);
        switch (tag.kind) {
        case Tag::Stray:
            mends.push_back({p - begin, LessThan});
            ++p;
            continue;
        case Tag::Cut:
            return; // The reader tells of it.
        case Tag::Malformed:
            // Left to the reader; what it makes of the nesting is not known here.
            counting = false;
            p = tag.past;
            continue;
        case Tag::Open:
        case Tag::Empty:
            if (counting && depth == 0) {
                if (!root.isEmpty()) {
                    counting = false;
                } else {
                    root = QByteArray(reinterpret_cast<const char*>(tag.name), tag.nameLength);
                    if (tag.kind == Tag::Empty) {
                        p = tag.past;
                        return afterRoot(p);
                    }
                }
            }
            depth += tag.kind == Tag::Open ? 1 : 0;
            p = tag.past;
            continue;
        }
    }
}

} // namespace

ReadableXml ReadableXml::of(const QByteArray& data)
{
    ReadableXml result;
    result.bytes = data;
    if (!convertToUtf8(result))
        return result;
    if (!RepairedUtf8::isSound(result.bytes)) {
        const RepairedUtf8 text = RepairedUtf8::of(result.bytes);
        result.bytes = text.bytes;
        result.replaced += text.replaced;
        result.asLatin1 = text.asLatin1;
    }
    MarkupScan scan(result.bytes);
    scan.run();
    if (scan.mends.empty() && scan.cutAt < 0)
        return result;
    // The closers of a text come after its ampersands in the list.
    std::sort(scan.mends.begin(), scan.mends.end(),
              [](const MarkupScan::Mend& a, const MarkupScan::Mend& b) { return a.at < b.at; });
    const QByteArray& in = result.bytes;
    const qint64 size = scan.cutAt < 0 ? in.size() : scan.cutAt;
    QByteArray out;
    out.reserve(int(size + qint64(scan.mends.size()) * 4));
    qint64 from = 0;
    for (const MarkupScan::Mend& mend : scan.mends) {
        if (mend.at >= size)
            break;
        out.append(in.constData() + from, int(mend.at - from));
        if (mend.kind == MarkupScan::Ampersand) {
            out.append("&amp;");
            ++result.ampersands;
        } else if (mend.kind == MarkupScan::Closer) {
            out.append("&gt;");
            ++result.closers;
        } else {
            out.append("&lt;");
            ++result.lessThans;
        }
        from = mend.at + 1;
    }
    out.append(in.constData() + from, int(size - from));
    result.droppedAfterRoot = scan.cutAt >= 0;
    result.bytes = out;
    return result;
}
