#pragma once

#include "JobFileText.h"

#include <QDebug>
#include <QString>
#include <QXmlStreamWriter>

// Starts the Item element of a file job (image, video or audio) with the attributes
// every such job begins with, in job-file order; the kind appends its own. False, with
// nothing written, for an item the job file cannot carry (Linux allows a control
// character in a file name): that item goes without a thumbnail, not its whole batch.
template <typename Data>
bool writeFileJobItem(QXmlStreamWriter& xml, const Data& data)
{
    for (const QString* text : {&data.filePath, &data.thumbName, &data.thumbFormat, &data.key}) {
        if (!fitsJobFile(*text)) {
            qWarning() << "Thumbnail job item left out, a character of it cannot go into a job file:" << data.filePath;
            return false;
        }
    }
    xml.writeEmptyElement(QStringLiteral("Item"));
    xml.writeAttribute(QStringLiteral("filePath"), data.filePath);
    xml.writeAttribute(QStringLiteral("thumbName"), data.thumbName);
    xml.writeAttribute(QStringLiteral("thumbFormat"), data.thumbFormat);
    xml.writeAttribute(QStringLiteral("key"), data.key);
    xml.writeAttribute(QStringLiteral("thumbWidth"), QString::number(data.thumbWidth));
    xml.writeAttribute(QStringLiteral("thumbHeight"), QString::number(data.thumbHeight));
    return true;
}
