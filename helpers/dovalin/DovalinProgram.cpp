/*
 * Reads the job file, connects the creator's reports to standard output and the output's end to
 * quitting the application, then runs the whole job.
 */
#include "DovalinProgram.h"

#include "DovalinJobReader.h"
#include "DovalinnailCreator.h"
#include "RegularFile.h"
#include "StandardOutput.h"

#include <QCoreApplication>
#include <QFile>

int runDovalin(const QStringList& arguments, const EighthScaleDecoding& decoding, int fileDeadlineMs)
{
    if (arguments.size() != 2)
        return 0;

    QFile jobFile(arguments.at(1));
    if (!openRegularFile(jobFile))
        return -1;
    DovalinJobReader reader;
    if (!reader.read(&jobFile))
        return -1;
    // Closed before the thumbnails are made, so the job file stays open only while it is read.
    jobFile.close();

    StandardOutput output(StandardOutput::Fields);
    DovalinnailCreator creator;
    creator.setEighthScaleDecoding(decoding);
    creator.setFileDeadline(fileDeadlineMs);
    // The connections must exist before start, because start emits its signals on this thread
    // before it returns.
    QObject::connect(&creator, &DovalinnailCreator::thumbCreated, &output, &StandardOutput::onThumbCreated);
    QObject::connect(&creator, &DovalinnailCreator::finished, &output, &StandardOutput::onFinished);
    QObject::connect(&output, &StandardOutput::finished, qApp, &QCoreApplication::quit);
    creator.start(reader.takeItems(), reader.outputFolder());
    return 0;
}
