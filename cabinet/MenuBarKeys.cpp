#include "MenuBarKeys.h"

#include "AccessLetters.h"
#include "ShelfMenuRunner.h"
#include "VorendaShelf.h"

#include <QShortcut>

namespace MenuBarKeys {

void install(VorendaShelf& shelf)
{
    QSet<QChar> taken;
    for (const auto which : {ShelfMenuRunner::Cabinet, ShelfMenuRunner::Categories, ShelfMenuRunner::Items,
                             ShelfMenuRunner::View, ShelfMenuRunner::Personalize, ShelfMenuRunner::Help}) {
        QLabel* name = ShelfMenuRunner::buttonOf(shelf, which);
        // The bar's painter draws the name with its letter underlined; the label keeps its
        // text, and with it its size.
        const QString lettered = AccessLetters::withLetter(name->text(), taken);
        name->setProperty("accessLetterText", lettered);
        const QKeySequence key = QKeySequence::mnemonic(lettered);
        if (key.isEmpty())
            continue;
        auto* shortcut = new QShortcut(key, &shelf);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &shelf,
                         [&shelf, which] { ShelfMenuRunner(shelf).showBarMenu(which, true); });
    }
}

} // namespace MenuBarKeys
