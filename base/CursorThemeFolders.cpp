#include "CursorThemeFolders.h"

#include "ChildEnvironment.h"
#include "CursorThemeName.h"
#include "SystemPictureFile.h"

#include <QFile>

#include <X11/Xlib.h>

namespace CursorThemeFolders {

namespace {

// What the library searches when the user set nothing.
constexpr char libraryDefault[] = "~/.icons:/usr/share/icons:/usr/share/pixmaps";
// The theme the library looks in after the one it was given, whatever that was.
constexpr char defaultTheme[] = "default";

// The folders the library was left, as keepToSystemFolders() set them.
QList<QByteArray>& keptFolders()
{
    static QList<QByteArray> folders;
    return folders;
}

// The theme the library would take when XCURSOR_THEME is unset: the display's
// Xcursor.theme resource (xrdb), or the user's resource files where the display has none.
QByteArray resourceTheme()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QByteArray();
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return QByteArray();
    const QByteArray theme(XGetDefault(display, "Xcursor", "theme"));
    XCloseDisplay(display);
    return theme;
}

} // namespace

void keepToSystemFolders()
{
    const QByteArray given =
        qEnvironmentVariableIsSet("XCURSOR_PATH") ? qgetenv("XCURSOR_PATH") : QByteArray(libraryDefault);
    QList<QByteArray> kept;
    // A folder named from the home ("~") or relative to where the program started is the
    // user's. The library reads the path later, by name: each folder is given resolved, so
    // that no link changed meanwhile leads elsewhere.
    for (const QByteArray& folder : given.split(':')) {
        const QString resolved = folder.startsWith('/') ? SystemPictureFile::rootsFolder(QFile::decodeName(folder))
                                                        : QString();
        if (!resolved.isEmpty() && !resolved.contains(QLatin1Char(':')))
            kept << QFile::encodeName(resolved);
    }
    // The library looks in the default theme whatever it is given: a folder where that
    // leads outside root's folders is not given.
    for (CursorThemeName::Check fallback = CursorThemeName::check(defaultTheme, kept); !fallback.passes();
         fallback = CursorThemeName::check(defaultTheme, kept)) {
        if (fallback.faultyFolders.isEmpty()) {
            kept.clear();
            break;
        }
        qWarning("Vorenda: cursor folders not used: %s", qPrintable(fallback.why));
        for (int i = kept.size() - 1; i >= 0; --i) {
            if (fallback.faultyFolders.contains(i))
                kept.removeAt(i);
        }
    }
    ChildEnvironment::setForThisProcessOnly("XCURSOR_PATH", kept.join(':'));
    keptFolders() = kept;

    // Always named here: the library then asks no resource, which could change by the
    // time it looks.
    QByteArray theme = qEnvironmentVariableIsSet("XCURSOR_THEME") ? qgetenv("XCURSOR_THEME") : resourceTheme();
    if (!theme.isEmpty()) {
        const CursorThemeName::Check chosen = CursorThemeName::check(theme, kept);
        if (!chosen.passes()) {
            qWarning("Vorenda: cursor theme \"%s\" not used, the default cursors are: %s",
                     theme.constData(), qPrintable(chosen.why));
            theme.clear();
        }
    }
    ChildEnvironment::setForThisProcessOnly("XCURSOR_THEME", theme.isEmpty() ? QByteArray(defaultTheme) : theme);
}

bool allowsLaterTheme(const QByteArray& theme)
{
    const CursorThemeName::Check check = CursorThemeName::check(theme, keptFolders());
    if (!check.passes()) {
        qWarning("Vorenda: cursor theme \"%s\" from the desktop's settings not used: %s",
                 theme.left(200).toPercentEncoding("/.~_-").constData(), qPrintable(check.why));
    }
    return check.passes();
}

} // namespace CursorThemeFolders
