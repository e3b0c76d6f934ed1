/*
 * Maps the window's X window again and flushes at once; without a native handle there is nothing
 * to map.
 */
#include "MinimizedWindow.h"

#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

void MinimizedWindow::restore(QWindow* window)
{
    if (!window || !window->handle() || !QX11Info::isPlatformX11())
        return;
    xcb_connection_t* connection = QX11Info::connection();
    xcb_map_window(connection, xcb_window_t(window->winId()));
    xcb_flush(connection);
}
