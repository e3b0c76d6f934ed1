#include "CursorLibraryGuard.h"

#include "ChildEnvironment.h"
#include "CursorThemeFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <dlfcn.h>

namespace CursorLibraryGuard {

namespace {

// The name Qt and Xlib load the library by.
constexpr char libraryName[] = "libXcursor.so.1";
constexpr char standInFile[] = "libvorenda-cursorguard.so";
// A folder no one can make: the library joins each theme's name to it, and no name leads
// anywhere from a folder that is not there.
constexpr char noFolder[] = "/proc/vorenda-no-cursor-themes";

using Judge = int (*)(const char* theme);
using SetJudge = void (*)(Judge);

int judgeTheme(const char* theme)
{
    return CursorThemeFolders::allowsLaterTheme(QByteArray(theme)) ? 1 : 0;
}

// Installed in lib/vorenda/, in the build beside the program.
QString standInPath()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString folder = QFileInfo(program).absolutePath();
    const QFileInfo installed(folder + QLatin1Char('/') + QLatin1String(VORENDA_CURSORGUARD_FROM_BIN)
                              + QLatin1Char('/') + QLatin1String(standInFile));
    if (installed.exists())
        return QDir::cleanPath(installed.absoluteFilePath());
    return folder + QLatin1Char('/') + QLatin1String(standInFile);
}

// What keeps the stand-in from being in place; empty once it is.
QString putInPlace()
{
    const QString path = standInPath();
    void* const standIn = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!standIn)
        return QStringLiteral("%1 cannot be loaded: %2").arg(path, QString::fromLocal8Bit(dlerror()));
    const auto setJudge = reinterpret_cast<SetJudge>(dlsym(standIn, "vorendaCursorGuardJudgeThemesBy"));
    if (!setJudge)
        return QStringLiteral("%1 is no stand-in for the cursor library").arg(path);
    // The loader hands out the first library loaded under a name: one loaded before the
    // stand-in would be handed to Qt.
    void* const byName = dlopen(libraryName, RTLD_LAZY | RTLD_NOLOAD);
    const bool first = byName == standIn;
    if (byName)
        dlclose(byName);
    if (!first)
        return QStringLiteral("the cursor library was loaded before its stand-in %1").arg(path);
    setJudge(&judgeTheme);
    return QString();
}

} // namespace

void install()
{
    const QString fault = putInPlace();
    if (fault.isEmpty())
        return;
    qWarning("Vorenda: cursor themes not used, the X server's cursors are: %s", qPrintable(fault));
    ChildEnvironment::setForThisProcessOnly("XCURSOR_PATH", noFolder);
}

} // namespace CursorLibraryGuard
