#include "MenuBarKeys.h"

#include "AccessLetters.h"
#include "VorendaShelf.h"

#include <QShortcut>

namespace MenuBarKeys {

void install(VorendaShelf& shelf)
{
    using Open = void (VorendaShelf::*)();
    const std::pair<QLabel*, Open> menus[] = {
        {shelf.cabinetMenuButton, &VorendaShelf::onCabinetMenu},
        {shelf.categoriesMenuButton, &VorendaShelf::onCategoriesMenu},
        {shelf.itemsMenuButton, &VorendaShelf::onItemsMenu},
        {shelf.viewMenuButton, &VorendaShelf::onViewMenu},
        {shelf.personalizeMenuButton, &VorendaShelf::onPersonalizeMenu},
        {shelf.helpMenuButton, &VorendaShelf::onHelpMenu},
    };
    QSet<QChar> taken;
    for (const auto& menu : menus) {
        QLabel* name = menu.first;
        // The bar's painter draws the name with its letter underlined; the label keeps its
        // text, and with it its size.
        const QString lettered = AccessLetters::withLetter(name->text(), taken);
        name->setProperty("accessLetterText", lettered);
        const QKeySequence key = QKeySequence::mnemonic(lettered);
        if (key.isEmpty())
            continue;
        auto* shortcut = new QShortcut(key, &shelf);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &shelf, menu.second);
    }
}

} // namespace MenuBarKeys
