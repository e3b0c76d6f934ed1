// Preloaded into a program a test starts (UnsyncableDisk.h): fsync() and fdatasync()
// of the files inside the folder that VORENDA_UNSYNCABLE_FOLDER names fail as those of a
// file system that finds no room only when the data reaches the disk (a network one),
// after every write was taken. Every other file is synced as usual.

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

bool unsyncable(int fd)
{
    const char* folder = std::getenv("VORENDA_UNSYNCABLE_FOLDER");
    if (!folder || !*folder)
        return false;
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length <= 0)
        return false;
    target[length] = '\0';
    const size_t folderLength = std::strlen(folder);
    return std::strncmp(target, folder, folderLength) == 0 && target[folderLength] == '/';
}

using SyncFunction = int (*)(int);

int sync(const char* name, int fd)
{
    if (unsyncable(fd)) {
        errno = ENOSPC;
        return -1;
    }
    const auto system = reinterpret_cast<SyncFunction>(::dlsym(RTLD_NEXT, name));
    return system ? system(fd) : 0;
}

} // namespace

extern "C" int fsync(int fd)
{
    return sync("fsync", fd);
}

extern "C" int fdatasync(int fd)
{
    return sync("fdatasync", fd);
}
