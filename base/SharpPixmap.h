#pragma once

#include <QPixmap>
#include <QSizeF>
#include <QString>

// A picture of the program's resources (":/..."), as it is; a null pixmap for any other path.
QPixmap resourcePixmap(const QString& path);

// A picture of the program's resources for a screen of the application's pixel ratio:
// on a sharp screen its twice-as-large "@2x" drawing where there is one, so that it
// shows crisp rather than stretched; else the picture itself. A null pixmap for a path
// that is no resource (":/...").
QPixmap sharpPixmap(const QString& path);

// A transparent pixmap `width` by `height` on the screen, of the application's pixel ratio:
// what is painted on it, in those measures, shows crisp on a sharp screen.
QPixmap sharpCanvas(int width, int height);

// The size a pixmap covers on the screen: its pixels over its device pixel ratio, so
// that a doubled drawing lays out like its own at half the size.
QSizeF logicalSize(const QPixmap& pixmap);
