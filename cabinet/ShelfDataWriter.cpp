/*
 * Builds one cabinet data file in memory and saves it to disk. A QXmlStreamWriter writes into a
 * QBuffer over `bytes`: begin() must come first, then the write helpers, then finish(), which
 * closes the document and hands back the bytes. writeFile() is static and uses none of that state,
 * so the bytes can be saved apart from the object that made them.
 */
#include "ShelfDataWriter.h"

#include "DataFileText.h"
#include "SaveFileCommit.h"

#include <QCoreApplication>
#include <QSaveFile>

ShelfDataWriter::ShelfDataWriter()
    : buffer(&bytes)
{
}

void ShelfDataWriter::begin()
{
    buffer.open(QIODevice::WriteOnly);
    writer.setDevice(&buffer);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeDTD(QStringLiteral("<!DOCTYPE %1>").arg(documentType()));
    writer.writeStartElement(QStringLiteral("Root"));
}

void ShelfDataWriter::writeTextAttribute(const QString& name, const QString& text)
{
    writer.writeAttribute(name, encodeDataText(text));
}

void ShelfDataWriter::writeNumberAttribute(const QString& name, qint64 value)
{
    // Numbers are always written in base 10, whatever the locale.
    writer.writeAttribute(name, QString::number(value, 10));
}

void ShelfDataWriter::writeSwitchAttribute(const QString& name, bool on)
{
    // A switch is stored as "1" or "0".
    writer.writeAttribute(name, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void ShelfDataWriter::writeTextElement(const QString& name, const QString& text)
{
    writer.writeTextElement(name, encodeDataText(text));
}

void ShelfDataWriter::writeNumberElement(const QString& name, qint64 value)
{
    writer.writeTextElement(name, QString::number(value, 10));
}

QByteArray ShelfDataWriter::finish()
{
    writer.writeEndDocument();
    buffer.close();
    return bytes;
}

bool ShelfDataWriter::writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = saveFileOpenError(file);
        return false;
    }
    // A write cut short (a file size limit, a disk that filled up) says why only when
    // the rest is written after it.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 now = file.write(bytes.constData() + written, bytes.size() - written);
        // A result of 0 or -1 ends the loop with `written` short of the size, and the check below
        // reports it.
        if (now <= 0)
            break;
        written += now;
    }
    if (written != bytes.size()) {
        *error = file.error() == QFileDevice::NoError
            ? QCoreApplication::translate("ShelfDataWriter", "The file could not be written.")
            : saveFileError(file);
        // Not committed: the temporary file is discarded and the target stays.
        file.cancelWriting();
        return false;
    }
    // Every byte reached the temporary file; committing it decides whether the target is replaced.
    return commitSaveFile(file, error);
}
