#pragma once

#include <QString>
#include <QStringList>

struct ShelfDataWalkEnd;
class VorendaShelf;

// Tells the user once, through the program's recovery notices, that a cabinet was read otherwise than its
// file says (`change`, a sentence), and that the file as it was is kept aside at the
// next save. A load tells it once: the save that keeps the file aside writes one that
// reads as it is.
namespace RepairedFileNotice {

// `file`, where given, is the file read: the text names where its copy is kept.
void tell(VorendaShelf& shelf, const QString& change, const QString& file = QString());
// What a walk over a file that met faults or characters it could not read changed, as
// sentences for tell(); none for a sound file.
QStringList changesOf(const ShelfDataWalkEnd& end);

} // namespace RepairedFileNotice
