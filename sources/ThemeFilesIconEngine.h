#pragma once

#include "SystemPictureFile.h"

#include <QIconEngine>
#include <QMap>
#include <QPixmap>

// An icon of a system theme's picture files, one for each size it has, read and checked
// when found (SystemPictureFile): a file's bytes are decoded when a size it serves is
// first asked for, not before (a theme holds files of many sizes, and thousands of
// items show a few sizes of a few icons).
class ThemeFilesIconEngine : public QIconEngine
{
public:
    // `files` by the side of the size each serves.
    explicit ThemeFilesIconEngine(const QMap<int, SystemPictureFile>& files);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    // The picture of the file for `side`: the smallest at least that large, else the largest.
    QPixmap source(int side);

    QMap<int, SystemPictureFile> files;
    QMap<int, QPixmap> decoded;
    // Pictures as given, by size and mode: the same few are asked again and again.
    QMap<quint64, QPixmap> given;
};
