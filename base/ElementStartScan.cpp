/*
 * Searches raw bytes for a '<' followed by one of the chosen names and a byte that ends a name.
 * memchr jumps from one '<' to the next. count() repeats next() from one byte past each hit.
 */
#include "ElementStartScan.h"

#include <algorithm>
#include <cstring>

namespace {

bool endsName(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '>' || c == '/';
}

} // namespace

ElementStartScan::ElementStartScan(std::initializer_list<const char*> names)
    : names(names.begin(), names.end())
{
}

ElementStartScan::Hit ElementStartScan::next(const QByteArray& data, qint64 from) const
{
    const char* bytes = data.constData();
    const qint64 size = data.size();
    // A negative `from` starts at 0.
    for (qint64 i = std::max<qint64>(from, 0); i < size; ++i) {
        const void* open = std::memchr(bytes + i, '<', size_t(size - i));
        if (!open)
            break;
        // i now stands on the '<', and the loop's ++i looks past it.
        i = static_cast<const char*>(open) - bytes;
        // Names are tried in list order and the first match wins. With {"Item", "Items"},
        // "<Items>" fails "Item" at the 's' and matches "Items". A name that reaches the last byte
        // has nothing after it to end it, so it is not found.
        for (size_t element = 0; element < names.size(); ++element) {
            const QByteArray& name = names[element];
            const qint64 length = name.size();
            // The name must be followed by what ends it: "<Items" is no Item.
            if (i + 1 + length < size && std::memcmp(bytes + i + 1, name.constData(), size_t(length)) == 0
                && endsName(bytes[i + 1 + length]))
                return {i, int(element)};
        }
    }
    return {};
}

int ElementStartScan::count(const QByteArray& data, qint64 from, qint64 to, int element) const
{
    int found = 0;
    // Hits at or past `to` stop the walk, and hits of other names are stepped over.
    for (Hit hit = next(data, from); hit.at >= 0 && hit.at < to; hit = next(data, hit.at + 1))
        found += hit.element == element ? 1 : 0;
    return found;
}
