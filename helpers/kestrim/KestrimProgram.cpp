/*
 * The thumbnail supervisor for web pages. run passes straight to supervise, which silences
 * messages, caps its own address space, and starts a display-less core application, applying the
 * image plug-in allow list before and after that application is built. It then reads the job file
 * named as the only argument and hands its items to KestrimnailCreator. Each written thumbnail and
 * the end of work go to StandardOutput, whose own finished signal quits the event loop.
 */
#include "KestrimProgram.h"

#include "ImagePluginAllowList.h"
#include "KestrimJobReader.h"
#include "KestrimLimits.h"
#include "KestrimnailCreator.h"
#include "ProcessLimits.h"
#include "RegularFile.h"
#include "StandardOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

int KestrimProgram::run(int argc, char** argv)
{
    return supervise(argc, argv);
}

int KestrimProgram::supervise(int argc, char** argv)
{
    ProcessLimits::silenceMessages(KestrimLimits::VERBOSE_VARIABLE);
    ProcessLimits::setMemoryCeiling(KestrimLimits::SUPERVISOR_ADDRESS_SPACE);
    ImagePluginAllowList::apply();
    // The supervisor runs no page itself and needs no display.
    QCoreApplication app(argc, argv);
    ImagePluginAllowList::applyAgain();
    QDir programFolder(QCoreApplication::applicationDirPath());
    // In a bundle whose program folder is named MacOS, the sibling PlugIns folder is added so its
    // plug-ins are found.
    if (programFolder.dirName() == QLatin1String("MacOS") && programFolder.cd(QStringLiteral("../PlugIns")))
        QCoreApplication::addLibraryPath(programFolder.absolutePath());

    const QStringList arguments = QCoreApplication::arguments();
    // Exactly one argument, the job file; any other count ends at once with code 0.
    if (arguments.size() != 2)
        return 0;
    QFile file(arguments.at(1));
    if (!openRegularFile(file))
        return -1;
    KestrimJobReader reader;
    if (!reader.read(&file))
        return -1;
    file.close();
    // start keeps these items and deletes them as their pages finish or when aborted.
    const QList<KestrimnailCreator::Data*> items = reader.takeItems();
    // The supervisor loads no plug-in it does not need: Qt's image writer would open
    // every image plug-in installed, tens of milliseconds, to write a PNG it writes itself.
    if (KestrimnailCreator::writtenWithoutPlugins(items))
        QCoreApplication::setLibraryPaths(QStringList());

    StandardOutput output(StandardOutput::NameAlone);
    KestrimnailCreator creator;
    QObject::connect(&creator, &KestrimnailCreator::thumbCreated, &output, &StandardOutput::onThumbCreated);
    QObject::connect(&creator, &KestrimnailCreator::finished, &output, &StandardOutput::onFinished);
    // Queued, so quit runs from the event loop after the emitting slot has returned.
    QObject::connect(&output, &StandardOutput::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // start clamps these: a negative delay becomes 0, maxPages at most 0 takes the default and
    // larger ones are capped, and a timeout at most 0 takes the default.
    creator.start(items, reader.outputFolder(), reader.delay(), reader.maxPages(), reader.timeout());
    return app.exec();
}
