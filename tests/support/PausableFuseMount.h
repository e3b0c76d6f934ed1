#pragma once

#include <QProcess>
#include <QString>

// A folder on a FUSE mount (bindfs of another folder) whose server can be paused with
// SIGSTOP, as a network or FUSE server that stops answering: every call on the mount then
// waits until it is resumed. Needs root, bindfs and /dev/fuse.
class PausableFuseMount
{
public:
    PausableFuseMount() = default;
    ~PausableFuseMount();
    PausableFuseMount(const PausableFuseMount&) = delete;
    PausableFuseMount& operator=(const PausableFuseMount&) = delete;

    // Mounts `real` (made empty) on `mountPoint`; empty when mounted, else why it cannot
    // be here, for a test to skip with.
    QString mount(const QString& real, const QString& mountPoint);
    // SIGSTOP, and waits until the server is stopped.
    bool pause();
    bool resume();
    bool isPaused() const;
    // Resumes the server, detaches the mount and ends the server.
    void unmount();

    // Whether a thread of process `pid` waits for an answer of a FUSE server.
    static bool waitsOnFuse(qint64 pid);
    // The state letter of process `pid` ('T' stopped), '?' when it runs no more.
    static char processState(qint64 pid);

private:
    QProcess server;
    QString mountedOn;
};
