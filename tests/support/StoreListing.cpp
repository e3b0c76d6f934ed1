/*
 * Builds and reads stores for tests: writeStoreListing makes a smallest store, a Vorenda.dat
 * naming one cabinet beside a Data folder, and storeContents fingerprints every entry below a
 * store so that a test can compare one listing with another.
 */
#include "StoreListing.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

bool writeStoreListing(const QString& store, const QString& id)
{
    const QDir folder(store);
    QFile main(folder.filePath(QStringLiteral("Vorenda.dat")));
    // The Data folder is made before the file opens; an existing Vorenda.dat is truncated.
    if (!folder.mkpath(QStringLiteral("Data")) || !main.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QXmlStreamWriter xml(&main);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE Vorenda-Data>"));
    xml.writeStartElement(QStringLiteral("Root"));
    xml.writeStartElement(QStringLiteral("Cabinets"));
    xml.writeEmptyElement(QStringLiteral("Cabinet"));
    xml.writeAttribute(QStringLiteral("id"), id);
    // Also closes the open Cabinets and Root elements.
    xml.writeEndDocument();
    // The file closes only in its destructor, after this return, so the flush is what reports a
    // late write error.
    return !xml.hasError() && main.flush();
}

QMap<QString, QByteArray> storeContents(const QString& store)
{
    QMap<QString, QByteArray> contents;
    QDirIterator walk(store, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        const QFileInfo info = walk.fileInfo();
        QByteArray digest = QByteArrayLiteral("(other)");
        QFile file(path);
        // Links are tested first since isDir and isFile follow them: a link to a folder gives
        // "(link) " and its target, and a file that will not open keeps "(other)".
        if (info.isSymLink())
            digest = QByteArrayLiteral("(link) ") + QFile::encodeName(info.symLinkTarget());
        else if (info.isDir())
            digest = QByteArrayLiteral("(folder)");
        else if (info.isFile() && file.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        contents.insert(QDir(store).relativeFilePath(path), digest);
    }
    return contents;
}
