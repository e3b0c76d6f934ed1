#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

// Makes the bytes of one cabinet data file, and writes them atomically: they go to a
// temporary file beside the target, which replaces the target only when every write
// succeeded, so a failed save leaves the old file whole. Texts pass through
// encodeDataText(). The bytes are made where the cabinet lives and may be written on
// another thread.
class ShelfDataWriter
{
public:
    ShelfDataWriter();

    // The document type a cabinet data file declares; a file without it is not one.
    static QString documentType() { return QStringLiteral("Vorenda-CabinetData"); }

    // Writes the declaration, the document type and the start of Root.
    void begin();
    QXmlStreamWriter& xml() { return writer; }
    void writeTextAttribute(const QString& name, const QString& text);
    void writeNumberAttribute(const QString& name, qint64 value);
    void writeSwitchAttribute(const QString& name, bool on);
    void writeTextElement(const QString& name, const QString& text);
    void writeNumberElement(const QString& name, qint64 value);
    // Closes the document; its bytes.
    QByteArray finish();
    // Replaces the file `path` by `bytes`; false, with the reason in `error`, when
    // anything failed.
    static bool writeFile(const QString& path, const QByteArray& bytes, QString* error);

private:
    QByteArray bytes;
    QBuffer buffer;
    QXmlStreamWriter writer;
};
