#include "SingleInstanceLock.h"

#include "LockHolderRecord.h"
#include "RuntimeFolder.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Room for any record: a host name has 64 bytes at the most.
const int recordSize = 512;

} // namespace

SingleInstanceLock::~SingleInstanceLock()
{
    if (fd >= 0)
        ::close(fd);
}

SingleInstanceLock::Result SingleInstanceLock::tryLock(const QString& name)
{
    if (fd >= 0)
        return Locked;
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return Unavailable;
    lockPath = folder + name;
    const QByteArray native = QFile::encodeName(lockPath);
    // Never through a link: the folder is private, so one there is not ours.
    const int handle = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (handle < 0)
        return Unavailable;
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        // Only "would block" says that another process holds it.
        const bool held = errno == EWOULDBLOCK;
        ::close(handle);
        return held ? HeldElsewhere : Unavailable;
    }
    // Granted: but a file system may grant it falsely, so the record of the last holder
    // decides too. The runtime folder is this computer's: a holder is a process here.
    if (LockHolderRecord::readFrom(handle).namesLiveProcessHere()) {
        ::close(handle);
        return HeldElsewhere;
    }
    // Written in one piece of a fixed size over the last one, never cut short first: a
    // start that reads it meanwhile finds a whole record. Information only where it fails.
    QByteArray record = LockHolderRecord::ofThisProcess().text();
    record.append(recordSize - record.size(), '\n');
    if (::pwrite(handle, record.constData(), size_t(record.size()), 0) == record.size())
        static_cast<void>(::ftruncate(handle, recordSize));
    fd = handle;
    return Locked;
}
