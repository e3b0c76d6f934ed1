#pragma once

// Walks a window's focus by keys from the X keyboard, as a keyboard user does, and reads
// what a user can change on a page, so a test can tell that keys changed nothing there.

#include "RunningVorenda.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace TabWalk {

// Presses `keys` (xdotool's names) and waits until the focus has moved; the widget that
// has it then, null when it did not move.
inline QWidget* step(const QString& keys)
{
    QWidget* before = QApplication::focusWidget();
    if (!RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys}))
        return nullptr;
    if (!QTest::qWaitFor([before] { return QApplication::focusWidget() != before; }))
        return nullptr;
    return QApplication::focusWidget();
}

// Sets the focus on `widget` and waits until it has it.
inline bool focus(QWidget* widget)
{
    QWidget* window = widget->window();
    const auto active = [window] { return QApplication::activeWindow() == window; };
    // A window shown again after it was hidden may not take the X focus from a request alone.
    window->activateWindow();
    if (!QTest::qWaitFor(active, 2000)) {
        if (!RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                      QString::number(window->winId())})
            || !QTest::qWaitFor(active))
            return false;
    }
    widget->setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([widget] { return widget->hasFocus(); });
}

// Each box's tick, list's entry, field's text and slider's value on `page`, by name.
inline QStringList stateOf(const QWidget* page)
{
    QStringList state;
    for (const QWidget* widget : page->findChildren<QWidget*>()) {
        const QString name = widget->objectName() + QLatin1Char('=');
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && button->isCheckable())
            state << name + QString::number(button->isChecked());
        else if (const auto* list = qobject_cast<const QComboBox*>(widget))
            state << name + QString::number(list->currentIndex());
        else if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            state << name + field->text();
        else if (const auto* slider = qobject_cast<const QAbstractSlider*>(widget))
            state << name + QString::number(slider->value());
    }
    return state;
}

// Whether `widget` may have the focus while `page` of the pages on `strip` shows: it
// lies on that page or beside the strip.
inline bool onShownPage(const QWidget* widget, const QWidget* strip, const QWidget* page)
{
    return widget && (!strip->isAncestorOf(widget) || page->isAncestorOf(widget));
}

} // namespace TabWalk
