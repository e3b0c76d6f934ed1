#include "ByteOrderMark.h"

#include <cstring>

namespace {

// UTF-32LE before UTF-16LE: its mark begins with the other's.
const ByteOrderMark marks[] = {
    {"\xFF\xFE\x00\x00", 4, "UTF-32LE"}, {"\x00\x00\xFE\xFF", 4, "UTF-32BE"}, {"\xEF\xBB\xBF", 3, "UTF-8"},
    {"\xFF\xFE", 2, "UTF-16LE"},         {"\xFE\xFF", 2, "UTF-16BE"},
};

} // namespace

const ByteOrderMark* ByteOrderMark::of(const QByteArray& data)
{
    for (const ByteOrderMark& mark : marks) {
        if (data.size() >= mark.size && std::memcmp(data.constData(), mark.bytes, size_t(mark.size)) == 0)
            return &mark;
    }
    return nullptr;
}
