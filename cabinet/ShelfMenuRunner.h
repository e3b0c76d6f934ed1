#pragma once

#include <QList>
#include <QPoint>

class AbstractThumbnailItem;
class QAction;
class QLabel;
class QMenu;
class SkinWidget;
class VorendaShelf;

// Opens a cabinet's menus the same way each time: the status label's message ends,
// nothing opens while items are being added or while another menu of the cabinet is
// up, the cabinet refuses to auto-hide while the menu shows, and the menu is built
// afresh and destroyed after use. A plain entry's command, and the item menu's, runs
// through the command dispatcher once the menu is gone.
class ShelfMenuRunner {
public:
    enum BarMenu { Cabinet, Categories, Items, View, Personalize, Help };

    explicit ShelfMenuRunner(VorendaShelf& shelf);

    // The cabinet menu for -1, else that category's, at `pos` on the screen.
    void showContextMenu(int categoryKey, const QPoint& pos);
    // The menu of the selected category for free space in the view, the cabinet menu
    // for the bars and the frame.
    void showContextMenuAt(const QPoint& pos);
    void showItemMenu(const QList<AbstractThumbnailItem*>& items, const QPoint& pos);
    // Opens under the left edge of its menu-bar button. Left and Right in it go on to the
    // bar's neighbouring menus; one opened by keyboard highlights its first entry.
    void showBarMenu(BarMenu which, bool byKeyboard = false);
    // The bar's button that opens `which`, by its name.
    static QLabel* buttonOf(const VorendaShelf& shelf, BarMenu which);

private:
    bool mayOpen();
    // Runs the bar's menu `which`; where the user went from it by Left or Right (-1, 1),
    // else 0.
    int runBarMenu(BarMenu which, bool byKeyboard);
    // The bar's shown menu `step` places from `which`, round the ends.
    BarMenu neighbour(BarMenu which, int step) const;
    // Runs `menu` at `pos`; the chosen entry, which lives as long as the menu.
    QAction* run(QMenu* menu, const QPoint& pos);
    void fillBarMenu(QMenu* menu, BarMenu which, int categoryKey);
    SkinWidget* skinOf(BarMenu which) const;

    VorendaShelf& shelf;
};
