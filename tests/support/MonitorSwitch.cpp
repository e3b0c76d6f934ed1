/*
 * Switches and arranges the X server's outputs by running the xrandr command, and lets a test wait
 * until Qt's screens match. Every action goes through xrandr(), whose null result marks failure,
 * so each public function returns false when any call it relies on failed. Before an output is
 * given a size, addMode makes sure a mode of that name exists on the server and is offered by that
 * output, defining a timing when needed. monitors() reads the monitor list back, and
 * waitForScreens polls QGuiApplication::screens() until their geometries equal the wanted ones in
 * any order.
 */
#include "MonitorSwitch.h"

#include <QDebug>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <tuple>

namespace {

// Runs xrandr with `arguments`; its output, or a null string (and a warning) when it failed.
QString xrandr(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xrandr"), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << "xrandr" << arguments.join(QLatin1Char(' ')) << "failed:"
                             << process.readAllStandardError() << process.errorString();
        return QString();
    }
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    // Success with no output still gives a non-null empty string, so callers can tell success from
    // failure with isNull alone.
    return output.isNull() ? QStringLiteral("") : output;
}

QString modeName(const QSize& size)
{
    // QSize(1280, 1024) gives "1280x1024", the name xrandr lists modes by.
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The resolutions `output` offers, by their names ("1280x1024").
QStringList modesOf(const QString& output)
{
    const QStringList lines = xrandr({QStringLiteral("--query")}).split(QLatin1Char('\n'));
    QStringList modes;
    bool inOutput = false;
    for (const QString& line : lines) {
        // Output headers start in the first column and their modes are indented beneath them; the
        // trailing space keeps "DUMMY1" from matching "DUMMY10". A failed query gives one empty
        // line and so no modes.
        if (!line.startsWith(QLatin1Char(' '))) {
            inOutput = line.startsWith(output + QLatin1Char(' '));
            continue;
        }
        if (inOutput)
            modes << line.simplified().section(QLatin1Char(' '), 0, 0);
    }
    return modes;
}

// Gives `output` a mode of `size` at 60 Hz. The dummy driver shows any timing within its
// monitor's ranges, so short blanking intervals do.
bool addMode(const QString& output, const QSize& size)
{
    const QString name = modeName(size);
    if (modesOf(output).contains(name))
        return true;
    const int width = size.width();
    const int height = size.height();
    // Worked for 1280x1024: totals 1440 and 1054, clock 1440 * 1054 * 60 / 1e6 = 91.0656, written
    // as "91.07".
    const int horizontalTotal = width + 160;
    const int verticalTotal = height + 30;
    const double clockMHz = horizontalTotal * double(verticalTotal) * 60 / 1e6;
    // In xrandr's modeline order: clock, then horizontal display, sync start, sync end and total,
    // then the same four vertically; the sync pulses are 32 pixels and 6 lines wide.
    const QStringList timing = {QString::number(clockMHz, 'f', 2),
                                QString::number(width), QString::number(width + 48),
                                QString::number(width + 80), QString::number(horizontalTotal),
                                QString::number(height), QString::number(height + 3),
                                QString::number(height + 9), QString::number(verticalTotal),
                                QStringLiteral("+hsync"), QStringLiteral("+vsync")};
    // A mode another output already added is on the server: then only the adding is left.
    const bool known = xrandr({QStringLiteral("--query"), QStringLiteral("--verbose")})
                           .contains(QRegularExpression(QStringLiteral("^  %1 ").arg(name),
                                                        QRegularExpression::MultilineOption));
    // The verbose query lists defined modes on lines indented by two spaces, so the pattern finds
    // this name wherever it is defined.
    if (!known && xrandr(QStringList{QStringLiteral("--newmode"), name} + timing).isNull())
        return false;
    return !xrandr({QStringLiteral("--addmode"), output, name}).isNull();
}

} // namespace

namespace MonitorSwitch {

QList<QRect> monitors()
{
    // " 1: +DUMMY1 1280/339x1024/271+1280+0  DUMMY1"
    static const QRegularExpression line(QStringLiteral(R"(^\s*\d+: \S+ (\d+)/\d+x(\d+)/\d+\+(-?\d+)\+(-?\d+))"),
                                         QRegularExpression::MultilineOption);
    QList<QRect> geometries;
    // A failed xrandr gives a null string and so an empty list, the same as no monitors.
    auto matches = line.globalMatch(xrandr({QStringLiteral("--listmonitors")}));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // The captures are width, height, x and y in pixels; the millimetre sizes are skipped, so
        // "1280/339x1024/271+1280+0" becomes QRect(1280, 0, 1280, 1024).
        geometries << QRect(match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(),
                            match.captured(2).toInt());
    }
    return geometries;
}

