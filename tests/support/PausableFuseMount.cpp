/*
 * Mounts a folder through a bindfs process kept in the foreground, so that stopping it with
 * SIGSTOP makes calls on the mount block until SIGCONT. Mounting is confirmed by reading
 * /proc/self/mountinfo, and the stop by reading the process state from /proc/<pid>/stat. unmount,
 * also run by the destructor, resumes the server before it detaches the mount and waits for the
 * server to exit.
 */
#include "PausableFuseMount.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <sys/mount.h>
#include <unistd.h>

PausableFuseMount::~PausableFuseMount()
{
    unmount();
}

QString PausableFuseMount::mount(const QString& real, const QString& mountPoint)
{
    if (::geteuid() != 0)
        return QStringLiteral("a FUSE mount needs root");
    const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
    if (bindfs.isEmpty() || ::access("/dev/fuse", R_OK | W_OK) != 0)
        return QStringLiteral("FUSE is missing here: needs bindfs and /dev/fuse");
    // The real folder is removed and made again, so each mount starts empty.
    QDir(real).removeRecursively();
    if (!QDir().mkpath(real) || !QDir().mkpath(mountPoint))
        return QStringLiteral("cannot make %1 or %2").arg(real, mountPoint);
    server.setProcessChannelMode(QProcess::ForwardedChannels);
    // With -f, bindfs stays in the foreground, so `server` is the FUSE server itself, and pause
    // and isPaused act on its process id.
    server.start(bindfs, {QStringLiteral("-f"), real, mountPoint});
    // mountinfo puts the mount point between spaces, and cleanPath drops a trailing slash, so
    // "/mnt/x/" is matched as " /mnt/x ".
    const auto isMounted = [&] {
        QFile table(QStringLiteral("/proc/self/mountinfo"));
        return table.open(QIODevice::ReadOnly)
            && table.readAll().contains(' ' + QFile::encodeName(QDir::cleanPath(mountPoint)) + ' ');
    };
    (void)QTest::qWaitFor([&] { return isMounted() || server.state() == QProcess::NotRunning; }, 60000);
    // The wait also ends when bindfs exits, so the mount is checked once more after it.
    if (!isMounted())
        return QStringLiteral("bindfs cannot mount here");
    mountedOn = mountPoint;
    return QString();
}

bool PausableFuseMount::pause()
{
    if (server.state() != QProcess::NotRunning && ::kill(pid_t(server.processId()), SIGSTOP) == 0
        && QTest::qWaitFor([&] { return isPaused(); }, 30000))
        return true;
    qWarning("the FUSE server could not be stopped");
    return false;
}

bool PausableFuseMount::resume()
{
    return server.state() != QProcess::NotRunning && ::kill(pid_t(server.processId()), SIGCONT) == 0;
}

bool PausableFuseMount::isPaused() const
{
    return server.state() != QProcess::NotRunning && processState(server.processId()) == 'T';
}

void PausableFuseMount::unmount()
{
    // A stopped server could neither answer the detach nor exit, and waitForFinished would wait
    // out its 30 seconds.
    if (server.state() != QProcess::NotRunning)
        ::kill(pid_t(server.processId()), SIGCONT);
    if (!mountedOn.isEmpty()) {
        ::umount2(QFile::encodeName(mountedOn).constData(), MNT_DETACH);
        mountedOn.clear();
    }
    if (server.state() != QProcess::NotRunning && !server.waitForFinished(30000))
        server.kill();
    server.waitForFinished();
}

char PausableFuseMount::processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return '?';
    const QByteArray line = stat.readAll();
    // The command name in parentheses may itself hold ')' or spaces, so the state is read after
    // the last ')': in "42 (bindfs) T ...", it is the byte two past it.
    const int end = line.lastIndexOf(')');
    return end >= 0 && end + 2 < line.size() ? line.at(end + 2) : '?';
}

bool PausableFuseMount::waitsOnFuse(qint64 pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stack(tasks + QLatin1Char('/') + task + QStringLiteral("/stack"));
        if (stack.open(QIODevice::ReadOnly) && stack.readAll().contains("fuse"))
            return true;
    }
    return false;
}
