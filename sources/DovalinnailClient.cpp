/*
 * Runs thumbnail jobs through the "dovalin" image helper. start() queues records in `jobs` and
 * starts the waiting batch. writeItems() writes the running records, each with its photo border,
 * for the helper to read. readLine() and readErrorLine() deliver each answer to its running record
 * by key. deleteRunningRecords() reports every record still unanswered as skipped and then deletes
 * it.
 */
#include "DovalinnailClient.h"

#include "BracketedFields.h"
#include "FileJobItem.h"

#include <QFileInfo>
#include <QTimer>

DovalinnailClient::DovalinnailClient(QObject* parent)
    : ThumbnailClient(QStringLiteral("dovalin"), QStringLiteral("dovalin"), QStringLiteral("Dovalin-Data"), parent)
{
}

DovalinnailClient::~DovalinnailClient() = default;

void DovalinnailClient::start(const QHash<QString, Data*>& items, const QString& outputPath)
{
    if (items.isEmpty())
        return;
    jobs.addWaiting(items);
    startWaiting(outputPath);
}

void DovalinnailClient::deleteRunningRecords()
{
    const QList<Data*> unanswered = jobs.takeAllRunning();
    for (Data* data : unanswered) {
        if (!aborted()) {
            // The record is copied into the queued lambda because the original is deleted just
            // below, before the lambda runs. After an abort, nothing is reported.
            QTimer::singleShot(0, this, [this, copy = *data]() mutable {
                emit thumbSkipped(&copy, PictureRefusal(PictureRefusal::Reason::Unreadable,
                                                        QStringLiteral("the image helper made no picture of it")));
            });
        }
        delete data;
    }
}

void DovalinnailClient::writeItems(QXmlStreamWriter& xml) const
{
    const auto& records = jobs.runningRecords();
    for (const Data* data : records) {
        // A record that writeFileJobItem refuses gets no photoBorder attribute.
        if (!writeFileJobItem(xml, *data))
            continue;
        xml.writeAttribute(QStringLiteral("photoBorder"), QString::number(data->photoBorder));
    }
}

void DovalinnailClient::readLine(const QString& line)
{
    // The four fields are the record's key, the photo flag, the source width and the source
    // height.
    const QStringList fields = readBracketedFields(line, 4);
    jobs.deliverRunning(fields.at(0), [&](Data* data) {
        data->isPhoto = bracketedNumber(fields.at(1)) != 0;
        data->imageSize = QSize(bracketedNumber(fields.at(2)), bracketedNumber(fields.at(3)));
        emit thumbCreated(data);
    });
}

void DovalinnailClient::readErrorLine(const QString& line)
{
    const QString prefix = QStringLiteral("skipped ");
    if (!line.startsWith(prefix))
        return;
    // A path may hold ": " itself: the records' own paths tell where it ends.
    const auto& records = jobs.runningRecords();
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        // For example, a line "skipped /a/b.png: [..] too small" matches the record whose absolute
        // path is /a/b.png, and its reason starts after ": ".
        const QString named = prefix + QFileInfo(it.value()->filePath).absoluteFilePath() + QStringLiteral(": ");
        if (!line.startsWith(named))
            continue;
        // Copied: the key goes from the table with its records.
        const QString key = it.key();
        const PictureRefusal reason = PictureRefusal::fromHelper(line.mid(named.size()));
        jobs.deliverRunning(key, [&](Data* data) { emit thumbSkipped(data, reason); });
        return;
    }
}
