#include "DockOptionActions.h"

#include "DockOption.h"
#include "VorendaShelf.h"

#include <QActionGroup>

QAction* DockOptionActions::actionOf(const VorendaShelf& shelf, int option)
{
    // In the order of the data file's docking options.
    QAction* const actions[DockOption::count] = {
        shelf.undockAction,          shelf.dockTopAction,          shelf.dockRightAction,
        shelf.dockBottomAction,      shelf.dockLeftAction,         shelf.dockTopMaximizedAction,
        shelf.dockRightMaximizedAction, shelf.dockBottomMaximizedAction, shelf.dockLeftMaximizedAction,
    };
    return DockOption::isValid(option) ? actions[option] : nullptr;
}

void DockOptionActions::group(VorendaShelf& shelf)
{
    auto* options = new QActionGroup(&shelf);
    options->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (int option = 0; option < DockOption::count; ++option) {
        if (QAction* action = actionOf(shelf, option)) {
            action->setCheckable(true);
            options->addAction(action);
        }
    }
    showCurrent(shelf);
}

void DockOptionActions::showCurrent(VorendaShelf& shelf)
{
    // The entries run their slots on triggered(), not on a check, and the group takes
    // the mark from the entry checked before.
    if (QAction* action = actionOf(shelf, DockOption::isValid(shelf.mode) ? shelf.mode : 0))
        action->setChecked(true);
}
