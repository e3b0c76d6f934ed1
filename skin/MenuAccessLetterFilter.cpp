#include "MenuAccessLetterFilter.h"

#include "AccessLetters.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>

void MenuAccessLetterFilter::install()
{
    static MenuAccessLetterFilter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new MenuAccessLetterFilter(qApp);
    qApp->installEventFilter(filter);
}

bool MenuAccessLetterFilter::eventFilter(QObject* watched, QEvent* event)
{
    // As the menu shows: a mark takes no room, so the size it was given stays right.
    if (event->type() == QEvent::Show)
        AccessLetters::assign(qobject_cast<QMenu*>(watched));
    return false;
}
