#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include <sys/mount.h>
#include <unistd.h>

// A folder shown on another through a FUSE server (bindfs) that can be paused, as a
// network store whose server is gone: a thread that asks it waits until it answers.
// Needs root, bindfs and /dev/fuse: mount() says what is missing. While paused, a
// watchdog resumes it after a long time, so that a test that hangs on it fails instead.
class PausableMount
{
public:
    ~PausableMount()
    {
        resume();
        if (mountedOn.isEmpty())
            return;
        // A worker left waiting ends once answered.
        (void)QTest::qWaitFor([] { return !waitsOnFuse(); }, 60000);
        ::umount2(QFile::encodeName(mountedOn).constData(), MNT_DETACH);
        if (!server.waitForFinished(30000))
            server.kill();
        server.waitForFinished();
    }

    // Shows `real` on `on`; empty when mounted, else why not.
    QString mount(const QString& real, const QString& on)
    {
        if (::geteuid() != 0)
            return QStringLiteral("a FUSE mount needs root");
        const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        if (bindfs.isEmpty() || ::access("/dev/fuse", R_OK | W_OK) != 0)
            return QStringLiteral("FUSE is missing here: needs bindfs and /dev/fuse");
        const QString target = QDir::cleanPath(on);
        server.setProcessChannelMode(QProcess::ForwardedChannels);
        server.start(bindfs, {QStringLiteral("-f"), real, target});
        const auto isMounted = [&] {
            QFile table(QStringLiteral("/proc/self/mountinfo"));
            return table.open(QIODevice::ReadOnly)
                && table.readAll().contains(' ' + QFile::encodeName(target) + ' ');
        };
        (void)QTest::qWaitFor([&] { return isMounted() || server.state() == QProcess::NotRunning; }, 60000);
        if (!isMounted())
            return QStringLiteral("bindfs cannot mount here");
        mountedOn = target;
        return QString();
    }

    bool pause()
    {
        if (::kill(pid_t(server.processId()), SIGSTOP) != 0
            || !QTest::qWaitFor([&] { return isPaused(); }, 30000))
            return false;
        const qint64 pid = server.processId();
        watchdog = std::thread([this, pid] {
            std::unique_lock<std::mutex> lock(mutex);
            // A hang the test could not end: the server answers, and the test fails.
            resumed.wait_for(lock, std::chrono::minutes(2), [this] { return answering; });
            ::kill(pid_t(pid), SIGCONT);
        });
        return true;
    }

    void resume()
    {
        if (!watchdog.joinable())
            return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            answering = true;
        }
        resumed.notify_all();
        watchdog.join();
        answering = false;
    }

    // Paused still: nothing resumed it, the watchdog neither.
    bool isPaused() const { return processState(server.processId()) == 'T'; }

    // Whether a thread of this process waits for an answer of a FUSE server.
    static bool waitsOnFuse()
    {
        const QString tasks = QStringLiteral("/proc/self/task");
        for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile stack(tasks + QLatin1Char('/') + task + QStringLiteral("/stack"));
            if (stack.open(QIODevice::ReadOnly) && stack.readAll().contains("fuse"))
                return true;
        }
        return false;
    }

private:
    // The state letter of process `pid` ('T' stopped), '?' when it runs no more.
    static char processState(qint64 pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return '?';
        const QByteArray line = stat.readAll();
        const int end = line.lastIndexOf(')');
        return end >= 0 && end + 2 < line.size() ? line.at(end + 2) : '?';
    }

    QProcess server;
    QString mountedOn;
    std::thread watchdog;
    std::mutex mutex;
    std::condition_variable resumed;
    bool answering = false;
};
