#pragma once

#include <QObject>

class QMenu;

// The keys of a menu opened from the cabinet's bar, as on a menu bar: Right on an entry
// without a submenu to open, in the menu or in one of its submenus, closes them and asks
// for the bar's next menu; Left in the bar's menu itself asks for the previous one (in a
// submenu it closes only that). A menu opened by keyboard highlights its first entry.
// Lives as long as the menu.
class BarMenuWalk : public QObject
{
public:
    enum Step { Stay = 0, Previous = -1, Next = 1 };

    BarMenuWalk(QMenu* menu, bool byKeyboard);
    ~BarMenuWalk() override;

    // Where the user went from the menu once it closed.
    Step step() const { return chosenStep; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void highlightFirstEntry();
    // `object` is the menu or one of its submenus.
    bool isOurs(const QObject* object) const;

    QMenu* menu;
    Step chosenStep = Stay;
};
