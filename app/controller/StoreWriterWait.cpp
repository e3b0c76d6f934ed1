/*
 * Waits, before the program ends, for the store's writer and the settings' writer to finish the
 * saves handed to them. beforeQuit runs a local event loop that ends when no writer is busy after
 * an idle signal, or when the user answers the window that opens after quietWait ms; the window's
 * text is rebuilt each second from the keys still waiting. atSessionEnd and releaseStore wait
 * without a window, through waitedFor. Once a quit goes on without the writers, `abandoned` is
 * set, and later calls no longer wait on them.
 */
#include "StoreWriterWait.h"

#include "AccessLetters.h"
#include "QuestionStacking.h"
#include "SettingsWriteBack.h"
#include "ShelfDataFile.h"
#include "StoreLock.h"
#include "StoreWriter.h"
#include "VorendaGlobal.h"
#include "VorendaMain.h"
#include "VorendaShelf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// A save that ends within this needs no window.
constexpr int quietWait = 600;

// Set once the user quit without waiting: nothing more waits for the writer.
bool abandoned = false;

// The writers a quit waits for: the store's and the settings'.
QList<StoreWriter*> writers()
{
    return {&StoreWriter::ofProcess(), &StoreWriter::ofSettings()};
}

bool anyBusy()
{
    // Busy if either writer is: one writer's idle signal says nothing about the other, so each
    // idle handler in beforeQuit checks both.
    const QList<StoreWriter*> all = writers();
    return std::any_of(all.cbegin(), all.cend(), [](const StoreWriter* writer) { return writer->isBusy(); });
}

// Whether `writer` finished everything, rather than going `silence` ms without finishing a
// job. A job handed over just as it fell idle (the lock's next refresh) ends a wait early,
// which is no silence: it is waited for again.
bool waitedFor(StoreWriter& writer, int silence)
{
    // At most 50 rounds. A round that ends before `silence` ms passed means a job arrived as the
    // writer fell idle, so it waits again. With silence 10000, a false after 200 ms is such a job,
    // and a false after 10000 ms is silence. After 50 such rounds, the writer's state at that
    // moment decides.
    for (int round = 0; round < 50; ++round) {
        QElapsedTimer waited;
        waited.start();
        if (writer.waitUntilIdle(silence))
            return true;
        if (waited.elapsed() >= silence)
            return false;
    }
    return !writer.isBusy();
}

QStringList allWaitingKeys()
{
    QStringList keys;
    for (const StoreWriter* writer : writers())
        keys += writer->waitingKeys();
    return keys;
}

} // namespace

QStringList StoreWriterWait::waitingFiles()
{
    QStringList names;
    // Keys are compared as absolute paths; a key that matches neither the list, the settings nor
    // any cabinet's file gets no name.
    const QString list = QFileInfo(VorendaMain::dataFilePath()).absoluteFilePath();
    const QString settings = settingsFile();
    for (const QString& key : allWaitingKeys()) {
        const QString file = QFileInfo(key).absoluteFilePath();
        if (file == list) {
            names << tr("the list of cabinets and the preferences");
            continue;
        }
        if (file == settings) {
            names << tr("the settings (%1)", "the file").arg(QDir::toNativeSeparators(settings));
            continue;
        }
        for (const VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
            if (QFileInfo(ShelfDataFile::path(*shelf)).absoluteFilePath() != file)
                continue;
            names << (shelf->name.isEmpty() ? tr("a cabinet without a name")
                                            : tr("the cabinet \"%1\"").arg(shelf->name));
            break;
        }
    }
    // Several keys may name one file, and every unnamed cabinet gives the same phrase, so repeats
    // are dropped.
    names.removeDuplicates();
    return names;
}

QString StoreWriterWait::settingsFile()
{
    return SettingsWriteBack::isActive() ? QFileInfo(SettingsWriteBack::userFile()).absoluteFilePath() : QString();
}

QString StoreWriterWait::text()
{
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(VorendaGlobal::getRootLocation()));
    const QStringList files = waitingFiles();
    // The settings' folder may lie on another drive than the store.
    const QString settings = settingsFile();
    // The settings' folder is named only when the store's writer is idle and the settings go
    // through a writer, as then the wait can only be on the settings.
    const QString waiting =
        !StoreWriter::ofProcess().isBusy() && !settings.isEmpty()
            ? tr("Saving the settings to %1 \u2014 waiting for the drive to answer.", "the folder")
                  .arg(QDir::toNativeSeparators(QFileInfo(settings).absolutePath()))
            : tr("Saving to the Store Folder %1 \u2014 waiting for the drive to answer.", "the folder").arg(folder);
    // With no file named, the text states only what it waits for, without warning that changes are
    // lost.
    if (files.isEmpty())
        return waiting;
    return tr("%1\n\nNot saved yet:\n%2\n\nIf you quit now, their latest changes are lost.",
              "the line above, then the files not saved")
        .arg(waiting, files.join(QLatin1Char('\n')));
}

