/*
 * Handles one kind of thumbnail record on top of the ThumbnailClient batch cycle. start() queues
 * records and asks the base to run a batch. writeItems() writes each running record's job entry
 * and adds its thumbnail and film-border settings. readLine() copies the helper's reply fields
 * into the records for a key and emits them.
 */
#include "TulmarnailClient.h"

#include "BracketedFields.h"
#include "FileJobItem.h"

namespace {

// A colour as one 32-bit value, alpha in the top byte, in upper-case hexadecimal.
QString colorText(const QColor& color)
{
    // rgba() packs alpha, red, green and blue into one number, so opaque red gives "FFFF0000"; no
    // zeros are padded, so transparent black gives "0".
    return QString::number(color.rgba(), 16).toUpper();
}

} // namespace

// The helper is looked up beside the program and then on PATH at each batch, so while it is
// missing, batches are dropped rather than held.
TulmarnailClient::TulmarnailClient(QObject* parent)
    : ThumbnailClient(QStringLiteral("tulmar"), QStringLiteral("tulmar"), QStringLiteral("Tulmar-Data"), parent,
                      HelperSource::BesideProgramOrPath)
{
}

TulmarnailClient::~TulmarnailClient() = default;

void TulmarnailClient::start(const QHash<QString, Data*>& items, const QString& outputPath)
{
    // An empty hash returns before startWaiting, so it never starts a batch.
    if (items.isEmpty())
        return;
    jobs.addWaiting(items);
    startWaiting(outputPath);
}

void TulmarnailClient::writeItems(QXmlStreamWriter& xml) const
{
    const auto& records = jobs.runningRecords();
    for (const Data* data : records) {
        if (!writeFileJobItem(xml, *data))
            continue;
        xml.writeAttribute(QStringLiteral("thumbAlpha"), QString::number(data->thumbAlpha));
        xml.writeAttribute(QStringLiteral("thumbTime"), QString::number(data->thumbTime));
        xml.writeAttribute(QStringLiteral("filmBorderSize"), QString::number(data->filmBorderSize));
        xml.writeAttribute(QStringLiteral("filmBorderSpacing"), QString::number(data->filmBorderSpacing));
        xml.writeAttribute(QStringLiteral("filmBorderColor"), colorText(data->filmBorderColor));
        xml.writeAttribute(QStringLiteral("filmBackColor"), colorText(data->filmBackColor));
    }
}

void TulmarnailClient::readLine(const QString& line)
{
    // (key)(length)(width)(height)(flag)(bit rate)(frame rate)
    const QStringList fields = readBracketedFields(line, 7);
    // Each record is deleted as soon as this lambda returns, so a receiver of thumbCreated must
    // not keep the pointer; a key with no running record emits nothing.
    jobs.deliverRunning(fields.at(0), [&](Data* data) {
        data->length = bracketedNumber(fields.at(1));
        data->imageSize = QSize(bracketedNumber(fields.at(2)), bracketedNumber(fields.at(3)));
        data->flag = bracketedNumber(fields.at(4)) != 0;
        data->bitrate = bracketedNumber(fields.at(5));
        data->framerate = bracketedNumber(fields.at(6));
        emit thumbCreated(data);
    });
}
