/*
 * Runs the final save round of a quit the user asked for, and asks what to do while files still
 * fail. Each pass of saveBeforeQuit saves everything, waits for the store writer's verdict and
 * then reads FailedSaves. If failures remain, a warning names them and adds the advice built from
 * their error numbers.
 */
#include "UnsavedFilesQuestion.h"

#include "FailedSaves.h"
#include "FailedSavesHold.h"
#include "MessageDialog.h"
#include "StoreWriterWait.h"

#include <cerrno>

bool UnsavedFilesQuestion::saveBeforeQuit(const std::function<void()>& saveAll)
{
    FailedSaves& failures = FailedSaves::instance();
    // The question names every failing file: no message of its own on top.
    const FailedSavesHold hold;
    // Only Try Again starts another pass, which saves every file again rather than just the failed
    // ones.
    for (;;) {
        saveAll();
        // The saves end on the writer's thread: a store that does not answer is waited
        // for with a window of its own.
        const StoreWriterWait::Answer waited = StoreWriterWait::beforeQuit();
        if (waited == StoreWriterWait::QuitAnyway)
            return true;
        if (waited == StoreWriterWait::Cancelled)
            return false;
        if (failures.isEmpty())
            break;
        failures.markAllTold();
        const QString text = tr("These files could not be saved:\n\n%1\n\nIf you quit now, their latest changes are "
                                "lost. %2")
                                 .arg(failures.describe().join(QLatin1Char('\n')), advice(failures.errorNumbers()));
        // The values follow the button order, so the index that choose returns maps straight onto
        // them.
        enum { TryAgain, QuitAnyway, Cancel };
        const int answer = MessageDialog().choose(nullptr, text, MessageDialog::Warning,
                                                  {tr("Try Again"), tr("Quit Anyway"), tr("Cancel")}, Cancel);
        if (answer == QuitAnyway)
            return true;
        // Any other index (Cancel, or a window closed without a choice) keeps the program running.
        if (answer != TryAgain)
            return false;
    }
    return true;
}

QString UnsavedFilesQuestion::advice(const QList<int>& errorNumbers)
{
    bool full = false;
    bool denied = false;
    bool readOnly = false;
    bool other = false;
    for (const int errorNumber : errorNumbers) {
        switch (errorNumber) {
        case ENOSPC:
        case EDQUOT:
            full = true;
            break;
        case EACCES:
        case EPERM:
            denied = true;
            break;
        case EROFS:
            readOnly = true;
            break;
        default:
            other = true;
            break;
        }
    }
    QStringList sentences;
    if (full)
        sentences << tr("Make room on the disk, then try again.");
    if (denied)
        sentences << tr("Give yourself the right to write to these files and their folders, then try again.");
    if (readOnly)
        sentences << tr("The file system is mounted read-only: make it writable, then try again.");
    // For the errors {ENOSPC, EIO}, this gives "Make room…" followed by "Remove the cause…". An
    // empty list, or one holding only 0, gives just "Remove the cause…".
    if (other || sentences.isEmpty())
        sentences << tr("Remove the cause, then try again.");
    return sentences.join(QLatin1Char(' '));
}
