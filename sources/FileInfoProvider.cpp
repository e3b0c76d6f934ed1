#include "FileInfoProvider.h"

#include "BoundedImageReader.h"
#include "OutsidePictures.h"
#include "QtIconFolders.h"
#include "DesktopEntry.h"
#include "EntryPictureFile.h"
#include "FallbackFileIcon.h"
#include "ImagePluginAllowList.h"
#include "SanitizedSvgIconEngine.h"
#include "SystemPictureFile.h"
#include "ThemeFilesIconEngine.h"
#include "ThemeIconLookup.h"

#include <QDir>
#include <QMap>
#include <QMimeDatabase>
#include <QObject>
#include <QSet>
#include <QStandardPaths>

namespace {

// Besides the classic formats, those common on Linux desktops (FLAC, Ogg, Opus,
// Matroska, WebM), which the media helpers read as well.
const QStringList audioSuffixes = {QStringLiteral("mp3"),  QStringLiteral("aac"),  QStringLiteral("wma"),
                                   QStringLiteral("oga"),  QStringLiteral("wav"),  QStringLiteral("flac"),
                                   QStringLiteral("ogg"),  QStringLiteral("opus"), QStringLiteral("m4a"),
                                   QStringLiteral("aiff"), QStringLiteral("aif")};
const QStringList videoSuffixes = {
    QStringLiteral("mov"), QStringLiteral("avi"), QStringLiteral("wmv"),  QStringLiteral("3gp"),
    QStringLiteral("mpg"), QStringLiteral("mp4"), QStringLiteral("mpeg"), QStringLiteral("flv"),
    QStringLiteral("asf"), QStringLiteral("mpe"), QStringLiteral("3g2"),  QStringLiteral("vob"),
    QStringLiteral("rm"),  QStringLiteral("m4v"), QStringLiteral("divx"), QStringLiteral("xvid"),
    QStringLiteral("3gpp"), QStringLiteral("mkv"), QStringLiteral("webm"), QStringLiteral("ogv"),
    QStringLiteral("m2ts"), QStringLiteral("mts")};
const QStringList webPageSuffixes = {QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("url")};

// The text after the last dot, lower case; empty without a dot.
QString lowerSuffix(const QFileInfo& info)
{
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// The formats the image helper reads, without icon files, whose pictures are too small
// to show. This program loads no plug-in of them itself.
const QSet<QByteArray>& imageFormats()
{
    static const QSet<QByteArray> formats = [] {
        QSet<QByteArray> names;
        for (const QByteArray& name : ImagePluginAllowList::helperFormats())
            if (name != "ico" && !BoundedImageReader::isRefusedFormat(name))
                names.insert(name);
        return names;
    }();
    return formats;
}

// Outside a desktop session Qt knows no icon theme: the XDG icon folders are searched
// (see ThemeIconLookup), with the common theme behind the base one for MIME type icons.
// Qt itself is given no folder to search (QtIconFolders).
void useSystemIconThemes()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    QtIconFolders::closeAll();

    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("hicolor"));
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor")) {
        for (const QString& path : ThemeIconLookup::systemBases())
            if (QFileInfo::exists(path + QStringLiteral("/Adwaita/index.theme"))) {
                QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
                break;
            }
    }
}

