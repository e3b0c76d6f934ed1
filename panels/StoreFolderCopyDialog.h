#pragma once

#include "ui_StoreFolderCopyDialog.h"

#include <QDialog>

class StoreFolderCopyThread;

// The small window that shows how far a copy of the store folder has come, with Cancel.
// It is application-modal but runs no event loop of its own: the program goes on
// drawing and answering while the copy runs on its worker thread, and no window can
// change the store being copied. Cancel, Escape and the window's close stop the copy at
// its next file; the window stays until the copy is taken back, then closes itself.
class StoreFolderCopyDialog : public QDialog, public Ui_StoreFolderCopyDialogClass
{
    Q_OBJECT

public:
    explicit StoreFolderCopyDialog(QWidget* parent = nullptr);
    ~StoreFolderCopyDialog() override;

    // Shows the window and starts copying `from` to `to`; copyEnded() follows once.
    void start(const QString& from, const QString& to);
    StoreFolderCopyThread* copier() const { return worker; }

signals:
    // The copy has ended and the window is closed: `complete` as StoreFolderCopyThread::ended().
    void copyEnded(bool complete);

public slots:
    // Cancels the copy; the window closes once it is undone.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showProgress(int done, int total);
    void onEnded(bool complete);

    StoreFolderCopyThread* worker = nullptr;
    bool ended = false;
};
