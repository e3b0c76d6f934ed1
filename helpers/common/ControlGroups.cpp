#include "ControlGroups.h"

#include "RegularFile.h"

#include <QDir>
#include <QFile>

namespace {

// Control files are a line or two; anything longer is no control file.
constexpr qint64 controlFileBytes = 4096;

// The smaller of two limits, 0 standing for none.
double smallerLimit(double a, double b)
{
    return a > 0 && (b <= 0 || a < b) ? a : b;
}

// The folder of the group `group` in the hierarchy mounted at `mount`. A container
// mounts its own group as the hierarchy's top, while /proc/self/cgroup may still name
// it by its path from the machine's top: then the path's leading parts are not there.
QString groupFolder(const QString& mount, const QString& group)
{
    QStringList parts = group.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.contains(QStringLiteral("..")))
        parts.clear();
    for (;;) {
        const QString folder = mount + QLatin1Char('/') + parts.join(QLatin1Char('/'));
        if (parts.isEmpty() || QDir(folder).exists())
            return QDir::cleanPath(folder);
        parts.removeFirst();
    }
}

// The smallest limit of the group in `mount` and of the groups above it; 0 for none.
double smallestAlong(const QString& mount, const QString& group, double (*limitOf)(const QString& folder))
{
    double smallest = 0;
    QString folder = groupFolder(mount, group);
    const QString top = QDir::cleanPath(mount);
    for (;;) {
        smallest = smallerLimit(limitOf(folder), smallest);
        if (folder.size() <= top.size())
            return smallest;
        folder = folder.left(folder.lastIndexOf(QLatin1Char('/')));
    }
}

} // namespace

ControlGroups::ControlGroups(const QString& root, const QString& membership)
    : root(root)
    , membership(membership)
{
}

QByteArray ControlGroups::read(const QString& path)
{
    QByteArray contents;
    readRegularFile(path, controlFileBytes, contents);
    return contents.trimmed();
}

double ControlGroups::smallestLimit(const QString& controller, double (*cgroup2Limit)(const QString& folder),
                                    double (*cgroup1Limit)(const QString& folder)) const
{
    QByteArray lines;
    if (!readRegularFile(membership, 64 * 1024, lines))
        return 0;
    double smallest = 0;
    // Each line is "hierarchy:controllers:group"; cgroup v2 has hierarchy 0 and no
    // controllers listed, mounted at the root or, beside v1 hierarchies, at "unified".
    for (const QByteArray& line : lines.split('\n')) {
        const int first = line.indexOf(':');
        const int second = line.indexOf(':', first + 1);
        if (first < 0 || second < 0)
            continue;
        const QString controllers = QString::fromUtf8(line.mid(first + 1, second - first - 1));
        const QString group = QString::fromUtf8(line.mid(second + 1));
        if (line.left(first) == "0" && controllers.isEmpty()) {
            const bool unifiedOnly = QFile::exists(root + QStringLiteral("/cgroup.controllers"));
            const QString mount = unifiedOnly ? root : root + QStringLiteral("/unified");
            smallest = smallerLimit(smallestAlong(mount, group, cgroup2Limit), smallest);
        } else if (controllers.split(QLatin1Char(',')).contains(controller)) {
            const QString mount = root + QLatin1Char('/') + controllers;
            smallest = smallerLimit(
                smallestAlong(QDir(mount).exists() ? mount : root + QLatin1Char('/') + controller, group,
                              cgroup1Limit),
                smallest);
        }
    }
    return smallest;
}
