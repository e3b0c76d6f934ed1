/*
 * Moves paths that lie inside the store folder to a new one, across one style or across all global
 * styles and user patterns. It also resolves the store folder written in the settings against the
 * home folder.
 */
#include "StorePaths.h"

#include "ShelfStyle.h"
#include "VorendaGlobal.h"

#include <QDir>

namespace StorePaths {

QString rebased(const QString& path, const QString& from, const QString& to)
{
    // A plain prefix test: "/a/store/x" with from "/a/store/" and to "/b/" gives "/b/x".
    if (from.isEmpty() || !path.startsWith(from))
        return path;
    return to + path.mid(from.size());
}

void rebase(ShelfStyle& style, const QString& from, const QString& to)
{
    for (QString* path : {&style.fileName, &style.shelfPattern, &style.cabinetPattern, &style.categoryPattern})
        *path = rebased(*path, from, to);
}

void rebaseGlobals(const QString& from, const QString& to)
{
    for (ShelfStyle& style : VorendaGlobal::shelfStyles)
        rebase(style, from, to);
    rebase(VorendaGlobal::defaultShelfStyle, from, to);
    for (QString& pattern : VorendaGlobal::userPatterns)
        pattern = rebased(pattern, from, to);
}

QString namedStore(const QString& written)
{
    const QDir home = QDir::home();
    if (written == QLatin1String("~"))
        return home.absolutePath();
    if (written.startsWith(QLatin1String("~/")))
        return QDir::cleanPath(home.absoluteFilePath(written.mid(2)));
    // An absolute path is returned as written, without cleaning.
    return QDir::isRelativePath(written) ? QDir::cleanPath(home.absoluteFilePath(written)) : written;
}

} // namespace StorePaths
