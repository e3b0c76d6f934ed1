#include "ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// `relative` below the program's folder when that exists, else the program's folder.
QString installedOrBeside(const char* relative)
{
    const QString program = QCoreApplication::applicationDirPath();
    const QFileInfo installed(program + QLatin1Char('/') + QLatin1String(relative));
    return installed.isDir() ? QDir::cleanPath(installed.absoluteFilePath()) : program;
}

} // namespace

namespace ProgramFolders {

QString helpers()
{
    return installedOrBeside(VORENDA_HELPERS_FROM_BIN);
}

QString dataFile(const QString& name)
{
    return installedOrBeside(VORENDA_DATA_FROM_BIN) + QLatin1Char('/') + name;
}

} // namespace ProgramFolders
