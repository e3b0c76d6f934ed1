#pragma once

#include <QString>

class VorendaShelf;

// Tells the user once, through the program's recovery notices, that a cabinet was read otherwise than its
// file says (`change`, a sentence), and that the file as it was is kept aside at the
// next save. A load tells it once: the save that keeps the file aside writes one that
// reads as it is.
namespace RepairedFileNotice {

void tell(VorendaShelf& shelf, const QString& change);

} // namespace RepairedFileNotice
