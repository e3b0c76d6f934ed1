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

const char* ByteOrderMark::encodingOfFirstBytes(const QByteArray& data)
{
    const auto byte = [&data](int i) { return i < data.size() ? uchar(data[i]) : uchar(0xFF); };
    if (data.size() >= 4) {
        if (byte(0) != 0 && byte(1) == 0 && byte(2) == 0 && byte(3) == 0)
            return "UTF-32LE";
        if (byte(0) == 0 && byte(1) == 0 && byte(2) == 0 && byte(3) != 0)
            return "UTF-32BE";
    }
    if (data.size() < 2)
        return nullptr;
    // An ASCII character, then a zero byte (or the other way round): no UTF-8 text
    // starts so, as it holds no zero bytes.
    if (byte(0) != 0 && byte(0) < 0x80 && byte(1) == 0)
        return "UTF-16LE";
    if (byte(0) == 0 && byte(1) != 0 && byte(1) < 0x80)
        return "UTF-16BE";
    return nullptr;
}
