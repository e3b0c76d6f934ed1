// The docking frame's two stored forms: elements of a cabinet data file and a
// flat settings group. Both readers place the widget and restart docking.

#include "DockableWidget.h"

#include "ScreenFunctions.h"
#include "VorendaGlobal.h"
#include "XmlAttributes.h"

#include <QGuiApplication>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Save and restore must use the same element names: restore sends an element with any other name
// to readUnknownElement() and drops its content.
const QString attributesElement = QStringLiteral("Attributes");
const QString shownElement = QStringLiteral("Shown");
const QString dockedElement = QStringLiteral("Docked");
const QString undockedElement = QStringLiteral("Undocked");
const QString hotkeysElement = QStringLiteral("Hotkeys");
// This element is optional. Save writes it only for a docked frame whose monitor is known, so
// without it the edge monitor stays cleared by resetForRestore().
const QString screenElement = QStringLiteral("Screen");

QString number(int value)
{
    return QString::number(value);
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The width and height work out to QRect::width() and height(). A null QRect (left 0, right -1) is
// written with width 0, which isSaneSize() rejects on restore, so that rectangle is skipped
// instead of placed.
void writeRect(QXmlStreamWriter& writer, const QString& name, const QRect& rect)
{
    writer.writeEmptyElement(name);
    writer.writeAttribute(QStringLiteral("x"), number(rect.left()));
    writer.writeAttribute(QStringLiteral("y"), number(rect.top()));
    writer.writeAttribute(QStringLiteral("width"), number(rect.right() - rect.left() + 1));
    writer.writeAttribute(QStringLiteral("height"), number(rect.bottom() - rect.top() + 1));
}

// Attributes that are absent or not decimal read as 0.
int intOf(const QXmlStreamAttributes& attributes, const QString& name)
{
    int value = 0;
    setIntAttribute(attributes, name, &value);
    return value;
}

// A stored number bounded to minimum..maximum before any arithmetic on it.
int boundedOf(const QXmlStreamAttributes& attributes, const QString& name, int minimum, int maximum)
{
    // The value is clamped before it is used, so a stored visiblesize of -5 reads as 0.
    return qBound(minimum, intOf(attributes, name), maximum);
}

// Coordinates and sizes stay within what a widget may measure, so that no sum of
// two of them overflows; a size beyond it is still seen as one and skipped.
int coordinateOf(const QXmlStreamAttributes& attributes, const QString& name)
{
    // A stored x of 2147483647 reads as QWIDGETSIZE_MAX, so x plus a bounded width still fits in
    // an int.
    return boundedOf(attributes, name, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

int sizeOf(const QXmlStreamAttributes& attributes, const QString& name)
{
    // The range reaches one step past each legal end, so a bad size stays bad after clamping. A
    // width of 99999999 becomes QWIDGETSIZE_MAX + 1 and -7 becomes -1, and isSaneSize() rejects
    // both instead of shrinking them to a legal size.
    return boundedOf(attributes, name, -1, QWIDGETSIZE_MAX + 1);
}

// Negative delays read as 0 and anything above 600000 ms reads as 600000. A 0 passes this bound
// unchanged.
int delayOf(int value)
{
    return qBound(0, value, DockableWidget::maximumDelay);
}

// A stored rectangle whose corners lie outside what a widget may measure is none.
QRect boundedRect(const QRect& rect)
{
    // All four edges are checked, so a settings rectangle with left 20000000 becomes a null QRect,
    // which placeRestored() treats as no stored rectangle.
    const auto inside = [](int value) { return value >= -QWIDGETSIZE_MAX && value <= QWIDGETSIZE_MAX; };
    if (!inside(rect.left()) || !inside(rect.top()) || !inside(rect.right()) || !inside(rect.bottom()))
        return QRect();
    return rect;
}

bool boolOf(const QXmlStreamAttributes& attributes, const QString& name)
{
    // This starts false, so a flag the file form lacks tends toward off, while the settings form
    // defaults AutoHide and ShowByMouse to true.
    bool value = false;
    setBoolAttribute(attributes, name, value);
    return value;
}

bool isSaneSize(int width, int height)
{
    // Both sides must be positive, so the empty rectangle of a never-set geometry is not restored.
    return width > 0 && height > 0 && width <= QWIDGETSIZE_MAX && height <= QWIDGETSIZE_MAX;
}

DockableWidget::Mode modeOf(int value, const QString& source)
{
    // Only the five Mode values 0..4 are accepted. A stored 7 is logged with the name of the form
    // it came from and read as Undocked.
    if (value >= DockableWidget::Undocked && value <= DockableWidget::DockedBottom)
        return DockableWidget::Mode(value);
    VorendaGlobal::addToLog(QStringLiteral("DockableWidget: Unknown mode %1 in %2, undocked instead").arg(value).arg(source));
    return DockableWidget::Undocked;
}

QTimeLine::CurveShape curveOf(int value)
{
    // Only values inside QTimeLine's own EaseInCurve..CosineCurve range are kept; any other stored
    // shape becomes EaseInOutCurve.
    if (value >= QTimeLine::EaseInCurve && value <= QTimeLine::CosineCurve)
        return QTimeLine::CurveShape(value);
    return QTimeLine::EaseInOutCurve;
}

} // namespace

// The :: prefix reaches the free function of the same name; unqualified, the name would resolve to
// this member and call itself.
void DockableWidget::readUnknownElement(QXmlStreamReader& reader)
{
    ::readUnknownElement(reader);
}

// With no widget nothing is written, so the caller's element stays empty.
void DockableWidget::save(QXmlStreamWriter& writer)
{
    if (!widget)
        return;
    // An undocked, unmaximized frame takes its live geometry into both rectangles first, so moves
    // and resizes since it was last placed are kept.
    if (!isDocked() && !maximized) {
        undockedGeometry = widget->geometry();
        shownGeometry = undockedGeometry;
    }
    writer.writeEmptyElement(attributesElement);
    writer.writeAttribute(QStringLiteral("stayontop"), flag(staysOnTop()));
    writer.writeAttribute(QStringLiteral("mode"), number(dockMode));
    writer.writeAttribute(QStringLiteral("autohide"), flag(autoHideOn));
    writer.writeAttribute(QStringLiteral("autohidedelay"), number(hideDelay));
    writer.writeAttribute(QStringLiteral("showdelay"), number(revealDelay));
    writer.writeAttribute(QStringLiteral("animduration"), number(animationDuration()));
    writer.writeAttribute(QStringLiteral("animcurveshape"), number(animationCurveShape()));
    writer.writeAttribute(QStringLiteral("visiblesize"), number(visible));
    writer.writeAttribute(QStringLiteral("maximized"), flag(maximized));
    writer.writeAttribute(QStringLiteral("stretched"), flag(stretched));

    // A maximised widget stores its normal geometry.
    writeRect(writer, shownElement, maximized ? savedShownRect : shownGeometry);
    writeRect(writer, dockedElement, maximized ? savedDockedRect : dockedGeometry);
    writeRect(writer, undockedElement, maximized ? savedUndockedRect : undockedGeometry);
    // The monitor a docked frame lies along, and where that monitor was: a start finds it
    // by its name wherever it stands then.
    if (isDocked() && !edgeMonitorName.isEmpty() && edgeMonitorGeometry.isValid()) {
        writeRect(writer, screenElement, edgeMonitorGeometry);
        writer.writeAttribute(QStringLiteral("name"), edgeMonitorName);
    }

    writer.writeEmptyElement(hotkeysElement);
    // PortableText makes the key names independent of the user's language, which is what
    // setKeySequenceAttribute() gets back on restore.
    writer.writeAttribute(QStringLiteral("show"), showKeys.toString(QKeySequence::PortableText));
    writer.writeAttribute(QStringLiteral("hide"), hideKeys.toString(QKeySequence::PortableText));
    // The flags are stored as one int; restore masks them with Qt::KeyboardModifierMask.
    writer.writeAttribute(QStringLiteral("modifiers"), number(int(revealModifiers)));
    writer.writeAttribute(QStringLiteral("mouse"), flag(showByMouse));
}

// Returns every setting to its default before reading, so a value the stored form lacks does not
// carry over from the previous setup. The three rectangles are left as they were: the settings
// form overwrites all of them, while the file form overwrites only those it reads.
void DockableWidget::resetForRestore()
{
    // Unbind first, or the old global hotkey would stay with nobody to unbind it.
    setShowHotkey(QKeySequence());
    setHideHotkey(QKeySequence());
    dockMode = Undocked;
    slideState = Hidden;
    hideDelay = defaultAutoHideDelay;
    revealDelay = 0;
    showByMouse = true;
    autoHideOn = true;
    maximized = false;
    stretched = false;
    visible = 0;
    revealModifiers = Qt::NoModifier;
    // Clears the edge monitor, so a frame stored without one is not placed by a monitor remembered
    // from before.
    keepEdgeMonitor(nullptr);
    stopTimers();
    // The widget stays hidden until placeRestored() shows or places it.
    widget->setVisible(false);
}

bool DockableWidget::restore(QXmlStreamReader& reader)
{
    // The element is still consumed, so the reader ends up where a restore that worked would leave
    // it.
    if (!widget) {
        ::readUnknownElement(reader);
        return false;
    }
    resetForRestore();
    // The hotkeys are collected here and bound only once the frame is placed.
    QKeySequence show;
    QKeySequence hide;
    bool rectsRead = false;
    // Every child is read to its end, so the first end element closes the frame's element.
    while (!reader.atEnd()) {
        reader.readNext();
        // Each child is consumed to its end before the loop goes on, so the first end element seen
        // is the frame's own.
        if (reader.isEndElement())
            break;
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QStringRef name = reader.name();
        if (name == attributesElement) {
            dockMode = modeOf(intOf(attributes, QStringLiteral("mode")), QStringLiteral("the data file"));
            visible = boundedOf(attributes, QStringLiteral("visiblesize"), 0, QWIDGETSIZE_MAX);
            revealDelay = delayOf(intOf(attributes, QStringLiteral("showdelay")));
            setAutoHideDelay(delayOf(intOf(attributes, QStringLiteral("autohidedelay"))));
            autoHideOn = boolOf(attributes, QStringLiteral("autohide"));
            maximized = boolOf(attributes, QStringLiteral("maximized"));
            // Only a window can be stretched; a child's stored flag is dropped.
            stretched = topLevel && boolOf(attributes, QStringLiteral("stretched"));
            if (topLevel)
                stayOnTop(boolOf(attributes, QStringLiteral("stayontop")));
            // A stored duration of 0 gets through delayOf(); it is left to setAnimationParams().
            setAnimationParams(delayOf(intOf(attributes, QStringLiteral("animduration"))),
                               curveOf(intOf(attributes, QStringLiteral("animcurveshape"))));
        } else if (name == shownElement || name == dockedElement || name == undockedElement) {
            const int width = sizeOf(attributes, QStringLiteral("width"));
            const int height = sizeOf(attributes, QStringLiteral("height"));
            // For example, the width 0 that writeRect() gives a null rectangle lands here and is
            // logged instead of placed.
            if (!isSaneSize(width, height)) {
                VorendaGlobal::addToLog(QStringLiteral("DockableWidget: Skipped the %1 rectangle of size %2 x %3")
                                            .arg(name.toString())
                                            .arg(width)
                                            .arg(height));
            } else {
                const QRect rect(coordinateOf(attributes, QStringLiteral("x")), coordinateOf(attributes, QStringLiteral("y")),
                                 width, height);
                (name == shownElement ? shownGeometry : name == dockedElement ? dockedGeometry : undockedGeometry) = rect;
                // One sane rectangle is enough for placeRestored() to report success.
                rectsRead = true;
            }
        } else if (name == screenElement) {
            const int width = sizeOf(attributes, QStringLiteral("width"));
            const int height = sizeOf(attributes, QStringLiteral("height"));
            // Name and geometry are taken together or not at all, so a monitor is never known by
            // name without a place.
            if (isSaneSize(width, height)) {
                edgeMonitorName = attributes.value(QStringLiteral("name")).toString();
                edgeMonitorGeometry = QRect(coordinateOf(attributes, QStringLiteral("x")),
                                            coordinateOf(attributes, QStringLiteral("y")), width, height);
            }
        } else if (name == hotkeysElement) {
            // The mask drops any stored bits that are not keyboard modifiers.
            revealModifiers = Qt::KeyboardModifiers(intOf(attributes, QStringLiteral("modifiers")))
                              & Qt::KeyboardModifierMask;
            setKeySequenceAttribute(attributes, QStringLiteral("show"), show, false);
            setKeySequenceAttribute(attributes, QStringLiteral("hide"), hide, false);
            showByMouse = boolOf(attributes, QStringLiteral("mouse"));
        } else {
            ::readUnknownElement(reader);
            // readUnknownElement() has already consumed this element to its end;
            // skipCurrentElement() here would also eat the frame's own end element.
            continue;
        }
        // Skips the rest of the known element, so its end element is not taken for the frame's
        // end.
        reader.skipCurrentElement();
    }
    // The hotkeys are bound even when placing fails, and the result says only whether the frame
    // was placed.
    const bool placed = placeRestored(rectsRead, false);
    setShowHotkey(show);
    setHideHotkey(hide);
    return placed;
}

bool DockableWidget::placeRestored(bool rectsRead, bool fromSettings)
{
    // Undocked: the frame has no edge monitor, and a window that lies wholly on no screen is moved
    // onto one first.
    if (!isDocked()) {
        keepEdgeMonitor(nullptr);
        if (topLevel && !isValid(undockedGeometry, Undocked)) {
            // Moved the least way onto a screen, as a monitor that goes away while it
            // runs moves it: across a gap or beyond a smaller monitor it stays near its place.
            if (undockedGeometry.isValid()) {
                undockedGeometry = placedOnNearestScreen(undockedGeometry);
            } else {
                // With no stored rectangle, the window keeps its current size and is centered on a
                // screen.
                undockedGeometry = widget->geometry();
                ::centerOnScreen(undockedGeometry);
            }
        }
        widget->setGeometry(undockedGeometry);
        // The normal rectangles go into the saved* copies that save() writes for a maximized
        // frame; the window then fills its screen. If screenNumber() is out of range, value()
        // gives nullptr and maximizedGeometry() uses the primary screen.
        if (topLevel && maximized) {
            savedDockedRect = dockedGeometry;
            savedShownRect = shownGeometry;
            savedUndockedRect = undockedGeometry;
            maximizedMode = Undocked;
            widget->setGeometry(maximizedGeometry(QGuiApplication::screens().value(screenNumber())));
        }
        // A window waits for its owner to show it.
        if (!topLevel)
            show();
        // The settings form always counts as placed; the file form counts as placed only when a
        // rectangle was read.
        return fromSettings || rectsRead;
    }

    // Its monitor may stand elsewhere than when the frame was saved along it.
    if (topLevel)
        followEdgeMonitor();
    if (topLevel && maximized) {
        savedDockedRect = dockedGeometry;
        savedShownRect = shownGeometry;
        savedUndockedRect = undockedGeometry;
        // maximizedMode records the docked edge to go back to when the frame leaves full screen.
        maximizedMode = dockMode;
        setFrameGeometry(shownGeometry);
        fillItsScreen();
    }
    setFrameGeometry(dockedGeometry);
    if (topLevel && !isValid(widget->frameGeometry(), dockMode)) {
        // Its screen is gone: the frame docks at the same edge of the screens there are
        // (below), as it does when a screen goes away while it runs, and keeps its mode.
        VorendaGlobal::addToLog(QStringLiteral("DockableWidget: The edge of mode %1 is on no screen, docked at that "
                                               "edge of the screens there are")
                                    .arg(dockMode));
    }
    // A file that had no sane rectangle returns here, after only setting the docked geometry: no
    // stretch, no fitting, no mouse polling.
    if (!rectsRead && !fromSettings)
        return false;
    // The screens may have changed since the frame was saved.
    if (topLevel) {
        if (stretched && !maximized) {
            // The size to undo the stretch back to: the undocked size when one is stored, else the
            // current size.
            sizeBeforeStretch = undockedGeometry.isValid() ? undockedGeometry.size() : widget->size();
            applyStretch();
        }
        fitAlongEdge();
        // Called with no event so the shown and docked rectangles are worked out again for today's
        // screens before the frame goes back to its waiting place.
        widgetResized(nullptr);
        setFrameGeometry(dockedGeometry);
    } else {
        // A child uses its parent's size instead of a screen's.
        parentResized(nullptr);
    }
    // With visibleSize 0, no part of the frame stays inside the edge, and it is not brought to
    // front here.
    if (visible != 0)
        bringToFront();
    updateFrameRange();
    // Polling the cursor every 150 ms is what lets a touch at the edge slide the frame in; until
    // then, only a hotkey shows it.
    mousePollTimer->start(mousePollInterval);
    return true;
}

void DockableWidget::save(QSettings& settings)
{
    if (!widget)
        return;
    // As in the file form, an undocked frame's live geometry is taken first.
    if (!isDocked() && !maximized) {
        undockedGeometry = widget->geometry();
        shownGeometry = undockedGeometry;
    }
    // The normal geometry, as in the file form: a maximised widget must be able
    // to return from full screen after a restart.
    settings.setValue(QStringLiteral("DockedRect"), maximized ? savedDockedRect : dockedGeometry);
    settings.setValue(QStringLiteral("ShownRect"), maximized ? savedShownRect : shownGeometry);
    settings.setValue(QStringLiteral("UndockedRect"), maximized ? savedUndockedRect : undockedGeometry);
    settings.setValue(QStringLiteral("Mode"), int(dockMode));
    settings.setValue(QStringLiteral("ShowModifiers"), int(revealModifiers));
    settings.setValue(QStringLiteral("ShowDelay"), revealDelay);
    settings.setValue(QStringLiteral("VisibleSize"), visible);
    settings.setValue(QStringLiteral("AnimDuration"), animationDuration());
    settings.setValue(QStringLiteral("AnimCurveShape"), int(animationCurveShape()));
    settings.setValue(QStringLiteral("AutoHideDelay"), hideDelay);
    settings.setValue(QStringLiteral("AutoHide"), autoHideOn);
    settings.setValue(QStringLiteral("ShowHotkey"), showKeys.toString(QKeySequence::PortableText));
    settings.setValue(QStringLiteral("HideHotkey"), hideKeys.toString(QKeySequence::PortableText));
    settings.setValue(QStringLiteral("StayOnTop"), staysOnTop());
    settings.setValue(QStringLiteral("Maximized"), maximized);
    settings.setValue(QStringLiteral("ShowByMouse"), showByMouse);
    settings.setValue(QStringLiteral("Stretched"), stretched);
    // When there is no edge monitor, the keys are removed, so an old monitor from an earlier save
    // is not read back with the new mode.
    if (isDocked() && !edgeMonitorName.isEmpty()) {
        settings.setValue(QStringLiteral("DockScreen"), edgeMonitorName);
        settings.setValue(QStringLiteral("DockScreenRect"), edgeMonitorGeometry);
    } else {
        settings.remove(QStringLiteral("DockScreen"));
        settings.remove(QStringLiteral("DockScreenRect"));
    }
}

bool DockableWidget::restore(QSettings& settings)
{
    if (!widget)
        return false;
    bool modeOk = false;
    const int modeValue = settings.value(QStringLiteral("Mode")).toInt(&modeOk);
    // A missing or non-numeric Mode means nothing was stored: it returns false before
    // resetForRestore(), so the frame stays as it was.
    if (!modeOk)
        return false;
    resetForRestore();
    // The fallback covers both a missing key and text that is not a number, so "abc" under
    // ShowDelay reads as 0.
    const auto intValue = [&settings](const char* key, int fallback) {
        bool ok = false;
        const int value = settings.value(QLatin1String(key), fallback).toInt(&ok);
        return ok ? value : fallback;
    };
    // All three rectangles are overwritten; a missing key gives a null QRect, which
    // placeRestored() treats as no stored place.
    dockedGeometry = boundedRect(settings.value(QStringLiteral("DockedRect"), QRect()).toRect());
    shownGeometry = boundedRect(settings.value(QStringLiteral("ShownRect"), QRect()).toRect());
    undockedGeometry = boundedRect(settings.value(QStringLiteral("UndockedRect"), QRect()).toRect());
    edgeMonitorName = settings.value(QStringLiteral("DockScreen")).toString();
    edgeMonitorGeometry = boundedRect(settings.value(QStringLiteral("DockScreenRect"), QRect()).toRect());
    dockMode = modeOf(modeValue, QStringLiteral("the settings"));
    revealModifiers = Qt::KeyboardModifiers(settings.value(QStringLiteral("ShowModifiers"), 0).toUInt())
                      & Qt::KeyboardModifierMask;
    revealDelay = delayOf(intValue("ShowDelay", 0));
    // The value is bounded like the file form's visiblesize, so a negative one reads as 0.
    visible = qBound(0, intValue("VisibleSize", 0), QWIDGETSIZE_MAX);
    setAutoHideDelay(delayOf(intValue("AutoHideDelay", defaultAutoHideDelay)));
    autoHideOn = settings.value(QStringLiteral("AutoHide"), true).toBool();
    maximized = settings.value(QStringLiteral("Maximized"), false).toBool();
    showByMouse = settings.value(QStringLiteral("ShowByMouse"), true).toBool();
    stretched = topLevel && settings.value(QStringLiteral("Stretched"), false).toBool();
    if (topLevel)
        stayOnTop(settings.value(QStringLiteral("StayOnTop"), false).toBool());
    // A missing AnimDuration falls back to 1000 ms here, not to defaultSlideDuration.
    setAnimationParams(delayOf(intValue("AnimDuration", 1000)),
                       curveOf(intValue("AnimCurveShape", QTimeLine::EaseInOutCurve)));

    // The rectangles count as read even when all are null, so placing goes ahead on defaults and
    // the fitting that follows.
    const bool placed = placeRestored(true, true);
    // An empty or missing key string gives an empty sequence, which clears that hotkey.
    setShowHotkey(QKeySequence::fromString(settings.value(QStringLiteral("ShowHotkey")).toString(),
                                           QKeySequence::PortableText));
    setHideHotkey(QKeySequence::fromString(settings.value(QStringLiteral("HideHotkey")).toString(),
                                           QKeySequence::PortableText));
    return placed;
}
