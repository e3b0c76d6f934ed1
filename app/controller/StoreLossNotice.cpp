#include "StoreLossNotice.h"

#include "FailedSaves.h"
#include "MessageDialog.h"
#include "StoreCopyBeside.h"
#include "StoreCopyWait.h"
#include "StoreLossText.h"
#include "StoreWriter.h"
#include "StoreWriterWait.h"
#include "VorendaGlobal.h"
#include "VorendaMain.h"
#include "VorendaShelf.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QSysInfo>
#include <QTimer>

StoreLossNotice::StoreLossNotice(VorendaMain* controller)
    : controller(controller)
{
    // Found on whichever thread wrote; told here, once the program is idle.
    connect(&StoreOwner::ofProcess(), &StoreOwner::lossChanged, this, &StoreLossNotice::lossChanged,
            Qt::QueuedConnection);
}

void StoreLossNotice::lossChanged()
{
    const StoreOwner& store = StoreOwner::ofProcess();
    const StoreOwner::Loss loss = store.loss();
    if (loss == StoreOwner::NoLoss) {
        if (told != StoreOwner::NoLoss)
            VorendaGlobal::addToLog(
                QStringLiteral("StoreLossNotice: \"%1\" is back; what waits is saved").arg(store.folder()));
        told = StoreOwner::NoLoss;
        withdrawNotice();
        return;
    }
    if (!telling)
        QTimer::singleShot(0, this, &StoreLossNotice::tell);
}

void StoreLossNotice::tell()
{
    if (telling)
        return;
    const StoreOwner& store = StoreOwner::ofProcess();
    const StoreOwner::Loss loss = store.loss();
    // Each loss once: the store back and gone again is a new one. While it is away, a
    // new cause (a server that ended, then its mount removed) is no new loss; the bar
    // names the cause of now. Only its being taken is told on top.
    if (loss == StoreOwner::NoLoss || loss == told || VorendaGlobal::quitting
        || (told != StoreOwner::NoLoss && loss != StoreOwner::Taken))
        return;
    told = loss;
    telling = true;
    const QString folder = store.folder();
    const QString host = loss == StoreOwner::Taken ? store.lockHolderHost() : QString();
    const int error = store.lossReason();
    VorendaGlobal::addToLog(QStringLiteral("StoreLossNotice: %1").arg(StoreLossText::reason(loss, folder, host, error)));
    if (loss == StoreOwner::Taken) {
        askAboutTakenStore(folder, host);
        return;
    }
    // Told without waiting: a question the user is answering meanwhile goes on when it is
    // answered, not when this is. Once read, a loss that changed under it is told.
    shown = StoreLossText::message(loss, folder, QString(), error);
    const QPointer<StoreLossNotice> self(this);
    MessageDialog::tellLater(nullptr, shown, MessageDialog::Warning, [self] {
        if (!self)
            return;
        self->shown.clear();
        self->telling = false;
        self->tell();
    });
}

void StoreLossNotice::withdrawNotice()
{
    if (shown.isEmpty())
        return;
    // What it said is over: the store is back, and what waited is being saved.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box && box->text() == shown)
            box->reject();
    }
}

void StoreLossNotice::askAboutTakenStore(const QString& folder, const QString& host)
{
    const QPointer<StoreLossNotice> self(this);
    MessageDialog::chooseLater(nullptr, StoreLossText::message(StoreOwner::Taken, folder, host), MessageDialog::Warning,
                               {tr("Keep a Copy"), tr("Quit")}, -1, [self, folder, host](int answer) {
                                   if (!self)
                                       return;
                                   self->takenStoreAnswered(answer, folder, host);
                                   if (self)
                                       self->telling = false;
                               });
}

void StoreLossNotice::takenStoreAnswered(int answer, const QString& folder, const QString& host)
{
    enum { KeepCopy, Quit };
    if (answer == KeepCopy) {
        keepCopy(folder, host);
        return;
    }
    if (answer == Quit) {
        // Nothing more is saved into the store: what waits is lost, as the message said.
        VorendaGlobal::addToLog(QStringLiteral("StoreLossNotice: Quit, as the store is another session's"));
        VorendaGlobal::quitting = true;
        QCoreApplication::quit();
    }
}

void StoreLossNotice::keepCopy(const QString& folder, const QString& host)
{
    QStringList ids;
    for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
        ids << shelf->id;
        // A change still waiting for its save goes into the copy: none is left to fail
        // after it.
        shelf->saveIfPending();
    }
    // Their refusals come back from the writer before the copy counts them as kept.
    StoreWriter::ofProcess().waitUntilIdle(StoreWriterWait::silence);
    for (;;) {
        if (!controller)
            return;
        QString error;
        QString kept;
        const QByteArray list = controller->mainListBytes(ids);
        StoreCopyBeside::Contents contents;
        // The bytes are made here; the copy is written on a thread of its own.
        if (StoreCopyBeside::gather(list, &contents, &error)) {
            const StoreCopyWait::Answer copied =
                StoreCopyWait::keep(folder, QSysInfo::machineHostName(), contents, &kept, &error);
            if (copied == StoreCopyWait::QuitAnyway || copied == StoreCopyWait::Unfinished || !controller)
                return;
        }
        if (!kept.isEmpty()) {
            VorendaGlobal::addToLog(QStringLiteral("StoreLossNotice: The cabinets were kept in \"%1\"").arg(kept));
            // What waited for the store is in the copy.
            controller->listKept(ids, list);
            FailedSaves& failures = FailedSaves::instance();
            for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
                failures.saved(QDir(VorendaGlobal::getDataLocation()).absoluteFilePath(shelf->fileName));
                shelf->updateStatusLabel();
            }
            MessageDialog().exec(nullptr,
                                 tr("Your cabinets as they are here were kept in the new folder %1.\n\nThis Vorenda "
                                    "saves nothing more into the Store Folder %2, which Vorenda %3 uses now.",
                                    "the new folder, the store folder, then where it is in use")
                                     .arg(QDir::toNativeSeparators(kept), QDir::toNativeSeparators(folder),
                                          StoreLossText::where(host)),
                                 MessageDialog::Information, MessageDialog::OkButton);
            return;
        }
        VorendaGlobal::addToLog(QStringLiteral("StoreLossNotice: The cabinets could not be kept beside \"%1\": %2")
                                    .arg(folder, error));
        enum { TryAgain, Quit, GoOn };
        const int answer = MessageDialog().choose(
            nullptr,
            tr("Your cabinets could not be kept beside the Store Folder %1:\n%2\n\nIf you quit now, their latest "
               "changes are lost.")
                .arg(QDir::toNativeSeparators(folder), error),
            MessageDialog::Warning, {tr("Try Again"), tr("Quit Anyway"), tr("Cancel")}, GoOn);
        if (answer == Quit) {
            VorendaGlobal::quitting = true;
            QCoreApplication::quit();
        }
        if (answer != TryAgain)
            return;
    }
}
