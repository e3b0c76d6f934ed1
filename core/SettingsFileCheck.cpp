#include "SettingsFileCheck.h"

#include "DamagedFile.h"
#include "RegularFile.h"
#include "RuntimeFolder.h"
#include "SaveFileCommit.h"
#include "SettingsFileEncoding.h"
#include "SettingsWriteBack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>

namespace {

QString userSettingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// The settings file QSettings keeps under `folder` for this program, by Qt's own rule.
QString settingsFileIn(const QString& folder)
{
    return QStringLiteral("%1/%2/%3.conf")
        .arg(folder, QCoreApplication::organizationName(), QCoreApplication::applicationName());
}

void pointSettingsAt(const QString& folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

// Reads the file at `path` into `data`; why not, where it cannot be read.
SettingsFileCheck::Problem readFile(const QString& path, QByteArray& data, int* errorNumber, bool* absent)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0) {
        *errorNumber = errno;
        *absent = errno == ENOENT;
        return *absent ? SettingsFileCheck::NoProblem : SettingsFileCheck::CannotOpen;
    }
    QFile file(path);
    errno = 0;
    if (!openRegularFile(file)) {
        const int openError = errno;
        struct stat target {};
        if (::stat(name.constData(), &target) != 0) {
            *errorNumber = errno;
            return S_ISLNK(entry.st_mode) && errno == ENOENT ? SettingsFileCheck::LinkToNothing
                                                              : SettingsFileCheck::CannotOpen;
        }
        if (S_ISDIR(target.st_mode))
            return SettingsFileCheck::IsFolder;
        if (!S_ISREG(target.st_mode))
            return SettingsFileCheck::NotAFile;
        *errorNumber = openError;
        return SettingsFileCheck::CannotOpen;
    }
    if (file.size() > SettingsFileCheck::largestFile)
        return SettingsFileCheck::TooLarge;
    // One byte more than allowed tells a file that grew since it was measured.
    data = file.read(SettingsFileCheck::largestFile + 1);
    if (file.error() != QFileDevice::NoError) {
        *errorNumber = EIO;
        return SettingsFileCheck::CannotOpen;
    }
    return data.size() > SettingsFileCheck::largestFile ? SettingsFileCheck::TooLarge : SettingsFileCheck::NoProblem;
}

// The folder of this process's copy of the settings, in the runtime folder.
const QString besidePrefix = QStringLiteral("settings-");

// Copies of programs that ended (killed, or ended without waiting for a drive).
void removeEndedCopies(const QString& runtime)
{
    const QStringList names =
        QDir(runtime).entryList({besidePrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool number = false;
        const qint64 pid = name.mid(besidePrefix.size()).toLongLong(&number);
        if (number && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QDir(QDir(runtime).filePath(name)).removeRecursively();
    }
}

QString sessionFolder(const QString& runtime)
{
    return QDir(runtime).filePath(besidePrefix + QString::number(QCoreApplication::applicationPid()));
}

bool writeFile(const QString& path, const QByteArray& contents)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
        file.cancelWriting();
        return false;
    }
    return commitSaveFile(file);
}

} // namespace

SettingsFileCheck::Result SettingsFileCheck::result;

QString SettingsFileCheck::defaultPath()
{
    return settingsFileIn(userSettingsFolder());
}

const SettingsFileCheck::Result& SettingsFileCheck::prepare()
{
    result = Result();
    // Each check starts from the user's own file: a session copy of an earlier one is
    // no longer in the way.
    pointSettingsAt(userSettingsFolder());
    result.path = defaultPath();
    QByteArray data;
    bool absent = false;
    result.problem = readFile(result.path, data, &result.errorNumber, &absent);
    if (absent)
        return result;
    if (result.problem != NoProblem) {
        result.state = Unreadable;
        if (result.problem == LinkToNothing)
            result.linkTarget = QFile::symLinkTarget(result.path);
        useSessionCopy(QByteArray());
        return result;
    }
    const SettingsFileEncoding decoded = SettingsFileEncoding::of(data);
    result.state = decoded.changed ? Converted : Sound;
    if (!decoded.changed)
        return result;
    result.from = decoded.from;
    result.replaced = decoded.replaced;
    result.asLatin1 = decoded.asLatin1;
    // A link stays a link: its target is kept and written.
    const QString target = QFileInfo(result.path).canonicalFilePath();
    errno = 0;
    if (!DamagedFile::keepAside(target, &result.kept) || !writeFile(target, decoded.ini)) {
        result.errorNumber = errno;
        useSessionCopy(decoded.ini);
    }
    return result;
}

bool SettingsFileCheck::writeBeside()
{
    // A copy of its own already: the user's file is never written over.
    if (result.sessionCopy || SettingsWriteBack::isActive())
        return false;
    const QString runtime = runtimeFolder();
    if (runtime.isEmpty())
        return false;
    removeEndedCopies(runtime);
    const QString folder = sessionFolder(runtime);
    // The files as QSettings names them, for the names the application has now.
    const QString user = QSettings().fileName();
    pointSettingsAt(folder);
    const QString copy = QSettings().fileName();
    // As it stands now: what the start wrote into it (a Store Folder chosen) included.
    QByteArray data;
    int errorNumber = 0;
    bool absent = false;
    if (readFile(user, data, &errorNumber, &absent) != NoProblem) {
        qWarning("SettingsFileCheck: \"%s\" cannot be read again; the settings are written there directly",
                 qPrintable(user));
        pointSettingsAt(userSettingsFolder());
        return false;
    }
    if (!QDir().mkpath(QFileInfo(copy).absolutePath()) || !writeFile(copy, data)) {
        qWarning("SettingsFileCheck: no copy of the settings can be written at \"%s\"; they are written directly",
                 qPrintable(copy));
        pointSettingsAt(userSettingsFolder());
        return false;
    }
    SettingsWriteBack::start(user, copy, data);
    return true;
}

void SettingsFileCheck::endWriteBeside()
{
    SettingsWriteBack::stop();
    const QString runtime = runtimeFolder();
    if (!runtime.isEmpty())
        QDir(sessionFolder(runtime)).removeRecursively();
}

void SettingsFileCheck::useSessionCopy(const QByteArray& contents)
{
    const QString runtime = runtimeFolder();
    // This process's own: a second start that tells why it ends reads the settings too.
    const QString folder = sessionFolder(runtime);
    const QString copy = settingsFileIn(folder);
    result.sessionCopy = true;
    if (!runtime.isEmpty() && QDir().mkpath(QFileInfo(copy).absolutePath()) && writeFile(copy, contents)) {
        pointSettingsAt(folder);
        return;
    }
    // Where no copy can be had, QSettings reads nothing and writes nowhere: no file can
    // lie below a device.
    qWarning("SettingsFileCheck: no copy of the settings can be written at \"%s\"; they are at their defaults",
             qPrintable(copy));
    pointSettingsAt(QStringLiteral("/dev/null"));
}
