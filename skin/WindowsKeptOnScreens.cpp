#include "WindowsKeptOnScreens.h"

#include "DockableWidget.h"
#include "ScreenChangesSettle.h"
#include "ScreenFunctions.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

bool keptByItself(const QWidget* window)
{
    // A cabinet: its docking frame places it on a change of screens.
    if (window->findChild<DockableWidget*>(QString(), Qt::FindDirectChildrenOnly))
        return true;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop
           || window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

} // namespace

WindowsKeptOnScreens::WindowsKeptOnScreens(QObject* parent)
    : QObject(parent)
    , settle(new ScreenChangesSettle(this))
{
    connect(settle, &ScreenChangesSettle::settled, this, &WindowsKeptOnScreens::keepAll);
}

void WindowsKeptOnScreens::keepAll()
{
    if (QGuiApplication::screens().isEmpty())
        return;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (!window->isVisible() || keptByItself(window))
            continue;
        // Where the window manager draws the frame depends on how it reads a position: as
        // the client's (Qt's idea of the frame) or as the frame's own top left (openbox, for
        // a window it has mapped). What holds both lies wholly on the screen either way.
        const QMargins margins = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
        const QRect client = window->geometry();
        const QRect frame = client.marginsAdded(margins) | QRect(client.topLeft(), client.marginsAdded(margins).size());
        const QRect placed = placedOnNearestScreen(frame);
        if (placed == frame)
            continue;
        const QSize size = client.size() - (frame.size() - placed.size());
        window->setGeometry(QRect(placed.topLeft() + QPoint(margins.left(), margins.top()), size));
    }
}
