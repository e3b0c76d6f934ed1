#pragma once

#include <QString>
#include <QStringList>

// An ext4 drive of a few megabytes made in an image file, plugged in through a loop
// device and mounted, as a USB stick is: pulled out (a lazy unmount, as a desktop does
// when a stick goes, with the old device still held by whoever has a file open on it)
// and plugged in again through a NEW loop device at the same mount point. Needs root and
// the namespaces of SmallFilesystem (the mounts stay the test process's); reason() tells
// why it could not be made, for the test to skip with.
class LoopDrive
{
public:
    // Makes the image `image` (ext4, `megabytes` large).
    LoopDrive(const QString& image, int megabytes = 16);
    ~LoopDrive();
    LoopDrive(const LoopDrive&) = delete;
    LoopDrive& operator=(const LoopDrive&) = delete;

    // Attaches the image to a free loop device and mounts it on the existing folder `at`.
    bool plugIn(const QString& at);
    // Unmounts it lazily, after its writes reached the image; the loop device stays
    // attached while anything holds it.
    void pullOut();
    // The loop device it was last plugged in through.
    QString device() const { return devices.isEmpty() ? QString() : devices.last(); }
    QString reason() const { return why; }

private:
    QString image;
    QString mountedOn;
    QStringList devices;
    QString why;
};