bool switchOff(const QString& output)
{
    return !xrandr({QStringLiteral("--output"), output, QStringLiteral("--off")}).isNull();
}

bool switchOn(const QString& output, const QRect& geometry)
{
    if (!addMode(output, geometry.size()))
        return false;
    // The position is written as "XxY", so QRect(1280, 0, ...) gives "1280x0".
    return !xrandr({QStringLiteral("--output"), output, QStringLiteral("--mode"), modeName(geometry.size()),
                    QStringLiteral("--pos"), QStringLiteral("%1x%2").arg(geometry.x()).arg(geometry.y())})
                .isNull();
}

bool arrange(const QRect& firstGeometry, const QRect& secondGeometry)
{
    return arrange(QList<QRect>{firstGeometry, secondGeometry});
}

bool arrange(const QList<QRect>& geometries)
{
    // Only the first three geometries are used; any beyond them are ignored.
    const QStringList outputs{first, second, third};
    QStringList arguments;
    for (int i = 0; i < geometries.size() && i < outputs.size(); ++i) {
        const QRect& geometry = geometries.at(i);
        arguments << QStringLiteral("--output") << outputs.at(i);
        // An empty geometry, one with zero width or height, switches its output off.
        if (geometry.isEmpty()) {
            arguments << QStringLiteral("--off");
            continue;
        }
        // A mode that cannot be added returns false before the arrangement command runs.
        if (!addMode(outputs.at(i), geometry.size()))
            return false;
        arguments << QStringLiteral("--mode") << modeName(geometry.size()) << QStringLiteral("--pos")
                  << QStringLiteral("%1x%2").arg(geometry.x()).arg(geometry.y());
        // Only the first output is made primary, and only when it is switched on.
        if (i == 0)
            arguments << QStringLiteral("--primary");
    }
    // The dummy driver reports an output switched on for the first time as connected only
    // once a client has the server look at its outputs again; until then programs ignore it.
    return !xrandr(arguments).isNull() && !xrandr({QStringLiteral("--listmonitors")}).isNull();
}

bool makePrimary(const QString& output)
{
    return !xrandr({QStringLiteral("--output"), output, QStringLiteral("--primary")}).isNull();
}

bool restore()
{
    // Back to two outputs side by side: the first at 1280x800 at the origin and primary, the
    // second at 1280x1024 to its right, the third off.
    return addMode(second, QSize(1280, 1024))
           && !xrandr({QStringLiteral("--output"), first, QStringLiteral("--mode"), QStringLiteral("1280x800"),
                       QStringLiteral("--pos"), QStringLiteral("0x0"), QStringLiteral("--primary"),
                       QStringLiteral("--output"), second, QStringLiteral("--mode"), QStringLiteral("1280x1024"),
                       QStringLiteral("--pos"), QStringLiteral("1280x0"), QStringLiteral("--output"), third,
                       QStringLiteral("--off")})
                   .isNull();
}

bool waitForScreens(const QList<QRect>& geometries, int timeout)
{
    // Sorted by position and then size, so the order Qt lists screens in does not matter.
    const auto sorted = [](QList<QRect> rects) {
        std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) {
            return std::make_tuple(a.x(), a.y(), a.width(), a.height())
                   < std::make_tuple(b.x(), b.y(), b.width(), b.height());
        });
        return rects;
    };
    const QList<QRect> wanted = sorted(geometries);
    QList<QRect> seen;
    // `seen` is refilled on each poll, so after a timeout it holds the last geometries Qt
    // reported.
    const auto same = [&] {
        seen.clear();
        for (const QScreen* screen : QGuiApplication::screens())
            seen << screen->geometry();
        seen = sorted(seen);
        return seen == wanted;
    };
    // qWaitFor processes events between checks, letting Qt take in the server's screen changes.
    if (QTest::qWaitFor(same, timeout))
        return true;
    qWarning() << "the screens are" << seen << "not" << wanted;
    return false;
}

} // namespace MonitorSwitch
