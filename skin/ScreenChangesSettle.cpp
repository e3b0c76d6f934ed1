/*
 * A single-shot timer is restarted by every screen addition, removal, primary change or geometry
 * change, and settled() is emitted once the screens stay unchanged for settleMs. The screens
 * present at construction, and each one added later, are watched for geometry changes.
 */
#include "ScreenChangesSettle.h"

#include <QGuiApplication>
#include <QScreen>

ScreenChangesSettle::ScreenChangesSettle(QObject* parent)
    : QObject(parent)
{
    quiet.setSingleShot(true);
    quiet.setInterval(settleMs);
    connect(&quiet, &QTimer::timeout, this, &ScreenChangesSettle::settled);
    const auto screens = QGuiApplication::screens();
    for (QScreen* screen : screens)
        watch(screen);
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Without a QGuiApplication, only the geometry connections above are made.
    if (!app)
        return;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        changed();
    });
    connect(app, &QGuiApplication::screenRemoved, this, &ScreenChangesSettle::changed);
    connect(app, &QGuiApplication::primaryScreenChanged, this, &ScreenChangesSettle::changed);
}

void ScreenChangesSettle::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &ScreenChangesSettle::changed);
}

void ScreenChangesSettle::changed()
{
    // Each change starts the wait afresh: only the layout after the last one counts.
    quiet.start();
}

void ScreenChangesSettle::settleNow()
{
    // With nothing pending there is nothing to take, and settled() is not emitted.
    if (!quiet.isActive())
        return;
    quiet.stop();
    emit settled();
}
