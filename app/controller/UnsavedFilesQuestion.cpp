#include "UnsavedFilesQuestion.h"

#include "FailedSaves.h"
#include "FailedSavesHold.h"
#include "FileErrorText.h"
#include "MessageDialog.h"

#include <cerrno>
#include <cstring>

namespace {

// Whether `reason` says one of `codes`: in our words, as the failed saves keep it, or
// in the system's (Qt words some codes in English of its own, the C library in the
// system's language).
bool saysOneOf(const QString& reason, std::initializer_list<int> codes)
{
    for (const int code : codes) {
        if (reason.contains(FileErrorText::forCode(code), Qt::CaseInsensitive)
            || reason.contains(qt_error_string(code), Qt::CaseInsensitive)
            || reason.contains(QString::fromLocal8Bit(std::strerror(code)), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

bool UnsavedFilesQuestion::saveBeforeQuit(const std::function<void()>& saveAll)
{
    FailedSaves& failures = FailedSaves::instance();
    // The question names every failing file: no message of its own on top.
    const FailedSavesHold hold;
    for (;;) {
        saveAll();
        if (failures.isEmpty())
            break;
        failures.markAllTold();
        const QString text = tr("These files could not be saved:\n\n%1\n\nIf you quit now, their latest changes are "
                                "lost. %2")
                                 .arg(failures.describe().join(QLatin1Char('\n')), advice(failures.reasons()));
        enum { TryAgain, QuitAnyway, Cancel };
        const int answer = MessageDialog().choose(nullptr, text, MessageDialog::Warning,
                                                  {tr("Try Again"), tr("Quit Anyway"), tr("Cancel")}, Cancel);
        if (answer == QuitAnyway)
            return true;
        if (answer != TryAgain)
            return false;
    }
    return true;
}

QString UnsavedFilesQuestion::advice(const QStringList& reasons)
{
    bool full = false;
    bool denied = false;
    bool readOnly = false;
    bool other = false;
    for (const QString& reason : reasons) {
        if (saysOneOf(reason, {ENOSPC, EDQUOT}))
            full = true;
        else if (saysOneOf(reason, {EACCES, EPERM}))
            denied = true;
        else if (saysOneOf(reason, {EROFS}))
            readOnly = true;
        else
            other = true;
    }
    QStringList sentences;
    if (full)
        sentences << tr("Make room on the disk, then try again.");
    if (denied)
        sentences << tr("Give yourself the right to write to these files and their folders, then try again.");
    if (readOnly)
        sentences << tr("The file system is mounted read-only: make it writable, then try again.");
    if (other || sentences.isEmpty())
        sentences << tr("Remove the cause, then try again.");
    return sentences.join(QLatin1Char(' '));
}
