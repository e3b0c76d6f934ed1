#include "QuitMenuEntry.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

void QuitMenuEntry::addTo(QMenu* menu)
{
    if (!menu || QSystemTrayIcon::isSystemTrayAvailable())
        return;
    // Found by name, so that the cabinet needs nothing of the controller's class.
    QAction* quit = qApp->findChild<QAction*>(QStringLiteral("quitAction"));
    if (!quit)
        return;
    menu->addSeparator();
    menu->addAction(quit);
}
