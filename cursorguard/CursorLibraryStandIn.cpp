// Stands in for the X cursor library (libXcursor.so.1) inside vorenda. Qt's X11 platform
// and Xlib load that library at run time by its name, and Qt hands it the cursor theme a
// settings daemon serves (XSETTINGS Gtk/CursorThemeName) unchecked: a name such as
// "../../home/user/x" has the library climb out of the system's folders and decode the
// user's cursor files in the program. vorenda loads this stand-in first; the dynamic
// loader then hands it to whoever asks by that name. It exports what Qt and Xlib look up,
// passes a theme on only when the judge vorenda gave it allows the name, and forwards
// everything else to the real library, loaded by its path.

#include <X11/Xlib.h>

#include <dlfcn.h>
#include <string.h>

#define EXPORTED extern "C" __attribute__((visibility("default")))

namespace {

using Judge = int (*)(const char* theme);

// Set once by vorenda before Qt can load the library; until then no theme passes.
Judge judge = nullptr;

void* realLibrary()
{
    static void* const library = dlopen(VORENDA_REAL_XCURSOR, RTLD_NOW | RTLD_LOCAL);
    return library;
}

template <typename Function>
Function real(const char* name)
{
    void* const library = realLibrary();
    return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

} // namespace

// vorenda's way to tell the stand-in is in place and to give it the judge of themes.
EXPORTED void vorendaCursorGuardJudgeThemesBy(Judge themeJudge)
{
    judge = themeJudge;
}

EXPORTED int XcursorSetTheme(Display* display, const char* theme)
{
    // No theme (null) makes the library fall back to its default one.
    if (theme && (!judge || !judge(theme)))
        return 0;
    const auto function = real<int (*)(Display*, const char*)>("XcursorSetTheme");
    return function ? function(display, theme) : 0;
}

EXPORTED char* XcursorGetTheme(Display* display)
{
    const auto function = real<char* (*)(Display*)>("XcursorGetTheme");
    return function ? function(display) : nullptr;
}

EXPORTED int XcursorGetDefaultSize(Display* display)
{
    const auto function = real<int (*)(Display*)>("XcursorGetDefaultSize");
    return function ? function(display) : 0;
}

EXPORTED Cursor XcursorLibraryLoadCursor(Display* display, const char* name)
{
    // A cursor's name is joined to the theme's folder as well.
    if (!name || strchr(name, '/') || !strcmp(name, "..") || !strcmp(name, "."))
        return None;
    const auto function = real<Cursor (*)(Display*, const char*)>("XcursorLibraryLoadCursor");
    return function ? function(display, name) : None;
}

// Xlib's hooks, through which the core font's cursors come from the theme too.
EXPORTED Cursor XcursorTryShapeCursor(Display* display, Font sourceFont, Font maskFont, unsigned int sourceChar,
                                      unsigned int maskChar, const XColor* foreground, const XColor* background)
{
    const auto function = real<Cursor (*)(Display*, Font, Font, unsigned int, unsigned int, const XColor*,
                                          const XColor*)>("XcursorTryShapeCursor");
    return function ? function(display, sourceFont, maskFont, sourceChar, maskChar, foreground, background) : None;
}

EXPORTED void XcursorNoticeCreateBitmap(Display* display, Pixmap pixmap, unsigned int width, unsigned int height)
{
    if (const auto function = real<void (*)(Display*, Pixmap, unsigned int, unsigned int)>("XcursorNoticeCreateBitmap"))
        function(display, pixmap, width, height);
}

EXPORTED void XcursorNoticePutBitmap(Display* display, Drawable drawable, XImage* image)
{
    if (const auto function = real<void (*)(Display*, Drawable, XImage*)>("XcursorNoticePutBitmap"))
        function(display, drawable, image);
}

EXPORTED Cursor XcursorTryShapeBitmapCursor(Display* display, Pixmap source, Pixmap mask, XColor* foreground,
                                            XColor* background, unsigned int x, unsigned int y)
{
    const auto function = real<Cursor (*)(Display*, Pixmap, Pixmap, XColor*, XColor*, unsigned int, unsigned int)>(
        "XcursorTryShapeBitmapCursor");
    return function ? function(display, source, mask, foreground, background, x, y) : None;
}
