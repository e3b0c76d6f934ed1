#include "RepairedFileNotice.h"

#include "MessageDialog.h"
#include "VorendaShelf.h"

#include <QPointer>
#include <QTimer>

void RepairedFileNotice::tell(VorendaShelf& shelf, const QString& change)
{
    const QString what = shelf.name.isEmpty() ? VorendaShelf::tr("A cabinet without a name")
                                              : VorendaShelf::tr("The cabinet \"%1\"").arg(shelf.name);
    const QString text = VorendaShelf::tr("%1 was not read quite as its file says: %2\n\nThe file as it was is kept "
                                          "in the same folder, under a name with \".damaged-\", when the cabinet is "
                                          "next saved.",
                                          "the cabinet, then what was changed")
                             .arg(what, change);
    // Loading runs inside the start-up: the message waits until the program is idle.
    const QPointer<VorendaShelf> window(&shelf);
    QTimer::singleShot(0, &shelf, [window, text] {
        if (window)
            MessageDialog().exec(window, text, MessageDialog::Information, MessageDialog::OkButton);
    });
}
