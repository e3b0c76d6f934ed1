#include "CabinetShownName.h"

#include "VorendaShelf.h"

#include <QCoreApplication>

QString cabinetShownName(const VorendaShelf& shelf)
{
    return shelf.name.isEmpty() ? unnamedCabinetName() : shelf.name;
}

QString unnamedCabinetName()
{
    // The controller's menu showed it first: its translation is kept there.
    return QCoreApplication::translate("VorendaMain", "<No Name>");
}