// The icon themes' icon of `name`. A file in a root-owned folder is drawn here, at each
// size class from the theme's file of that size, an SVG sanitised; one the user can
// change is made by the image helper at the largest size, and none is given until it
// is: then the file is added to `unmade`, whether the helper is making it or refused it.
// None for a name that would lead out of the theme folders (a user's MIME database names
// icons too).
QIcon fromTheme(const QString& name, QStringList* unmade = nullptr)
{
    if (!DesktopEntry::isThemeIconName(name))
        return QIcon();
    const ThemeIconLookup& lookup = ThemeIconLookup::system();
    const int largest = FileInfoProvider::getSize(FileInfoProvider::Size256).width();
    const QString file = lookup.file(name, largest);
    if (file.isEmpty())
        return QIcon();
    // Every cabinet's provider shows the same few icons of the system's themes, each
    // drawn from the bytes read and checked when it was first asked for.
    static QHash<QString, QIcon> systemIcons;
    const auto known = systemIcons.constFind(file);
    if (known != systemIcons.constEnd())
        return known.value();
    const auto madeApart = [&] {
        const QImage made = OutsidePictures::instance().picture(file, largest);
        if (made.isNull() && unmade)
            unmade->append(file);
        return made.isNull() ? QIcon() : QIcon(QPixmap::fromImage(made));
    };
    // SVG files found too large to draw here, read once.
    static QSet<QString> tooLargeToDraw;
    if (tooLargeToDraw.contains(file))
        return madeApart();
    const SystemPictureFile picture = ThemeIconLookup::systemPicture(file);
    if (!picture.isValid())
        return madeApart();
    if (systemIcons.size() >= 1024)
        systemIcons.clear();
    // A scalable icon is drawn at each size from its one file; one that would take long
    // to draw is drawn by the image helper instead.
    if (picture.resolvedPath().endsWith(QLatin1String(".svg"))) {
        bool tooLarge = false;
        const QIcon drawn = SanitizedSvgIconEngine::fromData(picture.bytes(), &tooLarge);
        if (!tooLarge)
            return systemIcons[file] = drawn;
        qWarning("Icon themes: \"%s\" holds more than %d SVG elements or %lld bytes: the image helper makes it",
                 qPrintable(picture.resolvedPath()), SanitizedSvgIconEngine::mostElements,
                 SanitizedSvgIconEngine::mostBytes);
        if (tooLargeToDraw.size() < 1024)
            tooLargeToDraw.insert(file);
        return madeApart();
    }
    QMap<int, SystemPictureFile> files;
    for (const int side : {16, 32, 48, largest}) {
        const QString sized = side == largest ? file : lookup.file(name, side);
        const SystemPictureFile read = sized == file ? picture : ThemeIconLookup::systemPicture(sized);
        if (read.isValid() && !read.resolvedPath().endsWith(QLatin1String(".svg")))
            files.insert(side, read);
    }
    return systemIcons[file] = files.isEmpty() ? QIcon() : QIcon(new ThemeFilesIconEngine(files));
}

bool usable(const QIcon& icon)
{
    return !icon.isNull() && !icon.pixmap(QSize(32, 32)).isNull();
}

} // namespace

FileInfoProvider::FileInfoProvider()
{
    useSystemIconThemes();
}

FileInfoProvider::~FileInfoProvider() = default;

QSize FileInfoProvider::getSize(IconSize size)
{
    switch (size) {
    case Size16: return QSize(16, 16);
    case Size32: return QSize(32, 32);
    case Size256: return QSize(256, 256);
    case Size48:
    default: return QSize(48, 48);
    }
}

QPixmap FileInfoProvider::icon(const QFileInfo& info, IconSize size, bool scale, QStringList* awaited) const
{
    const QSize wanted = getSize(size);
    QStringList unmade;
    const QIcon source = entryIcon(info, &unmade);
    if (awaited)
        *awaited = unmade;
    // Thousands of files share a few icons: each is drawn once per size, and callers
    // get the same picture, which they can tell by its cache key.
    const QString key = QStringLiteral("%1 %2 %3").arg(source.cacheKey()).arg(int(size)).arg(scale);
    const auto drawn = iconPixmaps.constFind(key);
    if (drawn != iconPixmaps.constEnd())
        return drawn.value();
    QPixmap pixmap = source.pixmap(wanted, QIcon::Normal);
    if (pixmap.isNull())
        pixmap = fallbackFileIcon(info.isDir()).pixmap(wanted);
    if (scale && pixmap.size() != wanted)
        pixmap = pixmap.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const qint64 bytes = qint64(pixmap.width()) * pixmap.height() * qMax(1, pixmap.depth() / 8);
    if (iconPixmaps.size() >= MAX_REMEMBERED || rememberedIconBytes + bytes > maxRememberedIconBytes) {
        iconPixmaps.clear();
        rememberedIconBytes = 0;
    }
    iconPixmaps.insert(key, pixmap);
    rememberedIconBytes += bytes;
    return pixmap;
}

