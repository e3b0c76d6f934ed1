#pragma once

#include <QtGlobal>

#include <limits>

// Counts a file's headers state (sides, pixels, bytes), multiplied and added without
// overflow: a result past the largest qint64 is held there, above any bound it is
// compared with. Signed overflow would be undefined, and a small result a false pass.
namespace CheckedCount {

constexpr qint64 most = std::numeric_limits<qint64>::max();

inline qint64 times(qint64 a, qint64 b)
{
    qint64 product = 0;
    return __builtin_mul_overflow(a, b, &product) ? most : product;
}

inline qint64 plus(qint64 a, qint64 b)
{
    qint64 sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? most : sum;
}

} // namespace CheckedCount
