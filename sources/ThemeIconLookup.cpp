/*
 * Resolves theme icon names to file paths. chain orders the themes: the one asked for, then its
 * Inherits lists depth first, then the fallback and hicolor. theme parses each index.theme into
 * directories with size rules, and lookUp walks those directories, nearest size first, across
 * every base holding the theme. Each stage caches in mutable tables so const lookups fill them
 * lazily, and every disk read or loop is capped.
 */
#include "ThemeIconLookup.h"

#include "RegularFile.h"
#include "SystemPictureFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Far beyond any real theme's description or folder.
constexpr qint64 mostDescriptionBytes = 1024 * 1024;
// This caps the names kept per listed folder, the found-file cache and the set of warned paths.
constexpr int mostEntries = 1 << 16;
constexpr int mostThemes = 32;

// The order is the preference: for each stem, entries keeps the file whose suffix comes earliest
// here.
const QStringList& extensions()
{
    static const QStringList list{QStringLiteral(".png"), QStringLiteral(".svg"), QStringLiteral(".xpm")};
    return list;
}

// The groups of an index.theme file: group name -> key -> value.
QHash<QString, QHash<QString, QString>> readDescription(const QString& path)
{
    QHash<QString, QHash<QString, QString>> groups;
    // Opened once, as a regular file: a FIFO would block the reader.
    QByteArray description;
    if (!readRegularFile(path, mostDescriptionBytes, description))
        return groups;
    const QList<QByteArray> lines = description.split('\n');
    QString group;
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // Keys before any [group] line land under the empty group name, and a later duplicate key
        // replaces the earlier one.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // equals > 0 rejects lines with an empty key; trimmed above already stripped the \r of
        // CRLF lines.
        if (equals > 0 && !line.startsWith(QLatin1Char('#')))
            groups[group].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return groups;
}

