#include "ShelfKeyboard.h"

#include "SearchBox.h"
#include "SearchCommands.h"
#include "ShelfMenuRunner.h"
#include "ShelfParts.h"
#include "ShelfStatusBar.h"
#include "VorendaShelf.h"

#include <QKeyEvent>

ShelfKeyboard::ShelfKeyboard(VorendaShelf& shelf)
    : shelf(shelf)
{
}

bool ShelfKeyboard::keyPressed(QKeyEvent* event)
{
    const QString text = event->text();
    // With Alt, Control or the logo key a letter is a shortcut's, never typed text.
    const bool typed = !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
    if (typed && !text.isEmpty() && text.at(0).isPrint()) {
        event->accept();
        if (ShelfParts::of(shelf).search.unreachable())
            return true;
        shelf.searchBox->setFocus(Qt::OtherFocusReason);
        // The typed character replaces a list word rather than extending it.
        if (isReservedSearch(shelf.searchBox->text()))
            shelf.searchBox->selectAll();
        shelf.searchBox->insert(text);
        return true;
    }

    ShelfCommandDispatcher& commands = ShelfParts::of(shelf).commands;
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        commands.runKey(HideShelf, false);
        return true;
    case Qt::Key_F10:
        // The menus' key on Linux desktops; Shift+F10 is the view's, for its item menus.
        if (event->modifiers() != Qt::NoModifier)
            return false;
        event->accept();
        ShelfMenuRunner(shelf).showBarMenu(ShelfMenuRunner::Cabinet, true);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        event->accept();
        const bool locate = event->modifiers() & Qt::ShiftModifier;
        const bool maximized = event->modifiers() & Qt::AltModifier;
        if (commands.runKey(locate ? LocateSelectedItems : OpenSelectedItems, maximized)
            == ShelfCommandDispatcher::NoSelection)
            ShelfStatusBar(shelf).showMessage(VorendaShelf::tr("No item is selected!"));
        return true;
    }
    default:
        return false;
    }
}

// ---- The cabinet's entry points

void VorendaShelf::keyPressEvent(QKeyEvent* event)
{
    if (!ShelfKeyboard(*this).keyPressed(event))
        QWidget::keyPressEvent(event);
}
