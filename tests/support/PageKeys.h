#pragma once

// The keyboard checks shared by the panels whose pages slide on a strip behind a row of
// page buttons (preferences, personalization): the tables' columns, a Tab walk that must
// stay on the page shown, and a key that turns the pages.

#include "RunningVorenda.h"
#include "TabWalk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QScrollArea>
#include <QSet>
#include <QTest>

namespace PageKeys {

// The pages of a panel: the strip they slide on, the page buttons, the pages in order.
struct Pages
{
    QWidget* strip = nullptr;
    QButtonGroup* buttons = nullptr;
    QList<QWidget*> pages;

    // Whether page `index` alone is in view.
    bool showsAlone(int index) const
    {
        for (int page = 0; page < pages.size(); ++page) {
            if (pages.at(page)->isVisible() != (page == index))
                return false;
        }
        return strip->x() == -pages.at(index)->x();
    }
};

// The columns of a Tab walk's table: the page shown, the keys pressed, names of widgets
// the walk must reach.
inline void addWalkColumns()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("reached");
}

// The columns of a table of keys that turn the pages: from page `from` with the focus on
// the widget named `start`, `keys` show page `to`.
inline void addTurnColumns()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("to");
}

// Walks the focus `steps` times by `keys` (xdotool's names) from `first`: each widget
// reached lies on page `shown` or beside the strip, and every name in `reached` comes.
// What went wrong; empty when nothing did.
inline QString walkStaysOnPage(const Pages& panel, int shown, QWidget* first, const QString& keys, int steps,
                               const QStringList& reached)
{
    if (!TabWalk::focus(first))
        return QStringLiteral("%1 took no focus").arg(first->objectName());
    QSet<QString> walked;
    for (int step = 0; step < steps; ++step) {
        QWidget* focused = TabWalk::step(keys);
        if (!focused)
            return QStringLiteral("%1 moved no focus").arg(keys);
        if (!TabWalk::onShownPage(focused, panel.strip, panel.pages.at(shown)))
            return QStringLiteral("%1 reached %2, off the page shown").arg(keys, focused->objectName());
        walked << focused->objectName();
    }
    for (const QString& name : reached) {
        if (!walked.contains(name))
            return QStringLiteral("%1 never reached %2").arg(keys, name);
    }
    return QString();
}

// Walks the focus `steps` times by Tab from the first Tab stop of every page of `panel`
// in turn (its buttons show it): each stop on the strip lies, when it has the focus, in
// the visible height of the scroll area `scroller` that holds the pages. What went wrong;
// empty when nothing did.
inline QString stopsInSight(const Pages& panel, const QScrollArea* scroller, int steps)
{
    for (int page = 0; page < panel.pages.size(); ++page) {
        QAbstractButton* button = panel.buttons->button(page);
        if (!button || !TabWalk::focus(button))
            return QStringLiteral("the button of page %1 took no focus").arg(page);
        button->click();
        if (!QTest::qWaitFor([&] { return panel.showsAlone(page); }))
            return QStringLiteral("page %1 did not show").arg(page);
        for (int step = 0; step < steps; ++step) {
            QWidget* focused = TabWalk::step(QStringLiteral("Tab"));
            if (!focused)
                return QStringLiteral("Tab moved no focus on page %1").arg(page);
            if (!panel.strip->isAncestorOf(focused))
                continue;
            const int top = focused->mapTo(scroller->viewport(), QPoint(0, 0)).y();
            if (top < 0 || top + focused->height() > scroller->viewport()->height())
                return QStringLiteral("%1 on page %2 has the focus from %3 to %4, out of the %5 shown")
                    .arg(focused->objectName())
                    .arg(page)
                    .arg(top)
                    .arg(top + focused->height())
                    .arg(scroller->viewport()->height());
        }
    }
    return QString();
}

// Presses `keys` with the focus on `start` and waits until page `to` alone shows, with
// the focus still on the page buttons when it was there, else on the page shown. What
// went wrong; empty when nothing did.
inline QString turnsThePage(const Pages& panel, QWidget* start, const QString& keys, int to)
{
    const bool onButtons = panel.buttons->buttons().contains(qobject_cast<QAbstractButton*>(start));
    if (!TabWalk::focus(start))
        return QStringLiteral("%1 took no focus").arg(start->objectName());
    if (!RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys}))
        return QStringLiteral("xdotool pressed no %1").arg(keys);
    if (!QTest::qWaitFor([&] { return panel.buttons->button(to)->isChecked() && panel.showsAlone(to); }))
        return QStringLiteral("%1 did not show page %2 alone").arg(keys).arg(to);
    const bool focused = QTest::qWaitFor([&] {
        return onButtons ? panel.buttons->button(to)->hasFocus()
                         : panel.pages.at(to)->isAncestorOf(QApplication::focusWidget());
    });
    if (!focused)
        return QStringLiteral("the focus left the %1").arg(onButtons ? QStringLiteral("page buttons")
                                                                      : QStringLiteral("page shown"));
    return QString();
}

} // namespace PageKeys
