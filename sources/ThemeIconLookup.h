#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class SystemPictureFile;

// Finds an icon theme's file for an icon name and size by the themes' own description
// (index.theme: its folders, their sizes, the themes it inherits), as Qt's theme
// lookup would, but without reading any picture: the caller decides who decodes the
// file it names. Folders are listed once each; a theme's description is read within a
// bound, and only from a regular file. What is read is bounded by its measured cost: a
// theme's folders (its directories in each icon folder that holds it) and the icon
// folders searched are read up to a cap, the rest left out with a log line.
class ThemeIconLookup
{
public:
    // The caps: icon folders searched, directories of one theme, and those directories
    // times the icon folders that hold the theme.
    static constexpr int mostBases = 16;
    static constexpr int mostDirectories = 2048;
    static constexpr int mostThemeFolders = 8192;

    // `bases` in the order they are searched (the user's first), the theme asked for
    // and the one behind every theme; "hicolor" is always asked last.
    ThemeIconLookup(const QStringList& bases, const QString& theme, const QString& fallbackTheme);

    // The lookup over the icon folders this program searches, with Qt's theme names.
    static ThemeIconLookup& system();
    // The icon folders searched, the user's first: ~/.icons, then "icons" in each XDG
    // data folder; at most mostBases of them.
    static QStringList systemBases();

    // Whether the theme file at `path` may be decoded in this program: it passes
    // SystemPictureFile, resolved outside the user's own icon folders (~/.icons, the
    // user's data folder's), whoever owns them. Anything else the image helper makes.
    static bool isSystemFile(const QString& path);
    // The file at `path` read once, when it may be decoded in this program (as
    // isSystemFile); else an invalid one.
    static SystemPictureFile systemPicture(const QString& path);

    // The file of `name` (a theme icon name, no path) nearest `size` pixels in the
    // first theme of the chain that has it; empty when none has.
    QString file(const QString& name, int size) const;
    // The themes asked, in order.
    QStringList chain() const;

private:
    struct Directory
    {
        int size = 0;
        int minSize = 0;
        int maxSize = 0;
        int threshold = 2;
        enum Type { Fixed, Scalable, Threshold } type = Threshold;

        int distance(int wanted) const;
    };
    struct Theme
    {
        QList<Directory> directories;
        QStringList inherits;
        // The theme's folder in each base that holds it, in the bases' order, and each
        // directory's path within it.
        QStringList roots;
        QStringList folders;
        // The directories' indexes, nearest first, by the size asked.
        QHash<int, QList<int>> nearest;
    };

    const Theme& theme(const QString& name) const;
    // The files in `folder` by icon name (the name less its suffix; PNG before SVG
    // before XPM), listed once.
    const QHash<QString, QString>& entries(const QString& folder) const;
    QString lookUp(const QString& name, int size) const;

    QStringList bases;
    QString first;
    QString fallback;
    mutable QHash<QString, Theme> themes;
    mutable QHash<QString, QHash<QString, QString>> listed;
    mutable QStringList chained;
    // Files found, by name and size: a few icons are asked for again and again.
    mutable QHash<QString, QString> found;
};
