#pragma once

#include <QList>

class VorendaShelf;

// Where the cabinets read at a start stand. A floating cabinet saved on a monitor that is
// gone is brought onto a screen that exists; two of them must not come back at the same
// place, one hiding the other.
namespace RestoredCabinetPlaces {

// Cascades the floating cabinets of `shelves` (in their order) that stand exactly where
// one before them stands.
void cascade(const QList<VorendaShelf*>& shelves);

} // namespace RestoredCabinetPlaces
