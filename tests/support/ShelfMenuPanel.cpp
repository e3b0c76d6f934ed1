#include "ShelfMenuPanel.h"

#include "RunningVorenda.h"

#include <QRect>

TextProbe::Window openFromShelfMenu(const TextProbe& probe, const QString& window, const QStringList& path,
                                    const QString& label)
{
    // A right click the program did not take as one (its window still settling after a
    // first start, on a busy machine) is made again, at the window's place asked afresh;
    // the first menu showing ends it. A late menu the next click closes comes again on
    // the one after.
    TextProbe::Window menu;
    for (int click = 0; click < 4 && menu.isNull() && !path.isEmpty(); ++click) {
        const QRect geometry = RunningVorenda::windowGeometry(window);
        const QPoint free(geometry.center().x(), geometry.y() + geometry.height() * 3 / 4);
        if (!RunningVorenda::xdotool({QStringLiteral("mousemove"), QString::number(free.x()),
                                      QString::number(free.y()), QStringLiteral("click"), QStringLiteral("3")}))
            return {};
        menu = probe.waitForWindow(QStringLiteral("PopupMenu"), path.first(), 8000);
        if (menu.isNull())
            qWarning("openFromShelfMenu: no menu shows \"%s\" after a right click at %d,%d in %d,%d %dx%d",
                     qPrintable(path.first()), free.x(), free.y(), geometry.x(), geometry.y(), geometry.width(),
                     geometry.height());
    }
    for (int index = 0; index < path.size(); ++index) {
        const QString& step = path.at(index);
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
