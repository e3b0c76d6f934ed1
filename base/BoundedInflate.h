#pragma once

#include <QByteArray>
#include <QString>

// Inflates a gzip stream (an SVGZ picture) to at most `mostBytes` bytes: a stream that
// would give more is refused, never inflated whole, as a few kilobytes of gzip can
// stand for gigabytes. On failure `inflated` is empty and `error`, when given, says why.
bool inflateGzip(const QByteArray& gzip, qint64 mostBytes, QByteArray& inflated, QString* error = nullptr);
