/*
 * Opens the search provider list from the keyboard by filtering key presses on the search box and
 * on its search button. When a key asks for the list, the filter calls the `open` callback it was
 * given and swallows the key.
 */
#include "ProviderMenuKeys.h"

#include "SearchBox.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QToolButton>

namespace {

bool opensList(const QKeyEvent* event)
{
    // The keypad flag is dropped, so the keypad's Down counts as the plain key.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Down:
        return modifiers == Qt::NoModifier || modifiers == Qt::AltModifier;
    case Qt::Key_F4:
        return modifiers == Qt::NoModifier;
    default:
        return false;
    }
}

bool pressesButton(const QKeyEvent* event)
{
    const int key = event->key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

ProviderMenuKeys::ProviderMenuKeys(SearchBox* box, std::function<void()> open)
    : QObject(box)
    , box(box)
    , open(std::move(open))
{
    QToolButton* button = box->getSearchButton();
    // Tab focus only: a mouse click on the button does not take the focus from the text.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(tr("Search in"));
    button->setToolTip(tr("Search in"));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; }"
                                         "QToolButton:focus { border: 2px solid palette(highlight);"
                                         " border-radius: 3px; }"));
    // The filter is a child of the box, so both watches end with it.
    box->installEventFilter(this);
    button->installEventFilter(this);
}

bool ProviderMenuKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    bool wanted = false;
    if (watched == box) {
        // Down belongs to the history's list while that is open.
        const QCompleter* completer = box->completer();
        const bool historyShown = completer && completer->popup() && completer->popup()->isVisible();
        // E.g. Down while the history list shows goes to that list; with the list hidden, Down
        // opens the providers.
        wanted = opensList(key) && !historyShown;
    } else if (watched == box->getSearchButton()) {
        // Space and Return count only on the button and only without modifiers; in the text they
        // type and confirm as usual.
        wanted = opensList(key) || (pressesButton(key) && key->modifiers() == Qt::NoModifier);
    }
    if (!wanted)
        return false;
    open();
    return true;
}
