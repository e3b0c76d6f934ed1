/*
 * Drives the "sarnek" helper found beside the program or on the path. Queued items become running
 * records written into the helper's XML job file. Each line the helper prints back is split into
 * six bracketed fields, whose numbers fill the matching record before thumbCreated announces it.
 */
#include "SarneknailClient.h"

#include "BracketedFields.h"
#include "FileJobItem.h"

SarneknailClient::SarneknailClient(QObject* parent)
    : ThumbnailClient(QStringLiteral("sarnek"), QStringLiteral("sarnek"), QStringLiteral("Sarnek-Data"), parent,
                      HelperSource::BesideProgramOrPath)
{
}

SarneknailClient::~SarneknailClient() = default;

void SarneknailClient::start(const QHash<QString, Data*>& items, const QString& outputPath)
{
    // An empty hash queues nothing and starts no helper.
    if (items.isEmpty())
        return;
    jobs.addWaiting(items);
    startWaiting(outputPath);
}

void SarneknailClient::writeItems(QXmlStreamWriter& xml) const
{
    const auto& records = jobs.runningRecords();
    for (const Data* data : records)
        writeFileJobItem(xml, *data);
}

void SarneknailClient::readLine(const QString& line)
{
    // (key)(length)(bit rate)(channels)(sample rate)(bit depth): the line gives the
    // sample rate before the bit depth.
    const QStringList fields = readBracketedFields(line, 6);
    // The first field is the key passed to deliverRunning. The callback fills the record it is
    // handed with the five numbers, then emits thumbCreated.
    jobs.deliverRunning(fields.at(0), [&](Data* data) {
        data->length = bracketedNumber(fields.at(1));
        data->bitrate = bracketedNumber(fields.at(2));
        data->channels = bracketedNumber(fields.at(3));
        data->samplerate = bracketedNumber(fields.at(4));
        data->bitdepth = bracketedNumber(fields.at(5));
        emit thumbCreated(data);
    });
}
