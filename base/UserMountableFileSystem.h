#pragma once

#include <QString>

#include <sys/stat.h>

// Whether a file lies on a file system that an ordinary user can mount or fill, whose
// files report whatever owner and modes its mounter likes: FUSE (bindfs can show a
// user's folder as root's), anything mounted nosuid or nodev (as removable media, a
// user's fstab mount and FUSE are), a mount under /media or /run/media, and a block
// device the kernel marks removable. A file there counts as the user's, whatever owner
// it shows. The system's own file systems (the root, /usr) are none of these.
namespace UserMountableFileSystem {

// Why the file system of the open file or folder `fd` (an O_PATH descriptor will do) is
// one a user can mount or fill, such as "a FUSE file system"; empty when it is not.
// What /proc/self/mountinfo and /sys tell of a device is kept until the mount table
// changes, so a call costs two system calls once a device is known.
QString reason(int fd);
// The same where the caller has the status of `fd` (its fstat) already.
QString reason(int fd, const struct stat& status);

} // namespace UserMountableFileSystem
