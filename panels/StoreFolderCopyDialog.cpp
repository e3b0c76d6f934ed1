/*
 * Runs the progress window of a store-folder copy. start() shows the window and starts the worker.
 * The worker's progressed signal fills the bar and labels, and its ended signal hides the window
 * and passes the result on as copyEnded. Until ended is set, Cancel, Escape and closing the window
 * only ask the worker to cancel.
 */
#include "StoreFolderCopyDialog.h"

#include "QuestionStacking.h"
#include "StoreFolderCopyThread.h"

#include <QCloseEvent>
#include <QDir>
#include <QIcon>

StoreFolderCopyDialog::StoreFolderCopyDialog(QWidget* parent)
    : QDialog(parent)
    , worker(new StoreFolderCopyThread(this))
{
    setupUi(this);
    setWindowIcon(QIcon());
    setWindowModality(Qt::ApplicationModal);
    connect(cancelButton, &QPushButton::clicked, this, &StoreFolderCopyDialog::reject);
    connect(worker, &StoreFolderCopyThread::progressed, this, &StoreFolderCopyDialog::showProgress);
    connect(worker, &StoreFolderCopyThread::ended, this, &StoreFolderCopyDialog::onEnded);
}

StoreFolderCopyDialog::~StoreFolderCopyDialog() = default;

void StoreFolderCopyDialog::start(const QString& from, const QString& to)
{
    targetLabel->setText(QDir::toNativeSeparators(to));
    QuestionStacking::placePanel(this, parentWidget());
    show();
    worker->startCopy(from, to);
}

void StoreFolderCopyDialog::reject()
{
    if (ended) {
        QDialog::reject();
        return;
    }
    // A second Cancel, such as Escape pressed while the button is disabled, changes nothing.
    if (worker->wasCancelled())
        return;
    worker->cancel();
    cancelButton->setEnabled(false);
    stepLabel->setText(tr("Cancelling: what was copied is being removed from the new location..."));
}

void StoreFolderCopyDialog::closeEvent(QCloseEvent* event)
{
    if (ended) {
        QDialog::closeEvent(event);
        return;
    }
    // Ignored so the window stays open until the worker reports that it has ended.
    event->ignore();
    reject();
}

void StoreFolderCopyDialog::showProgress(int done, int total)
{
    progressBar->setMaximum(total);
    progressBar->setValue(done);
    // %n takes its plural form from total and %1 is the count done, as in "3 of 10 files copied".
    countLabel->setText(tr("%1 of %n file(s) copied", nullptr, total).arg(done));
    if (done == total && !worker->wasCancelled())
        stepLabel->setText(tr("Writing the copy to the disk..."));
}

void StoreFolderCopyDialog::onEnded(bool complete)
{
    ended = true;
    hide();
    emit copyEnded(complete);
}
