/*
 * Asks whether to switch to a store found in the chosen folder. A nested event loop waits at most
 * readingMs while StoreListSummary reads that folder's list on another thread. What the list says,
 * or why it is missing, goes into the text of a two-button question.
 */
#include "StoreThereQuestion.h"

#include "MessageDialog.h"
#include "OverrideCursor.h"
#include "StoreListSummary.h"

#include <QDir>
#include <QEventLoop>
#include <QLocale>
#include <QTimer>

#include <optional>

namespace {

QString shown(const QString& folder)
{
    return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

} // namespace

bool StoreThereQuestion::ask(QWidget* parent, const QString& current, const QString& chosen)
{
    std::optional<StoreListSummary> summary;
    {
        // The window goes on answering while the list is read; an answer that comes
        // after the wait finds nobody.
        QEventLoop waiting;
        // The lambda refers to summary and waiting, which end with this block. The QPointer that
        // readLater keeps of this receiver is what stops the lambda from running after the block
        // has ended.
        QObject receiver;
        StoreListSummary::readLater(chosen, &receiver, [&summary, &waiting](const StoreListSummary& read) {
            summary = read;
            waiting.quit();
        });
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &waiting, &QEventLoop::quit);
        bound.start(readingMs);
        const OverrideCursor busy(Qt::BusyCursor);
        waiting.exec();
    }
    QString list;
    if (summary && summary->read) {
        list = tr("Its list of cabinets was last saved on %1 and names %n cabinet(s).",
                  "the date and time the list was saved", summary->cabinets)
                   .arg(QLocale().toString(summary->saved, QLocale::ShortFormat));
    } else {
        // No summary means the timer ran out first; a summary that was not read carries the
        // reader's own error.
        list = tr("Its list of cabinets cannot be read: %1", "why it cannot be read")
                   .arg(summary ? summary->error : tr("its drive does not answer."));
    }
    const QString text =
        tr("The folder %1 holds a store of its own. %2\n\nFrom the next start Vorenda shows the cabinets of that "
           "store in place of the ones shown now. The cabinets shown now are neither copied nor removed: they stay "
           "in the current Store Folder %3.",
           "the chosen folder, what its list of cabinets says, the current store folder")
            .arg(shown(chosen), list, shown(current));
    // The values follow the button order, so index 0 is Use That Store; Cancel is passed as the
    // default choice.
    enum { UseThatStore, Cancel };
    return MessageDialog().choose(parent, text, MessageDialog::Question, {tr("Use That Store"), tr("Cancel")}, Cancel)
        == UseThatStore;
}
