/*
 * Builds an ext4 image file in the constructor, attaches it to a loop device and mounts it in
 * plugIn, lazily unmounts it in pullOut, and in the destructor detaches every loop device it used
 * and deletes the image. Failures leave their reason in `why`; once the constructor has set it,
 * plugIn refuses at once. Each plugIn attaches a fresh loop device and appends it to `devices`, so
 * the destructor detaches all of them, not just the last. Outside commands go through run, which
 * puts the command line, its standard error and Qt's error string into `why`.
 */
#include "LoopDrive.h"

#include "SmallFilesystem.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Runs `program` to its end; its standard output, or a null string (with `why` set).
QString run(const QString& program, const QStringList& arguments, QString* why)
{
    QProcess process;
    process.start(program, arguments);
    // A run that outlasts 60 seconds, crashes or exits non-zero counts as failed, and the result
    // is a null string.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *why = QStringLiteral("%1 %2: %3")
                   .arg(program, arguments.join(QLatin1Char(' ')),
                        QString::fromLocal8Bit(process.readAllStandardError()).trimmed() + process.errorString());
        return QString();
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

} // namespace

LoopDrive::LoopDrive(const QString& image, int megabytes)
    : image(image)
{
    // Checked before anything is made, so without root no image file is created.
    if (::geteuid() != 0) {
        why = QStringLiteral("needs root for loop devices and mounts");
        return;
    }
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(megabytes) * 1024 * 1024)) {
        why = QStringLiteral("cannot make %1: %2").arg(image, file.errorString());
        return;
    }
    file.close();
    if (run(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-F"), image}, &why).isNull())
        return;
}

LoopDrive::~LoopDrive()
{
    // The mount goes first, so the loop devices are detached only after nothing is mounted from
    // them; losetup errors are ignored here.
    pullOut();
    QString ignored;
    for (const QString& device : qAsConst(devices))
        run(QStringLiteral("losetup"), {QStringLiteral("-d"), device}, &ignored);
    QFile::remove(image);
}

bool LoopDrive::plugIn(const QString& at)
{
    if (!why.isEmpty())
        return false;
    // Nothing is attached or mounted unless SmallFilesystem::enterPrivateNamespace succeeds; its
    // reason is copied into `why`.
    if (!SmallFilesystem::enterPrivateNamespace()) {
        why = SmallFilesystem::why();
        return false;
    }
    const QString device = run(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image}, &why);
    if (device.isEmpty())
        return false;
    // Recorded before mounting, so the destructor detaches the device even when the mount below
    // fails.
    devices << device;
    if (::mount(QFile::encodeName(device).constData(), QFile::encodeName(at).constData(), "ext4", MS_NOSUID | MS_NODEV,
                nullptr) != 0) {
        why = QStringLiteral("mounting %1 on %2: %3").arg(device, at, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Set only after a successful mount; pullOut treats it as the flag for being mounted.
    mountedOn = at;
    return true;
}

void LoopDrive::pullOut()
{
    if (mountedOn.isEmpty())
        return;
    // What was written reached the stick: a stick pulled with writes pending comes back
    // damaged, whatever the program does.
    const int fd = ::open(QFile::encodeName(mountedOn).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
    ::umount2(QFile::encodeName(mountedOn).constData(), MNT_DETACH);
    // Cleared so a second pullOut, or the destructor's, does nothing.
    mountedOn.clear();
}
