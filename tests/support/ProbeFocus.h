#pragma once

// Follows the keyboard's focus in the real program through its texts (TextProbe), as
// a keyboard user does with a screen reader: which window and which nodes have it, and
// Tab pressed until it reaches a named control.

#include "RunningVorenda.h"
#include "TextProbe.h"

#include <QTest>

namespace ProbeFocus {

// The window shown at the probe's last look that holds the keyboard focus; null if none.
inline TextProbe::Window focusedWindow(const TextProbe& probe)
{
    for (const TextProbe::Window& window : probe.windows())
        if (!window.focusRect().isNull())
            return window;
    return TextProbe::Window();
}

// The names of the shown nodes with the keyboard focus in `window`, outermost first: a
// list, then the entry in it that the keyboard is on.
inline QStringList focusedNames(const TextProbe::Window& window)
{
    QStringList names;
    for (const TextProbe::Node& node : window.nodes)
        if (node.focused && node.shown)
            names << node.name.trimmed();
    return names;
}

// The innermost shown node of `window` with the keyboard focus: a button, an entry of
// a list; an empty node when none has it.
inline TextProbe::Node focusedNode(const TextProbe::Window& window)
{
    TextProbe::Node innermost;
    for (const TextProbe::Node& node : window.nodes)
        if (node.focused && node.shown)
            innermost = node;
    return innermost;
}

// The name of the innermost node with the keyboard focus anywhere.
inline QString focusedName(const TextProbe& probe)
{
    return focusedNode(focusedWindow(probe)).name.trimmed();
}

// Whether a shown node of `window` whose name contains `text` is there.
inline bool shows(const TextProbe::Window& window, const QString& text)
{
    for (const TextProbe::Node& node : window.nodes)
        if (node.shown && node.name.contains(text))
            return true;
    return false;
}

// Waits until the innermost focused node is named `name`; false (with a warning) when it
// is not within `timeout` milliseconds.
inline bool waitForFocusOn(const TextProbe& probe, const QString& name, int timeout = 15000)
{
    if (QTest::qWaitFor([&] { return focusedName(probe) == name; }, timeout))
        return true;
    qWarning("the focus is on \"%s\", not on \"%s\"", qPrintable(focusedName(probe)), qPrintable(name));
    return false;
}

// Presses `keys` (xdotool's name) until `reached` holds for the window `look` gives, at
// most `most` times, each time waiting for the focus in it to move; false when it is not
// reached.
template<typename Look, typename Reached>
bool pressUntilIn(Look look, const QString& keys, Reached reached, int most = 12)
{
    for (int pressed = 0; pressed <= most; ++pressed) {
        const TextProbe::Window window = look();
        if (reached(window))
            return true;
        if (pressed == most)
            break;
        // Fields have no names: the focus is followed by its place and its entries.
        const QRect before = window.focusRect();
        const QStringList names = focusedNames(window);
        if (!RunningVorenda::pressKeys({keys}))
            return false;
        if (!QTest::qWaitFor(
                [&] {
                    const TextProbe::Window now = look();
                    return now.focusRect() != before || focusedNames(now) != names;
                },
                15000))
            return false;
    }
    qWarning("%s never reached the control sought; the focus is on \"%s\"", qPrintable(keys),
             qPrintable(focusedNames(look()).join(QStringLiteral(" / "))));
    return false;
}

// The same in the window that holds the keyboard focus.
template<typename Reached>
bool pressUntil(const TextProbe& probe, const QString& keys, Reached reached, int most = 12)
{
    return pressUntilIn([&probe] { return focusedWindow(probe); }, keys, reached, most);
}

// Presses Tab until the innermost focused node is named `name`.
inline bool tabTo(const TextProbe& probe, const QString& name, int most = 12)
{
    return pressUntil(
        probe, QStringLiteral("Tab"),
        [&](const TextProbe::Window& window) { return focusedNode(window).name.trimmed() == name; },
        most);
}

} // namespace ProbeFocus