QStringList listOf(const QString& value)
{
    QStringList items;
    // "Adwaita, ,hicolor" gives Adwaita and hicolor.
    for (const QString& item : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    return items;
}

// Whether `resolved` (a path without links) lies in the user's own icon folders.
bool inUsersIconFolders(const QString& resolved)
{
    const QStringList own{QDir::homePath() + QStringLiteral("/.icons"),
                          QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                              + QStringLiteral("/icons")};
    for (const QString& ownFolder : own) {
        const QString canonical = QFileInfo(ownFolder).canonicalFilePath();
        // An icon folder that does not exist canonicalises to empty and is skipped. The added
        // slash keeps ~/.icons-old from matching ~/.icons.
        if (!canonical.isEmpty() && resolved.startsWith(canonical + QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace

int ThemeIconLookup::Directory::distance(int wanted) const
{
    // Fixed: size 32 with 28 wanted is 4. Scalable: 0 anywhere within MinSize..MaxSize.
    switch (type) {
    case Fixed:
        return qAbs(size - wanted);
    case Scalable:
        return wanted < minSize ? minSize - wanted : (wanted > maxSize ? wanted - maxSize : 0);
    case Threshold:
        break;
    }
    // Reached for Threshold: with size 32 and threshold 2, 28 wanted gives 30 - 28 = 2 and 33
    // gives 0.
    if (wanted < size - threshold)
        return size - threshold - wanted;
    return wanted > size + threshold ? wanted - size - threshold : 0;
}

ThemeIconLookup::ThemeIconLookup(const QStringList& bases, const QString& theme, const QString& fallbackTheme)
    : bases(bases)
    , first(theme)
    , fallback(fallbackTheme)
{
}

QStringList ThemeIconLookup::systemBases()
{
    // The user's data folder comes first among the XDG ones.
    QStringList folders{QDir::homePath() + QStringLiteral("/.icons")};
    const QStringList data = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString& folder : data)
        folders << folder + QStringLiteral("/icons");
    QStringList bases;
    for (const QString& folder : qAsConst(folders)) {
        // Duplicates and missing folders are dropped before counting, so only distinct existing
        // folders count toward mostBases.
        if (bases.contains(folder) || !QFileInfo(folder).isDir())
            continue;
        if (bases.size() == mostBases) {
            qWarning("Icon themes: more than %d icon folders; \"%s\" and those after it are not searched",
                     mostBases, qPrintable(folder));
            break;
        }
        bases << folder;
    }
    return bases;
}

bool ThemeIconLookup::isSystemFile(const QString& path)
{
    // An empty canonical path means nothing exists there. Resolving links first makes a link from
    // a system theme into ~/.icons count as the user's.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return !resolved.isEmpty() && !inUsersIconFolders(resolved) && SystemPictureFile::passes(path);
}

SystemPictureFile ThemeIconLookup::systemPicture(const QString& path)
{
    SystemPictureFile picture(path);
    // Owned by root to the eye, yet the user's: worth a line, once for each file.
    static QSet<QString> told;
    if (picture.onUsersMount() && !told.contains(picture.resolvedPath()) && told.size() < mostEntries) {
        told.insert(picture.resolvedPath());
        qWarning("Icon themes: \"%s\" counts as the user's (%s): the image helper makes it",
                 qPrintable(picture.resolvedPath()), qPrintable(picture.refusal()));
    }
    // A file that passes its own checks is still refused when its resolved path lies in the user's
    // icon folders.
    return picture.isValid() && !inUsersIconFolders(picture.resolvedPath()) ? picture : SystemPictureFile();
}

ThemeIconLookup& ThemeIconLookup::system()
{
    // Made at the first icon asked for, once the theme names are set.
    static ThemeIconLookup lookup(systemBases(), QIcon::themeName(), QIcon::fallbackThemeName());
    return lookup;
}

const ThemeIconLookup::Theme& ThemeIconLookup::theme(const QString& name) const
{
    const auto known = themes.constFind(name);
    if (known != themes.constEnd())
        return known.value();
    // Inserted before the folders are checked, so a theme found in no base is cached as empty and
    // not searched again.
    Theme& theme = themes[name];
    for (const QString& base : bases) {
        const QString root = base + QLatin1Char('/') + name;
        if (QFileInfo(root).isDir())
            theme.roots << root;
    }
    if (theme.roots.isEmpty())
        return theme;
    // Each directory is looked for in each folder that holds the theme.
    const int directoryCap = qMin(mostDirectories, mostThemeFolders / int(theme.roots.size()));
    // Only the first root holding an index.theme is read, because of the break below. Its inherits
    // and directory list then apply to every root.
    for (const QString& root : qAsConst(theme.roots)) {
        const QString path = root + QStringLiteral("/index.theme");
        if (!QFileInfo(path).isFile())
            continue;
        const auto groups = readDescription(path);
        const QHash<QString, QString> head = groups.value(QStringLiteral("Icon Theme"));
        theme.inherits = listOf(head.value(QStringLiteral("Inherits")));
        const QStringList listed = listOf(head.value(QStringLiteral("Directories")));
        for (const QString& folder : listed) {
            // Only kept directories count toward the cap.
            if (theme.directories.size() == directoryCap) {
                qWarning("Icon themes: \"%s\" lists %d directories; the first %d read are searched",
                         qPrintable(path), int(listed.size()), directoryCap);
                break;
            }
            const QHash<QString, QString> keys = groups.value(folder);
            // Folders for screens of doubled pixels hold the same icons again.
            if (keys.value(QStringLiteral("Scale"), QStringLiteral("1")).toInt() > 1)
                continue;
            // A folder of the theme's own, never one beside or above it.
            if (folder.split(QLatin1Char('/')).contains(QStringLiteral("..")))
                continue;
            Directory directory;
            directory.size = keys.value(QStringLiteral("Size")).toInt();
            if (directory.size <= 0)
                continue;
            // MinSize and MaxSize default to Size. A missing or non-numeric Size read as 0 and was
            // skipped above.
            directory.minSize = keys.value(QStringLiteral("MinSize"), QString::number(directory.size)).toInt();
            directory.maxSize = keys.value(QStringLiteral("MaxSize"), QString::number(directory.size)).toInt();
            directory.threshold = keys.value(QStringLiteral("Threshold"), QStringLiteral("2")).toInt();
            const QString type = keys.value(QStringLiteral("Type"), QStringLiteral("Threshold"));
            // Any Type other than Fixed or Scalable reads as Threshold.
            directory.type = type == QLatin1String("Fixed")
                ? Directory::Fixed
                : (type == QLatin1String("Scalable") ? Directory::Scalable : Directory::Threshold);
            theme.directories << directory;
            theme.folders << folder;
        }
        break;
    }
    return theme;
}

QStringList ThemeIconLookup::chain() const
{
    if (!chained.isEmpty())
        return chained;
    QStringList waiting{first};
    // Inherited themes go before the rest of the queue. If A inherits B and C, and B inherits D,
    // the chain is A, B, D, C. Names already chained are skipped, which also ends inheritance
    // cycles.
    while (!waiting.isEmpty() && chained.size() < mostThemes) {
        const QString name = waiting.takeFirst();
        // A name that would lead out of the icon folders is none.
        if (name.isEmpty() || chained.contains(name) || name.contains(QLatin1Char('/'))
            || name.startsWith(QLatin1Char('.')))
            continue;
        chained << name;
        waiting = theme(name).inherits + waiting;
    }
    // These are appended after the walk, so hicolor is last unless the walk reached it. With an
    // empty theme name, the chain holds only these.
    for (const QString& name : {fallback, QStringLiteral("hicolor")})
        if (!name.isEmpty() && !chained.contains(name) && !name.contains(QLatin1Char('/')))
            chained << name;
    return chained;
}

const QHash<QString, QString>& ThemeIconLookup::entries(const QString& folder) const
{
    const auto known = listed.constFind(folder);
    if (known != listed.constEnd())
        return known.value();
    // Inserted first, so a missing folder is cached as an empty listing.
    QHash<QString, QString>& names = listed[folder];
    // Regular files and links to them; a FIFO or device is no icon.
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot);
    // The cap counts distinct stems. Suffix matching is case-sensitive, so icon.PNG is not listed.
    while (it.hasNext() && names.size() < mostEntries) {
        it.next();
        const QString file = it.fileName();
        for (int i = 0; i < extensions().size(); ++i) {
            if (!file.endsWith(extensions().at(i)))
                continue;
            const QString stem = file.left(file.size() - extensions().at(i).size());
            const QString before = names.value(stem);
            // For edit.svg then edit.png, the stored .svg has index 1, above .png's 0, so edit.png
            // replaces it. In the other order, .svg never replaces .png.
            if (before.isEmpty() || extensions().indexOf(before.mid(before.lastIndexOf(QLatin1Char('.')))) > i)
                names.insert(stem, file);
        }
    }
    return names;
}

QString ThemeIconLookup::file(const QString& name, int size) const
{
    // Rejected before caching, since a slash or leading dot could name a path outside the theme
    // folders.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        return QString();
    const QString key = name + QLatin1Char('\n') + QString::number(size);
    const auto known = found.constFind(key);
    if (known != found.constEnd())
        return known.value();
    const QString path = lookUp(name, size);
    // Misses are cached too, as empty paths, and a full cache is emptied whole.
    if (found.size() >= mostEntries)
        found.clear();
    found.insert(key, path);
    return path;
}

QString ThemeIconLookup::lookUp(const QString& name, int size) const
{
    const QStringList themeNames = chain();
    for (const QString& themeName : themeNames) {
        // Called to parse the theme if needed, so themes[] below finds a filled entry instead of
        // inserting an empty one.
        theme(themeName);
        Theme& described = themes[themeName];
        auto order = described.nearest.find(size);
        if (order == described.nearest.end()) {
            QList<int> indexes;
            for (int i = 0; i < described.directories.size(); ++i)
                indexes << i;
            // The nearest size first; of two equally near, the one the theme lists first.
            std::stable_sort(indexes.begin(), indexes.end(), [&described, size](int a, int b) {
                return described.directories.at(a).distance(size) < described.directories.at(b).distance(size);
            });
            order = described.nearest.insert(size, indexes);
        }
        // Directory is the outer loop and root the inner, so a nearer size in any base wins over a
        // farther size in an earlier base.
        for (const int index : qAsConst(order.value())) {
            for (const QString& root : qAsConst(described.roots)) {
                const QString folder = root + QLatin1Char('/') + described.folders.at(index);
                const QString file = entries(folder).value(name);
                if (!file.isEmpty())
                    return folder + QLatin1Char('/') + file;
            }
        }
    }
    return QString();
}