QIcon FileInfoProvider::icon(const QFileInfo& info) const
{
    return entryIcon(followValidLink(info));
}

QString FileInfoProvider::type(const QFileInfo& info) const
{
    if (isBundle(info))
        return QObject::tr("Application");
    return QFileIconProvider::type(followValidLink(info));
}

QString FileInfoProvider::displayName(const QFileInfo& info) const
{
    if (DesktopEntry::hasDesktopSuffix(info.fileName()) && info.isFile()) {
        const DesktopEntry entry(info.absoluteFilePath());
        if (!entry.name().isEmpty())
            return entry.name();
    }
    return info.fileName();
}

bool FileInfoProvider::isAudio(const QFileInfo& info) const
{
    const QString suffix = lowerSuffix(info);
    return !suffix.isEmpty() && audioSuffixes.contains(suffix);
}

bool FileInfoProvider::isVideo(const QFileInfo& info) const
{
    const QString suffix = lowerSuffix(info);
    return !suffix.isEmpty() && videoSuffixes.contains(suffix);
}

bool FileInfoProvider::isWebPage(const QFileInfo& info) const
{
    const QString suffix = lowerSuffix(info);
    return !suffix.isEmpty() && webPageSuffixes.contains(suffix);
}

bool FileInfoProvider::isImage(const QFileInfo& info) const
{
    const QString suffix = lowerSuffix(info);
    return !suffix.isEmpty() && imageFormats().contains(suffix.toLatin1());
}

QStringList FileInfoProvider::imageFilePatterns()
{
    static const char* const common[] = {"jpg", "jpeg", "gif", "tif", "bmp", "png", "xpm", "pbm", "pgm", "ppm"};
    // Phones' and cameras' own formats, listed where a reader of them is installed.
    static const char* const photos[] = {"tiff", "webp", "heic", "heif", "avif", "jxl", "dng", "cr2", "cr3",
                                         "crw", "nef", "nrw", "arw", "orf", "rw2", "raf", "pef", "srw"};
    QStringList patterns;
    for (const char* suffix : common)
        patterns << QStringLiteral("*.") + QLatin1String(suffix);
    for (const char* suffix : photos)
        if (imageFormats().contains(suffix))
            patterns << QStringLiteral("*.") + QLatin1String(suffix);
    return patterns;
}

bool FileInfoProvider::isWebLocation(const QFileInfo& info) const
{
    if (!info.isFile())
        return false;
    const QString suffix = lowerSuffix(info);
    if (suffix == QLatin1String("webloc") || suffix == QLatin1String("url"))
        return true;
    return DesktopEntry::hasDesktopSuffix(info.fileName()) && DesktopEntry(info.absoluteFilePath()).isLink();
}

bool FileInfoProvider::isBundle(const QFileInfo& info) const
{
    return DesktopEntry::hasDesktopSuffix(info.fileName()) && info.isFile()
        && DesktopEntry(info.absoluteFilePath()).isApplication();
}

bool FileInfoProvider::isValidSymLink(const QFileInfo& info) const
{
    if (!info.isSymLink())
        return false;
    const QFileInfo target(info.readLink());
    return lowerSuffix(target) == QLatin1String("webloc") || isWebPage(target) || isImage(target)
        || isAudio(target) || isVideo(target);
}

