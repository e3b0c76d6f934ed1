#pragma once

#include "TextProbe.h"

#include <QStringList>

// Opens a panel of the real program as a user does: the menu of the free shelf of the
// cabinet `window` (a right click low in it, made again while no menu shows), then
// `path` (a submenu's text, then the entry), in the program's language. Returns the
// panel once a window shows `label`; null, with a warning, when a step fails.
TextProbe::Window openFromShelfMenu(const TextProbe& probe, const QString& window, const QStringList& path,
                                    const QString& label);
