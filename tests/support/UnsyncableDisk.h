#pragma once

#include "AddressSanitizerBuild.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

// A file system that tells of a lack of room only when the data reaches the disk (a
// network one), which no test can mount: while it lives, the programs a test starts
// (with this process's environment) find that fsync() of every file in `folder` fails
// with "No space left on device", after every write was taken. A save that waits for
// the disk fails there; one that does not, succeeds. Tests using it depend on the
// library vorenda_unsyncabledisk.
class UnsyncableDisk
{
public:
    explicit UnsyncableDisk(const QString& folder)
        : savedPreload(qgetenv("LD_PRELOAD"))
        , savedAsan(qgetenv("ASAN_OPTIONS"))
    {
        const QByteArray library = VORENDA_BUILD_DIR "/tests/libvorenda_unsyncabledisk.so";
        qputenv("LD_PRELOAD", savedPreload.isEmpty() ? library : library + ':' + savedPreload);
        qputenv("VORENDA_UNSYNCABLE_FOLDER", QFile::encodeName(QFileInfo(folder).canonicalFilePath()));
#if VORENDA_ADDRESS_SANITIZER
        // The sanitizer's runtime would want to be the first library loaded.
        qputenv("ASAN_OPTIONS", savedAsan + (savedAsan.isEmpty() ? "" : ":") + "verify_asan_link_order=0");
#endif
    }

    ~UnsyncableDisk()
    {
        restore("LD_PRELOAD", savedPreload);
        restore("ASAN_OPTIONS", savedAsan);
        qunsetenv("VORENDA_UNSYNCABLE_FOLDER");
    }

    UnsyncableDisk(const UnsyncableDisk&) = delete;
    UnsyncableDisk& operator=(const UnsyncableDisk&) = delete;

private:
    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    const QByteArray savedPreload;
    const QByteArray savedAsan;
};
