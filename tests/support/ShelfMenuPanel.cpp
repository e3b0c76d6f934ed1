/*
 * Drives the running program through the menu of a cabinet's free shelf: a right click low in the
 * window, made again by RunningVorenda::rightClickUntilMenu until the first popup shows, then one
 * click for each entry of path, each in the popup that shows that entry's text. The result is the
 * window that then shows label, or null after a warning.
 */
#include "ShelfMenuPanel.h"

#include "RunningVorenda.h"

#include <QRect>

TextProbe::Window openFromShelfMenu(const TextProbe& probe, const QString& window, const QStringList& path,
                                    const QString& label)
{
    // The right click is made again while no menu shows: the window may still be settling
    // after a first start, on a busy machine. The first menu showing ends it.
    TextProbe::Window menu;
    QRect geometry;
    QPoint free;
    // The geometry is read again on each try, so a window that still moves while settling is hit
    // where it now is; a window at 100,50 of 400x300 is clicked at 299,275.
    const auto freeShelf = [&]() -> std::optional<QPoint> {
        geometry = RunningVorenda::windowGeometry(window);
        free = QPoint(geometry.center().x(), geometry.y() + geometry.height() * 3 / 4);
        return free;
    };
    const auto menuShows = [&] {
        menu = probe.waitForWindow(QStringLiteral("PopupMenu"), path.first(), 8000);
        if (menu.isNull())
            qWarning("openFromShelfMenu: no menu shows \"%s\" after a right click at %d,%d in %d,%d %dx%d",
                     qPrintable(path.first()), free.x(), free.y(), geometry.x(), geometry.y(), geometry.width(),
                     geometry.height());
        return !menu.isNull();
    };
    // With an empty path no click is made, the loop runs zero times and only the wait for label
    // remains.
    if (!path.isEmpty() && !RunningVorenda::rightClickUntilMenu(freeShelf, menuShows))
        return {};
    for (int index = 0; index < path.size(); ++index) {
        const QString& step = path.at(index);
        // The first popup is the one menuShows found, with its 8000 ms wait; later ones get the
        // default wait.
        if (index > 0)
            menu = probe.waitForWindow(QStringLiteral("PopupMenu"), step);
        if (menu.isNull()) {
            qWarning("openFromShelfMenu: no menu shows \"%s\"", qPrintable(step));
            return {};
        }
        if (!RunningVorenda::clickAt(menu.rectOf(step).center()))
            return {};
    }
    const TextProbe::Window panel = probe.waitForWindow(QString(), label);
    if (panel.isNull())
        qWarning("openFromShelfMenu: no window shows \"%s\"", qPrintable(label));
    return panel;
}
