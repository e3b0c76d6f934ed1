#pragma once

#include <QObject>

class ScreenChangesSettle;

// Keeps the program's open windows within the user's reach when a monitor goes away or
// shrinks: a panel or a question that no screen holds whole any more is moved the least
// way onto the nearest one, made as small as that screen where it is larger. Cabinets
// keep their own place (their docking frame does), and full-screen windows are left to
// whoever made them so. One lives as long as the application.
class WindowsKeptOnScreens : public QObject
{
    Q_OBJECT

public:
    explicit WindowsKeptOnScreens(QObject* parent = nullptr);

    // Moves every such window onto a screen now.
    static void keepAll();

private:
    // Monitors come and go in bursts (a dock, a driver that probes its outputs again):
    // windows are moved once the screens have settled, not for a screen that is back at once.
    ScreenChangesSettle* settle;
};
