/*
 * Appends the controller's Quit action after a separator, only when no system tray is available
 * and a controller supplies the action.
 */
#include "QuitMenuEntry.h"

#include "ControllerLink.h"
#include "VorendaGlobal.h"

#include <QMenu>
#include <QSystemTrayIcon>

void QuitMenuEntry::addTo(QMenu* menu)
{
    if (!menu || QSystemTrayIcon::isSystemTrayAvailable())
        return;
    ControllerLink* link = ControllerLink::installed();
    QAction* quit = link ? link->quitAction(VorendaGlobal::main) : nullptr;
    if (!quit)
        return;
    menu->addSeparator();
    menu->addAction(quit);
}