StoreWriterWait::Answer StoreWriterWait::beforeQuit()
{
    if (!anyBusy())
        return Finished;
    // Everything the handlers below touch lives in this frame; they are connected with `loop` as
    // context, so they go with it.
    QEventLoop loop;
    Answer answer = Finished;
    QPointer<QMessageBox> box;
    QTimer shortly;
    shortly.setSingleShot(true);
    QTimer refresh;
    refresh.setInterval(1000);
    // Set when the writers fell idle, not when something else ended the loop.
    bool fellIdle = false;
    for (StoreWriter* writer : writers()) {
        QObject::connect(writer, &StoreWriter::idle, &loop, [&loop, &fellIdle] {
            if (anyBusy())
                return;
            fellIdle = true;
            loop.quit();
        });
    }
    QObject::connect(&refresh, &QTimer::timeout, &loop, [&box] {
        if (box)
            box->setText(text());
    });
    // Built only once quietWait ms passed without the writers falling idle. open() returns at
    // once, so the loop keeps handling the writers' idle signals while the box shows.
    QObject::connect(&shortly, &QTimer::timeout, &loop, [&] {
        box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Vorenda"), text(), QMessageBox::NoButton);
        QuestionStacking::placeAbove(box, nullptr);
        QSet<QChar> letters;
        QAbstractButton* quit =
            box->addButton(AccessLetters::withLetter(tr("Quit Anyway"), letters), QMessageBox::ActionRole);
        QAbstractButton* cancel =
            box->addButton(AccessLetters::withLetter(tr("Cancel"), letters), QMessageBox::RejectRole);
        box->setDefaultButton(qobject_cast<QPushButton*>(cancel));
        box->setEscapeButton(cancel);
        // Any way of closing the box other than the Quit Anyway button counts as Cancelled.
        QObject::connect(box, &QMessageBox::finished, &loop, [&box, &answer, &loop, quit] {
            answer = box && box->clickedButton() == quit ? QuitAnyway : Cancelled;
            loop.quit();
        });
        box->open();
        refresh.start();
    });
    shortly.start(quietWait);
    // A job handed over as the writers fell idle (the lock's next refresh) is waited for too.
    do {
        fellIdle = false;
        loop.exec();
    } while (answer == Finished && fellIdle && anyBusy());
    // Deleting a null QPointer does nothing; a box that was shown closes with the wait.
    delete box;
    // The loop ended without an answer and without idleness while a writer still works: the quit
    // does not go on.
    if (answer == Finished && anyBusy())
        answer = Cancelled;
    if (answer == QuitAnyway) {
        // From here on, atSessionEnd and releaseStore no longer wait on the writers.
        abandoned = true;
        logNotSaved();
    }
    return answer;
}

bool StoreWriterWait::atSessionEnd()
{
    if (abandoned)
        return false;
    bool finished = true;
    // `finished` comes last in the condition so that a silent first writer does not keep the
    // second from being waited for.
    for (StoreWriter* writer : writers())
        finished = waitedFor(*writer, silence) && finished;
    if (finished)
        return true;
    abandoned = true;
    logNotSaved();
    return false;
}

int StoreWriterWait::releaseStore(int status)
{
    StoreWriter& writer = StoreWriter::ofProcess();
    if (!writer.isStarted())
        return status;
    if (!abandoned) {
        // The unlock goes to the writer like any other job, so the GUI thread itself never waits
        // on the store.
        writer.submit(QStringLiteral("StoreWriterWait:unlock"), [] { StoreLock::ofProcess().unlock(); });
        if (waitedFor(writer, silence))
            return status;
        logNotSaved();
    }
    // What ends the program in order (the lock's own end among it) would wait on the store.
    VorendaGlobal::addToLog(QStringLiteral("StoreWriterWait: The store does not answer; the program ends without "
                                           "giving its lock back"));
    // _exit does not flush the stdio buffers, so what was written to them is flushed first.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(status);
}

void StoreWriterWait::logNotSaved()
{
    const QStringList keys = allWaitingKeys();
    VorendaGlobal::addToLog(QStringLiteral("StoreWriterWait: Quit without waiting for the store; not saved: %1")
                                .arg(keys.join(QStringLiteral(", "))));
    qWarning("Vorenda: quit without waiting for the store folder; not saved: %s",
             qPrintable(keys.join(QStringLiteral(", "))));
}
