#include "ImagePluginAllowList.h"

#include "ImageFormatTable.h"
#include "PathFunctions.h"
#include "RuntimeFolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

#include <cstdio>
#include <optional>
#include <unistd.h>

namespace ImagePluginAllowList {

namespace {

const QString imageFormats = QStringLiteral("imageformats");
const QString iconEngines = QStringLiteral("iconengines");
const QString platformThemes = QStringLiteral("platformthemes");

// The plug-in search apply() chose, none before it ran.
std::optional<QStringList> chosenPaths;
// Qt's own plug-in folders, as apply() found them before it pointed Qt elsewhere.
std::optional<QStringList> qtPluginFolders;

// Qt's own plug-in folders, each once.
QStringList pluginFolders()
{
    if (qtPluginFolders)
        return *qtPluginFolders;
    QStringList sources;
    for (const QString& path : QCoreApplication::libraryPaths())
        if (QFileInfo(path).isDir() && !sources.contains(QDir(path).canonicalPath()))
            sources << QDir(path).canonicalPath();
    return sources;
}

// A mirror of `source` in `mirror`: its folders linked, its image format folder made
// anew with links to the plug-ins `files`.
bool makeMirror(const QString& source, const QString& mirror, const QStringList& files)
{
    if (!QDir().mkpath(mirror))
        return false;
    const QFileInfoList kinds = QDir(source).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& kind : kinds) {
        const QString into = mirror + QLatin1Char('/') + kind.fileName();
        // The SVG icon engine reads whatever a document names; a theme's SVG icon is
        // drawn sanitised instead (SanitizedSvg), and no program needs another engine.
        if (kind.fileName() == iconEngines)
            continue;
        // A desktop's platform theme plug-in (GTK's, a desktop shell's) brings its
        // toolkit and that toolkit's picture loaders into the program; Qt's own themes
        // for those desktops serve instead.
        if (kind.fileName() == platformThemes)
            continue;
        if (kind.fileName() != imageFormats) {
            if (!QFile::link(kind.absoluteFilePath(), into))
                return false;
            continue;
        }
        if (!QDir().mkdir(into))
            return false;
        for (const QString& name : files) {
            const QFileInfo plugin(kind.absoluteFilePath() + QLatin1Char('/') + name);
            if (plugin.exists() && !QFile::link(plugin.absoluteFilePath(), into + QLatin1Char('/') + name))
                return false;
        }
    }
    return true;
}

// Names what the mirrors are made of, so that a changed set of plug-ins makes new ones.
QByteArray fingerprint(const QStringList& sources, const QStringList& files)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Mirrors made before icon engines were left out are made anew.
    hash.addData(QByteArray("without icon engines\n"));
    hash.addData(QByteArray("without platform themes\n"));
    hash.addData(files.join(QLatin1Char('\n')).toUtf8());
    for (const QString& source : sources) {
        hash.addData(QByteArray("\n\n"));
        hash.addData(source.toUtf8());
        const QStringList kinds = QDir(source).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        hash.addData(kinds.join(QLatin1Char('\n')).toUtf8());
        const QStringList plugins = QDir(source + QLatin1Char('/') + imageFormats).entryList(QDir::Files, QDir::Name);
        hash.addData(plugins.join(QLatin1Char('\n')).toUtf8());
    }
    return hash.result().toHex().left(16);
}

} // namespace

const QStringList& allowedFiles()
{
    // Those of Qt and its two plug-in packages that read the formats the programs take;
    // not the PostScript plug-in, which starts Ghostscript, nor Qt's SVG plug-in, which
    // reads whatever a document names: SVG is drawn only once its document is sanitised.
    static const QStringList files{
        QStringLiteral("libqgif.so"),   QStringLiteral("libqicns.so"),  QStringLiteral("libqico.so"),
        QStringLiteral("libqjpeg.so"),  QStringLiteral("libqmng.so"),
        QStringLiteral("libqtga.so"),   QStringLiteral("libqtiff.so"),  QStringLiteral("libqwbmp.so"),
        QStringLiteral("libqwebp.so"),  QStringLiteral("kimg_ani.so"),  QStringLiteral("kimg_avif.so"),
        QStringLiteral("kimg_exr.so"),  QStringLiteral("kimg_hdr.so"),  QStringLiteral("kimg_heif.so"),
        QStringLiteral("kimg_jxl.so"),  QStringLiteral("kimg_kra.so"),  QStringLiteral("kimg_ora.so"),
        QStringLiteral("kimg_pcx.so"),  QStringLiteral("kimg_pic.so"),  QStringLiteral("kimg_psd.so"),
        QStringLiteral("kimg_ras.so"),  QStringLiteral("kimg_raw.so"),  QStringLiteral("kimg_rgb.so"),
        QStringLiteral("kimg_tga.so"),  QStringLiteral("kimg_xcf.so")};
    return files;
}

