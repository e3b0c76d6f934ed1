#pragma once

#include <QList>
#include <QRect>
#include <QString>

// The monitors of the X server that tests/support/with-two-monitors starts, switched
// through RandR (xrandr) as a user unplugging a monitor or changing its resolution does.
// The server starts with `first` at 0,0 (1280x800, the primary) and `second` right of it
// at 1280,0 (1280x1024); `third` is off until a test arranges it. All of them lie within
// the server's 4096x2048 desktop.
//
// The functions that can fail return false and say why with a warning, so a test checks
// them with QVERIFY. A change is made on the server at once; each client (the program
// under test, the test itself) learns of it when it next reads its X connection, so a
// test waits for what should follow, never for a time.
namespace MonitorSwitch {

inline const QString first = QStringLiteral("DUMMY0");
inline const QString second = QStringLiteral("DUMMY1");
inline const QString third = QStringLiteral("DUMMY2");

// The geometries of the monitors that are on, as the server lists them (primary first).
QList<QRect> monitors();
// Switches `output` off; the desktop shrinks to the monitors left.
bool switchOff(const QString& output = second);
// Switches `output` on (or changes it) to show `geometry`: its resolution and its place
// on the desktop. A resolution the output does not offer yet is added to it.
bool switchOn(const QString& output, const QRect& geometry);
// Sets both monitors at once, the first the primary: one at a time, xrandr would move a
// desktop that starts right of or below 0,0 back to it, and two may overlap on the way.
bool arrange(const QRect& firstGeometry, const QRect& secondGeometry);
// The same for all three at once, `first`, `second` and `third` in that order; an empty
// geometry switches that monitor off.
bool arrange(const QList<QRect>& geometries);
// Makes `output` the primary monitor; nothing moves.
bool makePrimary(const QString& output);
// Puts the monitors back as the server started them, the third off.
bool restore();
// Waits until this test's own application sees exactly `geometries` as its screens (in
// any order), within `timeout` milliseconds: its connection has then read the change.
bool waitForScreens(const QList<QRect>& geometries, int timeout = 30000);

} // namespace MonitorSwitch
