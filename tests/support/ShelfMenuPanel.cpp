#include "ShelfMenuPanel.h"

#include "RunningVorenda.h"

#include <QRect>

TextProbe::Window openFromShelfMenu(const TextProbe& probe, const QString& window, const QStringList& path,
                                    const QString& label)
{
    const QRect geometry = RunningVorenda::windowGeometry(window);
    const QPoint free(geometry.center().x(), geometry.y() + geometry.height() * 3 / 4);
    if (!RunningVorenda::xdotool({QStringLiteral("mousemove"), QString::number(free.x()), QString::number(free.y()),
                                  QStringLiteral("click"), QStringLiteral("3")}))
        return {};
    for (const QString& step : path) {
        const TextProbe::Window menu = probe.waitForWindow(QStringLiteral("PopupMenu"), step);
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
