/*
 * Waits while a lock whose file names a program on another computer is watched, with a window or a
 * line on standard error. A timer asks the lock to look again on the store writer's thread until
 * it reports something other than Watching, the user closes the window, or a termination signal
 * arrives. A stopped watch ends the lock's watching, sets *stopped and reports Unavailable;
 * otherwise the lock's last result is returned.
 */
#include "StoreHolderWatch.h"

#include "StoreWriterCall.h"
#include "StoreWriterWait.h"
#include "TerminationSignals.h"
#include "UnlockedStoreQuestion.h"
#include "VorendaGlobal.h"

#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>

StoreLock::Result StoreHolderWatch::run(StoreLock& lock, const QString& folder, const QString& stopText,
                                        bool* stopped)
{
    *stopped = false;
    // Rounded up to whole seconds: 2500 ms gives (2500 + 999) / 1000 = 3.
    const int seconds = (StoreLock::watchMilliseconds() + 999) / 1000;
    const QString host = lock.holderHost();
    VorendaGlobal::addToLog(QStringLiteral("StoreFolderLock: \"%1\" holds a record of the host \"%2\"; watched for "
                                           "%3 s whether it changes")
                                .arg(folder, host)
                                .arg(seconds));
    std::unique_ptr<QMessageBox> box;
    // Where no window can be shown there is no stop button; only a termination signal or the
    // lock's answer ends the wait.
    if (UnlockedStoreQuestion::canBeAsked()) {
        // The title is the product word in every language.
        box = std::make_unique<QMessageBox>(QMessageBox::Information, QStringLiteral("Vorenda"),
                                            text(folder, host, seconds), QMessageBox::NoButton);
        QPushButton* stop = box->addButton(stopText, QMessageBox::RejectRole);
        box->setDefaultButton(stop);
        box->setEscapeButton(stop);
        box->show();
        box->raise();
        box->activateWindow();
    } else {
        qWarning("Vorenda: the store folder \"%s\" was last used by Vorenda on the computer \"%s\"; waiting %d s to "
                 "see whether it still runs there.",
                 qPrintable(folder), qPrintable(host), seconds);
    }

    // Stays Watching until a look reports otherwise; a look the writer could not run leaves it
    // unchanged, and the watch goes on.
    StoreLock::Result result = StoreLock::Watching;
    bool looking = false;
    QEventLoop loop;
    QTimer look;
    // Looked at often enough to stop soon after the watch is over.
    look.setInterval(qBound(10, LockHolderRecord::refreshMilliseconds() / 8, 1000));
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (TerminationSignals::requested()) {
            *stopped = true;
            loop.quit();
            return;
        }
        // On the writer, which alone waits on a store; a look still running is not doubled.
        if (looking)
            return;
        // True only while the call below runs; a timeout handled during that call returns early
        // above.
        looking = true;
        auto seen = std::make_shared<StoreLock::Result>(StoreLock::Watching);
        StoreLock* watched = &lock;
        const bool ran = StoreWriterCall::run(
            QStringLiteral("StoreHolderWatch:look"), [watched, seen] { *seen = watched->lookAgain(); },
            StoreWriterWait::silence);
        looking = false;
        if (ran)
            result = *seen;
        if (result != StoreLock::Watching)
            loop.quit();
    });
    // Any end of the box, by its stop button or Escape, counts as stopped.
    if (box)
        QObject::connect(box.get(), &QMessageBox::finished, &loop, [&] {
            *stopped = true;
            loop.quit();
        });
    look.start();
    loop.exec();
    if (box)
        box->disconnect(&loop);
    // A termination signal quits the application's loops, this one too, before the timer
    // sees it.
    if (TerminationSignals::requested())
        *stopped = true;
    if (*stopped) {
        // Callers read *stopped before the result: take() then quits, and follow() treats the
        // folder as held elsewhere.
        lock.stopWatching();
        VorendaGlobal::addToLog(QStringLiteral("StoreFolderLock: The watch of \"%1\" was stopped").arg(folder));
        return StoreLock::Unavailable;
    }
    return result;
}

QString StoreHolderWatch::text(const QString& folder, const QString& host, int seconds)
{
    return tr("The Store Folder %1 was last used by Vorenda on the computer \"%2\", which has not given it up.\n\n"
              "Vorenda watches for %n second(s) whether it still runs there, and starts once it sees that it "
              "does not.",
              "the folder, then the computer", seconds)
        .arg(QDir::toNativeSeparators(folder), host);
}
