#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class QIODevice;

// What a picture's own headers say before any decoder runs, for the formats whose
// image plug-ins tell its size only by decoding it (HEIF), tell another size than the
// one they decode (icons holding a PNG), hold more than the picture while decoding
// (text chunks, animations, layers, a camera's raw data), or tell none at all.
class PictureHeaders
{
public:
    struct Measure
    {
        // The picture's size as the decoder gives it; invalid when the image reader
        // is to measure it.
        QSize size;
        // True for a picture whose size neither the headers nor the image reader tell
        // without decoding it.
        bool unmeasured = false;
        // What the decoder holds beside the picture the size accounts for.
        qint64 heldBytes = 0;
        // Why the picture is not to be decoded at all; empty when it may be.
        QString refusal;
    };

    // Reads the headers of a picture in `format` (lower case, as the image reader names
    // it) at the device's position, and puts the position back.
    static Measure read(QIODevice* device, const QByteArray& format);

    // Text chunks a PNG may hold, inflated: metadata of a photo takes a few kilobytes.
    static constexpr qint64 mostTextBytes = 1024 * 1024;
};
