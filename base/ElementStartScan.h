#pragma once

#include <QByteArray>

#include <initializer_list>
#include <vector>

// Finds the start tags of chosen elements in the raw bytes of an XML file: where a
// reader that met a fault can read on. A start tag is a '<' with one of the names
// whole after it; the scan knows no markup around it, so that it goes on past any
// fault.
class ElementStartScan
{
public:
    // Where a start tag stands and the index of its name in the scan's list; `at` is
    // -1 when there is none.
    struct Hit
    {
        qint64 at = -1;
        int element = -1;
    };

    ElementStartScan(std::initializer_list<const char*> names);

    // The first start tag at or after `from`.
    Hit next(const QByteArray& data, qint64 from) const;
    // The start tags of the name at `element` from `from` on and before `to`.
    int count(const QByteArray& data, qint64 from, qint64 to, int element) const;

private:
    std::vector<QByteArray> names;
};
