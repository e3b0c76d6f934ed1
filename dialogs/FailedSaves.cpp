#include "FailedSaves.h"

#include "FileErrorText.h"
#include "MessageDialog.h"

#include <QDir>
#include <QTimer>

FailedSaves& FailedSaves::instance()
{
    static FailedSaves* saves = new FailedSaves;
    return *saves;
}

int FailedSaves::indexOf(const QString& path) const
{
    for (int i = 0; i < failures.size(); ++i) {
        if (failures.at(i).path == path)
            return i;
    }
    return -1;
}

QString FailedSaves::Failure::reason() const
{
    return errorNumber != 0 ? FileErrorText::forCode(errorNumber) : FileErrorText::translated(systemReason);
}

void FailedSaves::failed(const QString& path, const QString& what, const QString& systemReason, QWidget* window,
                         const QString& listedAs)
{
    const int errorNumber = FileErrorText::codeOf(systemReason);
    const int index = indexOf(path);
    if (index >= 0) {
        Failure& failure = failures[index];
        failure.what = what;
        failure.listedAs = listedAs.isEmpty() ? what : listedAs;
        failure.systemReason = systemReason;
        failure.errorNumber = errorNumber;
        failure.window = window;
        return;
    }
    failures.append(Failure{path, what, listedAs.isEmpty() ? what : listedAs, systemReason, errorNumber, window, false});
    scheduleMessages();
}

void FailedSaves::withheld(const QString& path, const QString& what, const QString& reason, QWidget* window,
                           const QString& listedAs)
{
    const int index = indexOf(path);
    const bool told = index < 0 || failures.at(index).told;
    failed(path, what, reason, window, listedAs);
    failures[indexOf(path)].told = told;
}

void FailedSaves::saved(const QString& path)
{
    const int index = indexOf(path);
    if (index >= 0)
        failures.removeAt(index);
}

void FailedSaves::storeMoved(const QString& from, const QString& to)
{
    const QString oldFolder = QDir::cleanPath(from) + QLatin1Char('/');
    const QString newFolder = QDir::cleanPath(to) + QLatin1Char('/');
    for (Failure& failure : failures) {
        const QString path = QDir::cleanPath(failure.path);
        if (path.startsWith(oldFolder))
            failure.path = newFolder + path.mid(oldFolder.size());
    }
}

bool FailedSaves::contains(const QString& path) const
{
    return indexOf(path) >= 0;
}

QString FailedSaves::reason(const QString& path) const
{
    const int index = indexOf(path);
    return index >= 0 ? failures.at(index).reason() : QString();
}

QList<int> FailedSaves::errorNumbers() const
{
    QList<int> all;
    for (const Failure& failure : failures)
        all.append(failure.errorNumber);
    return all;
}

QStringList FailedSaves::describe() const
{
    QStringList lines;
    for (const Failure& failure : failures)
        lines.append(tr("%1 (%2): %3").arg(failure.listedAs, failure.path, failure.reason()));
    return lines;
}

void FailedSaves::markAllTold()
{
    for (Failure& failure : failures)
        failure.told = true;
}

QString FailedSaves::folderNotMade(const QString& folder)
{
    return tr("The folder %1 cannot be created.").arg(folder);
}

void FailedSaves::scheduleMessages()
{
    // A save may run inside a window's event handling, or while the program quits:
    // the message waits until the program is idle, and shows one at a time.
    if (holds > 0 || scheduled || telling)
        return;
    scheduled = true;
    QTimer::singleShot(0, this, &FailedSaves::tellPending);
}

void FailedSaves::tellPending()
{
    scheduled = false;
    if (telling)
        return;
    telling = true;
    for (;;) {
        if (holds > 0)
            break;
        // Looked up afresh each time: while a message waits, saves go on.
        int index = -1;
        for (int i = 0; i < failures.size() && index < 0; ++i) {
            if (!failures.at(i).told)
                index = i;
        }
        if (index < 0)
            break;
        Failure& failure = failures[index];
        failure.told = true;
        const QString text = tr("Vorenda could not save %1 to %2:\n%3\n\nThe latest changes are not on the disk yet. "
                                "Vorenda saves them by itself once the cause is removed.")
                                 .arg(failure.what, failure.path, failure.reason());
        const QPointer<QWidget> window = failure.window;
        MessageDialog().exec(window, text, MessageDialog::Warning, MessageDialog::OkButton);
    }
    telling = false;
}
