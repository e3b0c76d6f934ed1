#include "RepairedFileNotice.h"

#include "RecoveryNotices.h"
#include "VorendaShelf.h"

void RepairedFileNotice::tell(VorendaShelf& shelf, const QString& change)
{
    const QString what = shelf.name.isEmpty() ? VorendaShelf::tr("A cabinet without a name")
                                              : VorendaShelf::tr("The cabinet \"%1\"").arg(shelf.name);
    const QString text = VorendaShelf::tr("%1 was not read quite as its file says: %2\n\nThe file as it was is kept "
                                          "in the same folder, under a name with \".damaged-\", when the cabinet is "
                                          "next saved.",
                                          "the cabinet, then what was changed")
                             .arg(what, change);
    RecoveryNotices::instance().tell(text);
}
