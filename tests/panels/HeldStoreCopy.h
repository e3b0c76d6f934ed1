#pragma once

#include "StoreFolderCopyDialog.h"
#include "StoreFolderCopyThread.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <functional>

// Holds a store folder copy on its worker thread after file `at` until the GUI thread
// has shown that file in the copy's window and run `step`: the copy goes on only once its
// progress reached the GUI thread while it ran. Set up before the copy starts.
class HeldStoreCopy : public QObject
{
public:
    HeldStoreCopy(StoreFolderCopyDialog& dialog, int at, std::function<void()> step)
    {
        dialog.copier()->setObserver([this, at](int done, int) {
            if (done != at)
                return;
            // A copy on the GUI thread would wait for itself.
            if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
                onGuiThread = true;
                return;
            }
            released.acquire();
        });
        connect(dialog.progressBar, &QProgressBar::valueChanged, this, [this, at, step](int value) {
            if (value != at || stepped)
                return;
            stepped = true;
            if (step)
                step();
            release();
        });
    }
    void release() { released.release(); }

    std::atomic<bool> onGuiThread {false};
    bool stepped = false;

private:
    QSemaphore released;
};
