/*
 * Runs QImage's smooth scaling as one task on Qt's global pool and blocks the caller until it is
 * done; on a pool thread it scales directly.
 */
#include "OnePoolThreadScaling.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

QImage scaledOnOnePoolThread(const QImage& picture, const QSize& target)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool || pool->contains(QThread::currentThread()))
        return picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage scaled;
    QSemaphore done;
    pool->start([&] {
        scaled = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        done.release();
    });
    // The task captures locals by reference, so the wait must finish before they go out of scope.
    done.acquire();
    return scaled;
}
