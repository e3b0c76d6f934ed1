#pragma once

// The X server a benchmark watches the started program's windows on: their mapping,
// names and pixels, and the screen as it was before, to tell a drawn window from a
// mapped one.

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTextStream>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <memory>

class Display
{
public:
    Display()
        : connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection))
            return;
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }
    ~Display() { xcb_disconnect(connection); }

    bool usable() const { return !xcb_connection_has_error(connection) && root != 0; }
    // usable(); where not, tells on `out` that `benchmark` needs an X server and how to run it.
    bool usableFor(const char* benchmark, QTextStream& out) const
    {
        if (usable())
            return true;
        out << benchmark << " needs an X server: run it under xvfb-run -a -s \"-screen 0 1920x1080x24\"\n";
        return false;
    }

    // The next event within `timeout` milliseconds, null when none came.
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> next(int timeout)
    {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
            if (poll(&descriptor, 1, timeout) > 0)
                event = xcb_poll_for_event(connection);
        }
        return {event, &std::free};
    }

    QString windowName(xcb_window_t window)
    {
        xcb_get_property_cookie_t cookie =
            xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
        QString name;
        if (reply) {
            name = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                     xcb_get_property_value_length(reply));
            std::free(reply);
        }
        return name;
    }

    // The middle of `window`: a 16 x 16 square, in the window's and the root's coordinates.
    bool middle(xcb_window_t window, QRect& inWindow, QRect& onRoot)
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        if (!geometry)
            return false;
        inWindow = QRect(geometry->width / 2 - 8, geometry->height / 2 - 8, 16, 16);
        // Without a window manager a top-level window is a child of the root.
        onRoot = inWindow.translated(geometry->x, geometry->y);
        std::free(geometry);
        return true;
    }

    QByteArray pixels(xcb_window_t window, const QRect& area)
    {
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(area.x()), int16_t(area.y()),
                          uint16_t(area.width()), uint16_t(area.height()), ~0u),
            nullptr);
        if (!image)
            return QByteArray();
        const QByteArray bytes(reinterpret_cast<const char*>(xcb_get_image_data(image)),
                               xcb_get_image_data_length(image));
        std::free(image);
        return bytes;
    }

    xcb_window_t rootWindow() const { return root; }
    QSize screenSize() const
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        return QSize(screen->width_in_pixels, screen->height_in_pixels);
    }

private:
    xcb_connection_t* connection;
    xcb_window_t root = 0;
};

// The whole screen as it was before the program started, 32 bits a pixel.
class ScreenShot
{
public:
    explicit ScreenShot(Display& display)
        : width(display.screenSize().width())
        , bytes(display.pixels(display.rootWindow(), QRect(QPoint(0, 0), display.screenSize())))
    {
    }

    // The pixels of `area`, row after row, as the server hands them for a window.
    QByteArray cut(const QRect& area) const
    {
        QByteArray result;
        for (int y = area.top(); y <= area.bottom(); ++y)
            result += bytes.mid((y * width + area.left()) * 4, area.width() * 4);
        return result;
    }

private:
    int width;
    QByteArray bytes;
};

// The started program's cabinet window ("Vorenda"): mapped, then drawn once its middle no
// longer shows the screen as it was when the watch began.
class CabinetDrawing
{
public:
    explicit CabinetDrawing(Display& display)
        : display(display)
        , emptyScreen(display)
    {
    }

    bool isMapped() const { return cabinet != 0; }

    // Looks at `event` (null for none) for the cabinet's mapping; whether the mapped
    // cabinet is drawn now.
    bool isDrawn(const xcb_generic_event_t* event)
    {
        if (event && (event->response_type & 0x7F) == XCB_MAP_NOTIFY && !cabinet) {
            const xcb_window_t window = reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
            QRect onRoot;
            if (display.windowName(window) == QLatin1String("Vorenda") && display.middle(window, area, onRoot)) {
                cabinet = window;
                empty = emptyScreen.cut(onRoot);
            }
        }
        if (!cabinet)
            return false;
        const QByteArray now = display.pixels(cabinet, area);
        return !now.isEmpty() && now != empty;
    }

private:
    Display& display;
    const ScreenShot emptyScreen;
    xcb_window_t cabinet = 0;
    QRect area;
    QByteArray empty;
};