const QStringList& ownPictureFiles()
{
    static const QStringList files{QStringLiteral("libqjpeg.so")};
    return files;
}

bool apply(const QString& folder)
{
    return apply(allowedFiles(), folder);
}

bool apply(const QStringList& files, const QString& folder)
{
    const QStringList sources = pluginFolders();
    qtPluginFolders = sources;
    // The folder of the locks and job files: Qt's own runtime location would take a
    // folder open to others, or one of another account's, where those are refused.
    const QString runtime = folder.isEmpty() ? runtimeFolder() : addTrailingSeparator(folder);
    const QString root =
        runtime + QStringLiteral("vorenda-plugins-") + QString::fromLatin1(fingerprint(sources, files));
    if (!runtime.isEmpty() && !QFileInfo(root).isDir()) {
        // Made aside and put in place whole: programs started at once each make their
        // own, and the first one in place is taken.
        const QString made = root + QStringLiteral(".%1").arg(::getpid());
        bool whole = true;
        for (int i = 0; i < sources.size() && whole; ++i)
            whole = makeMirror(sources.at(i), made + QLatin1Char('/') + QString::number(i), files);
        if (!whole || ::rename(QFile::encodeName(made).constData(), QFile::encodeName(root).constData()) != 0)
            QDir(made).removeRecursively();
    }
    if (runtime.isEmpty() || !QFileInfo(root).isDir()) {
        // Without the mirror no image plug-in is loaded rather than every one: the formats
        // Qt reads itself (PNG, BMP, the portable maps) still are, and the platform
        // plug-ins are found where they lie.
        std::fprintf(stderr, "no folder for the allowed image plug-ins in \"%s\": none is loaded\n",
                     qPrintable(runtime));
        for (const QString& source : qAsConst(sources)) {
            const QString platforms = source + QStringLiteral("/platforms");
            if (QFileInfo(platforms).isDir() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM_PLUGIN_PATH")) {
                qputenv("QT_QPA_PLATFORM_PLUGIN_PATH", QFile::encodeName(platforms));
                break;
            }
        }
        chosenPaths = QStringList();
        QCoreApplication::setLibraryPaths(*chosenPaths);
        return false;
    }
    QStringList mirrors;
    for (int i = 0; i < sources.size(); ++i)
        mirrors << root + QLatin1Char('/') + QString::number(i);
    chosenPaths = mirrors;
    QCoreApplication::setLibraryPaths(mirrors);
    return true;
}

void applyAgain()
{
    if (chosenPaths)
        QCoreApplication::setLibraryPaths(*chosenPaths);
}

const QSet<QByteArray>& helperFormats()
{
    static const QSet<QByteArray> formats = [] {
        QSet<QByteArray> names;
        // Qt's own formats, those of the plug-ins this program loads, and SVG.
        const QList<QByteArray> read = QImageReader::supportedImageFormats();
        for (const QByteArray& name : read)
            names.insert(name.toLower());
        for (const QByteArray& name : ImageFormatTable::namesReadWithoutPlugin())
            names.insert(name);
        // A plug-in file's description is read from the file without loading it.
        for (const QString& source : pluginFolders()) {
            for (const QString& file : allowedFiles()) {
                const QString path = source + QLatin1Char('/') + imageFormats + QLatin1Char('/') + file;
                if (!QFileInfo(path).isFile())
                    continue;
                const QJsonArray keys =
                    QPluginLoader(path).metaData().value(QLatin1String("MetaData")).toObject().value(
                        QLatin1String("Keys")).toArray();
                for (const QJsonValue& key : keys)
                    names.insert(key.toString().toLower().toLatin1());
            }
        }
        names.remove(QByteArray());
        return names;
    }();
    return formats;
}

} // namespace ImagePluginAllowList
