#pragma once

#include <QString>

class VorendaShelf;

// A cabinet's name where it stands alone (a title, a menu entry, a list): its own, or
// one word for every cabinet without a name.
QString cabinetShownName(const VorendaShelf& shelf);
// That word.
QString unnamedCabinetName();
