/*
 * Judges a cursor theme name the way the X cursor library would follow it. It walks breadth-first
 * from the name through every theme that the index.theme files inherit, in every folder given.
 * Each name must be plain, and each theme folder, cursors folder and index file found must pass
 * SystemPictureFile::rootsFolder. The index is read through SystemPictureFile, so the inherited
 * names come from the very bytes that were checked. The first fault found gives the reason. The
 * folders at fault are gathered so that a caller can drop them and check again.
 */
#include "CursorThemeName.h"

#include "SystemPictureFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Themes inherit a few others; a longer chain is no theme anyone installed.
constexpr int mostThemes = 64;

// The bytes the library splits an Inherits list at.
bool isSeparator(char c)
{
    return c == ';' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether `path` is there, as the library would find it (a dangling link is not).
bool exists(const QByteArray& path)
{
    return QFileInfo::exists(QFile::decodeName(path));
}

} // namespace

bool CursorThemeName::isPlain(const QByteArray& name)
{
    // An empty name would make the theme folder the search folder itself.
    if (name.isEmpty() || name == "." || name == ".." || name.contains('/') || name.contains(':'))
        return false;
    for (const char c : name) {
        // Control bytes and DEL are refused. Bytes above 0x7f pass, so UTF-8 names stay plain.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

QList<QByteArray> CursorThemeName::inherited(const QByteArray& indexTheme)
{
    // As the library reads it: the first line starting "Inherits", then "=", the rest
    // split at commas, semicolons and white space.
    for (const QByteArray& line : indexTheme.split('\n')) {
        if (!line.startsWith("Inherits"))
            continue;
        // Skips "Inherits". A line such as "InheritsFoo=x" is skipped at the '=' test. "Inherits =
        // Adwaita, hicolor" gives Adwaita and hicolor.
        QByteArray rest = line.mid(8);
        while (rest.startsWith(' '))
            rest.remove(0, 1);
        if (!rest.startsWith('='))
            continue;
        QList<QByteArray> names;
        QByteArray name;
        // The added space flushes the last name, and runs of separators yield no empty names.
        for (const char c : rest.mid(1) + ' ') {
            if (!isSeparator(c)) {
                name += c;
            } else if (!name.isEmpty()) {
                names << name;
                name.clear();
            }
        }
        // Only the first Inherits line with an '=' counts; later ones are ignored.
        return names;
    }
    return {};
}

CursorThemeName::Check CursorThemeName::check(const QByteArray& name, const QList<QByteArray>& folders)
{
    Check result;
    // The queue holds names still to judge. `seen` stops an inheritance cycle from looping
    // forever.
    QList<QByteArray> waiting{name};
    QSet<QByteArray> seen;
    while (!waiting.isEmpty()) {
        const QByteArray theme = waiting.takeFirst();
        if (seen.contains(theme))
            continue;
        seen.insert(theme);
        if (seen.size() > mostThemes) {
            result.why = QStringLiteral("it inherits more than %1 themes").arg(mostThemes);
            return result;
        }
        // An inherited name is judged where it is read, below.
        if (!isPlain(theme)) {
            result.why = QStringLiteral("it is no plain name");
            return result;
        }
        for (int i = 0; i < folders.size(); ++i) {
            const QByteArray themeFolder = folders.at(i) + '/' + theme;
            // A theme folder that is a dangling link is not skipped. It goes on to the rootsFolder
            // check below.
            if (!exists(themeFolder) && !QFileInfo(QFile::decodeName(themeFolder)).isSymLink())
                continue;
            QString outside;
            for (const QByteArray& folder : {themeFolder, themeFolder + "/cursors"}) {
                // The theme folder is always judged; its cursors folder only where one exists.
                if (folder != themeFolder && !exists(folder))
                    continue;
                if (SystemPictureFile::rootsFolder(QFile::decodeName(folder)).isEmpty())
                    outside = QFile::decodeName(folder);
            }
            const QByteArray index = themeFolder + "/index.theme";
            QByteArray description;
            // The index is read only when both folders passed, so nothing is opened outside root's
            // folders.
            if (outside.isEmpty() && exists(index)) {
                // Read once, through the checked descriptor: what is judged is what was read.
                const SystemPictureFile file(QFile::decodeName(index));
                if (file.isValid())
                    description = file.bytes();
                else
                    outside = QFile::decodeName(index);
            }
            // The first reason is kept. Later folders are still checked, so faultyFolders lists
            // every folder at fault.
            if (!outside.isEmpty()) {
                result.faultyFolders.insert(i);
                if (result.why.isEmpty())
                    result.why = QStringLiteral("%1 does not lie in folders only root can change").arg(outside);
                continue;
            }
            // With no index read, `description` is empty and the theme inherits nothing.
            for (const QByteArray& parent : inherited(description)) {
                if (!isPlain(parent)) {
                    result.faultyFolders.insert(i);
                    if (result.why.isEmpty()) {
                        result.why = QStringLiteral("%1 inherits \"%2\", no plain name")
                                         .arg(QFile::decodeName(index), QString::fromLocal8Bit(parent));
                    }
                    // Only this parent is dropped. The plain parents of the same index are still
                    // queued.
                    continue;
                }
                waiting << parent;
            }
        }
    }
    return result;
}