bool FileInfoProvider::isGenericIcon(const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QFileInfo info = followValidLink(QFileInfo(path));
    if (isBundle(info) || !info.exists() || !info.isFile())
        return false;
    const QString suffix = QStringLiteral(".") + info.suffix().toUpper();
    return suffix != QLatin1String(".ICO") && suffix != QLatin1String(".ICNS");
}

qint64 FileInfoProvider::size(const QFileInfo& info) const
{
    const QFileInfo entry = followValidLink(info);
    if (!entry.exists() || !entry.isFile() || isBundle(entry))
        return 0;
    return entry.size();
}

QDateTime FileInfoProvider::lastModified(const QFileInfo& info) const
{
    return followValidLink(info).lastModified();
}

QFileInfo FileInfoProvider::followValidLink(const QFileInfo& info) const
{
    return isValidSymLink(info) ? QFileInfo(info.readLink()) : info;
}

QIcon FileInfoProvider::entryIcon(const QFileInfo& info, QStringList* awaited) const
{
    if (DesktopEntry::hasDesktopSuffix(info.fileName()) && info.isFile()) {
        const DesktopEntry entry(info.absoluteFilePath());
        const QString themeName = entry.iconThemeName();
        QIcon own = fromTheme(themeName);
        if (!usable(own)) {
            // A picture file of the entry's own may be anything: the image helper makes
            // it, at the largest size an item shows; the theme's icon shows until then.
            const QString file = EntryPictureFile::of(entry);
            const QImage made =
                file.isEmpty() ? QImage() : OutsidePictures::instance().picture(file, getSize(Size256).width());
            if (!made.isNull())
                own = QIcon(QPixmap::fromImage(made));
            else if (!file.isEmpty() && awaited)
                awaited->append(file);
        }
        if (usable(own))
            return own;
    }

    QIcon found = themeIcon(info, awaited);
    if (usable(found))
        return found;

    QIcon& fallback = info.isDir() ? folderFallback : fileFallback;
    if (fallback.isNull())
        fallback = fallbackFileIcon(info.isDir());
    return fallback;
}

QMimeType FileInfoProvider::mimeTypeOf(const QFileInfo& info) const
{
    static const QMimeDatabase database;
    if (info.isDir())
        return database.mimeTypeForName(QStringLiteral("inode/directory"));
    // A missing file is known by its name alone. Matching a name against the database's
    // patterns is slow and names of one suffix are of one type, so the type of a missing
    // file is looked up once for each suffix.
    const QString suffix = info.completeSuffix().toLower();
    if (suffix.isEmpty() || info.exists())
        return database.mimeTypeForFile(info);
    const auto known = suffixTypes.constFind(suffix);
    if (known != suffixTypes.constEnd())
        return known.value();
    const QMimeType type = database.mimeTypeForFile(QStringLiteral("x.") + suffix, QMimeDatabase::MatchExtension);
    if (suffixTypes.size() >= MAX_REMEMBERED)
        suffixTypes.clear();
    suffixTypes.insert(suffix, type);
    return type;
}

QIcon FileInfoProvider::themeIcon(const QFileInfo& info, QStringList* awaited) const
{
    const QMimeType mime = mimeTypeOf(info);
    if (!mime.isValid())
        return QIcon();
    auto cached = mimeIcons.constFind(mime.name());
    if (cached != mimeIcons.constEnd())
        return *cached;

    // A user's theme icon that the image helper has not made is asked for again by the
    // next file of the type; the one found meanwhile is not kept.
    QStringList unmade;
    QIcon icon = fromTheme(mime.iconName(), &unmade);
    if (!usable(icon))
        icon = fromTheme(mime.genericIconName(), &unmade);
    if (!usable(icon) && info.isDir())
        icon = fromTheme(QStringLiteral("folder"), &unmade);
    if (!usable(icon))
        icon = QIcon();
    if (unmade.isEmpty())
        mimeIcons.insert(mime.name(), icon);
    else if (awaited)
        *awaited += unmade;
    return icon;
}
