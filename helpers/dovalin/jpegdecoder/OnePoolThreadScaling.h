#pragma once

#include <QImage>
#include <QSize>

// `picture` smoothly scaled to `target` (aspect ratio ignored) on one thread of Qt's
// global pool, to the pixels QImage::scaled() gives. Qt 5.15's smooth scaling
// (qSmoothScaleImage) shares a picture of more than 128 K pixels out to the threads of
// the global pool, starting them as needed, unless it is called on one of them: that
// check, which keeps a pool thread from waiting for the pool, is what this relies on.
// In a process as new as the own decoder's, each thread started costs more than the
// part of the scaling it would do. A later Qt that drops the check shows in the test.
QImage scaledOnOnePoolThread(const QImage& picture, const QSize& target);
